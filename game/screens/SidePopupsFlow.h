#pragma once
// Brings the side popups into the game loop, each behind its switch in the configuration:
// - the consent question on a first launch, before the menu takes taps (everything else waits for it);
// - the offline earnings on a launch or a return after long enough away, opened over the menu;
//   after the first collect, the question whether to be told when such coins wait;
// - the rating question once, over the menu, after enough won levels (the rating prompt's face);
// - the steering hint over the first level until the first steer;
// - the interface switch for clean pictures.
// Popups over the menu wait until the menu is up, idle and alone, so they never cut into a level or
// another screen's flow.
//
//   auto* flow = canvas.Add<SidePopupsFlow>();   // with m_ui, m_consent, m_tuto, m_hideUI set
//   SidePopupsFlow::RequestConsent();            // the script's "consent"

#include "engine/core/Component.h"
#include "engine/event/Subscriptions.h"
#include "game/screens/GDPRPopup.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/TutoCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

class SidePopupsFlow : public Engine::Component
{
public:
    /// Seconds the menu must stay idle before a popup is opened over it.
    static constexpr float kMenuIdleSeconds = 0.5f;

    /// The current runtime's flow, or nullptr.
    static SidePopupsFlow* Current();

    Engine::Ref<MainSceneUIManager> m_ui;
    Engine::Ref<GDPRPopup> m_consent;
    Engine::Ref<TutoCanvas> m_tuto;
    Engine::Ref<HideUI> m_hideUI;

    /// Puts the consent question up as on a first launch (whatever the switch says), unless the player
    /// has answered it already. False when it was not shown.
    bool ShowConsent();
    /// Asks for ShowConsent as soon as the main scene's flow runs (now, or once the scene has loaded).
    static void RequestConsent();
    /// True while the consent question is up: the menu takes no taps and the back key does nothing.
    bool consentShown() const;
    /// Flips the interface switch; false (nothing done) when the switch is off.
    bool ToggleInterface();
    bool interfaceHidden() const;
    /// Coins waiting to be offered or collected (0 when none).
    std::uint64_t owedCoins() const { return m_owedCoins; }
    /// The side screens up now, by class name (for the state dump).
    std::vector<std::string> OpenSideScreens() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void CheckOfflineEarning();
    void OnLevelStart();
    void OnLevelEnd(bool won);
    void OnConsentAnswered(bool accepted);
    void OnOfflineCollected(std::uint64_t coins);
    /// The menu is current, idle and alone, over a loaded level.
    bool MenuIsIdle() const;
    /// Opens the next waiting popup over an idle menu; true when one was opened.
    bool OpenNextOverMenu();
    bool RatingIsDue() const;
    void WatchFirstSteer();

    std::uint64_t m_owedCoins = 0;
    bool m_offerOwed = false;
    bool m_askNotifications = false;
    /// A level was won this session since the rating was last considered.
    bool m_ratingWon = false;
    float m_menuIdleSeconds = 0.0f;
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
