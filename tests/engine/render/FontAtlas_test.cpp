/*
 * Checks the atlas that bakes font glyphs into one shared picture and hands out their metrics,
 * texture coordinates and kerning. Tests add fonts by name, ask for glyphs by font and character,
 * and use the returned id to look up the atlas entry. The body font serves as the fallback for the
 * others. Tests that draw from installed fonts are skipped where the files are missing; the file
 * test needs none.
 */
#include "engine/render/FontAtlas.h"

#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr const char* kDisplay = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kBody = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIcons =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";

// The game's three fonts, added by hand so the test does not depend on what the registry holds.
class FontAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Looks for all three files before adding one, so a machine without a font skips the test
        // instead of failing it. A skip or a failed assertion here also keeps the test body from
        // running.
        for (const char* path : {kDisplay, kBody, kIcons})
        {
            if (!std::filesystem::is_regular_file(path))
            {
                GTEST_SKIP() << "font not installed: " << path;
            }
        }
        std::string error;
        ASSERT_TRUE(atlas.AddFont("display", kDisplay, error)) << error;
        ASSERT_TRUE(atlas.AddFont("body", kBody, error)) << error;
        ASSERT_TRUE(atlas.AddFont("icons", kIcons, error)) << error;
    }
    // The test framework builds a new fixture for each test, so every test starts with an atlas
    // that has baked nothing for an earlier one.
    FontAtlas atlas;
};

TEST_F(FontAtlasTest, EveryGlyphOfAPlayersNameDrawsAndCjkFallsToBoxes)
{
    struct Case
    {
        const char* font;
        const char* text;
        bool boxes;
    };
    const Case cases[] = {
        {"display", "Zoë Åsa Ñandú Łukasz Çağrı", false},
        {"display", "Привет Жёлудь", false},
        {"display", "Γειά σου Ωμέγα", false},
        {"display", "\xEF\xBF\xBD", false}, // the replacement character, from the fallback
        {"icons", "Ab9", false},            // the icon font has no letters: the fallback's
        {"no such font", "Ab", false},
        {"display", "\xE4\xB8\xAD\xE6\x96\x87", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // The loop has no step of its own: DecodeUtf8 moves `i` past the character it read, which
        // may take several bytes.
        for (std::size_t i = 0; i < text.size();)
        {
            const char32_t code = DecodeUtf8(text, i);
            // A space has an entry of zero width, so it would fail the width check below.
            if (code == U' ')
            {
                continue;
            }
            const GlyphMetrics glyph = atlas.Glyph(c.font, code);
            EXPECT_EQ(glyph.box, c.boxes) << "U+" << std::hex << static_cast<unsigned>(code);
            EXPECT_GT(glyph.advance, 0.1f);
            EXPECT_GT(atlas.Entry(glyph.id).width, 0.0f) << "a box is drawn too";
        }
    }
}

TEST_F(FontAtlasTest, FallbackSharesTheBodyGlyphAndIconsComeFromTheirFont)
{
    // Equal ids mean one shared atlas entry, so a fallback glyph is not baked again for each font
    // that borrows it.
    EXPECT_EQ(atlas.Glyph("icons", U'A').id, atlas.Glyph("body", U'A').id);
    EXPECT_EQ(atlas.Glyph("no such font", U'A').id, atlas.Glyph("body", U'A').id);
    EXPECT_NE(atlas.Glyph("display", U'A').id, atlas.Glyph("body", U'A').id);
    // These codes lie in Unicode's private use area, where a font gives its own meaning to a code.
    for (char32_t icon : {0xF178u, 0xF306u, 0xF2A1u, 0xF493u, 0xF1A5u, 0xF4CEu, 0xF40Au, 0xF156u, 0xF538u})
    {
        const GlyphMetrics glyph = atlas.Glyph("icons", icon);
        EXPECT_FALSE(glyph.box) << std::hex << static_cast<unsigned>(icon);
    }
}

TEST_F(FontAtlasTest, GlyphsAreBakedOnceAsDistanceFieldsAboveTheBaseline)
{
    int first = 0, count = 0;
    // Empties the record of changed rows and ignores the answer, so the next call reports only
    // what baking the "8" wrote.
    atlas.TakeDirtyRows(first, count);
    const GlyphMetrics eight = atlas.Glyph("display", U'8');
    ASSERT_TRUE(atlas.TakeDirtyRows(first, count)) << "a new glyph writes rows";
    EXPECT_EQ(atlas.Glyph("display", U'8').id, eight.id);
    EXPECT_FALSE(atlas.TakeDirtyRows(first, count)) << "asking again bakes nothing";

    const AtlasGlyph& placed = atlas.Entry(eight.id);
    // Heights are fractions of the font size, measured from the baseline: at 100 pixels a top of
    // 0.5 is 50 pixels up.
    EXPECT_GT(placed.top, 0.5f);
    EXPECT_GT(placed.height, 0.6f);
    EXPECT_LT(placed.u0, placed.u1);
    EXPECT_LT(placed.v0, placed.v1);
    // The field's centre is inside the stroke or its hole; its corner, in the margin, is far outside.
    const auto at = [&](float u, float v)
    {
        const int x = static_cast<int>(u * static_cast<float>(atlas.width()));
        const int y = static_cast<int>(v * static_cast<float>(atlas.height()));
        // One byte per texel, stored row after row, so texel (x, y) is at y * width + x.
        return atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)];
    };
    EXPECT_LT(at(placed.u0, placed.v0), 40);
    EXPECT_EQ(atlas.Entry(atlas.Glyph("body", U' ').id).width, 0.0f) << "a space has nothing to draw";

    const FontLineMetrics line = atlas.LineMetrics("display");
    EXPECT_GT(line.ascent, 0.5f);
    EXPECT_LT(line.descent, 0.0f);
    // The descent is negative because it lies below the baseline, so subtracting it adds the two
    // parts: 0.8 and -0.2 would make a line of exactly one font size.
    EXPECT_NEAR(line.ascent - line.descent, 1.0f, 1e-4f);
}

