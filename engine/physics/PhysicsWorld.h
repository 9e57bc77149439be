#pragma once
// The physics world of one runtime (Runtime::Extension<PhysicsWorld>()), made when the first collider or
// body is enabled and stepped once per fixed step from Runtime::onPhysicsStep. Game code talks to the
// components and to Physics; this is their back end, and the only place that knows the physics library.
//
// One step: bring colliders and kinematic bodies to their transforms (only what changed), simulate
// Time::stepSeconds(), write dynamic bodies back to their transforms, then compute trigger overlaps
// and new solid contacts and hand them to ContactDispatch, which calls the hooks.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class Collider;
class Runtime;
struct CastHit;

/// Bullet behind the physics components. Lives as long as its runtime, after every component.
class PhysicsWorld
{
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of Runtime::Current(), made on first use.
    static PhysicsWorld& Current();

    /// Gravity acceleration for bodies that use gravity.
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    /// The 32×32 layer matrix: ignored pairs never collide, touch or overlap.
    void SeparateLayers(int layerA, int layerB, bool ignore);
    bool AreLayersSeparated(int layerA, int layerB) const;

    /// Collider registration, called by Collider while it is enabled and active.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// The collider's size, centre or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// The collider is being torn down: its trigger pairs exit now.
    void ReleaseCollider(Collider& collider);
    /// The collider is dying: unregisters it and forgets its pairs without calls.
    void ForgetCollider(Collider& collider);

    /// Body registration, called by RigidBody while it is enabled and active.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    /// Mass, drag, gravity use, kinematic flag, constraints or centre of mass changed.
    void BodyChanged(RigidBody& body);

    Vector3 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, const Vector3& velocity);
    Vector3 AngularVelocity(const RigidBody& body) const;
    void SetSpin(RigidBody& body, const Vector3& angularVelocity);
    /// The object-frame offset of the centre of mass in use.
    Vector3 CenterOfMass(const RigidBody& body);
    Vector3 Position(const RigidBody& body) const;
    Quaternion Rotation(const RigidBody& body) const;
    /// Target pose for the next step (either part may be absent).
    void Move(RigidBody& body, const Vector3* position, const Quaternion* rotation);
    /// A push at the centre of mass, or at `worldPoint` when given.
    void ApplyForce(RigidBody& body, const Vector3& force, const Vector3* worldPoint, ForceKind mode);
    void ApplyTorque(RigidBody& body, const Vector3& torque, ForceKind mode);
    /// The point of the body's solid colliders nearest to `point` (the centre of mass when it has none).
    Vector3 ClosestPointOnBody(RigidBody& body, const Vector3& point);
    bool IsSleeping(const RigidBody& body) const;
    void Sleep(RigidBody& body);
    void Wake(RigidBody& body);

    /// Nearest hit on the segment; see Physics::LineCast.
    bool LineCast(const Vector3& start, const Vector3& end, CastHit& hit, std::uint32_t layerMask,
                  bool hitTriggers);
    /// See Physics::SphereOverlap.
    std::vector<Collider*> SphereOverlap(const Vector3& center, float radius, std::uint32_t layerMask,
                                         bool hitTriggers);
    /// Brings every registered collider and kinematic body to its transform now.
    void SyncTransforms();

    /// One physics step of `deltaSeconds`, contacts delivered at its end.
    void Step(float deltaSeconds);
    /// Trigger pairs overlapping after the last step.
    std::size_t OverlapCount() const;

    /// The back end's state, defined with it.
    struct Impl;

private:
    void OnPhysicsStep();

    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
