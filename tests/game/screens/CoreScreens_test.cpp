/*
 * Checks how the menu, the in-level panel and the top bars react to saved data, clicks and the
 * back key. Build assembles a small UI by hand under a MainSceneUIManager, which opens panels by
 * type, remembers the previous ones and passes the back key on to the current one. The fixture's
 * tests write the saved values they need before calling Build, then open a panel and run a few
 * frames. The tests at the end do without the fixture: one calls the menu's text functions
 * directly, the other moves an options bar in a bare runtime.
 */
#include "game/screens/GamePanel.h"
#include "game/screens/MainPanel.h"

#include "engine/core/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/MoneyTopCanvas.h"
#include "game/screens/OptionsTopCanvas.h"
#include "engine/runtime/Runtime.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{
/// A booted game with a UI manager holding the menu and the in-level panel, each with the parts the
/// tests look at, and the currency bar.
class CoreScreensTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Two features are on and two are off, so the menu test sees buttons that are shown as
        // well as buttons that are hidden.
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableShop = false;
                app.m_gameConfig.application.enableSettings = true;
                app.m_gameConfig.application.enableVIPSub = false;
                app.m_gameConfig.application.enableNoAdsPurchase = true;
            });
    }

    static PushButton* Button(const char* name, Engine::SceneObject* parent)
    {
        auto* object = Engine::SceneObject::Create(name, &parent->transform());
        object->Add<Engine::RectTransform>();
        return object->Add<PushButton>();
    }
    // Builds a panel of type T under the root, with its click blocker starting inactive. The
    // caller fills in the panel's own fields afterwards, which works because the root is still
    // inactive.
    template <typename T> static T* Screen(const char* name, Engine::SceneObject* root)
    {
        auto* object = Engine::SceneObject::Create(name, &root->transform());
        object->Add<Engine::RectTransform>();
        auto* screen = object->Add<T>();
        screen->m_blockClickGO = Engine::SceneObject::Create("Blocker", &object->transform(), false);
        return screen;
    }

    // Not part of SetUp, so that a test can write saved data first and the panels find it when
    // they wake.
    void Build()
    {
        // Stays inactive until the end of Build, so no component wakes with its fields half set.
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        manager = root->Add<MainSceneUIManager>();
        menu = Screen<MainPanel>("MainPanel", root);
        auto* menuObject = &menu->sceneObject();
        menu->m_startBtn = Button("m_startBtn", menuObject);
        menu->m_noAdsBtn = Button("m_noAdsBtn", menuObject);
        menu->m_vipBtn = Button("m_vipBtn", menuObject);
        menu->m_shopBtn = Button("m_shopBtn", menuObject);
        menu->m_settingsBtn = Button("m_settingsBtn", menuObject);
        auto* player = Engine::SceneObject::Create("Player", &menuObject->transform());
        player->Add<Engine::RectTransform>();
        menu->m_playerContainerMoveAndFade = player->Add<MoveAndFadeRectTransform>();
        auto text = [](const char* name, Engine::SceneObject* parent)
        {
            auto* object = Engine::SceneObject::Create(name, &parent->transform());
            object->Add<Engine::RectTransform>();
            return object->Add<Engine::Text>();
        };
        menu->m_playerNameText = text("m_playerNameText", player);
        menu->m_playerRankText = text("m_playerRankText", player);
        for (int i = 0; i < 3; ++i)
        {
            auto* key = Engine::SceneObject::Create("Key", &menuObject->transform());
            key->Add<Engine::RectTransform>();
            menu->m_keyImgArray.emplace_back(key->Add<Engine::Image>());
        }

        game = Screen<GamePanel>("GamePanel", root);
        auto* panelObject = &game->sceneObject();
        game->m_levelText = text("m_levelText", panelObject);
        game->m_homeBtn = Button("m_homeBtn", panelObject);
        auto* keys = Engine::SceneObject::Create("Keys", &panelObject->transform());
        keys->Add<Engine::RectTransform>();
        game->m_keyContainerMoveAndFade = keys->Add<MoveAndFadeRectTransform>();
        for (int i = 0; i < 3; ++i)
        {
            auto* slot = Engine::SceneObject::Create("Slot", &keys->transform());
            auto* hud = slot->Add<HUDKey>();
            auto* image = Engine::SceneObject::Create("Key", &slot->transform());
            // The key's scale is what tells whether a slot is filled: 1 for a key held, 0 for an
            // empty slot.
            hud->m_keyImg = image->Add<Engine::RectTransform>();
            game->m_hudKeys.emplace_back(hud);
        }
        auto* counterObject = Engine::SceneObject::Create("Coins", &panelObject->transform());
        counterObject->Add<Engine::RectTransform>();
        auto* counter = counterObject->Add<CurrencyCounter>();
        counter->m_counterTextArray.emplace_back(text("Amount", counterObject));
        game->m_currencyCounter = counter;
        game->m_timeWithoutInputToTutorial = -1.0f;

        auto* barObject = Engine::SceneObject::Create("MoneyTopCanvas", &root->transform());
        barObject->Add<Engine::RectTransform>();
        auto* bar = barObject->Add<MoneyTopCanvas>();
        // OpenPanel and GetTopCanvas pick their result by type, so the lists hold a single object
        // of each type.
        manager->m_panels = {menu, game};
        manager->m_topCanvases = {bar};
        root->SetActive(true);
        // Gives the activated objects one update before a test opens a panel.
        Frames(1);
    }

    MainSceneUIManager* manager = nullptr;
    MainPanel* menu = nullptr;
    GamePanel* game = nullptr;
};

