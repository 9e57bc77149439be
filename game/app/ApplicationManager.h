#pragma once
// The one application object. It lives in the first scene, survives every scene change and is reached
// through static accessors: the configuration, the asset catalogue, the player data, the main camera.
// It drives start-up (configuration, saved data, settings, the clock), saves one real second after the
// last request and at once on pause, quit and destruction, and is the only place currency changes.
//
//   ApplicationManager::AddSoftCurrency(250);          // saved a second later; onSoftChange raised
//   if (ApplicationManager::config().application.enableShop) { ... }

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/app/ASceneManager.h"
#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"
#include "game/data/GameDatas.h"

#include <cstdint>
#include <string>

namespace Orvane
{

/// The application object; exactly one survives.
class ApplicationManager : public Engine::Component
{
public:
    /// The product id of the no-ads purchase.
    static constexpr const char* kNoAdsProductId = "com.orvanix.gametemplate.noads";
    /// The product id of the VIP subscription.
    static constexpr const char* kVipProductId = "com.orvanix.gametemplate.vip";

    // Designer-set fields, filled by the first scene's builder before the object is activated.
    GameConfig m_gameConfig;
    GameAssets m_gameAssets;
    GameDatas m_gameDatas;
    bool m_isRewardedAvailable = false;
    Engine::Ref<Engine::Camera> m_mainCamera;

    // Run-time fields.
    bool m_purchasingInitialised = false;
    bool m_purchasingInitializationComplete = false;
    bool lastRewardedVideoAvailable = false;

    /// The surviving application object, or nullptr before its creation (or after its destruction).
    static ApplicationManager* singleton() { return s_singleton.Get(); }
    static bool isInitialized() { return singleton() != nullptr; }
    /// Accessors of the application object's assets; only valid while isInitialized().
    static GameConfig& config() { return singleton()->m_gameConfig; }
    static GameAssets& assets() { return singleton()->m_gameAssets; }
    static GameDatas& datas() { return singleton()->m_gameDatas; }
    static Engine::Camera* mainCamera() { return singleton() ? singleton()->m_mainCamera.Get() : nullptr; }
    static ASceneManager* currentSceneManager() { return s_currentSceneManager.Get(); }
    static void SetCurrentSceneManager(ASceneManager* current) { s_currentSceneManager = current; }
    /// Name of the active scene.
    static std::string currentScene();
    static const std::string& applicationVersion() { return config().application.version; }
    /// Culture used to format numbers for display.
    static const Engine::Culture* currentCulture() { return s_currentCulture; }
    static void SetCurrentCulture(const Engine::Culture* culture) { s_currentCulture = culture; }

    /// Loads the scene named after the enumerator.
    static void LoadScene(ASceneManager::Scene scene);
    /// Requests a save, then loads the named scene in place of the current one.
    static void LoadScene(const std::string& name);
    /// Requests a save one real second from now; requests less than a second apart make one write.
    static void SaveGameDatas() { s_timeBeforeSave = 1.0f; }
    /// Writes at once (and cancels the pending request): for what the player was just paid or sold, so
    /// that a kill a moment later loses nothing.
    static void SaveGameDatasNow();
    /// Seconds left before the pending save; 0 or less when none is pending.
    static float timeBeforeSave() { return s_timeBeforeSave; }
    /// Sets the mixer's "Master" to -80 dB.
    static void MuteSound();
    /// Sets "Master" to 0 dB when sound is on in the settings, else -80 dB.
    static void UnMuteSound();
    /// Asks the platform to end the application.
    static void Quit();

    /// Adds coins, stopping at the largest unsigned 64-bit total; requests a save, raises onSoftChange.
    static void AddSoftCurrency(std::uint64_t value);
    /// Removes coins without checking the balance (callers check affordability first).
    static void RemoveSoftCurrency(std::uint64_t value);
    /// Pays a won level's coins: the coins and the lifetime collect (each stopping at its largest
    /// value), the level's pending payout cleared, written at once.
    static void CreditLevelCoins(std::uint64_t amount);
    /// Adds to the second currency, stopping at the largest total, as AddSoftCurrency.
    static void AddHardCurrency(std::uint64_t value);
    static void RemoveHardCurrency(std::uint64_t value);
    /// Raised with the new total after every change.
    static inline Engine::Event<std::uint64_t> onSoftChange;
    static inline Engine::Event<std::uint64_t> onHardChange;

    // Clock and launch bookkeeping.
    /// The launch time plus the whole seconds of real time since the process started.
    static std::uint32_t utcTime();
    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }
    static bool newDay() { return s_newDay; }
    /// Seconds; negative when the device clock went backwards.
    static std::int64_t timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }
    static std::int64_t timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static inline Engine::Event<> onUTCTimeUpdated;
    static bool canTakeOfflineEarning() { return s_canTakeOfflineEarning; }
    static bool oeNeedToBeClaimed() { return s_oeNeedToBeClaimed; }
    static void SetOeNeedToBeClaimed(bool value) { s_oeNeedToBeClaimed = value; }
    /// 1970-01-01 00:00:00 UTC plus `timeStamp` seconds.
    static Engine::UtcDateTime ConvertTimeStampToDateTime(std::uint32_t timeStamp);
    /// The launch check: first launch, consecutive days (counted from the last launch or return, then
    /// stamped with this launch), new day, time away.
    void CheckAppLaunchTimes();
    /// The return-to-foreground check.
    void CheckAppFocusTimes();
    /// Stamps the departure time and writes at once (nothing before the launch check has run).
    void SetupOffineEarningValues();

    // Advertisement, store and network gates.
    static bool networkReachable();
    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchInterstitial() { return false; }
    static bool canWatchRewardedVideo();
    static bool isPurchasingEnabled() { return config().application.enablePurchasing; }
    static bool PurchasingInitialised() { return singleton() && singleton()->m_purchasingInitialised; }
    static inline Engine::Event<bool> onRewardedVideoAvailabilityChange;
    static inline Engine::Event<bool> onInAppPurchaseAvailabilityChange;
    /// Raised when no-ads or the VIP subscription is unlocked (the shop and the menu refresh on it).
    static inline Engine::Event<> onVipBought;
    static void OnPurchasingManagerInitializationComplete(bool isInitialized);
    /// The store's product-bought callback: no-ads and the VIP subscription unlock; any other id is
    /// logged as an error and ignored.
    static void OnProductBought(const std::string& productId);
    /// Sets the saved `noAds`, requests a save, raises onVipBought.
    static void UnlockNoAds();
    /// Sets the saved `subscribed` (paying the offer's coin bonus when it was not set), requests a save,
    /// raises onVipBought.
    static void UnlockVip();
    /// Applies, silently and once, every product the store says is owned but the saved data does not
    /// show (a purchase answered just before the game was killed); run when the store is ready.
    static void ReconcileOwnedProducts();

    /// Puts every static back to its process-start value (a fresh runtime in tests).
    static void ResetStatics();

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
    static std::uint32_t UtcNow();

    static inline Engine::Ref<ApplicationManager> s_singleton;
    static inline Engine::Ref<ASceneManager> s_currentSceneManager;
    static inline float s_timeBeforeSave = 0.0f;
    static inline const Engine::Culture* s_currentCulture = nullptr;
    static inline bool s_canTakeOfflineEarning = true;
    static inline bool s_oeNeedToBeClaimed = false;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline bool s_newDay = false;
    static inline std::int64_t s_timeSinceLastAppQuit = 0;
    static inline std::int64_t s_timeSinceFirstLaunch = 0;
};

} // namespace Orvane
