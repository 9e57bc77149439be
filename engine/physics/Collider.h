#pragma once
// Colliders: the volumes the physics world collides, casts rays against and reports contacts for.
// A collider belongs to the RigidBody on its object or on the nearest ancestor (all the solid colliders
// of one body make one compound body); with no RigidBody above it, it is static. A trigger collides with
// nothing and reports OnTriggerBegin/OnTriggerEnd instead; a trigger pair needs a RigidBody (kinematic
// counts) on at least one side. Solid pairs report OnContactBegin when at least one side is a dynamic
// body. Reports go to the active components of the collider's object and of its body's object.
//
// An overlap ends with OnTriggerEnd on the next step when a collider is disabled, its object
// deactivated or destroyed, or their layers stop colliding. A collider torn down before that step (the
// end of the frame in which it was destroyed) sends its exits then, while it still exists; the side being
// destroyed hears nothing.
//
//   auto* range = player->Add<Engine::SphereCollider>();
//   range->SetPassesThrough(true);
//   range->SetRadius(2.5f);

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeGeometry.h"

#include <cstdint>

namespace Engine
{

class PhysicsWorld;
class RigidBody;
struct ColliderState;

/// Base of the collider components. Disabling it (or deactivating its object) takes it out of the world.
class Collider : public Component
{
public:
    ~Collider() override;

    /// True for a trigger, which bodies pass through: no collision response, OnTriggerBegin/End instead.
    bool passesThrough() const { return m_passesThrough; }
    /// Switches between trigger and solid; takes effect at the next physics step or query.
    void SetPassesThrough(bool passesThrough);
    /// How much the surface holds what slides along it (0: ice, the default 0.6: wood on stone). Where two
    /// surfaces touch their frictions multiply. A body's surface is that of its first solid collider.
    float friction() const { return m_friction; }
    /// Negative values count as 0; takes effect at the next physics step.
    void SetFriction(float friction);
    /// Share of the speed into the surface that a hit gives back (0, the default: none; 1: all). Where
    /// two surfaces touch their rebounds multiply. A body's surface is that of its first solid collider.
    float rebound() const { return m_rebound; }
    /// Clamped to 0..1; takes effect at the next physics step.
    void SetRebound(float rebound);
    /// The enabled RigidBody on this object or the nearest ancestor, or nullptr for a static collider.
    RigidBody* attachedBody() const;
    /// The volume in world space, from the transform as it is now.
    ShapePose worldShape() const;
    /// The point of the volume nearest to `position` (`position` itself when inside it).
    Vector3 ClosestPoint(const Vector3& position) const;
    /// Increases with each collider made; contact reports are ordered by it.
    std::uint64_t creationOrder() const { return m_creationOrder; }
    /// The volume in the object's own unrotated frame for an object of lossy scale `scale`.
    virtual ShapePose LocalShape(const Vector3& scale) const = 0;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Tells the world that the volume's parameters changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;  ///< set while registered; the world outlives every component
    ColliderState* m_state = nullptr; ///< the world's record of this collider while registered
    std::uint64_t m_creationOrder = 0;
    bool m_passesThrough = false;
    float m_friction = 0.6f;
    float m_rebound = 0.0f;
};

/// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider
{
public:
    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    /// Radius before scaling; negative values count as 0.
    void SetRadius(float radius);
    ShapePose LocalShape(const Vector3& scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

/// A box aligned with the object's axes.
class BoxCollider final : public Collider
{
public:
    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    /// Full size along each local axis, before scaling.
    Vector3 size() const { return m_size; }
    void SetSize(const Vector3& size);
    ShapePose LocalShape(const Vector3& scale) const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

/// A capsule along a local axis: `height` is its full length, caps included.
class CapsuleCollider final : public Collider
{
public:
    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Full length, caps included; a height below twice the radius makes a sphere.
    float height() const { return m_height; }
    void SetHeight(float height);
    /// Local axis of the length: 0 x, 1 y, 2 z (other values are clamped).
    int direction() const { return m_direction; }
    void SetDirection(int axis);
    ShapePose LocalShape(const Vector3& scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace Engine
