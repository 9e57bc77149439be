#pragma once
// Coins earned while the game was away: a return after at least the configured minutes pays the
// configured coins per whole minute away, for at most the configured hours. The earnings stay owed
// (departures do not restamp the departure time) until they are collected, which pays them through the
// wallet, stamps the departure time to now and writes at once, so a kill a moment later loses nothing
// and a relaunch pays nothing twice.
//
//   const std::uint64_t coins = OfflineEarning::Amount(ApplicationManager::timeSinceLastAppQuit(), config);
//   OfflineEarning::Collect(coins);

#include "game/app/GameConfig.h"

#include <cstdint>

namespace Orvane
{

class OfflineEarning
{
public:
    /// Coins owed for `secondsAway`; 0 below the minimum time away (or for a clock set backwards).
    static std::uint64_t Amount(std::int64_t secondsAway, const GameConfig::SidePopupSettings& settings);
    /// The coins owed now for the time since the departure stamp; 0 when offline earning is switched
    /// off, the clock has not run its launch check, or nothing was ever stamped as a departure. Asked at
    /// a launch or a return (during play the stamp is the departure before this session).
    static std::uint64_t AmountOwedNow();
    /// Marks the earnings as owed: departures keep the departure they were counted from.
    static void MarkOwed();
    /// Pays `coins`, ends the debt from now on and writes the record at once.
    static void Collect(std::uint64_t coins);
};

} // namespace Orvane
