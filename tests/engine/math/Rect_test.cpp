/*
 * Checks rectangles stored as a minimum corner plus a size: which points they contain, when two
 * overlap, and how edges, centre and size relate.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace Engine;

// Minimum edges are inside and maximum edges outside, so two rectangles that share an edge never
// both claim a pointer on it.
TEST(RectTest, ContainsIncludesMinimumEdgesOnly)
{
    // Spans x from 10 to 40 and y from 20 to 60, so the points at x = 40 and y = 60 fall outside.
    const Rect r{10, 20, 30, 40};
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},  {{25, 40}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.99f, 30}, false}, {{20, 19.99f}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    const Rect right{40, 20, 30, 40};
    EXPECT_FALSE(r.Contains(Vector2{40, 30}) && right.Contains(Vector2{40, 30}));
}

TEST(RectTest, OverlapsNeedsSharedArea)
{
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps(Rect{5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps(Rect{2, 2, 1, 1}));
    EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5})) << "touching edges only";
    // Covers y from -5 to 0, so it meets r along y = 0 without sharing area.
    EXPECT_FALSE(r.Overlaps(Rect{0, -5, 10, 5}));
    EXPECT_FALSE(r.Overlaps(Rect{20, 20, 1, 1}));
}

TEST(RectTest, MinMaxAndCentre)
{
    const Rect r = Rect::FromEdges(-2, 1, 4, 9);
    EXPECT_EQ(r, Rect(-2, 1, 6, 8));
    EXPECT_EQ(r.max(), Vector2(4, 9));
    EXPECT_EQ(r.center(), Vector2(1, 5));
    Rect moved = r;
    // Moves the rectangle without resizing it: half of 6 by 8 is subtracted from the new centre,
    // giving a minimum of (-3, -4).
    moved.SetCenter(Vector2{0, 0});
    EXPECT_EQ(moved.min(), Vector2(-3, -4));
    EXPECT_EQ(moved.size(), r.size());
}
