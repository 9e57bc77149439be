/*
 * Carries the application object from creation to destruction. Creation claims the runtime's
 * application slot, connects the player data to the mixer, the catalogue and the clock, and starts
 * the rewarded-video poll. Start then loads the player data, and its completion event starts the
 * load routine: store, rating prompt, settings, frame rate, launch check, unpaid coins. Pause,
 * quit and destruction write the data directly, while a scene change only requests a save that the
 * per-frame count-down carries out.
 */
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

namespace Orvane
{
namespace
{
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

/// What the current runtime knows of its application object, its scene manager and its culture.
struct ApplicationSlots
{
    // Nothing here clears this slot by hand: the Ref itself makes singleton() answer nullptr once
    // the object is gone.
    Engine::Ref<ApplicationManager> application;
    Engine::Ref<ASceneManager> sceneManager;
    // Not owned, and nullptr until RunCultureCheck has run, so whatever is set here must outlive
    // the runtime's use of it.
    const Engine::Culture* culture = nullptr;
    /// Raised by the application object's availability poll.
    Engine::Event<bool> onRewardedVideoAvailabilityChange;
};

// Looked up afresh on each call, so the accessors below follow the current runtime and share no
// state between two runtimes.
ApplicationSlots& Slots()
{
    return Engine::Runtime::CurrentExtension<ApplicationSlots>();
}
} // namespace

ApplicationManager* ApplicationManager::singleton()
{
    return Slots().application.Get();
}

ASceneManager* ApplicationManager::currentSceneManager()
{
    return Slots().sceneManager.Get();
}

void ApplicationManager::SetCurrentSceneManager(ASceneManager* current)
{
    Slots().sceneManager = current;
}

const Engine::Culture* ApplicationManager::currentCulture()
{
    return Slots().culture;
}

void ApplicationManager::SetCurrentCulture(const Engine::Culture* culture)
{
    Slots().culture = culture;
}

Engine::Event<bool>& ApplicationManager::onRewardedVideoAvailabilityChange()
{
    return Slots().onRewardedVideoAvailabilityChange;
}

// ---- Creation, start and the load sequence -------------------------------------------------------

void ApplicationManager::OnCreate()
{
    // A second application object must leave before it touches the slot, the subscriptions or the
    // poll; the first one then keeps its place undisturbed.
    if (singleton() != nullptr && singleton() != this)
    {
        Engine::Destroy(&sceneObject());
        return;
    }
    Engine::Analytics::Initialize();
    Engine::Social::Initialize([](bool) { Engine::Social::ReportAppActivation(); });
    // Claims the slot before the poll starts below, because canWatchRewardedVideo answers false
    // while isInitialized() is false.
    Slots().application = this;
    Engine::KeepAcrossSceneLoads(&sceneObject());
    m_subscriptions.Listen<&ApplicationManager::OnSceneLoaded>(Engine::Runtime::Current()->onSceneLoaded,
                                                               this);
    m_subscriptions.Listen<&ApplicationManager::OnSceneReady>(ASceneManager::onSceneReady(), this);
    RunCultureCheck();
    // Step 7 (a run-time copy of the configuration) only matters inside an authoring editor, where
    // run-time changes could reach the authored asset; the shipped asset here is already a copy.
    m_gameConfig.Inititialize();
    m_gameDatas.SetAudioMixer(&Engine::AudioMixer::Main());
    m_gameDatas.SetContentTypeCount(m_gameAssets.unlockableContentInfoArray.size());
    // The callback tells whether an item is the first chest's fixed one. With both config indices
    // at -1 it matches no catalogue item, since positions start at 0. Capturing this fits, as
    // m_gameDatas is a member of the same object.
    m_gameDatas.SetContentCatalogue(&m_gameAssets.unlockableContentInfoArray,
                                    [this](UnlockableContentType type, int index)
                                    {
                                        return static_cast<std::int32_t>(type) ==
                                                   m_gameConfig.ui.firstChestItemTypeIndex &&
                                               index == m_gameConfig.ui.firstChestItemIndex;
                                    });
    m_gameDatas.SetUtcClock(&ApplicationManager::utcTime);
    StartRoutine(RewardedVideoAvailabilityPoll());
}

void ApplicationManager::OnSceneLoaded(const std::string&) {}
void ApplicationManager::OnSceneReady() {}

void ApplicationManager::RunCultureCheck()
{
    SetCurrentCulture(&Engine::Cultures::ChooseCulture(Engine::Device::SystemLanguage()));
}

void ApplicationManager::OnStart()
{
    // Keeps an object that did not win the slot from loading the player data a second time.
    if (singleton() != this)
    {
        return;
    }
    // Listens before loading, so a completion raised during LoadDatas itself is not missed.
    m_subscriptions.Listen<&ApplicationManager::OnGameDatasLoaded>(m_gameDatas.onLoadComplete, this);
    m_gameDatas.LoadDatas();
}

void ApplicationManager::OnGameDatasLoaded()
{
    StartRoutine(LoadRoutine());
}

// Runs once the player data is loaded, spread over frames because the store may need several to
// answer. What follows the wait may rely on loaded data.
Engine::Routine ApplicationManager::LoadRoutine()
{
    Engine::Haptics::SetHapticsActive(m_gameDatas.isVibrationActive());
    if (!isPurchasingEnabled())
    {
        // Waits one frame here too, so with or without a store the rest runs in a later frame than
        // the load's completion.
        co_await Engine::NextFrame{};
    }
    else
    {
        PurchasingManager::Initialize(&ApplicationManager::OnPurchasingManagerInitializationComplete,
                                      &ApplicationManager::OnProductBought);
        // Waits at least one frame, then until the store has answered or the network is gone; an
        // offline device therefore goes on without the store.
        do
        {
            co_await Engine::NextFrame{};
        } while (!PurchasingManager::Current().purchasingInitializationComplete() && networkReachable());
    }

    Engine::RatingPromptSettings rating;
    rating.minimumCustomEventCount = 0;
    rating.postponeCooldownHours = 8.0f;
    // A thirtieth of an hour, which is 2 minutes.
    rating.delayAfterLaunchHours = 1.0f / 30.0f;
    Engine::RatingPrompt::SetSettings(rating);
    Engine::RatingPrompt::Initialize();

    for (UnlockableContentInfo& info : m_gameAssets.unlockableContentInfoArray)
    {
        // Gives each item the type of the catalogue that holds it, whatever the item carried
        // before.
        for (UnlockableContent& content : info.unlockableContentArray)
        {
            content.unlockableContentType = info.unlockableContentType;
        }
    }

    // Counted after loading, so that the saved number is raised rather than overwritten.
    m_gameDatas.SetSessionCount(m_gameDatas.sessionCount() + 1);
    m_gameDatas.LoadSettings();

    Engine::Application::SetTargetFrameRate(m_gameConfig.application.targetFrameRate);
    Engine::Application::SetVSyncCount(1);
    // The step follows the rate read back from the platform: 60 frames a second gives 1/60, about
    // 0.0167 seconds. The rate must not be 0.
    Engine::Time::SetStepSeconds(1.0f / static_cast<float>(Engine::Application::targetFrameRate()));

    CheckAppLaunchTimes();
    PayPendingLevelCoins();
}

void ApplicationManager::PayPendingLevelCoins()
{
    const std::int32_t pending = m_gameDatas.pendingLevelCoins();
    // Also keeps a negative value from the cast below, which would turn it into an enormous
    // unsigned amount.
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
    SaveSchedule::Current().Advance(Engine::Time::realFrameSeconds(), m_gameDatas);
}

// ---- Pause, resume, quit, destruction ------------------------------------------------------------

void ApplicationManager::OnAppPause(bool paused)
{
    Engine::Log::Info(std::string("OnApplicationPause : ") + BoolText(paused));
    if (paused)
    {
        // While offline earnings wait to be claimed, the departure time already stamped is kept.
        if (!oeNeedToBeClaimed())
        {
            SetupOffineEarningValues();
        }
        m_gameDatas.SaveDatas();
    }
    else if (utcInitialized())
    {
        // The launch check has already run in this process, so only the shorter return check is
        // needed; otherwise the launch check is made now.
        CheckAppFocusTimes();
    }
    else
    {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnAppQuit()
{
    if (!oeNeedToBeClaimed())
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

// ---- Scenes, sound, quitting, saving --------------------------------------------------------------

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
    // Only starts the count-down. This object survives the scene change, so OnFrame finishes it in
    // the next scene.
    SaveGameDatas();
    Engine::Runtime::Current()->LoadScene(name);
}

void ApplicationManager::SaveGameDatasNow()
{
    // datas() would dereference nullptr before the application object exists, so the schedule is
    // given nullptr instead.
    SaveSchedule::Current().WriteNow(isInitialized() ? &datas() : nullptr);
}

void ApplicationManager::MuteSound()
{
    Engine::AudioMixer::Main().SetDecibels("Master", -80.0f);
}

void ApplicationManager::UnMuteSound()
{
    // Without an application object there are no settings to read, and the sound stays muted.
    const bool active = isInitialized() && datas().isSoundActive();
    Engine::AudioMixer::Main().SetDecibels("Master", active ? 0.0f : -80.0f);
}

void ApplicationManager::Quit()
{
    Engine::Application::Quit();
}

// ---- Clock ---------------------------------------------------------------------------------------

Engine::UtcDateTime ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp)
{
    return Engine::Clock::ToUtc(timeStamp);
}

// ---- Advertisement and network gates -------------------------------------------------------------

bool ApplicationManager::networkReachable()
{
    return Engine::Network::CurrentReachability() != Engine::Reachability::Offline;
}

bool ApplicationManager::canWatchRewardedVideo()
{
    // isInitialized() comes first because it guards the singleton() dereference after it.
    return isInitialized() && singleton()->m_isRewardedAvailable && networkReachable();
}

Engine::Routine ApplicationManager::RewardedVideoAvailabilityPoll()
{
    static const Engine::Seconds kPollInterval{1.0f};
    for (;;)
    {
        const bool available = canWatchRewardedVideo();
        // Raises on a change only: the answers false, true, true, false raise twice, with true and
        // then with false. The field starts as false, so a first answer of false raises nothing.
        if (available != lastRewardedVideoAvailable)
        {
            // Stored before raising, so a listener that reads the field sees the new answer.
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange().Raise(available);
        }
        co_await kPollInterval;
    }
}

} // namespace Orvane
