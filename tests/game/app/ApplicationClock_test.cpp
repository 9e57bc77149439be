/*
 * Starts the application at chosen moments of a driven clock and checks the launch counter, the
 * launch and quit stamps, the time away and the daily gift. A case writes a save with known
 * stamps, sets the clock, boots, and reads the results back through Datas() and
 * ApplicationManager. The order matters: a run saves when it ends, so the old runtime has to go
 * before a save is written, and the clock has to stand at the wanted time before the boot that
 * reads it.
 */
#include "engine/platform/Clock.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
class ClockTest : public AppFixture
{
protected:
    /// Seconds since 1970 of a UTC calendar moment.
    static std::uint32_t At(int year, unsigned month, unsigned day, unsigned hour = 12)
    {
        // Noon is the default hour, so two neighbouring dates are exactly 86400 seconds apart and
        // neither lies near midnight. The cast to 32 bits holds dates up to the year 2106.
        return static_cast<std::uint32_t>(Engine::Clock::DaysFromCivil(year, month, day) * 86400 +
                                          hour * 3600);
    }
    /// Launches with a save holding the given stamps, at `now`.
    void LaunchAt(std::uint32_t now, std::uint32_t lastLaunch, std::uint32_t lastQuit,
                  std::uint32_t consecutive)
    {
        m_runtime.reset(); // the previous run saves as it ends: write our file after that
        SavedDatas saved;
        saved.UpdateSaveDatas(3);
        // Earlier than every other stamp used with this helper, so the save describes a game that
        // was first launched long ago.
        saved.firstApplicationLaunchTime = At(2024, 1, 1);
        saved.lastApplicationLaunchTime = lastLaunch;
        saved.lastApplicationQuitTime = lastQuit;
        saved.consecutiveDaysLaunches = consecutive;
        WriteSave(saved);
        Engine::Clock::SetDrivenNow(now);
        BootAndLoad();
    }
};
} // namespace

TEST_F(ClockTest, FirstLaunchRecordsTheLaunchAndCountsOneDay)
{
    // No save is written here, so the stamps start at zero, which is 1 January 1970 and day 1 of
    // its year. 10 March 2025 is day 31 + 28 + 10 = 69.
    Engine::Clock::SetDrivenNow(At(2025, 3, 10));
    BootAndLoad();
    EXPECT_EQ(Datas().firstApplicationLaunchTime(), At(2025, 3, 10));
    EXPECT_EQ(Datas().consecutiveDaysLaunches(), 1u) << "day 69 minus day 1 of 1970 is 68: reset to 1";
    EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch(), 0);
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), 0) << "never quit: left at zero";
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), At(2025, 3, 10));
    EXPECT_TRUE(ApplicationManager::newDay());
}

TEST_F(ClockTest, ConsecutiveDaysCountFromTheLastLaunchAcrossARelaunch)
{
    // Two launches on one save: at `lastLaunch`, then, after its quit save, at `now`. The save's stamps
    // lie on the day before the first launch, which therefore counts 4 -> 5.
    struct Case
    {
        const char* name;
        std::uint32_t lastLaunch;
        std::uint32_t now;
        // The counter after the second launch. It follows the difference between the two days of
        // the year: 1 turns 5 into 6, more than 1 resets it to 1, and zero or less leaves 5. From
        // 31 December 2025 (day 365) to 1 January (day 1) the difference is -364, so 5 stays.
        std::uint32_t expected;
    } cases[] = {
        {"next day", At(2025, 3, 9), At(2025, 3, 10), 6},
        {"next day, a minute apart across midnight", At(2025, 3, 9, 23) + 59 * 60, At(2025, 3, 10, 0), 6},
        {"same day", At(2025, 3, 10, 1), At(2025, 3, 10, 23), 5},
        {"two days later", At(2025, 3, 8), At(2025, 3, 10), 1},
        {"a week later", At(2025, 3, 3), At(2025, 3, 10), 1},
        {"31 December to 1 January", At(2025, 12, 31), At(2026, 1, 1), 5},
        {"a year later, same date", At(2025, 3, 10), At(2026, 3, 10), 5},
    };
    for (const Case& c : cases)
    {
        // One day back gives a difference of exactly 1 for the first launch in every row, because
        // no row starts on 1 January.
        const std::uint32_t dayBefore = c.lastLaunch - kDay;
        LaunchAt(c.lastLaunch, dayBefore, dayBefore, 4);
        EXPECT_EQ(Datas().consecutiveDaysLaunches(), 5u) << c.name << ": the launch a day after the stamp";
        EXPECT_EQ(Datas().lastApplicationLaunchTime(), c.lastLaunch) << c.name << ": the launch is stamped";

        m_runtime.reset(); // quits, saving
        // Moved after the quit, so that the first run's closing save still belongs to the first
        // launch's time.
        Engine::Clock::SetDrivenNow(c.now);
        BootAndLoad();
        EXPECT_EQ(Datas().consecutiveDaysLaunches(), c.expected) << c.name;
        EXPECT_EQ(Datas().lastApplicationLaunchTime(), c.now) << c.name;
    }
}

