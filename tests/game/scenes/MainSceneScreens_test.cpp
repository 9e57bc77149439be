/*
 * Drives the main scene's screens over a sandbox store and checks that a second press on a paying
 * button, or on another way out, changes nothing. Start rebuilds the game with fixed settings and
 * a fixed random seed, a case walks to its button and returns the press, and Read gathers the
 * result into a comparable Outcome. The first test records each case with one press, then repeats
 * it with two presses at several gaps and compares. The other tests cover a gift queued behind a
 * popup and a level that ends during the fade to the menu.
 */
#include "game/scenes/MainSceneScreens.h"

#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "engine/runtime/Random.h"
#include "game/fx/FXManager.h"
#include "game/screens/BonusCardsPanel.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/LosePopup.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/VIPTiersPopup.h"
#include "game/ui/ScreenKey.h"

#include "../screens/WinScreensFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace Orvane;

namespace
{
// Level loads since the last Start. It sits at file scope because the handler is a plain function,
// which has no fixture to reach.
int s_levelLoads = 0;
void CountLevelLoad()
{
    ++s_levelLoads;
}
// Turns true when the item gauge's animation ends; Start clears it. The handler ignores the
// event's argument, so any ending counts.
bool s_gaugeDone = false;
void NoteGaugeDone(bool)
{
    s_gaugeDone = true;
}

/// What a press can change: the player's record, the store, what is loaded and what is on the screen.
struct Outcome
{
    std::uint64_t coins = 0;
    std::uint32_t lifetime = 0;
    std::size_t owned = 0;
    std::int32_t keys = 0;
    std::int32_t roomKeys = 0;
    std::int32_t levelsDone = 0;
    bool fakeRetryUsed = false;
    std::size_t storeProducts = 0;
    int levelLoads = 0;
    int restores = 0;
    std::string panel;
    std::string popup;
    std::size_t history = 0;
    std::size_t queued = 0;
    std::string state;

    // Equality rests on this list alone. A field added to Outcome has to be added here, or two
    // runs that differ in it would compare equal, and to operator<<, or a failure would not show
    // it. The tuple holds references, so it must not outlive the Outcome.
    auto Tie() const
    {
        return std::tie(coins, lifetime, owned, keys, roomKeys, levelsDone, fakeRetryUsed, storeProducts,
                        levelLoads, restores, panel, popup, history, queued, state);
    }
    bool operator==(const Outcome& other) const { return Tie() == other.Tie(); }
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o)
    {
        return out << "coins " << o.coins << ", lifetime " << o.lifetime << ", owned " << o.owned << ", keys "
                   << o.keys << ", room keys " << o.roomKeys << ", levels done " << o.levelsDone
                   << ", retry used " << o.fakeRetryUsed << ", store " << o.storeProducts << ", loads "
                   << o.levelLoads << ", restores " << o.restores << ", panel " << o.panel << ", popup "
                   << o.popup << ", history " << o.history << ", queued " << o.queued << ", state "
                   << o.state;
    }
};

/// The main scene's screens over the sandbox store, each case brought to one of its paying buttons.
class OnePressTest : public Testing::WinScreensFixture
{
protected:
    void PrepareRuntime() override
    {
        // The store mode is chosen before the base class prepares the runtime, so that whatever it
        // sets up already meets the sandbox store.
        Engine::Store::Configure({Engine::StoreMode::Sandbox, {}});
        WinScreensFixture::PrepareRuntime();
    }

