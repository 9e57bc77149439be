/*
 * Supplies wall time and real time, either from the system clocks or from a driven pair of values,
 * and turns epoch seconds into UTC dates. UtcNow chooses between the launch override, the driven
 * wall time and the system clock, while RealSecondsSinceStart chooses only between the driven and
 * the steady clock. The override is counted in real time, so a change of driven mode has to
 * re-anchor it. The choices live in one ClockState per runtime; the calendar helpers are pure
 * arithmetic and read none of it.
 */
#include "engine/platform/Clock.h"

#include "engine/runtime/Runtime.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace Engine
{
namespace
{
struct ClockState
{
    std::optional<std::int64_t> launchOverride;
    // Real-clock reading at which the override's epoch applies; it has a meaning only while
    // launchOverride is set, and re-anchoring can make it negative.
    double realAtOverride = 0.0;
    bool driven = false;
    double drivenNow = 0.0;
    double drivenReal = 0.0;
};

ClockState& State()
{
    return Runtime::CurrentExtension<ClockState>();
}

std::chrono::steady_clock::time_point StartPoint()
{
    // Fixed on the first call and shared by the whole process, so Reset() does not move it.
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - StartPoint()).count();
}

double SystemSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Division rounding towards minus infinity, so times before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    // C++ division truncates towards zero, which is one too high for an inexact negative value: -1
    // / 86400 gives 0 and is corrected to -1. The divisor must be positive.
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}
} // namespace

std::int64_t Clock::UtcNowSeconds()
{
    // A bare cast would turn -0.5 into 0; floor makes it -1.
    return static_cast<std::int64_t>(std::floor(UtcNow()));
}

double Clock::UtcNow()
{
    const ClockState& state = State();
    if (state.launchOverride)
    {
        return static_cast<double>(*state.launchOverride) + (RealSecondsSinceStart() - state.realAtOverride);
    }
    return state.driven ? state.drivenNow : SystemSeconds();
}

double Clock::RealSecondsSinceStart()
{
    const ClockState& state = State();
    return state.driven ? state.drivenReal : SteadySeconds();
}

void Clock::SetLaunchOverride(std::int64_t epochSeconds)
{
    ClockState& state = State();
    state.realAtOverride = RealSecondsSinceStart();
    state.launchOverride = epochSeconds;
}

void Clock::ClearLaunchOverride()
{
    State().launchOverride.reset();
}

void Clock::SetDriven(bool driven)
{
    ClockState& state = State();
    if (driven == state.driven)
    {
        return;
    }
    if (driven)
    {
        // Seeded from the system clock and not from UtcNow(), so that clearing an override later
        // does not leave its time behind in drivenNow.
        state.drivenNow = SystemSeconds();
        state.drivenReal = SteadySeconds();
    }
    // The override's elapsed part is measured on whichever real clock is current; re-anchor it so
    // switching modes does not make the wall time jump.
    const double now = UtcNow();
    // UtcNow() had to be read under the old mode; after this line RealSecondsSinceStart() reads
    // the new clock.
    state.driven = driven;
    if (state.launchOverride)
    {
        // With an override of 1000 that has run for 50 s (now = 1050) and a new real reading of
        // 200, the anchor becomes 150, and UtcNow() still gives 1000 + (200 - 150) = 1050.
        state.realAtOverride = RealSecondsSinceStart() - (now - static_cast<double>(*state.launchOverride));
    }
}

bool Clock::IsDriven()
{
    return State().driven;
}

void Clock::SetDrivenNow(double epochSeconds)
{
    if (State().driven && std::isfinite(epochSeconds))
    {
        // drivenReal stays as it is, so this does not shift a launch override.
        State().drivenNow = epochSeconds;
    }
}

void Clock::Advance(double seconds)
{
    ClockState& state = State();
    if (state.driven && seconds > 0.0 && std::isfinite(seconds))
    {
        state.drivenNow += seconds;
        state.drivenReal += seconds;
    }
}

void Clock::Reset()
{
    State() = ClockState{};
}

bool Clock::IsLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Civil-from-days and days-from-civil on 400-year eras, counting years from 1 March so that the leap
// day falls at the end of the year (after H. Hinnant's public-domain derivation).
CivilDate Clock::CivilFromDays(std::int64_t days)
{
    // The shift moves day 0 to 1 March of year 0. For days = 0, z = 719468 gives era 4 and
    // dayOfEra 135080, then yearOfEra 369, dayOfYear 306 and monthFromMarch 10, which ends as 1
    // January 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097; // [0, 146096]
    // Takes out the leap days before dividing by 365. The last term matters on day 146096 alone:
    // 146096 - 100 + 4 = 146000 would give year 400, and one less gives 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;                 // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100); // [0, 365]
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                                 // [0, 11]
    CivilDate date;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
    // so on.
    date.day = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close the March-based year, so their civil year is one higher.
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// Runs the steps of CivilFromDays backwards without checking the date: 31 April counts as 1 May.
std::int64_t Clock::DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

UtcDateTime Clock::ToUtc(std::int64_t epochSeconds)
{
    // For -1 this gives day -1 and secondOfDay 86399, which is 23:59:59 on 31 December 1969.
    const std::int64_t days = FloorDiv(epochSeconds, 86400);
    const std::int64_t secondOfDay = epochSeconds - days * 86400;
    UtcDateTime result;
    result.date = CivilFromDays(days);
    result.hour = static_cast<unsigned>(secondOfDay / 3600);
    result.minute = static_cast<unsigned>(secondOfDay / 60 % 60);
    result.second = static_cast<unsigned>(secondOfDay % 60);
    result.dayOfYear = static_cast<unsigned>(days - DaysFromCivil(result.date.year, 1, 1) + 1);
    return result;
}

unsigned Clock::DayOfYear(std::uint32_t timestamp)
{
    return ToUtc(timestamp).dayOfYear;
}

} // namespace Engine
