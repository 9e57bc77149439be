/*
 * Checks a theme document and builds the UiTheme that layouts take their looks from. The plain
 * tables are read first, then text styles, then button styles, because each style is resolved
 * against tables already filled; the order of these members in the file does not matter. Colours,
 * font names and radii are copied into the styles, so a later change to a table does not reach
 * them.
 */
#include "engine/screenfiles/UiLayoutTheme.h"

#include "engine/content/JsonReader.h"

#include <utility>

namespace Engine
{
namespace
{
constexpr float kMaxThemeSize = 1000.0f;

// A member naming an entry of `table`; unknown names are errors that say what kind of name was wanted.
template <class Table>
bool ReadName(JsonReader& reader, std::string_view member, const Table& table, std::string_view kind,
              std::string& name)
{
    // A member left out gives false, which callers use either to keep a default or to report a
    // required name.
    if (!reader.Read(member, name))
    {
        return false;
    }
    if (table.find(name) == table.end())
    {
        reader.Fail(member, "unknown " + std::string(kind) + " \"" + name + "\"");
    }
    return true;
}

void ReadPaletteColor(JsonReader& reader, std::string_view member, const UiTheme& theme, Color& out)
{
    std::string name;
    if (ReadName(reader, member, theme.palette, "theme colour", name))
    {
        out = theme.palette.find(name)->second;
    }
}

void ReadEdge(JsonReader& reader, std::string_view member, const UiTheme& theme, UiThemeEdge& out,
              std::string_view sizeName)
{
    // Without the member the caller's edge stays as it was, with alpha 0 by default. An edge
    // giving only its size keeps that alpha too, so nothing shows.
    if (!reader.Has(member))
    {
        return;
    }
    JsonReader edge = reader.Object(member);
    ReadPaletteColor(edge, "color", theme, out.color);
    edge.ReadInRange(sizeName, out.size, 0.0f, kMaxThemeSize);
}

// A radius given by name (a key of "radii") or as canvas pixels.
void ReadRadius(JsonReader& reader, std::string_view member, const UiTheme& theme, float& out)
{
    if (!reader.Has(member))
    {
        return;
    }
    if (reader.Value().at(std::string(member)).is_string())
    {
        std::string name;
        ReadName(reader, member, theme.radii, "theme radius", name);
        // The lookup relies on ReadName having failed for an unknown name. With "radii":
        // {"button": 36}, the name "button" gives 36.
        out = theme.radii.find(name)->second;
        return;
    }
    reader.ReadInRange(member, out, 0.0f, kMaxThemeSize);
}
} // namespace

UiTheme ReadUiTheme(const ContentDocument& document)
{
    JsonReader root(document);
    UiTheme theme;
    JsonReader palette = root.Object("palette");
    for (const auto& [name, value] : palette.Value().items())
    {
        // Indexing creates the entry and Read then fills it. If reading throws, the partly filled
        // theme is a local and is dropped.
        palette.Read(name, theme.palette[name]);
    }
    JsonReader fonts = root.Object("fonts");
    for (const auto& [role, value] : fonts.Value().items())
    {
        fonts.RequireText(role, theme.fonts[role]);
    }
    JsonReader radii = root.Object("radii");
    for (const auto& [name, value] : radii.Value().items())
    {
        radii.ReadInRange(name, theme.radii[name], 0.0f, kMaxThemeSize);
    }
    JsonReader textStyles = root.Object("textStyles");
    for (const auto& [name, value] : textStyles.Value().items())
    {
        JsonReader entry = textStyles.Object(name);
        UiTextStyle style;
        if (!ReadName(entry, "font", theme.fonts, "font role", style.fontRole))
        {
            entry.Fail("font", "missing required member");
        }
        style.font = theme.fonts.find(style.fontRole)->second;
        entry.RequireInRange("size", style.size, 1.0f, kMaxThemeSize);
        ReadPaletteColor(entry, "color", theme, style.color);
        ReadEdge(entry, "outline", theme, style.outline, "width");
        ReadEdge(entry, "shadow", theme, style.shadow, "distance");
        theme.textStyles[name] = std::move(style);
    }
    JsonReader buttonStyles = root.Object("buttonStyles");
    for (const auto& [name, value] : buttonStyles.Value().items())
    {
        JsonReader entry = buttonStyles.Object(name);
        UiButtonStyle style;
        // ReadPaletteColor says nothing about a missing member, so the required fill is tested for
        // first.
        if (!entry.Has("fill"))
        {
            entry.Fail("fill", "missing required member");
        }
        ReadPaletteColor(entry, "fill", theme, style.fill);
        // Must come before "edge" is read: a button without that member then gets its fill colour
        // there instead of the default white.
        style.edge = style.fill;
        ReadPaletteColor(entry, "edge", theme, style.edge);
        entry.ReadInRange("edgeHeight", style.edgeHeight, 0.0f, kMaxThemeSize);
        ReadRadius(entry, "radius", theme, style.cornerRadius);
        // Needs the text styles read above. Left out, the name stays empty.
        ReadName(entry, "textStyle", theme.textStyles, "text style", style.textStyle);
        ReadEdge(entry, "shadow", theme, style.shadow, "distance");
        theme.buttonStyles[name] = std::move(style);
    }
    return theme;
}

UiTheme LoadUiTheme(const std::string& relativePath)
{
    return ReadUiTheme(LoadJsonFile(relativePath));
}

} // namespace Engine
