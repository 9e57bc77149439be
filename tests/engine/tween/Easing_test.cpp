/*
 * Checks the easing functions by value, by exact rule and by shape. A table holds expected values
 * at three times for each curve, while the ends, the clamping and the name lookup are compared
 * exactly. Punch and the adjustable back and elastic curves are sampled densely, to measure their
 * extremes and count their swings. Finally a tween is stepped by hand to show that the shape
 * parameters reach the running animation. Several loops turn an index into an Easing, which needs
 * the enum values to run from 0 without gaps.
 */
#include "engine/tween/Easing.h"

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Engine;

namespace
{
// The matching In and Out rows mirror each other, which helps when adding one: InQuad at 0.25 is
// 0.0625 and OutQuad at 0.75 is 1 - 0.0625 = 0.9375.
struct EaseCase
{
    Easing ease;
    float at25;
    float at50;
    float at75;
};

// Values of the classic closed formulas, worked out in double precision.
constexpr EaseCase kCases[] = {
    {Easing::Linear, 0.25f, 0.5f, 0.75f},
    {Easing::InSine, 0.0761204675f, 0.292893219f, 0.617316568f},
    {Easing::OutSine, 0.382683432f, 0.707106781f, 0.923879533f},
    {Easing::InOutSine, 0.146446609f, 0.5f, 0.853553391f},
    {Easing::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Easing::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Easing::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Easing::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Easing::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Easing::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Easing::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
    {Easing::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
    {Easing::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Easing::InQuint, 0.0009765625f, 0.03125f, 0.237304688f},
    {Easing::OutQuint, 0.762695312f, 0.96875f, 0.999023438f},
    {Easing::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Easing::InExpo, 0.00552427173f, 0.03125f, 0.176776695f},
    {Easing::OutExpo, 0.823223305f, 0.96875f, 0.994475728f},
    {Easing::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Easing::InCirc, 0.0317541634f, 0.133974596f, 0.338562172f},
    {Easing::OutCirc, 0.661437828f, 0.866025404f, 0.968245837f},
    {Easing::InOutCirc, 0.0669872981f, 0.5f, 0.933012702f},
    {Easing::InBack, -0.0641365625f, -0.0876975f, 0.182590312f},
    {Easing::OutBack, 0.817409688f, 1.0876975f, 1.06413656f},
    {Easing::InOutBack, -0.0996818437f, 0.5f, 1.09968184f},
    {Easing::InElastic, -0.00552427173f, -0.015625f, 0.0883883476f},
    {Easing::OutElastic, 0.911611652f, 1.015625f, 1.00552427f},
    {Easing::InOutElastic, 0.0119694444f, 0.5f, 0.988030556f},
    {Easing::InBounce, 0.02734375f, 0.234375f, 0.52734375f},
    {Easing::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
    {Easing::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
};
// A curve added to the enum without a row here stops the build. Only the number of rows is
// compared, so each row has to name a different curve.
static_assert(std::size(kCases) == kEasingCount, "one row per curve");

TEST(Easing, EveryCurveMatchesItsClosedFormula)
{
    for (const EaseCase& c : kCases)
    {
        SCOPED_TRACE(std::string(ToString(c.ease)));
        // The tolerance leaves room for single-precision rounding, as the table was worked out in
        // double precision.
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, 0.25f), c.at25, 2e-6f);
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, 0.5f), c.at50, 2e-6f);
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, 0.75f), c.at75, 2e-6f);
    }
}

TEST(Easing, EndsAreExactAndTimeIsClamped)
{
    for (int i = 0; i < kEasingCount; ++i)
    {
        const Easing ease = static_cast<Easing>(i);
        SCOPED_TRACE(std::string(ToString(ease)));
        // Exact comparison on purpose: a finished animation has to rest on its end value and not
        // merely close to it.
        EXPECT_EQ(EaseMath::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseMath::Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseMath::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseMath::Evaluate(ease, 3.0f), 1.0f);
        // NaN compares false with both 0 and 1, so an ordinary range check would let it through.
        // It has to count as the start.
        EXPECT_EQ(EaseMath::Evaluate(ease, std::nanf("")), 0.0f);
    }
}

