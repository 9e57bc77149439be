#pragma once
// The UTC wall clock and a monotonic real-time clock, both replaceable so that runs and tests are
// reproducible.
//
//   Engine::Clock::SetLaunchOverride(1741600000);   // host, from --now: time then runs on from there
//   const auto now = static_cast<std::uint32_t>(Engine::Clock::UtcNowSeconds());
//   const int day = Engine::Clock::DayOfYear(now);
//
// Tests call SetDriven(true) and move time with SetDrivenNow / Advance instead of sleeping. The
// calendar helpers are plain arithmetic on the proleptic Gregorian calendar in UTC, exact for every
// timestamp (no time zone, no C library).

#include <cstdint>

namespace Engine
{

/// A civil date in UTC.
struct CivilDate
{
    std::int64_t year = 1970;
    unsigned month = 1; ///< 1..12
    unsigned day = 1;   ///< 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// A civil date and time of day in UTC.
struct UtcDateTime
{
    CivilDate date;
    unsigned hour = 0;      ///< 0..23
    unsigned minute = 0;    ///< 0..59
    unsigned second = 0;    ///< 0..59
    unsigned dayOfYear = 1; ///< 1..366
};

/// The UTC clock of the current runtime (its override and driven time die with it; with no runtime
/// alive, one process-wide clock); main thread only.
class Clock
{
public:
    /// Whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    static std::int64_t UtcNowSeconds();
    /// Seconds since 1970-01-01 00:00:00 UTC with the fraction.
    static double UtcNow();
    /// Monotonic real seconds since the clock was first used (or the driven value).
    static double RealSecondsSinceStart();

    /// From now on UtcNow() = epochSeconds + real seconds elapsed since this call (the host's --now).
    /// Wins over the driven wall time; in driven mode the elapsed part is the driven real time.
    static void SetLaunchOverride(std::int64_t epochSeconds);
    /// Goes back to the system clock (or the driven wall time).
    static void ClearLaunchOverride();

    /// Driven mode: time moves only through SetDrivenNow and Advance. Turning it on starts from the
    /// current readings, so nothing jumps.
    static void SetDriven(bool driven);
    /// True in driven mode.
    static bool IsDriven();
    /// Sets the driven wall time (seconds since 1970). Ignored outside driven mode and when not finite.
    static void SetDrivenNow(double epochSeconds);
    /// Moves the driven wall time and the driven real time forward by `seconds`. Ignored outside
    /// driven mode; negative and non-finite values are ignored (real time never runs backwards).
    static void Advance(double seconds);
    /// Real clocks, no override, not driven (tests).
    static void Reset();

    /// Day of the year in UTC, 1 (1 January) to 366.
    static unsigned DayOfYear(std::uint32_t timestamp);
    /// The date `days` days after 1970-01-01 (negative: before).
    static CivilDate CivilFromDays(std::int64_t days);
    /// Days from 1970-01-01 to the given date; inverse of CivilFromDays for valid dates.
    static std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
    /// Date, time of day and day of year of a timestamp (seconds since 1970, may be negative).
    static UtcDateTime ToUtc(std::int64_t epochSeconds);
    /// True for leap years of the Gregorian calendar.
    static bool IsLeapYear(std::int64_t year);
};

} // namespace Engine
