/*
 * Computes poses from chains of transforms and runs overlap, closest-point and volume calculations
 * on spheres, boxes and capsules. WorldPose and PoseRelativeTo collect a chain while walking up
 * the parents, then ComposeDown applies it from the outermost level inwards. Overlap picks a pair
 * test by shape kind, and the distance-based tests compare squared distance with squared reach, so
 * touching counts as overlap. Box distances are measured in the box's own frame, and a capsule is
 * treated as a segment with a radius.
 */
#include "engine/physics/ShapeGeometry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Engine
{
namespace
{

constexpr int MaxDepth = 64;

// Folds an address into the running signature. The seed also enters through its shifts, so the
// order of ancestors matters as well as their set; the result is meaningful only within one run.
std::size_t Mix(std::size_t seed, const void* pointer)
{
    const auto value = reinterpret_cast<std::uintptr_t>(pointer);
    return seed ^ (std::hash<std::uintptr_t>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

/// Composes the chain [count - 1 .. 0] (outermost first) onto `pose`, as Transform does level by level.
void ComposeDown(const std::array<const Transform*, MaxDepth>& chain, int count, ChainPose& pose)
{
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform& level = *chain[static_cast<std::size_t>(i)];
        // Position has to be updated before rotation and scale, because the level's local position
        // is expressed in its parent's frame. With the parent at (10, 0, 0), unrotated and scaled
        // by 2, a local position of (1, 0, 0) lands at (12, 0, 0).
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, level.localPosition());
        pose.rotation = pose.rotation * level.localRotation();
        pose.scale = Vector3::Scale(pose.scale, level.localScale());
    }
}

float SqDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b, Vector3* closest = nullptr)
{
    const Vector3 ab = b - a;
    const float lengthSq = ab.LengthSquared();
    // A segment too short to divide by is treated as its point a. For a = (0, 0, 0), b = (10, 0,
    // 0) and p = (13, 4, 0), t is 1.3, clamped to 1, and the squared distance is 9 + 16 = 25.
    float t = lengthSq > 1e-12f ? Vector3::Dot(p - a, ab) / lengthSq : 0.0f;
    t = Math::Saturate(t);
    const Vector3 q = a + ab * t;
    if (closest)
    {
        *closest = q;
    }
    return (p - q).LengthSquared();
}

/// Squared distance between segments p1q1 and p2q2 (the classic clamped closest-points solution).
float SqDistanceSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2)
{
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.LengthSquared();
    const float e = d2.LengthSquared();
    const float f = Vector3::Dot(d2, r);
    constexpr float tiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= tiny && e <= tiny)
    {
        return r.LengthSquared();
    }
    if (a <= tiny)
    {
        t = Math::Saturate(f / e);
    }
    else
    {
        const float c = Vector3::Dot(d1, r);
        if (e <= tiny)
        {
            s = Math::Saturate(-c / a);
        }
        else
        {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments: any s works, 0 is as good as another before t is clamped.
            s = denominator > tiny ? Math::Saturate((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so the best s must be solved again
            // for that end; keeping the old s could overstate the distance.
            if (t < 0.0f)
            {
                t = 0.0f;
                s = Math::Saturate(-c / a);
            }
            else if (t > 1.0f)
            {
                t = 1.0f;
                s = Math::Saturate((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).LengthSquared();
}

// Adds the squared overshoot on each axis, so a point inside gives 0. With half extents (1, 1, 1),
// the point (3, 0, -2) gives 4 + 0 + 1 = 5.
float SqDistancePointBoxLocal(const Vector3& p, const Vector3& e)
{
    float sq = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float v = p[i];
        if (v < -e[i])
        {
            sq += (v + e[i]) * (v + e[i]);
        }
        else if (v > e[i])
        {
            sq += (v - e[i]) * (v - e[i]);
        }
    }
    return sq;
}

/// Squared distance between a segment and a box centred at the origin of the segment's frame.
float SqDistanceSegmentBoxLocal(const Vector3& a, const Vector3& b, const Vector3& e)
{
    // The distance from a point moving along a line to a convex set is convex in the line parameter, so
    // a golden-section search finds the minimum; 40 rounds shrink the bracket below 1e-8 of the length.
    auto at = [&](float t) { return SqDistancePointBoxLocal(Vector3::LerpFree(a, b, t), e); };
    constexpr float ratio = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - ratio * (hi - lo);
    float x2 = lo + ratio * (hi - lo);
    float f1 = at(x1);
    float f2 = at(x2);
    for (int round = 0; round < 40; ++round)
    {
        // The smaller probe shows which outer part can be dropped. The golden ratio lets the
        // surviving probe be reused: from 0.382 and 0.618 on [0, 1], dropping the right part
        // leaves [0, 0.618] with 0.382 as the new x2, so a round costs one evaluation.
        if (f1 < f2)
        {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = at(x1);
        }
        else
        {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = at(x2);
        }
    }
    // The probes stay inside the interval, so the ends are tested separately to give a direct
    // value when the nearest point is an end of the segment.
    return Math::Min(Math::Min(f1, f2), Math::Min(at(0.0f), at(1.0f)));
}

bool BoxBox(const ShapePose& a, const ShapePose& b)
{
    // Separating-axis test over the 15 candidate axes of two oriented boxes.
    const Vector3 axesA[3] = {a.rotation * Vector3::Right(), a.rotation * Vector3::Up(),
                              a.rotation * Vector3::Forward()};
    const Vector3 axesB[3] = {b.rotation * Vector3::Right(), b.rotation * Vector3::Up(),
                              b.rotation * Vector3::Forward()};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    float r[3][3];
    float absR[3][3];
    // The epsilon keeps near-parallel edge pairs, whose cross products are almost zero, from passing.
    constexpr float epsilon = 1e-6f;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = Vector3::Dot(axesA[i], axesB[j]);
            absR[i][j] = std::fabs(r[i][j]) + epsilon;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, axesA[0]), Vector3::Dot(d, axesA[1]), Vector3::Dot(d, axesA[2])};
    for (int i = 0; i < 3; ++i)
    {
        // Half the width of b seen along a's axis. A cube with half extents of 1 turned 45 degrees
        // about z spans about 1.414 on x, so against an unturned equal cube this axis separates
        // them beyond 2.414.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb)
        {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j)
    {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tb) > ra + eb[j])
        {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis is the cross product of a's axis i and b's axis j. Neither of those two has
            // any extent along it, so only the other two half sizes of each box count; it need not
            // be unit length because both sides scale alike.
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb)
            {
                return false;
            }
        }
    }
    return true;
}

