#pragma once
// The printable ASCII glyphs of one TrueType font baked once into a single-channel bitmap, with the
// placement of each glyph, so the canvas can draw labels from one texture.
//
//   FontAtlas atlas;
//   if (atlas.Load(FontAtlas::DefaultFontPath(), 48.0f, error)) upload(atlas.pixels());

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Where one glyph sits in the atlas and how it is placed on a line, in baked pixels (y up).
struct FontGlyph
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // texture corners, v0 the glyph's top row
    float left = 0.0f;                                // from the pen to the glyph's left edge
    float top = 0.0f;                                 // from the baseline up to the glyph's top edge
    float width = 0.0f, height = 0.0f;
    float advance = 0.0f; // pen movement after the glyph
};

/// ASCII 32..126 of a font, baked at one pixel height.
class FontAtlas
{
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 126;

    /// The bold DejaVu Sans if installed, else the regular one, else an empty string.
    static std::string DefaultFontPath();
    /// Reads and bakes the font at `pixelHeight`; false with `error` set when it cannot.
    bool Load(const std::string& path, float pixelHeight, std::string& error);
    /// True after a successful Load.
    bool loaded() const { return !m_pixels.empty(); }
    /// The glyph for `c`, or null for characters outside the baked range.
    const FontGlyph* Find(char c) const;
    /// Width of `text` on one line in baked pixels; characters without a glyph take no room.
    float MeasureWidth(std::string_view text) const;

    /// Atlas size in pixels and its coverage values, one byte a pixel, top row first.
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// The height the glyphs were baked at, and the font's ascent above / descent below (negative)
    /// the baseline at that height.
    float pixelHeight() const { return m_pixelHeight; }
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }

private:
    int m_width = 0, m_height = 0;
    float m_pixelHeight = 0.0f, m_ascent = 0.0f, m_descent = 0.0f;
    std::vector<std::uint8_t> m_pixels;
    std::vector<FontGlyph> m_glyphs;
};

} // namespace Engine
