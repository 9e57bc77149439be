/*
 * Runs two dialogs: one pays out an amount of coins, plain or doubled, and the other saves a yes
 * or no about notifications. In the first, SetValue has to come before the player collects, as it
 * stores the amount and clears the collected flag; both buttons then end in Pay, which pays, tells
 * the listeners and closes. In the second, m_answered decides whether a closing still counts as a
 * no, and the shared dialog routines move its veil and body.
 */
#include "game/screens/OfflineEarningPopup.h"

#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/app/ApplicationManager.h"
#include "game/app/MathHelper.h"
#include "game/app/OfflineEarning.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

// --- OfflineEarningPopup ---------------------------------------------------------------------------

void OfflineEarningPopup::OnCreate()
{
    AInfoPopup::OnCreate();
    if (PushButton* collect = m_collectCoinsButton.Get())
    {
        m_subscriptions.Listen<&OfflineEarningPopup::OnCollectCoins>(collect->onClick, this);
    }
    if (PushButton* doubled = m_collectCoinsRewardButton.Get())
    {
        m_subscriptions.Listen<&OfflineEarningPopup::OnCollectRewardedClick>(doubled->onClick, this);
    }
}

void OfflineEarningPopup::OnEnable()
{
    AInfoPopup::OnEnable();
    if (PushButton* doubled = m_collectCoinsRewardButton.Get())
    {
        // The configuration is read only once the application manager is initialized; without it
        // the doubling button stays hidden.
        const bool faked =
            ApplicationManager::isInitialized() && ApplicationManager::config().application.enableFakeRV;
        doubled->sceneObject().SetActive(faked);
    }
}

void OfflineEarningPopup::SetValue(std::uint64_t value)
{
    // Clearing the flag arms Pay again, so each call allows one more payment, of the new amount.
    m_hasCollectCoins = false;
    m_rewardedVideoRewarded = false;
    m_coinGain = value;
    if (Engine::Text* text = m_coinGainText.Get())
    {
        text->text = "$ " + Helpers::MathHelper::ConvertToEngineeringNotation(value, 3, 3);
    }
    SetButtonsInteractable(true);
}

void OfflineEarningPopup::SetButtonsInteractable(bool interactable)
{
    for (PushButton* button : {m_collectCoinsButton.Get(), m_collectCoinsRewardButton.Get()})
    {
        // The doubling button is optional in the layout, so its entry may be null.
        if (button)
        {
            button->SetIsInteractable(interactable);
        }
    }
}

void OfflineEarningPopup::OnCollectCoins()
{
    Pay(m_coinGain);
}

void OfflineEarningPopup::OnCollectRewardedClick()
{
    // The same condition that shows the button in OnEnable is tested again here, so a click grants
    // nothing where videos are not faked.
    if (m_hasCollectCoins || !ApplicationManager::isInitialized() ||
        !ApplicationManager::config().application.enableFakeRV)
    {
        return;
    }
    // A faked video: the reward comes at once, as every video-dressed button of the game gives it.
    OnCollectVideoEnd(RewardedVideoEvent::Rewarded);
}

void OfflineEarningPopup::OnCollectVideoEnd(RewardedVideoEvent event)
{
    switch (event)
    {
    case RewardedVideoEvent::Rewarded:
        if (m_hasCollectCoins)
        {
            return;
        }
        m_rewardedVideoRewarded = true;
        // Twice the stored amount: 960 pays 1920. m_coinGain itself keeps the single amount.
        Pay(m_coinGain * 2);
        break;
    case RewardedVideoEvent::Failed:
    case RewardedVideoEvent::Closed:
        // A close reported after the reward must not wake the buttons that Pay has switched off;
        // only an unpaid popup gets them back.
        if (!m_hasCollectCoins)
        {
            SetButtonsInteractable(true);
        }
        break;
    case RewardedVideoEvent::Opened:
        // The video has only begun, so the processing popup stays up until a later report.
        return;
    }
    if (AUIManager* ui = UIManager())
    {
        ui->CloseProcessingPopup();
    }
}

