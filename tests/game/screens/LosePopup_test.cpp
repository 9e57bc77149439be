/*
 * Checks the lose popup in two stages. The first builds a bare UI manager around the popup and
 * tries which buttons Init shows for the settings and the player's data, and how a choice shuts
 * out later ones. The second plays and loses a level on the full set of screens and follows a
 * revive, a skip and a request to leave to their end in the game, the data and the save. In both,
 * the mode and the data have to be set before the popup is initialised, and a click counts only
 * while the popup accepts clicks.
 */
#include "game/screens/LosePopup.h"

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Orvane;

namespace
{
/// A booted game with a UI manager holding only the lose popup and its eleven named buttons.
class LosePopupTest : public Testing::AppFixture
{
protected:
    // The root starts inactive and is switched on last, so the popup has its buttons, its mode and
    // its place in the manager before it first runs.
    void Build(const std::function<void(ApplicationManager&)>& configure)
    {
        BootAndLoad(configure);
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        manager = root->Add<MainSceneUIManager>();
        auto* popupObject = Engine::SceneObject::Create("LosePopup", &root->transform());
        popup = popupObject->Add<LosePopup>();
        popup->m_blockClickGO = Engine::SceneObject::Create("Blocker", &popupObject->transform(), false);
        for (auto [name, field] : Fields())
        {
            auto* buttonObject = Engine::SceneObject::Create(name, &popupObject->transform());
            buttonObject->Add<Engine::RectTransform>();
            *field = buttonObject->Add<PushButton>();
        }
        popup->m_useReviveNotRetry = revive;
        manager->m_popups = {popup};
        root->SetActive(true);
        Frames(1);
    }
    // Gives pointers to the popup's own fields, so Build can fill them in and Shown can read them
    // back through one table. The popup must exist first, and the names serve both as object names
    // and as the expected values in the cases.
    std::vector<std::pair<const char*, Engine::Ref<PushButton>*>> Fields()
    {
        return {{"m_retryRVBtn", &popup->m_retryRVBtn},
                {"m_retryFakeRVBtn", &popup->m_retryFakeRVBtn},
                {"m_retryVIPBtn", &popup->m_retryVIPBtn},
                {"m_reviveRVBtn", &popup->m_reviveRVBtn},
                {"m_reviveFakeRVBtn", &popup->m_reviveFakeRVBtn},
                {"m_reviveVIPBtn", &popup->m_reviveVIPBtn},
                {"m_skipRVBtn", &popup->m_skipRVBtn},
                {"m_skipFakeRVBtn", &popup->m_skipFakeRVBtn},
                {"m_skipVIPBtn", &popup->m_skipVIPBtn},
                {"m_noThanksBtn", &popup->m_noThanksBtn},
                {"m_nextBtn", &popup->m_nextBtn}};
    }
    std::set<std::string> Shown()
    {
        std::set<std::string> names;
        for (auto [name, field] : Fields())
        {
            // Looks at the button's own switch and not at its parents, so the result is the
            // popup's choice for that button alone.
            if ((*field)->sceneObject().IsSelfActive())
            {
                names.insert(name);
            }
        }
        return names;
    }

