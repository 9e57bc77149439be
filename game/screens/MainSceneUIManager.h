#pragma once
// The main scene's UI manager: the base manager, the leave-game popup when the back key is pressed on
// the root panel, and the first panel the scene opens (the chest room a stopped game left open, else the
// menu). It serves the main scene's manager, which sits below the screens and reaches them through it.
//
//   auto* ui = canvas->Add<MainSceneUIManager>();     // with its screens, before activation
//   ui->ServeSceneManager(*manager);

#include "game/ui/UIManager.h"

namespace Orvane
{

class MainSceneManager;

class MainSceneUIManager : public AUIManager
{
public:
    /// The stored scene manager as the main scene's, or nullptr.
    MainSceneManager* mainSceneManager() const;
    /// Makes this the UI of `sceneManager` (its m_UIManager and its m_screens), before the scene
    /// manager's object is activated.
    void ServeSceneManager(MainSceneManager& sceneManager);
    /// Opens the first panel: the chest room again when a game stopped in it (leaving it fades to the
    /// menu), else the main panel.
    void OpenFirstPanel();

protected:
    void OnLeaveRootPanel() override;
};

} // namespace Orvane
