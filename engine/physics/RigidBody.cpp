/*
 * Holds a body's settings and passes motion calls on to its PhysicsWorld while it is registered.
 * OnEnable registers the body, and OnDisable or the destructor unregisters it. Since m_world stays
 * set after that, m_state is what tells whether the world has a record now, and calls are
 * forwarded only when both are set. While unregistered, velocities are kept in fields here,
 * whereas forces, moves and sleep calls are dropped.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

RigidBody::~RigidBody()
{
    if (m_world)
    {
        // Does nothing if OnDisable has already unregistered the body, because RemoveBody returns
        // when m_state is null.
        m_world->RemoveBody(*this);
    }
}

void RigidBody::OnEnable()
{
    Runtime::Current()->Extension<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisable()
{
    if (m_world)
    {
        m_world->RemoveBody(*this);
    }
}

void RigidBody::SettingsChanged()
{
    if (m_world && m_state)
    {
        m_world->BodyChanged(*this);
    }
}

void RigidBody::SetMass(float mass)
{
    // Clamped before the comparison, so setting 0 twice counts as one change. Bullet treats a mass
    // of 0 as a static body, which the lower limit avoids.
    mass = Math::Max(mass, 1e-7f);
    if (m_mass != mass)
    {
        m_mass = mass;
        SettingsChanged();
    }
}

void RigidBody::SetDrag(float drag)
{
    // A negative drag would speed the body up: with -1 and a step of 0.02 s, the factor 1 / (1 +
    // drag * dt) is about 1.02.
    m_drag = Math::Max(drag, 0.0f);
}

void RigidBody::SetSpinDrag(float angularDrag)
{
    m_angularDrag = Math::Max(angularDrag, 0.0f);
}

void RigidBody::SetUsesGravity(bool useGravity)
{
    m_useGravity = useGravity;
}

void RigidBody::SetIsDriven(bool isDriven)
{
    if (m_isDriven != isDriven)
    {
        m_isDriven = isDriven;
        SettingsChanged();
    }
}

void RigidBody::SetLocks(Locks locks)
{
    if (m_locks != locks)
    {
        m_locks = locks;
        SettingsChanged();
    }
}

Vector3 RigidBody::velocity() const
{
    return m_world && m_state ? m_world->Velocity(*this) : m_velocity;
}

void RigidBody::SetVelocity(const Vector3& velocity)
{
    if (m_isDriven)
    {
        return;
    }
    if (m_world && m_state)
    {
        m_world->SetVelocity(*this, velocity);
    }
    else
    {
        m_velocity = velocity;
    }
}

Vector3 RigidBody::spin() const
{
    return m_world && m_state ? m_world->AngularVelocity(*this) : m_angularVelocity;
}

void RigidBody::SetSpin(const Vector3& angularVelocity)
{
    if (m_isDriven)
    {
        return;
    }
    if (m_world && m_state)
    {
        m_world->SetSpin(*this, angularVelocity);
    }
    else
    {
        m_angularVelocity = angularVelocity;
    }
}

Vector3 RigidBody::centerOfMass() const
{
    if (m_world && m_state)
    {
        return m_world->CenterOfMass(*this);
    }
    // Without a record there is no computed centre to ask for, so an unset one reads as the
    // object's origin.
    return m_hasCenterOfMass ? m_centerOfMass : Vector3::Zero();
}

void RigidBody::SetCenterOfMass(const Vector3& offset)
{
    m_hasCenterOfMass = true;
    m_centerOfMass = offset;
    SettingsChanged();
}

void RigidBody::ResetCenterOfMass()
{
    if (m_hasCenterOfMass)
    {
        m_hasCenterOfMass = false;
        SettingsChanged();
    }
}

Vector3 RigidBody::worldCenterOfMass() const
{
    // The offset is rotated but not scaled: at position (5, 2, 0), turned 180 degrees about Z, an
    // offset of (0, 1, 0) gives (5, 1, 0).
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 RigidBody::position() const
{
    return transform().position();
}

Quaternion RigidBody::rotation() const
{
    return transform().rotation();
}

void RigidBody::MoveKinematic(const Vector3& position)
{
    if (m_world && m_state)
    {
        // The null rotation leaves a target set earlier by TurnKinematic in place.
        m_world->Move(*this, &position, nullptr);
    }
}

void RigidBody::TurnKinematic(const Quaternion& rotation)
{
    if (m_world && m_state)
    {
        m_world->Move(*this, nullptr, &rotation);
    }
}

void RigidBody::ApplyForce(const Vector3& force, ForceKind mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyForce(*this, force, nullptr, mode);
    }
}

void RigidBody::ApplyForceAt(const Vector3& force, const Vector3& worldPoint, ForceKind mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyForce(*this, force, &worldPoint, mode);
    }
}

void RigidBody::ApplyTorque(const Vector3& torque, ForceKind mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyTorque(*this, torque, mode);
    }
}

void RigidBody::ApplyExplosion(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                               float upwardsModifier, ForceKind mode)
{
    if (!m_world || !m_state || m_isDriven)
    {
        return;
    }
    const Vector3 nearest = m_world->ClosestPointOnBody(*this, explosionPosition);
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius)
    {
        return;
    }
    // With a radius of 10 and a distance of 4 the factor is 0.6, so a force of 500 pushes with
    // 300. At exactly the radius it is 0, and a radius of 0 or less means full force at any
    // distance.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // The direction is taken from a centre lowered by the modifier, so the blast also lifts; the reach
    // above was measured from the real centre.
    const Vector3 lowered = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    // With the blast at the origin, a modifier of 2 and the nearest point at (4, 0, 0), the
    // direction is (4, 2, 0), which tilts the push upwards.
    Vector3 direction = nearest - lowered;
    if (direction.LengthSquared() < 1e-12f)
    {
        // The nearest point can coincide with the lowered centre, leaving no direction to
        // normalize. The centre of mass is tried next, then straight up.
        direction = worldCenterOfMass() - lowered;
    }
    if (direction.LengthSquared() < 1e-12f)
    {
        direction = Vector3::Up();
    }
    ApplyForceAt(direction.Normalized() * (explosionForce * falloff), nearest, mode);
}

bool RigidBody::IsSleeping() const
{
    return m_world && m_state && m_world->IsSleeping(*this);
}

void RigidBody::Sleep()
{
    if (m_world && m_state)
    {
        m_world->Sleep(*this);
    }
}

void RigidBody::Wake()
{
    if (m_world && m_state)
    {
        m_world->Wake(*this);
    }
}

} // namespace Engine
