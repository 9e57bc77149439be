/*
 * Checks how canvas elements are laid out, ordered and pressed, from anchors and canvas scale
 * through the collected items to the pointer router. The fixture builds one canvas in an empty
 * scene, and square images are hung under it or under another parent. The pointer tests feed
 * downs, moves and ups to the runtime's router, while recorders on the elements write down what
 * arrives, so the expected strings fix the receiver, the pointer and the order at once.
 */
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Uses EXPECT and not ASSERT, so one wrong side does not hide the others; `what` tells apart the
// several calls of one test.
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
    // One list for all kinds of event, so a comparison also checks the order between them. Tests
    // clear it between phases.
    std::vector<std::string> calls;
    // Overwritten by every slide, so it holds only the last step and not the sum of a drag.
    Vector2 lastDelta;
    void OnPress(const PointerEvent& e) override { calls.push_back("down " + std::to_string(e.pointerId)); }
    void OnSlide(const PointerEvent& e) override
    {
        lastDelta = e.delta;
        calls.push_back("drag " + std::to_string(e.pointerId));
    }
    void OnRelease(const PointerEvent& e) override { calls.push_back("up " + std::to_string(e.pointerId)); }
    void OnTap(const PointerEvent& e) override { calls.push_back("click " + std::to_string(e.pointerId)); }
};

/// Also hears the pointer leave the pressed element and come back.
class CrossingRecorder : public Recorder
{
public:
    // Writes to the inherited list, which puts the crossings in order with the drags, the lift and
    // the tap.
    void OnPressEnter(const PointerEvent& e) override
    {
        calls.push_back("enter " + std::to_string(e.pointerId));
    }
    void OnPressLeave(const PointerEvent& e) override
    {
        calls.push_back("exit " + std::to_string(e.pointerId));
    }
};

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        canvas = SceneObject::Create("Canvas");
        canvas->Add<RectTransform>();
        canvas->Add<Canvas>();
    }
    // A square element centred on `position` (screen pixels) with an image that takes pointers.
    SceneObject* Element(const char* name, Vector2 position, float side, Transform* parent = nullptr)
    {
        auto* object = SceneObject::Create(name, parent ? parent : &canvas->transform());
        auto* rect = object->Add<RectTransform>();
        rect->size = {side, side};
        // This places the hinge. The square is centred on the point because a new element's hinge
        // is in its middle; a test that moves the hinge has to allow for that.
        rect->SetScreenPosition(position);
        object->Add<Image>();
        return object;
    }

    Runtime runtime;
    SceneObject* canvas = nullptr;
};