    MainSceneUIManager* manager = nullptr;
    LosePopup* popup = nullptr;
    // Copied into the popup by Build, so a test sets it before building.
    bool revive = false;
};

struct InitCase
{
    const char* what;
    bool ads, fakeEnabled, fakeUsed, subscribed, revive, skip;
    std::set<std::string> now; ///< shown at once
    bool noThanksLater;        ///< the no-thanks button comes after the configured delay
};

TEST_F(LosePopupTest, InitShowsTheButtonsTheSettingsAndThePlayerCallFor)
{
    // The rows fix the order of the decision. Without ads there is only the next button. A
    // subscriber gets the VIP button and the no-thanks button at once. Otherwise the fake video is
    // offered while it is enabled and unused, and the real one after that. The mode and the skip
    // offer then pick between retry, revive and skip.
    const InitCase cases[] = {
        {"ads off: next only", false, true, false, false, false, false, {"m_nextBtn"}, false},
        {"first loss, retry: the free fake retry",
         true,
         true,
         false,
         false,
         false,
         false,
         {"m_retryFakeRVBtn"},
         true},
        {"fake used: the video retry", true, true, true, false, false, false, {"m_retryRVBtn"}, true},
        {"fake videos off: the video retry", true, false, false, false, false, false, {"m_retryRVBtn"}, true},
        {"revive mode, first loss", true, true, false, false, true, false, {"m_reviveFakeRVBtn"}, true},
        {"skip offered, fake used", true, true, true, false, false, true, {"m_skipRVBtn"}, true},
        {"subscriber, revive",
         true,
         true,
         false,
         true,
         true,
         false,
         {"m_reviveVIPBtn", "m_noThanksBtn"},
         false},
        {"subscriber, retry",
         true,
         true,
         false,
         true,
         false,
         false,
         {"m_retryVIPBtn", "m_noThanksBtn"},
         false},
        {"subscriber, skip", true, true, false, true, false, true, {"m_skipVIPBtn", "m_noThanksBtn"}, false},
    };
    for (const InitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        revive = c.revive;
        Build(
            [&c](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = c.ads;
                app.m_gameConfig.application.enableFakeRV = c.fakeEnabled;
                app.m_gameConfig.ui.noThankBtnApparitionDelay = 3.5f;
            });
        // Both flags are written for every case, so nothing kept from the case before can decide
        // the buttons.
        ApplicationManager::datas().SetFakeRVRetryUsed(c.fakeUsed);
        ApplicationManager::datas().SetSubscribed(c.subscribed);
        manager->OpenPopup<LosePopup>()->Init(c.skip);
        EXPECT_EQ(Shown(), c.now);
        // A frame is 0.125 s here, so 27 frames end just short of the 3.5 s delay and two more
        // pass it. The set before this is read with no frame run since Init, so the first buttons
        // must not need one.
        Frames(27); // 3.375 s
        // Subscribers have the no-thanks button from the start, so only the cases without it can
        // fail here.
        EXPECT_FALSE(Shown().count("m_noThanksBtn") && !c.now.count("m_noThanksBtn"))
            << "not before the delay";
        Frames(2); // 3.625 s
        // The full set is compared, so the delay may add the no-thanks button but must not swap or
        // hide another.
        std::set<std::string> later = c.now;
        if (c.noThanksLater)
        {
            later.insert("m_noThanksBtn");
        }
        EXPECT_EQ(Shown(), later);
    }
}

TEST_F(LosePopupTest, AChoiceBlocksFurtherClicksAndARetryMarksTheFreeVideoUsed)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.application.enableFakeRV = true; });
    manager->OpenPopup<LosePopup>()->Init(false);
    Frames(4);
    // The press marks the choice and stops further clicks in the same call, with no frame in
    // between; the skip pressed next must therefore find the popup closed to it.
    popup->m_retryFakeRVBtn->InvokeOnClick();
    EXPECT_TRUE(popup->retryOrReviveValidated());
    EXPECT_FALSE(popup->CanClick());
    popup->m_skipRVBtn->InvokeOnClick();
    EXPECT_FALSE(popup->skipValidated()) << "a second choice while closing is ignored";
    Frames(4); // past the 0.3 s delay
    EXPECT_TRUE(ApplicationManager::datas().fakeRVRetryUsed());
}
} // namespace

// --- The outcomes, on the game's own screens over a game manager ---------------------------------------

#include "WinScreensFixture.h"

namespace
{
class LoseOutcomeTest : public Testing::WinScreensFixture
{
protected:
    // The base has to be set up before Build, and the popup can be fetched only once Build has
    // made the screens.
    void SetUp() override
    {
        WinScreensFixture::SetUp();
        Build([](ApplicationManager& app) { app.m_gameConfig.application.enableAds = true; });
        lose = ui->GetPopup<LosePopup>();
    }
    /// Plays the loaded level and loses it: the in-level panel opens the lose popup.
    void Lose(bool revive)
    {
        // The mode is set before the level is lost, because the popup opens as a result of the
        // loss. The in-level panel is likewise opened before play starts, so that it is there to
        // react.
        lose->m_useReviveNotRetry = revive;
        ui->OpenPanel<GamePanel>()->Init();
        game->StartGame();
        Frames(1);
        game->LevelFailed();
        // The popup waits for the blast and the wreck to be seen.
        ASSERT_TRUE(RunUntil([this] { return ui->activePopup() == lose; }, 5.0));
        // The popup is active before it takes clicks; a test that pressed a button earlier would
        // have its choice ignored.
        ASSERT_TRUE(RunUntil([this] { return lose->CanClick(); }, 5.0));
    }

