#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace
{
float Peak(const std::vector<float>& buffer)
{
    float peak = 0.0f;
    for (float sample : buffer)
    {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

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
    const auto end = static_cast<std::size_t>(0.55 * rate);
    EXPECT_TRUE(SilentFrom(buffer, 0, start));
    EXPECT_TRUE(SilentFrom(buffer, end + 1, buffer.size()));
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
        EXPECT_EQ(SilentFrom(buffer, 0, early), !wrap);
        EXPECT_EQ(buffer.size(), static_cast<std::size_t>(0.5 * AudioClip::kSampleRate));
    }
}

TEST(SynthTest, NormalizeBringsTheLoudestSampleToThePeakAndLeavesSilenceAlone)
{
    std::vector<float> buffer = {0.1f, -0.4f, 0.2f};
    Synth::Normalize(buffer, 0.8f);
    EXPECT_FLOAT_EQ(buffer[1], -0.8f);
    EXPECT_FLOAT_EQ(buffer[0], 0.2f);
    std::vector<float> silent(4, 0.0f);
    Synth::Normalize(silent, 0.8f);
    EXPECT_EQ(Peak(silent), 0.0f);
}
