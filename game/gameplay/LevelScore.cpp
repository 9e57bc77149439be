/*
 * Turns a win's play time and coins into stars and a payout. ScoreLevelWin settles the stars
 * first, because ComputeLevelPayout multiplies the bonus by them. Coin amounts pass through
 * NotNegative, which takes 64-bit values and holds them between 0 and the largest 32-bit number.
 */
#include "game/gameplay/LevelScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane
{
namespace
{
std::int32_t NotNegative(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

std::int32_t StarsForTime(float playSeconds, float parSeconds)
{
    // Negated so that a par that is not a number fails the test too and counts as no par.
    if (!(parSeconds > 0.0f))
    {
        return kMaxLevelStars;
    }
    if (std::isnan(playSeconds))
    {
        return 1;
    }
    if (playSeconds <= parSeconds)
    {
        return 3;
    }
    // With a par of 50, a time of 75 still gives two stars and 76 gives one.
    return playSeconds <= parSeconds * kTwoStarParFactor ? 2 : 1;
}

std::int32_t LevelPayout::Total() const
{
    return NotNegative(static_cast<std::int64_t>(levelEarning) + pickupCoins + starBonus);
}

LevelPayout ComputeLevelPayout(const GameConfig::ProgressionSettings& meta, std::int32_t pickupCoins,
                               std::int32_t stars)
{
    LevelPayout payout;
    payout.levelEarning = NotNegative(meta.levelEarning);
    payout.pickupCoins = NotNegative(pickupCoins);
    payout.starBonus = NotNegative(static_cast<std::int64_t>(meta.starBonusPerStar) *
                                   std::clamp(stars, std::int32_t{0}, kMaxLevelStars));
    return payout;
}

LevelResult ScoreLevelWin(float playSeconds, float parSeconds, std::int32_t previousBestStars,
                          const GameConfig::ProgressionSettings& meta, std::int32_t pickupCoins)
{
    LevelResult result;
    result.stars = StarsForTime(playSeconds, parSeconds);
    result.previousBestStars = std::clamp(previousBestStars, std::int32_t{0}, kMaxLevelStars);
    // The stars above come from the raw time: an infinite one earns 1 star but is stored as 0.
    result.playSeconds = std::isfinite(playSeconds) ? std::max(playSeconds, 0.0f) : 0.0f;
    result.parSeconds = parSeconds > 0.0f ? parSeconds : 0.0f;
    result.payout = ComputeLevelPayout(meta, pickupCoins, result.stars);
    return result;
}

std::string FormatPlayTime(float seconds)
{
    constexpr int kMostSeconds = 99 * 60 + 59;
    // The cap comes before the cast, since converting a float too large for an int is undefined.
    const int whole =
        seconds > 0.0f ? static_cast<int>(std::min(std::floor(seconds), float{kMostSeconds})) : 0;
    const int secondsPart = whole % 60;
    return std::to_string(whole / 60) + (secondsPart < 10 ? ":0" : ":") + std::to_string(secondsPart);
}

} // namespace Orvane
