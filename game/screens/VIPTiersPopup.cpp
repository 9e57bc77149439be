/*
 * Sells and restores products from a popup and reports the outcome through follow-up popups. A
 * click passes the shared guards, blocks further clicks, marks the popup as waiting and sends the
 * request; the store's answer comes back through a callback that may run before the request call
 * even returns. Each answer first lifts the waiting state, then refreshes the page from the saved
 * data. A successful purchase and every restore queue a result popup and close this one, while a
 * failed purchase leaves it open for another try.
 */
#include "game/screens/VIPTiersPopup.h"

#include "game/app/ApplicationManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/NetworkAlertPopup.h"
#include "game/ui/ScreenLayouts.h"
#include "game/ui/UIManager.h"

namespace Orvane
{

// --- VIPTiersPopup -----------------------------------------------------------------------------------

void VIPTiersPopup::OnCreate()
{
    AClosablePopup::OnCreate();
    if (PushButton* noAds = m_noAdsBtn.Get())
    {
        m_subscriptions.Listen<&VIPTiersPopup::OnClickNoAds>(noAds->onClick, this);
        // Price texts are written only here, so UpdatePage and later openings leave them as they
        // were at creation.
        noAds->SetText(PurchasingManager::getProductPriceString(m_noAdsProductString));
    }
    if (PushButton* vip = m_vipBtn.Get())
    {
        m_subscriptions.Listen<&VIPTiersPopup::OnClickVIP>(vip->onClick, this);
        vip->SetText(PurchasingManager::getProductPriceString(m_vipProductString));
    }
    if (PushButton* restore = m_restoreBtn.Get())
    {
        m_subscriptions.Listen<&VIPTiersPopup::OnClickRestore>(restore->onClick, this);
    }
    if (Engine::Text* bonus = m_vipSoftTxt.Get())
    {
        bonus->text = "+" + std::to_string(gameConfig().meta.vipSoftReward);
    }
}

void VIPTiersPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    // Ownership may have changed while the popup was closed, so the page is rebuilt on each
    // opening.
    UpdatePage();
    // Undoes the block that HidePopupCR sets; without it a popup opened again would ignore its
    // buttons.
    SetCanClick(true);
    if (AUIManager* ui = UIManager())
    {
        // Paired with ShowTopCanvas in OnDisable, so the money bar is back whichever way the popup
        // goes inactive.
        ui->HideTopCanvas<MoneyTopCanvas>();
    }
}

void VIPTiersPopup::OnDisable()
{
    AClosablePopup::OnDisable();
    if (AUIManager* ui = UIManager())
    {
        ui->ShowTopCanvas<MoneyTopCanvas>();
    }
}

// `instant` skips only the wait for the animation; the delay and the "Show" trigger still apply.
Engine::Routine VIPTiersPopup::ShowPopupCR(float delay, bool instant)
{
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Show");
    }
    // Clickable while it scales in, as the enable hook left it: only a store request blocks it.
    if (!instant)
    {
        co_await m_showDurationWFS;
    }
}

Engine::Routine VIPTiersPopup::HidePopupCR(float delay, bool /*instant*/)
{
    // Blocked before the delay, so no purchase can start while the popup waits to leave.
    SetCanClick(false);
    if (delay != 0.0f)
    {
        co_await Engine::Seconds{delay};
    }
    if (Engine::Animator* animator = m_animator.Get())
    {
        animator->Trigger("Hide");
    }
    co_await m_hideDurationWFS;
    // Comes last because the hide counts as finished only after the delay and the animation's time
    // have passed.
    OnHideFinished();
}

void VIPTiersPopup::UpdatePage()
{
    // Exactly one of the button and the marker is active, as both follow this one flag. The VIP
    // button is not affected.
    const bool owned = gameData().noAds();
    if (PushButton* noAds = m_noAdsBtn.Get())
    {
        noAds->sceneObject().SetActive(!owned);
    }
    if (Engine::SceneObject* marker = m_noAdsAlreadyPurchasedGO.Get())
    {
        marker->SetActive(owned);
    }
}

void VIPTiersPopup::OnClickNoAds()
{
    Buy(m_noAdsProductString);
}

void VIPTiersPopup::OnClickVIP()
{
    Buy(m_vipProductString);
}

// True tells the caller to drop the request. The tests run in order: the configuration is read
// only once the application manager is initialized, and the network is asked only if the alert is
// enabled.
bool VIPTiersPopup::AlertIfStoreUnreachable()
{
    // Offline only: a store that is merely absent (no purchasing agent) keeps answering with its failure.
    if (!ApplicationManager::isInitialized() || !ApplicationManager::config().popups.enableNetworkAlert ||
        ApplicationManager::networkReachable())
    {
        return false;
    }
    // The alert waits in the popup queue behind this one: step aside so it shows now.
    if (AUIManager* ui = UIManager())
    {
        ui->OpenPopup<NetworkAlertPopup>(0.0f, false);
        Close(0.0f, false);
    }
    // Still true without a UI manager: the request is refused even when no alert could be opened.
    return true;
}

