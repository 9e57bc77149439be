#include "engine/tween/TransformTweens.h"

#include "engine/tween/TweenRunner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace
{
class TransformTweens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("Empty", [](Scene&) {});
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
    }
    void TearDown() override { Time::SetGameSpeed(1.0f); }

    // At the default 0.1 seconds, five frames are the middle of a one-second tween and ten its
    // end.
    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(seconds);
        }
    }

    Runtime runtime; // owns the runner the tweens go to, and advances it every frame
};

// Compares each axis on its own, so a failure shows which one is off. World positions under a
// scaled parent are given a looser tolerance by the callers.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweens, MoveScaleAndRotateReachTheirEnds)
{
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SceneObject* child = SceneObject::Create("Child", &parent->transform());
    Transform& t = child->transform();
    Transform& wheel = SceneObject::Create("Wheel")->transform();

    // The child starts at its parent's position, (10, 0, 0) in world space, so halfway to (0, 4,
    // 0) is (5, 2, 0).
    Tween::Move(t, {0.0f, 4.0f, 0.0f}, 1.0f).Ease(Easing::Linear); // world space, under a moved parent
    Tween::Scale(t, 3.0f, 1.0f).Ease(Easing::Linear);
    Tween::Rotate(wheel, Vector3(0.0f, 90.0f, 0.0f), 1.0f).Ease(Easing::Linear);
    Frames(5);
    ExpectNear(t.position(), {5.0f, 2.0f, 0.0f}, 1e-3f);
    ExpectNear(t.localScale(), {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(Quaternion::NearlyEqual(wheel.rotation(), Quaternion::FromEuler(0.0f, 45.0f, 0.0f)));
    Frames(5);
    ExpectNear(t.position(), {0.0f, 4.0f, 0.0f}, 1e-3f);
    // The same end seen from the parent at x = 10 with scale 2: (0 - 10) / 2 = -5 and 4 / 2 = 2.
    ExpectNear(t.localPosition(), {-5.0f, 2.0f, 0.0f}, 1e-3f);
    ExpectNear(t.localScale(), {3.0f, 3.0f, 3.0f});
    EXPECT_TRUE(Quaternion::NearlyEqual(wheel.rotation(), Quaternion::FromEuler(0.0f, 90.0f, 0.0f)));

    Tween::LocalMove(t, {1.0f, 2.0f, 3.0f}, 0.5f);
    Frames(5);
    EXPECT_EQ(t.localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TransformTweens, EulerModeSpinsAFullTurn)
{
    Transform& t = SceneObject::Create("Swirl")->transform();
    int turns = 0;
    // As an orientation, 360 degrees equals no turn at all, so the tween has to interpolate the
    // angles themselves.
    Tween::LocalRotate(t, {0.0f, 0.0f, 360.0f}, 1.0f, TurnStyle::ByAngles)
        .Relative()
        .Ease(Easing::Linear)
        .WhenDone([&] { ++turns; });
    Frames(5);
    // The half turn is the telling check: at the end the rotation equals the start again and would
    // also match if nothing had moved.
    EXPECT_TRUE(Quaternion::NearlyEqual(t.localRotation(), Quaternion::FromEuler(0.0f, 0.0f, 180.0f)));
    Frames(5);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(Quaternion::NearlyEqual(t.localRotation(), Quaternion::Identity()));
}

TEST_F(TransformTweens, PunchesSettleWhereTheyStarted)
{
    Transform& t = SceneObject::Create("Button")->transform();
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    t.SetLocalPosition({5.0f, 0.0f, 0.0f});
    // Two punches run on one transform at the same time, each on its own property.
    Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 3, 0.3f);
    Tween::PunchPosition(t, {0.0f, 1.0f, 0.0f}, 0.5f, 10, 1.0f);
    float highestScale = 0.0f;
    float lowestY = 0.0f;
    // 40 frames at 60 per second are about 0.67 seconds, well past the 0.5-second punches.
    for (int i = 0; i < 40; ++i)
    {
        runtime.Frame(1.0 / 60.0);
        highestScale = std::max(highestScale, t.localScale().x);
        lowestY = std::min(lowestY, t.localPosition().y);
    }
    EXPECT_NEAR(highestScale, 2.2f, 0.01f);
    // The first back swing goes to about -0.9, but frames may miss its peak, so the bound is
    // loose.
    EXPECT_LT(lowestY, -0.5f);
    EXPECT_EQ(t.localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(t.localPosition(), Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweens, TweensEndWithTheirObjectAndByTarget)
{
    SceneObject* doomed = SceneObject::Create("Doomed");
    int completes = 0;
    TweenHandle move =
        Tween::LocalMove(doomed->transform(), {1.0f, 0.0f, 0.0f}, 1.0f).WhenDone([&] { ++completes; });
    Frames(2);
    Destroy(doomed);
    Frames(20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);

    Transform& t = SceneObject::Create("Kept")->transform();
    TweenHandle a = Tween::Scale(t, 2.0f, 1.0f);
    TweenHandle b = Tween::LocalRotate(t, Vector3(0.0f, 0.0f, 90.0f), 1.0f);
    Frames(2);
    Tween::Cancel(t.Id());
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0);
}

TEST_F(TransformTweens, RealTimeTweensRunWhileTheGameIsPaused)
{
    Transform& menu = SceneObject::Create("Menu")->transform();
    Transform& world = SceneObject::Create("World")->transform();
    Tween::LocalMove(menu, {10.0f, 0.0f, 0.0f}, 1.0f).Ease(Easing::Linear).InRealTime(true);
    Tween::LocalMove(world, {10.0f, 0.0f, 0.0f}, 1.0f).Ease(Easing::Linear);
    Time::SetGameSpeed(0.0f);
    Frames(5);
    EXPECT_NEAR(menu.localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(world.localPosition().x, 0.0f);
}

} // namespace
