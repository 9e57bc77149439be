#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

TEST(CurveTest, PassesThroughEveryKeyAndHoldsOutside)
{
    const Curve curve({{0.0f, 1.0f, 0.0f, 5.0f}, {0.4f, -2.0f, 3.0f, -1.0f}, {1.5f, 7.0f, 2.0f, 0.0f}});
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.4f), -2.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 7.0f);
    EXPECT_EQ(curve.Evaluate(-3.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

// Worked by hand: keys (0, 0, out 2) and (2, 4, in -1). At the midpoint s = 0.5 the Hermite weights are
// h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125, and tangents scale by the segment length 2:
// 0.5*0 + 0.125*(2*2) + 0.5*4 - 0.125*(-1*2) = 2.75. Forgetting the length scaling gives 2.375.
TEST(CurveTest, HermiteMidpointMatchesAHandComputation)
{
    const Curve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 4.0f, -1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.75f);
    // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.140625f * 4.0f + 0.15625f * 4.0f + 0.046875f * 2.0f);
    // The inner key's in-tangent must not leak into the segment after it.
    const Curve three({{0, 0, 0, 0}, {1, 1, 100, 0}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(three.Evaluate(1.5f), 1.0f);
}

TEST(CurveTest, LinearEaseInOutAndConstant)
{
    const Curve linear = Curve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    for (float t : {1.0f, 1.3f, 2.0f, 2.9f, 3.0f})
    {
        EXPECT_NEAR(linear.Evaluate(t), 10.0f + (t - 1.0f) * 5.0f, 1e-5f) << t;
    }
    const Curve ease = Curve::EaseInOut(0.0f, 2.0f, 1.0f, 6.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 4.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 2.0f + 4.0f * 0.15625f); // smoothstep weight at 0.25
    // Flat ends: the first small step barely moves.
    EXPECT_LT(ease.Evaluate(0.01f) - 2.0f, 0.002f);
    const Curve constant = Curve::Constant(0.0f, 1.0f, 3.5f);
    EXPECT_EQ(constant.Evaluate(0.6f), 3.5f);
    EXPECT_EQ(Curve::Linear(1.0f, 2.0f, 1.0f, 5.0f).Evaluate(1.0f), 2.0f) << "zero-length line";
}

TEST(CurveTest, EmptySingleAndSteppedCurves)
{
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(Curve({{0.3f, 8.0f}}).Evaluate(5.0f), 8.0f);
    // An infinite tangent is a step: hold the left key's value, never inf or NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const Curve stepped({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, EditingKeepsKeysSorted)
{
    Curve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(curve[0].time, 0.0f) << "constructor sorts";
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(curve.MoveKey(1, CurveKey{2.0f, 20.0f}), 2);
    EXPECT_EQ(curve.MoveKey(0, CurveKey{1.0f, 3.0f}), -1) << "moving onto another key's time is refused";
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.Evaluate(2.0f), 20.0f);
    curve.RemoveKey(0);
    curve.RemoveKey(7);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
}
