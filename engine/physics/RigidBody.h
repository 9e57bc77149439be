#pragma once
// Rigid bodies: a mass moved by the physics step. The transform is the source of truth between steps:
// moving a body's transform by hand teleports it at the next step, and after each step the world writes
// a dynamic body's pose back to its transform (in world space, so bodies are best kept as roots).
// A kinematic body is not moved by forces; it follows its transform or MoveKinematic/TurnKinematic and
// pushes dynamic bodies on its way.
//
//   auto* rb = crate->Add<Engine::RigidBody>();
//   rb->SetMass(2.0f);
//   rb->ApplyForceAt(Engine::Vector3::Up() * 9.81f, floaterPosition, Engine::ForceKind::Acceleration);

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine
{

class PhysicsWorld;
struct BodyState;

/// How a force argument is read.
enum class ForceKind
{
    Force,          ///< newtons over the step: the velocity changes by F / mass * dt
    Acceleration,   ///< units/s² over the step, whatever the mass: the velocity changes by a * dt
    Impulse,        ///< newton-seconds at once: the velocity changes by J / mass
    VelocityChange, ///< units/s at once, whatever the mass
};

/// Axes a body may not move along or turn about; combine with |.
enum class BodyLocks : std::uint32_t
{
    None = 0,
    PositionX = 1u << 1,
    PositionY = 1u << 2,
    PositionZ = 1u << 3,
    RotationX = 1u << 4,
    RotationY = 1u << 5,
    RotationZ = 1u << 6,
    Position = (1u << 1) | (1u << 2) | (1u << 3),
    Rotation = (1u << 4) | (1u << 5) | (1u << 6),
    All = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

/// Union of lock flags.
constexpr BodyLocks operator|(BodyLocks a, BodyLocks b)
{
    return static_cast<BodyLocks>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// True when `flags` holds every flag of `test`.
constexpr bool HasLock(BodyLocks flags, BodyLocks test)
{
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(test)) ==
           static_cast<std::uint32_t>(test);
}

/// A body simulated by the physics world while it is enabled and its object active.
class RigidBody final : public Component
{
public:
    /// Axes the body may not move along or turn about.
    using Locks = BodyLocks;

    ~RigidBody() override;

    float mass() const { return m_mass; }
    /// Mass in kilograms; values below 1e-7 are raised to it.
    void SetMass(float mass);
    /// Linear damping per second: each step scales the velocity by 1 / (1 + drag * dt).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular damping per second, same rule as drag.
    float spinDrag() const { return m_angularDrag; }
    void SetSpinDrag(float angularDrag);
    /// Whether the world's gravity (Physics::gravity) pulls this body.
    bool usesGravity() const { return m_useGravity; }
    void SetUsesGravity(bool useGravity);
    /// True for a driven (kinematic) body: moved only by its transform or MoveKinematic/TurnKinematic,
    /// never by forces.
    bool isDriven() const { return m_isDriven; }
    void SetIsDriven(bool isDriven);
    Locks locks() const { return m_locks; }
    void SetLocks(Locks locks);

    /// Velocity in units per second (a kinematic body's is derived from its last move).
    Vector3 velocity() const;
    /// Sets the velocity at once and wakes the body; ignored for kinematic bodies.
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second about the world axes.
    Vector3 spin() const;
    void SetSpin(const Vector3& angularVelocity);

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
    void MoveKinematic(const Vector3& position);
    /// Turns the body to `rotation` during the next physics step; see MoveKinematic.
    void TurnKinematic(const Quaternion& rotation);

    /// Pushes the centre of mass; Force and Acceleration act during the next step, the others at once.
    void ApplyForce(const Vector3& force, ForceKind mode = ForceKind::Force);
    /// Pushes at a world point (turning the body as well); modes as ApplyForce.
    void ApplyForceAt(const Vector3& force, const Vector3& worldPoint, ForceKind mode = ForceKind::Force);
    /// Turns the body about a world axis; Acceleration and VelocityChange ignore the inertia.
    void ApplyTorque(const Vector3& torque, ForceKind mode = ForceKind::Force);
    /// Blast at `explosionPosition`: a push of `explosionForce` scaled by (1 - distance / radius) at the
    /// body's collider point nearest the blast, directed from the blast centre lowered by
    /// `upwardsModifier`; nothing beyond the radius (a radius of 0 reaches everywhere at full force).
    void ApplyExplosion(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                        float upwardsModifier = 0.0f, ForceKind mode = ForceKind::Force);

    /// True when the world has put the body to rest (it wakes on forces, velocity changes and contacts).
    bool IsSleeping() const;
    /// Puts the body to rest now, stopping it.
    void Sleep();
    /// Wakes the body.
    void Wake();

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
    bool m_isDriven = false;
    bool m_hasCenterOfMass = false;
    Locks m_locks = Locks::None;
    Vector3 m_centerOfMass;
    Vector3 m_velocity;        ///< kept while the body is out of the world
    Vector3 m_angularVelocity; ///< kept while the body is out of the world
};

} // namespace Engine
