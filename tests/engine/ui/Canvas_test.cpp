#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
void ExpectRect(const Rect& got, const Rect& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// Records what reaches it.
class Recorder : public Component, public PointerHandler
{
public:
    std::vector<std::string> calls;
    Vector2 lastDelta;
    void OnPointerDown(const PointerEventData& e) override { calls.push_back("down " + std::to_string(e.pointerId)); }
    void OnDrag(const PointerEventData& e) override
    {
        lastDelta = e.delta;
        calls.push_back("drag " + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEventData& e) override { calls.push_back("up " + std::to_string(e.pointerId)); }
    void OnPointerClick(const PointerEventData& e) override { calls.push_back("click " + std::to_string(e.pointerId)); }
};

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::SetSize(1080, 1920);
        CanvasScaling::SetScaleFactor(1.0f);
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override
    {
        CanvasScaling::SetScaleFactor(1.0f);
        Screen::SetSize(1080, 1920);
    }

    // A square element centred on `position` (screen pixels) with an image that takes pointers.
    GameObject* Element(const char* name, Vector2 position, float side, Transform* parent = nullptr)
    {
        auto* object = GameObject::Create(name, parent ? parent : &canvas->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->sizeDelta = {side, side};
        rect->SetScreenPosition(position);
        object->AddComponent<Image>();
        return object;
    }

    Runtime runtime;
    GameObject* canvas = nullptr;
};

TEST_F(CanvasTest, AnchorsPlaceAndStretchAgainstTheParent)
{
    CanvasScaling::SetScaleFactor(0.5f); // a 540x960 screen for a 1080x1920 layout
    Screen::SetSize(540, 960);
    auto* corner = GameObject::Create("Corner", &canvas->transform())->AddComponent<RectTransform>();
    corner->anchorMin = corner->anchorMax = {1.0f, 1.0f};
    corner->pivot = {1.0f, 1.0f};
    corner->anchoredPosition = {-40.0f, -40.0f};
    corner->sizeDelta = {200.0f, 100.0f};
    ExpectRect(corner->ScreenRect(), {420.0f, 890.0f, 100.0f, 50.0f}, "top right corner, scaled");

    auto* band = GameObject::Create("Band", &corner->transform())->AddComponent<RectTransform>();
    band->anchorMin = {0.0f, 0.0f};
    band->anchorMax = {1.0f, 0.5f};
    band->sizeDelta = {-20.0f, 0.0f}; // 10 canvas pixels in from each side
    ExpectRect(band->ScreenRect(), {425.0f, 890.0f, 90.0f, 25.0f}, "bottom half of the parent, inset");

    auto* full = GameObject::Create("Full", &canvas->transform())->AddComponent<RectTransform>();
    full->Stretch();
    ExpectRect(full->ScreenRect(), {0.0f, 0.0f, 540.0f, 960.0f}, "stretched over the screen");

    // Placing by screen point keeps the anchors and lands the pivot exactly there.
    corner->SetScreenPosition({300.0f, 400.0f});
    EXPECT_EQ(corner->anchorMin, Vector2(1.0f, 1.0f));
    EXPECT_NEAR(corner->ScreenPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(corner->ScreenPosition().y, 400.0f, 1e-3f);
}

TEST_F(CanvasTest, ScalerBlendsWidthAndHeightFitting)
{
    const Vector2 reference{1080.0f, 1920.0f};
    struct Case
    {
        Vector2 screen;
        float match;
        float want;
    } cases[] = {
        {{540.0f, 960.0f}, 0.5f, 0.5f},   // the reference's shape: any match gives the same
        {{1080.0f, 1920.0f}, 0.0f, 1.0f},
        {{1080.0f, 960.0f}, 0.0f, 1.0f},  // width fitting follows the width
        {{1080.0f, 960.0f}, 1.0f, 0.5f},  // height fitting follows the height
        {{1080.0f, 960.0f}, 0.5f, std::sqrt(0.5f)}, // halfway on the log scale
        {{0.0f, 960.0f}, 0.5f, 1.0f},     // no screen yet
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, reference, c.match), c.want, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasTest, TreeOrderGroupsAndCanvasSorting)
{
    GameObject* back = Element("Back", {500.0f, 500.0f}, 400.0f);
    GameObject* front = Element("Front", {500.0f, 500.0f}, 100.0f, &back->transform());
    auto* group = back->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    GameObject* overlayObject = GameObject::Create("Overlay");
    overlayObject->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* overlay = Element("OverlayImage", {500.0f, 500.0f}, 50.0f, &overlayObject->transform());
    // A canvas made later but sorted lower is drawn first.
    GameObject* underObject = GameObject::Create("Under");
    underObject->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* under = Element("UnderImage", {500.0f, 500.0f}, 50.0f, &underObject->transform());
    GameObject* hidden = Element("Hidden", {500.0f, 500.0f}, 50.0f);
    hidden->SetActive(false);
    Element("NoCanvas", {500.0f, 500.0f}, 50.0f, &GameObject::Create("Loose")->transform());

    const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
    std::vector<std::string> names;
    for (const CanvasItem& item : items)
    {
        names.push_back(item.graphic->gameObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UnderImage", "Back", "Front", "OverlayImage"}));
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(items[2].groupAlpha, 0.5f) << "a group fades its children too";

    EXPECT_EQ(&TopmostAt(items, {500.0f, 500.0f})->graphic->gameObject(), overlay);
    EXPECT_EQ(&TopmostAt(items, {540.0f, 540.0f})->graphic->gameObject(), front);
    EXPECT_EQ(&TopmostAt(items, {680.0f, 680.0f})->graphic->gameObject(), back);
    group->blocksRaycasts = false;
    EXPECT_EQ(TopmostAt(CollectCanvasItems(runtime), {680.0f, 680.0f}), nullptr) << "the group lets touches through";
    (void)under;
}

TEST_F(CanvasTest, PressesGoToTheTopmostHandlerAndFollowTheirPointer)
{
    GameObject* panel = Element("Panel", {500.0f, 500.0f}, 600.0f);
    auto* panelHandler = panel->AddComponent<Recorder>();
    GameObject* button = Element("Button", {500.0f, 500.0f}, 200.0f, &panel->transform());
    auto* buttonHandler = button->AddComponent<Recorder>();
    // A label over the button without a handler of its own: the press goes up to the button.
    GameObject* label = Element("Label", {500.0f, 500.0f}, 100.0f, &button->transform());
    (void)label;
    EventSystem& events = EventSystem::Of(runtime);

    events.PointerDown(7, {500.0f, 500.0f});
    events.PointerMove(7, {900.0f, 900.0f}); // far outside the button: still its drag
    events.PointerUp(7, {900.0f, 900.0f});   // lifted outside: no click
    EXPECT_EQ(buttonHandler->calls, (std::vector<std::string>{"down 7", "drag 7", "up 7"}));
    EXPECT_EQ(buttonHandler->lastDelta, Vector2(400.0f, 400.0f));
    EXPECT_TRUE(panelHandler->calls.empty());

    // Two pointers at once, each to its own element; a tap that comes back up over the button clicks.
    buttonHandler->calls.clear();
    events.PointerDown(EventSystem::kMousePointerId, {500.0f, 500.0f});
    events.PointerDown(3, {300.0f, 300.0f});
    events.PointerUp(EventSystem::kMousePointerId, {510.0f, 490.0f});
    events.PointerUp(3, {300.0f, 300.0f});
    EXPECT_EQ(buttonHandler->calls, (std::vector<std::string>{"down -1", "up -1", "click -1"}));
    EXPECT_EQ(panelHandler->calls, (std::vector<std::string>{"down 3", "up 3", "click 3"}));

    // Moves and ups of pointers that are not down, and presses on nothing, reach nobody.
    panelHandler->calls.clear();
    events.PointerMove(9, {500.0f, 500.0f});
    events.PointerUp(9, {500.0f, 500.0f});
    events.PointerDown(4, {1000.0f, 1800.0f});
    events.PointerUp(4, {1000.0f, 1800.0f});
    EXPECT_TRUE(panelHandler->calls.empty());
}

TEST_F(CanvasTest, AHandlerThatGoesAwayMidPressIsNotCalled)
{
    GameObject* button = Element("Button", {500.0f, 500.0f}, 200.0f);
    auto* handler = button->AddComponent<Recorder>();
    EventSystem& events = EventSystem::Of(runtime);
    events.PointerDown(1, {500.0f, 500.0f});
    button->SetActive(false);
    events.PointerMove(1, {520.0f, 500.0f});
    events.PointerUp(1, {520.0f, 500.0f});
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"down 1"}));
    EXPECT_FALSE(events.IsPointerDown(1));

    // Losing the window lifts a held pointer, without a click.
    button->SetActive(true);
    handler->calls.clear();
    events.PointerDown(2, {500.0f, 500.0f});
    events.ReleaseAll();
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"down 2", "up 2"}));
    Destroy(button);
    runtime.Frame(1.0f / 60.0f);
    events.PointerDown(2, {500.0f, 500.0f}); // nothing there any more
    events.PointerUp(2, {500.0f, 500.0f});
}

} // namespace
