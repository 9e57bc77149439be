#pragma once
// The popup over the in-level panel after a lost level: revive (play on where it stopped) or retry
// (the level again from the menu), each by rewarded video, by the free first "fake" video or by VIP;
// skip (the level counts as done); no thanks, shown after a delay, or a single next button. Video
// buttons grant at once: there is no advertisement network.
//
//   auto* lose = ui.OpenPopup<LosePopup>();
//   lose->Init(false);   // which buttons show, from the settings and the player

#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "game/ui/MoveAndFadeRectTransform.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

#include <array>
#include <string>

namespace Orvane
{

class ScreenLayout;
class MainSceneUIManager;

class LosePopup : public AClosablePopup
{
public:
    /// Puts the popup on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError.
    static LosePopup* Build(const ScreenLayout& layout);

    // Designer-set fields; the eleven buttons are required.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<MoveAndFadeRectTransform> m_btnContainerMove;
    Engine::Ref<PushButton> m_retryRVBtn;
    Engine::Ref<PushButton> m_retryFakeRVBtn;
    Engine::Ref<PushButton> m_retryVIPBtn;
    bool m_useReviveNotRetry = false;
    Engine::Ref<PushButton> m_reviveRVBtn;
    Engine::Ref<PushButton> m_reviveFakeRVBtn;
    Engine::Ref<PushButton> m_reviveVIPBtn;
    Engine::Ref<PushButton> m_skipRVBtn;
    Engine::Ref<PushButton> m_skipFakeRVBtn;
    Engine::Ref<PushButton> m_skipVIPBtn;
    Engine::Ref<PushButton> m_noThanksBtn;
    Engine::Ref<PushButton> m_nextBtn;
    bool m_showOnlyNextBtn = false;

    /// Chooses the buttons that show; called right after opening the popup.
    void Init(bool _showSkipBtnInRV);
    /// Before Init: the level was a race the rival won. The title says so, and a retry stands in for
    /// a revive (the home boat is full: playing on would only end the race again).
    void SetRivalWon(bool rivalWon);
    /// The title shown for a race lost to the rival.
    static constexpr const char* kRivalWonTitle = "THE RIVAL WON!";
    // Title and message texts (optional), and what the layout shows when the boat is lost.
    Engine::Ref<Engine::Text> m_titleText;
    Engine::Ref<Engine::Text> m_messageText;

    void OnClickRetryRV();
    void OnClickRetryFakeOrVIP();
    void OnClickSkipRV();
    void OnClickSkipFakeOrVIP();
    void OnClickNoThanks();

    /// True while a retry or revive, or a skip, was chosen and the popup is closing (tests).
    bool retryOrReviveValidated() const { return m_retryOrReviveValidated; }
    bool skipValidated() const { return m_skipValidated; }

    void ResetToHiddenValue() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    /// The eleven buttons in a fixed order (for hiding them all).
    std::array<PushButton*, 11> Buttons() const;
    Engine::Routine ShowNoThanksLater();
    void OnFadeInComplete();
    static void Show(const Engine::Ref<PushButton>& button, bool visible);

    bool m_rivalWon = false;
    std::string m_defaultTitle;
    std::string m_defaultMessage;
    bool m_retryOrReviveValidated = false;
    bool m_skipValidated = false;
    Engine::Seconds m_noThxDelayWFS{3.5f};
};

/// "Leave the game?": accepting quits the application.
class LeaveGamePopup : public AConfirmPopup
{
public:
    /// Puts the popup on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError.
    static LeaveGamePopup* Build(const ScreenLayout& layout);

protected:
    void OnAcceptButtonPressed() override;
};

} // namespace Orvane