// The reachability test stands last because it acts: it can open the alert and close this popup,
// which must not happen for a click the first two tests already reject.
void VIPTiersPopup::Buy(const std::string& productId)
{
    // One store request at a time, and none from a popup on its way out.
    if (!CanClick() || m_waitingForStore || AlertIfStoreUnreachable())
    {
        return;
    }
    // Both flags are set before the request. If the store answers inside the call,
    // StopWaitingForStore has already reset them by the time it returns; setting them afterwards
    // would block the popup with no answer left to release it.
    SetCanClick(false);
    m_waitingForStore = true;
    // The answer can come after the popup is destroyed; it is then dropped by the null test in the
    // callback.
    Engine::Ref<VIPTiersPopup> self(this);
    PurchasingManager::PurchaseProduct(productId,
                                       [self](const PurchaseEvent& event)
                                       {
                                           if (VIPTiersPopup* popup = self.Get())
                                           {
                                               popup->OnPurchased(event);
                                           }
                                       });
    WaitForStore();
}

void VIPTiersPopup::OnClickRestore()
{
    if (!CanClick() || m_waitingForStore || AlertIfStoreUnreachable())
    {
        return;
    }
    // Same order as in Buy: flags first, then the request, then the overlay.
    SetCanClick(false);
    m_waitingForStore = true;
    Engine::Ref<VIPTiersPopup> self(this);
    PurchasingManager::RestorePurchases(
        [self](bool restored)
        {
            if (VIPTiersPopup* popup = self.Get())
            {
                popup->OnRestored(restored);
            }
        });
    WaitForStore();
}

// Call it after the request has been sent. A cleared m_waitingForStore means that the answer has
// already been handled.
void VIPTiersPopup::WaitForStore()
{
    // A store without a connection answers before the request returns: opening the busy overlay after
    // that answer would leave it up for good.
    if (!m_waitingForStore)
    {
        return;
    }
    if (AUIManager* ui = UIManager())
    {
        ui->OpenProcessingPopup(kOpeningStoreMessage);
    }
}

// Runs first for every answer, good or bad, so the overlay is gone and clicks work before any
// result is shown. It also closes the overlay when an immediate answer kept it from opening.
void VIPTiersPopup::StopWaitingForStore()
{
    m_waitingForStore = false;
    if (AUIManager* ui = UIManager())
    {
        ui->CloseProcessingPopup();
    }
    SetCanClick(true);
}

void VIPTiersPopup::OnPurchased(const PurchaseEvent& IAPEvent)
{
    StopWaitingForStore();
    if (IAPEvent.type != PurchaseEvent::Status::Success)
    {
        return;
    }
    AUIManager* ui = UIManager();
    if (ui)
    {
        ui->OpenPopup<NoAdsPurchasedPopup>(0.0f, false);
    }
    // Reads the saved flag, not the event: the button gives way to the marker only if the purchase
    // has set noAds, so buying another product may change nothing here.
    UpdatePage();
    // The thank-you waits in the popup queue behind this one: step aside so it shows now.
    if (ui && sceneObject().IsSelfActive())
    {
        Close(0.0f, false);
    }
}

void VIPTiersPopup::OnRestored(bool restored)
{
    StopWaitingForStore();
    UpdatePage();
    AUIManager* ui = UIManager();
    if (!ui)
    {
        return;
    }
    // Opened for both outcomes, unlike a purchase, where a failure opens nothing.
    ui->OpenPopup<RestorePurchasePopup>(0.0f, false)->Init(restored);
    if (sceneObject().IsSelfActive())
    {
        Close(0.0f, false);
    }
}

// --- RestorePurchasePopup ----------------------------------------------------------------------------

void RestorePurchasePopup::Init(bool restored)
{
    // Both containers are set on each call, so a popup used again never keeps the message of an
    // earlier restore.
    if (Engine::SceneObject* found = m_containers[0].Get())
    {
        found->SetActive(restored);
    }
    if (Engine::SceneObject* nothing = m_containers[1].Get())
    {
        nothing->SetActive(!restored);
    }
}

VIPTiersPopup* VIPTiersPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<VIPTiersPopup>();
    popup->BindBlocker(layout);
    // OnCreate uses these ids to look up the price texts, and the click handlers pass them to the
    // store.
    popup->m_noAdsProductString = ApplicationManager::kNoAdsProductId;
    popup->m_vipProductString = ApplicationManager::kVipProductId;
    layout.Bind("VIPTiersPopup", popup->m_animator, Binding::Optional);
    layout.Bind("m_noAdsBtn", popup->m_noAdsBtn);
    layout.Bind("m_noAdsAlreadyPurchasedGO", popup->m_noAdsAlreadyPurchasedGO);
    layout.Bind("m_vipBtn", popup->m_vipBtn);
    layout.Bind("m_vipSoftTxt", popup->m_vipSoftTxt);
    layout.Bind("m_restoreBtn", popup->m_restoreBtn, Binding::Optional);
    layout.Bind("m_closeButton", popup->m_closeButton, Binding::Optional);
    return popup;
}

NoAdsPurchasedPopup* NoAdsPurchasedPopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<NoAdsPurchasedPopup>();
    popup->BindDialog(layout);
    return popup;
}

RestorePurchasePopup* RestorePurchasePopup::Build(const ScreenLayout& layout)
{
    auto* popup = layout.root()->Add<RestorePurchasePopup>();
    popup->BindDialog(layout);
    // The order is fixed by RestorePurchasePopup::Init, which takes index 0 for success and 1 for
    // nothing found.
    layout.Bind("Body/m_containers/Restored", popup->m_containers[0]);
    layout.Bind("Body/m_containers/NothingFound", popup->m_containers[1]);
    return popup;
}

} // namespace Orvane
