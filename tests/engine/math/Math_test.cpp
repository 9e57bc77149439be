/*
 * These tests pin down the scalar helpers in Math by comparing their results with values worked
 * out by hand. The rounding, conversion, interpolation and angle checks are independent single
 * calls, with EXPECT_EQ where the result must be exact and a tolerance where float error is
 * accepted. The SmoothApproach tests instead run a simulation: the returned value and the velocity
 * are fed into the next call, so what is checked is the whole path over many frames.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

// Exact halves go to the even neighbour; coin and score displays depend on it.
TEST(MathTest, RoundHalfToEven)
{
    struct Case
    {
        float in;
        float out;
    };
    // 0.49999997f is the largest float below one half: adding 0.5 and flooring would round the sum
    // up to 1. From 8388608 (2^23) upwards floats have no fraction bits, so 8388609 must come back
    // unchanged.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},        {3.5f, 4.0f},
        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {0.50000006f, 1.0f},
        {2.4f, 2.0f},   {2.6f, 3.0f},   {-3.7f, -4.0f},      {8388609.0f, 8388609.0f},
        {1e10f, 1e10f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Math::RoundHalfToEven(c.in), c.out) << c.in;
        // 1e10 does not fit in an int, so casting the expected value would itself be undefined.
        if (std::fabs(c.out) < 1e9f)
        {
            EXPECT_EQ(Math::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
        }
    }
    // Negative values that round to zero keep the sign, like the hardware rounding does.
    EXPECT_TRUE(std::signbit(Math::RoundHalfToEven(-0.5f)));
    EXPECT_TRUE(std::signbit(Math::RoundHalfToEven(-0.2f)));
    // Negative zero compares equal to zero, so this check alone would not notice a lost sign.
    EXPECT_EQ(Math::RoundHalfToEven(-0.5f), 0.0f);
}

// A float out of the int range must not be cast as-is (undefined behaviour); it saturates.
TEST(MathTest, IntConversionsFloorCeilAndSaturate)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Math::FloorToInt(2.999f), 2);
    EXPECT_EQ(Math::CeilToInt(2.001f), 3);
    EXPECT_EQ(Math::RoundToInt(1e20f), kMax);
    EXPECT_EQ(Math::FloorToInt(-1e20f), kMin);
    // Infinity saturates like any other too-large value, while NaN has no nearest int and is
    // mapped to 0.
    EXPECT_EQ(Math::CeilToInt(std::numeric_limits<float>::infinity()), kMax);
    EXPECT_EQ(Math::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathTest, NearlyEqualIsRelative)
{
    EXPECT_TRUE(Math::NearlyEqual(1.0f, 1.0f + 1e-7f));
    // The gap is about 5e-7 of the value and passes; the 1e-5 relative gap below does not.
    EXPECT_TRUE(Math::NearlyEqual(1000.0f, 1000.0005f));
    EXPECT_TRUE(Math::NearlyEqual(0.0f, 0.0f));
    EXPECT_FALSE(Math::NearlyEqual(1.0f, 1.00001f));
    EXPECT_FALSE(Math::NearlyEqual(0.0f, 1e-7f)) << "near zero only a few denormals are tolerated";
}

TEST(MathTest, ClampLerpAndFractionBetween)
{
    EXPECT_EQ(Math::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Math::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Math::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    // Lerp clamps t to [0, 1], while LerpFree extrapolates: 10 + 10 * 1.5 = 25.
    EXPECT_EQ(Math::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Math::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Math::LerpFree(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Math::FractionBetween(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Math::FractionBetween(10.0f, 20.0f, 30.0f), 1.0f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_EQ(Math::FractionBetween(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Math::FractionBetween(5.0f, 5.0f, 5.0f), 0.0f) << "an empty range must not divide by zero";
    // Zero counts as positive, so Sign never yields 0 here.
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-0.001f), -1.0f);
    // t * t * (3 - 2t) at 0.25 is 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Math::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Math::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathTest, StepTowardsStopsAtTarget)
{
    EXPECT_EQ(Math::StepTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Math::StepTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Math::StepTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathTest, WrappingAndAngles)
{
    struct Case
    {
        const char* what;
        float actual;
        float expected;
    };
    // Zigzag repeats every twice its length: with length 2, 3 folds back to 4 - 3 = 1, and 5 is 1
    // into the second cycle. LerpDegrees adds half of the 20 degree difference to 350 and leaves
    // the result at 360, not wrapped to 0.
    const Case cases[] = {
        {"WrapWithin negative", Math::WrapWithin(-1.0f, 360.0f), 359.0f},
        {"WrapWithin past one turn", Math::WrapWithin(725.0f, 360.0f), 5.0f},
        {"WrapWithin fraction", Math::WrapWithin(-0.25f, 1.0f), 0.75f},
        {"PingPong rising", Math::Zigzag(1.5f, 2.0f), 1.5f},
        {"PingPong falling", Math::Zigzag(3.0f, 2.0f), 1.0f},
        {"PingPong second cycle", Math::Zigzag(5.0f, 2.0f), 1.0f},
        {"DeltaAngle across zero", Math::AngleDifference(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", Math::AngleDifference(10.0f, 350.0f), -20.0f},
        {"DeltaAngle half turn", Math::AngleDifference(0.0f, 180.0f), 180.0f},
        {"DeltaAngle many turns", Math::AngleDifference(0.0f, 725.0f), 5.0f},
        {"LerpDegrees short way", Math::LerpDegrees(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpDegrees clamps", Math::LerpDegrees(0.0f, 90.0f, 2.0f), 90.0f},
        {"MoveTowardsAngle short way", Math::StepTowardsAngle(350.0f, 20.0f, 5.0f), 355.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
    }
}

// The damped follow must settle on the target and never swing past it, from either side, at frame
// rates from smooth to very choppy.
TEST(MathTest, SmoothApproachConvergesWithoutOvershoot)
{
    struct Case
    {
        float from;
        float to;
        float smoothTime;
        float dt;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
        {10.0f, -5.0f, 0.3f, 1.0f / 60.0f},
        {0.0f, 10.0f, 0.1f, 0.5f}, // steps much longer than the smoothing time
        {0.0f, 1.0f, 0.0f, 1.0f / 30.0f},
    };
    for (const Case& c : cases)
    {
        float value = c.from;
        float velocity = 0.0f;
        // Multiplying by the direction lets one inequality serve both ways: going from 10 to -5, a
        // value of -6 gives (-6 + 5) * -1 = 1, an overshoot.
        const float direction = Math::Sign(c.to - c.from);
        float previous = value;
        // At 60 frames a second this is 10 seconds, over 30 smoothing times of 0.3.
        for (int i = 0; i < 600; ++i)
        {
            // The call updates velocity, which must persist between steps.
            value = Math::SmoothApproach(value, c.to, velocity, c.smoothTime, Math::Infinity, c.dt);
            ASSERT_LE((value - c.to) * direction, 0.0f) << "overshoot at step " << i << " from " << c.from;
            ASSERT_GE((value - previous) * direction, 0.0f) << "moved backwards at step " << i;
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << "from " << c.from << " to " << c.to;
        EXPECT_TRUE(std::isfinite(velocity));
    }
}

TEST(MathTest, SmoothApproachRespectsSpeedLimitAndPausedFrames)
{
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        value = Math::SmoothApproach(value, 100.0f, velocity, 0.5f, 2.0f, 1.0f / 60.0f);
    }
    // The lower bound below rules out passing by hardly moving at all.
    EXPECT_LT(value, 2.5f) << "one second at a speed limit of 2 must not cover 100";
    EXPECT_GT(value, 0.5f);

    // A zero-length (paused) frame changes nothing, even when already at the target.
    float v = 3.0f;
    // Exact comparison is intended: with a time step of 0, position and velocity must both come
    // back untouched, with no division by the step turning them into NaN.
    EXPECT_EQ(Math::SmoothApproach(4.0f, 10.0f, v, 0.3f, Math::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(v, 3.0f);
    v = 0.0f;
    EXPECT_EQ(Math::SmoothApproach(10.0f, 10.0f, v, 0.3f, Math::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(v, 0.0f);
}
