#pragma once
// The main scene's manager: opens the first panel once the configuration is ready and marks the scene
// ready; the platform's quit request ends the application. The screens sit above gameplay, so the
// manager reaches them only through what the scene gives it (m_screens).
//
//   auto* manager = object->Add<MainSceneManager>();   // object inactive
//   ui->ServeSceneManager(*manager);                   // MainSceneUIManager.h: m_UIManager, m_screens
//   object->SetActive(true);

#include "engine/core/Object.h"
#include "game/app/ASceneManager.h"

#include <functional>

namespace Orvane
{

class MainSceneUIManager;

class MainSceneManager : public ASceneManager
{
public:
    /// What the manager asks of the main scene's screens; set before the manager's object is activated.
    /// Left empty, the manager has no UI and opens and closes nothing.
    struct Screens
    {
        /// The scene's UI manager as the main scene's (the object of m_UIManager).
        Engine::Ref<MainSceneUIManager> ui;
        /// Opens the scene's first panel (which one is the screens' choice).
        std::function<void()> openFirstPanel;
        /// The UI manager's CloseActivePopup.
        std::function<void(bool force)> closeActivePopup;
    };

    /// Set by the offline-earning popup after a rewarded collect; nothing reads it.
    bool rewardedShown = false;
    /// The main scene's screens as the manager reaches them.
    Screens m_screens;

    /// The scene's UI manager as the main scene's, or nullptr.
    MainSceneUIManager* UI() const;
    /// Forwards to the UI manager's CloseActivePopup.
    void CloseActivePopup(bool force);
    /// Opens the main panel, or the panel the screens open first (once the main scene has its UI).
    void InitMainPanel();
    /// Asks the application object to quit.
    void OnQuit() override;

protected:
    void OnStart() override;
};

} // namespace Orvane
