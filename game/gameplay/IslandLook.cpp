/*
 * Copies the theme's palette into the materials of an island's renderers. Enabling subscribes to
 * theme changes and paints at once, each later theme paints again, and disabling ends the
 * subscription; empty renderer references are skipped.
 */
#include "game/gameplay/IslandLook.h"

#include "game/app/ThemeManager.h"

namespace Orvane
{
namespace
{
void PaintAll(const std::vector<Engine::Ref<Engine::Renderer>>& renderers, const Engine::Color& color)
{
    for (const Engine::Ref<Engine::Renderer>& ref : renderers)
    {
        if (Engine::Renderer* renderer = ref.Get())
        {
            renderer->OwnMaterial().color = color;
        }
    }
}
void PaintOne(const Engine::Ref<Engine::Renderer>& ref, const Engine::Color& color)
{
    if (Engine::Renderer* renderer = ref.Get())
    {
        renderer->OwnMaterial().color = color;
    }
}
} // namespace

void IslandLook::OnEnable()
{
    m_whileEnabled.Listen<&IslandLook::OnSetupTheme>(ThemeManager::onSetupTheme(), this);
    // Themes applied while this was disabled were not heard, so the current palette is fetched
    // here.
    Paint(ThemeManager::islandPalette());
}

void IslandLook::OnDisable()
{
    // Without this, enabling again would add a second subscription.
    m_whileEnabled.DisconnectAll();
}

void IslandLook::OnSetupTheme(const ThemeProfile& theme)
{
    Paint(theme.islands);
}

void IslandLook::Paint(const IslandPalette& palette)
{
    // Ground and props are opaque whatever alpha the palette was written with.
    auto opaque = [](Engine::Color c)
    {
        c.a = 1.0f;
        return c;
    };
    PaintOne(m_grass, opaque(palette.grass));
    PaintOne(m_sand, opaque(palette.sand));
    // Shallows and surf keep the palette's own alpha, unlike the parts forced opaque.
    PaintOne(m_shallows, palette.shallows);
    PaintOne(m_surf, palette.surf);
    PaintAll(m_rocks, opaque(palette.rock));
    PaintAll(m_foliage, opaque(palette.foliage));
    PaintAll(m_buildings, opaque(palette.buildings));
}

} // namespace Orvane
