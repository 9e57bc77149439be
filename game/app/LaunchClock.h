#pragma once
// The game's clock in whole UTC seconds and the launch bookkeeping, one per runtime: the launch check
// (first launch, consecutive days, new day, time away), the return-to-foreground check and the
// departure stamp. The application object runs the checks on its own player data.
//
//   LaunchClock::Current().CheckAppLaunchTimes(datas);    // at the end of the load sequence
//   const std::uint32_t now = LaunchClock::Current().utcTime();

#include "engine/event/Event.h"

#include <cstdint>

namespace Orvane
{

class GameDatas;

/// The clock and launch state of one runtime (a runtime extension); a new runtime starts before its
/// launch check, with utcTime() counting the seconds since it started.
class LaunchClock
{
public:
    /// The current runtime's clock.
    static LaunchClock& Current();

    /// The launch time plus the whole seconds of real time since the process started.
    std::uint32_t utcTime() const;
    /// True once the launch check has run.
    bool utcInitialized() const { return m_utcInitialized; }
    std::uint32_t utcLaunchTime() const { return m_utcLaunchTime; }
    /// This launch or return happened on another day of the year than the last departure.
    bool newDay() const { return m_newDay; }
    /// Seconds; negative when the device clock went backwards.
    std::int64_t timeSinceLastAppQuit() const { return m_timeSinceLastAppQuit; }
    std::int64_t timeSinceFirstLaunch() const { return m_timeSinceFirstLaunch; }
    /// Set again at every departure.
    bool canTakeOfflineEarning() const { return m_canTakeOfflineEarning; }
    /// While true, departures do not stamp the departure time.
    bool oeNeedToBeClaimed() const { return m_oeNeedToBeClaimed; }
    void SetOeNeedToBeClaimed(bool value) { m_oeNeedToBeClaimed = value; }
    /// Raised after each launch or return check.
    Engine::Event<> onUTCTimeUpdated;

    /// The launch check on `data`: first launch, consecutive days (counted from the last launch or
    /// return, then stamped with this launch), new day, time away.
    void CheckAppLaunchTimes(GameDatas& data);
    /// The return-to-foreground check on `data`.
    void CheckAppFocusTimes(GameDatas& data);
    /// Stamps the departure time into `data` and writes it at once (nothing before the launch check).
    void SetupOffineEarningValues(GameDatas& data);

private:
    static std::uint32_t UtcNow();

    bool m_utcInitialized = false;
    std::uint32_t m_utcLaunchTime = 0;
    bool m_newDay = false;
    std::int64_t m_timeSinceLastAppQuit = 0;
    std::int64_t m_timeSinceFirstLaunch = 0;
    bool m_canTakeOfflineEarning = true;
    bool m_oeNeedToBeClaimed = false;
};

} // namespace Orvane
