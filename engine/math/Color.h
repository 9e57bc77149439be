#pragma once
// Linear RGBA colours as floats, with HSV conversion and "RRGGBBAA" hex text (rich-text colour tags,
// content files).
//
//     Color c;
//     if (Color::FromHex("#FF8800", c)) label.SetColor(c);          // alpha 1
//     std::string tag = "<color=#" + Color::ToHex(c) + ">";          // "FF8800FF"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

/// RGBA colour, channels nominally in [0, 1] (not clamped: blends may overshoot); a value type.
struct Color
{
    /// Channels, public for direct use.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// Opaque black.
    constexpr Color() = default;
    /// (r, g, b, a), alpha opaque unless given.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    /// (1, 1, 1, 1).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 1).
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 0, 0, 0): fully transparent.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0, 1).
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 1, 0, 1).
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 0, 1, 1).
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// The engine's warm yellow (1, 0.92, 0.016, 1), not pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Same as Gray().
    static constexpr Color Grey() { return Gray(); }
    /// (0, 1, 1, 1).
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// (1, 0, 1, 1).
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    /// Channel-wise sum and difference, alpha included.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// All four channels, alpha included, times s.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    /// All four channels, alpha included, divided by s.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    /// Compound forms of the operators above.
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    /// Exact channel equality.
    constexpr bool operator==(const Color& o) const = default;

    /// This colour with a different alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Perceived brightness (Rec. 601 weights), alpha ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The largest of r, g, b.
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    /// Channel-wise blend, t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    /// Channel-wise blend, t not clamped.
    static constexpr Color LerpFree(const Color& from, const Color& to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    /// True when every channel differs by at most `tolerance`.
    static bool NearlyEqual(const Color& x, const Color& y, float tolerance = 1e-4f);

    /// Hue, saturation and value of the colour's rgb, each in [0, 1] (alpha ignored; grey has hue 0).
    /// Channels are clamped to [0, 1] first.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    /// Opaque colour from hue (wrapped into [0, 1)), saturation and value (both clamped to [0, 1]).
    static Color HSVToRGB(float h, float s, float v);

    /// Parses "RRGGBB" (alpha 1) or "RRGGBBAA", optionally after one '#', hex digits of either case.
    /// On failure returns false and leaves `out` untouched.
    static bool FromHex(std::string_view text, Color& out);
    /// "RRGGBBAA" in upper case, each channel clamped to [0, 1] and rounded to the nearest of 0..255
    /// (exact halves to even).
    static std::string ToHex(const Color& c);
    /// "RRGGBB" in upper case (alpha dropped), rounded like ToHex.
    static std::string ToHexRGB(const Color& c);

    /// The four channels as bytes r, g, b, a: clamped to [0, 1], then rounded like ToHex.
    static std::array<std::uint8_t, 4> ToBytes(const Color& c);
    /// Colour from bytes, each divided by 255.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255)
    {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
};

/// Scalar times colour (all four channels).
constexpr Color operator*(float s, const Color& c)
{
    return c * s;
}

} // namespace Engine
