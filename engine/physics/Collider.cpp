/*
 * Keeps a collider's parameters and its registration in step with the physics world, and turns
 * those parameters into a world-space volume. Enabling hands the collider to the world; while
 * m_world is set, a setter that really changes a value passes the news on through ShapeChanged,
 * and otherwise the value is just stored. For a volume, worldShape takes position, rotation and
 * scale from the transform, lets the concrete class build its shape from the scale, then places
 * the result. Disabling, destroying and the destructor each tell the world to let go, provided
 * m_world is still set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

namespace Engine
{
namespace
{
// The post-increment in the constructor gives the first collider 1 and the next 2; a number is not
// handed out again after its collider dies.
std::uint64_t g_nextCreationOrder = 1;

Vector3 Abs(const Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
} // namespace

Collider::Collider() : m_creationOrder(g_nextCreationOrder++) {}

Collider::~Collider()
{
    if (m_world)
    {
        m_world->ForgetCollider(*this);
    }
}

void Collider::SetPassesThrough(bool passesThrough)
{
    if (m_passesThrough != passesThrough)
    {
        m_passesThrough = passesThrough;
        ShapeChanged();
    }
}

void Collider::SetFriction(float friction)
{
    // Clamped before the comparison, so setting -1 on a surface that already has friction 0 counts
    // as no change and the world is not told.
    friction = Math::Max(friction, 0.0f);
    if (m_friction != friction)
    {
        m_friction = friction;
        ShapeChanged();
    }
}

void Collider::SetRebound(float rebound)
{
    rebound = Math::Clamp(rebound, 0.0f, 1.0f);
    if (m_rebound != rebound)
    {
        m_rebound = rebound;
        ShapeChanged();
    }
}

RigidBody* Collider::attachedBody() const
{
    // A disabled or dying body does not end the search: it goes on through the remaining
    // components and then the ancestors, so the collider can fall to a body further up.
    for (const SceneObject* object = &sceneObject(); object; object = object->parent())
    {
        for (const auto& component : object->components())
        {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && body->enabled() && !body->IsDestroying())
            {
                return body;
            }
        }
    }
    return nullptr;
}

ShapePose Collider::worldShape() const
{
    const ChainPose pose = ShapeGeometry::WorldPose(transform());
    return ShapeGeometry::Place(LocalShape(pose.scale), pose.position, pose.rotation);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    return ShapeGeometry::ClosestPoint(worldShape(), position);
}

void Collider::OnEnable()
{
    Runtime::Current()->Extension<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable()
{
    if (!m_world)
    {
        return;
    }
    // m_world is used again just below, so RemoveCollider has to leave it set.
    m_world->RemoveCollider(*this);
    if (IsDestroying() || sceneObject().IsDestroying())
    {
        // Still alive now, gone before the next step: its trigger pairs exit here.
        m_world->ReleaseCollider(*this);
    }
}

void Collider::OnDestroy()
{
    if (m_world)
    {
        m_world->ReleaseCollider(*this);
    }
}

void Collider::ShapeChanged()
{
    if (m_world)
    {
        m_world->ColliderChanged(*this);
    }
}

void SphereCollider::SetCenter(const Vector3& center)
{
    if (m_center != center)
    {
        m_center = center;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float radius)
{
    radius = Math::Max(radius, 0.0f);
    if (m_radius != radius)
    {
        m_radius = radius;
        ShapeChanged();
    }
}

ShapePose SphereCollider::LocalShape(const Vector3& scale) const
{
    const Vector3 size = Abs(scale);
    ShapePose shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = Vector3::Scale(scale, m_center);
    // A sphere cannot stretch, so the largest axis wins. The centre keeps the sign of the scale
    // while the radius drops it: scale (-2, 1, 1) with radius 0.5 and centre x 0.25 gives radius 1
    // and centre x -0.5.
    shape.radius = m_radius * Math::Max(size.x, Math::Max(size.y, size.z));
    return shape;
}

void BoxCollider::SetCenter(const Vector3& center)
{
    if (m_center != center)
    {
        m_center = center;
        ShapeChanged();
    }
}

void BoxCollider::SetSize(const Vector3& size)
{
    const Vector3 clean = Vector3::Max(size, Vector3::Zero());
    if (m_size != clean)
    {
        m_size = clean;
        ShapeChanged();
    }
}

ShapePose BoxCollider::LocalShape(const Vector3& scale) const
{
    ShapePose shape;
    shape.kind = ShapeKind::Box;
    shape.center = Vector3::Scale(scale, m_center);
    // Abs keeps the extents positive on a mirrored object: scale (2, -1, 1) with size (1, 4, 1)
    // gives (1, 2, 0.5).
    shape.halfExtents = Abs(Vector3::Scale(scale, m_size)) * 0.5f;
    return shape;
}

void CapsuleCollider::SetCenter(const Vector3& center)
{
    if (m_center != center)
    {
        m_center = center;
        ShapeChanged();
    }
}

void CapsuleCollider::SetRadius(float radius)
{
    radius = Math::Max(radius, 0.0f);
    if (m_radius != radius)
    {
        m_radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height)
{
    height = Math::Max(height, 0.0f);
    if (m_height != height)
    {
        m_height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int axis)
{
    // LocalShape indexes the scale with this axis, so it must stay within 0 to 2.
    axis = Math::Clamp(axis, 0, 2);
    if (m_direction != axis)
    {
        m_direction = axis;
        ShapeChanged();
    }
}

ShapePose CapsuleCollider::LocalShape(const Vector3& scale) const
{
    const Vector3 size = Abs(scale);
    const float along = size[m_direction];
    // The modulo picks the two axes other than the length: for direction 1 these are 2 and 0.
    const float across = Math::Max(size[(m_direction + 1) % 3], size[(m_direction + 2) % 3]);
    ShapePose shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = Vector3::Scale(scale, m_center);
    shape.axis = m_direction;
    shape.radius = m_radius * across;
    // The height includes both caps, so the radius comes off each half. At scale 1, height 2 and
    // radius 0.5 leave 0.5; height 0.6 would leave -0.2 and is held at 0, a sphere.
    shape.halfSegment = Math::Max(0.0f, m_height * along * 0.5f - shape.radius);
    return shape;
}

} // namespace Engine
