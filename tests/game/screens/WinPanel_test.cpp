/*
 * Plays the end of a won level: the win panel opens, counts up the payout, offers its collect
 * buttons, credits the chosen one and passes on to the menu, the chest room or the bonus cards. A
 * test wipes the save if it needs a clean one, builds the game with its settings, changes the
 * player's data and opens the panel. It then waits for the buttons, presses one and waits for the
 * next panel. The balances are compared with amounts worked out from the fixture's coins, the
 * needle's multiplier and the star bonus.
 */
#include "game/screens/WinPanel.h"

#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/CurrencyCounter.h"
#include "game/gameplay/Level.h"
#include "game/screens/GamePanel.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>

using namespace Orvane;

namespace
{
class WinPanelTest : public Testing::WinScreensFixture
{
protected:
    // Builds the game with the two switches that decide which collect buttons appear.
    void Configure(bool ads, bool fakeRV)
    {
        Build(
            [ads, fakeRV](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = ads;
                app.m_gameConfig.application.enableFakeRV = fakeRV;
                // The no-thanks button comes 3.5 s after the others, so a test can see the panel
                // both without it and, 4 s on, with it.
                app.m_gameConfig.ui.noThankBtnApparitionDelay = 3.5f;
            });
    }
    // The menu being the current panel is the sign that a collect has run its course.
    bool OnMenu() const { return ui->currentPanel() == ui->GetPanel<MainPanel>(); }
};
} // namespace

