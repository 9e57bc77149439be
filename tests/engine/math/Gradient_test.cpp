/*
 * Checks how a gradient turns a time into a colour. A shared helper builds one three-colour
 * gradient with unsorted keys, and the Blend and Fixed tests run it through tables of times and
 * expected colours. The rest covers a gradient with no keys set and key lists that are short or
 * empty.
 */
#include "engine/math/Gradient.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using MathTest::Near;

namespace
{

/// Red at 0, green at 0.5, blue at 1; alpha 1 at 0.2 fading to 0 at 1. Given out of order on purpose.
Gradient ThreeColours(GradientMode mode)
{
    Gradient g;
    // Each key is a value followed by its time, so {0.0f, 1.0f} means alpha 0 at time 1, not the
    // reverse.
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}, {Color::Green(), 0.5f}},
              {{0.0f, 1.0f}, {1.0f, 0.2f}});
    g.SetMode(mode);
    return g;
}

} // namespace

TEST(GradientTest, DefaultIsOpaqueWhite)
{
    const Gradient g;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
    {
        EXPECT_EQ(g.Evaluate(t), Color::White()) << t;
    }
}

TEST(GradientTest, BlendInterpolatesNeighbouringKeysAndClampsOutside)
{
    const Gradient g = ThreeColours(GradientMode::Blend);
    struct Case
    {
        float t;
        Color expected;
    };
    // Alpha has its own key times. At t = 0.25 colour is halfway from red to green, while alpha is
    // (0.25 - 0.2) / 0.8 = 0.0625 of the way down, giving 0.9375.
    const Case cases[] = {
        {-5.0f, {1, 0, 0, 1}},      {0.0f, {1, 0, 0, 1}},
        {0.1f, {0.8f, 0.2f, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 0.9375f}},
        {0.5f, {0, 1, 0, 0.625f}},  {0.75f, {0, 0.5f, 0.5f, 0.3125f}},
        {1.0f, {0, 0, 1, 0}},       {3.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(g.Evaluate(c.t), c.expected)) << "t = " << c.t;
    }
    // Exactly on a key the authored colour comes back untouched.
    EXPECT_EQ(g.Evaluate(0.5f).g, 1.0f);
    EXPECT_EQ(g.colorKeys().front().time, 0.0f) << "keys are kept sorted";
}

TEST(GradientTest, FixedTakesTheKeyAtOrAfterTime)
{
    const Gradient g = ThreeColours(GradientMode::Fixed);
    struct Case
    {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}},  {0.01f, {0, 1, 0, 1}}, {0.2f, {0, 1, 0, 1}},
        {0.5f, {0, 1, 0, 0}},  {0.51f, {0, 0, 1, 0}}, {1.0f, {0, 0, 1, 0}},  {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t = " << c.t;
    }
}

TEST(GradientTest, SingleAndMissingKeys)
{
    Gradient g;
    g.SetKeys({{Color::Red(), 0.7f}}, {});
    EXPECT_EQ(g.Evaluate(0.0f), Color::Red());
    EXPECT_EQ(g.Evaluate(1.0f), Color::Red());
    // With no colour keys the colour falls back to white, and the lone alpha key applies at t =
    // 0.9 too.
    g.SetKeys({}, {{0.5f, 0.3f}});
    EXPECT_EQ(g.Evaluate(0.9f), Color(1, 1, 1, 0.5f));
}
