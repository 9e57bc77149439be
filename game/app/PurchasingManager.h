#pragma once
// The store gate: the game's one way to the platform's store (engine/platform/Store.h), and what the
// store's answers do. By default that store connects to nothing: there is no purchasing agent, nothing
// is ever bought, prices read "none" and 0, and every call is still answered through its callback, at
// once, because the load sequence waits for the initialisation answer while the device is online. With
// `--store sandbox` a local test store prices the game's products and answers purchases and restores
// after about a second.
//
//   PurchasingManager::PurchaseProduct(id, [](const PurchaseEvent& event) { ... });
//   ApplicationManager::onVipBought().Add<&ShopPanel::UpdatePageOnVIPPurchased>(this);
//
// The callbacks, the store's readiness and the events belong to the current runtime (the gate is a
// runtime extension); the operations are static and act on the current runtime's gate.

#include "engine/event/Event.h"
#include "engine/platform/Store.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvane
{

/// A purchase outcome handed to purchase callbacks.
struct PurchaseEvent
{
    enum class Status
    {
        Success = 0,
        Fail = 1
    };
    Status type = Status::Fail;
    std::string productId;
};

using OnInitializationDoneDelegate = std::function<void(bool isInitialized)>;
using OnProductBoughtDelegate = std::function<void(const std::string& productId)>;
using OnPurchaseEventDelegate = std::function<void(const PurchaseEvent& event)>;

/// The products the game sells: the no-ads product and the VIP subscription, with the titles and
/// prices the sandbox store shows.
std::vector<Engine::StoreProduct> StoreProducts();

/// The store gate of one runtime.
class PurchasingManager
{
public:
    /// The product id of the no-ads purchase.
    static constexpr const char* kNoAdsProductId = "com.orvanix.gametemplate.noads";
    /// The product id of the VIP subscription.
    static constexpr const char* kVipProductId = "com.orvanix.gametemplate.vip";

    /// The current runtime's gate.
    static PurchasingManager& Current();

    // ---- The store -------------------------------------------------------------------------------

    /// Keeps `onProductBought` as onProductBoughtCallback, lists the game's products and starts the
    /// store; `onInitDone` answers once (without a store: false, at once).
    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    /// Keeps `onPurchase` as onPurchaseCallBack and buys `productId`; it answers once with Success or
    /// Fail (without a store: Fail, at once).
    static void PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase);
    /// Delivers owned products through the product-bought callback, then `onComplete(anythingRestored)`.
    static void RestorePurchases(std::function<void(bool)> onComplete);
    static std::string getProductPriceString(const std::string& productId);
    static std::string getProductName(const std::string& productId);
    /// Always 0.
    static double getProductPrice(const std::string& productId);
    static bool isSubscriptionActive(const std::string& productId);
    static bool havePurchasingAgent();
    static bool isInitialized();
    /// The product ids the store holds as owned (nothing without a store).
    static std::vector<std::string> OwnedProducts();

    /// The product-bought callback given at initialisation.
    OnProductBoughtDelegate onProductBoughtCallback;
    /// The callback of the purchase in progress.
    OnPurchaseEventDelegate onPurchaseCallBack;

    // ---- What the answers do ---------------------------------------------------------------------

    /// True once the store answered its initialisation.
    bool purchasingInitializationComplete() const { return m_purchasingInitializationComplete; }
    /// True when that answer was a success.
    bool purchasingInitialised() const { return m_purchasingInitialised; }
    /// Raised with the store's initialisation answer.
    Engine::Event<bool> onInAppPurchaseAvailabilityChange;
    /// Raised when no-ads or the VIP subscription is unlocked (the shop and the menu refresh on it).
    Engine::Event<> onVipBought;

    /// The initialisation answer: logged and kept; on success the owned products are reconciled.
    void OnPurchasingManagerInitializationComplete(bool isInitialized);
    /// The product-bought answer: no-ads and the VIP subscription unlock; any other id is logged as an
    /// error and ignored.
    void OnProductBought(const std::string& productId);
    /// Sets the saved `noAds`, writes at once, raises onVipBought.
    void UnlockNoAds();
    /// Sets the saved `subscribed` (paying the offer's coin bonus when it was not set), writes at once,
    /// raises onVipBought.
    void UnlockVip();
    /// Applies, silently and once, every product the store says is owned but the saved data does not
    /// show (a purchase answered just before the game was killed); run when the store is ready. Nothing
    /// without the application object.
    void ReconcileOwnedProducts();

private:
    bool m_purchasingInitialised = false;
    bool m_purchasingInitializationComplete = false;
};

} // namespace Orvane