TEST_F(CanvasTest, AnchorsPlaceAndStretchAgainstTheParent)
{
    CanvasScale::SetFactor(0.5f); // a 540x960 screen for a 1080x1920 layout
    Screen::SetSize(540, 960);
    auto* corner = SceneObject::Create("Corner", &canvas->transform())->Add<RectTransform>();
    corner->anchorLow = corner->anchorHigh = {1.0f, 1.0f};
    corner->hinge = {1.0f, 1.0f};
    corner->anchorOffset = {-40.0f, -40.0f};
    corner->size = {200.0f, 100.0f};
    // The screen's top right is (540, 960). The offset of -40 counts half at this scale, which
    // puts the hinge at (520, 940). The size becomes 100 x 50, and with the hinge in the element's
    // own top right corner its lower left lands on (420, 890).
    ExpectRect(corner->ScreenRect(), {420.0f, 890.0f, 100.0f, 50.0f}, "top right corner, scaled");

    auto* band = SceneObject::Create("Band", &corner->transform())->Add<RectTransform>();
    band->anchorLow = {0.0f, 0.0f};
    band->anchorHigh = {1.0f, 0.5f};
    band->size = {-20.0f, 0.0f}; // 10 canvas pixels in from each side
    // Where the anchors differ, size is added to the span between them: 100 - 20 * 0.5 = 90 pixels
    // wide, shared evenly by both sides, so x is 420 + 5. The height is half of the parent's 50,
    // with nothing added.
    ExpectRect(band->ScreenRect(), {425.0f, 890.0f, 90.0f, 25.0f}, "bottom half of the parent, inset");

    auto* full = SceneObject::Create("Full", &canvas->transform())->Add<RectTransform>();
    full->Stretch();
    ExpectRect(full->ScreenRect(), {0.0f, 0.0f, 540.0f, 960.0f}, "stretched over the screen");

    // Placing by screen point keeps the anchors and lands the hinge exactly there.
    corner->SetScreenPosition({300.0f, 400.0f});
    EXPECT_EQ(corner->anchorLow, Vector2(1.0f, 1.0f));
    EXPECT_NEAR(corner->ScreenPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(corner->ScreenPosition().y, 400.0f, 1e-3f);
}

TEST_F(CanvasTest, ScalerBlendsWidthAndHeightFitting)
{
    const Vector2 reference{1080.0f, 1920.0f};
    struct Case
    {
        // A screen without width gives a ratio of zero, which has no logarithm to blend; the scale
        // must then be a neutral 1.
        Vector2 screen;
        // 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms.
        // For 1080 x 960 the ratios are 1 and 0.5, so 0.5 gives 2 to the power of -0.5, about
        // 0.707, and not the plain average 0.75.
        float match;
        float want;
    } cases[] = {
        {{540.0f, 960.0f}, 0.5f, 0.5f}, // the reference's shape: any match gives the same
        {{1080.0f, 1920.0f}, 0.0f, 1.0f},
        {{1080.0f, 960.0f}, 0.0f, 1.0f},            // width fitting follows the width
        {{1080.0f, 960.0f}, 1.0f, 0.5f},            // height fitting follows the height
        {{1080.0f, 960.0f}, 0.5f, std::sqrt(0.5f)}, // halfway on the log scale
        {{0.0f, 960.0f}, 0.5f, 1.0f},               // no screen yet
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CanvasScaling::ScaleFor(c.screen, reference, c.match), c.want, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasTest, TreeOrderGroupsAndCanvasSorting)
{
    SceneObject* back = Element("Back", {500.0f, 500.0f}, 400.0f);
    SceneObject* front = Element("Front", {500.0f, 500.0f}, 100.0f, &back->transform());
    // The group sits on Back only; both its fade and its pointer switch have to reach Front
    // through the tree.
    auto* group = back->Add<CanvasGroup>();
    group->alpha = 0.5f;
    SceneObject* overlayObject = SceneObject::Create("Overlay");
    overlayObject->Add<Canvas>()->sortingOrder = 5;
    SceneObject* overlay = Element("OverlayImage", {500.0f, 500.0f}, 50.0f, &overlayObject->transform());
    // A canvas made later but sorted lower is drawn first.
    SceneObject* underObject = SceneObject::Create("Under");
    underObject->Add<Canvas>()->sortingOrder = -1;
    SceneObject* under = Element("UnderImage", {500.0f, 500.0f}, 50.0f, &underObject->transform());
    SceneObject* hidden = Element("Hidden", {500.0f, 500.0f}, 50.0f);
    hidden->SetActive(false);
    // An image with no Canvas above it is not collected, so it appears neither in the order nor
    // under a press.
    Element("NoCanvas", {500.0f, 500.0f}, 50.0f, &SceneObject::Create("Loose")->transform());

    const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
    std::vector<std::string> names;
    for (const CanvasItem& item : items)
    {
        names.push_back(item.graphic->sceneObject().Name());
    }
    // Canvases go by sortingOrder, and inside one canvas a parent comes before its children. Later
    // items lie on top, which is why the press search below prefers them.
    EXPECT_EQ(names, (std::vector<std::string>{"UnderImage", "Back", "Front", "OverlayImage"}));
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(items[2].groupAlpha, 0.5f) << "a group fades its children too";

    // The squares are nested around (500, 500): Overlay reaches to 525, Front to 550 and Back to
    // 700. Each point therefore leaves one more layer behind: 540 misses Overlay, and 680 misses
    // Front too.
    EXPECT_EQ(&TopmostAt(items, {500.0f, 500.0f})->graphic->sceneObject(), overlay);
    EXPECT_EQ(&TopmostAt(items, {540.0f, 540.0f})->graphic->sceneObject(), front);
    EXPECT_EQ(&TopmostAt(items, {680.0f, 680.0f})->graphic->sceneObject(), back);
    group->blocksPointer = false;
    // The items are collected again, so the check does not rest on a list built before the switch.
    // At this point only Back covers the screen, so with its group letting touches through nothing
    // is left to hit.
    EXPECT_EQ(TopmostAt(CollectCanvasItems(runtime), {680.0f, 680.0f}), nullptr)
        << "the group lets touches through";
    (void)under;
}

TEST_F(CanvasTest, PressesGoToTheTopmostHandlerAndFollowTheirPointer)
{
    SceneObject* panel = Element("Panel", {500.0f, 500.0f}, 600.0f);
    auto* panelHandler = panel->Add<Recorder>();
    SceneObject* button = Element("Button", {500.0f, 500.0f}, 200.0f, &panel->transform());
    auto* buttonHandler = button->Add<Recorder>();
    // A label over the button without a handler of its own: the press goes up to the button.
    SceneObject* label = Element("Label", {500.0f, 500.0f}, 100.0f, &button->transform());
    (void)label;
    PointerRouter& events = PointerRouter::Of(runtime);

    // Label is the topmost image here. The search for a handler climbs from it and stops at the
    // first one found, on Button, so Panel further up hears nothing.
    events.PointerDown(7, {500.0f, 500.0f});
    events.PointerMove(7, {900.0f, 900.0f}); // far outside the button: still its drag
    events.PointerUp(7, {900.0f, 900.0f});   // lifted outside: no click
    EXPECT_EQ(buttonHandler->calls, (std::vector<std::string>{"down 7", "drag 7", "up 7"}));
    // The delta is measured in screen pixels from the pointer's previous position: 900 - 500 on
    // both axes.
    EXPECT_EQ(buttonHandler->lastDelta, Vector2(400.0f, 400.0f));
    EXPECT_TRUE(panelHandler->calls.empty());

    // Two pointers at once, each to its own element; a tap that comes back up over the button clicks.
    buttonHandler->calls.clear();
    events.PointerDown(PointerRouter::kMousePointerId, {500.0f, 500.0f});
    // Inside Panel, which spans 200 to 800, but outside Button, which spans 400 to 600.
    events.PointerDown(3, {300.0f, 300.0f});
    // The lift is 10 pixels away from the press but still over the button, so it clicks. The
    // change of place at the lift is not reported as a drag.
    events.PointerUp(PointerRouter::kMousePointerId, {510.0f, 490.0f});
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

TEST_F(CanvasTest, APressedHandlerHearsThePointerLeaveAndComeBackOncePerCrossing)
{
    SceneObject* button = Element("Button", {500.0f, 500.0f}, 200.0f);
    auto* handler = button->Add<CrossingRecorder>();
    Element("Label", {500.0f, 500.0f}, 100.0f, &button->transform()); // inside the button still counts
    PointerRouter& events = PointerRouter::Of(runtime);
    events.PointerDown(1, {500.0f, 500.0f});
    events.PointerMove(1, {510.0f, 510.0f});
    events.PointerMove(1, {900.0f, 900.0f});
    events.PointerMove(1, {950.0f, 900.0f});
    events.PointerMove(1, {520.0f, 480.0f});
    events.PointerUp(1, {520.0f, 480.0f});
    // Each move reports its drag first and a crossing after it. The step from 900 to 950 stays
    // outside and adds a drag but no second exit. Being back over the button at the lift is enough
    // for a click, even though the pointer had left it.
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"down 1", "drag 1", "drag 1", "exit 1", "drag 1",
                                                        "drag 1", "enter 1", "up 1", "click 1"}));
}

