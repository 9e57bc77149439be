/*
 * Plays clips through an AudioSource into a device and mixer owned by the fixture, then judges the
 * result from the mixed samples and from the device's voice count. The tests pull sound in blocks
 * of 32 frames, so clip lengths are chosen against that number: 20 frames end inside one block, 48
 * inside the second. Clips hold one constant level, which makes an expected sample the plain
 * product of level, volume and group gain, summed over the voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace
{

class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        object = SceneObject::Create("Speaker");
        source = object->Add<AudioSource>();
        source->SetDevice(&device);
    }

    // Pulls 32 stereo frames and returns the first left sample. A call also moves the playing
    // voices on by 32 frames, so repeating it is not a neutral read.
    float FirstSample()
    {
        std::vector<float> out(2 * 32);
        device.Mix(out.data(), 32);
        return out[0];
    }

    static AudioClipPtr Constant(float level, std::size_t frames)
    {
        return AudioClip::Make("Constant", std::vector<float>(frames, level));
    }

    // The device outlives the runtime: sources stop their voices on it as the runtime tears them down.
    AudioMixer mixer;
    // Holds the mixer's address, so the mixer is declared before it and destroyed after it.
    AudioDevice device{&mixer};
    Runtime runtime;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, PlaysItsClipInItsGroupAndStops)
{
    source->m_clip = Constant(0.5f, 48);
    source->m_loop = true;
    source->m_volume = 0.5f;
    source->m_outputGroup = "Music";
    mixer.SetDecibels("Sfx", -80.0f); // only the Music group may shape this source
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Clip level 0.5 times volume 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(FirstSample(), 0.25f);
    // Covers frames 32 to 63 and so crosses the clip's end at 48.
    FirstSample();
    EXPECT_TRUE(source->isPlaying()) << "a looping clip outlasts its length";

    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(FirstSample(), 0.5f) << "a live volume change";
    mixer.SetDecibels("Music", -80.0f);
    // As a plain factor -80 dB would be 0.0001 and leave 0.00005 here, so exact zero means that
    // this level counts as off.
    EXPECT_EQ(FirstSample(), 0.0f);
    mixer.SetDecibels("Music", 0.0f);

    source->Play(); // restarting keeps one voice, not two
    EXPECT_EQ(device.VoiceCount(), 1u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndStopWithTheSource)
{
    // Levels that add up below the output's limiter, which would otherwise turn the sum down.
    source->m_clip = Constant(0.15f, 1000);
    source->m_loop = true;
    source->Play();
    source->PlayOnce(Constant(0.15f, 20));
    source->PlayOnce(Constant(0.15f, 20), 2.0f);
    // The main clip gives 0.15, the first one-shot 0.15 and the second 0.15 * 2 = 0.3.
    EXPECT_FLOAT_EQ(FirstSample(), 0.6f);
    EXPECT_FLOAT_EQ(FirstSample(), 0.15f) << "the one-shots ended; the main clip goes on";
    EXPECT_EQ(device.VoiceCount(), 1u);

    source->PlayOnce(Constant(0.25f, 40));
    source->m_loop = false;
    source->Stop();
    // No block is mixed after Stop, so the voices have to go at once.
    EXPECT_EQ(device.VoiceCount(), 0u) << "Stop also silences the one-shots";

    source->PlayOnce(Constant(0.25f, 1000));
    EXPECT_TRUE(source->isPlaying()) << "a one-shot counts as playing";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt)
{
    source->m_clip = Constant(0.5f, 1000);
    source->m_loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_EQ(device.VoiceCount(), 0u);
    source->Play();
    source->PlayOnce(Constant(0.5f, 10));
    EXPECT_EQ(device.VoiceCount(), 0u) << "an inactive source plays nothing";

    object->SetActive(true);
    source->Play();
    source->PlayOnce(Constant(0.5f, 1000));
    EXPECT_EQ(device.VoiceCount(), 2u);
    Destroy(object);
    // The count is read after a frame has run, which leaves room for a destruction deferred to it.
    runtime.Frame(0.016);
    EXPECT_EQ(device.VoiceCount(), 0u);
}
