/*
 * Runs the popups that appear around normal play, from the offline coins to the interface switch,
 * and checks both what is on screen and what is saved. Apart from one pure calculation of offline
 * pay, the tests share a fixture that starts the app with these features on and the menu up. A
 * test that needs a past departure writes it into the save before the start. It then lets frames
 * pass so a waiting popup can open, presses buttons or raises game events, and reads the active
 * popup, the player data and the stored preferences. Several tests quit and start again to show
 * that an answer outlives the run.
 */
#include "game/screens/SidePopupsFlow.h"

#include "engine/platform/Services.h"
#include "engine/platform/StoredPreferences.h"
#include "game/app/OfflineEarning.h"
#include "game/gameplay/Boat.h"
#include "game/screens/MainPanel.h"
#include "game/screens/NetworkAlertPopup.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/screens/RatingPopup.h"
#include "game/screens/VIPTiersPopup.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace
{
using RatingAnswer = PlayerPrefDatas::RatingAnswer;

TEST(OfflineEarningAmount, PaysWholeMinutesAwayFromTheMinimumUpToTheCap)
{
    GameConfig::SidePopupSettings settings; // 30 minutes, 2 coins a minute, 8 hours at most
    struct Case
    {
        std::int64_t seconds;
        std::uint64_t coins;
    };
    // The pay is whole minutes times 2, and nothing below 30 minutes. So 29 min 59 s gives 0, and
    // 2 h plus 59 s gives 120 * 2 = 240 with the odd seconds dropped. From 8 h on it stays at 480
    // * 2 = 960. A negative absence, as when the clock was set back, pays 0. The last case is 2^40
    // seconds, whose low 32 bits are all zero, so narrowing it to 32 bits would pay 0 instead of
    // the cap.
    for (const Case& c :
         {Case{-86400, 0}, Case{0, 0}, Case{29 * 60 + 59, 0}, Case{30 * 60, 60}, Case{2 * 3600 + 59, 240},
          Case{8 * 3600, 960}, Case{86400, 960}, Case{std::int64_t{1} << 40, 960}})
    {
        EXPECT_EQ(OfflineEarning::Amount(c.seconds, settings), c.coins) << c.seconds << " s away";
    }
}

/// The main scene's screens from their layouts, the menu up over a loaded level, the side popups on.
class SidePopupsTest : public Testing::WinScreensFixture
{
protected:
    // Launches the app and leaves the menu ready to click, but runs no idle time, so a test calls
    // Idle before it expects a waiting popup. An ASSERT in here leaves only this helper, not the
    // calling test.
    void Start(const std::function<void(ApplicationManager&)>& configure = {})
    {
        Build(
            [&configure](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableOfflineEarning = true;
                auto& popups = app.m_gameConfig.popups;
                popups.enableOENotificationPopup = true;
                popups.enableRatingPopup = true;
                popups.ratingPopupWins = 3;
                popups.enableNetworkAlert = true;
                popups.enableTutorial = true;
                popups.enableHideUI = true;
                // Runs after the defaults above, so a test can override any of them, as the one
                // that switches offline earning off does.
                if (configure)
                {
                    configure(app);
                }
            });
        flow = SidePopupsFlow::Current();
        ASSERT_NE(flow, nullptr);
        menu = ui->OpenPanel<MainPanel>();
        ASSERT_TRUE(RunUntil([this] { return menu->CanClick(); }));
        offline = ui->GetPopup<OfflineEarningPopup>();
        rating = ui->GetPopup<RatingPopup>();
    }
    /// The menu idle long enough for whatever waits to come up over it.
    void Idle() { Frames(12, 0.1); }
    /// A save whose last departure was `secondsAgo` before the device's now.
    void DepartedAgo(std::uint32_t secondsAgo)
    {
        SavedDatas data;
        data.lastDailyGiftDate = 4294967295u; // today's offer made
        // Counts back from kMarch10, the device's now in these tests. Call this before Start, so
        // that the launch finds the departure in the save.
        data.lastApplicationQuitTime = Testing::kMarch10 - secondsAgo;
        WriteSave(data);
    }
    void WinOnce()
    {
        // The total goes up before the event is raised, so whoever listens to the level end
        // already sees the new count. No level is really played.
        Datas().SetTotalLevelDoneCount(Datas().totalLevelDoneCount() + 1);
        GameManager::onLevelEnd().Raise(true);
        Idle();
    }
    // Reads the stored preference itself rather than the player data in memory, which shows that a
    // value was really written. A missing key gives -1.
    static int StoredInt(const char* key) { return Engine::StoredPreferences::ReadInt(key, -1); }

    // Null until Start has run, and looked up again on each Start, so pointers copied before a
    // relaunch should not be used after it.
    SidePopupsFlow* flow = nullptr;
    MainPanel* menu = nullptr;
    OfflineEarningPopup* offline = nullptr;
    RatingPopup* rating = nullptr;
};

// --- Offline earnings ------------------------------------------------------------------------------

TEST_F(SidePopupsTest, AReturnADayLaterOffersTheCappedCoinsOnceAndACollectIsWrittenAtOnce)
{
    // A full day is 1440 minutes, worth 2880 coins without the cap, so the 960 below proves that
    // the cap applies.
    DepartedAgo(Testing::kDay);
    Start();
    Idle();
    ASSERT_EQ(ui->activePopup(), offline);
    EXPECT_EQ(offline->m_coinGain, 960u);
    EXPECT_EQ(offline->m_coinGainText->text, "$ 960");

    ui->Back();
    Frames(8);
    EXPECT_EQ(ui->activePopup(), offline) << "the back key does not close it";

    offline->m_collectCoinsButton->InvokeOnClick();
    // The second press and the direct call to the rewarded collect try every way of being paid
    // again for the same absence.
    offline->m_collectCoinsButton->InvokeOnClick();
    offline->OnCollectRewardedClick();
    EXPECT_EQ(Datas().softCurrency(), 960u) << "credited once";
    // What a kill right now would leave on the disk.
    const SavedDatas onDisk = ReadSave();
    EXPECT_EQ(onDisk.softCurrency, 960u);
    // The departure stamp has to move to now in the same write as the coins. If only the coins
    // were saved, the next launch would still see the old departure and pay for that day a second
    // time.
    EXPECT_EQ(onDisk.lastApplicationQuitTime, ApplicationManager::utcTime());

    // Killed: no quit stamp. The next launch owes nothing.
    Boot();
    Frames(2);
    EXPECT_EQ(OfflineEarning::AmountOwedNow(), 0u);
    EXPECT_EQ(Datas().softCurrency(), 960u);
}

TEST_F(SidePopupsTest, TheDoubledCollectPaysTwiceWhereVideosAreFakedAndThePlainOneNothingMore)
{
    DepartedAgo(3600);
    // With faked videos the reward arrives within the click itself, as no frame runs before the
    // coins are checked.
    Start([](ApplicationManager& app) { app.m_gameConfig.application.enableFakeRV = true; });
    Idle();
    ASSERT_EQ(ui->activePopup(), offline);
    ASSERT_TRUE(offline->m_collectCoinsRewardButton->sceneObject().IsActive());
    offline->m_collectCoinsRewardButton->InvokeOnClick();
    // If the plain button still paid after the doubled one, the total would be 240 + 120 = 360.
    offline->m_collectCoinsButton->InvokeOnClick();
    EXPECT_EQ(Datas().softCurrency(), 240u) << "an hour away is 120 coins, doubled";
}

TEST_F(SidePopupsTest, AShortAbsenceOrTheSwitchOffOffersNothing)
{
    for (const bool switchOn : {true, false})
    {
        // Each round starts from a clean state, so the second cannot pass or fail on what the
        // first one saved.
        Wipe();
        // Each round has a single reason to offer nothing: 29 minutes is one short of the minimum
        // with the switch on, while a whole day would be worth 960 coins if the switch were not
        // off.
        DepartedAgo(switchOn ? 29 * 60 : Testing::kDay);
        Start([switchOn](ApplicationManager& app)
              { app.m_gameConfig.application.enableOfflineEarning = switchOn; });
        Idle();
        EXPECT_EQ(ui->activePopup(), nullptr) << (switchOn ? "29 minutes away" : "switched off");
    }
}

TEST_F(SidePopupsTest, TheNotificationQuestionFollowsTheFirstCollectOnlyAndKeepsTheAnswer)
{
    DepartedAgo(Testing::kDay);
    Start();
    Idle();
    offline->m_collectCoinsButton->InvokeOnClick();
    Idle();
    auto* question = ui->GetPopup<OfflineEarningNotificationPopup>();
    ASSERT_EQ(ui->activePopup(), question);
    question->confirmButton()->InvokeOnClick();
    Idle();
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_TRUE(Datas().enableOENotifications());
    EXPECT_EQ(StoredInt(PlayerPrefDatas::kEnableOENotificationsKey), 1) << "written at once";

    // Away again: the coins, and no second question.
    Quit();
    // Moving the clock on by two days makes the player owed coins again. The offline popup then
    // returns, and only after its collect does the lack of a second question mean anything.
    Device{Testing::kMarch10 + 2.0 * Testing::kDay, true}.Apply();
    Start();
    Idle();
    ASSERT_EQ(ui->activePopup(), offline);
    offline->m_collectCoinsButton->InvokeOnClick();
    Idle();
    EXPECT_EQ(ui->activePopup(), nullptr);
}

// --- Rating ----------------------------------------------------------------------------------------

TEST_F(SidePopupsTest, TheRatingIsAskedAfterTheConfiguredWinsAndNeverAgainAfterAnyAnswer)
{
    struct Case
    {
        const char* name;
        // Presses the buttons, or the back key, that lead to the answer. It gets the manager as
        // well because back goes through it and not through the popup.
        std::function<void(RatingPopup&, MainSceneUIManager&)> answer;
        RatingAnswer saved;
        int rateboxShown;
        std::size_t reviews;
    };
    // The back key counts as the refusal of the step it closes: Declined on the like step, Later
    // on the rate step. Only an actual rating raises the shown count and requests a review.
    const std::vector<Case> cases = {
        {"like, then rate",
         [](RatingPopup& p, MainSceneUIManager&)
         {
             p.m_yesLikeButton->InvokeOnClick();
             p.m_yesRateButton->InvokeOnClick();
         },
         RatingAnswer::Rated, 1, 1},
        {"like, then later",
         [](RatingPopup& p, MainSceneUIManager&)
         {
             p.m_yesLikeButton->InvokeOnClick();
             p.m_noRateButton->InvokeOnClick();
         },
         RatingAnswer::Later, 0, 0},
        {"no like", [](RatingPopup& p, MainSceneUIManager&) { p.m_noLikeButton->InvokeOnClick(); },
         RatingAnswer::Declined, 0, 0},
        {"back on the like step", [](RatingPopup&, MainSceneUIManager& manager) { manager.Back(); },
         RatingAnswer::Declined, 0, 0},
        {"back on the rate step",
         [](RatingPopup& p, MainSceneUIManager& manager)
         {
             p.m_yesLikeButton->InvokeOnClick();
             manager.Back();
         },
         RatingAnswer::Later, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Wipe();
        Start();
        WinOnce();
        WinOnce();
        EXPECT_EQ(ui->activePopup(), nullptr) << "two wins are not enough";
        WinOnce();
        ASSERT_EQ(ui->activePopup(), rating);
        // The popup must open on the like step, since the answers below begin there.
        EXPECT_FALSE(rating->rateStepShown());
        c.answer(*rating, *ui);
        Idle();
        EXPECT_EQ(ui->activePopup(), nullptr);
        EXPECT_EQ(Datas().ratingAnswer(), c.saved);
        EXPECT_EQ(StoredInt(PlayerPrefDatas::kRatingAnswerKey), static_cast<int>(c.saved))
            << "written at once";
        EXPECT_EQ(Datas().rateboxShown(), c.rateboxShown);
        // The first case ends at 1 and the later ones expect 0, so the count must start afresh in
        // each round.
        EXPECT_EQ(Engine::RatingPrompt::ReviewRequestCount(), c.reviews);

        // The fourth win is still past the threshold of 3, so the saved answer is all that holds
        // the popup back.
        WinOnce();
        EXPECT_EQ(ui->activePopup(), nullptr) << "not again on a later win";
        Quit();
        Start();
        WinOnce();
        EXPECT_EQ(ui->activePopup(), nullptr) << "not again after a relaunch";
        // The popup requests the review itself, so this separate prompt counter stays at zero even
        // in the case that rates.
        EXPECT_EQ(Engine::RatingPrompt::PromptCount(), 0u);
    }
}

TEST_F(SidePopupsTest, OpeningTheRateStepRestartsTheStarsFromTheFirstStar)
{
    Start();
    // Opened directly, without three wins, as only the star animation matters here.
    rating->UIManager()->OpenPopup(*rating);
    Frames(4);
    ASSERT_EQ(rating->m_stars.size(), 5u);
    rating->OpenRatePanel();
    Frames(6, 0.1); // the spring is well under way, every star moving
    rating->OpenRatePanel();
    const auto scale = [this](std::size_t i) { return rating->m_stars[i]->transform().localScale().x; };
    // No frame has run since the second call, so the star can be at full size only if the restart
    // finished the old spring instead of leaving it half way.
    EXPECT_FLOAT_EQ(scale(4), 1.0f) << "the previous spring was completed";
    Frames(1, 0.04);
    EXPECT_LT(scale(0), 1.0f) << "the first star shrinks first";
    EXPECT_GT(scale(0), 0.0f);
    EXPECT_FLOAT_EQ(scale(4), 1.0f) << "the last star's turn comes 0.2 s in";
    // That makes 0.24 s since the restart, just past the last star's turn at 0.2 s.
    Frames(1, 0.2);
    EXPECT_LT(scale(4), 1.0f);
}

// --- Consent, the privacy link, the store alert, the hint and the interface switch ----------------

TEST_F(SidePopupsTest, TheConsentIsAskedOnAFirstLaunchItsAnswerSavedAndNotAskedAgain)
{
    for (const bool accept : {true, false})
    {
        SCOPED_TRACE(accept ? "accept" : "decline");
        Wipe();
        Start([](ApplicationManager& app) { app.m_gameConfig.popups.enableGDPRPopup = true; });
        // Checked before any idle time: the consent is already up when Start returns, unlike the
        // popups that wait for an idle menu.
        ASSERT_TRUE(flow->consentShown());
        Idle();
        EXPECT_TRUE(flow->consentShown()) << "it waits for an answer";
        GDPRPopup* consent = flow->m_consent.Get();
        (accept ? consent->m_acceptButton : consent->m_declineButton)->InvokeOnClick();
        EXPECT_FALSE(flow->consentShown());
        const auto expected =
            accept ? PlayerPrefDatas::ConsentAnswer::Accepted : PlayerPrefDatas::ConsentAnswer::Declined;
        EXPECT_EQ(StoredInt(PlayerPrefDatas::kConsentAnswerKey), static_cast<int>(expected));

        Quit();
        // The consent switch is not among Start's defaults, so it is set again here. Otherwise the
        // popup would stay away merely because it is off, and the saved answer would go untested.
        Start([](ApplicationManager& app) { app.m_gameConfig.popups.enableGDPRPopup = true; });
        EXPECT_FALSE(flow->consentShown());
        EXPECT_FALSE(flow->ShowConsent()) << "answered: not even the script's command asks again";
    }
}

TEST_F(SidePopupsTest, ThePrivacyButtonOpensTheConfiguredLinkAndRefusesAnythingButAWebLink)
{
    for (const std::string link : {"https://www.orvanix.com/privacy", "file:///etc/passwd"})
    {
        SCOPED_TRACE(link);
        Wipe();
        Start(
            [&link](ApplicationManager& app)
            {
                app.m_gameConfig.popups.enableGDPRPopup = true;
                app.m_gameConfig.popups.privacyPolicyUrl = link;
            });
        flow->m_consent->m_privacyPolicyLinkButton->InvokeOnClick();
        const bool web = link.starts_with("https");
        // Compares the whole list, so a refused link must leave it empty and a web link must be
        // opened exactly once.
        EXPECT_EQ(Engine::UrlOpener::Opened(),
                  web ? std::vector<std::string>{link} : std::vector<std::string>{});
        EXPECT_EQ(Engine::UrlOpener::Refused().size(), web ? 0u : 1u);
        EXPECT_TRUE(flow->consentShown()) << "reading the policy is not an answer";
    }
}

TEST_F(SidePopupsTest, AStoreButtonOfflineOpensTheNetworkAlertInsteadOfBuying)
{
    Start([](ApplicationManager& app) { app.m_gameConfig.application.enablePurchasing = true; });
    // Purchasing is on and only the connection is taken away, so the alert below can be put down
    // to being offline.
    Engine::Network::SetOverride(false);
    auto* vip = ui->OpenPopup<VIPTiersPopup>();
    Frames(6);
    vip->m_noAdsBtn->InvokeOnClick();
    // Read before any frame runs: the press must not leave the popup waiting for a purchase that
    // never began.
    EXPECT_FALSE(vip->waitingForStore());
    Idle();
    auto* alert = ui->GetPopup<NetworkAlertPopup>();
    ASSERT_EQ(ui->activePopup(), alert);
    alert->m_closeAnimButton->InvokeOnClick();
    Frames(20, 0.1); // the button's moment, the card's drop, the hide
    EXPECT_EQ(ui->activePopup(), nullptr);
    // Looks at the object's own switch, so a popup hidden only by an inactive parent would not
    // pass.
    EXPECT_FALSE(alert->sceneObject().IsSelfActive());
}

TEST_F(SidePopupsTest, TheSteeringHintShowsOnTheFirstLevelUntilTheFirstSteer)
{
    Start();
    ui->OpenPanel<GamePanel>()->Init();
    game->StartGame();
    Frames(2);
    TutoCanvas* tuto = flow->m_tuto.Get();
    ASSERT_TRUE(tuto->sceneObject().IsActive());
    EXPECT_TRUE(tuto->m_canvasGroup->blocksPointer == false) << "the stick under it still steers";
    Frames(4);
    EXPECT_TRUE(tuto->sceneObject().IsActive()) << "still up without a steer";
    // The fixture's level is bare: a boat that only takes the stick is enough here.
    auto* boat = Engine::SceneObject::Create("Boat", &game->level()->transform())->Add<Boat>();
    // Until this line the level had no boat, so the hint's frames so far also show that it copes
    // without one.
    game->level()->mainBoat = boat;
    Frames(2);
    EXPECT_TRUE(tuto->sceneObject().IsActive()) << "a boat left alone is no steer";
    boat->SetDirection(Engine::Vector2{0.0f, 1.0f});
    Frames(8);
    EXPECT_FALSE(tuto->sceneObject().IsActive());
    EXPECT_TRUE(Datas().haveCompleteTutorial());

    // The level is lost rather than won, so it is the earlier steer that keeps the hint away from
    // the next start.
    game->LevelFailed();
    ui->OpenPanel<GamePanel>()->Init();
    game->StartGame();
    Frames(2);
    EXPECT_FALSE(tuto->sceneObject().IsActive()) << "the next level starts without it";
}

TEST_F(SidePopupsTest, TheInterfaceSwitchHidesTheDrawingAndKeepsTheScreensState)
{
    DepartedAgo(Testing::kDay);
    Start();
    Idle();
    ASSERT_EQ(ui->activePopup(), offline);
    auto* group = ui->sceneObject().Find<Engine::CanvasGroup>();
    EXPECT_TRUE(flow->ToggleInterface());
    // Looked up again because the group may not exist until the first toggle, which is why only
    // this result is checked for null.
    group = ui->sceneObject().Find<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    Frames(4);
    EXPECT_EQ(ui->activePopup(), offline) << "the popup stays open underneath";
    // The call returns true when hiding and when showing again, so its result says that the toggle
    // happened, not which state it left. For the state, ask interfaceHidden.
    EXPECT_TRUE(flow->ToggleInterface());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(flow->interfaceHidden());
}

} // namespace
