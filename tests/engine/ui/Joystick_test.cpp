/*
 * Calls the stick's pointer handlers directly with made-up finger events, without a router, and
 * reads back the direction, the ring and the knob. Unless a test changes scale or range, an
 * expected axis is the finger's offset from the ring's centre divided by 100, cut to length one.
 * The fixture's ring and knob pointers belong to the stick built last, so a test that builds
 * several has to finish with one before making the next.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
constexpr Vector2 kCentre{500.0f, 500.0f}; // ring of 200 x 200 canvas pixels: a range of 100

// Both positions are set to the same point, even for slides, where a real press point would lie
// elsewhere. The stick therefore has to measure from its ring and not from pressPosition.
PointerEvent Finger(Vector2 position, int id = 1)
{
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.pressPosition = position;
    return e;
}

class JoystickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("Canvas", [](Scene&) {});
        runtime.LoadScene("Canvas");
        runtime.FlushSceneLoad();
    }

    /// Built inactive and then activated, as the panel templates do.
    Joystick& Make(JoystickMode mode, float deadZone = 0.0f)
    {
        SceneObject* area = SceneObject::Create("Stick", nullptr, false);
        area->Add<RectTransform>()->size = {1080.0f, 800.0f};
        SceneObject* ring = SceneObject::Create("Background", &area->transform());
        background = ring->Add<RectTransform>();
        // The position belongs to the hinge in the middle of the ring, so setting the size
        // afterwards leaves the centre where it is.
        background->SetScreenPosition(kCentre);
        background->size = {200.0f, 200.0f};
        // The knob is a child of the ring and is carried along when the ring moves.
        handle = SceneObject::Create("Handle", &ring->transform())->Add<RectTransform>();
        handle->SetScreenPosition(kCentre);
        Joystick* stick = area->Add<Joystick>();
        stick->mode = mode;
        stick->deadZone = deadZone;
        stick->m_background = background;
        stick->m_handle = handle;
        // Activation comes last because the stick needs its mode and its ring by then: a floating
        // or dynamic one must already have hidden the ring when this returns.
        area->SetActive(true);
        return *stick;
    }

    Runtime runtime;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
};

void ExpectNear(const Vector2& got, const Vector2& want, const char* what)
{
    EXPECT_TRUE(Vector2::NearlyEqual(got, want, 1e-4f))
        << what << ": got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
}
} // namespace

TEST_F(JoystickTest, FixedStickReadsTheFingerOffsetOverTheRangeNeverPastLengthOne)
{
    Joystick& stick = Make(JoystickMode::Fixed);
    struct Case
    {
        const char* name;
        Vector2 finger;
        Vector2 axes;
    };
    // Each component of a vector of length one at 45 degrees, about 0.707. The finger at (700,
    // 700) is 283 pixels away, and clamping the length, not each axis, gives (d, d) instead of (1,
    // 1).
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"centre", {500, 500}, {0, 0}},
        {"half right", {550, 500}, {0.5f, 0}},
        {"half down", {500, 450}, {0, -0.5f}},
        {"edge left", {400, 500}, {-1, 0}},
        {"far right", {1000, 500}, {1, 0}},
        // The corner of the square lies outside the round range: diagonal pushes as hard as straight.
        {"diagonal past the edge", {700, 700}, {d, d}},
        {"diagonal inside", {530, 540}, {0.3f, 0.4f}},
    };
    for (const Case& c : cases)
    {
        // The press alone already sets the direction, with no slide needed. The release at the end
        // of the turn frees the stick for the next case.
        stick.OnPress(Finger(c.finger));
        ExpectNear(stick.Direction(), c.axes, c.name);
        EXPECT_FLOAT_EQ(stick.Horizontal(), stick.Direction().x);
        EXPECT_FLOAT_EQ(stick.Vertical(), stick.Direction().y);
        EXPECT_LE(stick.Direction().Length(), 1.0f + 1e-6f) << c.name;
        // The knob shows the clamped deflection; the ring does not move.
        ExpectNear(handle->ScreenPosition(), kCentre + c.axes * 100.0f, c.name);
        ExpectNear(background->ScreenPosition(), kCentre, c.name);
        stick.OnRelease(Finger(c.finger));
    }
}

TEST_F(JoystickTest, LiftingTheFingerReturnsToZeroAndOnlyTheHoldingFingerCounts)
{
    Joystick& stick = Make(JoystickMode::Fixed);
    stick.OnPress(Finger({600, 500}, 1));
    // Taking over would turn the direction to (-1, 0), so the check below tells the two fingers
    // apart.
    stick.OnPress(Finger({400, 500}, 2)); // a second thumb does not take over
    ExpectNear(stick.Direction(), {1, 0}, "after second down");
    stick.OnSlide(Finger({500, 400}, 2));
    ExpectNear(stick.Direction(), {1, 0}, "other finger's drag");
    // The lift carries the id of a finger that never held the stick, so it must not end the hold
    // of finger 1.
    stick.OnRelease(Finger({500, 400}, 2));
    EXPECT_TRUE(stick.isHeld());
    stick.OnSlide(Finger({500, 600}, 1));
    ExpectNear(stick.Direction(), {0, 1}, "own drag");

    stick.OnRelease(Finger({500, 600}, 1));
    EXPECT_FALSE(stick.isHeld());
    // Compared exactly: at rest the direction is a true zero, not a small remainder.
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
    ExpectNear(handle->ScreenPosition(), kCentre, "handle after release");
    stick.OnSlide(Finger({600, 500}, 1)); // a drag with no finger down is stale
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
}

TEST_F(JoystickTest, DeadZoneZeroesSmallDeflectionsAndRescalesTheRest)
{
    // The dead zone is a share of the range, here 20 of 100 pixels. It works on the length: the
    // offset (24, 32) has length 0.4, which becomes 0.25 and gives (0.15, 0.2). Taken per axis,
    // 0.24 and 0.32 would become 0.05 and 0.15 and bend the direction.
    Joystick& stick = Make(JoystickMode::Fixed, 0.2f);
    struct Case
    {
        Vector2 finger;
        Vector2 axes;
    };
    const Case cases[] = {
        {{510, 500}, {0, 0}},
        {{500, 520}, {0, 0}},                      // on the edge of the dead zone
        {{560, 500}, {0.5f, 0}},                   // (0.6 - 0.2) / 0.8
        {{500, 400}, {0, -1}},                     // the range still reaches 1
        {{524, 532}, Vector2{0.6f, 0.8f} * 0.25f}, // length 0.4 keeps its direction, (0.4 - 0.2) / 0.8
    };
    for (const Case& c : cases)
    {
        stick.OnPress(Finger(c.finger));
        ExpectNear(stick.Direction(), c.axes, "dead zone");
        stick.OnRelease(Finger(c.finger));
    }
}

TEST_F(JoystickTest, FloatingAndDynamicSticksAppearUnderTheFingerOnlyDynamicFollowsPastTheEdge)
{
    struct Case
    {
        JoystickMode mode;
        // The finger ends 250 pixels from the ring's centre, 150 more than the range. A floating
        // ring stays at 300; a dynamic one moves by the excess to 450.
        Vector2 ringAfterPull;
        Vector2 axesAfterComingBack; // finger back at (450, 300) after the pull to (550, 300)
    };
    const Case cases[] = {
        {JoystickMode::Floating, {300, 300}, {1, 0}},
        {JoystickMode::Dynamic, {450, 300}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        Joystick& stick = Make(c.mode);
        EXPECT_FALSE(background->sceneObject().IsSelfActive()) << "hidden between touches";

        stick.OnPress(Finger({300, 300}));
        EXPECT_TRUE(background->sceneObject().IsSelfActive());
        ExpectNear(background->ScreenPosition(), {300, 300}, "ring under the finger");
        // The ring is centred on the finger, so the press itself never deflects these sticks.
        EXPECT_EQ(stick.Direction(), Vector2::Zero());

        stick.OnSlide(Finger({550, 300}));
        ExpectNear(stick.Direction(), {1, 0}, "pulled past the edge");
        ExpectNear(background->ScreenPosition(), c.ringAfterPull, "ring after the pull");
        ExpectNear(handle->ScreenPosition(), c.ringAfterPull + Vector2{100, 0}, "knob on the edge");

        stick.OnSlide(Finger({450, 300}));
        // The finger is now at 450. From a floating ring at 300 that is still 150 pixels and reads
        // as full; the dynamic ring already sits at 450, so it reads zero.
        ExpectNear(stick.Direction(), c.axesAfterComingBack, "coming back");

        stick.OnRelease(Finger({450, 300}));
        EXPECT_EQ(stick.Direction(), Vector2::Zero());
        EXPECT_FALSE(background->sceneObject().IsSelfActive());
        ExpectNear(background->ScreenPosition(), kCentre, "ring back to its place");
        // The next turn builds a new stick and overwrites the ring and knob pointers, so this one
        // goes first, with a frame to carry out the removal.
        Destroy(&stick.sceneObject());
        runtime.Frame(1.0 / 60.0);
    }
}

TEST_F(JoystickTest, ExternalAxesSteerOnlyWhileNoFingerHoldsTheStick)
{
    Joystick& stick = Make(JoystickMode::Fixed);
    const float d = std::sqrt(0.5f);
    stick.SetExternalAxes({1, 1}); // two arrow keys at once
    ExpectNear(stick.Direction(), {d, d}, "keys clamped to length 1");
    ExpectNear(handle->ScreenPosition(), kCentre + Vector2{d, d} * 100.0f, "knob shows the keys");

    stick.OnPress(Finger({500, 450}));
    // While the finger holds the stick the keys are remembered but not used. They take effect at
    // the lift without being set again.
    stick.SetExternalAxes({-1, 0});
    ExpectNear(stick.Direction(), {0, -0.5f}, "finger wins");
    ExpectNear(handle->ScreenPosition(), {500, 450}, "knob under the finger");

    stick.OnRelease(Finger({500, 450}));
    ExpectNear(stick.Direction(), {-1, 0}, "keys again after the lift");
    // Comparisons with NaN are false, so a plain test for a length above one would let it through;
    // the whole input has to read as zero.
    stick.SetExternalAxes({NAN, 0});
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
}

TEST_F(JoystickTest, RangeFollowsHandleRangeAndCanvasScale)
{
    CanvasScale::SetFactor(2.0f); // before the layout, as the canvas scaler does at start
    Joystick& stick = Make(JoystickMode::Fixed);
    stick.handleRange = 0.5f; // 50 canvas pixels, 100 screen pixels
    // The range is changed after activation and still counts for this press. Leaving out the
    // canvas scale would make it 50 screen pixels, and the stick would read 1 instead of 0.5.
    stick.OnPress(Finger({550, 500}));
    ExpectNear(stick.Direction(), {0.5f, 0}, "scaled range");
    ExpectNear(handle->ScreenPosition(), {550, 500}, "knob in screen pixels");
}

TEST_F(JoystickTest, HidingTheStickWhileHeldReleasesIt)
{
    Joystick& stick = Make(JoystickMode::Fixed);
    stick.OnPress(Finger({600, 500}));
    // No release is sent here. Switching the object off must itself let go of the finger, or the
    // stick would still be pushed when it is shown again.
    stick.sceneObject().SetActive(false);
    stick.sceneObject().SetActive(true);
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
}