TEST_F(CanvasTest, AHandlerThatGoesAwayMidPressIsNotCalled)
{
    SceneObject* button = Element("Button", {500.0f, 500.0f}, 200.0f);
    auto* handler = button->Add<Recorder>();
    PointerRouter& events = PointerRouter::Of(runtime);
    events.PointerDown(1, {500.0f, 500.0f});
    // The router still holds this press. It must skip the inactive handler for the move and the
    // lift, yet forget the pointer at the lift, as the check of IsPointerDown shows.
    button->SetActive(false);
    events.PointerMove(1, {520.0f, 500.0f});
    events.PointerUp(1, {520.0f, 500.0f});
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"down 1"}));
    EXPECT_FALSE(events.IsPointerDown(1));

    // Losing the window lifts a held pointer, without a click.
    button->SetActive(true);
    handler->calls.clear();
    events.PointerDown(2, {500.0f, 500.0f});
    // The pointer is still over the button here, where an ordinary lift would click; ReleaseAll
    // reports the lift alone.
    events.ReleaseAll();
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"down 2", "up 2"}));
    Destroy(button);
    // A frame runs after Destroy so that the removal is done before the next press. `handler` must
    // not be read from here on; the last two calls only have to cope with an empty spot.
    runtime.Frame(1.0f / 60.0f);
    events.PointerDown(2, {500.0f, 500.0f}); // nothing there any more
    events.PointerUp(2, {500.0f, 500.0f});
}

} // namespace