Vector3 ToBoxLocal(const ShapePose& box, const Vector3& point)
{
    return box.rotation.Inverse() * (point - box.center);
}

bool CapsuleBox(const ShapePose& capsule, const ShapePose& box)
{
    Vector3 a;
    Vector3 b;
    ShapeGeometry::CapsuleSegment(capsule, a, b);
    const float sq = SqDistanceSegmentBoxLocal(ToBoxLocal(box, a), ToBoxLocal(box, b), box.halfExtents);
    return sq <= capsule.radius * capsule.radius;
}

} // namespace

bool ShapePose::SameExtent(const ShapePose& other) const
{
    // Fields the kind does not use are compared too: two spheres of equal radius but different
    // axis do not have the same extent.
    return kind == other.kind && halfExtents == other.halfExtents && radius == other.radius &&
           halfSegment == other.halfSegment && axis == other.axis;
}

namespace ShapeGeometry
{

ChainPose WorldPose(const Transform& transform)
{
    std::array<const Transform*, MaxDepth> chain{};
    int count = 0;
    bool deep = false;
    ChainPose pose;
    for (const SceneObject* object = &transform.sceneObject(); object; object = object->parent())
    {
        pose.signature = Mix(pose.signature, object);
        // The signature is mixed before this check and the loop continues, so ancestors past the
        // array's 64 entries still count in it.
        if (count == MaxDepth)
        {
            deep = true;
            continue;
        }
        chain[static_cast<std::size_t>(count++)] = &object->transform();
    }
    if (deep)
    {
        // Deeper than any scene we build: Transform's own (slower) walk gives the same pose.
        pose.position = transform.position();
        pose.rotation = transform.rotation();
        pose.scale = transform.worldScale();
        return pose;
    }
    ComposeDown(chain, count, pose);
    return pose;
}

bool PoseRelativeTo(const Transform& transform, const Transform& ancestor, const Vector3& ancestorScale,
                    ChainPose& pose)
{
    std::array<const Transform*, MaxDepth> chain{};
    int count = 0;
    pose = ChainPose{};
    // The ancestor's scale is the starting point while its position and rotation stay out, because
    // the walk stops before storing it. A direct child at local (1, 0, 0) under a scale of 2 ends
    // at (2, 0, 0). When transform is the ancestor itself, the chain is empty and the call
    // succeeds.
    pose.scale = ancestorScale;
    const SceneObject* stop = &ancestor.sceneObject();
    for (const SceneObject* object = &transform.sceneObject();; object = object->parent())
    {
        // On failure pose is left partly filled, so callers must check the result before using it.
        if (!object || count == MaxDepth)
        {
            return false;
        }
        pose.signature = Mix(pose.signature, object);
        if (object == stop)
        {
            break;
        }
        chain[static_cast<std::size_t>(count++)] = &object->transform();
    }
    ComposeDown(chain, count, pose);
    return true;
}

ShapePose Place(const ShapePose& shape, const Vector3& position, const Quaternion& rotation)
{
    ShapePose placed = shape;
    placed.center = position + rotation * shape.center;
    placed.rotation = rotation * shape.rotation;
    return placed;
}

void CapsuleSegment(const ShapePose& capsule, Vector3& a, Vector3& b)
{
    Vector3 local;
    // The axis indexes the vector, so it must be 0, 1 or 2. With halfSegment 0 both ends fall on
    // the centre, and the segment tests handle that as a point.
    local[capsule.axis] = capsule.halfSegment;
    const Vector3 offset = capsule.rotation * local;
    a = capsule.center - offset;
    b = capsule.center + offset;
}

bool SphereOverlaps(const Vector3& center, float radius, const ShapePose& shape)
{
    switch (shape.kind)
    {
    case ShapeKind::Sphere:
    {
        const float reach = radius + shape.radius;
        return (center - shape.center).LengthSquared() <= reach * reach;
    }
    case ShapeKind::Box:
        return SqDistancePointBoxLocal(ToBoxLocal(shape, center), shape.halfExtents) <= radius * radius;
    case ShapeKind::Capsule:
    {
        Vector3 a;
        Vector3 b;
        CapsuleSegment(shape, a, b);
        const float reach = radius + shape.radius;
        return SqDistancePointSegment(center, a, b) <= reach * reach;
    }
    }
    return false;
}

bool Overlap(const ShapePose& a, const ShapePose& b)
{
    if (a.kind == ShapeKind::Sphere)
    {
        return SphereOverlaps(a.center, a.radius, b);
    }
    if (b.kind == ShapeKind::Sphere)
    {
        return SphereOverlaps(b.center, b.radius, a);
    }
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box)
    {
        return BoxBox(a, b);
    }
    if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule)
    {
        Vector3 a0;
        Vector3 a1;
        Vector3 b0;
        Vector3 b1;
        CapsuleSegment(a, a0, a1);
        CapsuleSegment(b, b0, b1);
        const float reach = a.radius + b.radius;
        return SqDistanceSegmentSegment(a0, a1, b0, b1) <= reach * reach;
    }
    return a.kind == ShapeKind::Capsule ? CapsuleBox(a, b) : CapsuleBox(b, a);
}