void OfflineEarningPopup::Pay(std::uint64_t coins)
{
    // Once per amount: a second tap, or a tap and a video report, pays nothing more.
    if (m_hasCollectCoins)
    {
        return;
    }
    // Set before the listeners are told, so that a collect started from inside onCollected finds
    // the amount already paid.
    m_hasCollectCoins = true;
    SetButtonsInteractable(false);
    Engine::Haptics::Play(Engine::HapticType::MediumImpact);
    OfflineEarning::Collect(coins);
    onCollected.Raise(coins);
    // The manager closes the popup only while it is the active one; otherwise, for instance when a
    // listener has opened another, it closes itself and leaves that one alone.
    if (AUIManager* ui = UIManager(); ui && ui->activePopup() == this)
    {
        ui->CloseActivePopup(true);
    }
    else
    {
        Close(0.0f, false);
    }
}

OfflineEarningPopup* OfflineEarningPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<OfflineEarningPopup>();
    popup->BindDialog(layout);
    layout.Bind("m_coinGainText", popup->m_coinGainText);
    layout.Bind("m_collectCoinsButton", popup->m_collectCoinsButton);
    // A layout without the doubling button is accepted; the other two elements are required.
    layout.Bind("m_collectCoinsRewardButton", popup->m_collectCoinsRewardButton, Binding::Optional);
    return popup;
}

// --- OfflineEarningNotificationPopup -----------------------------------------------------------------

void OfflineEarningNotificationPopup::OnCreate()
{
    // Captured before the base creation resets the popup to its hidden state.
    if (Engine::Image* veil = m_veil.Get())
    {
        m_veilColor = veil->color;
    }
    AConfirmPopup::OnCreate();
}

void OfflineEarningNotificationPopup::OnEnable()
{
    // Each opening asks afresh, so the answer of an earlier one must not count.
    m_answered = false;
    AConfirmPopup::OnEnable();
    // Starts the dialog hidden, ready for ShowPopupCR to bring it in.
    Dialog().HideAtOnce();
}

Engine::Routine OfflineEarningNotificationPopup::ShowPopupCR(float delay, bool instant)
{
    return ShowDialogCR(Dialog(), delay, instant);
}

Engine::Routine OfflineEarningNotificationPopup::HidePopupCR(float delay, bool /*instant*/)
{
    return HideDialogCR(Dialog(), delay);
}

void OfflineEarningNotificationPopup::Answer(bool enable)
{
    // Marked even when there are no settings to write to, so the question counts as answered
    // either way.
    m_answered = true;
    if (ApplicationManager::isInitialized())
    {
        ApplicationManager::datas().SetEnableOENotifications(enable);
        ApplicationManager::SaveGameDatasNow();
    }
}

void OfflineEarningNotificationPopup::OnAcceptButtonPressed()
{
    if (m_answered)
    {
        return;
    }
    // Answered before the base handler and the close, so the yes is saved first and a decline call
    // during the closing does not turn it into a no.
    Answer(true);
    AConfirmPopup::OnAcceptButtonPressed();
    Close(0.0f, false);
}

void OfflineEarningNotificationPopup::OnDeclineButtonPressed()
{
    // The base calls this too when the popup closes without an answer (the back key): that is a no.
    if (!m_answered)
    {
        Answer(false);
    }
    AConfirmPopup::OnDeclineButtonPressed();
    Close(0.0f, false);
}

OfflineEarningNotificationPopup* OfflineEarningNotificationPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<OfflineEarningNotificationPopup>();
    popup->BindBlocker(layout);
    layout.Bind("Veil", popup->m_veil);
    layout.Bind("Body", popup->m_body);
    layout.Bind("m_acceptButton", popup->m_acceptButton);
    layout.Bind("m_declineButton", popup->m_declineButton);
    return popup;
}

} // namespace Orvane
