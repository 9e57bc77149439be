/*
 * Checks Color's conversions to and from HSV and hex text, and its arithmetic. Hue is a fraction
 * of a full circle, from 0 up to but not including 1, and a channel at 1 is full. Tables of known
 * values test a conversion by itself, and round trips then carry many colours there and back.
 */
#include "engine/math/Color.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using MathTest::Near;

TEST(ColorTest, RGBToHSVKnownColours)
{
    struct Case
    {
        Color rgb;
        float h, s, v;
    };
    // For 1, 0, 0.2 red is largest, so the hue is (0 - 0.2) / 6, about -0.033, which wraps to
    // 0.967. Greys and black have no hue and get hue and saturation 0, where the plain hue formula
    // would divide by zero.
    const Case cases[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color{1, 1, 0}, 1.0f / 6.0f, 1.0f, 1.0f},
        {Color{1, 0, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color{1, 0, 0.2f}, 1.0f - 0.2f / 6.0f, 1.0f, 1.0f}, // just below red: hue wraps, not negative
        {Color{0.5f, 0.25f, 0.25f}, 0.0f, 0.5f, 0.5f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // -1 lies outside the expected results, so an output that RGBToHSV fails to write is
        // caught.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(v, c.v, 1e-5f) << testing::PrintToString(c.rgb);
    }
}

// Every sector of the hue circle, and the greys, survive RGB -> HSV -> RGB.
TEST(ColorTest, HSVRoundTrip)
{
    // Six levels per channel give 216 colours, with ties and both ends of the range among them.
    const float levels[] = {0.0f, 0.1f, 0.35f, 0.5f, 0.8f, 1.0f};
    for (float r : levels)
    {
        for (float g : levels)
        {
            for (float b : levels)
            {
                const Color c{r, g, b};
                float h, s, v;
                Color::RGBToHSV(c, h, s, v);
                ASSERT_GE(h, 0.0f);
                ASSERT_LT(h, 1.0f);
                ASSERT_TRUE(Near(Color::HSVToRGB(h, s, v), c, 1e-5f))
                    << "h " << h << " s " << s << " v " << v;
            }
        }
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red())) << "hue 1 is hue 0";
    EXPECT_TRUE(Near(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue())) << "hue wraps below 0";
    EXPECT_EQ(Color::HSVToRGB(0.3f, 0.4f, 0.5f).a, 1.0f);
}

TEST(ColorTest, FromHexParsesBothLengthsAndEitherCase)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"FF8800", Color{1, 136 / 255.0f, 0, 1}},
        {"#ff8800", Color{1, 136 / 255.0f, 0, 1}},
        {"#FF880080", Color{1, 136 / 255.0f, 0, 128 / 255.0f}},
        {"00000000", Color::Clear()},
        {"#1a2B3c4D", Color::FromBytes(0x1A, 0x2B, 0x3C, 0x4D)},
    };
    for (const Case& c : cases)
    {
        // Magenta is none of the expected colours, so a match proves that FromHex wrote the
        // output. Six digits leave alpha out, and it becomes 1.
        Color out = Color::Magenta();
        ASSERT_TRUE(Color::FromHex(c.text, out)) << c.text;
        EXPECT_TRUE(Near(out, c.expected, 1e-6f)) << c.text;
    }
}

TEST(ColorTest, FromHexRejectsMalformedTextAndLeavesTheOutputAlone)
{
    // Several entries have an accepted length and must fail on a character: 0xFF8800 has eight and
    // +F8800 six, though number parsers such as strtol take both forms. The 0xFF bytes at the end
    // are negative where char is signed, which matters to a digit check that uses them as an
    // index.
    const char* bad[] = {"",        "#",          "FFF",      "FF880",
                         "FF8800F", "FF88000000", "GG0000",   "FF88 0",
                         " FF8800", "FF8800 ",    "##FF8800", "0xFF8800",
                         "+F8800",  "FF8800#",    "#FF88000", "\xFF\xFF\xFF\xFF\xFF\xFF"};
    for (const char* text : bad)
    {
        Color out = Color::Magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, Color::Magenta()) << '"' << text << '"';
    }
    // A view into a longer buffer must only read its own characters.
    const std::string buffer = "FF8800ZZ";
    Color out;
    // Reading on past the view would meet Z and fail; the view has no terminator of its own.
    EXPECT_TRUE(Color::FromHex(std::string_view(buffer).substr(0, 6), out));
}

TEST(ColorTest, ToHexPrintsUpperCaseRGBAClampedAndRounded)
{
    struct Case
    {
        Color color;
        const char* expected;
    };
    const Case cases[] = {
        {Color::White(), "FFFFFFFF"},
        {Color::Clear(), "00000000"},
        {Color{1, 0.5f, 0, 0.25f}, "FF800040"}, // 127.5 -> 128 (even), 63.75 -> 64
        {Color{2, -1, 0.5f}, "FF0080FF"},       // out-of-range channels clamp
        // 0.1f and 0.3f times 255 land on exact float halves (25.5, 76.5): even neighbours 26 and 76.
        {Color{0.1f, 0.2f, 0.3f, 0.4f}, "1A334C66"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Color::ToHex(c.color), c.expected);
    }
    EXPECT_EQ(Color::ToHexRGB(Color{1, 0.5f, 0, 0.25f}), "FF8000");
}

// Printing then parsing must give back every byte exactly; truncation instead of rounding would
// shift colours by one step.
TEST(ColorTest, HexRoundTripIsExactForEveryByte)
{
    for (int i = 0; i < 256; ++i)
    {
        const auto byte = static_cast<std::uint8_t>(i);
        // Green runs the other way and never equals the other channels, since i = 255 - i has no
        // whole solution, so a swap with green shows up.
        const Color c = Color::FromBytes(byte, static_cast<std::uint8_t>(255 - i), byte, byte);
        Color back;
        ASSERT_TRUE(Color::FromHex(Color::ToHex(c), back));
        ASSERT_EQ(Color::ToBytes(back), Color::ToBytes(c)) << i;
        // The line above only compares two results of ToBytes; this one ties them to the byte that
        // went in.
        ASSERT_EQ(Color::ToBytes(c)[0], byte) << i;
    }
}

TEST(ColorTest, LerpClampsAndArithmeticCoversAlpha)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_TRUE(Near(Color::Lerp(Color::Clear(), Color::White(), 0.25f), Color{0.25f, 0.25f, 0.25f, 0.25f}));
    // Without the clamp, t = 2 goes twice as far: 0 + 2 * 0.5 = 1, while alpha stays 1 because
    // both ends are opaque.
    EXPECT_TRUE(Near(Color::LerpFree(Color::Black(), Color::Gray(), 2.0f), Color::White()));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
}
