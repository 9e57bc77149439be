#pragma once
// The coins earned while the game was away, and the question that follows the first collect: shall the
// game say when such coins are waiting. The earnings popup cannot be dismissed (the back key leaves it
// up): the player collects, once, and the coins are paid and written at once. Beside the plain collect,
// a video-dressed button doubles the coins where rewarded videos are faked (they grant at once).
//
//   auto* popup = ui.OpenPopup<OfflineEarningPopup>();
//   popup->SetValue(coins);                       // "$ 960", both buttons ready
//   popup->onCollected.AddOwned(this, [this] { AskForNotifications(); });

#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

#include <cstdint>

namespace Orvane
{

class ScreenLayout;

/// What a rewarded video reports to the screen that asked for it.
enum class RewardedVideoEvent
{
    Opened,
    Rewarded,
    Failed,
    Closed,
};

class OfflineEarningPopup : public AInfoPopup
{
public:
    /// Puts the popup on the layout's root and binds its dialog, its amount and its two buttons; a
    /// missing required element is a ContentError.
    static OfflineEarningPopup* Build(const ScreenLayout& layout);

    // Designer-set fields.
    Engine::Ref<Engine::Text> m_coinGainText;
    Engine::Ref<PushButton> m_collectCoinsButton;
    /// Doubles the coins; shown only where rewarded videos are faked (optional).
    Engine::Ref<PushButton> m_collectCoinsRewardButton;

    // Run-time fields.
    std::uint64_t m_coinGain = 0;
    bool m_rewardedVideoRewarded = false;
    bool m_hasCollectCoins = false;

    /// Raised once the coins have been paid, with the amount paid.
    Engine::Event<std::uint64_t> onCollected;

    /// The amount to collect: shown as "$ " and its short form, both buttons ready, nothing collected.
    void SetValue(std::uint64_t value);
    /// The back key leaves it up: the coins must be collected.
    bool IsClosable() const override { return false; }
    /// Pays the coins once per SetValue, then closes.
    void OnCollectCoins();
    /// The doubled collect; a faked video grants at once.
    void OnCollectRewardedClick();
    /// A video's report: rewarded pays twice the coins and closes; a failure or a close before the
    /// reward makes the buttons ready again.
    void OnCollectVideoEnd(RewardedVideoEvent event);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Pay(std::uint64_t coins);
    void SetButtonsInteractable(bool interactable);
};

/// Asks whether to be told when offline earnings wait; the answer is saved in the settings.
class OfflineEarningNotificationPopup : public AConfirmPopup
{
public:
    /// Puts the popup on the layout's root and binds its two buttons.
    static OfflineEarningNotificationPopup* Build(const ScreenLayout& layout);

protected:
    void OnCreate() override;
    void OnEnable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;
    /// Notifications on, saved; onConfirm; closes.
    void OnAcceptButtonPressed() override;
    /// Notifications off, saved; onDecline; closes.
    void OnDeclineButtonPressed() override;

private:
    void Answer(bool enable);

    Engine::Ref<Engine::Image> m_veil;
    Engine::Ref<Engine::RectTransform> m_body;
    Engine::Color m_veilColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
    Engine::TweenHandle m_veilTween;
    Engine::TweenHandle m_bodyTween;
    bool m_answered = false;

    /// The backdrop and the body, as the shared dialog show and hide move them.
    ModalDialogParts Dialog() { return {m_veil.Get(), m_veilColor, m_veilTween, m_body.Get(), m_bodyTween}; }
};

} // namespace Orvane
