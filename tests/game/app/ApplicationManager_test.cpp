/*
 * Runs the application in a test runtime, frame by frame, and checks its loading, saving,
 * currencies, scene hand-over, rewarded video and purchases. Most cases boot it, act through
 * ApplicationManager's static functions, let some frames pass and then look at the record in
 * memory, the save file or the log. Writes are detected by the save file's inode number, which is
 * 0 while there is no file and changes when a new one is written. A frame lasts 0.125 s, so eight
 * frames make exactly one second. The last two tests exercise ListenableProperty and Singleton
 * without the application.
 */
#include "game/app/ListenableProperty.h"
#include "game/app/Singleton.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/support/AppFixture.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
class ApplicationTest : public AppFixture
{
};
} // namespace

TEST_F(ApplicationTest, LoadSequenceEndsOneFrameAfterItStartsWithoutPurchasing)
{
    // Boot builds the application without running a frame, so the two steps of loading can be
    // observed one at a time.
    Boot();
    m_runtime->Frame(0.125); // OnStart: data loaded, load routine started and waiting a frame
    EXPECT_FALSE(ApplicationManager::utcInitialized());
    m_runtime->Frame(0.125);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    // The session is counted in memory during loading and reaches the file with a later save.
    EXPECT_EQ(Datas().sessionCount(), 1u);
    EXPECT_EQ(SaveFileIdentity(), 0u) << "the load sequence itself writes nothing";
    EXPECT_FLOAT_EQ(Engine::Time::stepSeconds(), 1.0f / 60.0f);
}

TEST_F(ApplicationTest, LoadSequenceWithPurchasingWaitsForTheStoreOrTheNetwork)
{
    // Both network states must end the wait in the same frame. Completion and success are separate
    // here: purchasingInitializationComplete turns true and lets loading go on, while
    // PurchasingInitialised stays false because the store did not come up.
    for (bool online : {true, false})
    {
        Engine::Network::SetOverride(online);
        // Cleared on each pass, so the log line looked for below cannot be left over from the
        // previous one.
        Engine::Log::ClearTail();
        // The callback changes the config before the first frame, which is when the load routine
        // starts and reads it.
        Boot([](ApplicationManager& app) { app.m_gameConfig.application.enablePurchasing = true; });
        m_runtime->Frame(0.125); // store initialised here
        EXPECT_FALSE(ApplicationManager::utcInitialized()) << "online " << online;
        m_runtime->Frame(0.125);
        EXPECT_TRUE(ApplicationManager::utcInitialized()) << "online " << online;
        EXPECT_TRUE(LogContains("ApplicationManager - Purchasing Manager initialized [False]"));
        EXPECT_TRUE(PurchasingManager::Current().purchasingInitializationComplete());
        EXPECT_FALSE(ApplicationManager::PurchasingInitialised());
    }
}

TEST_F(ApplicationTest, SaveRequestsCoalesceIntoOneWriteOneRealSecondAfterTheLast)
{
    BootAndLoad();
    ASSERT_EQ(SaveFileIdentity(), 0u) << "nothing written before the first save";
    Engine::Time::SetGameSpeed(0.0f); // real seconds count, not game seconds
    for (int request = 0; request < 3; ++request)
    {
        // Every request carries a different count, so reading 3 from the file shows that the one
        // write took the latest state.
        Datas().SetKeyCount(request + 1);
        ApplicationManager::SaveGameDatas();
        Frames(3); // 0.375 s apart
        // Each request restarts the count-down. Had the first one kept running, it would have
        // expired after eight frames, in the middle of the third round, and a file would exist
        // here.
        EXPECT_EQ(SaveFileIdentity(), 0u);
    }
    Frames(4); // 7 frames (0.875 s) since the third request
    EXPECT_EQ(SaveFileIdentity(), 0u);
    Frames(1); // 1.0 s
    const ino_t written = SaveFileIdentity();
    ASSERT_NE(written, 0u);
    EXPECT_EQ(ReadSave().keyCount, 3);
    // Another 2.5 s, more than enough for a second write if a request were still waiting.
    Frames(20);
    EXPECT_EQ(SaveFileIdentity(), written) << "one write only";
}

TEST_F(ApplicationTest, ExpiredRequestWritesNothingWhenNothingIsDirty)
{
    BootAndLoad();
    // Writes the unsaved launch changes, so the record is clean when the request below is made.
    Datas().SaveDatas(); // the launch bookkeeping of a first launch
    const ino_t clean = SaveFileIdentity();
    ApplicationManager::SaveGameDatas();
    // 1.25 s, so the one-second count-down has certainly run out.
    Frames(10);
    EXPECT_EQ(SaveFileIdentity(), clean);
}

