#include "engine/math/Vector2.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

// Screen space is x right, y up: counter-clockwise is positive. The stick and the edge indicators
// both turn screen directions into angles.
TEST(Vector2Test, SignedAngleIsPositiveCounterClockwise)
{
    struct Case
    {
        Vector2 from;
        Vector2 to;
        float expected;
    };
    const Case cases[] = {
        {Vector2::Right(), Vector2::Up(), 90.0f}, {Vector2::Right(), Vector2::Down(), -90.0f},
        {Vector2::Up(), Vector2{-1, 1}, 45.0f},   {Vector2::Right(), Vector2::Left(), 180.0f},
        {Vector2::Right(), Vector2{3, 0}, 0.0f},  {Vector2::Zero(), Vector2::Up(), 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-4f) << testing::PrintToString(c.to);
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::fabs(c.expected), 1e-4f);
    }
}

TEST(Vector2Test, LengthLimitsAndBlends)
{
    // A stick vector is clamped to length 1 without changing its direction.
    const Vector2 clamped = Vector2::ClampLength(Vector2{3, 4}, 1.0f);
    EXPECT_NEAR(clamped.x, 0.6f, 1e-6f);
    EXPECT_NEAR(clamped.y, 0.8f, 1e-6f);
    EXPECT_EQ(Vector2(1e-7f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2::StepTowards(Vector2{0, 0}, Vector2{0, 1}, 5.0f), Vector2(0, 1));
    EXPECT_EQ(Vector2::Lerp(Vector2{0, 0}, Vector2{2, 4}, -1.0f), Vector2(0, 0));
    EXPECT_EQ(Vector2::Lerp(Vector2{0, 0}, Vector2{2, 4}, 0.5f), Vector2(1, 2));
    EXPECT_EQ(Vector2::Reflect(Vector2{1, -1}, Vector2::Up()), Vector2(1, 1));
}
