#include "game/art/GameArt.h"

#include "engine/render/FontAtlas.h"

namespace Orvane
{

namespace Art
{
void RegisterFonts()
{
    // Titles, numbers and buttons in a bold rounded face; body text and every glyph the others lack
    // (a player's name in any script) in DejaVu Sans; the interface's icons from their own font.
    Engine::FontRegistry::Register("display", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    Engine::FontRegistry::Register("body", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Engine::FontRegistry::Register(
        "icons", "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf");
    Engine::FontRegistry::SetFallback("body");
}
} // namespace Art

} // namespace Orvane
