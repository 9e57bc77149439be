/*
 * Pins the text that the number formatters return, up to the limits of their integer types.
 * Abbreviated amounts run through a table that is formatted once with a point culture and once
 * with a comma culture, so a wrong separator or a wrongly cut digit fails with its value printed.
 * Grouped integers and pattern formatting are compared directly, with a null culture among the
 * inputs. The calls need no booted game.
 */
#include "game/app/MathHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using Orvane::Helpers::MathHelper;

namespace
{

// The last two strings are the decimal separator and the group separator, in that order; swapping
// them would turn "1.05K" into "1,05K".
const Engine::Culture kPointCulture{"en-US", "English (United States)", ".", ","};
const Engine::Culture kCommaCulture{"fr-FR", "French (France)", ",", "\xE2\x80\xAF"};

struct NotationCase
{
    std::uint64_t value;
    const char* point;
    const char* comma;
};

} // namespace

TEST(MathHelperTest, EngineeringNotationCutsDigitsAndNamesTheThousandsGroup)
{
    const NotationCase cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1K", "1K"},
        {1050, "1.05K", "1,05K"},
        {1234, "1.23K", "1,23K"},
        // Cut, never rounded up.
        {1999, "1.99K", "1,99K"},
        {9999, "9.99K", "9,99K"},
        // Trailing zeros after the point go.
        {10000, "10K", "10K"},
        {12345, "12.3K", "12,3K"},
        {100000, "100K", "100K"},
        {123456, "123K", "123K"},
        {999999, "999K", "999K"},
        {1234567, "1.23M", "1,23M"},
        {1000000000, "1B", "1B"},
        {1000000000000, "1T", "1T"},
        {1500000000000000, "1.5Qa", "1,5Qa"},
        // Twenty digits: the largest amount reaches the seventh suffix.
        {std::numeric_limits<std::uint64_t>::max(), "18.4Qi", "18,4Qi"},
    };
    for (const NotationCase& c : cases)
    {
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, &kPointCulture), c.point)
            << c.value;
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, &kCommaCulture), c.comma)
            << c.value;
    }
    // Without a culture the separator is a point.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234567, 3, 3, nullptr), "1.23M");
}

TEST(MathHelperTest, EngineeringNotationHonoursOtherDigitCounts)
{
    // Four significant digits, at most two decimals: 1234567 keeps "1.23", 12345 keeps "12.34".
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234567, 4, 2, &kPointCulture), "1.23M");
    // The first four digits of 12345 are 1234; two of them stand before the point in the thousands
    // group, which leaves 34 as decimals.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(12345, 4, 2, &kPointCulture), "12.34K");
    // Amounts that fit the significant digits are written whole.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 4, 2, &kPointCulture), "1234");
    // One significant digit: only the leading group, no point.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(123456, 1, 3, &kPointCulture), "123K");
}

TEST(MathHelperTest, GroupedIntegersAndNumericPatterns)
{
    EXPECT_EQ(MathHelper::FormatGroupedInteger(0, nullptr), "0");
    EXPECT_EQ(MathHelper::FormatGroupedInteger(999, nullptr), "999");
    EXPECT_EQ(MathHelper::FormatGroupedInteger(1000, nullptr), "1,000");
    EXPECT_EQ(MathHelper::FormatGroupedInteger(-1234567, &kPointCulture), "-1,234,567");
    // The magnitude of this value is one more than the largest int64_t, so negating it in the
    // signed type would overflow.
    EXPECT_EQ(MathHelper::FormatGroupedInteger(std::numeric_limits<std::int64_t>::min(), nullptr),
              "-9,223,372,036,854,775,808");
    // The literal is split because a hex escape takes in all the hex digits that follow it;
    // unsplit, 345 would become part of the last escape.
    EXPECT_EQ(MathHelper::FormatGroupedInteger(12345, &kCommaCulture), "12\xE2\x80\xAF"
                                                                       "345");

    // Halves go away from zero on both sides; rounding to even would give 2 and -2.
    EXPECT_EQ(MathHelper::FormatNumber(2.5f, "0", nullptr), "3");
    EXPECT_EQ(MathHelper::FormatNumber(-2.5f, "0", nullptr), "-3");
    EXPECT_EQ(MathHelper::FormatNumber(-0.2f, "0", nullptr), "0");
    // This pattern holds no comma, so the thousands stay ungrouped even though the culture has a
    // group separator.
    EXPECT_EQ(MathHelper::FormatNumber(1234.5f, "0.00", &kCommaCulture), "1234,50");
    EXPECT_EQ(MathHelper::FormatNumber(1234567.0f, "#,0", &kPointCulture), "1,234,567");
    EXPECT_EQ(MathHelper::FormatNumber(0.05f, "N2", &kPointCulture), "0.05");
    EXPECT_EQ(MathHelper::FormatNumber(1234.0f, "n0", &kPointCulture), "1,234");
}