TEST_F(ApplicationTest, PauseWritesAtOnceAndThePendingRequestOnlyIfSomethingChanged)
{
    BootAndLoad();
    Datas().SetKeyCount(2);
    ApplicationManager::SaveGameDatas();
    // Only 0.25 s of the count-down has passed, so the file found after the pause comes from the
    // pause itself. The request stays pending with 0.75 s to go.
    Frames(2);
    m_runtime->SendAppPause(true);
    const ino_t atPause = SaveFileIdentity();
    ASSERT_NE(atPause, 0u);
    EXPECT_EQ(ReadSave().keyCount, 2);
    EXPECT_EQ(ReadSave().lastApplicationQuitTime, ApplicationManager::utcTime())
        << "the departure is stamped at the moment of the pause";
    EXPECT_TRUE(LogContains("OnApplicationPause : True"));
    Frames(10);
    EXPECT_EQ(SaveFileIdentity(), atPause) << "count-down expired with nothing dirty";
    m_runtime->SendAppPause(false);
    EXPECT_TRUE(LogContains("OnApplicationPause : False"));
    EXPECT_TRUE(Datas().dirty) << "the return stamps the launch time";

    Datas().SetKeyCount(3);
    ApplicationManager::SaveGameDatas();
    // 1.125 s, past the new request's count-down.
    Frames(9);
    EXPECT_NE(SaveFileIdentity(), atPause);
    EXPECT_EQ(ReadSave().keyCount, 3);
}

TEST_F(ApplicationTest, PauseBeforeTheLaunchCheckStampsNothing)
{
    Boot();
    // After one frame the save is loaded but the launch check has not run. A pause in this gap
    // must leave the quit stamp at 0, because no launch has been recorded that it could belong to.
    m_runtime->Frame(0.125);
    ASSERT_FALSE(ApplicationManager::utcInitialized());
    m_runtime->SendAppPause(true);
    EXPECT_EQ(Datas().lastApplicationQuitTime(), 0u);
    m_runtime->SendAppPause(false);
    EXPECT_TRUE(ApplicationManager::utcInitialized()) << "the return runs the launch check instead";
}

TEST_F(ApplicationTest, SessionsAreCountedAcrossRuns)
{
    for (std::uint32_t run = 1; run <= 3; ++run)
    {
        // From the second pass on, this reads the file that the previous pass wrote when quitting.
        BootAndLoad();
        // Half a second, shorter than the save count-down, so it is the quit that brings the count
        // into the file.
        Frames(4);
        Quit();
        EXPECT_EQ(ReadSave().sessionCount, run);
    }
}

TEST_F(ApplicationTest, CurrencyOperationsSaveAndAnnounce)
{
    BootAndLoad();
    std::vector<std::uint64_t> totals;
    struct Listener
    {
        std::vector<std::uint64_t>* totals;
        void Heard(std::uint64_t total) { totals->push_back(total); }
    } listener{&totals};
    // The event keeps a pointer to this local object, so the listener has to be removed before the
    // test returns.
    ApplicationManager::onSoftChange().Add<&Listener::Heard>(&listener);

    ApplicationManager::AddSoftCurrency(0);
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.0f) << "even a zero amount requests a save";
    ApplicationManager::AddSoftCurrency(250);
    ApplicationManager::RemoveSoftCurrency(100);
    // Totals are announced, not amounts: 0, then 0 + 250, then 250 - 100. Adding zero is announced
    // too.
    EXPECT_EQ(totals, (std::vector<std::uint64_t>{0, 250, 150}));
    // Fills the balance of 150 up to the very maximum without going past it.
    ApplicationManager::AddSoftCurrency(UINT64_MAX - 150);
    EXPECT_EQ(Datas().softCurrency(), UINT64_MAX);
    Frames(9);
    // The largest value has to come back digit for digit. Passed through a double it would become
    // 2^64.
    EXPECT_EQ(ReadSave().softCurrency, UINT64_MAX);
    ApplicationManager::onSoftChange().Remove<&Listener::Heard>(&listener);
}

