/*
 * Bakes font glyphs as distance fields into one sheet of pixels that grows in height, and answers
 * the metrics and kerning that text layout needs. Glyph() resolves a font name to a chain of
 * faces, loading them on demand, and bakes the glyph from the first face that has it; Bake()
 * reserves a cell, copies the pixels and marks the rows that TakeDirtyRows() later hands out. The
 * font registry is shared by the whole process, and its version number tells each atlas when to
 * look names up again. Entry ids stay valid for the atlas's life, but growing rescales the
 * entries' v coordinates.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine
{
namespace
{
struct RegistryState
{
    std::map<std::string, std::string> paths;
    std::string fallback = "body";
    unsigned version = 1;
};

// A function-local static, so it is built at first use and fonts can be registered even while
// other statics are being initialised.
RegistryState& Registry()
{
    static RegistryState state;
    return state;
}

// The literal is in two pieces because a hex escape swallows every hex digit after it: in one
// piece, "defa" would become part of the escape.
constexpr const char* kDefaultFace = "\x01"
                                     "default"; // a name no program registers
// Empty pixels kept right of and below each cell, so that filtered sampling at an edge does not
// pick up a neighbour.
constexpr int kCellGap = 1;
// The box drawn for a glyph no font has, in ems: its advance, and its outline's size and stroke.
constexpr float kBoxAdvance = 0.6f;
constexpr float kBoxWidth = 0.45f, kBoxHeight = 0.7f, kBoxStroke = 0.06f;
} // namespace

void FontRegistry::Register(const std::string& name, const std::string& path)
{
    Registry().paths[name] = path;
    ++Registry().version;
}

std::string FontRegistry::PathOf(const std::string& name)
{
    const auto found = Registry().paths.find(name);
    return found == Registry().paths.end() ? std::string{} : found->second;
}

// The name need not be registered yet: while it resolves to no font, Chain() skips it.
void FontRegistry::SetFallback(const std::string& name)
{
    Registry().fallback = name;
    ++Registry().version;
}

std::string FontRegistry::fallback()
{
    return Registry().fallback;
}

unsigned FontRegistry::version()
{
    return Registry().version;
}

// `info` points into `data`, so the bytes must live unchanged as long as the face. Faces are held
// by unique_ptr, which keeps their address fixed for the pointers in m_sources.
struct FontAtlas::Face
{
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0.0f; // font units to baked pixels
    FontLineMetrics line;
    std::map<int, std::uint32_t> baked; // glyph index to entry id
};

FontAtlas::FontAtlas(int sizePixels)
    : m_size(std::max(64, sizePixels)), m_rows(std::min(m_size, kFirstRows)),
      m_pixels(static_cast<std::size_t>(m_size) * static_cast<std::size_t>(m_rows), 0)
{
}

// Doubles the height, up to a square sheet; false when it is already square. The width stays, so
// pixels keep their x and y.
bool FontAtlas::Grow()
{
    if (m_rows >= m_size)
    {
        return false;
    }
    const int rows = std::min(m_size, 2 * m_rows);
    // Rows are stored one after the other, so the new ones simply follow.
    m_pixels.resize(static_cast<std::size_t>(m_size) * static_cast<std::size_t>(rows), 0);
    // v is a fraction of the height, so it shrinks as the sheet grows: going from 100 to 200 rows,
    // v 0.5 (row 50) becomes 0.25, still row 50. u is unaffected.
    const float shrink = static_cast<float>(m_rows) / static_cast<float>(rows);
    for (AtlasGlyph& entry : m_entries)
    {
        entry.v0 *= shrink;
        entry.v1 *= shrink;
    }
    m_rows = rows;
    // The sheet has another height now, so all of its rows count as changed, not just the new
    // ones.
    MarkDirty(0, m_rows);
    return true;
}

FontAtlas::~FontAtlas() = default;

std::string FontAtlas::DefaultFontPath()
{
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    {
        // The error_code overload keeps a path that cannot be examined from throwing; it just
        // counts as not there.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored))
        {
            return path;
        }
    }
    return {};
}

// Loads and checks the font before touching any member, so a failure only sets `error`. On success
// the face replaces the one under `name`.
bool FontAtlas::AddFont(const std::string& name, const std::string& path, std::string& error)
{
    auto face = std::make_unique<Face>();
    std::ifstream file(path, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves `data` empty, which is turned into the same failure as
    // bytes that are no font.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (path.empty() || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
    {
        error = "cannot read the font " + (path.empty() ? std::string("(no file)") : path);
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    // Descent is negative below the baseline, so the difference is the full height. Ascent 900 and
    // descent -300 give 1200 units, and line metrics of 0.75 and -0.25.
    if (ascent - descent <= 0)
    {
        error = "the font " + path + " has no line height";
        return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeHeight);
    const float em = static_cast<float>(ascent - descent);
    face->line = {static_cast<float>(ascent) / em, static_cast<float>(descent) / em};
    // A name asked before may now resolve to another font: what was laid out with it is stale.
    const bool askedBefore = m_faces.contains(name);
    if (askedBefore && m_faces[name])
    {
        m_retired.push_back(std::move(m_faces[name])); // its baked glyphs still point at it
    }
    m_faces[name] = std::move(face);
    // FaceNamed() forgets failed names after a registry change, so m_faces alone cannot tell that
    // a name was asked for; m_fontNumbers keeps each name given to Glyph().
    if (askedBefore || m_fontNumbers.contains(name))
    {
        m_glyphs.clear();
        ++m_version;
    }
    return true;
}

// The face for a name, loaded at first request, or null. Failures are cached as null too, so a
// broken font is read and warned about once per registry version rather than for each glyph.
FontAtlas::Face* FontAtlas::FaceNamed(const std::string& name)
{
    if (m_registryVersion != FontRegistry::version())
    {
        // The program registered fonts since: names are looked up again (baked glyphs stay valid).
        m_registryVersion = FontRegistry::version();
        // Null marks a name that found no font. Dropping those lets them be tried again, while
        // loaded faces stay.
        std::erase_if(m_faces, [](const auto& entry) { return entry.second == nullptr; });
        m_glyphs.clear();
        ++m_version;
    }
    const auto found = m_faces.find(name);
    if (found != m_faces.end())
    {
        return found->second.get();
    }
    const std::string path = name == kDefaultFace ? DefaultFontPath() : FontRegistry::PathOf(name);
    std::string error;
    if (path.empty() || !AddFont(name, path, error))
    {
        // A name with no path at all is skipped without a warning; only a file that failed to load
        // is reported.
        if (!path.empty())
        {
            Log::Warning("the font \"" + name + "\" is not drawn: " + error);
        }
        m_faces[name] = nullptr;
        return nullptr;
    }
    return m_faces[name].get();
}

// The faces to search, in order: the font asked for, the fallback, the default. Names without a
// font are left out, and a face reached twice, as when the font asked for is the fallback, is
// listed once.
std::vector<FontAtlas::Face*> FontAtlas::Chain(const std::string& name)
{
    std::vector<Face*> chain;
    for (const std::string& candidate : {name, FontRegistry::fallback(), std::string(kDefaultFace)})
    {
        Face* face = FaceNamed(candidate);
        if (face && std::find(chain.begin(), chain.end(), face) == chain.end())
        {
            chain.push_back(face);
        }
    }
    return chain;
}

bool FontAtlas::HasAnyFont()
{
    return !Chain(FontRegistry::fallback()).empty();
}

// Taken from the first face alone, so a glyph borrowed from a later one does not change the line
// height.
FontLineMetrics FontAtlas::LineMetrics(const std::string& font)
{
    const std::vector<Face*> chain = Chain(font);
    return chain.empty() ? FontLineMetrics{} : chain.front()->line;
}

GlyphMetrics FontAtlas::Glyph(const std::string& font, char32_t codepoint)
{
    const std::vector<Face*> chain = Chain(font); // first, so a registry change clears the cache
    // Numbers are handed out in order of first use and never change, so cached keys cannot clash
    // between fonts. Font 2 with codepoint 65 gives the key 0x0000000200000041.
    const auto number =
        m_fontNumbers.try_emplace(font, static_cast<std::uint32_t>(m_fontNumbers.size())).first;
    const std::uint64_t key = (static_cast<std::uint64_t>(number->second) << 32) | codepoint;
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end())
    {
        return found->second;
    }
    // Asking for the box first gives it a cell before the first glyph is baked, so it is there to
    // fall back on once the sheet is full.
    GlyphMetrics metrics{BoxId(), kBoxAdvance, true};
    for (Face* face : chain)
    {
        const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
        // Index 0 means the font lacks the character, so the next face is tried.
        if (index <= 0)
        {
            continue;
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
        // Font units times scale give baked pixels, and dividing by the bake height gives ems: an
        // advance of 600 in a font 1200 units high is 0.5.
        metrics = {Bake(*face, index), static_cast<float>(advance) * face->scale / kBakeHeight, false};
        break;
    }
    m_glyphs.emplace(key, metrics);
    return metrics;
}

// An unknown id gives the box, or an empty entry while no box exists. Coordinates read here go
// stale when a later bake grows the sheet.
const AtlasGlyph& FontAtlas::Entry(std::uint32_t id) const
{
    static const AtlasGlyph kNone;
    if (id < m_entries.size())
    {
        return m_entries[id];
    }
    return m_boxId < m_entries.size() ? m_entries[m_boxId] : kNone;
}

// Packs cells left to right on shelves stacked downwards; space is never given back. False when
// the cell cannot fit.
bool FontAtlas::Reserve(int w, int h, int& x, int& y)
{
    if (w + kCellGap > m_size || h + kCellGap > m_size)
    {
        return false;
    }
    // The next shelf starts below the tallest cell of this one. With a width of 64 and 50 used, a
    // cell 20 wide needs 71 and moves down.
    if (m_shelfX + w + kCellGap > m_size)
    {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight + kCellGap;
        m_shelfHeight = 0;
    }
    // A loop, since one doubling may not be enough for a tall cell.
    while (m_shelfY + h + kCellGap > m_rows)
    {
        if (!Grow())
        {
            return false;
        }
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + kCellGap;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

// Keeps a single range, first row included and end excluded. Marking rows 10 to 20 and then 50 to
// 60 yields 10 to 60, untouched rows between them included.
void FontAtlas::MarkDirty(int y, int h)
{
    if (m_dirtyEnd <= m_dirtyFirst)
    {
        m_dirtyFirst = y;
        m_dirtyEnd = y + h;
        return;
    }
    m_dirtyFirst = std::min(m_dirtyFirst, y);
    m_dirtyEnd = std::max(m_dirtyEnd, y + h);
}

// Hands over the changed rows and forgets them, so the caller must use them now. When nothing
// changed, the arguments are left as they were.
bool FontAtlas::TakeDirtyRows(int& first, int& count)
{
    if (m_dirtyEnd <= m_dirtyFirst)
    {
        return false;
    }
    first = m_dirtyFirst;
    count = m_dirtyEnd - m_dirtyFirst;
    m_dirtyFirst = m_dirtyEnd = 0;
    return true;
}

std::uint32_t FontAtlas::Bake(Face& face, int glyphIndex)
{
    if (const auto found = face.baked.find(glyphIndex); found != face.baked.end())
    {
        return found->second;
    }
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // 128 is the value on the outline; it rises inside and falls outside by kDistanceScale per
    // pixel. The field extends kSpreadPixels beyond the glyph.
    unsigned char* field = stbtt_GetGlyphSDF(&face.info, face.scale, glyphIndex, kSpreadPixels, 128,
                                             kDistanceScale, &w, &h, &xoff, &yoff);
    AtlasGlyph entry; // a glyph with no outline (a space) keeps an empty rectangle
    int x = 0, y = 0;
    if (field && w > 0 && h > 0)
    {
        if (!Reserve(w, h, x, y))
        {
            stbtt_FreeSDF(field, nullptr);
            if (!m_warnedFull)
            {
                m_warnedFull = true;
                Log::Warning("the glyph atlas is full: further new glyphs are drawn as boxes");
            }
            // Not recorded in face.baked, so the glyph is tried again once m_glyphs has been
            // cleared.
            return BoxId();
        }
        for (int row = 0; row < h; ++row)
        {
            std::copy_n(field + row * w, w,
                        m_pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * m_size + x));
        }
        MarkDirty(y, h);
        const float inverse = 1.0f / static_cast<float>(m_size);
        // Must be read after Reserve(), which may have grown the sheet; the old height would give
        // wrong v coordinates.
        const float inverseRows = 1.0f / static_cast<float>(m_rows);
        entry = {static_cast<float>(x) * inverse,         static_cast<float>(y) * inverseRows,
                 static_cast<float>(x + w) * inverse,     static_cast<float>(y + h) * inverseRows,
                 static_cast<float>(xoff) / kBakeHeight,
                 static_cast<float>(-yoff) / kBakeHeight, // the field's offset runs down from the baseline
                 static_cast<float>(w) / kBakeHeight,     static_cast<float>(h) / kBakeHeight};
    }
    if (field)
    {
        stbtt_FreeSDF(field, nullptr);
    }
    const auto id = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(entry);
    // m_sources runs parallel to m_entries: each entry needs exactly one source at the same index,
    // or Kerning() would look up the wrong glyph.
    m_sources.push_back({&face, glyphIndex});
    face.baked[glyphIndex] = id;
    return id;
}

// Extra advance between two entries, in ems. Zero for unknown ids, for the box, which has no face,
// and for glyphs of different faces. Ids are not reused, so the cache never needs clearing.
float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right)
{
    if (left >= m_sources.size() || right >= m_sources.size() || !m_sources[left].face ||
        m_sources[left].face != m_sources[right].face)
    {
        return 0.0f;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (const auto found = m_kerning.find(key); found != m_kerning.end())
    {
        return found->second;
    }
    const Face& face = *m_sources[left].face;
    const int units =
        stbtt_GetGlyphKernAdvance(&face.info, m_sources[left].glyphIndex, m_sources[right].glyphIndex);
    const float kerning = static_cast<float>(units) * face.scale / kBakeHeight;
    m_kerning.emplace(key, kerning);
    return kerning;
}

std::uint32_t FontAtlas::BoxId()
{
    if (m_boxId != UINT32_MAX)
    {
        return m_boxId;
    }
    // An upright rectangle's outline, drawn as a distance field like any glyph.
    const float px = kBakeHeight;
    const int w = static_cast<int>(std::ceil(kBoxWidth * px)) + 2 * kSpreadPixels;
    const int h = static_cast<int>(std::ceil(kBoxHeight * px)) + 2 * kSpreadPixels;
    int x = 0, y = 0;
    // The id is set before space is sought, so a failed attempt is not repeated: the empty entry
    // pushed below takes this id.
    m_boxId = static_cast<std::uint32_t>(m_entries.size());
    if (!Reserve(w, h, x, y))
    {
        m_entries.emplace_back(); // an atlas too small even for the box draws nothing
        m_sources.emplace_back();
        return m_boxId;
    }
    const float halfW = 0.5f * kBoxWidth * px, halfH = 0.5f * kBoxHeight * px,
                halfStroke = 0.5f * kBoxStroke * px;
    for (int row = 0; row < h; ++row)
    {
        for (int column = 0; column < w; ++column)
        {
            // Measured from the pixel's centre to the rectangle's side; negative means within it.
            const float qx =
                std::abs(static_cast<float>(column) + 0.5f - 0.5f * static_cast<float>(w)) - halfW;
            const float qy = std::abs(static_cast<float>(row) + 0.5f - 0.5f * static_cast<float>(h)) - halfH;
            // Signed distance to the rectangle: qx 3 and qy 4 give 5 off a corner, while -2 and -5
            // give -2, the nearest side from inside.
            const float outside =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
            const float distance = halfStroke - std::abs(outside); // positive inside the stroke
            const float value = std::clamp(128.0f + distance * kDistanceScale, 0.0f, 255.0f);
            m_pixels[static_cast<std::size_t>((y + row) * m_size + x + column)] =
                static_cast<std::uint8_t>(value);
        }
    }
    MarkDirty(y, h);
    const float inverse = 1.0f / static_cast<float>(m_size);
    const float inverseRows = 1.0f / static_cast<float>(m_rows);
    // Centres the box in its advance, (0.6 - 0.45) / 2 = 0.075 em on each side, then moves left by
    // the field's margin. The top is set so that the box stands on the baseline.
    const float left = 0.5f * (kBoxAdvance - kBoxWidth) - static_cast<float>(kSpreadPixels) / px;
    const float top = kBoxHeight + static_cast<float>(kSpreadPixels) / px;
    m_sources.emplace_back();
    m_entries.push_back({static_cast<float>(x) * inverse, static_cast<float>(y) * inverseRows,
                         static_cast<float>(x + w) * inverse, static_cast<float>(y + h) * inverseRows, left,
                         top, static_cast<float>(w) / px, static_cast<float>(h) / px});
    return m_boxId;
}

} // namespace Engine
