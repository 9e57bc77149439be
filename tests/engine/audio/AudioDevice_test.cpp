#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// With a flat clip each sounding sample is just the level times the gains, so a test can read
// whichever frame it likes.
AudioClipPtr Constant(float level, std::size_t frames)
{
    return AudioClip::Make("Constant", std::vector<float>(frames, level));
}

/// A device that is never opened: the test pulls the mix itself.
class AudioDeviceTest : public ::testing::Test
{
protected:
    /// Mixes `frames` frames and returns the interleaved stereo output.
    std::vector<float> Pull(std::size_t frames)
    {
        std::vector<float> out(2 * frames, 123.0f); // garbage that Mix must overwrite
        device.Mix(out.data(), frames);
        return out;
    }

    // Declared before the device, which keeps its address: members are destroyed in reverse order,
    // so the mixer outlives the device.
    AudioMixer mixer;
    AudioDevice device{&mixer};
};

} // namespace

TEST_F(AudioDeviceTest, MasterAndGroupGainsScaleEachVoice)
{
    struct Case
    {
        const char* name;
        float masterDb, musicDb, sfxDb;
        // A gain is 10^(dB/20): -6 dB is about 0.501, so 0.75 becomes about 0.376, and -20 dB is
        // 0.1, which takes the music from 0.5 to 0.05 beside the untouched 0.25.
        float expected; // music voice at 0.5 plus effect voice at 0.25
    } cases[] = {
        {"all at 0 dB", 0.0f, 0.0f, 0.0f, 0.75f},
        {"master silent", -80.0f, 0.0f, 0.0f, 0.0f},
        {"music silent", 0.0f, -80.0f, 0.0f, 0.25f},
        {"effects silent", 0.0f, 0.0f, -80.0f, 0.5f},
        {"master -6 dB", -6.0f, 0.0f, 0.0f, 0.75f * 0.501f},
        {"music -20 dB", 0.0f, -20.0f, 0.0f, 0.05f + 0.25f},
    };
    for (const Case& c : cases)
    {
        // A pull of 64 leaves most of the previous case's 1000 frames unplayed, and those voices
        // would add to this sum.
        device.StopAll();
        mixer.SetDecibels("Master", c.masterDb);
        mixer.SetDecibels("Music", c.musicDb);
        mixer.SetDecibels("Sfx", c.sfxDb);
        device.PlayVoice(Constant(0.5f, 1000), {.volume = 1.0f, .loop = false, .group = "Music"});
        device.PlayVoice(Constant(0.5f, 1000), {.volume = 0.5f, .loop = false, .group = "Sfx"});
        const std::vector<float> out = Pull(64);
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            // The tolerance absorbs the rounding in 0.501.
            ASSERT_NEAR(out[i], c.expected, 1e-3f) << c.name << " at sample " << i;
        }
    }
}

TEST_F(AudioDeviceTest, AParameterChangeIsHeardFromTheNextBuffer)
{
    device.PlayVoice(Constant(0.5f, 10000), {.loop = true});
    EXPECT_FLOAT_EQ(Pull(256)[0], 0.5f);
    mixer.SetDecibels("Master", -80.0f);
    // As a plain ratio -80 dB would be 0.0001 and leave a faint signal; the exact comparison with
    // 0 requires this level to mute completely.
    for (float sample : Pull(256))
    {
        ASSERT_EQ(sample, 0.0f);
    }
    mixer.SetDecibels("Master", 0.0f);
    EXPECT_FLOAT_EQ(Pull(256)[0], 0.5f);
    EXPECT_EQ(device.VoiceCount(), 1u) << "a muted voice keeps playing";
}

TEST_F(AudioDeviceTest, ALoopingClipWrapsWithoutAGapAcrossBuffers)
{
    // Each frame has its own value, from 0 to 0.495, so a skipped or repeated frame shows up.
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
    {
        ramp[i] = static_cast<float>(i) / 200.0f;
    }
    const VoiceId id = device.PlayVoice(AudioClip::Make("Ramp", ramp), {.loop = true});
    // Odd buffer sizes put the wrap in the middle of a buffer and at a buffer's edge.
    std::vector<float> left;
    // 37 and 63 end exactly on the clip's end, 1 and 99 do so from an offset, 100 is one whole
    // pass, and 250 wraps twice inside a single buffer.
    for (std::size_t size : {37u, 63u, 1u, 99u, 100u, 250u})
    {
        const std::vector<float> out = Pull(size);
        for (std::size_t i = 0; i < size; ++i)
        {
            ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono clips play on both channels";
            left.push_back(out[2 * i]);
        }
    }
    // The 550 frames collected must read as five and a half unbroken passes over the ramp.
    for (std::size_t k = 0; k < left.size(); ++k)
    {
        ASSERT_FLOAT_EQ(left[k], ramp[k % ramp.size()]) << "frame " << k;
    }
    EXPECT_TRUE(device.IsVoicePlaying(id));
}

