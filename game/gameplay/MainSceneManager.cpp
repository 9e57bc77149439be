/*
 * Hooks the main scene into the application's lifecycle, calling the screens through the callbacks
 * in m_screens, each checked first because an empty one means there is nothing to do.
 */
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
        // Only the panel waits for the configuration; the scene is marked ready below in either
        // case.
        config.AddOnInitialized([this] { InitMainPanel(); });
    }
    SetSceneReady();
}

MainSceneUIManager* MainSceneManager::UI() const
{
    return m_screens.ui.Get();
}

void MainSceneManager::CloseActivePopup(bool force)
{
    if (m_screens.closeActivePopup)
    {
        m_screens.closeActivePopup(force);
    }
}

void MainSceneManager::InitMainPanel()
{
    if (m_screens.openFirstPanel)
    {
        m_screens.openFirstPanel();
    }
}

void MainSceneManager::OnQuit()
{
    ApplicationManager::Quit();
}

} // namespace Orvane
