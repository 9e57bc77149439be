#pragma once
// The physics world of one runtime (Runtime::Extension<PhysicsWorld>()), made when the first collider or
// body is enabled and stepped once per fixed step from Runtime::onPhysicsStep. Game code talks to the
// components and to Physics; this is their back end, and the only place that knows the physics library.
//
// One step: bring colliders and kinematic bodies to their transforms (only what changed), simulate
// Time::fixedDeltaTime(), write dynamic bodies back to their transforms, then compute trigger overlaps
// and new solid contacts and hand them to ContactDispatch, which calls the hooks.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class Collider;
class Runtime;
struct RaycastHit;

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
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Collider registration, called by Collider while it is enabled and active.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// The collider's size, centre or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// The collider is being torn down: its trigger pairs exit now.
    void ReleaseCollider(Collider& collider);
    /// The collider is dying: unregisters it and forgets its pairs without calls.
    void ForgetCollider(Collider& collider);

    /// Body registration, called by Rigidbody while it is enabled and active.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Mass, drag, gravity use, kinematic flag, constraints or centre of mass changed.
    void BodyChanged(Rigidbody& body);

    Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vector3& velocity);
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const Vector3& angularVelocity);
    /// The object-frame offset of the centre of mass in use.
    Vector3 CenterOfMass(const Rigidbody& body);
    Vector3 Position(const Rigidbody& body) const;
    Quaternion Rotation(const Rigidbody& body) const;
    /// Target pose for the next step (either part may be absent).
    void Move(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    /// A push at the centre of mass, or at `worldPoint` when given.
    void ApplyForce(Rigidbody& body, const Vector3& force, const Vector3* worldPoint, ForceMode mode);
    void ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode);
    /// The point of the body's solid colliders nearest to `point` (the centre of mass when it has none).
    Vector3 ClosestPointOnBody(Rigidbody& body, const Vector3& point);
    bool IsSleeping(const Rigidbody& body) const;
    void Sleep(Rigidbody& body);
    void WakeUp(Rigidbody& body);

    /// Nearest hit on the segment; see Physics::Linecast.
    bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                  bool hitTriggers);
    /// See Physics::OverlapSphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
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
