#include "game/app/ApplicationManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Services.h"
#include "game/app/PurchasingManager.h"

#include <cmath>
#include <limits>

namespace Orvane
{
namespace
{
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

// A total that would pass the largest value stays there: wrapping round would take everything away.
std::uint64_t SaturatingAdd(std::uint64_t total, std::uint64_t value)
{
    return value > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                      : total + value;
}
} // namespace

void ApplicationManager::ResetStatics()
{
    s_singleton.Reset();
    s_currentSceneManager.Reset();
    s_timeBeforeSave = 0.0f;
    s_currentCulture = nullptr;
    s_canTakeOfflineEarning = true;
    s_oeNeedToBeClaimed = false;
    s_utcInitialized = false;
    s_utcLaunchTime = 0;
    s_newDay = false;
    s_timeSinceLastAppQuit = 0;
    s_timeSinceFirstLaunch = 0;
    onSoftChange.Clear();
    onHardChange.Clear();
    onUTCTimeUpdated.Clear();
    onRewardedVideoAvailabilityChange.Clear();
    onInAppPurchaseAvailabilityChange.Clear();
    onVipBought.Clear();
    GameDatas::onLoadComplete.Clear();
    GameDatas::onEquipUnlockableContent.Clear();
    ASceneManager::onSceneReady.Clear();
}

// ---- Creation, start and the load sequence -------------------------------------------------------

void ApplicationManager::OnCreate()
{
    if (singleton() != nullptr && singleton() != this)
    {
        Engine::Destroy(&sceneObject());
        return;
    }
    Engine::Analytics::Initialize();
    Engine::Social::Initialize([](bool) { Engine::Social::ReportAppActivation(); });
    s_singleton = this;
    Engine::KeepAcrossSceneLoads(&sceneObject());
    Engine::Runtime::Current()->onSceneLoaded.Add<&ApplicationManager::OnSceneLoaded>(this);
    ASceneManager::onSceneReady.Add<&ApplicationManager::OnSceneReady>(this);
    RunCultureCheck();
    // Step 7 (a run-time copy of the configuration) only matters inside an authoring editor, where
    // run-time changes could reach the authored asset; the shipped asset here is already a copy.
    m_gameConfig.Inititialize();
    m_gameDatas.SetAudioMixer(&Engine::AudioMixer::Main());
    m_gameDatas.SetContentTypeCount(m_gameAssets.unlockableContentInfoArray.size());
    m_gameDatas.SetContentCatalogue(&m_gameAssets.unlockableContentInfoArray,
                                    [this](UnlockableContentType type, int index)
                                    {
                                        return static_cast<std::int32_t>(type) ==
                                                   m_gameConfig.ui.firstChestItemTypeIndex &&
                                               index == m_gameConfig.ui.firstChestItemIndex;
                                    });
    StartRoutine(RewardedVideoAvailabilityPoll());
}

void ApplicationManager::OnSceneLoaded(const std::string&) {}
void ApplicationManager::OnSceneReady() {}

void ApplicationManager::RunCultureCheck()
{
    s_currentCulture = &Engine::Cultures::ChooseCulture(Engine::Device::SystemLanguage());
}

void ApplicationManager::OnStart()
{
    if (singleton() != this)
    {
        return;
    }
    GameDatas::onLoadComplete.Add<&ApplicationManager::OnGameDatasLoaded>(this);
    m_gameDatas.LoadDatas();
}

void ApplicationManager::OnGameDatasLoaded()
{
    StartRoutine(LoadRoutine());
}

Engine::Routine ApplicationManager::LoadRoutine()
{
    Engine::Haptics::SetHapticsActive(m_gameDatas.isVibrationActive());
    if (!isPurchasingEnabled())
    {
        co_await Engine::NextFrame{};
    }
    else
    {
        PurchasingManager::Initialize(&ApplicationManager::OnPurchasingManagerInitializationComplete,
                                      &ApplicationManager::OnProductBought);
        do
        {
            co_await Engine::NextFrame{};
        } while (!m_purchasingInitializationComplete && networkReachable());
    }

    Engine::RatingPromptSettings rating;
    rating.minimumCustomEventCount = 0;
    rating.postponeCooldownHours = 8.0f;
    rating.delayAfterLaunchHours = 1.0f / 30.0f;
    Engine::RatingPrompt::SetSettings(rating);
    Engine::RatingPrompt::Initialize();

    for (UnlockableContentInfo& info : m_gameAssets.unlockableContentInfoArray)
    {
        for (UnlockableContent& content : info.unlockableContentArray)
        {
            content.unlockableContentType = info.unlockableContentType;
        }
    }

    m_gameDatas.SetSessionCount(m_gameDatas.sessionCount() + 1);
    m_gameDatas.LoadSettings();

    Engine::Application::SetTargetFrameRate(m_gameConfig.application.targetFrameRate);
    Engine::Application::SetVSyncCount(1);
    Engine::Time::SetStepSeconds(1.0f / static_cast<float>(Engine::Application::targetFrameRate()));

    CheckAppLaunchTimes();
    PayPendingLevelCoins();
}

void ApplicationManager::PayPendingLevelCoins()
{
    const std::int32_t pending = m_gameDatas.pendingLevelCoins();
    if (pending <= 0)
    {
        return;
    }
    Engine::Log::Info("ApplicationManager - paid the " + std::to_string(pending) +
                      " coins of the last won level, left before they were collected");
    CreditLevelCoins(static_cast<std::uint64_t>(pending));
}

// ---- Per frame: the save count-down ---------------------------------------------------------------

void ApplicationManager::OnFrame()
{
    if (s_timeBeforeSave > 0.0f)
    {
        s_timeBeforeSave -= Engine::Time::realFrameSeconds();
        if (s_timeBeforeSave <= 0.0f)
        {
            m_gameDatas.SaveDatas();
        }
    }
}

// ---- Pause, resume, quit, destruction ------------------------------------------------------------

void ApplicationManager::OnAppPause(bool paused)
{
    Engine::Log::Info(std::string("OnApplicationPause : ") + BoolText(paused));
    if (paused)
    {
        if (!s_oeNeedToBeClaimed)
        {
            SetupOffineEarningValues();
        }
        m_gameDatas.SaveDatas();
    }
    else if (s_utcInitialized)
    {
        CheckAppFocusTimes();
    }
    else
    {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnAppQuit()
{
    if (!s_oeNeedToBeClaimed)
    {
        SetupOffineEarningValues();
    }
    m_gameDatas.SaveDatas();
}

void ApplicationManager::OnDestroy()
{
    if (singleton() != this)
    {
        return; // a second application object that lost at creation holds nothing to save
    }
    m_gameDatas.SaveDatas();
}

// ---- Scenes, sound, quitting ---------------------------------------------------------------------

std::string ApplicationManager::currentScene()
{
    Engine::Scene* scene = Engine::Runtime::Current()->ActiveScene();
    return scene ? scene->name() : std::string();
}

void ApplicationManager::LoadScene(ASceneManager::Scene scene)
{
    LoadScene(ASceneManager::SceneName(scene));
}

void ApplicationManager::LoadScene(const std::string& name)
{
    SaveGameDatas();
    Engine::Runtime::Current()->LoadScene(name);
}

void ApplicationManager::MuteSound()
{
    Engine::AudioMixer::Main().SetDecibels("Master", -80.0f);
}

void ApplicationManager::UnMuteSound()
{
    const bool active = isInitialized() && datas().isSoundActive();
    Engine::AudioMixer::Main().SetDecibels("Master", active ? 0.0f : -80.0f);
}

void ApplicationManager::Quit()
{
    Engine::Application::Quit();
}

// ---- Currency ------------------------------------------------------------------------------------

void ApplicationManager::AddSoftCurrency(std::uint64_t value)
{
    GameDatas& data = datas();
    data.SetSoftCurrency(SaturatingAdd(data.softCurrency(), value));
    SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
}

void ApplicationManager::CreditLevelCoins(std::uint64_t amount)
{
    GameDatas& data = datas();
    constexpr std::uint32_t kMaxLifetime = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t lifetime = data.lifeTimeCollect();
    data.SetLifeTimeCollect(amount >= kMaxLifetime - lifetime ? kMaxLifetime
                                                               : lifetime + static_cast<std::uint32_t>(amount));
    data.SetPendingLevelCoins(0);
    AddSoftCurrency(amount);
    SaveGameDatasNow();
}

void ApplicationManager::SaveGameDatasNow()
{
    s_timeBeforeSave = 0.0f;
    if (isInitialized())
    {
        datas().SaveDatas();
    }
}

void ApplicationManager::RemoveSoftCurrency(std::uint64_t value)
{
    GameDatas& data = datas();
    data.SetSoftCurrency(data.softCurrency() - value);
    SaveGameDatas();
    onSoftChange.Raise(data.softCurrency());
}

void ApplicationManager::AddHardCurrency(std::uint64_t value)
{
    GameDatas& data = datas();
    data.SetHardCurrency(SaturatingAdd(data.hardCurrency(), value));
    SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

void ApplicationManager::RemoveHardCurrency(std::uint64_t value)
{
    GameDatas& data = datas();
    data.SetHardCurrency(data.hardCurrency() - value);
    SaveGameDatas();
    onHardChange.Raise(data.hardCurrency());
}

// ---- Clock and launch bookkeeping ------------------------------------------------------------------

std::uint32_t ApplicationManager::UtcNow()
{
    const std::int64_t now = Engine::Clock::UtcNowSeconds();
    return now <= 0 ? 0u : static_cast<std::uint32_t>(now);
}

std::uint32_t ApplicationManager::utcTime()
{
    const double elapsed = Engine::Time::realSecondsSinceLaunch();
    return s_utcLaunchTime + static_cast<std::uint32_t>(std::floor(elapsed < 0.0 ? 0.0 : elapsed));
}

Engine::UtcDateTime ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp)
{
    return Engine::Clock::ToUtc(timeStamp);
}

void ApplicationManager::CheckAppLaunchTimes()
{
    const std::uint32_t now = UtcNow();
    GameDatas& data = m_gameDatas;
    if (data.firstApplicationLaunchTime() == 0)
    {
        data.SetFirstApplicationLaunchTime(now);
    }
    s_timeSinceFirstLaunch = static_cast<std::int64_t>(now) - data.firstApplicationLaunchTime();
    s_utcLaunchTime = now;
    const int today = static_cast<int>(Engine::Clock::DayOfYear(now));
    if (static_cast<int>(Engine::Clock::DayOfYear(data.lastApplicationQuitTime())) != today)
    {
        s_newDay = true;
    }
    const int days = today - static_cast<int>(Engine::Clock::DayOfYear(data.lastApplicationLaunchTime()));
    if (days == 1)
    {
        data.SetConsecutiveDaysLaunches(data.consecutiveDaysLaunches() + 1);
    }
    else if (days >= 2)
    {
        data.SetConsecutiveDaysLaunches(1);
    }
    // Stamped only once the day difference is taken: the next launch counts its days from this one.
    // Left to the return check alone, a player who never leaves the game in the background was
    // measured against a stamp that never moved, and the count could never rise.
    data.SetLastApplicationLaunchTime(now);
    if (data.lastApplicationQuitTime() != 0)
    {
        s_timeSinceLastAppQuit = static_cast<std::int64_t>(now) - data.lastApplicationQuitTime();
    }
    s_utcInitialized = true;
    onUTCTimeUpdated.Raise();
}

void ApplicationManager::CheckAppFocusTimes()
{
    const std::uint32_t now = UtcNow();
    GameDatas& data = m_gameDatas;
    data.SetLastApplicationLaunchTime(now);
    if (Engine::Clock::DayOfYear(data.lastApplicationQuitTime()) != Engine::Clock::DayOfYear(now))
    {
        s_newDay = true;
    }
    s_timeSinceLastAppQuit = static_cast<std::int64_t>(now) - data.lastApplicationQuitTime();
    onUTCTimeUpdated.Raise();
}

void ApplicationManager::SetupOffineEarningValues()
{
    if (!s_utcInitialized)
    {
        return;
    }
    s_canTakeOfflineEarning = true;
    m_gameDatas.SetLastApplicationQuitTime(utcTime());
    m_gameDatas.SaveDatas();
}

// ---- Advertisement, store and network gates ------------------------------------------------------

bool ApplicationManager::networkReachable()
{
    return Engine::Network::CurrentReachability() != Engine::Reachability::Offline;
}

bool ApplicationManager::canWatchRewardedVideo()
{
    return isInitialized() && singleton()->m_isRewardedAvailable && networkReachable();
}

Engine::Routine ApplicationManager::RewardedVideoAvailabilityPoll()
{
    static const Engine::Seconds kPollInterval{1.0f};
    for (;;)
    {
        const bool available = canWatchRewardedVideo();
        if (available != lastRewardedVideoAvailable)
        {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Raise(available);
        }
        co_await kPollInterval;
    }
}

void ApplicationManager::OnPurchasingManagerInitializationComplete(bool isInitialized)
{
    Engine::Log::Info(std::string("ApplicationManager - Purchasing Manager initialized [") +
                      BoolText(isInitialized) + "]");
    if (ApplicationManager* self = singleton())
    {
        self->m_purchasingInitializationComplete = true;
        self->m_purchasingInitialised = isInitialized;
    }
    if (isInitialized)
    {
        ReconcileOwnedProducts();
    }
    onInAppPurchaseAvailabilityChange.Raise(isInitialized);
}

void ApplicationManager::ReconcileOwnedProducts()
{
    if (!ApplicationManager::isInitialized())
    {
        return;
    }
    const GameDatas& data = datas();
    for (const std::string& productId : PurchasingManager::OwnedProducts())
    {
        const bool applied = (productId == kNoAdsProductId && data.noAds()) ||
                             (productId == kVipProductId && data.subscribed());
        if (applied || (productId != kNoAdsProductId && productId != kVipProductId))
        {
            continue;
        }
        Engine::Log::Info("ApplicationManager - owned product [" + productId + "] was not applied; applied now");
        OnProductBought(productId);
    }
}

void ApplicationManager::OnProductBought(const std::string& productId)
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

void ApplicationManager::UnlockVip()
{
    // The offer's coin bonus is paid once, when the subscription starts; a restore of a subscription
    // already known pays nothing.
    const bool starts = !datas().subscribed();
    datas().SetSubscribed(true);
    if (starts)
    {
        AddSoftCurrency(config().meta.vipSoftReward);
    }
    SaveGameDatasNow();
    onVipBought.Raise();
}

void ApplicationManager::UnlockNoAds()
{
    datas().SetNoAds(true);
    SaveGameDatasNow();
    onVipBought.Raise();
}

} // namespace Orvane
