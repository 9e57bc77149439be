#pragma once
// The fonts the program registered by name, and one atlas of their glyphs as signed distance fields:
// each glyph is rasterised the first time a label needs it, once, at one height, so a shader can draw it
// sharp from small print to titles, with outlines and synthetic bold from the same texture. The atlas is
// pure CPU (a layout test can use it without GL); the canvas renderer uploads the rows that changed.
//
//   FontRegistry::Register("display", "/usr/share/fonts/.../Title.ttf");   // the program, at start-up
//   FontAtlas atlas;
//   const GlyphMetrics g = atlas.Glyph("display", U'7');   // from "display", else the fallback, else a box
//   const AtlasGlyph& placed = atlas.Entry(g.id);          // texture corners and placement, in ems

#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

/// Font files by name. The engine only knows the fallback's name; the program says which files.
class FontRegistry
{
public:
    /// Makes `path` the font called `name` (replacing one of that name). Main thread, before drawing.
    static void Register(const std::string& name, const std::string& path);
    /// The file registered as `name`, or "" when none is.
    static std::string PathOf(const std::string& name);
    /// The font a glyph missing from the asked one is looked up in ("body" unless set).
    static void SetFallback(const std::string& name);
    static std::string fallback();
    /// Changes on every Register or SetFallback.
    static unsigned version();
};

/// Where one glyph sits in the atlas and how it is placed on a line, as shares of the font size (y up).
/// The rectangle includes the distance field's margin.
struct AtlasGlyph
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // texture corners, v0 the glyph's top row
    float left = 0.0f;                                // from the pen to the rectangle's left edge
    float top = 0.0f;                                 // from the baseline up to the rectangle's top
    float width = 0.0f, height = 0.0f;                // 0 for a glyph with nothing to draw
};

/// The glyph atlas: distance fields one byte a pixel, 128 on the outline, rising by kDistanceScale a
/// baked pixel inside and falling outside, kSpreadPixels deep either way.
class FontAtlas : public GlyphSource
{
public:
    /// The height glyphs are rasterised at, and how far the distance field reaches, in baked pixels.
    static constexpr float kBakeHeight = 48.0f;
    static constexpr int kSpreadPixels = 8;
    static constexpr float kDistanceScale = 128.0f / static_cast<float>(kSpreadPixels);

    /// Rows an atlas starts with: it grows downwards, doubling, as glyphs fill it.
    static constexpr int kFirstRows = 256;

    /// An atlas `sizePixels` wide (at least 64) that grows up to as many rows as it is wide: it starts
    /// with kFirstRows (or fewer), since a game uses a few hundred glyphs, and a full square of 2048 is
    /// 4 MB here and as much again in the texture.
    explicit FontAtlas(int sizePixels = 2048);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The bold DejaVu Sans if installed, else the regular one, else an empty string: what labels are
    /// drawn in when the program registered no font that loads.
    static std::string DefaultFontPath();
    /// Loads the file as the font `name` now (otherwise a registered name loads on first use); false
    /// with `error` set when the file is missing or not a font.
    bool AddFont(const std::string& name, const std::string& path, std::string& error);
    /// True when some font can be drawn (a registered, added or default one loads).
    bool HasAnyFont();

    FontLineMetrics LineMetrics(const std::string& font) override;
    GlyphMetrics Glyph(const std::string& font, char32_t codepoint) override;
    float Kerning(std::uint32_t left, std::uint32_t right) override;
    unsigned version() const override { return m_version; }

    /// The glyph an id from Glyph stands for (the box for an unknown id).
    const AtlasGlyph& Entry(std::uint32_t id) const;

    /// Atlas size in pixels and its distance values, top row first. The height grows as glyphs are
    /// baked (the texture coordinates of the glyphs baked before change with it, the pixels do not).
    int width() const { return m_size; }
    int height() const { return m_rows; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// The rows written since the last call, as [first, first + count); false when none were.
    bool TakeDirtyRows(int& first, int& count);

private:
    struct Face;
    /// The loaded font of `name`, loading a registered one on first use; null when there is none.
    Face* FaceNamed(const std::string& name);
    /// The fonts asked in order: the named one, the fallback, the default.
    std::vector<Face*> Chain(const std::string& name);
    std::uint32_t Bake(Face& face, int glyphIndex);
    std::uint32_t BoxId();
    /// Reserves a `w` x `h` cell; false when the atlas is full.
    bool Reserve(int w, int h, int& x, int& y);
    void MarkDirty(int y, int h);

    /// Doubles the rows (up to m_size) and moves the glyphs' texture rows to match; false at full size.
    bool Grow();

    int m_size = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_pixels;
    std::vector<AtlasGlyph> m_entries;
    /// Which font and glyph each entry was baked from (no font for the box).
    struct Source
    {
        const Face* face = nullptr;
        int glyphIndex = 0;
    };
    std::vector<Source> m_sources;
    std::unordered_map<std::uint64_t, float> m_kerning;       // (left id, right id)
    std::map<std::string, std::unique_ptr<Face>> m_faces;     // null: tried and failed
    std::vector<std::unique_ptr<Face>> m_retired;             // replaced, kept for the glyphs baked from them
    std::unordered_map<std::uint64_t, GlyphMetrics> m_glyphs; // (font number, code point)
    std::map<std::string, std::uint32_t> m_fontNumbers;
    std::uint32_t m_boxId = UINT32_MAX;
    unsigned m_version = 1;
    unsigned m_registryVersion = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    int m_dirtyFirst = 0, m_dirtyEnd = 0;
    bool m_warnedFull = false;
};

} // namespace Engine
