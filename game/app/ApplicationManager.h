#pragma once
// The one application object of a runtime. It lives in the first scene, survives every scene change and
// is reached through static accessors: the configuration, the asset catalogue, the player data, the main
// camera. It drives start-up (configuration, saved data, settings, the clock) and hands the frame, pause,
// quit and destruction to the services it is made of, each a runtime extension of its own:
//   Wallet        the currencies and onSoftChange / onHardChange (the only place currency changes)
//   LaunchClock   utcTime, the launch and return checks, onUTCTimeUpdated
//   SaveSchedule  one write a real second after the last request, or at once
//   PurchasingManager  the store gate: the store, what its answers unlock, onVipBought
// The static names below are the design's; each answers the current runtime's object, so a new runtime
// starts from a clean world and tests need no resets.
//
//   ApplicationManager::AddSoftCurrency(250);          // saved a second later; onSoftChange raised
//   if (ApplicationManager::config().application.enableShop) { ... }

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/app/ASceneManager.h"
#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"
#include "game/app/LaunchClock.h"
#include "game/app/PurchasingManager.h"
#include "game/app/SaveSchedule.h"
#include "game/app/Wallet.h"
#include "game/data/GameDatas.h"

#include <cstdint>
#include <string>

namespace Orvane
{

/// The application object; exactly one survives in a runtime.
class ApplicationManager : public Engine::Component
{
public:
    /// The product id of the no-ads purchase.
    static constexpr const char* kNoAdsProductId = PurchasingManager::kNoAdsProductId;
    /// The product id of the VIP subscription.
    static constexpr const char* kVipProductId = PurchasingManager::kVipProductId;

    // Designer-set fields, filled by the first scene's builder before the object is activated.
    GameConfig m_gameConfig;
    GameAssets m_gameAssets;
    GameDatas m_gameDatas;
    bool m_isRewardedAvailable = false;
    Engine::Ref<Engine::Camera> m_mainCamera;

    // Run-time fields.
    bool lastRewardedVideoAvailable = false;

    /// The current runtime's surviving application object, or nullptr before its creation (or after its
    /// destruction).
    static ApplicationManager* singleton();
    static bool isInitialized() { return singleton() != nullptr; }
    /// Accessors of the application object's assets; only valid while isInitialized().
    static GameConfig& config() { return singleton()->m_gameConfig; }
    static GameAssets& assets() { return singleton()->m_gameAssets; }
    static GameDatas& datas() { return singleton()->m_gameDatas; }
    static Engine::Camera* mainCamera() { return singleton() ? singleton()->m_mainCamera.Get() : nullptr; }
    /// The scene manager that registered last in the current runtime (see ASceneManager), or nullptr.
    static ASceneManager* currentSceneManager();
    static void SetCurrentSceneManager(ASceneManager* current);
    /// Name of the active scene.
    static std::string currentScene();
    static const std::string& applicationVersion() { return config().application.version; }
    /// Culture used to format numbers for display in the current runtime (chosen at creation).
    static const Engine::Culture* currentCulture();
    static void SetCurrentCulture(const Engine::Culture* culture);

    /// Loads the scene named after the enumerator.
    static void LoadScene(ASceneManager::Scene scene);
    /// Requests a save, then loads the named scene in place of the current one.
    static void LoadScene(const std::string& name);
    /// Requests a save one real second from now; requests less than a second apart make one write.
    static void SaveGameDatas() { SaveSchedule::Current().Request(); }
    /// Writes at once (and cancels the pending request): for what the player was just paid or sold, so
    /// that a kill a moment later loses nothing.
    static void SaveGameDatasNow();
    /// Seconds left before the pending save; 0 or less when none is pending.
    static float timeBeforeSave() { return SaveSchedule::Current().timeBeforeSave(); }
    /// Sets the mixer's "Master" to -80 dB.
    static void MuteSound();
    /// Sets "Master" to 0 dB when sound is on in the settings, else -80 dB.
    static void UnMuteSound();
    /// Asks the platform to end the application.
    static void Quit();

    // The currencies: the current runtime's Wallet.
    /// Adds coins, stopping at the largest unsigned 64-bit total; requests a save, raises onSoftChange.
    static void AddSoftCurrency(std::uint64_t value) { Wallet::Current().AddSoftCurrency(value); }
    /// Removes coins without checking the balance (callers check affordability first).
    static void RemoveSoftCurrency(std::uint64_t value) { Wallet::Current().RemoveSoftCurrency(value); }
    /// Pays a won level's coins: the coins and the lifetime collect (each stopping at its largest
    /// value), the level's pending payout cleared, written at once.
    static void CreditLevelCoins(std::uint64_t amount) { Wallet::Current().CreditLevelCoins(amount); }
    /// Adds to the second currency, stopping at the largest total, as AddSoftCurrency.
    static void AddHardCurrency(std::uint64_t value) { Wallet::Current().AddHardCurrency(value); }
    static void RemoveHardCurrency(std::uint64_t value) { Wallet::Current().RemoveHardCurrency(value); }
    /// Raised with the new total after every change.
    static Engine::Event<std::uint64_t>& onSoftChange() { return Wallet::Current().onSoftChange; }
    static Engine::Event<std::uint64_t>& onHardChange() { return Wallet::Current().onHardChange; }

