#pragma once
// The main scene's manager: opens the main panel once the configuration is ready and marks the
// scene ready; the platform's quit request ends the application.

#include "game/app/ASceneManager.h"

namespace Orvane
{

class MainSceneUIManager;

class MainSceneManager : public ASceneManager
{
public:
    /// Set by the offline-earning popup after a rewarded collect; nothing reads it.
    bool rewardedShown = false;

    /// The scene's UI manager as the main scene's, or nullptr.
    MainSceneUIManager* UI() const;
    /// Forwards to the UI manager's CloseActivePopup.
    void CloseActivePopup(bool force);
    /// Opens the main panel (once the main scene has its UI manager).
    void InitMainPanel();
    /// Asks the application object to quit.
    void OnQuit() override;

protected:
    void OnStart() override;
};

} // namespace Orvane
