#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine
{

std::string FontAtlas::DefaultFontPath()
{
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored))
        {
            return path;
        }
    }
    return {};
}

bool FontAtlas::Load(const std::string& path, float pixelHeight, std::string& error)
{
    m_pixels.clear();
    m_glyphs.clear();
    if (path.empty() || pixelHeight <= 0.0f || pixelHeight > 256.0f)
    {
        error = "no font file, or a glyph height out of range";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    {
        error = "cannot read the font " + path;
        return false;
    }

    constexpr int kCount = kLastChar - kFirstChar + 1;
    stbtt_bakedchar baked[kCount];
    // Grow the bitmap until every glyph fits: the baker reports how many rows it used, negative when full.
    std::vector<std::uint8_t> pixels;
    int size = 256;
    for (;; size *= 2)
    {
        if (size > 4096)
        {
            error = "the font's glyphs do not fit an atlas";
            return false;
        }
        pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        if (stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, pixels.data(), size, size, kFirstChar, kCount,
                                 baked) > 0)
        {
            break;
        }
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    m_ascent = static_cast<float>(ascent) * scale;
    m_descent = static_cast<float>(descent) * scale;
    m_pixelHeight = pixelHeight;
    m_width = m_height = size;
    const float inverse = 1.0f / static_cast<float>(size);
    m_glyphs.resize(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        const stbtt_bakedchar& b = baked[i];
        FontGlyph& g = m_glyphs[static_cast<std::size_t>(i)];
        g.u0 = static_cast<float>(b.x0) * inverse;
        g.v0 = static_cast<float>(b.y0) * inverse;
        g.u1 = static_cast<float>(b.x1) * inverse;
        g.v1 = static_cast<float>(b.y1) * inverse;
        g.left = b.xoff;
        g.top = -b.yoff; // the baker measures down from the baseline
        g.width = static_cast<float>(b.x1 - b.x0);
        g.height = static_cast<float>(b.y1 - b.y0);
        g.advance = b.xadvance;
    }
    m_pixels = std::move(pixels);
    return true;
}

const FontGlyph* FontAtlas::Find(char c) const
{
    const int code = static_cast<unsigned char>(c);
    if (m_glyphs.empty() || code < kFirstChar || code > kLastChar)
    {
        return nullptr;
    }
    return &m_glyphs[static_cast<std::size_t>(code - kFirstChar)];
}

float FontAtlas::MeasureWidth(std::string_view text) const
{
    float width = 0.0f;
    for (char c : text)
    {
        if (const FontGlyph* glyph = Find(c))
        {
            width += glyph->advance;
        }
    }
    return width;
}

} // namespace Engine