    // The switches that differ from case to case. Start fixes all other settings, so two runs with
    // the same three values begin alike.
    struct Settings
    {
        bool ads = false;
        bool fakeRV = false;
        bool cards = false;
    };
    // Brings the game from nothing to a settled main menu. The tests call it many times within one
    // body, so it must clear what the previous run left behind. Screens and buttons obtained
    // before a call belong to the old application and have to be looked up again afterwards.
    void Start(const Settings& settings)
    {
        Wipe();
        // Read counts restore lines in the log tail, so lines from an earlier run would be added
        // to this one.
        Engine::Log::ClearTail();
        // The same seed for each run makes random draws repeat. Without it, a run with two presses
        // could differ from the reference by chance.
        Engine::Random::Seed(7);
        Build(
            [settings](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = settings.ads;
                app.m_gameConfig.application.enableFakeRV = settings.fakeRV;
                app.m_gameConfig.application.enableBonusCardPanel = settings.cards;
                app.m_gameConfig.application.enablePurchasing = true;
                app.m_gameConfig.application.enableVIPSub = true;
                app.m_gameConfig.application.enableNoAdsPurchase = true;
                app.m_gameConfig.application.enableShop = true;
                // The waits in the tests depend on this value: 4 s is enough for a "no thanks"
                // button to come in, 1 s is not.
                app.m_gameConfig.ui.noThankBtnApparitionDelay = 3.5f;
                app.m_gameConfig.ui.chestSmallCoinsGainArray = {10, 20, 30, 40, 50, 60, 70, 80};
                app.m_gameConfig.ui.fadeTransitionDuration = 0.5f;
                // Hulls enough for two random unlocks in a row, at a price.
                app.m_gameAssets.unlockableContentInfoArray[0].firstBuyPrice = 100;
                app.m_gameAssets.unlockableContentInfoArray[0].classicBuyPrice = 200;
                auto& hulls = app.m_gameAssets.unlockableContentInfoArray[0].unlockableContentArray;
                // Appends three copies of the first hull, named Item 0.2 to Item 0.4. The
                // reference is used only within its own pass, since the next emplace_back may move
                // the elements.
                for (int i = 2; i < 5; ++i)
                {
                    UnlockableContent& item = hulls.emplace_back(hulls.front());
                    item.name = "Item 0." + std::to_string(i);
                }
            });
        // The screen fade, so that what waits for the screen to be covered waits as in the game.
        auto* fxObject = Engine::SceneObject::Create("FXManager", nullptr, false);
        fxObject->Add<FXManager>();
        fxObject->SetActive(true);
        // Far more than the hull prices of 100 and 200, so a second purchase would not fail for
        // lack of coins but would show up in the Outcome.
        Datas().SetSoftCurrency(10000);
        // Cleared after Build and just before the handler is added, so loads made while the
        // application is being built are not counted.
        s_levelLoads = 0;
        GameManager::onLevelLoaded().Add(&CountLevelLoad);
        s_gaugeDone = false;
        ItemUnlockGauge::onAnimationFinishAction().Add(&NoteGaugeDone);
        ui->OpenPanel<MainPanel>({.showInstant = true});
        Frames(10, 0.05);
    }
    // Turns seconds into frames of 0.05 s. Adding 0.5 rounds to the nearest count: 0.3 / 0.05 can
    // come out just under 6, and a bare cast would then run 5 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
    /// Wins the level and waits until its buttons are a moment from coming in (they follow the end of
    /// the item gauge's animation): a press now meets the panel still counting.
    void WinAndWaitForTheGauge()
    {
        OpenWin();
        EXPECT_TRUE(RunUntil([] { return s_gaugeDone; }, 20.0));
        // Stops 0.2 s, or four frames, before the buttons are due. The check below confirms that
        // the press really comes too early.
        Seconds(win->m_btnContainerShowDelay - 0.2);
        EXPECT_FALSE(win->m_btnContainerMove->IsVisible());
    }

    /// Spends the chest room's three keys on coin chests (every skin owned, so no chest holds one).
    void SpendTheKeys(ChestRoomPanel& room)
    {
        // Opens chests in array order, with a second of game time after each click, and stops once
        // no key is left, so the remaining chests stay closed.
        for (const Engine::Ref<ChestBehaviour>& chest : room.m_chestBehaviours)
        {
            if (room.remainingKeys() == 0)
            {
                break;
            }
            room.ChestBehaviourClicked(*chest);
            Seconds(1.0);
        }
    }
    void OwnEverything()
    {
        for (std::size_t t = 0; t < 3; ++t)
        {
            for (int i = 0; i < 2; ++i)
            {
                Datas().UnlockContent(static_cast<UnlockableContentType>(t), i);
            }
        }
    }

