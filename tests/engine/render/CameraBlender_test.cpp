/*
 * Checks how a main camera follows virtual cameras: the one with the highest priority is live, and
 * a change of live camera is eased over a set time. Each test places virtual cameras, changes
 * priorities or noise gains, runs frames by hand and compares the main camera's transform with the
 * expected placement. Time comes only from the steps passed to Frame, so the number of frames
 * fixes how far a blend has got.
 */
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlender.h"
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

TEST(CameraBlenderTest, MainCameraTakesTheLiveVirtualCameraAndProjectsThroughIt)
{
    Runtime runtime;
    runtime.RegisterScene("S", [](Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    // Fixes the projection's size, so the middle of the picture is (540, 960) in the checks below.
    Screen::SetSize(1080, 1920);

    auto* main = SceneObject::Create("Main Camera");
    auto* camera = main->Add<Camera>();
    main->Add<CameraBlender>();
    auto* target = SceneObject::Create("Boat");
    target->transform().SetPosition({5.0f, 0.0f, 5.0f});

    auto* overview = SceneObject::Create("Overview")->Add<VirtualCamera>();
    overview->transform().SetPosition({0.0f, 30.0f, 0.0f});
    // The camera looks straight down, parallel to the world's up axis, so forward is given as the
    // up direction to fix its roll.
    overview->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    overview->priority = 5;
    auto* follow = SceneObject::Create("Follow")->Add<VirtualCamera>();
    follow->follow = &target->transform();
    follow->lookAt = &target->transform();
    follow->followOffset = {0.0f, 10.0f, -8.0f};
    follow->fieldOfView = 40.0f;
    follow->priority = 1;

    runtime.Frame(1.0 / 60.0);
    EXPECT_NEAR(main->transform().position().y, 30.0f, 1e-4f) << "the higher priority wins";
    // The overview camera stands at (0, 30, 0) and looks at the origin, so the origin must project
    // to the middle.
    const Vector3 centre = camera->WorldToScreen({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);

    follow->priority = 10;
    // 70 steps of 1/60 s make about 1.17 s, which leaves some frames after the blend has ended.
    for (int frame = 0; frame < 70; ++frame) // past the one-second ease from the old placement
    {
        runtime.Frame(1.0 / 60.0);
    }
    // The boat at (5, 0, 5) plus the offset (0, 10, -8) gives (5, 10, -3).
    const Vector3 expected = target->transform().position() + follow->followOffset;
    EXPECT_NEAR((main->transform().position() - expected).Length(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    const Vector3 onScreen = camera->WorldToScreen(target->transform().position());
    EXPECT_NEAR(onScreen.x, 540.0f, 0.5f) << "the look-at target is in the middle of the picture";
    EXPECT_NEAR(onScreen.y, 960.0f, 0.5f);
    EXPECT_GT(onScreen.z, 0.0f);
    // Five units back along z from the camera is (5, 10, -8). The view runs down and forward to
    // the boat, so that point lies behind it.
    const Vector3 behind = camera->WorldToScreen(expected - Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_LT(behind.z, 0.0f) << "a point behind the camera has a negative depth";
}

namespace
{

/// Two fixed virtual cameras and a main camera with a brain, in a loaded scene.
class CameraBlenderBlendTest : public ::testing::Test
{
protected:
    // Loads the scene and fixes the screen size before making any object. "From" has priority 10
    // against 0 for "To", so it is live in the first frame, and a test starts a blend by raising
    // "To" above 10.
    void SetUp() override
    {
        m_runtime.RegisterScene("S", [](Scene&) {});
        m_runtime.LoadScene("S");
        m_runtime.FlushSceneLoad();
        Screen::SetSize(1080, 1920);
        m_main = SceneObject::Create("Main Camera");
        m_camera = m_main->Add<Camera>();
        m_brain = m_main->Add<CameraBlender>();
        m_from = MakeCamera("From", {0.0f, 10.0f, -10.0f}, {30.0f, 0.0f, 0.0f}, 40.0f, 10);
        m_to = MakeCamera("To", {20.0f, 4.0f, 6.0f}, {10.0f, 90.0f, 0.0f}, 70.0f, 0);
    }

    static VirtualCamera* MakeCamera(const char* name, Vector3 position, Vector3 euler, float fov,
                                     int priority)
    {
        auto* camera = SceneObject::Create(name)->Add<VirtualCamera>();
        camera->transform().SetPosition(position);
        camera->transform().SetAnglesDegrees(euler);
        camera->fieldOfView = fov;
        camera->priority = priority;
        return camera;
    }
    // With the default step ten frames make one second, so tests count a blend in tenths.
    void Frames(int count, double dt = 0.1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime.Frame(dt);
        }
    }
    Vector3 Position() const { return m_main->transform().position(); }
    Quaternion Rotation() const { return m_main->transform().rotation(); }

    Runtime m_runtime;
    SceneObject* m_main = nullptr;
    Camera* m_camera = nullptr;
    CameraBlender* m_brain = nullptr;
    VirtualCamera* m_from = nullptr;
    VirtualCamera* m_to = nullptr;
};

} // namespace

TEST_F(CameraBlenderBlendTest, ChangeOfLiveCameraEasesInOverOneSecondThenSitsExactlyOnTheNewPlacement)
{
    Frames(1);
    EXPECT_EQ(Position(), m_from->transform().position()) << "the first live camera is taken at once";
    EXPECT_FALSE(m_brain->isBlending());

    // 20 beats the 10 of "From", so the next frame sees a change of live camera.
    m_to->priority = 20;
    Frames(1); // the frame the change is seen: the blend starts where the camera was
    EXPECT_TRUE(m_brain->isBlending());
    EXPECT_NEAR((Position() - m_from->transform().position()).Length(), 0.0f, 1e-4f);

    Frames(5); // 0.5 s in: the ease in-out is at its middle
    // The expected middle of (0, 10, -10) and (20, 4, 6) is (10, 7, -2), and the field of view is
    // midway between 40 and 70, at 55. This works because the ease is symmetrical: half the time
    // gives half the way.
    const Vector3 from = m_from->transform().position();
    const Vector3 to = m_to->transform().position();
    EXPECT_NEAR((Position() - (from + to) * 0.5f).Length(), 0.0f, 1e-3f);
    const float turnFrom = Quaternion::Angle(Rotation(), m_from->transform().rotation());
    const float turnTo = Quaternion::Angle(Rotation(), m_to->transform().rotation());
    // Both angles must be clearly above zero, so the equality below cannot pass with the camera
    // still sitting at one end.
    EXPECT_GT(turnFrom, 1.0f);
    EXPECT_GT(turnTo, 1.0f);
    EXPECT_NEAR(turnFrom, turnTo, 0.1f) << "halfway in rotation too";
    EXPECT_NEAR(m_camera->fieldOfView, 55.0f, 1e-3f);

    Frames(1); // 0.6 s: the ease has passed the middle and goes on towards the new camera
    EXPECT_LT((Position() - to).Length(), (from - to).Length() * 0.5f);

    // Eleven frames, 1.1 s, have now passed since the change was seen. The comparisons below are
    // exact, so the finished blend must leave no rounding behind.
    Frames(5); // past 1.0 s
    EXPECT_FALSE(m_brain->isBlending());
    EXPECT_EQ(Position(), to);
    EXPECT_EQ(Rotation(), m_to->transform().rotation());
    EXPECT_FLOAT_EQ(m_camera->fieldOfView, 70.0f);
}

TEST_F(CameraBlenderBlendTest, ChangeDuringABlendStartsFromWhereTheCameraIsAndZeroSecondsCuts)
{
    Frames(1);
    m_to->priority = 20;
    // The first of these frames only sees the change, so the blend is 0.3 s in.
    Frames(4); // partway to "To"
    const Vector3 midway = Position();
    m_to->priority = 0; // back to "From" before arriving
    Frames(1);
    EXPECT_NEAR((Position() - midway).Length(), 0.0f, 1e-4f) << "no jump when the blend turns round";
    // The turned blend gets its own full second from `midway`; eleven more frames take it past the
    // end.
    Frames(11);
    EXPECT_EQ(Position(), m_from->transform().position());

    m_brain->blendSeconds = 0.0f;
    m_to->priority = 20;
    // With no blend time a single frame is enough to arrive exactly.
    Frames(1);
    EXPECT_EQ(Position(), m_to->transform().position());
}

TEST_F(CameraBlenderBlendTest, NoiseTremblesBoundedAroundTheBasePoseRepeatablyAndNeverDrifts)
{
    // A second brain run through the same frames must tremble along the same path.
    SceneObject* twin = SceneObject::Create("Twin Camera");
    // The twin exists before the first frame, so both brains see the same steps from the start.
    twin->Add<CameraBlender>();
    // The frequency is left above zero, so these frames show that amplitude alone can silence the
    // noise.
    m_from->noiseAmplitudeGain = 0.0f;
    m_from->noiseFrequencyGain = 3.0f;
    Frames(5);
    EXPECT_EQ(Position(), m_from->transform().position()) << "no amplitude, no tremble";
    EXPECT_EQ(Rotation(), m_from->transform().rotation());

    m_from->noiseAmplitudeGain = 2.0f;
    const Vector3 base = m_from->transform().position();
    const Quaternion baseRotation = m_from->transform().rotation();
    // The bound per axis is amplitude times the brain's units; the diagonal covers the three axes.
    const float maxOffset = 2.0f * m_brain->noisePositionUnits * std::sqrt(3.0f) + 1e-4f;
    // Turns about three axes add up to at most the sum of their angles, hence the factor 3 where
    // the offset above uses the square root of 3.
    const float maxTurn = 2.0f * m_brain->noiseRotationDegrees * 3.0f + 1e-2f;
    float largest = 0.0f;
    float largestTurn = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        Frames(1, 1.0 / 60.0);
        const float offset = (Position() - base).Length();
        const float turn = Quaternion::Angle(Rotation(), baseRotation);
        largest = std::max(largest, offset);
        largestTurn = std::max(largestTurn, turn);
        ASSERT_LE(offset, maxOffset) << "frame " << frame;
        ASSERT_LE(turn, maxTurn) << "frame " << frame;
        // The base pose must stay exactly equal in every frame. If the shaken pose were fed back
        // as the next base, small offsets would pile up into a drift.
        ASSERT_EQ(m_brain->basePosition(), base);
        ASSERT_EQ(twin->transform().position(), Position()) << "frame " << frame;
    }
    // A lower bound is needed as well, since a camera that never moved would pass the upper bounds
    // in the loop.
    EXPECT_GT(largest, 0.05f) << "a gain of 2 visibly shakes the camera";
    EXPECT_GT(largestTurn, 0.5f);

    m_from->noiseAmplitudeGain = 0.0f;
    Frames(1);
    EXPECT_EQ(Position(), base) << "the shake leaves the camera exactly where it was";
    EXPECT_EQ(Rotation(), baseRotation);
}
