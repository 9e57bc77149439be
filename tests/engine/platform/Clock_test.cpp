/*
 * Checks where the clock takes its time from and how it converts seconds and day numbers to
 * calendar dates. Time comes from the system, from a launch override that keeps running, or from a
 * driven mode that moves when told. The clock's state is static and outlives a single call, so the
 * order of the setters in a test matters. The calendar tests need none of that state and compare
 * conversions with known dates and a day-by-day walk.
 */
#include "engine/platform/Clock.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Engine
{
namespace
{
class ClockTest : public ::testing::Test
{
protected:
    Runtime m_runtime; ///< a clean world: the clock on the system time, no override
};

TEST_F(ClockTest, SystemTimeByDefault)
{
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = Clock::UtcNowSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
}

TEST_F(ClockTest, LaunchOverrideRunsOnWithRealTime)
{
    Clock::SetLaunchOverride(1741600000);
    const std::int64_t now = Clock::UtcNowSeconds();
    EXPECT_GE(now, 1741600000);
    EXPECT_LE(now, 1741600001);

    Clock::SetDriven(true);
    const double start = Clock::UtcNow();
    EXPECT_NEAR(start, 1741600000.0, 1.0) << "turning driven mode on does not jump";
    const double realStart = Clock::RealSecondsSinceStart();
    // One advance moves both the UTC time and the seconds since start, so the two stay in step
    // while the clock is driven.
    Clock::Advance(2.5);
    EXPECT_DOUBLE_EQ(Clock::UtcNow(), start + 2.5);
    EXPECT_DOUBLE_EQ(Clock::RealSecondsSinceStart(), realStart + 2.5);

    // A second override replaces the first and restarts the count from its own value: 5000 + 10 =
    // 5010, with nothing left of the earlier 2.5.
    Clock::SetLaunchOverride(5000);
    Clock::SetDrivenNow(99.0); // the override wins over the driven wall time
    Clock::Advance(10.0);
    EXPECT_EQ(Clock::UtcNowSeconds(), 5010);

    Clock::SetDriven(false);
    EXPECT_NEAR(Clock::UtcNow(), 5010.0, 1.0) << "turning driven mode off does not jump";

    Clock::ClearLaunchOverride();
    EXPECT_NEAR(Clock::UtcNow(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, DrivenTimeMovesOnlyWhenTold)
{
    Clock::SetDriven(true);
    EXPECT_TRUE(Clock::IsDriven());
    Clock::SetDrivenNow(1000.0);
    const double real = Clock::RealSecondsSinceStart();
    EXPECT_EQ(Clock::UtcNow(), 1000.0);
    EXPECT_EQ(Clock::RealSecondsSinceStart(), real);

    Clock::Advance(1.25);
    // A negative advance is ignored, so the clock stays at 1000 + 1.25 = 1001.25. Quarters are
    // exact in binary, which lets these checks use plain equality.
    Clock::Advance(-50.0);
    EXPECT_EQ(Clock::UtcNow(), 1001.25);
    EXPECT_EQ(Clock::UtcNowSeconds(), 1001);
    EXPECT_EQ(Clock::RealSecondsSinceStart(), real + 1.25);

    Clock::SetDrivenNow(-0.5); // before 1970 rounds down, not towards zero
    EXPECT_EQ(Clock::UtcNowSeconds(), -1);

    Clock::SetDriven(false);
    // Had these two calls taken effect the clock would read 10, far below the limit checked next.
    Clock::SetDrivenNow(5.0);
    Clock::Advance(5.0);
    EXPECT_GT(Clock::UtcNowSeconds(), 1700000000) << "driven setters do nothing outside driven mode";
}

TEST_F(ClockTest, DayOfYearInUtc)
{
    struct Case
    {
        std::uint32_t timestamp;
        unsigned expected;
    };
    const Case cases[] = {
        {0u, 1},            // 1970-01-01 00:00:00
        {86399u, 1},        // 1970-01-01 23:59:59
        {86400u, 2},        // 1970-01-02
        {1741564800u, 69},  // 2025-03-10 00:00:00
        {1735689599u, 366}, // 2024-12-31 23:59:59, leap year
        {1709164800u, 60},  // 2024-02-29
        {1772712000u, 64},  // 2026-03-05 12:00:00
        {978220800u, 366},  // 2000-12-31, a leap century
        {4107542400u, 60},  // 2100-03-01, 2100 is not a leap year
        {4294967295u, 38},  // 2106-02-07 06:28:15, the last uint32 second
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Clock::DayOfYear(c.timestamp), c.expected) << c.timestamp;
    }

    const UtcDateTime last = Clock::ToUtc(4294967295);
    EXPECT_EQ(last.date, (CivilDate{2106, 2, 7}));
    EXPECT_EQ(last.hour, 6u);
    EXPECT_EQ(last.minute, 28u);
    EXPECT_EQ(last.second, 15u);

    // One second before the epoch must round down to the previous day, at 23:59:59, and not give
    // negative clock fields. 1969 has 365 days, hence the day of year.
    const UtcDateTime beforeEpoch = Clock::ToUtc(-1);
    EXPECT_EQ(beforeEpoch.date, (CivilDate{1969, 12, 31}));
    EXPECT_EQ(beforeEpoch.hour, 23u);
    EXPECT_EQ(beforeEpoch.second, 59u);
    EXPECT_EQ(beforeEpoch.dayOfYear, 365u);
}

TEST_F(ClockTest, CivilDaysAgreeWithCountingDayByDay)
{
    // Walk the calendar one day at a time from 1970 in both directions and compare.
    const auto daysIn = [](std::int64_t year, unsigned month) -> unsigned
    {
        static const unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && Clock::IsLeapYear(year) ? 29u : lengths[month - 1];
    };
    CivilDate forward{1970, 1, 1};
    CivilDate backward{1970, 1, 1};
    // The calendar repeats after 400 years, which is 400 * 365 + 97 leap days = 146097 days. Three
    // such cycles each way cover every leap-year case, on both sides of day 0, where division of
    // negative numbers could round the wrong way.
    for (std::int64_t day = 0; day <= 146097 * 3; ++day)
    {
        ASSERT_EQ(Clock::CivilFromDays(day), forward) << day;
        ASSERT_EQ(Clock::DaysFromCivil(forward.year, forward.month, forward.day), day);
        ASSERT_EQ(Clock::CivilFromDays(-day), backward) << -day;
        ASSERT_EQ(Clock::DaysFromCivil(backward.year, backward.month, backward.day), -day);
        if (++forward.day > daysIn(forward.year, forward.month))
        {
            forward.day = 1;
            if (++forward.month > 12)
            {
                forward.month = 1;
                ++forward.year;
            }
        }
        if (--backward.day == 0)
        {
            if (--backward.month == 0)
            {
                backward.month = 12;
                --backward.year;
            }
            // The month and year have to be settled first, because they decide the length: from
            // 1970-01-01 the day drops to 0, the month to 0, and the result is 1969-12-31.
            backward.day = daysIn(backward.year, backward.month);
        }
    }
}

} // namespace
} // namespace Engine