    // Takes a snapshot without changing anything, so it can be called before a press as well as
    // after it. Some values come from the saved data, others from the screens, the store, the log
    // and the counters.
    Outcome Read() const
    {
        Outcome o;
        o.coins = Datas().softCurrency();
        o.lifetime = Datas().lifeTimeCollect();
        for (std::size_t t = 0; t < 3; ++t)
        {
            o.owned += Datas().GetUnlockableContentSaveArray(static_cast<UnlockableContentType>(t)).size();
        }
        o.keys = Datas().keyCount();
        o.roomKeys = ui->GetPanel<ChestRoomPanel>()->remainingKeys();
        o.levelsDone = Datas().totalLevelDoneCount();
        o.fakeRetryUsed = Datas().fakeRVRetryUsed();
        o.storeProducts = Engine::Store::OwnedProducts().size();
        o.levelLoads = s_levelLoads;
        for (const Engine::LogLine& line : Engine::Log::Tail())
        {
            // Restoring purchases is counted by its log line. With a start position of 0, rfind
            // matches at the beginning of the text only, so a line that merely mentions the phrase
            // further on is not counted.
            o.restores += line.text.rfind("SettingsPopup - restore purchases", 0) == 0 ? 1 : 0;
        }
        // Screens are recorded by name because each run builds new ones; pointers from two runs
        // would never match.
        o.panel = ui->currentPanel() ? ScreenKey::OfObject(*ui->currentPanel()).name : "";
        o.popup = ui->activePopup() ? ScreenKey::OfObject(*ui->activePopup()).name : "";
        o.history = ui->previousPanels().list.size();
        o.queued = ui->succesivePopups().size();
        o.state = ToString(game->gameState());
        return o;
    }
};

// One row of the table: the settings for Start, the way to the button and the second press. The
// functions run afresh after each Start, so they must look up screens when called and not keep
// them from an earlier run.
struct PressCase
{
    const char* what;
    bool ads, fakeRV, cards;
    /// Brings the screen to the press and returns the press; `again` is a second, different press.
    std::function<std::function<void()>()> reach;
    // Left empty, the second press repeats the first one on the same button.
    std::function<void()> again = {};
    /// The longest gap for which the second press still meets the same screen.
    double longestGap = 2.0;
};
} // namespace

