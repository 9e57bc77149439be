#pragma once
// Rigid bodies: a mass moved by the physics step. The transform is the source of truth between steps:
// moving a body's transform by hand teleports it at the next step, and after each step the world writes
// a dynamic body's pose back to its transform (in world space, so bodies are best kept as roots).
// A kinematic body is not moved by forces; it follows its transform or MovePosition/MoveRotation and
// pushes dynamic bodies on its way.
//
//   auto* rb = boat->AddComponent<Engine::Rigidbody>();
//   rb->SetMass(2.0f);
//   rb->AddForceAtPosition(Engine::Vector3::Up() * 9.81f, floaterPosition, Engine::ForceMode::Acceleration);

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine
{

class PhysicsWorld;
struct BodyState;

/// How a force argument is read.
enum class ForceMode
{
    Force,          ///< newtons over the step: the velocity changes by F / mass * dt
    Acceleration,   ///< units/s² over the step, whatever the mass: the velocity changes by a * dt
    Impulse,        ///< newton-seconds at once: the velocity changes by J / mass
    VelocityChange, ///< units/s at once, whatever the mass
};

/// Axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

/// Union of constraint flags.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// True when `flags` holds every flag of `test`.
constexpr bool HasConstraint(RigidbodyConstraints flags, RigidbodyConstraints test)
{
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(test)) ==
           static_cast<std::uint32_t>(test);
}

/// A body simulated by the physics world while it is enabled and its object active.
class Rigidbody final : public Component
{
public:
    Rigidbody() { SkipFrameHooks(); }
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    /// Mass in kilograms; values below 1e-7 are raised to it.
    void SetMass(float mass);
    /// Linear damping per second: each step scales the velocity by 1 / (1 + drag * dt).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular damping per second, same rule as drag.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    /// Whether the world's gravity (Physics::gravity) pulls this body.
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    /// A kinematic body is moved only by its transform or MovePosition/MoveRotation, never by forces.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// Velocity in units per second (a kinematic body's is derived from its last move).
    Vector3 velocity() const;
    /// Sets the velocity at once and wakes the body; ignored for kinematic bodies.
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    /// Centre of mass in the object's rotated frame, world units (computed from the solid colliders unless
    /// set).
    Vector3 centerOfMass() const;
    /// Overrides the computed centre of mass (offset from the object's position, in its rotated frame).
    void SetCenterOfMass(const Vector3& offset);
    /// Goes back to the centre of mass computed from the colliders.
    void ResetCenterOfMass();
    /// The centre of mass in world space.
    Vector3 worldCenterOfMass() const;

    /// The body's pose (its object's position and rotation as the world sees it).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Moves the body to `position` during the next physics step (a kinematic body sweeps there and pushes
    /// what it meets; a dynamic one is placed there, keeping its velocity).
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` during the next physics step; see MovePosition.
    void MoveRotation(const Quaternion& rotation);

    /// Pushes the centre of mass; Force and Acceleration act during the next step, the others at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point (turning the body as well); modes as AddForce.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Turns the body about a world axis; Acceleration and VelocityChange ignore the inertia.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Blast at `explosionPosition`: a push of `explosionForce` scaled by (1 - distance / radius) at the
    /// body's collider point nearest the blast, directed from the blast centre lowered by
    /// `upwardsModifier`; nothing beyond the radius (a radius of 0 reaches everywhere at full force).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// True when the world has put the body to rest (it wakes on forces, velocity changes and contacts).
    bool IsSleeping() const;
    /// Puts the body to rest now, stopping it.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void SettingsChanged();

    PhysicsWorld* m_world = nullptr; ///< set while registered; the world outlives every component
    BodyState* m_state = nullptr;    ///< the world's record of this body while registered
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_hasCenterOfMass = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vector3 m_centerOfMass;
    Vector3 m_velocity;        ///< kept while the body is out of the world
    Vector3 m_angularVelocity; ///< kept while the body is out of the world
};

} // namespace Engine
