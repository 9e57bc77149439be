#include "game/app/PurchasingManager.h"

namespace Orvane
{
namespace PurchasingManagement
{

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone, OnProductBoughtDelegate)
{
    if (onInitDone)
    {
        onInitDone(false);
    }
}

void PurchasingManager::PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase)
{
    if (onPurchase)
    {
        onPurchase(PurchaseEvent{PurchaseEvent::Status::Fail, productId});
    }
}

void PurchasingManager::RestorePurchases(std::function<void(bool)> onComplete)
{
    if (onComplete)
    {
        onComplete(false);
    }
}

std::string PurchasingManager::getProductPriceString(const std::string&)
{
    return "none";
}
std::string PurchasingManager::getProductName(const std::string&)
{
    return "none";
}
double PurchasingManager::getProductPrice(const std::string&)
{
    return 0.0;
}
bool PurchasingManager::isSubscriptionActive(const std::string&)
{
    return false;
}
bool PurchasingManager::havePurchasingAgent()
{
    return false;
}
bool PurchasingManager::isInitialized()
{
    return false;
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

} // namespace Orvane
