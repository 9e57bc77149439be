// The physics world's records, conversions and shapes (see WorldState.h).

#include "engine/physics/detail/WorldState.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{

// Defined here, where Bullet's headers are included, so that the Bullet objects these records own
// are destroyed as complete types.
ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;
BodyState::BodyState() = default;
BodyState::~BodyState() = default;

btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
btTransform ToBt(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}
Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
Quaternion FromBt(const btQuaternion& q)
{
    return Quaternion::Normalize({q.x(), q.y(), q.z(), q.w()});
}

// Bullet keeps a body's origin at its centre of mass with axes along the principal ones, while the
// object has its own pivot. With a principal origin of (0, 1, 0), an unrotated object at (5, 0, 0)
// gives a Bullet body at (5, 1, 0).
btTransform BodyTransform(const BodyState& state, const Vector3& position, const Quaternion& rotation)
{
    return ToBt(position, rotation) * ToBt(state.principalOrigin, state.principalRotation);
}

// Inverse of BodyTransform: takes the principal frame off again to get the object's pose. Both
// must use the same principal values, or a body would drift with each write-back.
void ObjectPose(const BodyState& state, Vector3& position, Quaternion& rotation)
{
    const btTransform pose = state.body->getCenterOfMassTransform() *
                             ToBt(state.principalOrigin, state.principalRotation).inverse();
    position = FromBt(pose.getOrigin());
    rotation = FromBt(pose.getRotation());
}

// A collider's record can outlast the start of its destruction, so queries and contact gathering
// ask this before they report it.
bool Present(const ColliderState& state)
{
    const Collider& collider = *state.collider;
    return !collider.IsDestroying() && !collider.sceneObject().IsDestroying();
}

// Turns a Bullet child index into a collider. The index matches the position in solids because
// RebuildBody adds the children in that order. Null means that the child of a body with several
// solids, or with none, could not be told.
ColliderState* ColliderAt(const ProxyOwner* owner, int childIndex)
{
    if (!owner)
    {
        return nullptr;
    }
    if (owner->collider)
    {
        return owner->collider;
    }
    const auto& solids = owner->body->solids;
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
    {
        return solids[static_cast<std::size_t>(childIndex)];
    }
    // A body whose lone collider is its shape reports no child index.
    return solids.size() == 1 ? solids.front() : nullptr;
}

// The user pointer is the address of the owner field inside a ColliderState or BodyState, so those
// records must not move in memory while their Bullet object exists.
const ProxyOwner* OwnerOf(const btCollisionObject* object)
{
    return object ? static_cast<const ProxyOwner*>(object->getUserPointer()) : nullptr;
}

const ProxyOwner* OwnerOf(const btBroadphaseProxy* proxy)
{
    return proxy ? OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

// Builds the Bullet shape for an already scaled local shape; the caller owns it and must keep it
// alive while an object or compound uses it. Extents are raised to ShapeMinExtent, so a zero scale
// still gives a usable shape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapePose& local)
{
    switch (local.kind)
    {
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(local.radius, ShapeMinExtent));
    case ShapeKind::Box:
    {
        const btVector3 half(std::max(local.halfExtents.x, ShapeMinExtent),
                             std::max(local.halfExtents.y, ShapeMinExtent),
                             std::max(local.halfExtents.z, ShapeMinExtent));
        // With a smallest half extent of 0.08 the margin becomes 0.02; from 0.16 upwards it stays
        // at 0.04.
        auto box = std::make_unique<btBoxShape>(half);
        // The default 4 cm margin would turn a small box inside out.
        box->setMargin(std::min(btScalar(0.04), btScalar(0.25) * half[half.minAxis()]));
        return box;
    }
    case ShapeKind::Capsule:
    {
        const btScalar radius = std::max(local.radius, ShapeMinExtent);
        // Bullet's capsule height runs between the centres of the two caps: a half segment of 0.5
        // with radius 0.5 gives length 1 and a capsule 2 long overall.
        const btScalar length = 2.0f * local.halfSegment;
        if (local.axis == 0)
        {
            return std::make_unique<btCapsuleShapeX>(radius, length);
        }
        if (local.axis == 2)
        {
            return std::make_unique<btCapsuleShapeZ>(radius, length);
        }
        return std::make_unique<btCapsuleShape>(radius, length);
    }
    }
    return std::make_unique<btSphereShape>(ShapeMinExtent);
}

} // namespace Engine
