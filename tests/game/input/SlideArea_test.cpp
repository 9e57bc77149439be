/*
 * Pins down how a SlideArea turns pointer events and keyboard axes into a movement per frame, in
 * world units. Presses, drags and releases act at once on the touch count and position, and a drag
 * leaves its step in pointerDelta. The next frame moves that step to delta and clears it, unless a
 * held axis takes its place. The first fixture supplies a full-screen area with counters on its
 * press and slide events; the second boots the application to show that the scale follows the main
 * camera.
 */
#include "game/input/SlideArea.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvane;
using namespace Orvane::InputControllers;
using Engine::PointerEvent;
using Engine::Vector2;

namespace
{
// On a 1080 x 1920 screen with the default orthographic size of 5, 192 screen pixels are one world unit.
constexpr float kUnit = 192.0f;
constexpr double kFrame = 0.05;

// Fills in position and delta only, so every event made here has the same default pointer id. Two
// presses in a row still count as two fingers, since the area counts calls and not ids.
PointerEvent Pointer(Vector2 position, Vector2 delta = Vector2::Zero())
{
    PointerEvent e;
    e.position = position;
    e.delta = delta;
    return e;
}

void ExpectNear(const Vector2& got, const Vector2& want, const char* what)
{
    EXPECT_TRUE(Vector2::NearlyEqual(got, want, 1e-4f))
        << what << ": got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
}

/// A full-screen area, centred, that has had its first frame; counts the events it raises.
class SlideAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Engine::Runtime>(); // a clean world: a 1080x1920 screen, axes at rest
        m_runtime->RegisterScene("Main", [](Engine::Scene&) {});
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        area = MakeArea(false);
    }
    // Destroys the world while the fixture is still whole, because the areas' callbacks capture
    // this and write to its counters.
    void TearDown() override { m_runtime.reset(); }

    SlideArea* MakeArea(bool horizontalOnly)
    {
        // The object stays inactive until its size, mode and listeners are set, so the area starts
        // up with its final settings. The counters belong to the fixture: a second area made by a
        // test adds to the same downs and slides.
        auto* object = Engine::SceneObject::Create("SlideArea", nullptr, false);
        auto* rect = object->Add<Engine::RectTransform>();
        rect->SetScreenPosition({540.0f, 960.0f});
        rect->size = {1080.0f, 1920.0f};
        auto* slide = object->Add<SlideArea>();
        slide->horizontalOnly = horizontalOnly;
        slide->onPointerDownAction.AddOwned(nullptr, [this] { ++downs; });
        slide->onHorizontalSlideAction.AddOwned(nullptr, [this] { ++slides; });
        object->SetActive(true);
        Frame();
        return slide;
    }
    void Frame() { m_runtime->Frame(kFrame); }

    std::unique_ptr<Engine::Runtime> m_runtime;
    SlideArea* area = nullptr;
    int downs = 0;
    int slides = 0;
};
} // namespace

TEST_F(SlideAreaTest, PressCountsTheFingerAndPlacesTheTouchAroundTheHinge)
{
    // The centre is (540, 960), so the press lies (270, 480) away from it. Divided by the half
    // size of (540, 960), that gives a ratio of (0.5, 0.5).
    area->OnPress(Pointer({810.0f, 1440.0f}));
    EXPECT_EQ(area->touchCount(), 1);
    EXPECT_TRUE(area->isMoving());
    EXPECT_EQ(downs, 1);
    ExpectNear(area->touchPosition(), {270.0f, 480.0f}, "touch position");
    ExpectNear(area->touchPosRatio(), {0.5f, 0.5f}, "ratio");

    // The touch follows the event's position and not the sum of its deltas: (0 - 540) / 540 and (0
    // - 960) / 960 are both -1, though the delta is only one unit to the left.
    area->OnSlide(Pointer({0.0f, 0.0f}, {-kUnit, 0.0f}));
    ExpectNear(area->touchPosRatio(), {-1.0f, -1.0f}, "ratio after the drag");

    // Lifting the last finger also clears the step left by the drag above, without waiting for a
    // frame.
    area->OnRelease(Pointer({0.0f, 0.0f}));
    EXPECT_EQ(area->touchCount(), 0);
    EXPECT_FALSE(area->isMoving());
    EXPECT_EQ(area->pointerDelta(), Vector2::Zero());
    EXPECT_EQ(area->touchPosition(), Vector2::Zero());
    EXPECT_EQ(area->touchPosRatio(), Vector2::Zero());
}

TEST_F(SlideAreaTest, DragStepsAreScaledToWorldUnitsAndOnlyHorizontalOnesRaiseTheSlide)
{
    area->OnPress(Pointer({540.0f, 960.0f}));
    struct Case
    {
        Vector2 screenDelta;
        Vector2 pointerDelta;
        int slidesRaised;
    };
    // The steps replace each other and do not add up: after (1, 0) the second case reads (-0.5, 1)
    // and not (0.5, 1). A horizontal part of either sign raises the slide event.
    const Case cases[] = {
        {{kUnit, 0.0f}, {1.0f, 0.0f}, 1},
        {{-kUnit / 2, kUnit}, {-0.5f, 1.0f}, 1},
        {{0.0f, -2 * kUnit}, {0.0f, -2.0f}, 0}, // purely vertical
    };
    for (const Case& c : cases)
    {
        slides = 0;
        area->OnSlide(Pointer({540.0f, 960.0f}, c.screenDelta));
        ExpectNear(area->pointerDelta(), c.pointerDelta, "pointer delta");
        EXPECT_EQ(slides, c.slidesRaised);
    }
}