TEST_F(ClockTest, NewDayComparesDaysOfTheYearOnly)
{
    // 5 March is day 64 in both years, so newDay is false although 365 days have passed. The
    // second launch compares day 65 with day 64.
    LaunchAt(At(2026, 3, 5), At(2025, 3, 5), At(2025, 3, 5), 1);
    EXPECT_FALSE(ApplicationManager::newDay()) << "same day of the year, a year apart";
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), 365 * 86400);
    LaunchAt(At(2026, 3, 6), At(2026, 3, 5), At(2026, 3, 5), 1);
    EXPECT_TRUE(ApplicationManager::newDay());
}

TEST_F(ClockTest, ReturnToForegroundStampsTheLaunchAndMeasuresTimeAway)
{
    LaunchAt(At(2025, 3, 10, 8), At(2025, 3, 9), At(2025, 3, 10, 7), 2);
    int updates = 0;
    // Added after the launch, so the count of 1 below belongs to the return alone.
    ApplicationManager::onUTCTimeUpdated().AddOwned(nullptr, [&] { ++updates; });
    m_runtime->SendAppPause(true);
    const std::uint32_t departed = Datas().lastApplicationQuitTime();
    EXPECT_EQ(departed, ApplicationManager::utcTime());
    // The driven clock and the runtime's real time are moved separately, by the same hour. If one
    // stayed behind, a stamp and utcTime could disagree after the return.
    Engine::Clock::Advance(3600.0);
    m_runtime->AdvanceRealTime(3600.0);
    m_runtime->SendAppPause(false);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Datas().lastApplicationLaunchTime(), departed + 3600u);
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit(), 3600);
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), At(2025, 3, 10, 8)) << "a return leaves the launch time";
    EXPECT_EQ(ApplicationManager::utcTime(), departed + 3600u) << "utcTime counts on with real time";
}

TEST_F(ClockTest, DailyGiftIsDueAfterAWholeDay)
{
    BootAndLoad();
    const std::uint32_t now = ApplicationManager::utcTime();
    ASSERT_EQ(now, kMarch10);
    struct Case
    {
        const char* name;
        // Exactly 86400 seconds is enough, 86340 is not. For the stamp in the future a plain
        // unsigned subtraction would wrap to 4,294,963,696 and look long overdue, so that row
        // demands false.
        std::uint32_t lastGift;
        bool available;
    } cases[] = {
        {"never taken", 0, true},
        {"23 h 59 min ago", now - (kDay - 60), false},
        {"24 h ago", now - kDay, true},
        {"in the future (clock set back)", now + 3600, false},
    };
    for (const Case& c : cases)
    {
        // Copied while the application still runs. The run is then ended before WriteSave, because
        // its closing save would overwrite the altered gift date.
        SavedDatas saved = Datas().savedDatas();
        saved.lastDailyGiftDate = c.lastGift;
        m_runtime.reset();
        Engine::Clock::SetDrivenNow(kMarch10); // every boot lands on the same second
        WriteSave(saved);
        BootAndLoad();
        EXPECT_EQ(Datas().hasDailyGiftAvailable(), c.available) << c.name;
    }
    Datas().UpdateLastDailyGiftDate();
    EXPECT_TRUE(Datas().dirty);
    EXPECT_EQ(Datas().lastDailyGiftDate(), ApplicationManager::utcTime());
    EXPECT_FALSE(Datas().hasDailyGiftAvailable());
}

TEST_F(ClockTest, TimestampsConvertToUtcDates)
{
    const Engine::UtcDateTime date = ApplicationManager::ConvertTimeStampToDateTime(kMarch10);
    EXPECT_EQ(date.date.year, 2025);
    EXPECT_EQ(date.date.month, 3u);
    EXPECT_EQ(date.date.day, 10u);
    EXPECT_EQ(date.hour, 12u);
    // Days of the year count from 1, so 1 January is day 1.
    EXPECT_EQ(date.dayOfYear, 69u);
}