TEST(Easing, PolynomialCurvesAreConstantExpressions)
{
    // These checks happen at compile time. The inputs are powers of two and the results are exact
    // in binary, so plain equality works.
    static_assert(EaseMath::OutQuad(0.5f) == 0.75f);
    static_assert(EaseMath::InOutCubic(0.25f) == 0.0625f);
    static_assert(EaseMath::OutBounce(0.5f) == 0.765625f);
    constexpr float c1 = 1.70158f;
    // OutBack at 0.5 works with 0.5 - 1 = -0.5, whose cube is -0.125 and whose square is 0.25; the
    // result is about 1.0877. The function must round the same way for the equality below to hold.
    constexpr float outBackHalf = 1.0f + (c1 + 1.0f) * -0.125f + c1 * 0.25f;
    static_assert(EaseMath::OutBack(0.5f) == outBackHalf);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreReported)
{
    for (int i = 0; i < kEasingCount; ++i)
    {
        const Easing ease = static_cast<Easing>(i);
        // Starts as the opposite of the expected result, so a flag that is never written fails the
        // test.
        bool ok = false;
        EXPECT_EQ(EaseFromName(ToString(ease), &ok), ease);
        EXPECT_TRUE(ok) << ToString(ease);
    }
    EXPECT_EQ(ToString(Easing::InOutBack), "InOutBack");

    // Wrong case, a trailing space, an empty name and a partial name: matching is exact. The
    // fallback is OutQuad, itself a valid curve, so only the flag tells a fallback from a real
    // match.
    for (const char* bad : {"outQuad", "OutQuad ", "", "Elastic"})
    {
        bool ok = true;
        EXPECT_EQ(EaseFromName(bad, &ok), Easing::OutQuad) << bad;
        EXPECT_FALSE(ok) << bad;
    }
    // The flag is optional, and a null pointer must be accepted.
    EXPECT_EQ(EaseFromName("nope", nullptr), Easing::OutQuad);
}

struct PunchCase
{
    int shakeCount;
    float elasticity;
    int signChanges; ///< crossings of the start over the whole punch
    float lowest;    ///< deepest back swing, as a fraction of the punch
};

TEST(Easing, PunchSwingsShrinkAndSettleAtZero)
{
    // With n shakes the deepest back swing is elasticity * (n - 1) / n: 10 shakes at 0.5 give
    // -0.45, and 3 shakes at 0.3 give -0.2. These swinging rows cross the start n - 1 times.
    const PunchCase cases[] = {
        {10, 1.0f, 9, -0.9f}, // first back swing is the largest: 0.9 of the punch
        {10, 0.5f, 9, -0.45f},
        {10, 0.0f, 0, 0.0f}, // forward only
        {3, 0.3f, 2, -0.3f * (2.0f / 3.0f)},
        {0, 1.0f, 0, 0.0f}, // a single out-and-back
        {1, 1.0f, 0, 0.0f},
    };
    for (const PunchCase& c : cases)
    {
        SCOPED_TRACE("shakeCount " + std::to_string(c.shakeCount) + " elasticity " +
                     std::to_string(c.elasticity));
        EXPECT_EQ(EaseMath::Punch(0.0f, c.shakeCount, c.elasticity), 0.0f);
        EXPECT_EQ(EaseMath::Punch(1.0f, c.shakeCount, c.elasticity), 0.0f);
        float highest = 0.0f;
        float lowest = 0.0f;
        int changes = 0;
        float previous = 0.0f;
        for (int i = 1; i < 4000; ++i)
        {
            const float v = EaseMath::Punch(static_cast<float>(i) / 4000.0f, c.shakeCount, c.elasticity);
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
            // Values within 1e-6 of zero belong to neither side, so rounding noise around a
            // crossing is not counted as extra swings.
            if ((previous > 1e-6f && v < -1e-6f) || (previous < -1e-6f && v > 1e-6f))
            {
                ++changes;
            }
            // The last clear side is kept across near-zero samples, so a crossing that lands on
            // zero is still counted, and only once.
            if (std::fabs(v) > 1e-6f)
            {
                previous = v;
            }
        }
        // The samples may straddle the true peak, hence a tolerance instead of equality.
        EXPECT_NEAR(highest, 1.0f, 1e-4f);
        EXPECT_NEAR(lowest, c.lowest, 1e-3f);
        EXPECT_EQ(changes, c.signChanges);
    }
}

} // namespace

namespace
{
/// The extremes of a curve over [0, 1], and how often it crosses 1 (elastic swings around the end).
struct CurveShape
{
    // Both extremes start at 0, the value of a curve at its start, so a curve that never dips
    // below it reports a lowest of 0.
    float highest = 0.0f;
    float lowest = 0.0f;
    int crossingsOfOne = 0;
};

CurveShape Measure(Easing ease, float amplitude, float period)
{
    CurveShape shape;
    float previous = 0.0f;
    for (int i = 1; i < 4000; ++i)
    {
        const float v = EaseMath::Evaluate(ease, static_cast<float>(i) / 4000.0f, amplitude, period);
        shape.highest = std::max(shape.highest, v);
        shape.lowest = std::min(shape.lowest, v);
        // Samples that land on 1 itself (a zero of the swing) neither count nor reset the side.
        if (std::fabs(v - 1.0f) < 1e-6f)
        {
            continue;
        }
        // The product is negative when the two samples lie on opposite sides of 1. The first
        // sample is left out because previous does not hold a real sample yet.
        if (i > 1 && (previous - 1.0f) * (v - 1.0f) < 0.0f)
        {
            ++shape.crossingsOfOne;
        }
        previous = v;
    }
    return shape;
}
} // namespace

