#include "engine/math/Quaternion.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using MathTest::Near;
using MathTest::SameRotation;

// Which way each axis turns, and in which order Euler angles apply, decides whether boats steer the
// way the stick points; each row pins one of them.
TEST(QuaternionTest, RotationConventions)
{
    struct Case
    {
        const char* what;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {"yaw +90 turns forward to right", Quaternion::FromEuler(0, 90, 0), Vector3::Forward(),
         Vector3::Right()},
        {"yaw +90 turns right to back", Quaternion::FromEuler(0, 90, 0), Vector3::Right(), Vector3::Back()},
        {"pitch +90 turns forward down", Quaternion::FromEuler(90, 0, 0), Vector3::Forward(),
         Vector3::Down()},
        {"roll +90 turns right up", Quaternion::FromEuler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"angle-axis agrees with Euler", Quaternion::FromAxisAngle(90, Vector3::Up()), Vector3::Forward(),
         Vector3::Right()},
        {"angle-axis ignores axis length", Quaternion::FromAxisAngle(90, Vector3{0, 5, 0}),
         Vector3::Forward(), Vector3::Right()},
        // X before Y: up pitched to forward, then yawed to right (Y first would leave it forward).
        {"x applies before y", Quaternion::FromEuler(90, 90, 0), Vector3::Up(), Vector3::Right()},
        // Z before Y: right rolled to up, then yaw leaves it (Y first would end at back).
        {"z applies before y", Quaternion::FromEuler(0, 90, 90), Vector3::Right(), Vector3::Up()},
        // Z before X: right rolled to up, then pitched to forward (X first would leave it up).
        {"z applies before x", Quaternion::FromEuler(90, 0, 90), Vector3::Right(), Vector3::Forward()},
        {"identity", Quaternion::Identity(), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.what;
    }
}

TEST(QuaternionTest, EulerIsYTimesXTimesZ)
{
    const Vector3 angles[] = {{10, 20, 30}, {-75, 160, 45}, {89, -30, 200}, {300, 5, -5}};
    for (const Vector3& e : angles)
    {
        const Quaternion composed = Quaternion::FromAxisAngle(e.y, Vector3::Up()) *
                                    Quaternion::FromAxisAngle(e.x, Vector3::Right()) *
                                    Quaternion::FromAxisAngle(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::FromEuler(e), composed)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(QuaternionTest, AnglesDegreesReadBackKnownValues)
{
    struct Case
    {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, 10}, {330, 315, 10}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        // Past vertical, the same orientation is read with x back in [-90, 90] and y, z flipped.
        {{120, 0, 0}, {60, 180, 180}},
        // At x = 90 the z turn is about the same world axis as y, and is folded into it.
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const Case& c : cases)
    {
        const Vector3 read = Quaternion::FromEuler(c.in).anglesDegrees();
        EXPECT_TRUE(Near(read, c.out, 2e-3f)) << "from " << testing::PrintToString(c.in);
    }
}

// Over a grid that includes gimbal lock and every quadrant: reading the angles back gives the same
// orientation, each angle in [0, 360) and x never past vertical.
TEST(QuaternionTest, EulerRoundTripOverAGrid)
{
    for (int x = -180; x <= 180; x += 15)
    {
        for (int y = -180; y <= 360; y += 45)
        {
            for (int z = -180; z <= 180; z += 30)
            {
                const Quaternion q = Quaternion::FromEuler(float(x), float(y), float(z));
                const Vector3 e = q.anglesDegrees();
                ASSERT_TRUE(SameRotation(Quaternion::FromEuler(e), q, 0.05f)) << x << " " << y << " " << z;
                for (float a : {e.x, e.y, e.z})
                {
                    ASSERT_GE(a, 0.0f);
                    ASSERT_LT(a, 360.0f);
                }
                ASSERT_TRUE(e.x <= 90.0f + 1e-3f || e.x >= 270.0f - 1e-3f) << e.x;
            }
        }
    }
}

TEST(QuaternionTest, LookAlong)
{
    struct Case
    {
        const char* what;
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {"right", Vector3::Right(), Vector3::Up()},
        {"back", Vector3::Back(), Vector3::Up()},
        {"diagonal, unnormalised", Vector3{3, -2, 5}, Vector3::Up()},
        {"rolled", Vector3::Forward(), Vector3::Right()},
        {"up not perpendicular", Vector3{1, 0, 1}, Vector3{0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const Quaternion q = Quaternion::LookAlong(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << c.what;
        // Up ends as close to the requested up as a basis perpendicular to forward allows.
        const Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, c.forward).Normalized();
        EXPECT_TRUE(Near(q * Vector3::Up(), expectedUp)) << c.what;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookAlong(Vector3::Right()), Quaternion::FromEuler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookAlong(Vector3::Down()), Quaternion::FromEuler(90, 0, 0)));
}

TEST(QuaternionTest, LookAlongDegenerateInputsStayFinite)
{
    // Forward along up has no defined roll; the result must still face forward and be a unit rotation.
    const Quaternion alongUp = Quaternion::LookAlong(Vector3{0, 2, 0});
    EXPECT_TRUE(Near(alongUp * Vector3::Forward(), Vector3::Up()));
    EXPECT_NEAR(Quaternion::Dot(alongUp, alongUp), 1.0f, 1e-5f);
    const Quaternion alongDown = Quaternion::LookAlong(Vector3::Down(), Vector3::Down());
    EXPECT_TRUE(Near(alongDown * Vector3::Forward(), Vector3::Down()));
    EXPECT_EQ(Quaternion::LookAlong(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, RotationBetween)
{
    const Vector3 pairs[][2] = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3{1, 2, 3}, Vector3{-3, 0.5f, 2}},
        {Vector3::Forward(), Vector3::Back()}, // opposite: any perpendicular axis will do
        {Vector3::Right(), Vector3{-4, 0, 0}},  {Vector3::Up(), Vector3{0, 3, 0}},
    };
    for (const auto& p : pairs)
    {
        const Quaternion q = Quaternion::RotationBetween(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].Normalized(), p[1].Normalized())) << testing::PrintToString(p[1]);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(p[0], p[1]), 1e-3f);
    }
    EXPECT_EQ(Quaternion::RotationBetween(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirstAndInverseUndoes)
{
    const Quaternion a = Quaternion::FromEuler(20, 70, -10);
    const Quaternion b = Quaternion::FromEuler(-45, 10, 80);
    const Vector3 v{1, -2, 0.5f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * a.Inverse(), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
}

TEST(QuaternionTest, AngleIsAccurateForSmallAndSignFlippedRotations)
{
    const Quaternion q = Quaternion::FromEuler(10, 20, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::FromEuler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::FromEuler(0, 180, 0)), 180.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromEuler(0, 350, 0), Quaternion::FromEuler(0, 10, 0)), 20.0f,
                1e-3f);
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShortArc)
{
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::FromEuler(0, 90, 0);
    const Quaternion toFlipped{-to.x, -to.y, -to.z, -to.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::FromEuler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, toFlipped, 0.5f), Quaternion::FromEuler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::FromEuler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, toFlipped, 0.5f), Quaternion::FromEuler(0, 45, 0)));
    // Past 180 degrees of yaw the short way round goes the other direction.
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::FromEuler(0, 350, 0), Quaternion::FromEuler(0, 30, 0), 0.5f),
        Quaternion::FromEuler(0, 10, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 3.0f), to)) << "t is clamped";
    EXPECT_TRUE(SameRotation(Quaternion::SlerpFree(from, Quaternion::FromEuler(0, 30, 0), 2.0f),
                             Quaternion::FromEuler(0, 60, 0)));
    // Nearly equal inputs must not divide by a vanishing sine.
    const Quaternion near = Quaternion::Slerp(from, Quaternion::FromEuler(0, 1e-4f, 0), 0.5f);
    EXPECT_TRUE(std::isfinite(near.w));
    EXPECT_TRUE(SameRotation(near, from));
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot)
{
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::FromEuler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::TurnTowards(from, to, 10), Quaternion::FromEuler(0, 10, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::TurnTowards(from, to, 500), to));
    EXPECT_EQ(Quaternion::TurnTowards(to, to, 5), to);
}

TEST(QuaternionTest, NormalizeAndAxisAngle)
{
    EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
    const Quaternion scaled{0, 2, 0, 2};
    EXPECT_TRUE(SameRotation(scaled.Normalized(), Quaternion::FromEuler(0, 90, 0)));
    EXPECT_EQ(Quaternion::FromAxisAngle(30, Vector3::Zero()), Quaternion::Identity());

    float degrees = 0;
    Vector3 axis;
    Quaternion::FromAxisAngle(70, Vector3{1, 1, 0}).ToAxisAngle(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3{1, 1, 0}.Normalized()));
}
