#include "game/app/PurchasingManager.h"

#include "game/app/ApplicationManager.h"

#include <utility>

namespace Orvane
{
std::vector<Engine::StoreProduct> StoreProducts()
{
    return {
        {ApplicationManager::kNoAdsProductId, Engine::ProductKind::NonConsumable, "No Ads", "$2.99"},
        {ApplicationManager::kVipProductId, Engine::ProductKind::Subscription, "VIP", "$4.99/week"},
    };
}

namespace PurchasingManagement
{

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone,
                                   OnProductBoughtDelegate onProductBought)
{
    Engine::Store::Initialize(StoreProducts(), std::move(onInitDone), std::move(onProductBought));
}

void PurchasingManager::PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase)
{
    Engine::Store::Purchase(productId,
                            [onPurchase = std::move(onPurchase)](const Engine::StorePurchaseResult& result)
                            {
                                if (onPurchase)
                                {
                                    onPurchase(PurchaseEvent{result.success ? PurchaseEvent::Status::Success
                                                                            : PurchaseEvent::Status::Fail,
                                                             result.productId});
                                }
                            });
}

void PurchasingManager::RestorePurchases(std::function<void(bool)> onComplete)
{
    Engine::Store::Restore(std::move(onComplete));
}

std::string PurchasingManager::getProductPriceString(const std::string& productId)
{
    return Engine::Store::PriceText(productId);
}
std::string PurchasingManager::getProductName(const std::string& productId)
{
    return Engine::Store::Title(productId);
}
double PurchasingManager::getProductPrice(const std::string&)
{
    return 0.0;
}
bool PurchasingManager::isSubscriptionActive(const std::string& productId)
{
    return Engine::Store::IsSubscriptionActive(productId);
}
bool PurchasingManager::havePurchasingAgent()
{
    return Engine::Store::HasPurchasingAgent();
}
bool PurchasingManager::isInitialized()
{
    return Engine::Store::IsInitialized();
}
std::vector<std::string> PurchasingManager::OwnedProducts()
{
    return Engine::Store::OwnedProducts();
}

} // namespace PurchasingManagement

using Store = PurchasingManagement::PurchasingManager;

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone,
                                   OnProductBoughtDelegate onProductBought)
{
    onProductBoughtCallback = std::move(onProductBought);
    Store::Initialize(std::move(onInitDone),
                      [](const std::string& productId)
                      {
                          if (onProductBoughtCallback)
                          {
                              onProductBoughtCallback(productId);
                          }
                      });
}

void PurchasingManager::PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase)
{
    onPurchaseCallBack = std::move(onPurchase);
    Store::PurchaseProduct(productId,
                           [](const PurchaseEvent& event)
                           {
                               if (onPurchaseCallBack)
                               {
                                   onPurchaseCallBack(event);
                               }
                           });
}

void PurchasingManager::RestorePurchases(std::function<void(bool)> onComplete)
{
    Store::RestorePurchases(std::move(onComplete));
}
std::string PurchasingManager::getProductPriceString(const std::string& id)
{
    return Store::getProductPriceString(id);
}
std::string PurchasingManager::getProductName(const std::string& id)
{
    return Store::getProductName(id);
}
double PurchasingManager::getProductPrice(const std::string&)
{
    return 0.0;
}
bool PurchasingManager::isSubscriptionActive(const std::string& id)
{
    return Store::isSubscriptionActive(id);
}
bool PurchasingManager::havePurchasingAgent()
{
    return Store::havePurchasingAgent();
}
bool PurchasingManager::isInitialized()
{
    return Store::isInitialized();
}
std::vector<std::string> PurchasingManager::OwnedProducts()
{
    return Store::OwnedProducts();
}

} // namespace Orvane