    // Clock and launch bookkeeping: the current runtime's LaunchClock.
    /// The launch time plus the whole seconds of real time since the process started.
    static std::uint32_t utcTime() { return LaunchClock::Current().utcTime(); }
    static bool utcInitialized() { return LaunchClock::Current().utcInitialized(); }
    static std::uint32_t utcLaunchTime() { return LaunchClock::Current().utcLaunchTime(); }
    static bool newDay() { return LaunchClock::Current().newDay(); }
    /// Seconds; negative when the device clock went backwards.
    static std::int64_t timeSinceLastAppQuit() { return LaunchClock::Current().timeSinceLastAppQuit(); }
    static std::int64_t timeSinceFirstLaunch() { return LaunchClock::Current().timeSinceFirstLaunch(); }
    static Engine::Event<>& onUTCTimeUpdated() { return LaunchClock::Current().onUTCTimeUpdated; }
    static bool canTakeOfflineEarning() { return LaunchClock::Current().canTakeOfflineEarning(); }
    static bool oeNeedToBeClaimed() { return LaunchClock::Current().oeNeedToBeClaimed(); }
    static void SetOeNeedToBeClaimed(bool value) { LaunchClock::Current().SetOeNeedToBeClaimed(value); }
    /// 1970-01-01 00:00:00 UTC plus `timeStamp` seconds.
    static Engine::UtcDateTime ConvertTimeStampToDateTime(std::uint32_t timeStamp);
    /// The launch check on this object's player data.
    void CheckAppLaunchTimes() { LaunchClock::Current().CheckAppLaunchTimes(m_gameDatas); }
    /// The return-to-foreground check.
    void CheckAppFocusTimes() { LaunchClock::Current().CheckAppFocusTimes(m_gameDatas); }
    /// Stamps the departure time and writes at once (nothing before the launch check has run).
    void SetupOffineEarningValues() { LaunchClock::Current().SetupOffineEarningValues(m_gameDatas); }

    // Advertisement, store and network gates.
    static bool networkReachable();
    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchInterstitial() { return false; }
    static bool canWatchRewardedVideo();
    /// Raised by the once-a-second availability poll when the answer of canWatchRewardedVideo changes.
    static Engine::Event<bool>& onRewardedVideoAvailabilityChange();
    static bool isPurchasingEnabled() { return config().application.enablePurchasing; }
    /// The store answered its initialisation with a success (the current runtime's PurchasingManager).
    static bool PurchasingInitialised()
    {
        return isInitialized() && PurchasingManager::Current().purchasingInitialised();
    }
    static Engine::Event<bool>& onInAppPurchaseAvailabilityChange()
    {
        return PurchasingManager::Current().onInAppPurchaseAvailabilityChange;
    }
    /// Raised when no-ads or the VIP subscription is unlocked (the shop and the menu refresh on it).
    static Engine::Event<>& onVipBought() { return PurchasingManager::Current().onVipBought; }
    static void OnPurchasingManagerInitializationComplete(bool isInitialized)
    {
        PurchasingManager::Current().OnPurchasingManagerInitializationComplete(isInitialized);
    }
    /// The store's product-bought callback: no-ads and the VIP subscription unlock; any other id is
    /// logged as an error and ignored.
    static void OnProductBought(const std::string& productId)
    {
        PurchasingManager::Current().OnProductBought(productId);
    }
    /// Sets the saved `noAds`, writes at once, raises onVipBought.
    static void UnlockNoAds() { PurchasingManager::Current().UnlockNoAds(); }
    /// Sets the saved `subscribed` (paying the offer's coin bonus when it was not set), writes at once,
    /// raises onVipBought.
    static void UnlockVip() { PurchasingManager::Current().UnlockVip(); }
    /// Applies, silently and once, every product the store says is owned but the saved data does not
    /// show (a purchase answered just before the game was killed); run when the store is ready.
    static void ReconcileOwnedProducts() { PurchasingManager::Current().ReconcileOwnedProducts(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadRoutine();
    Engine::Routine RewardedVideoAvailabilityPoll();
    void OnGameDatasLoaded();
    void OnSceneLoaded(const std::string& name);
    void OnSceneReady();
    /// Pays the coins of a level won last time but not collected (the game stopped on the win panel).
    void PayPendingLevelCoins();
    void RunCultureCheck();
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
