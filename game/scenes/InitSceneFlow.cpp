#include "game/scenes/InitSceneFlow.h"

#include "game/app/ApplicationManager.h"

namespace Orvane
{

void InitSceneFlow::Start() { StartRoutine(LoadMainSceneWhenReady()); }

Engine::Routine InitSceneFlow::LoadMainSceneWhenReady()
{
    co_await Engine::WaitUntil{[] { return ApplicationManager::utcInitialized(); }};
    const int splashSeconds = ApplicationManager::config().application.splashScreenDuration;
    if (splashSeconds > 0)
    {
        co_await Engine::WaitForSecondsRealtime{static_cast<float>(splashSeconds)};
    }
    ApplicationManager::LoadScene(ASceneManager::Scene::MainScene);
}

} // namespace Orvane
