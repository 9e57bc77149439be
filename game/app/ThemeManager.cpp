/*
 * Copies the theme chosen for the player's count of finished levels into the runtime's render
 * settings, then hands it to listeners. The event and the last palette live together in one
 * runtime extension, so static callers reach them without a ThemeManager instance.
 */
#include "game/app/ThemeManager.h"

#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

namespace Orvane
{
namespace
{
/// ThemeManager's events, one set per runtime.
struct ThemeManagerEvents
{
    Engine::Event<const ThemeProfile&> onSetupTheme;
    IslandPalette islands; // of the theme applied last
};
} // namespace

Engine::Event<const ThemeProfile&>& ThemeManager::onSetupTheme()
{
    return Engine::Runtime::CurrentExtension<ThemeManagerEvents>().onSetupTheme;
}

const IslandPalette& ThemeManager::islandPalette()
{
    return Engine::Runtime::CurrentExtension<ThemeManagerEvents>().islands;
}

void ThemeManager::SetupTheme()
{
    const ThemeProfile& theme = ApplicationManager::assets().theme(
        ApplicationManager::config(), ApplicationManager::datas().totalLevelDoneCount());
    Engine::RenderSettings::Current().skybox =
        Engine::SkyMaterial{theme.skybox.name, theme.skybox.top, theme.skybox.horizon, theme.skybox.bottom};
    Engine::RenderSettings::Current().fog = theme.enableFog;
    Engine::RenderSettings::Current().water = theme.water;
    Engine::RenderSettings::Current().sun = theme.light;
    // With fog off, the colour and distances of an earlier theme stay in the settings.
    if (theme.enableFog)
    {
        Engine::RenderSettings::Current().fogColor = theme.fogColor;
        Engine::RenderSettings::Current().fogStartDistance = theme.fogStart;
        Engine::RenderSettings::Current().fogEndDistance = theme.fogEnd;
    }
    // Stored before the event is raised, so a listener that calls islandPalette() already reads
    // the new colours.
    Engine::Runtime::CurrentExtension<ThemeManagerEvents>().islands = theme.islands;
    onSetupTheme().Raise(theme);
}

} // namespace Orvane