// A second press 0.25 to 2 s after the first (the same button, or another way out of the same screen)
// ends where one press ends: nothing paid, bought, granted or loaded twice, and the screens as after one.
TEST_F(OnePressTest, EveryPayingPressTakesOnePressOnly)
{
    auto winLevel = [this]() { OpenWin(); };
    // Wraps a button into a press that can be called later and more than once. It calls the button
    // directly, without a pointer event, so it also reaches buttons whose container is not yet
    // visible.
    auto invoke = [](Engine::Ref<PushButton> button) { return [button] { button->InvokeOnClick(); }; };
    // Wins a level with three keys in hand, collects, waits until the chest room accepts clicks
    // and then uses up the keys. The content and the keys are set before the win, since the route
    // from the collect to the room is taken with them in place. The returned room is valid until
    // the next Start.
    auto roomReady = [this]() -> ChestRoomPanel&
    {
        OwnEverything();
        Datas().SetKeyCount(3);
        OpenWin();
        win->m_normalCollectBtn->InvokeOnClick();
        auto* room = ui->GetPanel<ChestRoomPanel>();
        EXPECT_TRUE(RunUntil([&] { return ui->currentPanel() == room && room->CanClick(); }, 20.0));
        SpendTheKeys(*room);
        return *room;
    };
    // Plays a level for a second, fails it and returns the lose popup. (true, false) sets it up
    // for revive, (false, true) for skip and (false, false) for retry. The revive flag is set
    // before the level starts, while skip goes to Init once the popup is up.
    auto lost = [this](bool revive, bool skip) -> LosePopup&
    {
        auto* lose = ui->GetPopup<LosePopup>();
        lose->m_useReviveNotRetry = revive;
        ui->OpenPanel<GamePanel>()->Init();
        game->StartGame();
        Seconds(1.0);
        game->LevelFailed();
        // The popup waits for the loss to be seen (about a second of game time).
        EXPECT_TRUE(RunUntil([&] { return ui->activePopup() == lose; }, 3.0));
        lose->Init(skip);
        Seconds(1.0);
        return *lose;
    };
    const PressCase cases[] = {
        {"win panel: the plain collect, pressed as the coins count in", false, false, false,
         [=, this]()
         {
             winLevel();
             Seconds(1.0);
             return invoke(win->m_normalCollectBtn);
         }},
        {"win panel: the plain collect, just before the buttons come in", false, false, false,
         [=, this]()
         {
             WinAndWaitForTheGauge();
             return invoke(win->m_normalCollectBtn);
         }},
        {"win panel: the free multiplied collect before the buttons come in, the bonus cards next", true,
         true, true,
         [=, this]()
         {
             WinAndWaitForTheGauge();
             return invoke(win->m_FakeRVMultiplyCollectBtn);
         }},
        {"win panel: the subscriber's collect before the buttons come in", true, true, false,
         [=, this]()
         {
             // Set before the level is won, so the win panel opens for a player who is already
             // subscribed.
             Datas().SetSubscribed(true);
             WinAndWaitForTheGauge();
             return invoke(win->m_VIPCollectBtn);
         }},
        {"win panel: the video collect", true, false, false,
         [=, this]()
         {
             winLevel();
             EXPECT_TRUE(RunUntilButtons());
             return invoke(win->m_RVMultiplyCollectBtn);
         }},
        {"win panel: no thanks, then the video collect", true, false, false,
         [=, this]()
         {
             // The extra 4 s outlast the 3.5 s delay of "no thanks". The second press then goes to
             // the video collect, the other way out of the same panel.
             winLevel();
             EXPECT_TRUE(RunUntilButtons());
             Seconds(4.0);
             return invoke(win->m_noThanksBtn);
         },
         [this]() { win->m_RVMultiplyCollectBtn->InvokeOnClick(); }},
        {"chest room: the three more keys", true, false, false,
         [=]() { return invoke(roomReady().m_rewardedKeysButton); }},
        {"chest room: leave", true, false, false, [=]() { return invoke(roomReady().m_noThanksBtn); }},
        {"bonus cards: get", false, false, true,
         [=, this]()
         {
             // With the bonus cards enabled, the collect leads on to their panel. A card has to be
             // turned over before the get button is pressed, and the 2.5 s give it time to do so.
             winLevel();
             win->m_normalCollectBtn->InvokeOnClick();
             auto* cards = ui->GetPanel<BonusCardsPanel>();
             EXPECT_TRUE(RunUntil([&] { return ui->currentPanel() == cards && cards->CanClick(); }, 20.0));
             Seconds(1.0);
             cards->m_bonusCardArray[1]->m_mainCardPushBtn->InvokeOnClick();
             Seconds(2.5);
             return invoke(cards->m_getBtn);
         }},
        {"item unlock popup: the daily coins", false, false, false,
         [=, this]()
         {
             // Without a content item the popup offers coins, claimed through its simple button.
             // The next case passes a skin and claims it by video.
             ui->OpenPopup<ItemUnlockPopup>()->Init(ClaimType::Shop, nullptr, ui, true, false);
             Seconds(1.0);
             return invoke(popup->m_simpleClaimBtn);
         }},
        {"item unlock popup: the skin by video, then no thanks", true, false, false,
         [=, this]()
         {
             // Looked up on each run, because Start rebuilds the assets this pointer refers to.
             // The 4 s wait below lets "no thanks" come in, which is the second press.
             const UnlockableContent* skin = Datas().GetUnlockableContent(UnlockableContentType::TYPE1, 1);
             ui->OpenPopup<ItemUnlockPopup>()->Init(ClaimType::Shop, skin, ui, true, false);
             Seconds(4.0);
             return invoke(popup->m_claimRVBtn);
         },
         [this]() { popup->m_loseItBtn->InvokeOnClick(); }},
        {"shop: the random unlock",
         false,
         false,
         false,
         [=, this]()
         {
             // Opened on top of the menu. With a longest gap of 1.0, the gaps 0.25, 0.5 and 1.0
             // are tried and 2.0 is skipped.
             auto* shop = ui->OpenPanel<ShopPanel>({.additive = true});
             Seconds(1.0);
             return invoke(shop->m_randomBuyBtn);
         },
         {},
         1.0}, // the drawn item's unlock plays 1.5 s; a press after it is a second purchase
        {"VIP offer: the subscription", false, false, false,
         [=, this]()
         {
             auto* vip = ui->OpenPopup<VIPTiersPopup>();
             Seconds(1.0);
             return invoke(vip->m_vipBtn);
         }},
        {"VIP offer: no ads", false, false, false,
         [=, this]()
         {
             auto* vip = ui->OpenPopup<VIPTiersPopup>();
             Seconds(1.0);
             return invoke(vip->m_noAdsBtn);
         }},
        {"settings: restore purchases", false, false, false,
         [=, this]()
         {
             auto* settings = ui->OpenPopup<SettingsPopup>();
             Seconds(1.0);
             return invoke(settings->m_restorePurchase);
         }},
        {"lose popup: revive, then the back key", true, true, false,
         [=]() { return invoke(lost(true, false).m_reviveFakeRVBtn); }, [this]() { ui->Back(); }, 0.5},
        {"lose popup: revive", true, true, false,
         [=]() { return invoke(lost(true, false).m_reviveFakeRVBtn); }},
        {"lose popup: skip, then the back key", true, true, false,
         [=]() { return invoke(lost(false, true).m_skipFakeRVBtn); }, [this]() { ui->Back(); }, 0.5},
        {"lose popup: skip", true, true, false, [=]() { return invoke(lost(false, true).m_skipFakeRVBtn); }},
        {"lose popup: retry, then no thanks", true, false, false,
         [=, this]()
         {
             // One second has already passed inside lost since Init. Three more make 4 s, beyond
             // the 3.5 s delay of "no thanks", which is the second press.
             LosePopup& lose = lost(false, false);
             Seconds(3.0);
             return invoke(lose.m_retryRVBtn);
         },
         [this]() { ui->GetPopup<LosePopup>()->m_noThanksBtn->InvokeOnClick(); }},
        {"game panel: home", false, false, false,
         [=, this]()
         {
             ui->OpenPanel<GamePanel>()->Init();
             game->StartGame();
             Seconds(1.0);
             return invoke(ui->GetPanel<GamePanel>()->m_homeBtn);
         }},
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Start({c.ads, c.fakeRV, c.cards});
        // The reference run: the state before the press, one press, and the state 16 s later.
        const std::function<void()> first = c.reach();
        const Outcome before = Read();
        first();
        Seconds(16.0);
        const Outcome once = Read();
        // Guards against an empty comparison: if the press did nothing, one press and two would
        // match trivially. A failure here ends the whole test, so the cases after it do not run.
        ASSERT_FALSE(once == before) << "the press does something: " << once;
        for (double gap : {0.25, 0.5, 1.0, 2.0})
        {
            if (gap > c.longestGap)
            {
                continue;
            }
            SCOPED_TRACE(gap);
            Start({c.ads, c.fakeRV, c.cards});
            // The press is fetched again, since the one from the reference run points to a button
            // of the application that Start has just replaced.
            const std::function<void()> press = c.reach();
            press();
            Seconds(gap);
            if (c.again)
            {
                c.again();
            }
            else
            {
                press();
            }
            // Both runs end 16 s after the first press: a gap of 0.25 s is 5 frames and the
            // remaining 15.75 s are 315, together the 320 frames of the reference. Anything that
            // depends on time has therefore gone equally far when the two are compared.
            Seconds(16.0 - gap);
            EXPECT_EQ(Read(), once);
        }
    }
}

