/*
 * Runs one start-up routine that waits twice and then changes the scene.
 */
#include "game/scenes/InitSceneFlow.h"

#include "game/app/ApplicationManager.h"

namespace Orvane
{

void InitSceneFlow::OnStart()
{
    StartRoutine(LoadMainSceneWhenReady());
}

Engine::Routine InitSceneFlow::LoadMainSceneWhenReady()
{
    // Suspends only this routine; frames go on while the condition is false.
    co_await Engine::Until{[] { return ApplicationManager::utcInitialized(); }};
    const int splashSeconds = ApplicationManager::config().application.splashScreenDuration;
    // A duration of zero skips the wait.
    if (splashSeconds > 0)
    {
        co_await Engine::RealSeconds{static_cast<float>(splashSeconds)};
    }
    ApplicationManager::LoadScene(ASceneManager::Scene::MainScene);
}

} // namespace Orvane
