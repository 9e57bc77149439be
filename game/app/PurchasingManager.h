#pragma once
// The store façade and the store service behind it, over the platform's store (engine/platform/Store.h).
// By default that store connects to nothing: there is no purchasing agent, nothing is ever bought, prices
// read "none" and 0, and every call is still answered through its callback, at once, because the load
// sequence waits for the initialisation answer while the device is online. With `--store sandbox` a
// local test store prices the game's products and answers purchases and restores after about a second.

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

namespace PurchasingManagement
{
/// The store service, over the platform's store.
class PurchasingManager
{
public:
    /// Lists the game's products and starts the store; `onInitDone` answers once (without a store:
    /// false, at once).
    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    /// Buys `productId`; `onPurchase` answers once with Success or Fail (without a store: Fail, at once).
    static void PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase);
    /// Delivers owned products through the product-bought callback, then `onComplete(anythingRestored)`.
    static void RestorePurchases(std::function<void(bool)> onComplete);
    static std::string getProductPriceString(const std::string& productId);
    static std::string getProductName(const std::string& productId);
    static double getProductPrice(const std::string& productId);
    static bool isSubscriptionActive(const std::string& productId);
    static bool havePurchasingAgent();
    static bool isInitialized();
    /// The product ids the store holds as owned (nothing without a store).
    static std::vector<std::string> OwnedProducts();
};
} // namespace PurchasingManagement

/// The façade the game talks to.
class PurchasingManager
{
public:
    /// The product-bought callback given at initialisation.
    static inline OnProductBoughtDelegate onProductBoughtCallback;
    /// The callback of the purchase in progress.
    static inline OnPurchaseEventDelegate onPurchaseCallBack;

    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    static void PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase);
    static void RestorePurchases(std::function<void(bool)> onComplete);
    static std::string getProductPriceString(const std::string& productId);
    static std::string getProductName(const std::string& productId);
    /// Always 0.
    static double getProductPrice(const std::string& productId);
    static bool isSubscriptionActive(const std::string& productId);
    static bool havePurchasingAgent();
    static bool isInitialized();
    /// The product ids the store holds as owned, to set right what a killed game did not save.
    static std::vector<std::string> OwnedProducts();
};

} // namespace Orvane
