/*
 * Builds a small UI scene in a real runtime and checks the "ui" section that the host's state dump
 * gives for it. The fixture registers the game's dump sections, loads a scene with or without an
 * AUIManager, and steps frames so that screen changes can settle. One test drives panels and
 * popups through the manager and compares the dump before and after closing them; the other shows
 * what remains when no manager exists.
 */
#include "game/devtools/StateDump.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orvane;

namespace
{
// Seconds per simulated frame, so Frames(1.0) steps 20 times.
constexpr double kFrame = 0.05;

// The screen classes are empty because the manager's OpenPanel and OpenPopup choose a screen by
// its type, so each screen needs a class of its own.
class MenuPanel : public AUIPanel
{
};
class ShopPanel : public AUIPanel
{
};
class LosePopup : public AClosablePopup
{
};
class RatePopup : public AUIPopup
{
};
class CurrencyBar : public AUITopCanvas
{
};

// Pins both anchors and the hinge to the parent's origin, so the rect's position becomes a plain
// offset from the parent. It equals the screen rect here because both panels used as parents sit
// at 0, 0; under a shifted parent the two would differ.
Engine::SceneObject* Element(const char* name, Engine::SceneObject* parent, const Engine::Rect& screenRect)
{
    auto* object = Engine::SceneObject::Create(name, &parent->transform());
    auto* rect = object->Add<Engine::RectTransform>();
    rect->anchorLow = rect->anchorHigh = rect->hinge = {0.0f, 0.0f};
    rect->anchorOffset = screenRect.position();
    rect->size = screenRect.size();
    return object;
}

/// A scene's canvas with its UI manager: a menu with a play button, a locked button and a faded hint,
/// a shop, two popups and a top canvas.
class UIDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Log::SetEchoToStderr(false);
        m_runtime = std::make_unique<Engine::Runtime>();
        // Must run before the first UI() call, which reads the "ui" section from this same host.
        RegisterGameDumpSections(m_host);
    }
    void TearDown() override
    {
        // The runtime goes first, while the echo is still off, so anything logged during its
        // shutdown stays off stderr.
        m_runtime.reset();
        Engine::Log::SetEchoToStderr(true);
    }

    void Load(bool withManager)
    {
        // The lambda keeps a pointer to the fixture, which is valid because TearDown destroys the
        // runtime before the fixture itself goes away.
        m_runtime->RegisterScene("Main", [this, withManager](Engine::Scene&) { Build(withManager); });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        m_runtime->Frame(kFrame);
    }

    // Creates a screen under root together with an inactive blocker child, and returns the
    // component so that it can be listed in the manager.
    template <typename T> T* Screen(const char* name, Engine::SceneObject* root)
    {
        auto* screen = Engine::SceneObject::Create(name, &root->transform())->Add<T>();
        screen->m_blockClickGO =
            Engine::SceneObject::Create("Blocker", &screen->sceneObject().transform(), false);
        return screen;
    }

    void Build(bool withManager)
    {
        // The root starts inactive and is switched on as the last step, so the manager's lists and
        // the screens' blockers are already set when the tree becomes active.
        auto* root = Engine::SceneObject::Create("UI", nullptr, false);
        root->Add<Engine::RectTransform>();
        root->Add<Engine::Canvas>();
        auto* menuObject = Element("MenuPanel", root, {0.0f, 0.0f, 540.0f, 960.0f});
        auto* play = Element("m_playBtn", menuObject, {170.0f, 100.0f, 200.0f, 80.0f});
        play->Add<Engine::Image>();
        play->Add<Engine::Button>();
        // The label gets no rect of its own, and the dump is expected to report it with the
        // button's, 170, 100, 200, 80.
        auto* label = Engine::SceneObject::Create("Label", &play->transform())->Add<Engine::Text>();
        label->text = "PLAY";
        // The text lies over the button, so it must not take the pointer in the button's place.
        label->receivesPointer = false;
        auto* locked = Element("m_lockedBtn", menuObject, {170.0f, 200.0f, 200.0f, 80.0f});
        locked->Add<Engine::Image>();
        locked->Add<Engine::Button>()->SetInteractable(false);
        auto* hint = Element("Hint", menuObject, {0.0f, 900.0f, 540.0f, 60.0f});
        // The hint is active and has text, so its zero alpha is what must keep it out of the
        // element list.
        hint->Add<Engine::CanvasGroup>()->alpha = 0.0f;
        auto* hintText = hint->Add<Engine::Text>();
        hintText->text = "faded away";
        hintText->receivesPointer = false;
        auto* shopObject = Element("ShopPanel", root, {0.0f, 0.0f, 540.0f, 960.0f});
        Element("Title", shopObject, {0.0f, 800.0f, 540.0f, 100.0f})->Add<Engine::Text>()->text = "SHOP";
        // Without the manager the two panel objects stay plain rects with no panel component, so
        // nothing hides the shop and its title remains on show.
        if (withManager)
        {
            auto* manager = root->Add<AUIManager>();
            auto* menu = menuObject->Add<MenuPanel>();
            auto* shop = shopObject->Add<ShopPanel>();
            menu->m_blockClickGO = Engine::SceneObject::Create("Blocker", &menuObject->transform(), false);
            shop->m_blockClickGO = Engine::SceneObject::Create("Blocker", &shopObject->transform(), false);
            manager->m_panels = {menu, shop};
            manager->m_popups = {Screen<LosePopup>("LosePopup", root), Screen<RatePopup>("RatePopup", root)};
            auto* bar = Engine::SceneObject::Create("CurrencyBar", &root->transform())->Add<CurrencyBar>();
            bar->SetVisible(true);
            manager->m_topCanvases = {bar};
            // Starts inactive, so the processing popup is off until the test opens it.
            auto* processingObject = Engine::SceneObject::Create("Processing", &root->transform(), false);
            manager->m_processingPopup = processingObject->Add<ProcessingPopup>();
        }
        root->SetActive(true);
    }

    void Frames(double seconds)
    {
        // Adding 0.05 repeatedly can end a hair under the target, which would run one frame too
        // many; the small slack makes 0.5 seconds exactly 10 frames.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
        {
            m_runtime->Frame(kFrame);
        }
    }
    // Takes a new dump on each call, so a result stored earlier does not follow later changes.
    nlohmann::json UI() const { return m_host.DumpState(*m_runtime)["ui"]; }

    Engine::Host m_host;
    std::unique_ptr<Engine::Runtime> m_runtime;
};
} // namespace

