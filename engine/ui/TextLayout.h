#pragma once
// Text layout on the CPU: a label's string, font, size and rectangle in, positioned glyphs out. It
// decodes UTF-8, reads the rich-text tags, wraps at spaces (hard-breaking a word longer than the line),
// picks the best-fit size, and aligns the block nine ways. It knows no renderer: glyph metrics come from
// a GlyphSource (the canvas renderer's font atlas, or a table in a test).
//
//   TextLayoutOptions options;
//   options.alignment = TextAlignment::UpperLeft;
//   options.wrap = true;
//   const TextLayoutResult laid = LayoutText("Hello <b>world</b>", "body", 36.0f, {300, 80}, options, atlas);
//   for (const LaidOutGlyph& g : laid.glyphs) { draw(g.glyphId, g.x, g.baseline, g.size); }
//
// Tags: <color=#RRGGBB[AA]> or <color=name>, <size=N> (canvas pixels), <b>; each closed by its </...>
// in proper nesting. A tag that does not parse, is not closed, or closes out of order is shown as text.
// "&lt;" and "&amp;" stand for '<' and '&' (EscapeRichText writes them).

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Where a label's block of lines sits in its rectangle. Left, Center and Right are the middle row.
enum class TextAlignment
{
    Left,
    Center,
    Right,
    UpperLeft,
    UpperCenter,
    UpperRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft = Left,
    MiddleCenter = Center,
    MiddleRight = Right,
};

/// The code point at `text[index]`, advancing `index` past it; U+FFFD (one byte consumed) for a byte
/// that does not start a well-formed sequence (overlong, surrogate, past U+10FFFF or cut short).
/// `index` must be below `text.size()`.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

/// `text` written so that a rich-text label shows it literally ('<' and '&' as entities).
std::string EscapeRichText(std::string_view text);

/// One character after the tags are read, with its style.
struct StyledChar
{
    char32_t codepoint = 0;
    /// The colour of its innermost colour tag, when `hasColor`.
    Color color = Color::White();
    bool hasColor = false;
    /// The size of its innermost size tag in canvas pixels; 0 for the label's size.
    float size = 0.0f;
    bool bold = false;
};

/// The characters of `text` with their styles; with `richText` false, every character as it is.
std::vector<StyledChar> ParseRichText(std::string_view text, bool richText);

/// A glyph as a font gives it: an id the source can draw it by later, and its advance.
struct GlyphMetrics
{
    /// The source's id for the glyph (stable while the source lives).
    std::uint32_t id = 0;
    /// Pen movement after it, as a share of the font size.
    float advance = 0.0f;
    /// True when no font has it and a box stands in for it.
    bool box = false;
};

/// A font's line, as shares of the font size: the ascent above the baseline, the descent below
/// (negative).
struct FontLineMetrics
{
    float ascent = 0.8f;
    float descent = -0.2f;
};

/// What the layout asks of fonts. Fonts are named ("display", "body"...); an unknown name falls back
/// to the source's fallback font.
class GlyphSource
{
public:
    virtual ~GlyphSource() = default;
    /// The line of `font`.
    virtual FontLineMetrics LineMetrics(const std::string& font) = 0;
    /// The glyph of `codepoint` in `font`, or in the fallback font, or a box.
    virtual GlyphMetrics Glyph(const std::string& font, char32_t codepoint) = 0;
    /// How much closer (negative) or further apart two glyphs from Glyph sit when `right` follows
    /// `left`, as a share of the font size; 0 unless both come from one font that says so.
    virtual float Kerning(std::uint32_t left, std::uint32_t right)
    {
        (void)left;
        (void)right;
        return 0.0f;
    }
    /// Changes whenever fonts are added, so cached layouts are made again.
    virtual unsigned version() const = 0;
};

/// How a label is laid out.
struct TextLayoutOptions
{
    TextAlignment alignment = TextAlignment::Center;
    /// Break lines at spaces (and inside a word longer than the line) to fit the rectangle's width.
    bool wrap = false;
    /// Use the largest whole size in [minSize, maxSize] whose text fits the rectangle (minSize when
    /// none does) instead of the label's size.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    /// Read the tags; when false the string is shown exactly.
    bool richText = true;

    bool operator==(const TextLayoutOptions&) const = default;
};

/// One positioned glyph, in canvas pixels from the rectangle's lower left corner (y up).
struct LaidOutGlyph
{
    std::uint32_t glyphId = 0;
    /// The pen position at the glyph's baseline.
    float x = 0.0f;
    float baseline = 0.0f;
    /// Its font size in canvas pixels.
    float size = 0.0f;
    Color color = Color::White();
    /// False: drawn in the label's colour.
    bool hasColor = false;
    bool bold = false;
    char32_t codepoint = 0;
};

/// A laid-out label.
struct TextLayoutResult
{
    std::vector<LaidOutGlyph> glyphs;
    /// The label's size actually used (the best-fit choice, or the size asked for).
    float fontSize = 0.0f;
    int lineCount = 0;
    /// The block's size in canvas pixels.
    Vector2 extent = Vector2::Zero();
    /// True when the block fits the rectangle.
    bool fits = true;
};

/// How much wider a bold glyph's advance is, as a share of its size.
inline constexpr float kBoldAdvance = 0.04f;

/// Lays `text` out in `font` at `fontSize` canvas pixels in a rectangle of `rectSize`.
TextLayoutResult LayoutText(std::string_view text, const std::string& font, float fontSize,
                            const Vector2& rectSize, const TextLayoutOptions& options, GlyphSource& source);

} // namespace Engine