TEST_F(WinPanelTest, EachCollectCreditsItsAmountToTheCoinsAndTheLifetimeCollectOnce)
{
    struct Case
    {
        const char* what;
        // `fakeUsed` says whether the free multiplied collect was spent before this win; it and
        // `subscribed` are written to the player's data before the panel opens.
        bool ads, fakeRV, fakeUsed, subscribed;
        std::set<std::string> offered; ///< once the buttons are in, and after the no-thanks delay
        std::set<std::string> later;
        const char* press;
        // The multiplier the pressed button pays; 0 cannot be a real one here, so it marks the
        // cases where the needle decides.
        int times; ///< 0: the needle's zone
    };
    const Case cases[] = {
        {"ads off: plain", false, true, false, false, {"normal"}, {"normal"}, "normal", 1},
        {"the free multiplied collect", true, true, false, false, {"fake"}, {"fake"}, "fake", 0},
        {"no thanks beside the video collect",
         true,
         true,
         true,
         false,
         {"rv"},
         {"rv", "noThanks"},
         "noThanks",
         1},
        {"the video collect", true, false, false, false, {"rv"}, {"rv", "noThanks"}, "rv", 0},
        {"subscriber: five-fold", true, true, false, true, {"vip"}, {"vip"}, "vip", 5},
        {"subscriber, free collect used: five-fold, no thanks later",
         true,
         true,
         true,
         true,
         {"vip"},
         {"vip", "noThanks"},
         "vip",
         5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the coins, flags and level reached in one case would carry over into the
        // next.
        Wipe();
        Configure(c.ads, c.fakeRV);
        // The data is set before the panel opens, so that the panel chooses its buttons from it.
        Datas().SetFakeRVclaimMultiplierUsed(c.fakeUsed);
        Datas().SetSubscribed(c.subscribed);
        Datas().SetSoftCurrency(1000);
        Datas().SetLifeTimeCollect(70);
        OpenWin();
        EXPECT_EQ(win->collectedCurrency(), coins);
        ASSERT_TRUE(RunUntilButtons());
        EXPECT_EQ(WinButtons(), c.offered);
        // The VIP label holds the five-fold amount in each case, even where the button is not
        // offered.
        EXPECT_EQ(win->m_VIPCollectBtn->Text(), std::to_string(coins * 5));
        // 80 frames of 0.05 s pass the 3.5 s delay, so by now no-thanks is in if the case has one.
        Frames(80, 0.05); // 4 s
        EXPECT_EQ(WinButtons(), c.later);
        // Read with no frame between here and the press, so the needle cannot move into another
        // zone in the meantime.
        const std::uint64_t times = static_cast<std::uint64_t>(c.times ? c.times : needle->currentMultiplier);
        const std::map<std::string, Engine::Ref<PushButton>> buttons = {
            {"normal", win->m_normalCollectBtn},
            {"rv", win->m_RVMultiplyCollectBtn},
            {"fake", win->m_FakeRVMultiplyCollectBtn},
            {"vip", win->m_VIPCollectBtn},
            {"noThanks", win->m_noThanksBtn}};
        // The first press decides the payout. The loop after it presses all five buttons, this one
        // included, and a second credit would break the totals below.
        buttons.at(c.press)->InvokeOnClick();
        for (const auto& [name, button] : buttons)
        {
            button->InvokeOnClick(); // presses during the collect are ignored
        }
        ASSERT_TRUE(RunUntil([this] { return OnMenu(); }, 10.0));
        const std::uint64_t credited = static_cast<std::uint64_t>(coins) * times;
        // With the five-fold button the balance is 1000 + 5 x coins, and the lifetime count grows
        // by the same amount from 70.
        EXPECT_EQ(Datas().softCurrency(), 1000u + credited);
        EXPECT_EQ(Datas().lifeTimeCollect(), 70u + credited);
        const SavedDatas saved = ReadSave();
        EXPECT_EQ(saved.softCurrency, 1000u + credited);
        // The flag stays set if it was set before, and otherwise becomes set just by pressing the
        // free collect; the video and VIP collects leave it alone.
        EXPECT_EQ(saved.fakeRVclaimMultiplierUsed, c.fakeUsed || std::string(c.press) == "fake");
        // No-thanks is left out because its label is not checked as a counting amount.
        if (std::string(c.press) != "noThanks")
        {
            EXPECT_EQ(buttons.at(c.press)->Text(), "0") << "the pressed button counted down to 0";
        }
        EXPECT_TRUE(RunUntil([this] { return !game->inLoading() && game->currentLevelIndex() == 1; }, 2.0))
            << "the next level is loaded behind the fade";
    }
}

TEST_F(WinPanelTest, TheFreeMultipliedCollectIsOfferedOnceThenTheVideoCollectUnderOpaqueVeils)
{
    Configure(true, true);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    // While the free collect is on offer the veils are fully clear; after it has been spent they
    // are fully opaque.
    for (const Engine::Ref<Engine::CanvasGroup>& veil : win->m_RVMultiplierInnerBlackVeilArray)
    {
        EXPECT_EQ(veil->alpha, 0.0f);
    }
    win->m_FakeRVMultiplyCollectBtn->InvokeOnClick();
    ASSERT_TRUE(RunUntil([this] { return OnMenu(); }, 10.0));
    // Kept across a restart.
    Quit();
    // The game is built again without a wipe, so the flag seen next has to come from the save.
    Configure(true, true);
    EXPECT_TRUE(Datas().fakeRVclaimMultiplierUsed());
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    EXPECT_EQ(WinButtons(), (std::set<std::string>{"rv"}));
    for (const Engine::Ref<Engine::CanvasGroup>& veil : win->m_RVMultiplierInnerBlackVeilArray)
    {
        EXPECT_EQ(veil->alpha, 1.0f);
    }
}

TEST_F(WinPanelTest, CreditsStopAtTheirLargestValues)
{
    Configure(false, false);
    // Leaves room for 10 more in each total, so the fixture's coins must exceed 10 for the sum to
    // pass the limit. The totals differ in width, 64 bits for the coins and 32 for the lifetime
    // count, so each needs its own cap; a wrapped sum would leave the player almost nothing.
    Datas().SetSoftCurrency(std::numeric_limits<std::uint64_t>::max() - 10u);
    Datas().SetLifeTimeCollect(std::numeric_limits<std::uint32_t>::max() - 10u);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    win->m_normalCollectBtn->InvokeOnClick();
    ASSERT_TRUE(RunUntil([this] { return OnMenu(); }, 10.0));
    EXPECT_EQ(Datas().softCurrency(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(Datas().lifeTimeCollect(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(ReadSave().softCurrency, std::numeric_limits<std::uint64_t>::max());
}

TEST_F(WinPanelTest, ThreeKeysOpenTheChestRoomAndOtherwiseTheBonusCardsFollow)
{
    for (int keys : {2, 3})
    {
        SCOPED_TRACE(keys);
        Wipe();
        // The bonus cards are enabled for both key counts, so with three keys the panel has a real
        // choice between the two rooms.
        Build([](ApplicationManager& app) { app.m_gameConfig.application.enableBonusCardPanel = true; });
        Datas().SetKeyCount(keys);
        OpenWin();
        ASSERT_TRUE(RunUntilButtons());
        win->m_normalCollectBtn->InvokeOnClick();
        // The casts give both branches the common base type, which the conditional operator needs
        // here.
        AUIPanel* next = keys == 3 ? static_cast<AUIPanel*>(ui->GetPanel<ChestRoomPanel>())
                                   : static_cast<AUIPanel*>(ui->GetPanel<BonusCardsPanel>());
        ASSERT_TRUE(RunUntil([&] { return ui->currentPanel() == next; }, 10.0));
        EXPECT_EQ(win->showChestRoomPanelOnHide(), keys == 3);
        EXPECT_EQ(win->showBonusCardPanelOnHide(), keys != 3) << "three keys win over the bonus cards";
        EXPECT_EQ(Datas().keyCount(), keys) << "the keys stay until the room's first chest opens";
    }
}

TEST_F(WinPanelTest, ALevelWithoutCoinsCreditsNothingAndGoesOn)
{
    // Set before the panel opens, as the payout is worked out from it. A zero payout must still go
    // through the whole collect and reach the menu.
    coins = 0;
    Configure(false, false);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    EXPECT_EQ(win->m_normalCollectBtn->Text(), "0");
    win->m_normalCollectBtn->InvokeOnClick();
    ASSERT_TRUE(RunUntil([this] { return OnMenu(); }, 10.0));
    EXPECT_EQ(Datas().softCurrency(), 0u);
}

// The win's stars fill their slots one after another (the empty ones stay grey), the time and par show
// beneath, "NEW BEST!" only when the stars beat the level's earlier best, and the payout's lines count
// up the earning, the coins and the star bonus, whose total every collect pays (multiplied too).
TEST_F(WinPanelTest, TheStarsFillTheTimeAndParShowAndTheCollectPaysThePayoutsTotal)
{
    struct Case
    {
        const char* what;
        // 24 frames are 3 s, within the par, for three stars. 44 frames are 5.5 s, within one and
        // a half pars (6 s), for two. 80 frames are 10 s, for one.
        int playFrames; ///< of 1/8 s, against a par of 4 s
        int previousBest;
        int stars;
        bool newBest;
        // Part seconds are dropped, not rounded: 5.5 s reads "0:05".
        const char* timeLine;
        bool multiplied;
    };
    const Case cases[] = {
        {"within par, first win", 24, 0, 3, false, "0:03 / PAR 0:04", false},
        {"within one and a half pars, beating one star", 44, 1, 2, true, "0:05 / PAR 0:04", false},
        {"slower, under an earlier best", 80, 3, 1, false, "0:10 / PAR 0:04", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wipe();
        Build(
            [multiplied = c.multiplied](ApplicationManager& app)
            {
                app.m_gameConfig.meta.levelEarning = 100;
                app.m_gameConfig.meta.starBonusPerStar = 10;
                app.m_gameConfig.application.enableAds = multiplied;
                app.m_gameConfig.application.enableFakeRV = multiplied;
            });
        Level* level = game->level();
        // Par and key are set on the loaded level before play starts, so the win is rated against
        // these values.
        level->m_parSeconds = 4.0f;
        level->m_levelKey = "level_0";
        if (c.previousBest > 0)
        {
            // Must use the key given to the level above, or the win would be treated as the
            // level's first.
            Datas().RecordStars("level_0", c.previousBest);
        }
        // The level is really played here: the game panel is opened and set up, the game started,
        // the frames counted as play time, and the win then declared.
        ui->OpenPanel<GamePanel>()->Init();
        game->StartGame();
        Frames(c.playFrames);
        game->LevelWon();
        Frames(1);
        ASSERT_EQ(ui->currentPanel(), win);
        // With three stars this is 100 + coins + 30, and with one star 100 + coins + 10.
        const std::int32_t total = 100 + coins + 10 * c.stars;
        EXPECT_EQ(win->collectedCurrency(), total);
        // The total is held as pending from the win until a collect pays it, and is 0 again at the
        // end of the case.
        EXPECT_EQ(Datas().pendingLevelCoins(), total);
        // The stored best never drops: one star after an earlier three leaves it at 3.
        EXPECT_EQ(Datas().BestStars("level_0"), std::max(c.stars, c.previousBest));
        EXPECT_EQ(win->m_timeText->text, c.timeLine);
        for (const auto& fill : win->m_starFills)
        {
            EXPECT_FALSE(fill->sceneObject().IsSelfActive()) << "no star is filled before the show";
        }
        ASSERT_TRUE(RunUntilButtons());
        EXPECT_EQ(win->starsShown(), c.stars);
        for (int i = 0; i < kMaxLevelStars; ++i)
        {
            EXPECT_EQ(win->m_starFills[static_cast<std::size_t>(i)]->sceneObject().IsSelfActive(),
                      i < c.stars)
                << "star " << i + 1;
        }
        EXPECT_EQ(win->m_newBestBadge->sceneObject().IsSelfActive(), c.newBest);
        // The counters run in the order earning, coins, star bonus, and the main counter below
        // shows their sum.
        EXPECT_EQ(win->m_payoutCounters[0]->CounterText(), "+100");
        EXPECT_EQ(win->m_payoutCounters[1]->CounterText(), "+" + std::to_string(coins));
        EXPECT_EQ(win->m_payoutCounters[2]->CounterText(), "+" + std::to_string(10 * c.stars));
        EXPECT_EQ(win->m_currencyGainCounterDisplay->CounterText(), std::to_string(total));

        const PushButton* pressed =
            c.multiplied ? win->m_FakeRVMultiplyCollectBtn.Get() : win->m_normalCollectBtn.Get();
        // Taken before the press and with no frame in between, so that label, credit and expected
        // value use the same needle zone.
        const std::uint64_t times = c.multiplied ? static_cast<std::uint64_t>(needle->currentMultiplier) : 1u;
        EXPECT_EQ(pressed->Text(), std::to_string(static_cast<std::uint64_t>(total) * times));
        (c.multiplied ? win->m_FakeRVMultiplyCollectBtn : win->m_normalCollectBtn)->InvokeOnClick();
        ASSERT_TRUE(RunUntil([this] { return OnMenu(); }, 10.0));
        // The multiplier applies to the whole total, star bonus included, not just to the coins
        // picked up.
        EXPECT_EQ(Datas().softCurrency(), static_cast<std::uint64_t>(total) * times);
        EXPECT_EQ(Datas().pendingLevelCoins(), 0) << "paid once";
    }
}