TEST_F(CoreScreensTest, TheMenuShowsTheSwitchedOnButtonsThePlayerAndTheKeysAndTheBackKeyDoesNothing)
{
    GameDatas& datas = ApplicationManager::datas();
    datas.SetKeyCount(2);
    datas.SetLevelProgression(12);
    datas.SetPlayerName("ANNA");
    Build();
    manager->OpenPanel<MainPanel>();
    Frames(5);
    EXPECT_TRUE(menu->m_startBtn->sceneObject().IsSelfActive());
    EXPECT_TRUE(menu->m_noAdsBtn->sceneObject().IsSelfActive());
    EXPECT_TRUE(menu->m_settingsBtn->sceneObject().IsSelfActive());
    EXPECT_FALSE(menu->m_shopBtn->sceneObject().IsSelfActive());
    EXPECT_FALSE(menu->m_vipBtn->sceneObject().IsSelfActive());
    // rfind with position 0 is a starts-with test. The rest of the line depends on the game's
    // level count, so only the start is compared; the space after 12 keeps a rank such as 120 from
    // matching.
    EXPECT_EQ(menu->m_playerRankText->text.rfind("RANK 12 ", 0), 0u) << menu->m_playerRankText->text;
    EXPECT_EQ(menu->m_playerNameText->text, "ANNA");
    // Two saved keys light the first two images from the left of the array and leave the third
    // off.
    EXPECT_EQ(std::vector<bool>({menu->m_keyImgArray[0]->enabled(), menu->m_keyImgArray[1]->enabled(),
                                 menu->m_keyImgArray[2]->enabled()}),
              std::vector<bool>({true, true, false}));
    EXPECT_TRUE(manager->GetTopCanvas<MoneyTopCanvas>()->Visible());
    // The menu is the first panel, with nothing to go back to, so it must stay open and active.
    manager->Back();
    Frames(5);
    EXPECT_EQ(manager->currentPanel(), menu);
    EXPECT_TRUE(menu->sceneObject().IsSelfActive());
}

TEST_F(CoreScreensTest, StartOpensTheInLevelPanelWithTheNextLevelsNumberAndTheSavedKeysAtOnce)
{
    ApplicationManager::datas().SetKeyCount(1);
    Build();
    manager->OpenPanel<MainPanel>();
    Frames(5);
    menu->m_startBtn->InvokeOnClick();
    // A single frame, so the checks below also prove that the level text and the saved keys need
    // no animation to appear.
    Frames(1);
    EXPECT_EQ(manager->currentPanel(), game);
    // An ASSERT, because the next line reads the first entry and must not run on an empty history.
    ASSERT_EQ(manager->previousPanels().Count(), 1);
    EXPECT_EQ(manager->previousPanels()[0].name, "MainPanel");
    // The test saves no progression, and the number shown is one above the levels done, so it
    // starts at 1.
    EXPECT_EQ(game->m_levelText->text, "LEVEL 1");
    EXPECT_FALSE(manager->GetTopCanvas<MoneyTopCanvas>()->Visible());
    EXPECT_EQ(game->m_hudKeys[0]->m_keyImg->transform().localScale().x, 1.0f);
    // Only one key was saved, so the second slot stays at scale 0.
    EXPECT_EQ(game->m_hudKeys[1]->m_keyImg->transform().localScale().x, 0.0f);
    EXPECT_FALSE(game->m_keyContainerMoveAndFade->IsVisible())
        << "the key bar waits for the level's first key";
    Frames(40);
    EXPECT_FALSE(game->m_tutorialFade) << "no steering hint in this panel";
}

