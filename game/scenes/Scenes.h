#pragma once
// The game's scenes, built by code: "InitScene" holds the application object and hands over to
// "MainScene", which holds the scene manager and the level.

#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/LevelTemplate.h"
#include "game/gameplay/Templates.h"
#include "game/ui/ScreenLayouts.h"

#include <functional>
#include <memory>

namespace Engine
{
class Runtime;
}

namespace Orvane
{

/// The designers' assets, loaded once per run from content/.
struct GameContent
{
    GameConfig config;
    GameAssets assets;
    ObjectTemplates templates;
    /// One per entry of assets.gameLevels, in the same order.
    std::vector<LevelTemplate> levels;
    /// The UI theme and every screen layout, checked.
    ScreenLayouts screens;
};

/// Loads the configuration, the asset catalogue, the object templates, every level template and the
/// screens (theme and layouts), so that a content error stops the program at start; throws
/// Engine::ContentError.
std::shared_ptr<const GameContent> LoadGameContent();

/// What a program adds to the main scene beyond the game itself (the developer tools: the scripts' and
/// the bot's input); called while the main scene is built.
struct SceneExtras
{
    std::function<void()> addToMainScene;
};

/// Makes "InitScene" and "MainScene" loadable; registers the game's art first (RegisterGameArt).
void RegisterScenes(Engine::Runtime& runtime, std::shared_ptr<const GameContent> content,
                    SceneExtras extras = {});

} // namespace Orvane
