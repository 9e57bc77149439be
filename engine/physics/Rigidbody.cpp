/*
 * Turns calls on a body component into requests to the PhysicsWorld that simulates it. Enabling
 * the component registers it, and disabling or destroying it takes it out again. Methods that need
 * the simulation test m_world and m_state first: with both set the world's record is the live one,
 * otherwise velocities go to local fields and pushes, moves and sleep requests are dropped. Mass,
 * kinematic, constraint and centre-of-mass changes reach a registered body through
 * SettingsChanged.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

Rigidbody::~Rigidbody()
{
    if (m_world)
    {
        m_world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable()
{
    Runtime::Current()->Extension<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (m_world)
    {
        m_world->RemoveBody(*this);
    }
}

void Rigidbody::SettingsChanged()
{
    if (m_world && m_state)
    {
        m_world->BodyChanged(*this);
    }
}

void Rigidbody::SetMass(float mass)
{
    // Clamping comes before the comparison so repeated low values do not notify twice: SetMass(0)
    // stores 1e-7, and a second SetMass(0) finds no change.
    mass = Mathf::Max(mass, 1e-7f);
    if (m_mass != mass)
    {
        m_mass = mass;
        SettingsChanged();
    }
}

void Rigidbody::SetDrag(float drag)
{
    m_drag = Mathf::Max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    m_angularDrag = Mathf::Max(angularDrag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    if (m_isKinematic != isKinematic)
    {
        m_isKinematic = isKinematic;
        SettingsChanged();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    if (m_constraints != constraints)
    {
        m_constraints = constraints;
        SettingsChanged();
    }
}

Vector3 Rigidbody::velocity() const
{
    return m_world && m_state ? m_world->Velocity(*this) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    // The kinematic test comes first, so the call is ignored even while the body is out of the
    // world. After it exactly one place is written: for a registered body this setter leaves
    // m_velocity untouched.
    if (m_isKinematic)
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

Vector3 Rigidbody::angularVelocity() const
{
    return m_world && m_state ? m_world->AngularVelocity(*this) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (m_isKinematic)
    {
        return;
    }
    if (m_world && m_state)
    {
        m_world->SetAngularVelocity(*this, angularVelocity);
    }
    else
    {
        m_angularVelocity = angularVelocity;
    }
}

Vector3 Rigidbody::centerOfMass() const
{
    if (m_world && m_state)
    {
        return m_world->CenterOfMass(*this);
    }
    // A centre computed from colliders comes from the world alone, so an unregistered body without
    // an override reports zero.
    return m_hasCenterOfMass ? m_centerOfMass : Vector3::Zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& offset)
{
    m_hasCenterOfMass = true;
    m_centerOfMass = offset;
    SettingsChanged();
}

void Rigidbody::ResetCenterOfMass()
{
    if (m_hasCenterOfMass)
    {
        m_hasCenterOfMass = false;
        SettingsChanged();
    }
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    // No scale is applied because the offset is already in world units: at position (5, 0, 0),
    // turned 180 degrees about y, an offset of (1, 0, 0) gives (4, 0, 0).
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const
{
    return transform().position();
}

Quaternion Rigidbody::rotation() const
{
    return transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (m_world && m_state)
    {
        // A null rotation marks that half of the pose as not requested; MoveRotation passes the
        // null the other way round.
        m_world->Move(*this, &position, nullptr);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (m_world && m_state)
    {
        m_world->Move(*this, nullptr, &rotation);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyForce(*this, force, nullptr, mode);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyForce(*this, force, &worldPoint, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (m_world && m_state)
    {
        m_world->ApplyTorque(*this, torque, mode);
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode)
{
    if (!m_world || !m_state || m_isKinematic)
    {
        return;
    }
    const Vector3 nearest = m_world->ClosestPointOnBody(*this, explosionPosition);
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius)
    {
        return;
    }
    // A blast of force 100 and radius 10 at distance 4 has falloff 0.6 and pushes with 60. A
    // radius of zero or less skips both the cutoff and the division.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // The direction is taken from a centre lowered by the modifier, so the blast also lifts; the reach
    // above was measured from the real centre.
    const Vector3 lowered = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 direction = nearest - lowered;
    // A blast inside the body can make nearest coincide with the lowered centre, which leaves no
    // direction to normalise. The push then goes towards the centre of mass, or straight up if
    // that coincides too.
    if (direction.sqrMagnitude() < 1e-12f)
    {
        direction = worldCenterOfMass() - lowered;
    }
    if (direction.sqrMagnitude() < 1e-12f)
    {
        direction = Vector3::Up();
    }
    AddForceAtPosition(direction.normalized() * (explosionForce * falloff), nearest, mode);
}

bool Rigidbody::IsSleeping() const
{
    return m_world && m_state && m_world->IsSleeping(*this);
}

void Rigidbody::Sleep()
{
    if (m_world && m_state)
    {
        m_world->Sleep(*this);
    }
}

void Rigidbody::WakeUp()
{
    if (m_world && m_state)
    {
        m_world->WakeUp(*this);
    }
}

} // namespace Engine
