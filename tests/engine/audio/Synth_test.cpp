/*
 * Measures the clips of the generated sound library against limits on length, level and loudness,
 * then checks the places where a jump would be heard as a click. One-shots must begin and end near
 * zero, whereas the looping music must lead from its last sample into its first.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

TEST(SynthTest, EverySoundIsShortAudibleAndInRange)
{
    const SoundLibrary& sounds = Synth::Library();
    struct Case
    {
        const char* name;
        AudioClipPtr clip;
        double maxSeconds;
    } cases[] = {
        {"boarding", sounds.boarding, 0.5}, {"coin", sounds.coin, 1.0},   {"key", sounds.key, 1.0},
        {"explosion", sounds.explosion, 2.0}, {"win", sounds.win, 3.0},   {"loss", sounds.loss, 2.0},
        {"click", sounds.click, 0.2},       {"music", sounds.music, 16.0},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.clip, nullptr) << c.name;
        // Used here as the number of frames. It divides the energy below, so zero has to end the
        // test first.
        ASSERT_GT(c.clip->frameIndex(), 0u) << c.name;
        EXPECT_LE(c.clip->lengthSeconds(), c.maxSeconds) << c.name;
        float peak = 0.0f;
        double energy = 0.0;
        bool finite = true;
        for (float sample : c.clip->samples())
        {
            // Tracked apart from the peak, because std::max keeps the old peak when the new value
            // is NaN.
            finite = finite && std::isfinite(sample);
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_TRUE(finite) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_GT(peak, 0.1f) << c.name << " is too quiet to hear";
        // The root mean square catches what the peak misses: a single sample of 1.0 in 20000
        // silent frames peaks at 1 but gives only about 0.007.
        const double rms = std::sqrt(energy / static_cast<double>(c.clip->frameIndex()));
        EXPECT_GT(rms, 0.01) << c.name << " is mostly silence";
    }
    EXPECT_EQ(&Synth::Library(), &sounds) << "generated once";
    EXPECT_EQ(Synth::Library().coin, sounds.coin);
}

TEST(SynthTest, OneShotsStartAndEndWithoutAClick)
{
    const SoundLibrary& sounds = Synth::Library();
    for (const AudioClipPtr& clip : {sounds.boarding, sounds.coin, sounds.key, sounds.explosion, sounds.win,
                                     sounds.loss, sounds.click})
    {
        const std::vector<float>& s = clip->samples();
        EXPECT_LT(std::abs(s.front()), 0.02f) << clip->name();
        EXPECT_LT(std::abs(s.back()), 0.02f) << clip->name();
    }
}

TEST(SynthTest, TheMusicLoopJoinsItsEndToItsStart)
{
    const AudioClipPtr music = Synth::Library().music;
    const std::vector<float>& s = music->samples();
    EXPECT_GE(music->lengthSeconds(), 8.0);
    EXPECT_LE(music->lengthSeconds(), 16.0);
    // The step across the seam must be no larger than the loop's ordinary sample-to-sample steps.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // On looping, the last sample is followed by the first, a step the loop above does not see.
    const float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, largestStep);
    // A rough loop has a large step of its own and would allow a large seam, hence a fixed bound
    // too.
    EXPECT_LT(seam, 0.02f);
    // And the music is calm: well below full scale.
    const float peak = std::abs(*std::max_element(s.begin(), s.end(), [](float a, float b) {
        return std::abs(a) < std::abs(b);
    }));
    EXPECT_LE(peak, 0.5f);
}
