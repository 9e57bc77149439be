#include "game/app/ASceneManager.h"

#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

namespace Orvane
{

std::string ASceneManager::SceneName(Scene scene)
{
    switch (scene)
    {
    case Scene::InitScene:
        return "InitScene";
    case Scene::MainScene:
        return "MainScene";
    }
    return "InitScene";
}

void ASceneManager::OnCreate()
{
    if (ApplicationManager::isInitialized())
    {
        ApplicationManager::SetCurrentSceneManager(this);
        return;
    }
    // Started without the first scene: go there, as a player launching the game would.
    Engine::Runtime::Current()->LoadScene(SceneName(Scene::InitScene));
}

void ASceneManager::SetSceneReady()
{
    onSceneReady.Raise();
}

} // namespace Orvane
