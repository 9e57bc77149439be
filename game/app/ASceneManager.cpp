#include "game/app/ASceneManager.h"

#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

namespace Orvane
{
namespace
{
struct SceneManagerEvents
{
    Engine::Event<> onSceneReady;
};
} // namespace

Engine::Event<>& ASceneManager::onSceneReady()
{
    return Engine::Runtime::CurrentExtension<SceneManagerEvents>().onSceneReady;
}

std::string ASceneManager::SceneName(Scene scene)
{
    switch (scene)
    {
    case Scene::InitScene:
        return "InitScene";
    case Scene::MainScene:
        return "MainScene";
    }
    // Reached only by a value outside the enumeration, which falls back to the first scene.
    return "InitScene";
}

void ASceneManager::OnCreate()
{
    if (ApplicationManager::isInitialized())
    {
        // The UI manager named in m_UIManager finds this manager there (AUIManager::sceneManager).
        ApplicationManager::SetCurrentSceneManager(this);
        return;
    }
    // Started without the first scene: go there, as a player launching the game would.
    Engine::Runtime::Current()->LoadScene(SceneName(Scene::InitScene));
}

AUIManager* ASceneManager::UI() const
{
    return m_UIManager.Get();
}

void ASceneManager::SetSceneReady()
{
    onSceneReady().Raise();
}

} // namespace Orvane