Vector3 ClosestPoint(const ShapePose& shape, const Vector3& point)
{
    switch (shape.kind)
    {
    case ShapeKind::Sphere:
    {
        const Vector3 offset = point - shape.center;
        const float distance = offset.Length();
        // The inside test also catches a zero distance before the division. With radius 2 and a
        // point 8 away, the offset is scaled by 0.25.
        return distance <= shape.radius ? point : shape.center + offset * (shape.radius / distance);
    }
    case ShapeKind::Box:
    {
        const Vector3 local = ToBoxLocal(shape, point);
        const Vector3& e = shape.halfExtents;
        const Vector3 clamped{Math::Clamp(local.x, -e.x, e.x), Math::Clamp(local.y, -e.y, e.y),
                              Math::Clamp(local.z, -e.z, e.z)};
        // An unchanged point is returned as it came, which avoids rounding from the trip into the
        // box's frame and back.
        return clamped == local ? point : shape.center + shape.rotation * clamped;
    }
    case ShapeKind::Capsule:
    {
        Vector3 a;
        Vector3 b;
        CapsuleSegment(shape, a, b);
        Vector3 onSegment;
        const float sq = SqDistancePointSegment(point, a, b, &onSegment);
        if (sq <= shape.radius * shape.radius)
        {
            return point;
        }
        return onSegment + (point - onSegment) * (shape.radius / std::sqrt(sq));
    }
    }
    return point;
}

float Volume(const ShapePose& shape)
{
    const float ball = 4.0f / 3.0f * Math::PI * shape.radius * shape.radius * shape.radius;
    switch (shape.kind)
    {
    case ShapeKind::Sphere:
        return ball;
    case ShapeKind::Box:
        return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ShapeKind::Capsule:
        // The two caps make one full ball, and the cylinder between them is twice halfSegment
        // long: radius 1 and halfSegment 2 give about 4.19 + 12.57 = 16.76.
        return ball + Math::PI * shape.radius * shape.radius * 2.0f * shape.halfSegment;
    }
    return 0.0f;
}

} // namespace ShapeGeometry

} // namespace Engine
