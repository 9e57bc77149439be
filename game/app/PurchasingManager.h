#pragma once
// The store façade. The store service behind it is connected to no store: it has no purchasing agent,
// nothing is ever bought, prices read "none" and 0. It still answers every call through its callbacks,
// at once, because the load sequence waits for the initialisation answer while the device is online.

#include <functional>
#include <string>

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

namespace PurchasingManagement
{
/// The store service. Here it connects to nothing and answers at once.
class PurchasingManager
{
public:
    /// Answers at once: initialisation failed (there is no store).
    static void Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate onProductBought);
    /// Answers at once with a failed purchase of `productId`.
    static void PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase);
    /// Answers at once: nothing restored.
    static void RestorePurchases(std::function<void(bool)> onComplete);
    static std::string getProductPriceString(const std::string& productId);
    static std::string getProductName(const std::string& productId);
    static double getProductPrice(const std::string& productId);
    static bool isSubscriptionActive(const std::string& productId);
    static bool havePurchasingAgent();
    static bool isInitialized();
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
};

} // namespace Orvane
