/*
 * Checks the 3D vector type against small, hand-computed inputs: angles, cross products,
 * normalising, limited steps, projection, interpolation and damped motion. The tests call the
 * vector functions directly and share no state, so they can run in any order. Signed angles are
 * also fed back through a quaternion rotation, which ties the two types to one handedness.
 * Degenerate input such as zero vectors, zero normals and zero time steps has a defined result
 * here.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using MathTest::Near;

// The sign must agree with the rotation convention: turning by SignedAngle about the axis takes
// `from` onto `to`. Steering code relies on this to pick the turn direction.
TEST(Vector3Test, SignedAngleSignFollowsTheRotationConvention)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float expected;
    };
    // Turning the axis from Up to Down flips the sign for the same pair of directions, and the
    // case about Forward shows that the rule is not special to Up.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
        {Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90.0f},
        {Vector3::Forward(), Vector3{1, 0, 1}, Vector3::Up(), 45.0f},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.0f},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward(), 90.0f},
        {Vector3::Forward(), Vector3::Forward(), Vector3::Up(), 0.0f},
    };
    for (const Case& c : cases)
    {
        const float angle = Vector3::SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(angle, c.expected, 1e-3f) << testing::PrintToString(c.to);
        // A half turn ends on the same direction whichever way it goes, so the 180 degree case
        // would say nothing about the sign.
        if (std::fabs(c.expected) < 179.0f)
        {
            // For `to` = {1, 0, 1} the angle is 45 and the turned vector is about (0.707, 0,
            // 0.707). Rotation keeps the length of `from`, so both sides are normalised before
            // they are compared.
            const Vector3 turned = Quaternion::FromAxisAngle(angle, c.axis) * c.from;
            EXPECT_TRUE(Near(turned.Normalized(), c.to.Normalized(), 1e-4f)) << testing::PrintToString(c.to);
        }
    }
}

TEST(Vector3Test, AngleIsUnsignedAndAccurate)
{
    // The inputs have lengths 1 and 3, then 2 and 5: the angle must depend on direction alone.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3{0, 0, -3}), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3{2, 0, 0}, Vector3{0, 5, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Down()), 180.0f, 1e-4f);
    // acos of the dot product cannot see this; steering dead zones can.
    const Vector3 slightly = Quaternion::FromEuler(0, 0.01f, 0) * Vector3::Forward();
    // The cosine of 0.01 degrees is about 1 - 1.5e-8, which rounds to 1 in a float, so an acos
    // would give 0 and miss the tolerance.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), slightly), 0.01f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Vector3Test, LengthAndNormalisation)
{
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Length(), 13.0f);
    EXPECT_TRUE(Near(Vector3(0, 0, -7).Normalized(), Vector3::Back()));
    // Too short to have a direction: zero, never NaN.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    Vector3 v{0, 5, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Up());
}

TEST(Vector3Test, MoveTowardsAndClampMagnitudeNeverPassTheLimit)
{
    const Vector3 target{10, 0, 0};
    EXPECT_TRUE(Near(Vector3::StepTowards(Vector3::Zero(), target, 4), Vector3{4, 0, 0}));
    // Only 1 unit is left and the step allows 4, so the result is the target itself.
    EXPECT_EQ(Vector3::StepTowards(Vector3{9, 0, 0}, target, 4), target);
    // With no distance left there is no direction to step along; the target must still come back.
    EXPECT_EQ(Vector3::StepTowards(target, target, 4), target);
    EXPECT_TRUE(Near(Vector3::ClampLength(Vector3{0, 30, 40}, 5), Vector3{0, 3, 4}));
    EXPECT_EQ(Vector3::ClampLength(Vector3{0, 3, 0}, 5), Vector3(0, 3, 0));
}

TEST(Vector3Test, ProjectionAndReflection)
{
    const Vector3 v{3, 4, 5};
    const Vector3 longNormal{0, 2, 0};
    // Dot(v, n) / Dot(n, n) is 8 / 4 = 2, and twice the normal is {0, 4, 0}. Dividing by the
    // squared length is what cancels the normal's length.
    EXPECT_TRUE(Near(Vector3::Project(v, longNormal), Vector3{0, 4, 0})) << "normal length must not matter";
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, longNormal), Vector3{3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3{1, -1, 0}, Vector3::Up()), Vector3{1, 1, 0}));
}

TEST(Vector3Test, LerpClampsAndComponentWiseHelpers)
{
    const Vector3 a{0, 10, -4};
    const Vector3 b{10, 20, 4};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 15, 0));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    // Unlike Lerp, this one extrapolates: x is 0 + 2 * 10 = 20, while Lerp with the same factor
    // stops at b.
    EXPECT_EQ(Vector3::LerpFree(a, b, 2.0f), Vector3(20, 30, 12));
    EXPECT_EQ(Vector3::Min(a, b), a);
    EXPECT_EQ(Vector3::Max(Vector3{1, 9, 1}, Vector3{2, 3, 0}), Vector3(2, 9, 1));
    EXPECT_EQ(Vector3::Scale(Vector3{1, 2, 3}, Vector3{2, 0.5f, -1}), Vector3(2, 1, -3));
    EXPECT_EQ(ToVector2(Vector3{1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(ToVector3(Vector2{1, 2}), Vector3(1, 2, 0));
}

TEST(Vector3Test, SmoothApproachSettlesWithoutOvershoot)
{
    const Vector3 target{5, -2, 8};
    Vector3 value = Vector3::Zero();
    Vector3 velocity;
    for (int i = 0; i < 300; ++i)
    {
        // The velocity is carried from call to call through the reference, so the loop must keep
        // passing the same variable. 300 steps of 1/60 s make 5 s, twenty times the 0.25 s
        // smoothing time.
        value = Vector3::SmoothApproach(value, target, velocity, 0.25f, Math::Infinity, 1.0f / 60.0f);
        // The value starts at the origin, so its path points along `target`. The dot product
        // starts at -93 and would turn positive once the value went beyond the target.
        ASSERT_LE(Vector3::Dot(value - target, target), 0.0f) << "passed the target at step " << i;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
    Vector3 still{1, 1, 1};
    EXPECT_EQ(Vector3::SmoothApproach(target, target, still, 0.25f, 10.0f, 0.0f), target);
    EXPECT_EQ(still, Vector3(1, 1, 1)) << "a paused frame must leave the velocity alone";
}
