/*
 * Narrows the stored scene manager with a checked cast, null on a mismatch, and answers leaving
 * the root panel with a popup.
 */
#include "game/screens/MainSceneUIManager.h"

#include "game/gameplay/MainSceneManager.h"
#include "game/screens/LosePopup.h"

namespace Orvane
{

MainSceneManager* MainSceneUIManager::mainSceneManager() const
{
    return dynamic_cast<MainSceneManager*>(sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel()
{
    OpenPopup<LeaveGamePopup>(0.0f, false);
}

} // namespace Orvane
