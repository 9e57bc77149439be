#include "game/gameplay/MainSceneManager.h"

#include "game/app/ApplicationManager.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/MainSceneUIManager.h"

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

MainSceneUIManager* MainSceneManager::UI() const
{
    return dynamic_cast<MainSceneUIManager*>(ASceneManager::UI());
}

void MainSceneManager::CloseActivePopup(bool force)
{
    if (AUIManager* ui = ASceneManager::UI())
    {
        ui->CloseActivePopup(force);
    }
}

void MainSceneManager::InitMainPanel()
{
    AUIManager* ui = ASceneManager::UI();
    if (!ui)
    {
        return;
    }
    // A game stopped in the chest room opens it again first; leaving it fades to the menu.
    if (ChestRoomPanel::HasRoomToResume(ApplicationManager::datas(), ApplicationManager::config()))
    {
        ui->OpenPanel<ChestRoomPanel>()->Init();
        return;
    }
    ui->OpenPanel<MainPanel>();
}

void MainSceneManager::OnQuit()
{
    ApplicationManager::Quit();
}

} // namespace Orvane