TEST_F(AudioDeviceTest, AOneShotEndsAndFreesItsVoice)
{
    const VoiceId id = device.PlayVoice(Constant(0.5f, 100), {});
    ASSERT_NE(id, 0u);
    Pull(64);
    EXPECT_TRUE(device.IsVoicePlaying(id));
    // 64 of the 100 frames have been played, so 36 remain: frames 0 to 35 of this buffer sound and
    // the rest are silent.
    const std::vector<float> out = Pull(64);
    EXPECT_FLOAT_EQ(out[2 * 35], 0.5f);
    for (std::size_t i = 36; i < 64; ++i)
    {
        ASSERT_EQ(out[2 * i], 0.0f) << "silence after the clip's end, frame " << i;
    }
    EXPECT_FALSE(device.IsVoicePlaying(id));
    EXPECT_EQ(device.VoiceCount(), 0u);

    // An id of 0 means that no voice was started.
    EXPECT_EQ(device.PlayVoice(nullptr, {}), 0u);
    EXPECT_EQ(device.PlayVoice(AudioClip::Make("Empty", {}), {}), 0u);
    EXPECT_EQ(device.VoiceCount(), 0u) << "no voice for a missing or empty clip";
}

TEST_F(AudioDeviceTest, VoicesStopChangeVolumeAndTheSumIsLimitedBelowFullScale)
{
    const VoiceId a = device.PlayVoice(Constant(0.8f, 1000), {.loop = true});
    const VoiceId b = device.PlayVoice(Constant(0.8f, 1000), {.loop = true});
    const float loud = Pull(8)[0];
    EXPECT_LT(loud, MasterLimiter::kCeiling) << "the sum of 1.6 is turned down, not cut at full scale";
    EXPECT_GT(loud, MasterLimiter::kKnee);
    device.SetVoiceVolume(b, 0.25f);
    device.StopVoice(a);
    Pull(48000); // the limiter lets go once the loud part has passed
    EXPECT_FLOAT_EQ(Pull(8)[0], 0.2f);
    EXPECT_TRUE(device.IsVoicePlaying(b));
    device.StopVoice(a); // stopping twice is harmless
    device.StopVoice(b);
    EXPECT_EQ(Pull(8)[0], 0.0f);
}

namespace
{
/// A stream that counts its samples up from 0.001 and ends after `length`.
class Counting : public AudioStream
{
public:
    explicit Counting(std::size_t length) : m_length(length) {}
    std::size_t Render(float* out, std::size_t frames) override
    {
        std::size_t made = 0;
        for (; made < frames && m_made < m_length; ++made, ++m_made)
        {
            out[made] = 0.001f * static_cast<float>(m_made + 1);
        }
        return made;
    }

private:
    std::size_t m_length;
    std::size_t m_made = 0;
};
} // namespace

