#include "game/gameplay/MainSceneManager.h"

#include "game/app/ApplicationManager.h"

namespace Orvane
{

void MainSceneManager::OnStart()
{
    if (!ApplicationManager::isInitialized())
    {
        return; // on the way to the first scene
    }
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized)
    {
        InitMainPanel();
    }
    else
    {
        config.AddOnInitialized([this] { InitMainPanel(); });
    }
    SetSceneReady();
}

void MainSceneManager::InitMainPanel()
{
    // The main scene's screens register here once the UI manager exists.
}

void MainSceneManager::OnQuit()
{
    ApplicationManager::Quit();
}

} // namespace Orvane
