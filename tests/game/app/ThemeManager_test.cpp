/*
 * Checks that setting up a theme copies the chosen profile into the global render settings and
 * announces it by name. Both tests boot the app with their own theme list, add a ThemeManager to a
 * new scene object and trigger the setup, once through the level-loaded event and once by a direct
 * call. The results are read from shared static state: the current render settings and the island
 * palette.
 */
#include "engine/render/RenderSettings.h"
#include "game/app/ThemeManager.h"
#include "game/gameplay/GameManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
// Fields not set here, such as water, light and islands, keep the defaults of ThemeProfile.
ThemeProfile Theme(const char* name, bool fog, Engine::Color fogColor, Engine::Color top)
{
    ThemeProfile theme;
    theme.name = name;
    theme.skybox.name = name;
    theme.skybox.top = top;
    theme.enableFog = fog;
    theme.fogColor = fogColor;
    return theme;
}

class ThemeManagerTest : public AppFixture
{
};
} // namespace

TEST_F(ThemeManagerTest, LevelLoadAppliesTheThemeOfTheWonLevelCount)
{
    const Engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    BootAndLoad(
        [&](ApplicationManager& app)
        {
            app.m_gameAssets.themes = {Theme("Foggy", true, red, blue), Theme("Clear", false, blue, red)};
            // With no theme pinned and one level per theme, 0 levels done picks index 0, Foggy,
            // and 1 level done picks index 1, Clear.
            app.m_gameConfig.theme.selectedTheme = -1;
            app.m_gameConfig.theme.levelCountBeforeNewTheme = 1;
        });
    auto* manager = Engine::SceneObject::Create("ThemeManager")->Add<ThemeManager>();
    GameManager::onLevelLoaded().Add<&ThemeManager::SetupTheme>(manager); // as the main scene does
    std::vector<std::string> applied;
    ThemeManager::onSetupTheme().AddOwned(manager,
                                          [&](const ThemeProfile& theme) { applied.push_back(theme.name); });

    GameManager::onLevelLoaded().Raise();
    EXPECT_TRUE(Engine::RenderSettings::Current().fog);
    EXPECT_EQ(Engine::RenderSettings::Current().fogColor, red);
    EXPECT_EQ(Engine::RenderSettings::Current().skybox.name, "Foggy");

    Datas().SetTotalLevelDoneCount(1);
    GameManager::onLevelLoaded().Raise();
    EXPECT_FALSE(Engine::RenderSettings::Current().fog);
    // Clear carries blue as its fog colour, so red can only be left over from Foggy.
    EXPECT_EQ(Engine::RenderSettings::Current().fogColor, red)
        << "a theme without fog leaves the fog colour alone";
    EXPECT_EQ(Engine::RenderSettings::Current().skybox.top, red);
    EXPECT_EQ(applied, (std::vector<std::string>{"Foggy", "Clear"}));

    Engine::Destroy(&manager->sceneObject());
    Frames(1);
    GameManager::onLevelLoaded().Raise();
    EXPECT_EQ(applied.size(), 2u) << "a destroyed manager stops listening";
}

TEST_F(ThemeManagerTest, TheThemesSeaLightAndIslandPaletteAreAppliedWithIt)
{
    ThemeProfile warm = Theme("Warm", false, {0, 0, 0, 1}, {1, 0.5f, 0, 1});
    warm.water.nearColor = {0.3f, 0.4f, 0.5f, 1.0f};
    warm.light.direction = {-0.6f, 0.6f, -0.5f};
    warm.light.color = {0.9f, 0.6f, 0.4f, 1.0f};
    warm.islands.grass = {0.5f, 0.6f, 0.2f, 1.0f};
    BootAndLoad([&](ApplicationManager& app) { app.m_gameAssets.themes = {warm}; });
    auto* manager = Engine::SceneObject::Create("ThemeManager")->Add<ThemeManager>();
    manager->SetupTheme();
    EXPECT_EQ(Engine::RenderSettings::Current().water.nearColor, warm.water.nearColor);
    EXPECT_EQ(Engine::RenderSettings::Current().sun.color, warm.light.color);
    // The vector's length is about 0.985, so normalising it would give about -0.609 here; the
    // direction must arrive as written.
    EXPECT_FLOAT_EQ(Engine::RenderSettings::Current().sun.direction.x, -0.6f);
    EXPECT_EQ(ThemeManager::islandPalette().grass, warm.islands.grass) << "for islands built later";
}
