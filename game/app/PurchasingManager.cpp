/*
 * Passes purchase requests on to Engine::Store and turns owned or bought product ids into saved
 * unlocks. Initialize and PurchaseProduct park their callbacks in the current runtime's gate,
 * where the store's answers look them up. Unlocking goes through OnProductBought, which picks the
 * unlock by id; each unlock changes the player data, saves it and then raises onVipBought.
 * ReconcileOwnedProducts feeds the same path with products the store holds but the data lacks.
 */
#include "game/app/PurchasingManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

#include <utility>

namespace Orvane
{
// These ids are the ones OnProductBought and ReconcileOwnedProducts compare against. A product
// added here also needs a branch in both, or its purchase is only logged as an error and
// reconciling skips it.
std::vector<Engine::StoreProduct> StoreProducts()
{
    return {
        {PurchasingManager::kNoAdsProductId, Engine::ProductKind::NonConsumable, "No Ads", "$2.99"},
        {PurchasingManager::kVipProductId, Engine::ProductKind::Subscription, "VIP", "$4.99/week"},
    };
}

PurchasingManager& PurchasingManager::Current()
{
    return Engine::Runtime::CurrentExtension<PurchasingManager>();
}

// ---- The store -----------------------------------------------------------------------------------

void PurchasingManager::Initialize(OnInitializationDoneDelegate onInitDone,
                                   OnProductBoughtDelegate onProductBought)
{
    // The store answers into the gate of the runtime that started it; both live as long as it does.
    PurchasingManager* gate = &Current();
    // Kept before the store starts, because the answer can arrive during the Initialize call
    // itself.
    gate->onProductBoughtCallback = std::move(onProductBought);
    Engine::Store::Initialize(StoreProducts(), std::move(onInitDone),
                              [gate](const std::string& productId)
                              {
                                  // The callback is read from the gate when the answer arrives,
                                  // not copied into the lambda, so a later replacement takes
                                  // effect. Calling an empty std::function would throw, hence the
                                  // test.
                                  if (gate->onProductBoughtCallback)
                                  {
                                      gate->onProductBoughtCallback(productId);
                                  }
                              });
}

void PurchasingManager::PurchaseProduct(const std::string& productId, OnPurchaseEventDelegate onPurchase)
{
    PurchasingManager* gate = &Current();
    // Stored before Purchase for the same reason: without a purchasing agent the failure is
    // answered at once.
    gate->onPurchaseCallBack = std::move(onPurchase);
    Engine::Store::Purchase(productId,
                            [gate](const Engine::StorePurchaseResult& result)
                            {
                                if (gate->onPurchaseCallBack)
                                {
                                    gate->onPurchaseCallBack(
                                        PurchaseEvent{result.success ? PurchaseEvent::Status::Success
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
// The id is ignored; the price exists only as text, from getProductPriceString.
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

// ---- What the answers do -------------------------------------------------------------------------

void PurchasingManager::OnPurchasingManagerInitializationComplete(bool isInitialized)
{
    Engine::Log::Info(std::string("ApplicationManager - Purchasing Manager initialized [") +
                      (isInitialized ? "True" : "False") + "]");
    // Set on failure too, since it records that an answer came, while the next flag records what
    // it was. Both are set before the event, so listeners reading them see the new state.
    m_purchasingInitializationComplete = true;
    m_purchasingInitialised = isInitialized;
    if (isInitialized)
    {
        // Runs before the event is raised, so availability listeners already find owned products
        // unlocked.
        ReconcileOwnedProducts();
    }
    onInAppPurchaseAvailabilityChange.Raise(isInitialized);
}

void PurchasingManager::ReconcileOwnedProducts()
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    // A reference to the live record, so an unlock made in one pass of the loop is seen by the
    // next, and an id listed twice is applied once.
    const GameDatas& data = ApplicationManager::datas();
    for (const std::string& productId : OwnedProducts())
    {
        const bool applied = (productId == kNoAdsProductId && data.noAds()) ||
                             (productId == kVipProductId && data.subscribed());
        // With noAds saved but subscribed not, an owned no-ads id is skipped and an owned VIP id
        // goes on to OnProductBought. Unknown ids stop here and never reach its error log.
        if (applied || (productId != kNoAdsProductId && productId != kVipProductId))
        {
            continue;
        }
        Engine::Log::Info("ApplicationManager - owned product [" + productId +
                          "] was not applied; applied now");
        OnProductBought(productId);
    }
}

void PurchasingManager::OnProductBought(const std::string& productId)
{
    Engine::Log::Info("ApplicationManager - IAP Product bought [" + productId + "]");
    if (productId == kNoAdsProductId)
    {
        UnlockNoAds();
    }
    else if (productId == kVipProductId)
    {
        UnlockVip();
    }
    else
    {
        Engine::Log::Error("ApplicationManager - Unrecognized product id");
    }
}

void PurchasingManager::UnlockVip()
{
    // The offer's coin bonus is paid once, when the subscription starts; a restore of a subscription
    // already known pays nothing.
    GameDatas& data = ApplicationManager::datas();
    // Must be read before SetSubscribed, which would otherwise make every call look like a known
    // subscription and the bonus would never be paid.
    const bool starts = !data.subscribed();
    data.SetSubscribed(true);
    if (starts)
    {
        ApplicationManager::AddSoftCurrency(ApplicationManager::config().meta.vipSoftReward);
    }
    // One save after both changes, so the subscription and its bonus are written together;
    // listeners are told only afterwards.
    ApplicationManager::SaveGameDatasNow();
    onVipBought.Raise();
}

// Does not look at the earlier state: a repeated call leaves noAds set, but saves and raises the
// event again.
void PurchasingManager::UnlockNoAds()
{
    ApplicationManager::datas().SetNoAds(true);
    ApplicationManager::SaveGameDatasNow();
    onVipBought.Raise();
}

} // namespace Orvane
