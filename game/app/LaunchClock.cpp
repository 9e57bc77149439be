#include "game/app/LaunchClock.h"

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "game/data/GameDatas.h"

#include <cmath>

namespace Orvane
{

LaunchClock& LaunchClock::Current()
{
    return Engine::Runtime::CurrentExtension<LaunchClock>();
}

std::uint32_t LaunchClock::UtcNow()
{
    const std::int64_t now = Engine::Clock::UtcNowSeconds();
    return now <= 0 ? 0u : static_cast<std::uint32_t>(now);
}

std::uint32_t LaunchClock::utcTime() const
{
    const double elapsed = Engine::Time::realSecondsSinceLaunch();
    return m_utcLaunchTime + static_cast<std::uint32_t>(std::floor(elapsed < 0.0 ? 0.0 : elapsed));
}

void LaunchClock::CheckAppLaunchTimes(GameDatas& data)
{
    const std::uint32_t now = UtcNow();
    if (data.firstApplicationLaunchTime() == 0)
    {
        data.SetFirstApplicationLaunchTime(now);
    }
    m_timeSinceFirstLaunch = static_cast<std::int64_t>(now) - data.firstApplicationLaunchTime();
    m_utcLaunchTime = now;
    const int today = static_cast<int>(Engine::Clock::DayOfYear(now));
    if (static_cast<int>(Engine::Clock::DayOfYear(data.lastApplicationQuitTime())) != today)
    {
        m_newDay = true;
    }
    const int days = today - static_cast<int>(Engine::Clock::DayOfYear(data.lastApplicationLaunchTime()));
    if (days == 1)
    {
        data.SetConsecutiveDaysLaunches(data.consecutiveDaysLaunches() + 1);
    }
    else if (days >= 2)
    {
        data.SetConsecutiveDaysLaunches(1);
    }
    // Stamped only once the day difference is taken: the next launch counts its days from this one.
    // Left to the return check alone, a player who never leaves the game in the background was
    // measured against a stamp that never moved, and the count could never rise.
    data.SetLastApplicationLaunchTime(now);
    if (data.lastApplicationQuitTime() != 0)
    {
        m_timeSinceLastAppQuit = static_cast<std::int64_t>(now) - data.lastApplicationQuitTime();
    }
    m_utcInitialized = true;
    onUTCTimeUpdated.Raise();
}

void LaunchClock::CheckAppFocusTimes(GameDatas& data)
{
    const std::uint32_t now = UtcNow();
    data.SetLastApplicationLaunchTime(now);
    if (Engine::Clock::DayOfYear(data.lastApplicationQuitTime()) != Engine::Clock::DayOfYear(now))
    {
        m_newDay = true;
    }
    m_timeSinceLastAppQuit = static_cast<std::int64_t>(now) - data.lastApplicationQuitTime();
    onUTCTimeUpdated.Raise();
}

void LaunchClock::SetupOffineEarningValues(GameDatas& data)
{
    if (!m_utcInitialized)
    {
        return;
    }
    m_canTakeOfflineEarning = true;
    data.SetLastApplicationQuitTime(utcTime());
    data.SaveDatas();
}

} // namespace Orvane
