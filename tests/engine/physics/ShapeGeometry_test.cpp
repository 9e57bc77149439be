/*
 * Checks overlap, closest point and placement for spheres, boxes and capsules. Three small
 * builders fill a ShapePose with the fields its kind needs, and the tests pass these poses to
 * ShapeGeometry directly, with no physics world or step involved. Most expected results lie close
 * to a limit, so a small error in a distance or an axis flips them.
 */
#include "engine/physics/ShapeGeometry.h"

#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using MathTest::Near;

namespace
{

ShapePose Sphere(const Vector3& center, float radius)
{
    ShapePose shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

ShapePose Box(const Vector3& center, const Vector3& halfExtents,
              const Quaternion& rotation = Quaternion::Identity())
{
    ShapePose shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.halfExtents = halfExtents;
    shape.rotation = rotation;
    return shape;
}

// The half segment leaves out the round caps, so the capsule reaches halfSegment + radius from its
// centre: 1 + 0.5 = 1.5 in the closest-point test. The axis is 0, 1 or 2 for local x, y or z.
ShapePose Capsule(const Vector3& center, float radius, float halfSegment, int axis,
                  const Quaternion& rotation = Quaternion::Identity())
{
    ShapePose shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.halfSegment = halfSegment;
    shape.axis = axis;
    shape.rotation = rotation;
    return shape;
}

struct OverlapCase
{
    const char* name;
    ShapePose a;
    ShapePose b;
    bool overlap;
};

TEST(ShapeGeometryTest, OverlapOfEveryPairOfKinds)
{
    const Vector3 unit{0.5f, 0.5f, 0.5f};
    const Quaternion turned = Quaternion::FromEuler(0.0f, 45.0f, 0.0f);
    // Exact contact counts as overlap: the touching spheres are 2 = 1 + 1 apart, and the capsule
    // end reaches 2.0 - 1.2 - 0.3 = 0.5, the box face. The sphere off the corner would pass a test
    // of each axis alone (1.0 - 0.6 = 0.4 is inside 0.5), but its true distance is 0.5 * sqrt(2) =
    // 0.707, more than 0.6.
    const OverlapCase cases[] = {
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"sphere near box corner", Sphere({0.8f, 0.8f, 0}, 0.5f), Box({0, 0, 0}, unit), true},
        {"sphere off box corner", Sphere({1.0f, 1.0f, 0}, 0.6f), Box({0, 0, 0}, unit), false},
        {"sphere inside box", Sphere({0.1f, 0, 0}, 0.1f), Box({0, 0, 0}, unit * 4.0f), true},
        {"sphere by capsule side", Sphere({1.4f, 0.9f, 0}, 0.5f), Capsule({0, 0, 0}, 1, 1, 1), true},
        {"sphere past capsule cap", Sphere({0, 2.6f, 0}, 0.5f), Capsule({0, 0, 0}, 1, 1, 1), false},
        {"boxes apart", Box({0, 0, 0}, unit), Box({1.1f, 0, 0}, unit), false},
        // Turned 45 degrees its corner reaches 0.707 out: only the corner crosses into the other box.
        {"turned box corner in", Box({0, 0, 0}, unit), Box({1.15f, 0, 0}, unit, turned), true},
        {"turned box corner out", Box({0, 0, 0}, unit), Box({1.25f, 0, 0}, unit, turned), false},
        // Edge against edge: every face axis sees an overlap; only an edge-cross axis separates them.
        {"boxes edge to edge", Box({0, 0, 0}, unit, Quaternion::FromEuler(45, 0, 0)),
         Box({1.15f, 0.89f, 0.75f}, unit, Quaternion::FromEuler(0, 45, 0)), false},
        {"capsules crossing", Capsule({0, 0, 0}, 0.2f, 2, 0), Capsule({0, 0.3f, 0}, 0.2f, 2, 2), true},
        {"capsules parallel apart", Capsule({0, 0, 0}, 0.2f, 2, 1), Capsule({0.5f, 0, 0}, 0.2f, 2, 1), false},
        {"capsule through box", Capsule({0, 0, 0}, 0.1f, 3, 0), Box({0, 0, 0}, unit), true},
        {"capsule beside box", Capsule({0, 0.7f, 0}, 0.1f, 3, 0), Box({0, 0, 0}, unit), false},
        {"capsule end at box", Capsule({2.0f, 0, 0}, 0.3f, 1.2f, 0), Box({0, 0, 0}, unit), true},
    };
    for (const OverlapCase& c : cases)
    {
        EXPECT_EQ(ShapeGeometry::Overlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on the argument order, so each pair of different kinds is
        // tried both ways round.
        EXPECT_EQ(ShapeGeometry::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(ShapeGeometryTest, ClosestPointIsOnTheSurfaceOrThePointItself)
{
    const ShapePose box = Box({1, 0, 0}, {0.5f, 1.0f, 0.5f}, Quaternion::FromEuler(0, 90, 0));
    EXPECT_TRUE(Near(ShapeGeometry::ClosestPoint(box, {1, 5, 0}), {1, 1, 0}));
    EXPECT_TRUE(Near(ShapeGeometry::ClosestPoint(box, {1.2f, 0.3f, 0}), {1.2f, 0.3f, 0}));
    EXPECT_TRUE(Near(ShapeGeometry::ClosestPoint(Sphere({0, 0, 0}, 2), {0, 0, 10}), {0, 0, 2}));
    // The nearest point on the inner segment along z is (0, 0, 0.5); from there the result goes
    // one radius, 0.5, towards the query point.
    EXPECT_TRUE(
        Near(ShapeGeometry::ClosestPoint(Capsule({0, 0, 0}, 0.5f, 1, 2), {3, 0, 0.5f}), {0.5f, 0, 0.5f}));
    EXPECT_TRUE(Near(ShapeGeometry::ClosestPoint(Capsule({0, 0, 0}, 0.5f, 1, 2), {0, 0, 4}), {0, 0, 1.5f}));
}

TEST(ShapeGeometryTest, PlaceMovesByARigidPose)
{
    const ShapePose local = Box({0, 0, 1}, {1, 1, 1});
    const ShapePose placed = ShapeGeometry::Place(local, {5, 0, 0}, Quaternion::FromEuler(0, 90, 0));
    // The rotation applies to the local centre before the offset: (0, 0, 1) turns to (1, 0, 0),
    // then 5 is added. The other order would turn the offset too.
    EXPECT_TRUE(Near(placed.center, {6, 0, 0}, 1e-5f));
    EXPECT_TRUE(placed.SameExtent(local));
}

} // namespace
