/*
 * Turns time away into coins and settles the payout. AmountOwedNow measures the seconds since the
 * saved quit stamp and hands them to Amount, which applies the limits and the rate without
 * touching any state. MarkOwed raises the flag that holds the stamp in place; Collect pays, moves
 * the stamp to now and lowers the flag.
 */
#include "game/app/OfflineEarning.h"

#include "engine/core/Log.h"
#include "game/app/ApplicationManager.h"

#include <algorithm>

namespace Orvane
{

std::uint64_t OfflineEarning::Amount(std::int64_t secondsAway, const GameConfig::SidePopupSettings& settings)
{
    // Part minutes are dropped: with a minimum of 10 minutes, a cap of 2 hours and 5 coins per
    // minute, 9059 seconds gives 150 minutes, cut to 120, so 600 coins.
    const std::int64_t minutes = secondsAway / 60;
    if (minutes < settings.offlineEarningMinMinutes)
    {
        return 0;
    }
    const std::int64_t paidMinutes =
        std::min<std::int64_t>(minutes, std::int64_t{settings.offlineEarningMaxHours} * 60);
    return static_cast<std::uint64_t>(paidMinutes) *
           static_cast<std::uint64_t>(std::max(0, settings.offlineEarningCoinsPerMinute));
}

std::uint64_t OfflineEarning::AmountOwedNow()
{
    // Tested first, so config and datas are read only once isInitialized holds.
    if (!ApplicationManager::isInitialized() ||
        !ApplicationManager::config().application.enableOfflineEarning ||
        !ApplicationManager::utcInitialized() || ApplicationManager::datas().lastApplicationQuitTime() == 0)
    {
        return 0;
    }
    // From the stamp itself rather than the launch check's measure: a collect restamps it at once.
    const std::int64_t away =
        static_cast<std::int64_t>(ApplicationManager::utcTime()) -
        static_cast<std::int64_t>(ApplicationManager::datas().lastApplicationQuitTime());
    return Amount(away, ApplicationManager::config().popups);
}

void OfflineEarning::MarkOwed()
{
    ApplicationManager::SetOeNeedToBeClaimed(true);
}

void OfflineEarning::Collect(std::uint64_t coins)
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    GameDatas& datas = ApplicationManager::datas();
    ApplicationManager::AddSoftCurrency(coins);
    // Counted from now on: the time already paid is never paid again, whatever ends the game next.
    datas.SetLastApplicationQuitTime(ApplicationManager::utcTime());
    ApplicationManager::SetOeNeedToBeClaimed(false);
    // Saved last, so the coins and the new stamp are written together.
    ApplicationManager::SaveGameDatasNow();
    Engine::Log::Info("OfflineEarning - collected " + std::to_string(coins) + " coins");
}

} // namespace Orvane