// The shaped formulas must be the classic ones at the classic shape: an elastic amplitude below 1 is
// read as 1 and a back overshoot a hair above the default both go through the general formula.
TEST(Easing, ShapedCurvesMatchTheClassicCurvesAtTheDefaultShape)
{
    for (int i = 0; i < kEasingCount; ++i)
    {
        const auto ease = static_cast<Easing>(i);
        SCOPED_TRACE(std::string(ToString(ease)));
        const bool isBack = ease == Easing::InBack || ease == Easing::OutBack || ease == Easing::InOutBack;
        // An amplitude of 0.5 serves the elastic curves, where it is read as 1, and must leave the
        // curves without an adjustable shape unchanged.
        const float amplitude = isBack ? EaseMath::kBackOvershoot * 1.000001f : 0.5f;
        for (float t : {0.0f, 0.1f, 0.3f, 0.45f, 0.5f, 0.55f, 0.8f, 0.97f, 1.0f})
        {
            EXPECT_NEAR(EaseMath::Evaluate(ease, t, amplitude, EaseMath::kElasticPeriod),
                        EaseMath::Evaluate(ease, t), 2e-5f);
            // Passing the default shape explicitly must give exactly the plain result, whereas the
            // general formula above may differ by rounding.
            EXPECT_EQ(EaseMath::Evaluate(ease, t, EaseMath::DefaultAmplitude(ease), EaseMath::kElasticPeriod),
                      EaseMath::Evaluate(ease, t));
        }
    }
}

TEST(Easing, AmplitudeAndPeriodShapeBackAndElasticCurves)
{
    const CurveShape back = Measure(Easing::OutBack, EaseMath::kBackOvershoot, 0.3f);
    const CurveShape bigBack = Measure(Easing::OutBack, 3.0f, 0.3f);
    // OutBack overshoots above its end, so a larger amplitude raises the highest value; InBack
    // pulls back below its start, so the lowest value drops instead.
    EXPECT_GT(bigBack.highest, back.highest + 0.05f);
    EXPECT_LT(Measure(Easing::InBack, 3.0f, 0.3f).lowest,
              Measure(Easing::InBack, EaseMath::kBackOvershoot, 0.3f).lowest);

    const CurveShape elastic = Measure(Easing::OutElastic, 1.0f, 0.3f);
    const CurveShape tall = Measure(Easing::OutElastic, 1.3f, 0.3f);
    const CurveShape quick = Measure(Easing::OutElastic, 1.0f, 0.15f);
    EXPECT_GT(tall.highest, elastic.highest + 0.05f);
    // Half the period gives about twice as many swings. One crossing fewer is accepted, since the
    // curve may end before the last one: 3 crossings would need at least 5.
    EXPECT_GE(quick.crossingsOfOne, elastic.crossingsOfOne * 2 - 1);
    EXPECT_GT(elastic.crossingsOfOne, 2);
    for (Easing ease : {Easing::InElastic, Easing::OutElastic, Easing::InOutElastic, Easing::OutBack})
    {
        // Whatever the shape, the ends stay exact.
        EXPECT_EQ(EaseMath::Evaluate(ease, 0.0f, 1.3f, 0.2f), 0.0f);
        EXPECT_EQ(EaseMath::Evaluate(ease, 1.0f, 1.3f, 0.2f), 1.0f);
        // Just before the end the curve must already be close to 1, so the exact end value is not
        // reached by a visible jump.
        EXPECT_NEAR(EaseMath::Evaluate(ease, 0.999f, 1.3f, 0.2f), 1.0f, 0.03f);
    }
}

using ShapedEaseTween = Engine::TweenTest::TweenFixture;

TEST_F(ShapedEaseTween, ATweenFollowsTheShapedCurveAndLandsOnItsEnd)
{
    float value = 0.0f;
    Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0f)
        .Ease(Easing::OutElastic, 1.3f, 0.3f);
    // A step of no time starts the tween, which reads its start value through the getter before
    // any progress is made.
    Step(0.0f); // starts: reads 0
    Step(0.125f);
    EXPECT_NEAR(value, 10.0f * EaseMath::Evaluate(Easing::OutElastic, 0.125f, 1.3f, 0.3f), 1e-4f);
    // The default shape would give a clearly lower value here, so this shows that the amplitude of
    // 1.3 was used.
    EXPECT_GT(value, 10.0f * EaseMath::Evaluate(Easing::OutElastic, 0.125f) + 0.1f);
    // 0.125 + 0.875 is exactly 1 in binary, the full duration, so the end value can be compared
    // exactly.
    Step(0.875f);
    EXPECT_EQ(value, 10.0f);
}