TEST_F(ApplicationTest, CurrencyTotalsStopAtTheLargestValueInsteadOfWrapping)
{
    BootAndLoad();
    constexpr std::uint64_t kMax = UINT64_MAX;
    struct Case
    {
        std::uint64_t start;
        std::uint64_t added;
        // Without the limit, 250 + kMax would wrap to 249 and (kMax - 10) + 11 to 0. Adding 10
        // instead reaches the maximum exactly. The last row passes the 32-bit range, which ends at
        // 4,294,967,295.
        std::uint64_t total;
    };
    for (const Case c :
         {Case{250, kMax, kMax}, Case{kMax, 1, kMax}, Case{kMax - 10, 11, kMax}, Case{kMax - 10, 10, kMax},
          Case{3'000'000'000ull, 3'000'000'000ull, 6'000'000'000ull}})
    {
        // Both balances are set afresh, so no row builds on the one before.
        Datas().SetSoftCurrency(c.start);
        Datas().SetHardCurrency(c.start);
        ApplicationManager::AddSoftCurrency(c.added);
        ApplicationManager::AddHardCurrency(c.added);
        EXPECT_EQ(Datas().softCurrency(), c.total) << c.start << " + " << c.added;
        EXPECT_EQ(Datas().hardCurrency(), c.total) << c.start << " + " << c.added;
    }
}

TEST_F(ApplicationTest, SecondApplicationObjectDestroysItselfAndTheFirstStays)
{
    BootAndLoad();
    ApplicationManager* first = ApplicationManager::singleton();
    // A value that exists in memory only. If the second object replaced or reloaded the record, it
    // would be lost.
    Datas().SetKeyCount(7);
    m_runtime->RegisterScene("Again", [](Engine::Scene&)
                             { Engine::SceneObject::Create("Second")->Add<ApplicationManager>(); });
    m_runtime->LoadScene("Again");
    Frames(2);
    EXPECT_EQ(ApplicationManager::singleton(), first);
    // The whole scene object has to go, not just its component.
    EXPECT_EQ(m_runtime->ActiveScene()->Find("Second"), nullptr);
    EXPECT_EQ(Datas().keyCount(), 7);
}

TEST_F(ApplicationTest, MainSceneStartedDirectlyLeadsToTheFirstScene)
{
    // Built by hand instead of with Boot, so no ApplicationManager exists when the main scene
    // starts. Its manager then has to send the game to InitScene.
    m_runtime = std::make_unique<Engine::Runtime>();
    bool initSceneBuilt = false;
    m_runtime->RegisterScene("InitScene", [&](Engine::Scene&) { initSceneBuilt = true; });
    m_runtime->RegisterScene("MainScene", [](Engine::Scene&)
                             { Engine::SceneObject::Create("MainSceneManager")->Add<MainSceneManager>(); });
    m_runtime->LoadScene("MainScene");
    // Carries out the requested load now, so the frame below already runs the main scene's
    // manager.
    m_runtime->FlushSceneLoad();
    m_runtime->Frame(0.125);
    EXPECT_TRUE(initSceneBuilt);
    EXPECT_EQ(m_runtime->ActiveScene()->name(), "InitScene");
}

TEST_F(ApplicationTest, SceneManagerRegistersAndReportsReady)
{
    BootAndLoad();
    int ready = 0;
    // Added before the scene is requested, so the announcement made while it starts is not missed.
    ASceneManager::onSceneReady().AddOwned(nullptr, [&] { ++ready; });
    m_runtime->RegisterScene("MainScene", [](Engine::Scene&)
                             { Engine::SceneObject::Create("MainSceneManager")->Add<MainSceneManager>(); });
    // The enum value has to lead to the scene registered under the name MainScene. With an
    // application running, that scene stays active instead of giving way to InitScene as in the
    // test above.
    ApplicationManager::LoadScene(ASceneManager::Scene::MainScene);
    Frames(2);
    ASSERT_NE(ApplicationManager::currentSceneManager(), nullptr);
    EXPECT_EQ(ApplicationManager::currentScene(), "MainScene");
    EXPECT_EQ(ready, 1);
}

namespace
{
// Adds nothing to its base, which keeps the test on the registration that every scene manager
// shares.
class PlainSceneManager : public ASceneManager
{
};
} // namespace

TEST_F(ApplicationTest, TheUIManagerNamedByTheRegisteredSceneManagerKnowsIt)
{
    BootAndLoad();
    // Declared outside the builder, which runs later during the load, and still needed after it.
    Engine::Ref<AUIManager> sceneUI;
    Engine::Ref<AUIManager> otherUI;
    m_runtime->RegisterScene("Screens",
                             [&](Engine::Scene&)
                             {
                                 sceneUI = Engine::SceneObject::Create("Canvas")->Add<AUIManager>();
                                 otherUI = Engine::SceneObject::Create("OtherCanvas")->Add<AUIManager>();
                                 auto* manager =
                                     Engine::SceneObject::Create("Manager")->Add<PlainSceneManager>();
                                 // Set while the scene is being built, before the manager
                                 // registers. Only the UI manager named here learns of its scene
                                 // manager; sharing the scene is not enough, as otherUI shows.
                                 manager->m_UIManager = sceneUI.Get();
                             });
    m_runtime->LoadScene("Screens");
    Frames(1);
    ASSERT_NE(ApplicationManager::currentSceneManager(), nullptr);
    EXPECT_EQ(sceneUI->sceneManager(), ApplicationManager::currentSceneManager());
    EXPECT_EQ(otherUI->sceneManager(), nullptr);
}

TEST_F(ApplicationTest, RewardedVideoAvailabilityFollowsTheNetwork)
{
    std::vector<bool> changes;
    BootAndLoad(
        [&](ApplicationManager&)
        {
            // Added in the boot callback, before loading, because the first announcement comes
            // during loading and would otherwise be missed.
            ApplicationManager::onRewardedVideoAvailabilityChange().AddOwned(
                nullptr, [&](bool available) { changes.push_back(available); });
        });
    EXPECT_EQ(changes, (std::vector<bool>{true})) << "a first available state is announced at once";
    Engine::Network::SetOverride(false);
    // The change is noticed within about a second of game time rather than at once, so each switch
    // is followed by 1.125 s of frames.
    Frames(9); // a little over one second of game time
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    Engine::Network::SetOverride(true);
    Frames(9);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(ApplicationManager::canWatchInterstitial());
}

TEST_F(ApplicationTest, RewardedVideoNeverAnnouncedWhenUnavailable)
{
    int changes = 0;
    BootAndLoad(
        [&](ApplicationManager& app)
        {
            // Turned off before the first frame. From then on neither losing nor regaining the
            // network may announce anything.
            app.m_isRewardedAvailable = false;
            ApplicationManager::onRewardedVideoAvailabilityChange().AddOwned(nullptr,
                                                                             [&](bool) { ++changes; });
        });
    Engine::Network::SetOverride(false);
    Frames(10);
    Engine::Network::SetOverride(true);
    Frames(10);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
}

TEST_F(ApplicationTest, NoAdsProductUnlocksEveryTimeItIsBought)
{
    BootAndLoad();
    int vipBought = 0;
    ApplicationManager::onVipBought().AddOwned(nullptr, [&] { ++vipBought; });
    ApplicationManager::OnProductBought("com.orvanix.gametemplate.noads");
    EXPECT_TRUE(Datas().noAds());
    // Written at once: a purchase must survive a kill a moment later.
    EXPECT_LE(ApplicationManager::timeBeforeSave(), 0.0f);
    EXPECT_FALSE(Datas().dirty);
    // noAds is already set at this point, yet the second purchase has to raise onVipBought again.
    ApplicationManager::OnProductBought("com.orvanix.gametemplate.noads");
    EXPECT_EQ(vipBought, 2);
    // An unknown product is logged as bought and as unrecognised, but it unlocks nothing and
    // raises no event.
    ApplicationManager::OnProductBought("com.other.product");
    EXPECT_EQ(vipBought, 2);
    EXPECT_TRUE(LogContains("ApplicationManager - Unrecognized product id"));
    EXPECT_TRUE(LogContains("ApplicationManager - IAP Product bought [com.other.product]"));
}

TEST(ListenablePropertyTest, CallsListenersOnlyOnChange)
{
    // Static, because the listener below captures nothing and can still reach it. It is cleared
    // first, since its contents would survive a repeated run of the test.
    static std::vector<int> heard;
    heard.clear();
    // Neither setting the starting value nor assigning an equal one may call the listener.
    ListenableProperty<int> property(5, [](int value) { heard.push_back(value); });
    property = 5;
    EXPECT_TRUE(heard.empty());
    property = 6;
    EXPECT_EQ(heard, (std::vector<int>{6}));
    EXPECT_EQ(static_cast<int>(property), 6);
}

namespace
{
// An empty type of its own, so the instance tested here is not shared with any of the game's
// singletons.
class Manager : public Singleton<Manager>
{
};
} // namespace

TEST(SingletonTest, FirstInstanceWinsAndADestroyedOneCountsAsAbsent)
{
    Engine::Runtime runtime;
    runtime.RegisterScene("S",
                          [](Engine::Scene&) { Engine::SceneObject::Create("Manager")->Add<Manager>(); });
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    // Kept as a number, because the object is gone after the reload and a new one could be given
    // the same address.
    const Engine::ObjectId firstId = first->Id();
    auto* duplicate = Engine::SceneObject::Create("Duplicate");
    duplicate->Add<Manager>();
    // A Ref turns false once its object is destroyed. The raw pointer would be left dangling by
    // the frame below and could not be tested.
    Engine::Ref<Engine::SceneObject> duplicateRef = duplicate;
    runtime.Frame(0.016);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(Manager::Instance(), first);

    runtime.LoadScene("S"); // the next scene's manager takes the place of the destroyed one
    runtime.Frame(0.016);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_NE(Manager::Instance()->Id(), firstId);
}
