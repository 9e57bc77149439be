#pragma once
// Applies the scene look (sky and fog) of the current theme every time a level has loaded.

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

    /// Applies ApplicationManager::assets().theme to the render settings, then raises onSetupTheme.
    void SetupTheme();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Orvane
