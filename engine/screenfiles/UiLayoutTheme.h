#pragma once
// The one theme every screen layout draws its looks from: named colours, fonts by role, corner radii,
// text styles and button styles. Layouts name these; they never spell a colour themselves.
//
//   Engine::UiTheme theme = Engine::LoadUiTheme("ui/theme.json");     // throws ContentError
//   Engine::Color sea = theme.palette.at("sea");
//
// The file:
//   {
//     "palette": {"sea": "1565C0", "seaEdge": "0D47A1", "veil": [0, 0, 0, 0.6]},
//     "fonts": {"display": "Rounded Bold", "body": "Rounded", "icons": "Symbols"},
//     "radii": {"button": 36, "panel": 48},
//     "textStyles": {"title": {"font": "display", "size": 110, "color": "white",
//                              "outline": {"color": "ink", "width": 6},
//                              "shadow": {"color": "shadow", "distance": 6}}},
//     "buttonStyles": {"primary": {"fill": "leaf", "edge": "leafEdge", "edgeHeight": 14,
//                                  "radius": "button", "textStyle": "button",
//                                  "shadow": {"color": "shadow", "distance": 10}}}
//   }
// Inside styles, colours are palette names, fonts are font roles and radii are radius names or numbers.

#include "engine/content/ContentFolder.h"
#include "engine/math/Color.h"

#include <map>
#include <string>

namespace Engine
{

/// A soft shadow or an outline: its colour (none while alpha is 0) and its size in canvas pixels.
struct UiThemeEdge
{
    /// Its colour; nothing shows while alpha is 0.
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    /// Shadow distance down and right, or outline width, in canvas pixels.
    float size = 0.0f;
};

/// How a kind of text looks.
struct UiTextStyle
{
    /// The font's role name in the theme ("display", "body", "icons").
    std::string fontRole;
    /// The font's name as the theme gives it for that role (resolved by the font registry).
    std::string font;
    /// Glyph height in canvas pixels.
    float size = 36.0f;
    Color color = Color::White();
    /// Around the glyphs.
    UiThemeEdge outline;
    /// Under the glyphs, down and right.
    UiThemeEdge shadow;
};

/// How a kind of button looks: a rounded fill over a darker lower edge, with a soft shadow.
struct UiButtonStyle
{
    /// The face's colour.
    Color fill = Color::White();
    /// The lower edge's colour, shown `edgeHeight` canvas pixels below the fill.
    Color edge = Color::White();
    float edgeHeight = 0.0f;
    /// Corner radius in canvas pixels.
    float cornerRadius = 0.0f;
    /// Name of the text style of its label (a key of UiTheme::textStyles).
    std::string textStyle;
    UiThemeEdge shadow;
};

/// Everything named in the theme file.
struct UiTheme
{
    /// Colour name to colour.
    std::map<std::string, Color, std::less<>> palette;
    /// Role ("display", "body", "icons") to font name.
    std::map<std::string, std::string, std::less<>> fonts;
    /// Radius name to canvas pixels.
    std::map<std::string, float, std::less<>> radii;
    /// Text style name ("title", "number", "button", "body", "caption") to style.
    std::map<std::string, UiTextStyle, std::less<>> textStyles;
    /// Button style name ("primary", "secondary", "warning", "disabled", "roundIcon") to style.
    std::map<std::string, UiButtonStyle, std::less<>> buttonStyles;
};

/// Reads `relativePath` in the content folder; any fault (a style naming an unknown colour, font role,
/// radius or text style included) is a ContentError.
UiTheme LoadUiTheme(const std::string& relativePath);
/// Reads a parsed document; any fault is a ContentError.
UiTheme ReadUiTheme(const ContentDocument& document);

} // namespace Engine