TEST_F(UIDumpTest, TellsTheScreensAndListsWhatThePlayerCanTouchOrRead)
{
    Load(true);
    auto* manager = m_runtime->FindFirst<AUIManager>();
    ASSERT_NE(manager, nullptr);
    // The shop is opened first so that moving on to the menu leaves it in the history; the frames
    // between give the first switch time to finish.
    manager->OpenPanel<ShopPanel>();
    Frames(0.5);
    manager->OpenPanel<MenuPanel>();
    manager->OpenPopup<LosePopup>();
    manager->OpenPopup<RatePopup>(); // waits behind the lose popup
    manager->OpenProcessingPopup("Restoring");
    Frames(1.0);

    // A single snapshot serves the checks that follow, so they describe the same moment.
    const nlohmann::json ui = UI();
    EXPECT_EQ(ui["currentPanel"], "MenuPanel");
    EXPECT_EQ(ui["activePopup"], "LosePopup");
    EXPECT_EQ(ui["history"], nlohmann::json::array({"ShopPanel"}));
    EXPECT_EQ(ui["popupQueue"], nlohmann::json::array({"RatePopup"}));
    EXPECT_EQ(ui["topCanvases"], (nlohmann::json{{"CurrencyBar", true}}));
    EXPECT_EQ(ui["processing"], true);
    // The hidden shop's title and the faded hint are not shown; a label is listed for its text only.
    const nlohmann::json elements = nlohmann::json::array({
        {{"path", "MenuPanel/m_playBtn"}, {"interactable", true}, {"rect", {170.0, 100.0, 200.0, 80.0}}},
        {{"path", "MenuPanel/m_playBtn/Label"}, {"text", "PLAY"}, {"rect", {170.0, 100.0, 200.0, 80.0}}},
        {{"path", "MenuPanel/m_lockedBtn"}, {"interactable", false}, {"rect", {170.0, 200.0, 200.0, 80.0}}},
    });
    // JSON arrays compare in order, so this also fixes the listing order: a button comes before
    // its own label, and siblings follow the order they were created in.
    EXPECT_EQ(ui["elements"], elements) << ui["elements"].dump(1);

    manager->CloseProcessingPopup();
    // Closing the lose popup must let the queued one take its place, which moves RatePopup out of
    // popupQueue and into activePopup.
    manager->CloseActivePopup(true);
    Frames(1.0);
    EXPECT_EQ(UI()["activePopup"], "RatePopup");
    EXPECT_EQ(UI()["popupQueue"], nlohmann::json::array());
    EXPECT_EQ(UI()["processing"], false);
}

TEST_F(UIDumpTest, WithoutAManagerOnlyTheElementsAreFilledIn)
{
    Load(false);
    // Reading a key from a const json object requires that the key exists, so the manager's fields
    // must still be present, holding null, an empty container or false.
    const nlohmann::json ui = UI();
    EXPECT_TRUE(ui["currentPanel"].is_null());
    EXPECT_TRUE(ui["activePopup"].is_null());
    EXPECT_EQ(ui["history"], nlohmann::json::array());
    EXPECT_EQ(ui["popupQueue"], nlohmann::json::array());
    EXPECT_EQ(ui["topCanvases"], nlohmann::json::object());
    EXPECT_EQ(ui["processing"], false);
    // Three elements come from the menu and the fourth is the shop's title; the faded hint is
    // still left out. The ASSERT guards the index 3 used next.
    ASSERT_EQ(ui["elements"].size(), 4u) << ui["elements"].dump(1);
    EXPECT_EQ(ui["elements"][3],
              (nlohmann::json{
                  {"path", "ShopPanel/Title"}, {"text", "SHOP"}, {"rect", {0.0, 800.0, 540.0, 100.0}}}));
}
