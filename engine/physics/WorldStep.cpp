// One physics step: bring the world to the transforms, simulate, write the bodies back, then find the
// trigger overlaps and solid contacts and hand them to ContactDispatch.

#include "engine/physics/detail/WorldState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

// Bullet keeps contact points up to 2 cm apart; only those this close count as touching.
constexpr float TouchDistance = 0.005f;

// Compares exactly, with no tolerance, so even the smallest edit of a transform counts as a move.
// This works because WriteBack stores the pose as read back from the transform. The signature is
// left out; SyncColliders compares it separately.
bool SamePose(const ChainPose& a, const ChainPose& b)
{
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

/// Bullet damps by (1 - d)^dt; this d gives the 1 / (1 + drag * dt) per step that our drag promises.
btScalar DampingFor(float drag, float dt)
{
    // Without drag there is nothing to damp, and a zero dt would divide by zero below.
    if (drag <= 0.0f || dt <= 0.0f)
    {
        return 0.0f;
    }
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 2 and dt 0.5, d is 1 - 2^-2 = 0.75,
    // and Bullet's 0.25^0.5 gives back the wanted 1 / (1 + 1) = 0.5.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Number of ancestors: 0 for a root, 1 for its child. WriteBack sorts by it.
int Depth(const SceneObject* object)
{
    int depth = 0;
    for (; object->parent(); object = object->parent())
    {
        ++depth;
    }
    return depth;
}

// Picks the solid whose surface or volume lies closest to a world point, for contacts that name no
// child. Squared lengths are enough for comparing. On a tie the earlier solid stays, and Attach
// keeps solids sorted by order. Null for a collider with its own object or a body without solids.
ColliderState* NearestSolid(const ProxyOwner* owner, const Vector3& point)
{
    if (!owner || !owner->body)
    {
        return nullptr;
    }
    ColliderState* nearest = nullptr;
    float best = 0.0f;
    for (ColliderState* solid : owner->body->solids)
    {
        const float distance =
            (ShapeGeometry::ClosestPoint(solid->worldShape, point) - point).LengthSquared();
        if (!nearest || distance < best)
        {
            nearest = solid;
            best = distance;
        }
    }
    return nearest;
}

// The Bullet object that carries this collider: its own for static colliders and triggers,
// otherwise its body's. The result can be null while that object has not been built, so callers
// check it.
btCollisionObject* ObjectOf(ColliderState& state)
{
    return state.HasOwnObject() ? state.object.get()
                                : static_cast<btCollisionObject*>(state.body->body.get());
}

/// Contact points of one collider pair as the two stand now.
struct PairPoints final : btCollisionWorld::ContactResultCallback
{
    // Holds references to both records, so they must outlive the test. The threshold lets Bullet
    // report points that are slightly apart, not just penetrating ones.
    PairPoints(const ColliderState& first, const ColliderState& second) : a(first), b(second)
    {
        m_closestDistanceThreshold = TouchDistance;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override
    {
        const ColliderState* c0 = ColliderAt(OwnerOf(wrap0->getCollisionObject()), index0);
        const ColliderState* c1 = ColliderAt(OwnerOf(wrap1->getCollisionObject()), index1);
        const bool direct = c0 == &a && c1 == &b;
        // Testing a body's object tests its whole compound, so points of sibling colliders arrive
        // here too and are dropped. Bullet may hand the pair over in either order; the sign below
        // makes the normal point towards a in both cases.
        if ((direct || (c0 == &b && c1 == &a)) && point.getDistance() <= TouchDistance)
        {
            // The normal points towards the first wrapper's object.
            const Vector3 normal = FromBt(point.m_normalWorldOnB) * (direct ? 1.0f : -1.0f);
            const Vector3 where =
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            points.push_back({where, normal, point.getDistance()});
        }
        return 0;
    }
    const ColliderState& a;
    const ColliderState& b;
    std::vector<ContactPoint> points;
};

} // namespace

void PhysicsWorld::Impl::MoveOwnObject(ColliderState& state, const ChainPose& pose)
{
    state.pose = pose;
    state.syncedTick = Transform::ChangeClock();
    state.worldShape = ShapeGeometry::Place(state.localShape, pose.position, pose.rotation);
    const btTransform placed = ToBt(state.worldShape.center, state.worldShape.rotation);
    state.object->setWorldTransform(placed);
    state.object->setInterpolationWorldTransform(placed);
    // Updating the box also finds the new broadphase pairs at once, so trigger tests see them this step.
    world->updateSingleAabb(state.object.get());
}

void PhysicsWorld::Impl::SyncColliders()
{
    for (BodyState* body : worldBodies)
    {
        // A body whose chain of transforms did not change since its pose was read keeps its scale.
        body->scaleChanged = false;
        if (body->object->transform().ChangedSince(body->syncedTick))
        {
            const Vector3 scale = ShapeGeometry::WorldPose(body->object->transform()).scale;
            body->scaleChanged = scale != body->pose.scale;
            body->pose.scale = scale;
        }
    }
    for (auto& holder : colliders)
    {
        ColliderState& state = *holder;
        if (state.attachDirty)
        {
            continue;
        }
        if (state.collider->sceneObject().layer() != state.layer)
        {
            state.attachDirty = true; // a new layer changes its pairs: rebuild it
            state.objectDirty = true;
            if (state.body && !state.trigger)
            {
                state.body->dirty = true;
            }
            structureDirty = true;
            continue;
        }
        if (state.HasOwnObject())
        {
            if (state.objectDirty)
            {
                continue;
            }
            // Nothing in its chain moved since its pose was taken: most colliders of a level, each step.
            if (state.poseKnown && !state.collider->transform().ChangedSince(state.syncedTick))
            {
                continue;
            }
            const ChainPose pose = ShapeGeometry::WorldPose(state.collider->transform());
            if (pose.signature != state.pose.signature)
            {
                state.attachDirty = true; // moved under another parent: maybe under a body now
                state.objectDirty = true;
                structureDirty = true;
                continue;
            }
            if (state.poseKnown && SamePose(pose, state.pose))
            {
                state.syncedTick = Transform::ChangeClock();
                continue;
            }
            if (!state.collider->LocalShape(pose.scale).SameExtent(state.localShape))
            {
                state.objectDirty = true;
                structureDirty = true;
                continue;
            }
            MoveOwnObject(state, pose);
            continue;
        }
        const Transform& bodyTransform = state.body->object->transform();
        if (state.poseKnown && !state.body->scaleChanged &&
            !state.collider->transform().ChangedSince(state.syncedTick, &bodyTransform))
        {
            continue; // unmoved within its body
        }
        ChainPose relative;
        const bool below = ShapeGeometry::PoseRelativeTo(state.collider->transform(), bodyTransform,
                                                         state.body->pose.scale, relative);
        if (!below || relative.signature != state.pose.signature)
        {
            state.attachDirty = true;
            structureDirty = true;
            continue;
        }
        if (!SamePose(relative, state.pose))
        {
            state.body->dirty = true; // moved or resized within its body
            structureDirty = true;
            continue;
        }
        state.syncedTick = Transform::ChangeClock();
    }
}

// Applies move targets of bodies that are not in the Bullet world, which are kinematic bodies
// without solids. It runs before SyncColliders, so their triggers are found at the new place in
// the same step.
void PhysicsWorld::Impl::MoveDetachedBodies()
{
    for (BodyState* state : movers)
    {
        if (state->inWorld)
        {
            continue; // swept during the step by SyncBodies
        }
        // Nothing to sweep: a body out of the world just goes there, before its triggers are placed.
        Transform& transform = state->object->transform();
        if (state->hasTargetPosition)
        {
            transform.SetPosition(state->targetPosition);
        }
        if (state->hasTargetRotation)
        {
            transform.SetRotation(state->targetRotation);
        }
        // Cleared once applied, so a body listed twice is not moved again.
        state->hasTargetPosition = state->hasTargetRotation = false;
    }
    movers.clear();
}

void PhysicsWorld::Impl::SyncBodies(bool applyMoves)
{
    for (BodyState* holder : worldBodies)
    {
        BodyState& state = *holder;
        state.movedThisStep = false;
        const bool pending = applyMoves && (state.hasTargetPosition || state.hasTargetRotation);
        if (!pending && !state.object->transform().ChangedSince(state.syncedTick))
        {
            continue; // where it was left: neither moved by code nor by a pending move
        }
        ChainPose pose = ShapeGeometry::WorldPose(state.object->transform());
        bool targeted = false;
        if (applyMoves)
        {
            if (state.hasTargetPosition)
            {
                pose.position = state.targetPosition;
                targeted = true;
            }
            if (state.hasTargetRotation)
            {
                pose.rotation = state.targetRotation;
                targeted = true;
            }
            state.hasTargetPosition = state.hasTargetRotation = false;
        }
        if (!targeted)
        {
            state.syncedTick = Transform::ChangeClock();
        }
        if (SamePose(pose, state.pose) && !targeted)
        {
            continue;
        }
        btRigidBody& body = *state.body;
        const btTransform placed = BodyTransform(state, pose.position, pose.rotation);
        if (state.kinematic)
        {
            // Only the pose is set: Bullet derives the kinematic velocity from the change over the step.
            body.setWorldTransform(placed);
            state.writeTarget = state.writeTarget || targeted;
        }
        else
        {
            body.setCenterOfMassTransform(placed);
            body.setInterpolationWorldTransform(placed);
            body.activate(true);
        }
        world->updateSingleAabb(&body);
        state.pose = pose;
        state.movedThisStep = true;
        for (ColliderState* solid : state.solids)
        {
            solid->worldShape = ShapeGeometry::Place(solid->relativeShape, pose.position, pose.rotation);
        }
    }
}

// Hands the dynamic bodies their gravity, damping and queued spin just before simulating. It must
// come after Flush, since a rebuild puts impossible values into appliedGravity and dampingFor to
// force both to be set again.
void PhysicsWorld::Impl::PrepareBodies(float dt)
{
    for (BodyState* holder : worldBodies)
    {
        BodyState& state = *holder;
        if (state.kinematic)
        {
            continue;
        }
        btRigidBody& body = *state.body;
        const RigidBody& rigidbody = *state.rigidbody;
        const Vector3 wanted = rigidbody.usesGravity() ? gravity : Vector3::Zero();
        if (wanted != state.appliedGravity)
        {
            body.setGravity(ToBt(wanted));
            state.appliedGravity = wanted;
        }
        // Bullet's damping depends on the step length as well as on the drags, so a change of any
        // of the three calls for new values. Keeping the last ones spares two powers per body and
        // step.
        if (state.dampingFor[0] != rigidbody.drag() || state.dampingFor[1] != rigidbody.spinDrag() ||
            state.dampingFor[2] != dt)
        {
            body.setDamping(DampingFor(rigidbody.drag(), dt), DampingFor(rigidbody.spinDrag(), dt));
            state.dampingFor[0] = rigidbody.drag();
            state.dampingFor[1] = rigidbody.spinDrag();
            state.dampingFor[2] = dt;
        }
        if (state.pendingAngularAcceleration != Vector3::Zero())
        {
            // An acceleration of 10 over a step of 0.02 adds 0.2 to the angular velocity. The
            // angular factor is 0 on locked axes, so these gain no spin.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(state.pendingAngularAcceleration * dt) * body.getAngularFactor());
            state.pendingAngularAcceleration = Vector3::Zero();
            body.activate(true);
        }
        // Taken before the simulation, since the solver changes the velocity on impact.
        // GatherContacts reports this value as the speed at which the pair met.
        state.impactVelocity = FromBt(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack()
{
    // Parents first, so that a child body's world pose is written under its parent's new pose.
    std::vector<std::pair<int, BodyState*>>& moving = writeOrder;
    moving.clear();
    for (BodyState* state : worldBodies)
    {
        if (state->kinematic)
        {
            state->impactVelocity = FromBt(state->body->getLinearVelocity());
            if (state->writeTarget)
            {
                moving.emplace_back(Depth(state->object), state);
            }
        }
        else if (state->body->isActive())
        {
            moving.emplace_back(Depth(state->object), state);
        }
    }
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, state] : moving)
    {
        Transform& transform = state->object->transform();
        if (state->kinematic)
        {
            transform.SetPosition(state->pose.position);
            transform.SetRotation(state->pose.rotation);
            state->writeTarget = false;
        }
        else
        {
            Vector3 position;
            Quaternion rotation;
            ObjectPose(*state, position, rotation);
            transform.SetPosition(position);
            transform.SetRotation(rotation);
        }
        // Read back what the transform holds, so the next sync compares like with like.
        state->pose = ShapeGeometry::WorldPose(transform);
        state->syncedTick = Transform::ChangeClock();
        state->movedThisStep = true;
    }
}

// Brings world shapes, triggers and broadphase boxes to the poses after the step. It needs the
// transforms from WriteBack and must run before GatherContacts, which tests exactly these shapes
// and pairs.
void PhysicsWorld::Impl::RefreshAfterStep()
{
    for (BodyState* state : worldBodies)
    {
        if (!state->movedThisStep)
        {
            continue;
        }
        for (ColliderState* solid : state->solids)
        {
            solid->worldShape =
                ShapeGeometry::Place(solid->relativeShape, state->pose.position, state->pose.rotation);
        }
        for (ColliderState* trigger : state->triggers)
        {
            // A trigger waiting for a rebuild, or without an object yet, is left to the next
            // Flush.
            if (!trigger->objectDirty && trigger->object)
            {
                MoveOwnObject(*trigger, ShapeGeometry::WorldPose(trigger->collider->transform()));
            }
        }
        // Bullet computed the boxes before it moved the bodies; with the old box, a trigger
        // reached in this very step could be missing from the overlapping pairs.
        world->updateSingleAabb(state->body.get());
    }
}

// Replaces the points of a new contact by a fresh test of the two objects. If that test finds
// nothing, for instance because the bodies have bounced apart, the manifold's points stay, so the
// contact is still reported with a place.
void PhysicsWorld::Impl::RefreshContactPoints(SolidContact& contact)
{
    // The manifold describes the pair before the step moved it; a new contact is reported as it stands
    // after the step, so that its point lies on the surfaces even after a fast impact.
    ColliderState* a = contact.a ? contact.a->m_state : nullptr;
    // A collider's state pointer is null once its record is gone, so both are checked before use.
    ColliderState* b = contact.b ? contact.b->m_state : nullptr;
    if (!a || !b || !ObjectOf(*a) || !ObjectOf(*b))
    {
        return;
    }
    PairPoints fresh(*a, *b);
    world->contactPairTest(ObjectOf(*a), ObjectOf(*b), fresh);
    if (!fresh.points.empty())
    {
        contact.pointsForA = std::move(fresh.points);
    }
}

void PhysicsWorld::Impl::GatherContacts()
{
    contacts.BeginStep();
    // Trigger pairs: Bullet found the candidates (overlapping boxes); the exact test is ours.
    auto forEachCollider = [](const ProxyOwner& owner, auto&& visit)
    {
        if (owner.collider)
        {
            visit(*owner.collider);
            return;
        }
        for (ColliderState* solid : owner.body->solids)
        {
            visit(*solid);
        }
    };
    btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        const ProxyOwner* first = OwnerOf(pairs[i].m_pProxy0);
        const ProxyOwner* second = OwnerOf(pairs[i].m_pProxy1);
        const auto passesThrough = [](const ProxyOwner* owner)
        { return owner->collider && owner->collider->trigger; };
        if (!first || !second || (!passesThrough(first) && !passesThrough(second)))
        {
            continue;
        }
        forEachCollider(*first,
                        [&](ColliderState& a)
                        {
                            forEachCollider(*second,
                                            [&](ColliderState& b)
                                            {
                                                if ((!a.trigger && !b.trigger) || !Present(a) ||
                                                    !Present(b) || !PairAllowed(a, b) ||
                                                    !ShapeGeometry::Overlap(a.worldShape, b.worldShape))
                                                {
                                                    return;
                                                }
                                                contacts.Overlapping(*a.collider, a.order, *b.collider,
                                                                     b.order);
                                            });
                        });
    }

    // Solid pairs: the contact manifolds Bullet kept through the step. Only a pair that begins touching
    // gathers its points; one that goes on touching is only marked as still there.
    auto velocityOf = [](const ColliderState& state)
    { return state.body ? state.body->impactVelocity : Vector3::Zero(); };
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
    {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const ProxyOwner* owner0 = OwnerOf(manifold->getBody0());
        const ProxyOwner* owner1 = OwnerOf(manifold->getBody1());
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // An early contact that stopped the bodies short of each other counts as touching too.
            if (point.getDistance() > TouchDistance && point.getAppliedImpulse() <= 0)
            {
                continue;
            }
            ColliderState* c0 = ColliderAt(owner0, point.m_index0);
            ColliderState* c1 = ColliderAt(owner1, point.m_index1);
            // A swept contact names no child of a compound: the child nearest the contact it is.
            c0 = c0 ? c0 : NearestSolid(owner0, FromBt(point.getPositionWorldOnA()));
            c1 = c1 ? c1 : NearestSolid(owner1, FromBt(point.getPositionWorldOnB()));
            if (!c0 || !c1 || c0 == c1 || !Present(*c0) || !Present(*c1) || !PairAllowed(*c0, *c1))
            {
                continue;
            }
            const bool zeroFirst = c0->order < c1->order;
            ColliderState& low = zeroFirst ? *c0 : *c1;
            ColliderState& high = zeroFirst ? *c1 : *c0;
            SolidContact* fresh = contacts.Touching(*low.collider, low.order, *high.collider, high.order,
                                                    velocityOf(low), velocityOf(high));
            if (!fresh)
            {
                continue;
            }
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(point.m_normalWorldOnB) * (zeroFirst ? 1.0f : -1.0f);
            const Vector3 where =
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            fresh->pointsForA.push_back({where, normal, point.getDistance()});
        }
    }
    for (SolidContact& contact : contacts.NewTouches())
    {
        RefreshContactPoints(contact);
        std::stable_sort(contact.pointsForA.begin(), contact.pointsForA.end(),
                         [](const ContactPoint& x, const ContactPoint& y)
                         { return x.separation < y.separation; });
    }
    contacts.EndStep();
}

// Runs one fixed step. The order matters: structure first, then transforms and the rebuilds they
// cause, then targets and forces, and only after the simulation the write-back and the contacts.
void PhysicsWorld::Step(float deltaSeconds)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(deltaSeconds > 0.0f))
    {
        return;
    }
    Impl& impl = *m_impl;
    impl.Flush();
    impl.MoveDetachedBodies();
    impl.SyncColliders();
    // SyncColliders may have marked bodies and colliders for rebuilding; they must be ready before
    // SyncBodies places them and the simulation runs.
    impl.Flush();
    impl.SyncBodies(true);
    impl.PrepareBodies(deltaSeconds);
    // One internal step of exactly deltaSeconds: the runtime already runs the fixed-step accumulator.
    impl.world->stepSimulation(deltaSeconds, 0, deltaSeconds);
    impl.WriteBack();
    impl.RefreshAfterStep();
    impl.GatherContacts();
}

} // namespace Engine