TEST_F(SlideAreaTest, EachFrameReportsOnlyTheLastDragStepOnce)
{
    area->OnPress(Pointer({540.0f, 960.0f}));
    // Both drags fall within one frame. The second overwrites the first, so the frame reports (0,
    // -1) and not the sum (0.5, -1).
    area->OnSlide(Pointer({600.0f, 960.0f}, {kUnit / 2, 0.0f}));
    area->OnSlide(Pointer({600.0f, 900.0f}, {0.0f, -kUnit}));
    Frame();
    ExpectNear(area->delta(), {0.0f, -1.0f}, "last step");
    EXPECT_TRUE(area->moved());
    EXPECT_EQ(area->pointerDelta(), Vector2::Zero());
    Frame();
    EXPECT_EQ(area->delta(), Vector2::Zero());
    EXPECT_FALSE(area->moved());
    EXPECT_TRUE(area->isMoving()) << "the finger is still down";
}

TEST_F(SlideAreaTest, HorizontalOnlyAreaDropsTheVerticalPart)
{
    SlideArea* horizontal = MakeArea(true);
    horizontal->OnPress(Pointer({540.0f, 960.0f}));
    horizontal->OnSlide(Pointer({540.0f, 960.0f}, {kUnit, kUnit}));
    Frame();
    ExpectNear(horizontal->delta(), {1.0f, 0.0f}, "horizontal only");
    // The diagonal drag above has already raised one slide, so the counter is cleared before the
    // purely vertical one.
    slides = 0;
    horizontal->OnSlide(Pointer({540.0f, 960.0f}, {0.0f, kUnit}));
    EXPECT_EQ(slides, 0);
}

TEST_F(SlideAreaTest, TouchCountNeverGoesBelowZeroAndResetsWhenShown)
{
    // A release without a press must leave the count at 0. Were it to drop to -1, here or after
    // the surplus release below, the next press would bring it to 0 and a finger on the screen
    // would go unnoticed.
    area->OnRelease(Pointer({540.0f, 960.0f}));
    EXPECT_EQ(area->touchCount(), 0);
    area->OnPress(Pointer({540.0f, 960.0f}));
    area->OnPress(Pointer({100.0f, 960.0f}));
    EXPECT_EQ(area->touchCount(), 2);
    area->OnRelease(Pointer({540.0f, 960.0f}));
    area->OnRelease(Pointer({540.0f, 960.0f}));
    area->OnRelease(Pointer({540.0f, 960.0f}));
    EXPECT_EQ(area->touchCount(), 0);
    area->OnPress(Pointer({540.0f, 960.0f}));
    EXPECT_EQ(area->touchCount(), 1);

    // A finger held while the area was hidden does not count once it shows again.
    area->sceneObject().SetActive(false);
    area->sceneObject().SetActive(true);
    EXPECT_EQ(area->touchCount(), 0);
    EXPECT_FALSE(area->isMoving());
}

TEST_F(SlideAreaTest, KeyboardAxesDriveTheDeltaWhileHeld)
{
    SlideArea* horizontal = MakeArea(true);
    area->OnPress(Pointer({540.0f, 960.0f}));
    area->OnSlide(Pointer({540.0f, 960.0f}, {kUnit, 0.0f}));
    // With frames of 0.05 s this gives -1 × 0.05 × 2 = -0.1 across and 0.5 × 0.05 × 2 = 0.05 up.
    // The drag above would have given (1, 0).
    Engine::Input::SetAxis("Horizontal", -1.0f);
    Engine::Input::SetAxis("Vertical", 0.5f);
    Frame();
    // Axis × frame time × 2, the finger's step is not reported while a key is held.
    ExpectNear(area->delta(), {-0.1f, 0.05f}, "both axes");
    ExpectNear(horizontal->delta(), {-0.1f, 0.0f}, "horizontal only");

    Engine::Input::SetAxis("Horizontal", 0.0f);
    Frame();
    ExpectNear(area->delta(), {0.0f, 0.05f}, "one axis in use is enough");
}

namespace
{
// Builds on the application fixture because the camera is set through ApplicationManager, which
// SlideAreaTest does not create.
class SlideAreaCameraTest : public Orvane::Testing::AppFixture
{
};
} // namespace

TEST_F(SlideAreaCameraTest, DragsAreScaledByTheMainCameraView)
{
    Boot(
        [](ApplicationManager& app)
        {
            auto* camera = Engine::SceneObject::Create("Main Camera")->Add<Engine::Camera>();
            // An orthographic size of 10 shows 20 units over 1920 pixels, so one unit is 96 pixels
            // and the drag of (192, -96) becomes (2, -1). At size 5 it would be (1, -0.5).
            camera->orthographicSize = 10.0f;
            app.m_mainCamera = camera;
        });
    Engine::Screen::SetSize(1080, 1920);
    auto* object = Engine::SceneObject::Create("SlideArea");
    object->Add<Engine::RectTransform>();
    auto* slide = object->Add<SlideArea>();
    // No press and no frame are needed here: OnSlide writes pointerDelta directly.
    slide->OnSlide(Pointer({540.0f, 960.0f}, {kUnit, -kUnit / 2}));
    ExpectNear(slide->pointerDelta(), {2.0f, -1.0f}, "orthographic size 10");
}
