/*
 * Turns a label's string into positioned glyphs. ParseRichText splits it into tokens, pairs the
 * tags and gives each character its style; LayoutText then looks up each glyph and its kerning
 * once, in shares of the font size. Arrange applies a trial size and breaks the lines, and best
 * fit repeats it with smaller sizes until the text fits or the minimum is reached. The last
 * Arrange leaves its sizes in the placed characters, and the final loop reads them to set pens and
 * baselines, with y growing upward from the rectangle's bottom.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Engine
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;
// Baselines are this much further apart than the font's own height, as labels always were.
constexpr float kLineGap = 1.1f;
// Shared by the wrapping test and the final fit test, so rounding in summed advances does not push
// out text that just fills the rectangle.
constexpr float kFitSlack = 0.01f;

struct NamedColor
{
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},   {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},     {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},    {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}}, {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},    {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
};

enum class TokenKind
{
    Char,
    Open,
    Close,
};

// The views point into the string being parsed, so tokens must not outlive it.
struct Token
{
    TokenKind kind = TokenKind::Char;
    char32_t codepoint = 0;
    std::string_view name; // of a tag
    Color color;
    float size = 0.0f;
    std::string_view source; // a tag's own text, shown when it is not matched
    bool matched = false;
};

std::optional<Color> ParseColorValue(std::string_view value)
{
    if (value.starts_with('#'))
    {
        Color c;
        const std::string_view hex = value.substr(1);
        // The length is checked first, so only six or eight digits are accepted; any other value
        // makes the whole tag plain text.
        if ((hex.size() == 6 || hex.size() == 8) && Color::FromHex(hex, c))
        {
            return c;
        }
        return std::nullopt;
    }
    for (const NamedColor& named : kNamedColors)
    {
        if (named.name == value)
        {
            return named.color;
        }
    }
    return std::nullopt;
}

std::optional<float> ParseSizeValue(std::string_view value)
{
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so "24px" is refused. Writing the test as !(size > 0)
    // turns away NaN as well, and the upper limit turns away infinity.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f) || size > 1000.0f)
    {
        return std::nullopt;
    }
    return size;
}

// A tag starting at text[at] ('<'), or nothing when the bytes there are not one.
std::optional<Token> ParseTag(std::string_view text, std::size_t at)
{
    // Takes the nearest '>', wherever it is. In "a < b <b>" the first '<' gets the body " b <b",
    // which is no known tag, so it is shown as a character and the real tag is found later.
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos)
    {
        return std::nullopt;
    }
    Token token;
    token.source = text.substr(at, close - at + 1);
    std::string_view body = text.substr(at + 1, close - at - 1);
    if (body.starts_with('/'))
    {
        token.kind = TokenKind::Close;
        token.name = body.substr(1);
        if (token.name == "color" || token.name == "size" || token.name == "b")
        {
            return token;
        }
        return std::nullopt;
    }
    token.kind = TokenKind::Open;
    const std::size_t equals = body.find('=');
    token.name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : body.substr(equals + 1);
    // Bold takes no value, so "<b=1>" stays text; color and size below need one.
    if (token.name == "b" && equals == std::string_view::npos)
    {
        return token;
    }
    if (token.name == "color" && equals != std::string_view::npos)
    {
        if (const auto color = ParseColorValue(value))
        {
            token.color = *color;
            return token;
        }
    }
    if (token.name == "size" && equals != std::string_view::npos)
    {
        if (const auto size = ParseSizeValue(value))
        {
            token.size = *size;
            return token;
        }
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text, bool richText)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (richText && text[i] == '<')
        {
            if (auto tag = ParseTag(text, i))
            {
                i += tag->source.size();
                tokens.push_back(*tag);
                continue;
            }
        }
        if (richText && text[i] == '&')
        {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("&lt;") || rest.starts_with("&amp;"))
            {
                Token entity;
                // The result is a plain character token, so a '<' written as "&lt;" cannot start a
                // tag. The step is the entity's length, 4 or 5 bytes.
                entity.codepoint = rest[1] == 'l' ? U'<' : U'&';
                tokens.push_back(entity);
                i += rest[1] == 'l' ? 4 : 5;
                continue;
            }
        }
        Token character;
        character.codepoint = DecodeUtf8(text, i);
        tokens.push_back(character);
    }
    return tokens;
}

// Pairs each closing tag with the innermost open tag of its name; anything else stays unmatched.
void MatchTags(std::vector<Token>& tokens)
{
    // Only the innermost open tag can be closed, so matched pairs nest properly and ParseRichText
    // can push and pop styles in balance. In "<b><color=red>x</b></color>" the color pair matches,
    // while both b tags stay unmatched and are shown as text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        if (tokens[i].kind == TokenKind::Open)
        {
            open.push_back(i);
        }
        else if (tokens[i].kind == TokenKind::Close && !open.empty() &&
                 tokens[open.back()].name == tokens[i].name)
        {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

bool IsBreakingSpace(char32_t c)
{
    // A no-break space is not listed, so lines do not break at it.
    return c == U' ' || c == U'\t';
}

/// A character ready to place: its glyph and its size.
struct Placed
{
    // Index into the styled characters; it can differ from the position among the placed ones
    // because carriage returns are left out.
    std::size_t styled = 0;
    GlyphMetrics glyph;
    float em = 0.0f; // advance as a share of its size, bold included
    float size = 0.0f;
    bool space = false;
    bool newline = false;
};

struct Line
{
    std::size_t begin = 0, end = 0; // into the placed characters
    float width = 0.0f;             // trailing spaces not counted
    float size = 0.0f;              // its largest character
};

struct Trial
{
    std::vector<Line> lines;
    float width = 0.0f, height = 0.0f;
    bool fits = true;
};

float LineWidth(const std::vector<Placed>& placed, std::size_t begin, std::size_t end)
{
    // Trailing spaces are dropped from the width so that they neither shift centred or
    // right-aligned lines nor count against the fit.
    while (end > begin && (placed[end - 1].space || placed[end - 1].newline))
    {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
    {
        width += placed[i].em * placed[i].size;
    }
    return width;
}

// Sets every character's size for a label size of `size` (tagged sizes scale with it) and breaks lines.
Trial Arrange(std::vector<Placed>& placed, const std::vector<StyledChar>& styled, float baseSize, float size,
              const Vector2& rect, const TextLayoutOptions& options, float lineHeightEm)
{
    // With a label size of 20 tried at 10, a character tagged 30 comes out at 15. A label size of
    // 0 or less leaves tagged sizes as written.
    const float tagScale = baseSize > 0.0f ? size / baseSize : 1.0f;
    for (Placed& p : placed)
    {
        const float tagged = styled[p.styled].size;
        p.size = tagged > 0.0f ? tagged * tagScale : size;
    }
    Trial trial;
    auto closeLine = [&](std::size_t begin, std::size_t end)
    {
        Line line{begin, end, LineWidth(placed, begin, end), 0.0f};
        for (std::size_t i = begin; i < end; ++i)
        {
            line.size = std::max(line.size, placed[i].size);
        }
        // An empty line has no characters to take a size from, so it gets the label's, and a blank
        // line between two newlines keeps its height.
        if (line.size <= 0.0f)
        {
            line.size = size;
        }
        trial.lines.push_back(line);
    };
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0.0f;
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        const Placed& p = placed[i];
        if (p.newline)
        {
            closeLine(lineStart, i);
            lineStart = i + 1;
            lastSpace = std::string::npos;
            width = 0.0f;
            continue;
        }
        const float advance = p.em * p.size;
        // A space may hang past the edge; anything else that would cross it moves to a new line.
        while (options.wrap && !p.space && i > lineStart && width + advance > rect.x + kFitSlack)
        {
            // Breaks at the last space, which belongs to neither line, and measures the characters
            // carried over; without a space it breaks right before the current character. With
            // room for 30 and characters 10 wide, "ab cdef" becomes "ab", "cde" and "f". The loop
            // runs again if the carried part is still too wide, and stops once the character
            // starts its line, so one wider than the rectangle gets a line of its own.
            if (lastSpace != std::string::npos)
            {
                closeLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                lastSpace = std::string::npos;
                width = LineWidth(placed, lineStart, i);
            }
            else
            {
                closeLine(lineStart, i);
                lineStart = i;
                width = 0.0f;
            }
        }
        if (p.space)
        {
            lastSpace = i;
        }
        width += advance;
    }
    // Runs even with nothing left, so empty text counts as one line and a final newline adds an
    // empty one.
    closeLine(lineStart, placed.size());
    for (const Line& line : trial.lines)
    {
        trial.width = std::max(trial.width, line.width);
        trial.height += line.size * lineHeightEm * options.lineSpacing;
    }
    trial.fits = trial.width <= rect.x + kFitSlack && trial.height <= rect.y + kFitSlack;
    return trial;
}

// The next smaller size to try: whole sizes below a fractional maximum, never under the minimum.
float NextSmaller(float size, float minSize)
{
    // From 14.5 the sizes run 14, 13, 12 and so on. Clamping to the minimum lets the best-fit loop
    // reach its end condition exactly.
    const float floored = std::floor(size);
    return std::max(minSize, floored < size ? floored : size - 1.0f);
}
} // namespace

// Needs index to be inside the text. A bad sequence yields the replacement character and moves
// index past the lead byte only, so the bytes after it are read afresh: a cut-off E2 82 gives two
// replacements.
char32_t DecodeUtf8(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    ++index;
    if (lead < 0x80)
    {
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        // Here length counts the continuation bytes, without the lead.
        length = 1, code = lead & 0x1Fu, smallest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 2, code = lead & 0x0Fu, smallest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 3, code = lead & 0x07u, smallest = 0x10000;
    }
    else
    {
        return kReplacement;
    }
    if (index + static_cast<std::size_t>(length) > text.size())
    {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80)
        {
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        return kReplacement;
    }
    index += static_cast<std::size_t>(length);
    return code;
}

std::string EscapeRichText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        if (c == '<')
        {
            escaped += "&lt;";
        }
        else if (c == '&')
        {
            // Ampersands are escaped too, so a literal "&lt;" becomes "&amp;lt;" and is shown as
            // it was typed, not as '<'.
            escaped += "&amp;";
        }
        else
        {
            escaped += c;
        }
    }
    return escaped;
}

std::vector<StyledChar> ParseRichText(std::string_view text, bool richText)
{
    std::vector<Token> tokens = Tokenize(text, richText);
    MatchTags(tokens);
    std::vector<StyledChar> chars;
    chars.reserve(tokens.size());
    // The default style at the bottom has no closing tag, so back() is valid throughout.
    std::vector<StyledChar> styles{StyledChar{}};
    std::vector<std::string_view> names;
    for (const Token& token : tokens)
    {
        if (token.kind != TokenKind::Char && token.matched)
        {
            if (token.kind == TokenKind::Close)
            {
                styles.pop_back();
                continue;
            }
            // Starts from the enclosing style, so nested tags add up: a color inside a b is both
            // coloured and bold.
            StyledChar style = styles.back();
            if (token.name == "color")
            {
                style.color = token.color;
                style.hasColor = true;
            }
            else if (token.name == "size")
            {
                style.size = token.size;
            }
            else
            {
                // ParseTag accepts only color, size and b, which leaves b here.
                style.bold = true;
            }
            styles.push_back(style);
            continue;
        }
        StyledChar c = styles.back();
        if (token.kind == TokenKind::Char)
        {
            c.codepoint = token.codepoint;
            chars.push_back(c);
            continue;
        }
        // An unmatched tag is shown as the text it was written with.
        for (std::size_t i = 0; i < token.source.size();)
        {
            c.codepoint = DecodeUtf8(token.source, i);
            chars.push_back(c);
        }
    }
    return chars;
}

TextLayoutResult LayoutText(std::string_view text, const std::string& font, float fontSize,
                            const Vector2& rectSize, const TextLayoutOptions& options, GlyphSource& source)
{
    const std::vector<StyledChar> styled = ParseRichText(text, options.richText);
    std::vector<Placed> placed;
    placed.reserve(styled.size());
    for (std::size_t i = 0; i < styled.size(); ++i)
    {
        const char32_t c = styled[i].codepoint;
        // Dropped so that a CR LF pair makes one line break.
        if (c == U'\r')
        {
            continue;
        }
        Placed p;
        p.styled = i;
        p.newline = c == U'\n';
        p.space = IsBreakingSpace(c);
        if (!p.newline)
        {
            // A tab is drawn as wide as a space, with no tab stops.
            p.glyph = source.Glyph(font, p.space ? U' ' : c);
            p.em = p.glyph.advance + (styled[i].bold ? kBoldAdvance : 0.0f);
            // The pair's kerning moves the pen after the first glyph, for glyphs of one size only.
            if (!placed.empty() && !placed.back().newline && !placed.back().space && !p.space &&
                styled[placed.back().styled].size == styled[i].size)
            {
                // Added to the earlier character's advance, so Arrange needs no pair lookups while
                // it tries sizes.
                placed.back().em += source.Kerning(placed.back().glyph.id, p.glyph.id);
            }
        }
        placed.push_back(p);
    }
    const FontLineMetrics line = source.LineMetrics(font);
    // Descent is subtracted, so a font reaching below the baseline has it negative: 0.8 and -0.2
    // give a height of 1, and 1.1 with the gap.
    const float lineHeightEm = (line.ascent - line.descent) * kLineGap;

    TextLayoutResult result;
    float size = fontSize;
    Trial trial;
    if (options.bestFit)
    {
        // If the two limits are given in the wrong order the smaller is the minimum, and it is at
        // least 1, so the search has a floor.
        const float minSize = std::max(1.0f, std::min(options.minSize, options.maxSize));
        size = std::max(minSize, options.maxSize);
        while (true)
        {
            // In best fit fontSize serves only as the base that tagged sizes scale from. The
            // search ends right after an Arrange, so the sizes left in placed belong to the
            // accepted trial.
            trial = Arrange(placed, styled, fontSize, size, rectSize, options, lineHeightEm);
            // The minimum is accepted even when the text overflows; the result's fits flag then
            // stays false.
            if (trial.fits || size <= minSize)
            {
                break;
            }
            size = NextSmaller(size, minSize);
        }
    }
    else
    {
        trial = Arrange(placed, styled, fontSize, size, rectSize, options, lineHeightEm);
    }
    result.fontSize = size;
    result.lineCount = static_cast<int>(trial.lines.size());
    result.extent = {trial.width, trial.height};
    result.fits = trial.fits;

    const int alignment = static_cast<int>(options.alignment);
    // Relies on the enum's numeric order, three columns to a row from the top: 5 gives column 2
    // and the middle row, so middle right.
    const int column = alignment % 3;                          // 0 left, 1 centre, 2 right
    const int row = alignment < 3 ? 1 : alignment < 6 ? 0 : 2; // 0 upper, 1 middle, 2 lower
    // The top edge of the first line. In a rectangle 100 high, text 40 high starts at 100, 70 or
    // 40 for upper, middle and lower.
    float top = row == 0 ? rectSize.y : row == 1 ? 0.5f * (rectSize.y + trial.height) : trial.height;
    for (const Line& l : trial.lines)
    {
        // At size 20 with ascent 0.8, descent -0.2 and a line spacing of 1, the height is 22 and
        // the baseline lies 17 below the top, leaving 1 pixel above and below the span.
        const float height = l.size * lineHeightEm * options.lineSpacing;
        // The baseline sits so the line's ascent-to-descent span is centred in its height.
        const float baseline = top - 0.5f * height - 0.5f * (line.ascent + line.descent) * l.size;
        // A line wider than the rectangle gets a negative x when centred, spilling equally over
        // both sides, or when right-aligned, spilling over the left.
        float x = column == 0 ? 0.0f : column == 1 ? 0.5f * (rectSize.x - l.width) : rectSize.x - l.width;
        for (std::size_t i = l.begin; i < l.end; ++i)
        {
            const Placed& p = placed[i];
            // Spaces produce no glyph but still move the pen below.
            if (!p.space && !p.newline)
            {
                const StyledChar& s = styled[p.styled];
                result.glyphs.push_back(
                    {p.glyph.id, x, baseline, p.size, s.color, s.hasColor, s.bold, s.codepoint});
            }
            x += p.em * p.size;
        }
        top -= height;
    }
    return result;
}

} // namespace Engine
