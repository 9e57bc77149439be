#pragma once
// The game's scenes, built by code: "InitScene" holds the application object and hands over to
// "MainScene", which holds the scene manager and the level.

#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"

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
};

/// Loads content/GameConfig.json and content/GameAssets.json; throws Engine::ContentError.
std::shared_ptr<const GameContent> LoadGameContent();

/// Makes "InitScene" and "MainScene" loadable.
void RegisterScenes(Engine::Runtime& runtime, std::shared_ptr<const GameContent> content);

} // namespace Orvane