TEST(FontAtlasGrowthTest, TheAtlasGrowsAsGlyphsFillItAndTheGlyphsBakedBeforeKeepTheirPixels)
{
    if (!std::filesystem::is_regular_file(kBody))
    {
        GTEST_SKIP() << "font not installed: " << kBody;
    }
    // Small enough for the letters below to outgrow the first rows.
    FontAtlas atlas(512);
    std::string error;
    ASSERT_TRUE(atlas.AddFont("body", kBody, error)) << error;
    EXPECT_EQ(atlas.height(), FontAtlas::kFirstRows) << "it starts small";
    // Each glyph's rectangle, read through its texture coordinates at the atlas's size of the moment.
    const auto cells = [&](const AtlasGlyph& glyph)
    {
        // Half a texel is added because the cast cuts off the fraction: a product of 36.9999 would
        // become 36 instead of 37.
        const int x0 = static_cast<int>(glyph.u0 * static_cast<float>(atlas.width()) + 0.5f);
        const int x1 = static_cast<int>(glyph.u1 * static_cast<float>(atlas.width()) + 0.5f);
        const int y0 = static_cast<int>(glyph.v0 * static_cast<float>(atlas.height()) + 0.5f);
        const int y1 = static_cast<int>(glyph.v1 * static_cast<float>(atlas.height()) + 0.5f);
        std::vector<std::uint8_t> pixels;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                pixels.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)]);
            }
        }
        return pixels;
    };
    // Keeps the id and a copy of the pixels, not the coordinates. When the height grows from 128
    // to 256, for instance, a glyph at row 32 goes from v 0.25 to 0.125, so the entry must be
    // looked up again afterwards.
    const std::uint32_t first = atlas.Glyph("body", U'A').id;
    const std::vector<std::uint8_t> before = cells(atlas.Entry(first));
    ASSERT_FALSE(before.empty());
    // The range also takes in the signs between "Z" and "a", 57 characters in all.
    for (char32_t c = U'B'; c <= U'z'; ++c)
    {
        atlas.Glyph("body", c);
    }
    EXPECT_GT(atlas.height(), FontAtlas::kFirstRows) << "sixty glyphs do not fit in the first rows";
    EXPECT_LE(atlas.height(), atlas.width());
    EXPECT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width() * atlas.height()));
    EXPECT_EQ(cells(atlas.Entry(first)), before) << "the first glyph is where its coordinates say";
    const AtlasGlyph& last = atlas.Entry(atlas.Glyph("body", U'z').id);
    EXPECT_LE(last.v1, 1.0f);
    EXPECT_NE(atlas.Entry(atlas.Glyph("body", U'z').id).width, 0.0f) << "a glyph, not the full atlas's box";
}

TEST_F(FontAtlasTest, KernedPairsSitCloserInTheLayout)
{
    // "AV" is kerned in both fonts; a pair from two fonts, or one glyph with a box, never is.
    for (const char* font : {"display", "body"})
    {
        SCOPED_TRACE(font);
        const float kerning = atlas.Kerning(atlas.Glyph(font, U'A').id, atlas.Glyph(font, U'V').id);
        EXPECT_LT(kerning, -0.005f);
        TextLayoutOptions options;
        options.alignment = TextAlignment::Left;
        const TextLayoutResult pair = LayoutText("AV", font, 100.0f, {1000.0f, 200.0f}, options, atlas);
        ASSERT_EQ(pair.glyphs.size(), 2u);
        // Kerning is a fraction of the font size and negative when the pair moves closer. With an
        // advance of 0.7 and a kerning of -0.05, the V would start 65 pixels after the A.
        EXPECT_NEAR(pair.glyphs[1].x - pair.glyphs[0].x, 100.0f * (atlas.Glyph(font, U'A').advance + kerning),
                    1e-3f);
    }
    EXPECT_EQ(atlas.Kerning(atlas.Glyph("display", U'A').id, atlas.Glyph("body", U'V').id), 0.0f);
    // The second character has no glyph in these fonts, so its id is that of a box.
    EXPECT_EQ(atlas.Kerning(atlas.Glyph("display", U'A').id, atlas.Glyph("display", 0x4E2D).id), 0.0f);
}

TEST(FontAtlasFileTest, MissingOrDamagedFilesAreRefusedWithTheirName)
{
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.AddFont("x", "/no/such/font.ttf", error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    const std::string notAFont = testing::TempDir() + "/not_a_font.ttf";
    {
        std::FILE* file = std::fopen(notAFont.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("this is not a font at all, just words", file);
        std::fclose(file);
    }
    EXPECT_FALSE(atlas.AddFont("x", notAFont, error));
    // `error` is used for both files. Looking for this file's own name shows that the message of
    // the first failure was replaced.
    EXPECT_NE(error.find(notAFont), std::string::npos);
    // A registered name whose file is gone draws in the fallback, or as boxes: never a crash.
    FontRegistry::Register("test.broken", notAFont);
    // Nothing was added to this atlas by hand, so the name can be found only through the registry,
    // and the metrics must be usable even though its file is no font.
    const GlyphMetrics glyph = atlas.Glyph("test.broken", U'A');
    EXPECT_GT(glyph.advance, 0.0f);
    EXPECT_GT(atlas.Entry(glyph.id).width, 0.0f);
}

} // namespace
