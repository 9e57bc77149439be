#pragma once
// Collision volumes as plain geometry, and the exact tests the physics world runs on them without the
// physics library: trigger overlaps, sphere queries, closest points. Every volume here is already in its
// final size (scale applied) and placed by a rigid pose.
//
//   Engine::ShapePose a = sphereCollider->worldShape();
//   if (Engine::ShapeGeometry::Overlap(a, b)) { ... }

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>

namespace Engine
{

class Transform;

/// The three volume kinds a collider can have.
enum class ShapeKind
{
    Sphere,
    Box,
    Capsule,
};

/// A volume placed in some frame (the world, or a body's frame): centre and rotation, then its extent.
struct ShapePose
{
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Quaternion rotation;
    /// Box: half the size along each local axis.
    Vector3 halfExtents;
    /// Sphere and capsule radius.
    float radius = 0.0f;
    /// Capsule: half the distance between the centres of its two caps (0 for a capsule that is a sphere).
    float halfSegment = 0.0f;
    /// Capsule: local axis of its length, 0 x, 1 y, 2 z.
    int axis = 1;

    /// True when both have the same kind and extent (the placement is not compared).
    bool SameExtent(const ShapePose& other) const;
};

/// A transform's pose in the world, with the signature of its chain of ancestors.
struct ChainPose
{
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    /// Changes when the object is moved under another parent (any ancestor included).
    std::size_t signature = 0;
};

namespace ShapeGeometry
{

/// The world pose of `transform` computed in one walk up its ancestors (same rule as Transform's).
ChainPose WorldPose(const Transform& transform);
/// The pose of `transform` relative to its ancestor `ancestor` (rotation and position in the ancestor's
/// rotated frame, world units; scale includes the ancestor's own), or false when `ancestor` is not
/// above it or itself.
bool PoseRelativeTo(const Transform& transform, const Transform& ancestor, const Vector3& ancestorScale,
                    ChainPose& pose);

/// `shape` moved by the rigid pose (position, rotation): rotation * shape + position.
ShapePose Place(const ShapePose& shape, const Vector3& position, const Quaternion& rotation);
/// True when the two volumes touch or overlap.
bool Overlap(const ShapePose& a, const ShapePose& b);
/// True when the sphere (center, radius) touches or overlaps the volume.
bool SphereOverlaps(const Vector3& center, float radius, const ShapePose& shape);
/// The point of the volume nearest to `point`; `point` itself when it is inside.
Vector3 ClosestPoint(const ShapePose& shape, const Vector3& point);
/// Volume of the shape in cubic units.
float Volume(const ShapePose& shape);
/// The capsule's cap centres in the frame the capsule is placed in.
void CapsuleSegment(const ShapePose& capsule, Vector3& a, Vector3& b);

} // namespace ShapeGeometry

} // namespace Engine
