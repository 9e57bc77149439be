#pragma once
// Paints an island in the palette of the theme: its lawn and beach, the tints of its props, the
// shallows and the surf round it. It paints at once with the palette applied last, then again every time
// a theme is applied.
//
//   auto* look = islandRoot->Add<IslandLook>();
//   look->m_grass = grassRenderer;   // and the others, set by BuildIsland

#include "engine/core/Component.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Renderer.h"
#include "game/app/ThemeProfile.h"

#include <vector>

namespace Orvane
{

/// An island's colours, following the theme.
class IslandLook : public Engine::Component
{
public:
    Engine::Ref<Engine::Renderer> m_grass;
    Engine::Ref<Engine::Renderer> m_sand;
    Engine::Ref<Engine::Renderer> m_shallows;
    Engine::Ref<Engine::Renderer> m_surf;
    /// Props multiplied by the palette's rock, foliage and buildings colours.
    std::vector<Engine::Ref<Engine::Renderer>> m_rocks;
    std::vector<Engine::Ref<Engine::Renderer>> m_foliage;
    std::vector<Engine::Ref<Engine::Renderer>> m_buildings;

    /// Paints every part in `palette`.
    void Paint(const IslandPalette& palette);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSetupTheme(const ThemeProfile& theme);
    Engine::Subscriptions m_whileEnabled;
};

} // namespace Orvane
