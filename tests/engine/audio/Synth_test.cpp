/*
 * Tests the synth in two ways: by simple properties of short buffers, and by comparing whole notes
 * with a direct formula, sample by sample. Notes are added into a buffer that Silence has sized,
 * and seconds become sample indices by multiplying with the clip sample rate and cutting off the
 * fraction. Reference repeats the envelope, decay and glide rules of AddNote, so a change to those
 * rules has to be made in both places.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace
{
// Takes magnitudes, so a negative peak counts too; an empty buffer gives 0.
float Peak(const std::vector<float>& buffer)
{
    float peak = 0.0f;
    for (float sample : buffer)
    {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Checks the half-open range [from, to) for exact zeros, so even a faint trace of a note fails.
// Both bounds must lie within the buffer.
bool SilentFrom(const std::vector<float>& buffer, std::size_t from, std::size_t to)
{
    return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(from),
                       buffer.begin() + static_cast<std::ptrdiff_t>(to), [](float s) { return s == 0.0f; });
}
} // namespace

TEST(SynthTest, FrequencyFollowsTheMidiScale)
{
    EXPECT_DOUBLE_EQ(Synth::Frequency(69), 440.0);
    EXPECT_NEAR(Synth::Frequency(81), 880.0, 1e-9);
    // Note 60 is nine semitones below 69: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(Synth::Frequency(60), 261.6256, 1e-3);
}

TEST(SynthTest, ANoteSoundsOnlyFromItsStartToTheEndOfItsRelease)
{
    const double rate = AudioClip::kSampleRate;
    auto buffer = Synth::Silence(1.0);
    ASSERT_EQ(buffer.size(), static_cast<std::size_t>(rate));
    Synth::AddNote(buffer,
                   {.startSeconds = 0.25, .frequency = 440.0, .durationSeconds = 0.2, .releaseSeconds = 0.1});
    const auto start = static_cast<std::size_t>(0.25 * rate);
    // Start 0.25 plus duration 0.2 plus release 0.1 gives 0.55 s.
    const auto end = static_cast<std::size_t>(0.55 * rate);
    EXPECT_TRUE(SilentFrom(buffer, 0, start));
    // Begins one sample late, to allow for the rounding of seconds to samples.
    EXPECT_TRUE(SilentFrom(buffer, end + 1, buffer.size()));
    // Without this check a note that made no sound would pass both silence checks.
    EXPECT_GT(Peak(std::vector<float>(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                                      buffer.begin() + static_cast<std::ptrdiff_t>(end))),
              0.3f);
}

TEST(SynthTest, ANotePastTheEndIsCutOrWrappedToTheStart)
{
    for (const bool wrap : {false, true})
    {
        SCOPED_TRACE(wrap ? "wrapped" : "cut");
        auto buffer = Synth::Silence(0.5);
        Synth::AddNote(buffer, {.startSeconds = 0.4, .durationSeconds = 0.2, .releaseSeconds = 0.05}, wrap);
        // The note runs 0.15 s past the end: wrapped, that much sounds at the start.
        const auto early = static_cast<std::size_t>(0.1 * AudioClip::kSampleRate);
        // The first 0.1 s lies inside the wrapped 0.15 s and well before the note's own start at
        // 0.4 s, so sound found here can only have come round from the end.
        EXPECT_EQ(SilentFrom(buffer, 0, early), !wrap);
        EXPECT_EQ(buffer.size(), static_cast<std::size_t>(0.5 * AudioClip::kSampleRate));
    }
}

TEST(SynthTest, NormalizeBringsTheLoudestSampleToThePeakAndLeavesSilenceAlone)
{
    std::vector<float> buffer = {0.1f, -0.4f, 0.2f};
    // The loudest magnitude is 0.4, so the gain is 0.8 / 0.4 = 2 for the whole buffer: signs stay,
    // and 0.1 becomes 0.2.
    Synth::Normalize(buffer, 0.8f);
    EXPECT_FLOAT_EQ(buffer[1], -0.8f);
    EXPECT_FLOAT_EQ(buffer[0], 0.2f);
    std::vector<float> silent(4, 0.0f);
    Synth::Normalize(silent, 0.8f);
    EXPECT_EQ(Peak(silent), 0.0f);
}

namespace
{
/// The note as the plain formula says, one sine (or triangle) of the running phase a sample.
std::vector<float> Reference(double seconds, const Synth::Note& note)
{
    auto buffer = Synth::Silence(seconds);
    const double rate = AudioClip::kSampleRate;
    const auto start = static_cast<std::size_t>(note.startSeconds * rate);
    const auto total = static_cast<std::size_t>((note.durationSeconds + note.releaseSeconds) * rate);
    double phase = 0.0;
    double decay = 1.0;
    for (std::size_t i = 0; i < total && start + i < buffer.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        // The attack rises in a straight line from 0 to 1; a zero attack is handled apart, since t
        // / 0 at the first sample would not be a number.
        double envelope = note.attackSeconds > 0.0 ? std::min(1.0, t / note.attackSeconds) : 1.0;
        envelope *= decay;
        if (t < note.durationSeconds)
        {
            // Updated after use, so the first sample is undecayed, and only up to the duration, so
            // the release fades from the level reached by then. At 0.3 per second, 7 s leave
            // exp(-2.1), about 0.12.
            decay *= std::exp(-note.decayPerSecond / rate);
        }
        else
        {
            envelope *= std::max(0.0, 1.0 - (t - note.durationSeconds) / note.releaseSeconds);
        }
        double frequency = note.frequency;
        if (note.glideTo > 0.0)
        {
            // The glide spans the release too, and moves by equal ratios: halfway from 300 to 1200
            // Hz it is at 300 * 4^0.5 = 600, not 750.
            const double progress = std::min(1.0, t / (note.durationSeconds + note.releaseSeconds));
            frequency = note.frequency * std::pow(note.glideTo / note.frequency, progress);
        }
        // Summed step by step because the frequency may change under way; frequency times t would
        // give a wrong pitch in a glide. The step comes before the sample is taken, so the first
        // sample is already one step into the wave.
        phase += Synth::kTwoPi * frequency / rate;
        buffer[start + i] +=
            static_cast<float>(note.amplitude * envelope * Synth::Oscillator(note.wave, phase));
    }
    return buffer;
}
} // namespace

TEST(SynthTest, NotesMatchTheirWaveSampleBySampleOverLongNotes)
{
    // Long notes at high pitches are where an oscillator that steps its phase drifts first.
    struct Case
    {
        const char* name;
        Synth::Note note;
    };
    const Case cases[] = {
        {"sine", {.frequency = 1760.0, .durationSeconds = 7.0, .wave = Synth::Wave::Sine}},
        {"bell, decaying",
         {.frequency = 523.25, .durationSeconds = 7.0, .wave = Synth::Wave::Bell, .decayPerSecond = 0.3}},
        {"triangle", {.frequency = 220.0, .durationSeconds = 2.0, .wave = Synth::Wave::Triangle}},
        {"sine sweep",
         {.frequency = 300.0, .durationSeconds = 1.5, .wave = Synth::Wave::Sine, .glideTo = 1200.0}},
        {"falling sweep",
         {.frequency = 180.0, .durationSeconds = 0.6, .wave = Synth::Wave::Sine, .glideTo = 35.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The extra 0.1 s keeps the note from being cut and also compares the silence after it.
        const double seconds = c.note.durationSeconds + c.note.releaseSeconds + 0.1;
        auto made = Synth::Silence(seconds);
        Synth::AddNote(made, c.note);
        const auto expected = Reference(seconds, c.note);
        ASSERT_EQ(made.size(), expected.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            worst = std::max(worst, std::abs(made[i] - expected[i]));
        }
        // A millionth of full scale: far below the quietest step of 16-bit output (1 / 32768).
        EXPECT_LT(worst, 1e-6f);
    }
}
