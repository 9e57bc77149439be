// Any bytes as a label's string, with the first bytes choosing the options and the rectangle: the
// layout never crashes, reads out of bounds or places a glyph at a non-finite position, whatever the
// tags and however broken the UTF-8.
//
//   cp -r tests/fuzz/corpus/text_layout build/fuzz/corpus/     # a scratch copy: finds are written there
//   build/fuzz/tests/fuzz/text_layout_fuzz build/fuzz/corpus/text_layout -max_total_time=60

#include "engine/ui/TextLayout.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Glyph widths from the code point, CJK missing, kerning on some pairs: enough variety for wrapping.
class FuzzFont : public Engine::GlyphSource
{
public:
    Engine::FontLineMetrics LineMetrics(const std::string&) override { return {0.8f, -0.2f}; }
    Engine::GlyphMetrics Glyph(const std::string&, char32_t c) override
    {
        const bool missing = c >= 0x4E00 && c <= 0x9FFF;
        return {static_cast<std::uint32_t>(c), 0.2f + static_cast<float>(c % 7) * 0.15f, missing};
    }
    float Kerning(std::uint32_t left, std::uint32_t right) override
    {
        return (left + right) % 5 == 0 ? -0.05f : 0.0f;
    }
    unsigned version() const override { return 1; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
    {
        return 0;
    }
    Engine::TextLayoutOptions options;
    options.alignment = static_cast<Engine::TextAlignment>(data[0] % 9);
    options.wrap = (data[1] & 1) != 0;
    options.bestFit = (data[1] & 2) != 0;
    options.richText = (data[1] & 4) == 0;
    options.minSize = static_cast<float>(data[2] % 64);
    options.maxSize = static_cast<float>(data[3]);
    options.lineSpacing = 0.5f + static_cast<float>(data[1] >> 4) * 0.1f;
    const Engine::Vector2 rect{static_cast<float>(data[2]) * 2.0f, static_cast<float>(data[3]) * 0.5f};
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    FuzzFont font;
    const Engine::TextLayoutResult laid = Engine::LayoutText(text, "body", 24.0f, rect, options, font);
    if (laid.glyphs.size() > text.size())
    {
        std::abort(); // every glyph comes from at least one byte
    }
    for (const Engine::LaidOutGlyph& glyph : laid.glyphs)
    {
        if (!std::isfinite(glyph.x) || !std::isfinite(glyph.baseline) || !(glyph.size > 0.0f))
        {
            std::abort();
        }
    }
    return 0;
}
