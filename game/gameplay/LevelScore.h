#pragma once
// What a won level is worth: its stars, from the play time against the level's par, and the coins it
// pays on the win panel (the level's earning, the coins picked up and a bonus per star). Pure: the game
// manager scores the win once and the win panel shows and pays what it scored.
//
//   const LevelResult result = ScoreLevelWin(42.0f, 50.0f, bestBefore, config.meta, pickedUpCoins);
//   result.stars;             // 3: within par
//   result.payout.Total();    // what the collect pays (before any multiplier)

#include "game/app/GameConfig.h"

#include <cstdint>
#include <string>

namespace Orvane
{

/// The most stars a win earns.
inline constexpr std::int32_t kMaxLevelStars = 3;
/// Two stars within this many times the par; three within the par itself; one otherwise.
inline constexpr float kTwoStarParFactor = 1.5f;

/// Stars of a win in `playSeconds`: 3 within `parSeconds`, 2 within 1.5 times it, 1 otherwise. A level
/// without a par (0 or less) gives 3; a time that is not a number gives 1.
std::int32_t StarsForTime(float playSeconds, float parSeconds);

/// The coins a won level pays, line by line, each 0 or more.
struct LevelPayout
{
    /// The configured earning of every won level.
    std::int32_t levelEarning = 0;
    /// The coins picked up in the level (already worth the configured gain each).
    std::int32_t pickupCoins = 0;
    /// The configured bonus times the stars earned.
    std::int32_t starBonus = 0;

    /// The three lines added, stopping at the largest 32-bit amount.
    std::int32_t Total() const;
};

/// The payout of a win with `stars` and `pickupCoins` under the configuration's progression values.
LevelPayout ComputeLevelPayout(const GameConfig::ProgressionSettings& meta, std::int32_t pickupCoins,
                               std::int32_t stars);

/// A won level's score, decided once at the win.
struct LevelResult
{
    std::int32_t stars = 1;
    /// The level's best stars before this win (0: never won with stars).
    std::int32_t previousBestStars = 0;
    /// Seconds of play from the level's start to the win.
    float playSeconds = 0.0f;
    /// The level's par (0: none).
    float parSeconds = 0.0f;
    LevelPayout payout;

    /// A better result than a previous one: shown as a new best. A first win sets no record to beat.
    bool IsNewBest() const { return previousBestStars > 0 && stars > previousBestStars; }
};

/// Scores a win: stars from the time and the par, the payout from them and the coins picked up.
LevelResult ScoreLevelWin(float playSeconds, float parSeconds, std::int32_t previousBestStars,
                          const GameConfig::ProgressionSettings& meta, std::int32_t pickupCoins);

/// "0:42", "12:05": whole minutes and seconds, rounded down to the second; negative or not a number
/// reads "0:00", and a time past 99:59 reads "99:59".
std::string FormatPlayTime(float seconds);

} // namespace Orvane
