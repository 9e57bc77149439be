#pragma once
// The main scene's UI manager: the base manager, and the leave-game popup when the back key is pressed
// on the root panel.

#include "game/ui/UIManager.h"

namespace Orvane
{

class MainSceneManager;

class MainSceneUIManager : public AUIManager
{
public:
    /// The stored scene manager as the main scene's, or nullptr.
    MainSceneManager* mainSceneManager() const;

protected:
    void OnLeaveRootPanel() override;
};

} // namespace Orvane