TEST_F(CoreScreensTest, TheBackKeyInPlayActsAsTheHomeButtonOnlyWhileItCanBeClicked)
{
    Build();
    manager->OpenPanel<GamePanel>();
    Frames(5);
    game->SetCanClick(false);
    manager->Back();
    // The flag was already false and cannot show whether the key acted, so the current panel is
    // checked as well.
    EXPECT_FALSE(game->CanClick());
    EXPECT_EQ(manager->currentPanel(), game) << "blocked: nothing happens";
    game->SetCanClick(true);
    // Clicks on the panel are allowed again here, so the button's own state is the only thing left
    // that can stop the key.
    game->m_homeBtn->SetIsInteractable(false);
    manager->Back();
    EXPECT_TRUE(game->CanClick()) << "the home button is not interactable: nothing happens";
    game->m_homeBtn->SetIsInteractable(true);
    manager->Back();
    // The flag turning false is the visible sign that the home action ran. It is read before any
    // frame, so the panel must block clicks at once and not when the fade ends.
    EXPECT_FALSE(game->CanClick()) << "acts as the home button: the panel blocks clicks for the fade";
}
} // namespace

namespace
{
// The rank says what raises it and stops at the top once every level is done; the level over the start
// button counts from 1, whatever the saved values hold.
TEST(MainPanelTextsTest, TheRankReadsAsProgressAndTheLevelCountsFromOne)
{
    struct Case
    {
        int progression, levelCount;
        const char* rank;
    } cases[] = {
        {0, 40, "RANK 0 \u00B7 1 WIN TO RANK 1"},    {12, 40, "RANK 12 \u00B7 1 WIN TO RANK 13"},
        {39, 40, "RANK 39 \u00B7 1 WIN TO RANK 40"}, {40, 40, "RANK 40 \u00B7 TOP RANK"},
        {-3, 40, "RANK 0 \u00B7 1 WIN TO RANK 1"},   {5, 0, "RANK 5 \u00B7 1 WIN TO RANK 6"},
    };
    // At 39 of 40 there is still a rank to win, at 40 of 40 there is none. A progression of -3
    // reads as 0. A level count of 0 sets no top, so 5 still leads to rank 6 although it is above
    // the count.
    for (const Case& c : cases)
    {
        EXPECT_EQ(MainPanel::RankLine(c.progression, c.levelCount), c.rank) << c.progression;
    }
    EXPECT_EQ(MainPanel::LevelLine(0), "LEVEL 1");
    EXPECT_EQ(MainPanel::LevelLine(6), "LEVEL 7");
    // A negative value counts as 0 before the 1 is added; otherwise -1 would read as level 0.
    EXPECT_EQ(MainPanel::LevelLine(-1), "LEVEL 1");
}

TEST(OptionsTopCanvasTest, ShowingAndHidingMovesTheBarToItsTwoPositions)
{
    Engine::Runtime runtime;
    // An empty scene is enough: the bar and its mover need a place to live and frames to run, but
    // no booted game.
    runtime.RegisterScene("S", [](Engine::Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    auto* object = Engine::SceneObject::Create("Options");
    auto* rect = object->Add<Engine::RectTransform>();
    auto* mover = object->Add<RectTransformPositionsLerp>();
    mover->m_rect = rect;
    // Index 0 is the hidden place, 300 up, and index 1 the shown one; SetVisible chooses between
    // them.
    mover->m_poses = {{0.0f, 300.0f}, {0.0f, 0.0f}};
    auto* bar = object->Add<OptionsTopCanvas>();
    bar->m_posLerp = mover;
    bar->SetVisible(true);
    // Five seconds at 60 frames a second, ample for the move to end. The exact comparison
    // afterwards needs the mover to land on the position and not merely come close to it.
    for (int i = 0; i < 300; ++i)
    {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 0.0f}));
    bar->SetVisible(false);
    for (int i = 0; i < 300; ++i)
    {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 300.0f}));
}
} // namespace