TEST_F(AudioDeviceTest, StreamsPitchRampsAndThePauseOfTheOutput)
{
    // A stream plays in order across buffers and frees its voice when it ends.
    const VoiceId stream = device.PlayStream(std::make_shared<Counting>(300), {.group = "Music"});
    std::vector<float> out = Pull(200);
    EXPECT_FLOAT_EQ(out[2 * 199], 0.2f);
    out = Pull(200);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.3f);
    EXPECT_EQ(out[2 * 100], 0.0f);
    EXPECT_FALSE(device.IsVoicePlaying(stream));
    EXPECT_EQ(device.PlayStream(nullptr, {}), 0u);

    // At pitch 2 a ramp clip is read at every other sample, and ends in half the time.
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
    {
        ramp[i] = static_cast<float>(i) / 200.0f;
    }
    const VoiceId fast = device.PlayVoice(AudioClip::Make("Ramp", ramp), {});
    device.SetVoicePitch(fast, 2.0f);
    out = Pull(60);
    EXPECT_FLOAT_EQ(out[2 * 10], ramp[20]);
    EXPECT_FLOAT_EQ(out[2 * 49], ramp[98]);
    EXPECT_EQ(out[2 * 50], 0.0f);
    EXPECT_FALSE(device.IsVoicePlaying(fast));

    // A volume ramp moves in a straight line over its time, with no step.
    const VoiceId steady = device.PlayVoice(Constant(0.5f, 100000), {.loop = true});
    device.SetVoiceVolume(steady, 0.0f, 100.0f / AudioClip::kSampleRate);
    out = Pull(200);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_NEAR(out[2 * 50], 0.25f, 0.01f);
    EXPECT_EQ(out[2 * 150], 0.0f);

    // Paused, the output is silence and nothing moves on; let go, it goes on from where it was.
    device.SetVoiceVolume(steady, 1.0f);
    const VoiceId counted = device.PlayStream(std::make_shared<Counting>(1000), {});
    Pull(10);
    device.SetPaused(true);
    EXPECT_TRUE(device.isPaused());
    for (float sample : Pull(100))
    {
        ASSERT_EQ(sample, 0.0f);
    }
    device.SetPaused(false);
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.5f + 0.011f) << "the stream resumes at its 11th sample";
    EXPECT_TRUE(device.IsVoicePlaying(counted));
}

TEST_F(AudioDeviceTest, ANewVoiceBeyondTheLimitReplacesTheOldestOneShot)
{
    // Nothing pulls this mix, as in a headless run: the list must stay bounded.
    const VoiceId music = device.PlayVoice(Constant(0.1f, 100), {.loop = true, .group = "Music"});
    // The music is older than these two but loops, so they are the first in line to be replaced.
    const VoiceId first = device.PlayVoice(Constant(0.1f, 100), {});
    const VoiceId second = device.PlayVoice(Constant(0.1f, 100), {});
    // Five times the limit overflows the list several times over, so both early one-shots must be
    // gone by the end.
    for (std::size_t i = 0; i < 5 * AudioDevice::kMaxVoices; ++i)
    {
        device.PlayVoice(Constant(0.1f, 100), {});
    }
    EXPECT_EQ(device.VoiceCount(), AudioDevice::kMaxVoices);
    EXPECT_TRUE(device.IsVoicePlaying(music)) << "the music is never the one dropped";
    EXPECT_FALSE(device.IsVoicePlaying(first));
    EXPECT_FALSE(device.IsVoicePlaying(second));
}

// Runs without a sound card: opening reports failure or success but never ends the program, and the
// mix keeps working either way.
TEST(AudioDeviceOpenTest, NoSoundOutputIsNotFatal)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may not survive a later setenv; afterwards the
    // pointer only tells whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    Log::SetEchoToStderr(false);

    struct Case
    {
        const char* driver;
        // False makes no demand: the dummy driver may open or not, and only the unknown name has a
        // certain outcome.
        bool mustFail;
    } cases[] = {{"dummy", false}, {"no_such_sound_driver", true}};
    for (const Case& c : cases)
    {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        // Empties the log for each case, so the line count below covers this device alone.
        Log::ClearTail();
        AudioMixer mixer;
        AudioDevice device(&mixer);
        const bool opened = device.Open();
        EXPECT_EQ(device.isOpen(), opened) << c.driver;
        if (c.mustFail)
        {
            EXPECT_FALSE(opened);
            EXPECT_FALSE(device.Open()) << "a second try fails too";
            const std::vector<LogLine> tail = Log::Tail();
            // Both failed attempts have run by now, so the second one must not log again.
            ASSERT_EQ(tail.size(), 1u) << "a single line tells why the game is silent";
            EXPECT_EQ(tail[0].level, LogLevel::Info);
            EXPECT_NE(tail[0].text.find("AudioDevice"), std::string::npos);
        }
        // Close has to be harmless after a failed open and when called twice.
        device.Close();
        device.Close();
        device.PlayVoice(Constant(0.5f, 10), {});
        std::vector<float> out(2 * 16);
        device.Mix(out.data(), 16);
        // The voice was started after Close, so playing and mixing must not depend on an open
        // output.
        EXPECT_FLOAT_EQ(out[0], 0.5f) << c.driver;
    }

    // A variable that was unset is removed again rather than left as an empty string, so later
    // tests see the environment as it was.
    if (previous)
    {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    else
    {
        unsetenv("SDL_AUDIODRIVER");
    }
    Log::SetEchoToStderr(true);
}
