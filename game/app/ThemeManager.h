#pragma once
// Applies the scene look (sky, fog, sea, light) of the current theme; the islands repaint themselves in its
// palette when it is raised. The main scene has it do so every time a
// level has loaded:
//
//   auto* theme = Engine::SceneObject::Create("ThemeManager")->Add<ThemeManager>();
//   GameManager::onLevelLoaded().Add<&ThemeManager::SetupTheme>(theme);

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/app/ThemeProfile.h"

namespace Orvane
{

/// Scene component of the main scene.
class ThemeManager : public Engine::Component
{
public:
    /// Raised with the theme just applied; the cameras listen. The current runtime's event.
    static Engine::Event<const ThemeProfile&>& onSetupTheme();

    /// The island palette of the theme applied last in the current runtime (the default palette before
    /// any), for islands built after it was applied.
    static const IslandPalette& islandPalette();
    /// Applies ApplicationManager::assets().theme to the render settings, then raises onSetupTheme.
    void SetupTheme();
};

} // namespace Orvane
