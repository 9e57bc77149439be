#pragma once
// The store's popups: the VIP offer (the no-ads product and the VIP subscription with their store
// prices, and a restore of earlier purchases), the thank-you after a purchase, and the result of a
// restore. They reach the store only through PurchasingManager; what a purchase unlocks reaches the
// saved data through the store's product-bought callback (ApplicationManager::OnProductBought).
//
//   ui.OpenPopup<VIPTiersPopup>(0, false);                 // from the menu's VIP and no-ads buttons
//   ui.OpenPopup<RestorePurchasePopup>(0, false)->Init(restored);

#include "engine/event/Subscriptions.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/app/PurchasingManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIPopup.h"

#include <array>
#include <string>

namespace Orvane
{

class ScreenLayout;

/// The VIP offer.
class VIPTiersPopup : public AClosablePopup
{
public:
    /// Puts the popup on the layout's root and binds its fields to the layout's elements by name; a
    /// missing required element is a ContentError. The product ids are the store's.
    static VIPTiersPopup* Build(const ScreenLayout& layout);

    /// The processing popup's message while the store is asked.
    static constexpr const char* kOpeningStoreMessage = "Opening Store";

    // Designer-set fields.
    std::string m_noAdsProductString;
    /// Buys no-ads; its text is the product's price text.
    Engine::Ref<PushButton> m_noAdsBtn;
    /// Shown instead of the no-ads button once no-ads is owned.
    Engine::Ref<Engine::SceneObject> m_noAdsAlreadyPurchasedGO;
    std::string m_vipProductString;
    /// Buys the subscription; its text is the subscription's price text.
    Engine::Ref<PushButton> m_vipBtn;
    /// "+" and the subscription's coin bonus.
    Engine::Ref<Engine::Text> m_vipSoftTxt;
    /// Optional: restores earlier purchases and reports through RestorePurchasePopup.
    Engine::Ref<PushButton> m_restoreBtn;
    /// Optional: plays "Show" and "Hide".
    Engine::Ref<Engine::Animator> m_animator;

    /// Shows the no-ads button while the saved `noAds` is false, the already-purchased marker while true.
    void UpdatePage();
    void OnClickNoAds();
    void OnClickVIP();
    void OnClickRestore();
    /// The store's answer to a purchase started here.
    void OnPurchased(const PurchaseEvent& IAPEvent);
    /// The store's answer to a restore started here.
    void OnRestored(bool restored);

    /// True between a buy or restore click and the store's answer.
    bool waitingForStore() const { return m_waitingForStore; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void Buy(const std::string& productId);
    /// With the network alert switched on and the device offline: opens the alert in place of this
    /// popup and returns true.
    bool AlertIfStoreUnreachable();
    /// Blocks the popup and shows the processing popup, unless the store has answered already.
    void WaitForStore();
    void StopWaitingForStore();

    bool m_waitingForStore = false;
    /// Each request's number; an answer to an older one (the popup was closed and opened) is ignored.
    unsigned m_request = 0;
};

/// The thank-you after a successful purchase; its content is authored.
class NoAdsPurchasedPopup : public AInfoPopup
{
public:
    /// Puts the popup on the layout's root and binds its dialog.
    static NoAdsPurchasedPopup* Build(const ScreenLayout& layout);
};

/// The result of a restore: container 0 holds the message for a restore that brought purchases back,
/// container 1 the message for one that found nothing.
class RestorePurchasePopup : public AInfoPopup
{
public:
    /// Puts the popup on the layout's root and binds its dialog and its two messages.
    static RestorePurchasePopup* Build(const ScreenLayout& layout);

    std::array<Engine::Ref<Engine::SceneObject>, 2> m_containers;
    /// Shows the message that fits `restored`.
    void Init(bool restored);
};

} // namespace Orvane
