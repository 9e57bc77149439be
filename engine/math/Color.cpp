/*
 * Converts colours between float channels, HSV, bytes and hex text, and blends and compares them.
 * Everything written out as bytes or hex goes through ToByte, so both forms round alike and
 * out-of-range channels are clamped first. Hex text is read strictly, and a failed read leaves the
 * caller's colour untouched. Hue is a fraction of a full turn, not degrees.
 */
#include "engine/math/Color.h"

#include "engine/math/Math.h"

#include <cmath>

namespace Engine
{
namespace
{

/// Value of one hex digit, or -1 for anything else.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

/// A channel as 0..255: clamped, then rounded to nearest with exact halves to even.
std::uint8_t ToByte(float channel)
{
    // NaN must not reach the cast; treat it as 0.
    const float clamped = std::isnan(channel) ? 0.0f : Math::Saturate(channel);
    return static_cast<std::uint8_t>(Math::RoundToInt(clamped * 255.0f));
}

void AppendHexByte(std::string& out, std::uint8_t value)
{
    // High digit first: 180 is 11 * 16 + 4, so it appends "B4".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

} // namespace

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    // With t clamped, 1.5 gives the same result as 1.
    return LerpFree(from, to, Math::Saturate(t));
}

bool Color::NearlyEqual(const Color& x, const Color& y, float tolerance)
{
    // The limit is inclusive and applies to each channel separately, alpha included; a NaN channel
    // makes the result false.
    return std::fabs(x.r - y.r) <= tolerance && std::fabs(x.g - y.g) <= tolerance &&
           std::fabs(x.b - y.b) <= tolerance && std::fabs(x.a - y.a) <= tolerance;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v)
{
    const float r = Math::Saturate(rgb.r);
    const float g = Math::Saturate(rgb.g);
    const float b = Math::Saturate(rgb.b);
    const float maxC = Math::Max(r, Math::Max(g, b));
    const float minC = Math::Min(r, Math::Min(g, b));
    const float delta = maxC - minC;
    v = maxC;
    // Black has no saturation; the test avoids 0 / 0.
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, so 0 is reported, and the divisions by delta below are never reached with
    // zero.
    if (delta <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    float sixths = 0.0f; // hue in units of 60 degrees
    if (maxC == r)
    {
        sixths = (g - b) / delta;
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5, then 5.5, so h
        // is about 0.917.
        if (sixths < 0.0f)
        {
            sixths += 6.0f;
        }
    }
    else if (maxC == g)
    {
        sixths = 2.0f + (b - r) / delta;
    }
    else
    {
        sixths = 4.0f + (r - g) / delta;
    }
    h = sixths / 6.0f;
    // A tiny negative value plus 6 can round to exactly 6; this keeps h below 1.
    if (h >= 1.0f)
    {
        h = 0.0f;
    }
}

Color Color::HSVToRGB(float h, float s, float v)
{
    s = Math::Saturate(s);
    v = Math::Saturate(v);
    h = Math::WrapWithin(h, 1.0f);
    const float sixths = h * 6.0f;
    // A hue just under 1 can round up to 6 here; the clamp keeps it in the last sector.
    const int sector = Math::Clamp(Math::FloorToInt(sixths), 0, 5);
    const float f = sixths - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector)
    {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

bool Color::FromHex(std::string_view text, Color& out)
{
    if (!text.empty() && text.front() == '#')
    {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8)
    {
        return false;
    }
    // Alpha starts opaque, so "#FF8000" gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
        {
            return false;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string Color::ToHex(const Color& c)
{
    std::string out = ToHexRGB(c);
    AppendHexByte(out, ToByte(c.a));
    return out;
}

std::string Color::ToHexRGB(const Color& c)
{
    std::string out;
    // Leaves room for the two alpha digits ToHex appends.
    out.reserve(8);
    AppendHexByte(out, ToByte(c.r));
    AppendHexByte(out, ToByte(c.g));
    AppendHexByte(out, ToByte(c.b));
    return out;
}

std::array<std::uint8_t, 4> Color::ToBytes(const Color& c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace Engine
