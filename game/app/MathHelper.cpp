/*
 * Formats numbers for display: large counts shortened with a magnitude suffix, integers in groups
 * of three, and floats by a numeric pattern. Each function builds plain digits first and puts in
 * the culture's separators late, so parsing and rounding do not depend on the culture. A null
 * culture means "." for decimals and "," for groups.
 */
#include "game/app/MathHelper.h"

#include "game/app/ApplicationManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace Orvane::Helpers
{

namespace
{

std::string DecimalSeparatorOf(const Engine::Culture* culture)
{
    return culture && !culture->decimalSeparator.empty() ? culture->decimalSeparator : std::string(".");
}

std::string GroupSeparatorOf(const Engine::Culture* culture)
{
    // Unlike the decimal separator, an empty group separator is kept, so such a culture shows
    // 1234567 without any marks.
    return culture ? culture->groupSeparator : std::string(",");
}

/// Puts `separator` between every three digits of `digits`, counted from the right.
std::string GroupDigits(const std::string& digits, const std::string& separator)
{
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // count - i is the number of digits still to write. For "1234567" it is 6 at i = 1 and 3
        // at i = 4, giving "1,234,567"; i > 0 prevents a separator in front of "123456".
        if (i > 0 && (count - i) % 3 == 0)
        {
            grouped += separator;
        }
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

const Engine::Culture* MathHelper::CurrentCulture()
{
    return ApplicationManager::currentCulture();
}

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                     int decimalCount)
{
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount, CurrentCulture());
}

// Extra digits are cut, not rounded. With 4 significant numbers and 2 decimals, 1234567 has length
// 7, leading 1 and extra min(3, 2) = 2, so the head is "1.23" and the suffix is EndLetters[2].
std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                     int decimalCount, const Engine::Culture* culture)
{
    const std::string digits = std::to_string(value);
    const int length = static_cast<int>(digits.size());
    if (length <= significantNumbers)
    {
        // Plain digits: the culture's integer format has no separators here.
        return digits;
    }
    const int leading = length % 3 == 0 ? 3 : length % 3;
    std::string head = digits.substr(0, static_cast<std::size_t>(leading));
    // Negative when the leading group alone exceeds significantNumbers; that group is still
    // written whole.
    const int extra = std::min(significantNumbers - leading, decimalCount);
    if (extra >= 1)
    {
        // Must be '.', the only decimal point std::from_chars accepts; the culture's own goes in
        // after the conversion.
        head += '.';
        head += digits.substr(static_cast<std::size_t>(leading), static_cast<std::size_t>(extra));
    }
    // Through a float, written back in its shortest fixed form: "1.00" reads "1", "1.05" stays.
    float number = 0.0f;
    std::from_chars(head.data(), head.data() + head.size(), number);
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof(buffer), number, std::chars_format::fixed);
    std::string text(buffer, written.ec == std::errc{} ? written.ptr : buffer);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
    {
        text.replace(point, 1, DecimalSeparatorOf(culture));
    }
    // The largest 64-bit value has 20 digits, so the index reaches (20 - 1) / 3 = 6 and EndLetters
    // needs at least seven entries.
    return text + std::string(EndLetters[static_cast<std::size_t>((length - 1) / 3)]);
}

std::string MathHelper::FormatGroupedInteger(std::int64_t value, const Engine::Culture* culture)
{
    // Negating the smallest int64 would overflow. Adding 1 first gives 9223372036854775807, and
    // the last 1 is added back in unsigned arithmetic.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    const std::string grouped = GroupDigits(std::to_string(magnitude), GroupSeparatorOf(culture));
    return value < 0 ? "-" + grouped : grouped;
}

// For 1234.5 with "N2" and a null culture, the scaled value is 123450, split into "1234" and "50",
// and the result is "1,234.50".
std::string MathHelper::FormatNumber(float value, std::string_view pattern, const Engine::Culture* culture)
{
    bool grouped = false;
    int decimals = 0;
    if (!pattern.empty() && (pattern[0] == 'N' || pattern[0] == 'n'))
    {
        grouped = true;
        const std::string_view count = pattern.substr(1);
        if (!count.empty())
        {
            std::from_chars(count.data(), count.data() + count.size(), decimals);
        }
        // "N" alone means no decimals, and "N12" is cut to 9.
        decimals = std::clamp(decimals, 0, 9);
    }
    else
    {
        const std::size_t point = pattern.find('.');
        // Only a comma before the point asks for grouping; without a point, substr covers the
        // entire pattern.
        grouped = pattern.substr(0, point).find(',') != std::string_view::npos;
        if (point != std::string_view::npos)
        {
            for (const char c : pattern.substr(point + 1))
            {
                decimals += (c == '0' || c == '#') ? 1 : 0;
            }
        }
        decimals = std::min(decimals, 9);
    }
    const double scale = std::pow(10.0, decimals);
    // Half away from zero, as the numeric patterns round.
    const double rounded = std::round(std::fabs(static_cast<double>(value)) * scale);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.0f", rounded);
    std::string digits = buffer;
    // Pads so that at least one digit is left before the point: 0.05 with two decimals is "5",
    // becomes "005" and splits into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
    {
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());
    if (grouped)
    {
        whole = GroupDigits(whole, GroupSeparatorOf(culture));
    }
    // The sign is dropped when the value rounds to zero, so -0.001 with two decimals reads "0.00".
    std::string text = (value < 0.0f && rounded != 0.0) ? "-" + whole : whole;
    if (decimals > 0)
    {
        text += DecimalSeparatorOf(culture) + fraction;
    }
    return text;
}

} // namespace Orvane::Helpers
