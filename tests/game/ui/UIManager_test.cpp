/*
 * Drives a UI manager through real frames and checks which screens are up, which take clicks and
 * what the manager remembers. The fixture builds one scene per test: screens are created under an
 * inactive root, handed to the manager's lists, and then the root is activated. Each test asks the
 * manager or a screen for something, steps simulated time with Frames, and reads the result from
 * object activity, the current panel, the active popup and the history. Shows and hides take time,
 * so a check made right after a call sees the transition's start, and one made after enough frames
 * sees its end.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/ui/MoveAndFadeRectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Orvane;

namespace
{
// One step is 0.05 s, so the waits in the tests are multiples of it: Frames(0.45) is nine frames.
constexpr double kFrame = 0.05;

class MenuPanel : public AUIPanel
{
public:
    int shows = 0;
    // Answer given to the manager when a back press reaches this panel; false refuses the press
    // unless it is forced.
    bool allowBack = true;
    bool OnBackAction() override { return allowBack; }

protected:
    void OnEnable() override
    {
        // Counts enables, so a test can tell a panel that stayed up from one that was taken down
        // and shown again.
        ++shows;
        // As the main menu does: whenever it comes up it becomes the root and the history empties.
        if (rootOnEnable && UIManager())
        {
            UIManager()->SetCurrentPanelAsRoot();
        }
    }

public:
    // Off by default, so that the other tests keep the root set by their first open and a history
    // that fills normally.
    bool rootOnEnable = false;
};
class ShopPanel : public AUIPanel
{
};
class GamePanel : public AUIPanel
{
};
// Left out of the manager's lists on purpose: asking for it must throw.
class UnheldPanel : public AUIPanel
{
};
class LosePopup : public AClosablePopup
{
};
// Derives from AUIPopup directly, not from AClosablePopup as LosePopup does; that difference is
// what makes the back key leave it up.
class RatePopup : public AUIPopup
{
};
class CurrencyBar : public AUITopCanvas
{
};

// The expected warning and error texts begin with this class's name, so renaming it means changing
// them too.
class TestUIManager : public AUIManager
{
public:
    int leftRoot = 0;

protected:
    void OnLeaveRootPanel() override { ++leftRoot; }
};

/// A manager with three panels, two popups, a top canvas and a processing popup, built as a scene
/// would: every screen under the manager's object, the lists filled before it is activated.
class UIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Log::SetEchoToStderr(false);
        // Drops lines logged by earlier tests; otherwise an old warning could satisfy the search
        // through the tail.
        Engine::Log::ClearTail();
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->RegisterScene("Main", [this](Engine::Scene&) { Build(); });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        m_runtime->Frame(kFrame);
    }
    void TearDown() override
    {
        // The screens live in this runtime's scene, so the fixture's raw pointers must not be used
        // after this. Echo comes back on only afterwards, which keeps anything logged during
        // teardown quiet.
        m_runtime.reset();
        Engine::Log::SetEchoToStderr(true);
    }

    template <typename T> T* Screen(const char* name, Engine::SceneObject* root)
    {
        // The object is active in itself under a still inactive root, so a screen found inactive
        // later was put down by the manager, not created that way.
        auto* object = Engine::SceneObject::Create(name, &root->transform());
        auto* screen = object->Add<T>();
        auto* blocker = Engine::SceneObject::Create("Blocker", &object->transform(), false);
        screen->m_blockClickGO = blocker;
        return screen;
    }

    void Build()
    {
        // Inactive until the last line of Build, so no screen comes up while the tree and the
        // lists are half made.
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        manager = root->Add<TestUIManager>();
        menu = Screen<MenuPanel>("MenuPanel", root);
        shop = Screen<ShopPanel>("ShopPanel", root);
        game = Screen<GamePanel>("GamePanel", root);
        // The shop slides: a container with a canvas group and a hide offset.
        auto* container = Engine::SceneObject::Create("Container", &shop->sceneObject().transform());
        auto* rect = container->Add<Engine::RectTransform>();
        // A resting place other than zero shows that the hide offset is added to it: hidden, the
        // container sits at {10, 20 - 500} = {10, -480}.
        rect->anchorOffset = {10.0f, 20.0f};
        shopContainer = container->Add<MoveAndFadeRectTransform>();
        shopContainer->m_rectTfm = rect;
        shopContainer->m_canvasGroup = container->Add<Engine::CanvasGroup>();
        shopContainer->m_HideOffset = {0.0f, -500.0f};
        shopContainer->m_duration = 0.2f;
        shop->m_containerMoveArray.emplace_back(shopContainer);
        lose = Screen<LosePopup>("LosePopup", root);
        rate = Screen<RatePopup>("RatePopup", root);
        auto* barObject = Engine::SceneObject::Create("CurrencyBar", &root->transform());
        bar = barObject->Add<CurrencyBar>();
        // Starts inactive and goes into its own manager field instead of the popup list, so it
        // never counts as the active popup in these tests.
        auto* processingObject = Engine::SceneObject::Create("Processing", &root->transform(), false);
        processing = processingObject->Add<ProcessingPopup>();
        manager->m_panels = {menu, shop, game};
        manager->m_popups = {lose, rate};
        manager->m_topCanvases = {bar};
        manager->m_processingPopup = processing;
        root->SetActive(true);
    }

    void Frames(double seconds)
    {
        // The small margin absorbs rounding. Ten additions of 0.05 give slightly less than 0.5, so
        // without it Frames(0.5) would run an eleventh frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
        {
            m_runtime->Frame(kFrame);
        }
    }
    // Reads the object's own flag, so the state of its parents does not affect the answer.
    static bool Active(const Engine::Component* screen) { return screen->sceneObject().IsSelfActive(); }
    std::vector<std::string> History() const
    {
        std::vector<std::string> names;
        for (const ScreenKey& key : manager->previousPanels().list)
        {
            names.push_back(key.name);
        }
        return names;
    }

    std::unique_ptr<Engine::Runtime> m_runtime;
    // Borrowed pointers, null until Build has run; the scene objects own the components.
    TestUIManager* manager = nullptr;
    MenuPanel* menu = nullptr;
    ShopPanel* shop = nullptr;
    GamePanel* game = nullptr;
    LosePopup* lose = nullptr;
    RatePopup* rate = nullptr;
    CurrencyBar* bar = nullptr;
    ProcessingPopup* processing = nullptr;
    MoveAndFadeRectTransform* shopContainer = nullptr;
};

TEST_F(UIManagerTest, CreationPutsEveryPanelAndPopupDownAndLeavesTopCanvasesAlone)
{
    EXPECT_FALSE(Active(menu));
    EXPECT_FALSE(Active(shop));
    EXPECT_FALSE(Active(lose));
    // Being active is not being visible: the bar's object stays active while the bar itself starts
    // out hidden.
    EXPECT_TRUE(Active(bar));
    EXPECT_EQ(manager->currentPanel(), nullptr);
    EXPECT_EQ(menu->UIManager(), manager);
    EXPECT_EQ(lose->UIManager(), manager);
}

TEST_F(UIManagerTest, OpeningWithTheDefaultsHidesTheOldPanelShowsTheNewAndRecordsTheOld)
{
    manager->OpenPanel<MenuPanel>();
    // The first panel opened becomes the root without any call to SetCurrentPanelAsRoot.
    EXPECT_EQ(manager->rootPanel(), menu);
    Frames(0.5);
    EXPECT_TRUE(menu->CanClick());
    manager->OpenPanel<ShopPanel>();
    EXPECT_EQ(manager->currentPanel(), shop);
    EXPECT_TRUE(Active(shop));
    EXPECT_TRUE(Active(menu)) << "the menu is still hiding";
    EXPECT_FALSE(menu->CanClick()) << "a hiding panel ignores input";
    EXPECT_EQ(History(), (std::vector<std::string>{"MenuPanel"}));
    Frames(0.45);
    EXPECT_FALSE(Active(menu)) << "hidden after its hide duration";
}

TEST_F(UIManagerTest, ADeferredOpenWaitsForTheOldPanelToFinishHiding)
{
    manager->OpenPanel<MenuPanel>();
    Frames(0.5);
    menu->m_hideDuration = 0.4f; // prepared at creation: the wait stays 0.4 s
    AUIPanel* returned = manager->OpenPanel<ShopPanel>({.closeAndOpenSimultaneous = false});
    // The caller gets the requested panel at once, though it is neither active nor current yet.
    EXPECT_EQ(returned, shop);
    EXPECT_FALSE(Active(shop));
    EXPECT_EQ(manager->currentPanel(), menu);
    Frames(0.3);
    EXPECT_FALSE(Active(shop));
    EXPECT_EQ(manager->currentPanel(), menu);
    // Brings the total to 0.5 s, past the 0.4 s hide; the check at 0.3 s fell before its end.
    Frames(0.2);
    EXPECT_TRUE(Active(shop));
    EXPECT_EQ(manager->currentPanel(), shop);
    EXPECT_FALSE(Active(menu));
}

// Two deferred opens asked of one hide (a screen that asks twice for what comes next): the old panel's
// hide ends by raising its event, whose first step clears it in place, so the new panel comes up once
// and nothing is left on the event for the old panel's next hide.
TEST_F(UIManagerTest, TwoDeferredOpensOfOneHideShowThePanelOnce)
{
    manager->OpenPanel<MenuPanel>();
    Frames(0.5);
    manager->OpenPanel<ShopPanel>({.closeAndOpenSimultaneous = false});
    // The second request arrives 0.2 s into the hide, while the first is still waiting on it.
    Frames(0.2);
    manager->OpenPanel<ShopPanel>({.closeAndOpenSimultaneous = false});
    Frames(0.6);
    EXPECT_TRUE(Active(shop));
    EXPECT_FALSE(Active(menu));
    EXPECT_EQ(manager->currentPanel(), shop);
    // A handler left here would run at the menu's next hide and bring the shop up unasked.
    EXPECT_EQ(menu->OnCloseAnimationFinishedAction.Count(), 0u);
    Frames(0.5);
    EXPECT_TRUE(shop->CanClick()) << "shown once: no second show started behind the first";
}

// A popup on its way out takes no second close (the back key, its close button, a late answer) and keeps
// its clicks blocked whatever asks for them; shown again, it takes both once more.
TEST_F(UIManagerTest, AClosingPopupTakesNoSecondCloseAndKeepsItsClicksBlocked)
{
    manager->OpenPopup<LosePopup>();
    Frames(0.5);
    ASSERT_TRUE(lose->CanClick());
    lose->Close(0.5f, false);
    Frames(0.1);
    lose->Close(0.0f, false);
    lose->SetCanClick(true);
    EXPECT_FALSE(lose->CanClick());
    // Now 0.7 s after the first close. Had the second, undelayed close taken over at 0.1 s, the
    // popup would be down already; with the 0.5 s delay its hide is still running.
    Frames(0.6);
    EXPECT_TRUE(Active(lose)) << "the first close, with its delay, runs to its end";
    Frames(0.4);
    EXPECT_FALSE(Active(lose));
    manager->OpenPopup<LosePopup>();
    Frames(0.5);
    EXPECT_TRUE(lose->CanClick());
    lose->Close(0.0f, false);
    Frames(0.5);
    EXPECT_FALSE(Active(lose));
}

TEST_F(UIManagerTest, BackFromAnAdditivePanelReturnsToTheOpenPanelBelowWithoutReplayingItsShow)
{
    manager->OpenPanel<MenuPanel>();
    Frames(0.5);
    const int shows = menu->shows;
    manager->OpenPanel<ShopPanel>({.additive = true});
    EXPECT_TRUE(Active(menu)) << "additive: the menu stays open";
    Frames(0.5);
    manager->Back();
    EXPECT_EQ(manager->currentPanel(), menu);
    EXPECT_TRUE(History().empty());
    // The menu never went down, so its OnEnable must not have run again.
    EXPECT_EQ(menu->shows, shows);
    Frames(0.5);
    EXPECT_FALSE(Active(shop));
}

TEST_F(UIManagerTest, OpeningTheMenuThatMakesItselfRootEndsWithAnEmptyHistory)
{
    menu->rootOnEnable = true;
    manager->OpenPanel<GamePanel>();
    Frames(0.5);
    // The menu's hook runs while the game panel is still current, so that panel becomes the root,
    // and the history is emptied of the panel being left.
    manager->OpenPanel<MenuPanel>();
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(manager->rootPanel(), game) << "the root is the panel current when the menu's hook ran";
    EXPECT_EQ(manager->currentPanel(), menu);
}

TEST_F(UIManagerTest, BackClosesTheProcessingPopupThenTheClosablePopupThenAsksThePanel)
{
    manager->OpenPanel<MenuPanel>();
    Frames(0.5);
    manager->OpenProcessingPopup("Opening Store");
    // Opened after the processing popup, yet closed after it: Back goes by kind of screen, not by
    // order of opening.
    manager->OpenPopup<LosePopup>();
    Frames(0.5);
    manager->Back();
    EXPECT_FALSE(Active(processing));
    EXPECT_EQ(manager->activePopup(), lose) << "only the processing popup went";
    manager->Back();
    EXPECT_EQ(manager->activePopup(), nullptr);
    Frames(0.5);
    EXPECT_FALSE(Active(lose));
    EXPECT_EQ(manager->leftRoot, 0);
    menu->allowBack = false;
    manager->Back();
    EXPECT_EQ(manager->leftRoot, 0) << "the panel refused";
    manager->Back(true);
    EXPECT_EQ(manager->leftRoot, 1) << "forced: leaves the root panel";
    menu->allowBack = true;
    manager->Back();
    EXPECT_EQ(manager->leftRoot, 2);
}

TEST_F(UIManagerTest, ANonClosablePopupSurvivesTheBackKey)
{
    manager->OpenPopup<RatePopup>();
    Frames(0.5);
    manager->Back();
    EXPECT_EQ(manager->activePopup(), rate);
    // The manager lets go of the popup within the call, with no frame needed.
    manager->CloseActivePopup(true);
    EXPECT_EQ(manager->activePopup(), nullptr);
}

TEST_F(UIManagerTest, ASecondPopupWaitsForTheFirstAndThenComesUp)
{
    manager->OpenPanel<MenuPanel>();
    manager->OpenPopup<LosePopup>();
    EXPECT_EQ(manager->activePopup(), lose);
    manager->OpenPopup<RatePopup>();
    EXPECT_FALSE(Active(rate));
    ASSERT_EQ(manager->succesivePopups().size(), 1u);
    manager->OpenPopup<LosePopup>();
    EXPECT_EQ(manager->succesivePopups().size(), 1u) << "asking for the active popup again does nothing";
    Frames(0.5);
    // Closed through the popup itself, it stays the manager's active popup until its hide ends,
    // and only then does the queued one come up.
    lose->Close();
    Frames(0.2);
    EXPECT_EQ(manager->activePopup(), lose) << "still hiding";
    Frames(0.3);
    EXPECT_FALSE(Active(lose));
    EXPECT_TRUE(Active(rate));
    EXPECT_EQ(manager->activePopup(), rate);
    EXPECT_TRUE(manager->succesivePopups().empty());
}

TEST_F(UIManagerTest, ClosingTheRootPanelByHandIsRefusedWithAWarning)
{
    manager->OpenPanel<MenuPanel>();
    Frames(0.5);
    manager->ClosePanel<MenuPanel>();
    // Longer than a hide, so a close that had been accepted would show.
    Frames(0.5);
    EXPECT_TRUE(Active(menu));
    bool warned = false;
    for (const auto& line : Engine::Log::Tail())
    {
        warned =
            warned || line.text.find("TestUIManager - You attempting to close manually the root panel") !=
                          std::string::npos;
    }
    EXPECT_TRUE(warned);
}

TEST_F(UIManagerTest, AskingForAClassTheManagerDoesNotHoldThrowsTheExactMessage)
{
    struct Case
    {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // The last row asks for the base class of a canvas that is held: the lookup goes by exact
    // class, so CurrencyBar does not answer for AUITopCanvas.
    const Case cases[] = {
        {"panel", [&] { manager->OpenPanel<UnheldPanel>(); },
         "TestUIManager - Do not have panel [UnheldPanel]."},
        {"close panel", [&] { manager->ClosePanel<UnheldPanel>(); },
         "TestUIManager - Do not have panel [UnheldPanel]."},
        {"popup", [&] { manager->OpenPopup<InformationPopup>(); },
         "TestUIManager - Do not have popup [InformationPopup]."},
        {"top canvas", [&] { manager->ShowTopCanvas<AUITopCanvas>(); },
         "TestUIManager - Do not have topCanvas [AUITopCanvas]."},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.call();
            // Reached only when the call returns normally; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
    }
    EXPECT_EQ(manager->currentPanel(), nullptr) << "nothing changed";
}

TEST_F(UIManagerTest, AnInstantHideStillTakesTheHideDurationBeforeThePanelGoesDown)
{
    manager->OpenPanel<ShopPanel>({.showInstant = true});
    // Half the container's 0.2 s move, so an animated show would not have arrived yet.
    Frames(0.1);
    EXPECT_EQ(shopContainer->m_rectTfm->anchorOffset, (Engine::Vector2{10.0f, 20.0f})) << "shown at once";
    shop->Close(0.0f, true);
    // Checked before any frame runs: the instant flag skips the movement, while the object stays
    // active for the hide duration, still up at 0.3 s and down by 0.45 s.
    EXPECT_EQ(shopContainer->m_rectTfm->anchorOffset, (Engine::Vector2{10.0f, -480.0f})) << "hidden at once";
    EXPECT_FLOAT_EQ(shopContainer->m_canvasGroup->alpha, 0.0f);
    Frames(0.3);
    EXPECT_TRUE(Active(shop));
    Frames(0.15);
    EXPECT_FALSE(Active(shop));
}

TEST_F(UIManagerTest, TopCanvasesAreShownAndHiddenByTheManagerOnly)
{
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(manager->ShowTopCanvas<CurrencyBar>(), bar);
    EXPECT_TRUE(bar->Visible());
    manager->HideTopCanvas<CurrencyBar>();
    EXPECT_FALSE(bar->Visible());
}
} // namespace
