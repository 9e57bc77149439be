#include "game/ui/ScaleToFit.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{

// The block grows into the room it has, the tighter side deciding, within its bounds and margins.
TEST(ScaleToFitTest, TheTighterSideDecidesWithinTheBounds)
{
    ScaleToFit fit;
    fit.m_minScale = 0.6f;
    fit.m_maxScale = 1.4f;
    fit.m_margin = {50.0f, 10.0f};
    struct Case
    {
        Engine::Vector2 room;
        float scale;
    } cases[] = {
        {{700.0f, 820.0f}, 1.0f},       // exactly the block and its margins
        {{1000.0f, 920.0f}, 1.125f},    // the height decides
        {{650.0f, 2000.0f}, 0.916666f}, // the width decides
        {{3000.0f, 3000.0f}, 1.4f},     // never past the largest
        {{200.0f, 200.0f}, 0.6f},       // never below the smallest
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(fit.ScaleFor({600.0f, 800.0f}, c.room), c.scale, 1e-4f) << c.room.x << "x" << c.room.y;
    }
    EXPECT_FLOAT_EQ(fit.ScaleFor({0.0f, 800.0f}, {700.0f, 820.0f}), 0.6f)
        << "an empty block takes the smallest";
}

} // namespace
