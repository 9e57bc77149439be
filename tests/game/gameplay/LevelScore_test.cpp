/*
 * Checks the scoring of a finished level on plain values, with no game booted. A play time against
 * a par gives stars, the stars and the progression settings give the payout, and seconds become
 * clock text. The cases lean on the borders between results and on damaged input such as NaN,
 * infinity and negative numbers.
 */
#include "game/gameplay/LevelScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Orvane;

TEST(LevelScoreTest, StarsFollowThePlayTimeAgainstThePar)
{
    struct Case
    {
        float seconds;
        float par;
        int stars;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A border belongs to the better side: with a par of 50, 50 s still earns three stars and 75 s
    // still two. A NaN time falls to one star, while a par that is zero, negative or NaN gives
    // three.
    const Case cases[] = {
        {0.0f, 50.0f, 3},   {42.0f, 50.0f, 3},  {50.0f, 50.0f, 3}, {50.01f, 50.0f, 2}, {75.0f, 50.0f, 2},
        {75.01f, 50.0f, 1}, {600.0f, 50.0f, 1}, {kInf, 50.0f, 1},  {kNaN, 50.0f, 1},   {30.0f, 0.0f, 3},
        {999.0f, -5.0f, 3}, {10.0f, kNaN, 3},   {-1.0f, 20.0f, 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StarsForTime(c.seconds, c.par), c.stars) << c.seconds << " s against a par of " << c.par;
    }
}

TEST(LevelScoreTest, ThePayoutIsTheEarningTheCoinsAndTheStarBonusAndNeverOverflows)
{
    GameConfig::ProgressionSettings meta;
    meta.levelEarning = 100;
    meta.starBonusPerStar = 10;
    // 80 s is past the par of 60 but within 90, so two stars: 100 + 25 + 2 x 10 = 145.
    const LevelResult win = ScoreLevelWin(80.0f, 60.0f, 3, meta, 25);
    EXPECT_EQ(win.stars, 2);
    EXPECT_FALSE(win.IsNewBest()) << "two stars do not beat three";
    EXPECT_EQ(win.payout.levelEarning, 100);
    EXPECT_EQ(win.payout.pickupCoins, 25);
    EXPECT_EQ(win.payout.starBonus, 20);
    EXPECT_EQ(win.payout.Total(), 145);

    EXPECT_TRUE(ScoreLevelWin(10.0f, 60.0f, 2, meta, 0).IsNewBest());
    EXPECT_FALSE(ScoreLevelWin(10.0f, 60.0f, 0, meta, 0).IsNewBest()) << "a first win sets no record to beat";

    // Negative coins (a damaged count) pay nothing; a huge count stops at the largest amount.
    EXPECT_EQ(ComputeLevelPayout(meta, -40, 1).Total(), 110);
    // The sum would wrap in 32 bits, so it has to stop at the limit.
    meta.levelEarning = 1'000'000;
    EXPECT_EQ(ComputeLevelPayout(meta, std::numeric_limits<std::int32_t>::max(), 3).Total(),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ComputeLevelPayout(meta, 0, 7).starBonus, 30) << "never more than three stars' bonus";
}

TEST(LevelScoreTest, PlayTimesReadAsMinutesAndSeconds)
{
    // Seconds are cut, not rounded, and the text stops at 99:59.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00"},    {9.99f, "0:09"},
        {42.5f, "0:42"},   {60.0f, "1:00"},
        {725.0f, "12:05"}, {-3.0f, "0:00"},
        {1e9f, "99:59"},   {std::numeric_limits<float>::quiet_NaN(), "0:00"},
    };
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(FormatPlayTime(seconds), text) << seconds;
    }
}