// The menu's daily gift asked for while another popup is up waits in the queue; when its turn comes it
// is the same gift as one that came up at once: its buttons named, its "no thanks" after the delay, and
// a decline that gives nothing.
TEST_F(OnePressTest, ADailyGiftThatWaitedBehindAnotherPopupComesUpWhole)
{
    struct Case
    {
        const char* what;
        std::function<AUIPopup*(MainSceneUIManager&)> front; ///< nullptr: the gift comes up at once
    };
    const Case cases[] = {
        {"at once", [](MainSceneUIManager&) { return nullptr; }},
        {"behind the VIP offer", [](MainSceneUIManager& m) { return m.OpenPopup<VIPTiersPopup>(); }},
        {"behind the settings", [](MainSceneUIManager& m) { return m.OpenPopup<SettingsPopup>(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Start({true, false, false});
        const std::uint64_t balance = Datas().softCurrency();
        // The other popup must be open before the gift is asked for, otherwise the gift would come
        // up at once and nothing would be queued.
        AUIPopup* front = c.front(*ui);
        ui->GetPanel<MainPanel>()->LaunchOneTimeOffer();
        if (front)
        {
            // The gift must not push the open popup aside: it waits as the single entry in the
            // queue until Back closes the one in front.
            EXPECT_EQ(ui->activePopup(), front);
            ASSERT_EQ(ui->succesivePopups().size(), 1u);
            Seconds(1.0);
            ui->Back();
        }
        Seconds(1.0);
        ASSERT_EQ(ui->activePopup(), popup);
        EXPECT_EQ(popup->m_claimRVBtn->sceneObject().Name(), "ItemUnlockPopup_ShopType_ClaimBtn_RV");
        EXPECT_EQ(popup->m_autoEquipBtn->sceneObject().Name(), "ItemUnlockPopup_ShopType_autoEquipBtn");
        EXPECT_EQ(popup->m_loseItBtn->sceneObject().Name(), "ItemUnlockPopup_ShopType_NoThanksBtn");
        EXPECT_FALSE(popup->m_loseItBtn->sceneObject().IsSelfActive()) << "no thanks waits for its delay";
        // The gift has been up for at most 1 s at this point, so "no thanks" is still due. Another
        // 3.5 s take it past its delay, whether the gift was queued or not.
        Seconds(3.5);
        ASSERT_TRUE(popup->m_loseItBtn->sceneObject().IsSelfActive());
        popup->m_loseItBtn->InvokeOnClick();
        Seconds(1.0);
        EXPECT_EQ(ui->activePopup(), nullptr);
        EXPECT_EQ(Datas().softCurrency(), balance);
        // Three is what a freshly wiped save already owns over the three content types, so a
        // fourth would be the declined skin.
        EXPECT_EQ(Read().owned, 3u) << "declined: nothing unlocked";
        // A gift that started its timed steps while still inactive in the queue would leave this
        // line in the log. Start clears the log, so a match could only come from this pass.
        EXPECT_FALSE(LogContains("Routine of ItemUnlockPopup not started: the component is not active"));
    }
}

// Home pressed in play and a level that ends while the screen fades to the menu: the menu comes up
// alone (no lose popup, no win panel over it, a clean history), and the next level starts as usual.
TEST_F(OnePressTest, ALevelThatEndsBehindTheFadeHomeOpensNothingOverTheMenu)
{
    for (bool won : {false, true})
    {
        SCOPED_TRACE(won ? "won" : "lost");
        Start({true, true, false});
        auto* gamePanel = ui->OpenPanel<GamePanel>();
        gamePanel->Init();
        game->StartGame();
        Seconds(1.0);
        gamePanel->m_homeBtn->InvokeOnClick();
        // Four frames into a fade configured at 0.5 s, so the level ends while the screen is still
        // on its way to the menu.
        Seconds(0.2);
        if (won)
        {
            game->LevelWon();
        }
        else
        {
            game->LevelFailed();
        }
        // Long enough for the fade to finish and for the lose popup, which comes about a second
        // after a loss, to have appeared if it were going to.
        Seconds(3.0);
        auto* menu = ui->GetPanel<MainPanel>();
        EXPECT_EQ(ui->currentPanel(), menu);
        EXPECT_EQ(ui->activePopup(), nullptr);
        // Checked on the objects themselves as well, since a screen could be left switched on
        // without being the current panel or the active popup.
        EXPECT_FALSE(ui->GetPopup<LosePopup>()->sceneObject().IsSelfActive());
        EXPECT_FALSE(win->sceneObject().IsSelfActive());
        EXPECT_TRUE(ui->previousPanels().list.empty());
        EXPECT_EQ(game->gameState(), GameState::InMenu);
        // Starting again shows that nothing was left behind: the history holds just one entry
        // after the game panel opens, and a stale panel would make it two.
        menu->m_startBtn->InvokeOnClick();
        Seconds(1.0);
        EXPECT_EQ(ui->currentPanel(), ui->GetPanel<GamePanel>());
        EXPECT_EQ(ui->previousPanels().list.size(), 1u);
        EXPECT_EQ(ui->activePopup(), nullptr);
    }
}
