/*
 * Keeps one record for each registered collider and body, and turns component calls into changes
 * on those records or on Bullet bodies. Registration and settings changes update the records and
 * raise dirty flags; velocity and force calls run Flush first, so that earlier changes count
 * before a Bullet body is read or pushed. Lists in Impl own the records while components hold raw
 * pointers to them, so a component's m_state doubles as its "registered" mark. Steps arrive
 * through the runtime's onPhysicsStep event, which the constructor joins and the destructor
 * leaves.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldState.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace Engine
{

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_impl(std::make_unique<Impl>(runtime))
{
    runtime.onPhysicsStep.Add<&PhysicsWorld::OnPhysicsStep>(this);
}

PhysicsWorld::~PhysicsWorld()
{
    // The handler was added with a raw pointer to this world, so it has to go before the world
    // does. The runtime is reached through m_impl, which is still alive in the destructor body.
    m_impl->runtime.onPhysicsStep.Remove<&PhysicsWorld::OnPhysicsStep>(this);
}

PhysicsWorld& PhysicsWorld::Current()
{
    Runtime* runtime = Runtime::Current();
    assert(runtime && "physics needs a Runtime");
    return runtime->Extension<PhysicsWorld>();
}

void PhysicsWorld::OnPhysicsStep()
{
    Step(Time::stepSeconds());
}

Vector3 PhysicsWorld::gravity() const
{
    return m_impl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    m_impl->gravity = gravity;
}

void PhysicsWorld::SeparateLayers(int layerA, int layerB, bool ignore)
{
    // Both indices must be 0..31 because each serves as a matrix row and as a shift count. A pair
    // already in the wanted state ends the call too, so repeated calls do not mark the world
    // dirty.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31 ||
        AreLayersSeparated(layerA, layerB) == ignore)
    {
        return;
    }
    auto& collides = m_impl->collides;
    // Each pair is stored in both rows, so a lookup gives the same answer in either order.
    // Separating layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5; joining them sets both
    // bits again.
    const auto set = [&](int row, int column)
    {
        std::uint32_t& bits = collides[static_cast<std::size_t>(row)];
        bits = ignore ? bits & ~(1u << column) : bits | (1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    m_impl->filtersDirty = true;
    m_impl->structureDirty = true;
}

bool PhysicsWorld::AreLayersSeparated(int layerA, int layerB) const
{
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
    {
        return false;
    }
    return !m_impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.m_state)
    {
        return;
    }
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    // The record points at the shared matrix instead of copying it, so later SeparateLayers edits
    // show through it.
    state->collides = &m_impl->collides;
    state->order = collider.creationOrder();
    state->trigger = collider.passesThrough();
    state->layer = collider.sceneObject().layer();
    // Taken before push_back, so it is the record's own index: with 4 records in the list, the new
    // one gets slot 4. RemoveCollider uses it to empty the right entry without a search.
    state->slot = m_impl->colliders.size();
    collider.m_state = state.get();
    collider.m_world = this;
    m_impl->colliders.push_back(std::move(state));
    m_impl->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    ColliderState* state = collider.m_state;
    if (!state)
    {
        return;
    }
    // Both calls need the live record, so they come before reset() frees it. Contact pairs are not
    // touched here; ReleaseCollider and ForgetCollider deal with those.
    m_impl->DetachFromBody(*state);
    m_impl->RemoveOwnObject(*state);
    collider.m_state = nullptr;
    // The slot empties now and the list closes up at the next flush, so a level's teardown stays linear.
    m_impl->colliders[state->slot].reset();
    m_impl->holes = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider)
{
    if (ColliderState* state = collider.m_state)
    {
        state->attachDirty = true;
        state->objectDirty = true;
        // Only solid colliders flag their body. The test reads the recorded trigger flag rather
        // than the collider's present one, so a collider just switched from solid to trigger still
        // flags the body it belonged to.
        if (state->body && !state->trigger)
        {
            state->body->dirty = true;
        }
        m_impl->structureDirty = true;
    }
}

void PhysicsWorld::ReleaseCollider(Collider& collider)
{
    m_impl->contacts.ReleaseCollider(collider);
}

void PhysicsWorld::ForgetCollider(Collider& collider)
{
    RemoveCollider(collider);
    // Pairs are looked up by creation order, not by record, so this works after the record is gone
    // and also for a collider that was unregistered earlier.
    m_impl->contacts.Forget(collider.creationOrder());
}

void PhysicsWorld::AddBody(RigidBody& rigidbody)
{
    if (rigidbody.m_state)
    {
        return;
    }
    auto state = std::make_unique<BodyState>();
    state->rigidbody = &rigidbody;
    state->object = &rigidbody.sceneObject();
    state->slot = m_impl->bodies.size();
    rigidbody.m_state = state.get();
    rigidbody.m_world = this;
    // try_emplace leaves an existing entry alone, so the first body on an object stays the one the
    // map finds. The second still gets a record and a slot, which lets RemoveBody promote it
    // later.
    if (!m_impl->bodyByObject.try_emplace(state->object, state.get()).second)
    {
        Log::Warning("A second RigidBody on " + state->object->Name() + " is ignored");
    }
    m_impl->bodies.push_back(std::move(state));
    m_impl->attachAllDirty = true;
    m_impl->structureDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& rigidbody)
{
    BodyState* state = rigidbody.m_state;
    if (!state)
    {
        return;
    }
    // Saves the motion of a dynamic body in the component before the record is freed, so it can
    // still be read while the body is disabled. A kinematic body's velocity comes from its moves
    // and is not saved.
    if (state->body && !state->kinematic)
    {
        rigidbody.m_velocity = FromBt(state->body->getLinearVelocity());
        rigidbody.m_angularVelocity = FromBt(state->body->getAngularVelocity());
    }
    // Bullet's world keeps raw pointers to its bodies, so the body must leave it before the record
    // that owns it is reset below.
    if (state->inWorld)
    {
        m_impl->world->removeRigidBody(state->body.get());
        state->inWorld = false;
        std::erase(m_impl->worldBodies, state);
    }
    // Drops a move still waiting for the next step; otherwise the list would keep a pointer to a
    // freed record.
    std::erase(m_impl->movers, state);
    // The attached colliders point at this record as well. Clearing those pointers keeps them from
    // dangling, and attachDirty marks each collider as needing a new owner.
    for (ColliderState* member : state->solids)
    {
        member->body = nullptr;
        member->childIndex = -1;
        member->attachDirty = true;
    }
    for (ColliderState* member : state->triggers)
    {
        member->body = nullptr;
        member->attachDirty = true;
        member->objectDirty = true;
    }
    // Only the body named in the map gives up the entry; removing an ignored second body leaves
    // the first one in charge.
    if (auto it = m_impl->bodyByObject.find(state->object);
        it != m_impl->bodyByObject.end() && it->second == state)
    {
        m_impl->bodyByObject.erase(it);
        // A second body on the same object, ignored so far, takes over.
        for (const auto& other : m_impl->bodies)
        {
            // Slots emptied by earlier removals are null until the list closes up, and this body's
            // own slot is still filled at this point, so both have to be skipped.
            if (other && other.get() != state && other->object == state->object)
            {
                m_impl->bodyByObject.emplace(state->object, other.get());
                break;
            }
        }
    }
    rigidbody.m_state = nullptr;
    m_impl->bodies[state->slot].reset();
    m_impl->holes = true;
    // Another body further up may now own these colliders, or another body on the same object.
    m_impl->attachAllDirty = true;
    m_impl->structureDirty = true;
}

void PhysicsWorld::BodyChanged(RigidBody& rigidbody)
{
    if (BodyState* state = rigidbody.m_state)
    {
        state->dirty = true;
        m_impl->structureDirty = true;
    }
}

namespace
{
/// The Bullet body of a registered, built rigidbody that forces act on, or nullptr.
btRigidBody* DynamicBody(const RigidBody& rigidbody, const BodyState* state)
{
    // Callers flush first, so pending changes are in place when this is asked. On nullptr,
    // SetVelocity and SetSpin store the value in the component unless it is driven, while the
    // force, torque and sleep calls do nothing.
    if (!state || !state->body || !state->inWorld || state->kinematic || rigidbody.isDriven())
    {
        return nullptr;
    }
    return state->body.get();
}
} // namespace

Vector3 PhysicsWorld::Velocity(const RigidBody& rigidbody) const
{
    m_impl->Flush(); // a body changed to kinematic since reads as one
    const BodyState* state = rigidbody.m_state;
    if (state && state->body)
    {
        return FromBt(state->body->getLinearVelocity());
    }
    return rigidbody.m_velocity;
}

void PhysicsWorld::SetVelocity(RigidBody& rigidbody, const Vector3& velocity)
{
    m_impl->Flush();
    if (btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state))
    {
        // The linear factor is Bullet's multiplier per axis: with (1, 0, 1), a velocity of (3, 4,
        // 5) becomes (3, 0, 5).
        body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
        body->activate(true);
    }
    else if (!rigidbody.isDriven())
    {
        rigidbody.m_velocity = velocity;
    }
}

Vector3 PhysicsWorld::AngularVelocity(const RigidBody& rigidbody) const
{
    m_impl->Flush(); // a body changed to kinematic since reads as one
    const BodyState* state = rigidbody.m_state;
    if (state && state->body)
    {
        return FromBt(state->body->getAngularVelocity());
    }
    return rigidbody.m_angularVelocity;
}

void PhysicsWorld::SetSpin(RigidBody& rigidbody, const Vector3& angularVelocity)
{
    m_impl->Flush();
    if (btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state))
    {
        body->setAngularVelocity(ToBt(angularVelocity) * body->getAngularFactor());
        body->activate(true);
    }
    else if (!rigidbody.isDriven())
    {
        rigidbody.m_angularVelocity = angularVelocity;
    }
}

Vector3 PhysicsWorld::CenterOfMass(const RigidBody& rigidbody)
{
    m_impl->Flush();
    if (const BodyState* state = rigidbody.m_state; state && state->body)
    {
        return state->principalOrigin;
    }
    return rigidbody.m_hasCenterOfMass ? rigidbody.m_centerOfMass : Vector3::Zero();
}

void PhysicsWorld::Move(RigidBody& rigidbody, const Vector3* position, const Quaternion* rotation)
{
    BodyState* state = rigidbody.m_state;
    if (!state)
    {
        return;
    }
    // A body joins the list only when it has no target yet. MoveKinematic followed by
    // TurnKinematic therefore gives one entry with both targets, and a repeated move just replaces
    // the earlier target.
    if (!state->hasTargetPosition && !state->hasTargetRotation)
    {
        m_impl->movers.push_back(state);
    }
    if (position)
    {
        state->targetPosition = *position;
        state->hasTargetPosition = true;
    }
    if (rotation)
    {
        state->targetRotation = Quaternion::Normalize(*rotation);
        state->hasTargetRotation = true;
    }
}

void PhysicsWorld::ApplyForce(RigidBody& rigidbody, const Vector3& force, const Vector3* worldPoint,
                              ForceKind mode)
{
    m_impl->Flush();
    btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state);
    if (!body || force == Vector3::Zero())
    {
        return;
    }
    const btScalar mass = rigidbody.mass();
    btVector3 amount = ToBt(force);
    if (mode == ForceKind::Acceleration || mode == ForceKind::VelocityChange)
    {
        // Bullet divides by the mass again, so multiplying here cancels it out: 9.81 on a body of
        // mass 2 is passed as 19.62 and still changes the velocity at a rate of 9.81.
        amount *= mass;
    }
    const bool atOnce = mode == ForceKind::Impulse || mode == ForceKind::VelocityChange;
    if (worldPoint)
    {
        // Bullet takes the point as a world-oriented offset from the centre of mass; the transform, not
        // Bullet's copy of the pose, says where that centre is now.
        const Transform& transform = rigidbody.transform();
        const Vector3 center =
            transform.position() + transform.rotation() * rigidbody.m_state->principalOrigin;
        const btVector3 offset = ToBt(*worldPoint - center);
        atOnce ? body->applyImpulse(amount, offset) : body->applyForce(amount, offset);
    }
    else
    {
        atOnce ? body->applyCentralImpulse(amount) : body->applyCentralForce(amount);
    }
    // Forces do not wake a sleeping Bullet body by themselves.
    body->activate(true);
}

void PhysicsWorld::ApplyTorque(RigidBody& rigidbody, const Vector3& torque, ForceKind mode)
{
    m_impl->Flush();
    btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state);
    if (!body || torque == Vector3::Zero())
    {
        return;
    }
    switch (mode)
    {
    case ForceKind::Force:
        body->applyTorque(ToBt(torque));
        break;
    case ForceKind::Acceleration:
        // Bullet's applyTorque would bring in the inertia, so the acceleration is gathered in the
        // record instead; several calls add up.
        rigidbody.m_state->pendingAngularAcceleration += torque;
        break;
    case ForceKind::Impulse:
        body->applyTorqueImpulse(ToBt(torque));
        break;
    case ForceKind::VelocityChange:
        // Added directly to the angular velocity, so the inertia plays no part; the angular factor
        // still scales the change on each axis.
        body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque) * body->getAngularFactor());
        break;
    }
    body->activate(true);
}

Vector3 PhysicsWorld::ClosestPointOnBody(RigidBody& rigidbody, const Vector3& point)
{
    m_impl->Flush();
    const BodyState* state = rigidbody.m_state;
    if (!state || state->solids.empty())
    {
        return rigidbody.worldCenterOfMass();
    }
    Vector3 best;
    float bestDistance = Math::Infinity;
    for (const ColliderState* solid : state->solids)
    {
        const Vector3 candidate = solid->collider->ClosestPoint(point);
        // Squared lengths rank the candidates just as true distances would, without a square root.
        // On a tie the earlier collider wins.
        const float distance = (candidate - point).LengthSquared();
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

bool PhysicsWorld::IsSleeping(const RigidBody& rigidbody) const
{
    const BodyState* state = rigidbody.m_state;
    // This query does not flush, so it reports the state as last built. inWorld is tested before
    // the Bullet body is dereferenced, and a kinematic body never counts as sleeping.
    return state && state->inWorld && !state->kinematic &&
           state->body->getActivationState() == BodyAtRestState;
}

void PhysicsWorld::Sleep(RigidBody& rigidbody)
{
    m_impl->Flush();
    if (btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state))
    {
        // The velocities are cleared first so that the body does not resume its old motion when
        // woken.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(BodyAtRestState);
    }
}

void PhysicsWorld::Wake(RigidBody& rigidbody)
{
    m_impl->Flush();
    if (btRigidBody* body = DynamicBody(rigidbody, rigidbody.m_state))
    {
        body->activate(true);
    }
}

std::size_t PhysicsWorld::OverlapCount() const
{
    return m_impl->contacts.OverlapCount();
}

} // namespace Engine
