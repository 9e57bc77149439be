/*
 * Measures the game's sound clips sample by sample: their length, their loudness and whether they
 * start, end or loop without a jump. The tests fetch clips by name through one helper that
 * registers the game art first, so they need no fixture and no fixed order. One-shots must be near
 * zero at both ends, while the engine loop is held to a small step across its seam.
 */
#include "game/art/GameArt.h"

#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
namespace Sounds = Orvane::Sounds;

namespace
{
/// The game's clips, registered the way the game does at start-up.
AudioClipPtr Clip(const char* name)
{
    Orvane::RegisterGameArt();
    return SoundBank::Get(name);
}
} // namespace

TEST(GameSoundBankTest, EverySoundIsShortAudibleAndInRange)
{
    struct Case
    {
        const char* name;
        AudioClipPtr clip;
        double maxSeconds;
    } cases[] = {
        {Sounds::kBoarding, Clip(Sounds::kBoarding), 0.5},
        {Sounds::kCoin, Clip(Sounds::kCoin), 1.0},
        {Sounds::kKey, Clip(Sounds::kKey), 1.0},
        {Sounds::kExplosion, Clip(Sounds::kExplosion), 2.0},
        {Sounds::kWin, Clip(Sounds::kWin), 3.0},
        {Sounds::kLoss, Clip(Sounds::kLoss), 2.0},
        {Sounds::kClick, Clip(Sounds::kClick), 0.2},
        {Sounds::kEngine, Clip(Sounds::kEngine), 2.0},
        {Sounds::kOpen, Clip(Sounds::kOpen), 0.3},
        {Sounds::kClose, Clip(Sounds::kClose), 0.3},
        {Sounds::kCoinTick, Clip(Sounds::kCoinTick), 0.1},
    };
    for (const Case& c : cases)
    {
        // These two checks stop the test at once, because the code below dereferences the clip and
        // divides by its sample count.
        ASSERT_NE(c.clip, nullptr) << c.name;
        ASSERT_GT(c.clip->sampleCount(), 0u) << c.name;
        EXPECT_LE(c.clip->lengthSeconds(), c.maxSeconds) << c.name;
        float peak = 0.0f;
        double energy = 0.0;
        bool finite = true;
        for (float sample : c.clip->samples())
        {
            // Tracked apart from the peak because std::max(peak, NaN) returns peak, so a NaN
            // sample would slip past the range check.
            finite = finite && std::isfinite(sample);
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_TRUE(finite) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_GT(peak, 0.1f) << c.name << " is too quiet to hear";
        // The peak alone would accept a lone spike: one sample of 0.5 among 10000 silent ones has
        // an RMS of 0.005 and fails here.
        const double rms = std::sqrt(energy / static_cast<double>(c.clip->sampleCount()));
        EXPECT_GT(rms, 0.01) << c.name << " is mostly silence";
    }
    Orvane::RegisterGameArt();
    // Index 1 is the coin's row, so the table order matters. The comparison is between pointers:
    // an equal but newly made clip would fail.
    EXPECT_EQ(SoundBank::Get(Sounds::kCoin), cases[1].clip)
        << "generated once, and registering again keeps it";
}

TEST(GameSoundBankTest, OneShotsStartAndEndWithoutAClick)
{
    // The engine is left out because it loops; its ends have to match each other, not silence.
    for (const char* name : {Sounds::kBoarding, Sounds::kCoin, Sounds::kKey, Sounds::kExplosion, Sounds::kWin,
                             Sounds::kLoss, Sounds::kClick, Sounds::kOpen, Sounds::kClose, Sounds::kCoinTick})
    {
        const AudioClipPtr clip = Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<float>& s = clip->samples();
        EXPECT_LT(std::abs(s.front()), 0.02f) << clip->name();
        EXPECT_LT(std::abs(s.back()), 0.02f) << clip->name();
    }
}

TEST(GameSoundBankTest, TheEngineLoopJoinsItsEndToItsStart)
{
    const AudioClipPtr engine = Clip(Sounds::kEngine);
    ASSERT_NE(engine, nullptr);
    const std::vector<float>& s = engine->samples();
    // The step across the seam must be no larger than the loop's ordinary sample-to-sample steps.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // When the loop wraps, the last sample is followed by the first, so this difference is the
    // step heard there.
    const float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, largestStep);
    // The relative bound alone would let a large seam through if the loop had an equally large
    // step elsewhere.
    EXPECT_LT(seam, 0.05f);
}
