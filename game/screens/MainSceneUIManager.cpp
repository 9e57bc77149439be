/*
 * Joins the main scene's manager to its screens: ServeSceneManager hands it callbacks, through
 * which it opens the first panel or closes the active popup without calling the screens itself.
 */
#include "game/screens/MainSceneUIManager.h"

#include "game/app/ApplicationManager.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"

namespace Orvane
{

MainSceneManager* MainSceneUIManager::mainSceneManager() const
{
    return dynamic_cast<MainSceneManager*>(sceneManager());
}

void MainSceneUIManager::ServeSceneManager(MainSceneManager& sceneManager)
{
    sceneManager.m_UIManager = this;
    // The callbacks hold this reference instead of a bare pointer and test it at each call, so one
    // that runs after the UI is gone does nothing.
    const Engine::Ref<MainSceneUIManager> self = this;
    sceneManager.m_screens.ui = self;
    sceneManager.m_screens.openFirstPanel = [self]
    {
        if (MainSceneUIManager* ui = self.Get())
        {
            ui->OpenFirstPanel();
        }
    };
    sceneManager.m_screens.closeActivePopup = [self](bool force)
    {
        if (MainSceneUIManager* ui = self.Get())
        {
            ui->CloseActivePopup(force);
        }
    };
}

void MainSceneUIManager::OpenFirstPanel()
{
    if (ChestRoomPanel::HasRoomToResume(ApplicationManager::datas(), ApplicationManager::config()))
    {
        OpenPanel<ChestRoomPanel>()->Init();
        // Without this return the menu would open as well, right after the resumed room.
        return;
    }
    OpenPanel<MainPanel>();
}

void MainSceneUIManager::OnLeaveRootPanel()
{
    OpenPopup<LeaveGamePopup>(0.0f, false);
}

} // namespace Orvane