    LosePopup* lose = nullptr;
};
} // namespace

TEST_F(LoseOutcomeTest, AReviveGoesOnInTheSameLevelAndTheUsedFreeVideoIsWrittenAtOnce)
{
    Lose(true);
    // Kept to compare addresses later. The index alone could not tell a revive from a reload,
    // since a reloaded level has the same index.
    const Level* level = game->level();
    const int index = game->currentLevelIndex();
    ASSERT_TRUE(Shown(lose->m_reviveRVBtn));
    lose->m_reviveRVBtn->InvokeOnClick();
    ASSERT_TRUE(RunUntil([this] { return game->gameState() == GameState::InGame; }, 5.0));
    // The file is read as soon as play resumes, without waiting for the popup to finish closing.
    EXPECT_TRUE(ReadSave().fakeRVRetryUsed) << "a kill now must not offer the free video again";
    ASSERT_TRUE(RunUntil([this] { return !lose->sceneObject().IsActive(); }, 5.0));
    EXPECT_EQ(game->level(), level) << "the very level, not a reload";
    EXPECT_EQ(game->currentLevelIndex(), index);
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<GamePanel>());
}

TEST_F(LoseOutcomeTest, ASkipCountsTheLevelDoneWithoutItsCoinsAndLoadsTheNextLevel)
{
    Lose(false);
    const std::uint64_t coinsBefore = Datas().softCurrency();
    const int index = game->currentLevelIndex();
    const int done = Datas().totalLevelDoneCount();
    // The loss has opened the popup with its usual terms; a second Init on the open popup turns it
    // into a skip offer.
    lose->Init(true);
    ASSERT_TRUE(Shown(lose->m_skipRVBtn));
    lose->m_skipRVBtn->InvokeOnClick();
    lose->m_skipRVBtn->InvokeOnClick(); // a double tap skips one level
    ASSERT_TRUE(RunUntil([] { return Datas().totalLevelDoneCount() != 0; }, 5.0));
    EXPECT_EQ(ReadSave().totalLevelDoneCount, done + 1) << "written at once";
    // The menu alone is not enough to wait for, as the next level may still be loading behind it.
    // The level must exist, have a new index and be fully loaded before the counts are compared.
    ASSERT_TRUE(RunUntil(
        [this, index]
        {
            return ui->currentPanel() == ui->GetPanel<MainPanel>() && game->level() != nullptr &&
                   game->currentLevelIndex() != index && !game->inLoading();
        },
        10.0));
    // One step on, not two, despite the double tap: the level index, the done count and the saved
    // progression must agree on that.
    EXPECT_EQ(game->currentLevelIndex(), index + 1);
    EXPECT_EQ(Datas().totalLevelDoneCount(), done + 1);
    EXPECT_EQ(Datas().levelProgression(), index + 1);
    EXPECT_FALSE(lose->sceneObject().IsActive());
    // A lost level pays nothing, now or at the next launch.
    EXPECT_EQ(Datas().softCurrency(), coinsBefore);
    EXPECT_EQ(Datas().pendingLevelCoins(), 0);
}

TEST_F(LoseOutcomeTest, LeavingFromTheRootPanelAsksFirstAndAcceptingQuits)
{
    ui->OpenPanel<MainPanel>();
    Frames(4);
    ASSERT_EQ(ui->previousPanels().Count(), 0) << "the menu is the root";
    ui->Back(true); // the menu keeps the back key to itself: forced, as a leave request is
    auto* leave = ui->GetPopup<LeaveGamePopup>();
    ASSERT_EQ(ui->activePopup(), leave);
    ASSERT_TRUE(RunUntil([leave] { return leave->CanClick(); }, 5.0));
    // Checked before the button is pressed, so the request seen afterwards can only come from
    // accepting. Quitting is a request to the runtime and does not end the process, which lets the
    // test look at it.
    EXPECT_FALSE(m_runtime->QuitRequested());
    leave->m_acceptButton->InvokeOnClick();
    EXPECT_TRUE(m_runtime->QuitRequested());
}
