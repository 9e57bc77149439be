/*
 * Checks the way of text from bytes to placed glyphs: decoding UTF-8, parsing and escaping
 * rich-text tags, then wrapping, sizing and aligning, and last how Text keeps its layout between
 * calls. TableFont supplies round advances, so expected positions can be worked out by hand.
 * Visible and Lines turn parsed characters and laid-out glyphs back into UTF-8 strings, which the
 * tables of cases can then spell out.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Every glyph half an em wide ("W" a whole em), a line 1.1 of the size apart; CJK is missing.
class TableFont : public GlyphSource
{
public:
    // The glyph id for missing characters. Other ids are the code point plus 100, so none of them
    // can equal it.
    static constexpr std::uint32_t kBox = 1;
    FontLineMetrics LineMetrics(const std::string&) override { return {0.8f, -0.2f}; }
    GlyphMetrics Glyph(const std::string&, char32_t c) override
    {
        // The box has an advance of its own, 0.6 em, so a test can tell it from a normal glyph by
        // width as well as by id.
        if (c >= 0x4E00 && c <= 0x9FFF)
        {
            return {kBox, 0.6f, true};
        }
        return {static_cast<std::uint32_t>(c) + 100u, c == U'W' ? 1.0f : 0.5f, false};
    }
    unsigned version() const override { return m_version; }
    // A test raises this to act as if the fonts had changed, which must make Text lay out again.
    unsigned m_version = 1;
};

// Encodes one code point by putting its high bits in the lead byte and six bits in each byte after
// that. U+20AC becomes E2 82 AC: 2 from the top four bits, then 02 and 2C. Nothing is checked, so
// callers must pass a valid code point.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Drops the styles and keeps the characters, so a tag the parser accepted is absent here and one
// it refused is spelled out.
std::string Visible(const std::vector<StyledChar>& chars)
{
    std::string out;
    for (const StyledChar& c : chars)
    {
        out += Utf8(c.codepoint);
    }
    return out;
}

// The laid-out lines as strings, top first (glyphs of one baseline in order; spaces are not glyphs).
std::vector<std::string> Lines(const TextLayoutResult& laid)
{
    // Baselines grow upwards, so the descending order puts the top line first. Glyphs share a line
    // only if their baselines are equal as floats, and a line without glyphs leaves no entry.
    std::map<float, std::string, std::greater<>> byBaseline;
    for (const LaidOutGlyph& g : laid.glyphs)
    {
        byBaseline[g.baseline] += Utf8(g.codepoint);
    }
    std::vector<std::string> lines;
    for (auto& [baseline, line] : byBaseline)
    {
        lines.push_back(line);
    }
    return lines;
}

TEST(Utf8Test, DecodesWellFormedSequencesAndReplacesEveryBadByte)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Each bad byte gives a U+FFFD of its own and decoding goes on at the very next byte. The
    // surrogate ED A0 80 therefore gives three, while E2 followed by a bracket gives one and keeps
    // the bracket.
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"lone continuation", "a\x80z", U"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short at the end", "x\xE2\x82", U"x\uFFFD\uFFFD"},
        {"cut short by a new lead", "\xE2(", U"\uFFFD("},
        {"never a lead", "\xFF\xFE", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::u32string decoded;
        for (std::size_t i = 0; i < c.bytes.size();)
        {
            const std::size_t before = i;
            decoded += DecodeUtf8(c.bytes, i);
            // DecodeUtf8 moves i itself. These two checks end the test if i stands still, which
            // would loop for ever, or runs past the end of the string.
            ASSERT_GT(i, before);
            ASSERT_LE(i, c.bytes.size());
        }
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(RichTextTest, TagsStyleTheirTextAndMalformedTagsShowAsText)
{
    struct Case
    {
        const char* text;
        bool richText;
        const char* visible;
    };
    // A tag counts only if it is known, has a valid value and is closed in order. Where bold and
    // colour cross, the closing bold tag does not match the innermost open tag and shows as text,
    // which leaves the opening one without a partner, so it shows too. Of the entities, lt and amp
    // are decoded while gt stays as written. With richText off, neither tags nor entities are
    // read.
    const Case cases[] = {
        {"plain", true, "plain"},
        {"a<color=#00FF00>b</color>c", true, "abc"},
        {"<color=red><size=50><b>x</b></size></color>", true, "x"},
        {"<b>open", true, "<b>open"},
        {"<i>x</i>", true, "<i>x</i>"},
        {"<color=#XYZ>b</color>", true, "<color=#XYZ>b</color>"},
        {"<color=nosuch>b</color>", true, "<color=nosuch>b</color>"},
        {"<size=0>b</size>", true, "<size=0>b</size>"},
        {"<size=12px>b</size>", true, "<size=12px>b</size>"},
        {"b</color>", true, "b</color>"},
        {"<b><color=red>x</b></color>", true, "<b>x</b>"},
        {"1 < 2 > 0", true, "1 < 2 > 0"},
        {"a &lt;b&gt; &amp;", true, "a <b&gt; &"},
        {"<b>x</b> &lt;", false, "<b>x</b> &lt;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Visible(ParseRichText(c.text, c.richText)), c.visible);
    }
}

TEST(RichTextTest, NestedTagsStackAndRestoreTheOuterStyle)
{
    // Each letter marks one step of the nesting: b has the colour, c adds bold, d adds the size,
    // and e has lost size and bold but kept the colour. With eight hex digits the last two are
    // alpha, here 128 / 255.
    const auto chars =
        ParseRichText("a<color=#FF000080>b<b>c<size=20>d</size></b>e</color>f<color=blue>g</color>", true);
    ASSERT_EQ(Visible(chars), "abcdefg");
    EXPECT_FALSE(chars[0].hasColor);
    EXPECT_TRUE(chars[1].hasColor);
    EXPECT_NEAR(chars[1].color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(chars[1].color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_FLOAT_EQ(chars[3].size, 20.0f);
    EXPECT_TRUE(chars[3].bold && chars[3].hasColor);
    // A size of 0 means that no size tag applies to the character.
    EXPECT_FLOAT_EQ(chars[4].size, 0.0f);
    EXPECT_FALSE(chars[4].bold);
    EXPECT_TRUE(chars[4].hasColor);
    EXPECT_FALSE(chars[5].hasColor);
    EXPECT_NEAR(chars[6].color.b, 1.0f, 1e-3f);
    EXPECT_NEAR(chars[6].color.r, 0.0f, 1e-3f);
}

TEST(RichTextTest, EscapedPlayerNamesShowLiterally)
{
    for (const char* name : {"<b>Bob</b>", "<color=red>x</color>", "A&lt;B", "&amp;&", "Zoë <3", "</size>"})
    {
        SCOPED_TRACE(name);
        // Escaping and then parsing must give back the name without any style. A name that already
        // holds an entity needs its ampersand escaped as well, or the parser would turn the entity
        // into the character it names.
        const auto chars = ParseRichText(EscapeRichText(name), true);
        EXPECT_EQ(Visible(chars), name);
        for (const StyledChar& c : chars)
        {
            EXPECT_FALSE(c.bold || c.hasColor || c.size > 0.0f);
        }
    }
}

TEST(TextLayoutTest, WrapsAtSpacesAndHardBreaksLongWords)
{
    // At size 10 a glyph is 5 pixels wide ("W" 10).
    struct Case
    {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // The first two words and their space are nine glyphs, 45 wide: they fit in 50 and in exactly
    // 45, but not in 44. Spaces at a break take no room on either line. A word longer than the
    // width starts a line of its own and is cut when the line is full, after ten glyphs at 50. A
    // line holds at least one glyph even when that is too wide, as the W in 3.
    const Case cases[] = {
        {"aaaa bbbb cccc", 50.0f, true, {"aaaabbbb", "cccc"}},
        {"aaaa bbbb cccc", 45.0f, true, {"aaaabbbb", "cccc"}},
        {"aaaa bbbb cccc", 44.0f, true, {"aaaa", "bbbb", "cccc"}},
        {"aaaaaaaaaaaaaa", 50.0f, true, {"aaaaaaaaaa", "aaaa"}},
        {"ab aaaaaaaaaaaaaa", 50.0f, true, {"ab", "aaaaaaaaaa", "aaaa"}},
        {"WWWWW", 20.0f, true, {"WW", "WW", "W"}},
        {"W", 3.0f, true, {"W"}},
        {"aa\nbb cc", 100.0f, true, {"aa", "bbcc"}},
        {"aa\n\nbb", 100.0f, true, {"aa", "bb"}},
        {"aaaa bbbb cccc", 20.0f, false, {"aaaabbbbcccc"}},
        {"aaaa     bbbb", 25.0f, true, {"aaaa", "bbbb"}},
    };
    TableFont font;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        TextLayoutOptions options;
        options.wrap = c.wrap;
        const TextLayoutResult laid = LayoutText(c.text, "body", 10.0f, {c.width, 500.0f}, options, font);
        EXPECT_EQ(Lines(laid), c.lines);
    }
    // Lines cannot show an empty line, as it has no glyphs, so the line count is checked
    // separately.
    TextLayoutOptions options;
    options.wrap = true;
    EXPECT_EQ(LayoutText("aa\n\nbb", "body", 10.0f, {100.0f, 500.0f}, options, font).lineCount, 3)
        << "an empty line still takes its height";
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits)
{
    // Four glyphs are twice the size wide, so a width of 60 gives 30. A height of 20 would allow
    // 18.18, and the expected 18 shows the search moving in whole sizes there. With wrapping, two
    // lines of four at size 25 are 50 wide and 55 high; on one line the nine glyphs could not pass
    // 11.
    struct Case
    {
        const char* name;
        const char* text;
        Vector2 rect;
        float minSize, maxSize;
        bool wrap;
        float expected;
        bool fits;
    };
    // A glyph is half the size wide; a line 1.1 of the size high.
    const Case cases[] = {
        {"the maximum fits", "aaaa", {100.0f, 100.0f}, 10.0f, 40.0f, false, 40.0f, true},
        {"the width limits", "aaaa", {60.0f, 100.0f}, 10.0f, 40.0f, false, 30.0f, true},
        {"the height limits", "aaaa", {100.0f, 20.0f}, 10.0f, 40.0f, false, 18.0f, true},
        {"wrapping lets it grow", "aaaa aaaa", {50.0f, 100.0f}, 10.0f, 40.0f, true, 25.0f, true},
        {"a fractional maximum is tried first", "aa", {100.0f, 100.0f}, 10.0f, 33.5f, false, 33.5f, true},
        {"nothing fits: the minimum", "aaaa", {5.0f, 5.0f}, 12.0f, 40.0f, false, 12.0f, false},
        {"minimum above maximum: the maximum", "aaaa", {5.0f, 5.0f}, 50.0f, 20.0f, false, 20.0f, false},
        {"tagged sizes scale along",
         "a<size=72>a</size>",
         {100.0f, 100.0f},
         10.0f,
         40.0f,
         false,
         40.0f,
         true},
    };
    TableFont font;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextLayoutOptions options;
        options.bestFit = true;
        options.wrap = c.wrap;
        options.minSize = c.minSize;
        options.maxSize = c.maxSize;
        // The 36 is the label's own size. Best fit does not keep to it, but size tags are measured
        // against it: with 40 chosen, the tag of 72 becomes 80, and that row is 20 + 40 = 60 wide
        // and 88 high, which still fits.
        const TextLayoutResult laid = LayoutText(c.text, "body", 36.0f, c.rect, options, font);
        EXPECT_FLOAT_EQ(laid.fontSize, c.expected);
        // A size comes back even when nothing fits, and fits is then false. With the minimum above
        // the maximum, the maximum wins: 20, not 50.
        EXPECT_EQ(laid.fits, c.fits);
    }
    // The label's own size was 36: a size tag of 72 is twice the chosen size.
    TextLayoutOptions options;
    options.bestFit = true;
    // No size limits are set, as the ratio of 2 has to hold for whichever size is chosen.
    const TextLayoutResult tagged =
        LayoutText("a<size=72>a</size>", "body", 36.0f, {100.0f, 100.0f}, options, font);
    ASSERT_EQ(tagged.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(tagged.glyphs[1].size, 2.0f * tagged.glyphs[0].size);
}

TEST(TextLayoutTest, NineWayAlignmentPlacesTheBlock)
{
    // "aa" at size 10 is 10 wide and 11 high in a 100 x 50 rectangle; its baseline sits 8.5 below the
    // line's top (half the line, then half of ascent plus descent).
    struct Case
    {
        TextAlignment alignment;
        float x, baseline;
    };
    // Heights count from the bottom of the rectangle. The block's top lies at 50 for the upper
    // row, at (50 + 11) / 2 = 30.5 for the middle and at 11 for the lower; taking off 8.5 gives
    // 41.5, 22 and 2.5. Across, the block starts at 0, half or all of the free 90.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0.0f, 41.5f},   {TextAlignment::UpperCenter, 45.0f, 41.5f},
        {TextAlignment::UpperRight, 90.0f, 41.5f}, {TextAlignment::Left, 0.0f, 22.0f},
        {TextAlignment::Center, 45.0f, 22.0f},     {TextAlignment::Right, 90.0f, 22.0f},
        {TextAlignment::LowerLeft, 0.0f, 2.5f},    {TextAlignment::LowerCenter, 45.0f, 2.5f},
        {TextAlignment::LowerRight, 90.0f, 2.5f},
    };
    TableFont font;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextLayoutOptions options;
        options.alignment = c.alignment;
        const TextLayoutResult laid = LayoutText("aa", "body", 10.0f, {100.0f, 50.0f}, options, font);
        ASSERT_EQ(laid.glyphs.size(), 2u);
        EXPECT_NEAR(laid.glyphs[0].x, c.x, 1e-4f);
        EXPECT_NEAR(laid.glyphs[1].x, c.x + 5.0f, 1e-4f);
        EXPECT_NEAR(laid.glyphs[0].baseline, c.baseline, 1e-4f);
    }
}

TEST(TextLayoutTest, LinesAlignOneByOneAndSpacingSeparatesBaselines)
{
    TableFont font;
    TextLayoutOptions options;
    options.alignment = TextAlignment::UpperRight;
    options.lineSpacing = 2.0f;
    // At size 10 with a spacing of 2 the baselines are 22 apart, and both lines count in full
    // towards the extent of 44. The four a's are 20 wide and end at 100, so they start at 80; the
    // lone b starts at 95. The spaces give no glyphs, which leaves five.
    const TextLayoutResult laid = LayoutText("aaaa  \nb", "body", 10.0f, {100.0f, 100.0f}, options, font);
    ASSERT_EQ(laid.glyphs.size(), 5u);
    EXPECT_NEAR(laid.glyphs[0].x, 80.0f, 1e-4f) << "trailing spaces do not push a line off the edge";
    EXPECT_NEAR(laid.glyphs[4].x, 95.0f, 1e-4f);
    EXPECT_NEAR(laid.glyphs[0].baseline - laid.glyphs[4].baseline, 22.0f, 1e-4f);
    EXPECT_NEAR(laid.extent.y, 44.0f, 1e-4f);
}

TEST(TextLayoutTest, BoldWidensAndMissingGlyphsKeepTheirBox)
{
    TableFont font;
    // Bold adds kBoldAdvance times the size to the advance. The three escaped bytes are U+4E2D,
    // which TableFont lacks, so its box takes its place in the line, 6 wide. The literal is split
    // after them because the following a would be read as one more hex digit of the escape.
    const TextLayoutResult laid =
        LayoutText("<b>a</b>a\xE4\xB8\xAD"
                   "a",
                   "body", 10.0f, {100.0f, 50.0f}, TextLayoutOptions{.alignment = TextAlignment::Left}, font);
    ASSERT_EQ(laid.glyphs.size(), 4u);
    EXPECT_TRUE(laid.glyphs[0].bold);
    EXPECT_NEAR(laid.glyphs[1].x - laid.glyphs[0].x, 5.0f + 10.0f * kBoldAdvance, 1e-4f);
    EXPECT_EQ(laid.glyphs[2].glyphId, TableFont::kBox);
    EXPECT_NEAR(laid.glyphs[3].x - laid.glyphs[2].x, 6.0f, 1e-4f);
}

TEST(TextComponentTest, LayoutIsMadeAgainOnlyWhenSomethingItDependsOnChanges)
{
    TableFont font;
    Text text;
    text.text = "hello";
    text.fontSize = 20.0f;
    const Vector2 rect{200.0f, 50.0f};
    // The first call builds the layout. The two calls after it must reuse that one, so the count
    // is still 1 after all three.
    EXPECT_EQ(text.Layout(rect, font).glyphs.size(), 5u);
    text.Layout(rect, font);
    text.color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    text.outlineWidth = 3.0f;
    text.shadowColor.a = 1.0f;
    text.Layout(rect, font);
    EXPECT_EQ(text.layoutBuilds(), 1u) << "colours, outline and shadow are drawing, not layout";

    struct Change
    {
        const char* what;
        void (*apply)(Text&, Vector2&, TableFont&);
    };
    // The rows pile up on the same Text, rectangle and font. Each has to give its input a value it
    // does not have yet, or no new layout would be due and the row would fail.
    const Change changes[] = {
        {"string", [](Text& t, Vector2&, TableFont&) { t.text = "world"; }},
        {"size", [](Text& t, Vector2&, TableFont&) { t.fontSize = 30.0f; }},
        {"font", [](Text& t, Vector2&, TableFont&) { t.font = "display"; }},
        {"alignment", [](Text& t, Vector2&, TableFont&) { t.alignment = TextAlignment::LowerRight; }},
        {"wrap", [](Text& t, Vector2&, TableFont&) { t.wrap = true; }},
        {"best fit", [](Text& t, Vector2&, TableFont&) { t.bestFit = true; }},
        {"line spacing", [](Text& t, Vector2&, TableFont&) { t.lineSpacing = 1.5f; }},
        {"rich text", [](Text& t, Vector2&, TableFont&) { t.richText = false; }},
        {"rectangle", [](Text&, Vector2& r, TableFont&) { r.x = 150.0f; }},
        {"fonts", [](Text&, Vector2&, TableFont& f) { ++f.m_version; }},
    };
    // A copy that the rectangle row can narrow; the row after it keeps the narrower width.
    Vector2 current = rect;
    unsigned builds = text.layoutBuilds();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.apply(text, current, font);
        text.Layout(current, font);
        // Exactly one more build, and none for the repeated call below: the new layout is kept as
        // well.
        EXPECT_EQ(text.layoutBuilds(), builds + 1);
        text.Layout(current, font);
        EXPECT_EQ(text.layoutBuilds(), builds + 1);
        builds = text.layoutBuilds();
    }
}

} // namespace
