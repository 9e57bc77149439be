// The physics world's structure: which colliders belong to which body, the pair rules, and the Bullet
// objects made for them. Changes are marked dirty as components come and go and carried out by Flush,
// which every step and query calls first.

#include "engine/physics/detail/WorldState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

constexpr float DefaultFriction = 0.6f;
// Below this speed (units/s, radians/s) for two seconds a body goes to sleep.
constexpr float SleepSpeed = 0.1f;

bool IsIdentity(const btTransform& transform)
{
    return transform.getOrigin().length2() < 1e-12f &&
           std::fabs(std::fabs(transform.getRotation().w()) - 1.0f) < 1e-7f;
}

/// Pair filter of the broadphase: the layer matrix, static-static pairs, pairs within one body.
struct PairFilter final : btOverlapFilterCallback
{
    explicit PairFilter(const PhysicsWorld::Impl& impl) : m_impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const ProxyOwner* a = OwnerOf(proxy0);
        const ProxyOwner* b = OwnerOf(proxy1);
        return a && b && m_impl.ProxiesMayMeet(*a, *b);
    }
    const PhysicsWorld::Impl& m_impl;
};

// Triggers never reach the narrow phase: their overlaps are computed by hand after the step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
    {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The layer matrix for the children of compounds, which share one broadphase entry.
bool ChildShapesMayMeet(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    const auto* a = static_cast<const ColliderState*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderState*>(shape1->getUserPointer());
    return !a || !b || (((*a->collides)[static_cast<std::size_t>(a->layer)] >> b->layer) & 1u) != 0;
}

// Bullet's pools of contact manifolds and pair algorithms, made up front, hold 4096 of each by default:
// 3.6 MB for a world whose busiest level has a few dozen bodies touching. Smaller pools, which Bullet
// tops up from the heap should a moment ever need more.
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

} // namespace

PhysicsWorld::Impl::Impl(Runtime& owner)
    : runtime(owner), configuration(MakeConfiguration()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())),
      filter(std::make_unique<PairFilter>(*this))
{
    collides.fill(0xFFFFFFFFu);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher->setNearCallback(&NearCallback);
    world->setGravity(btVector3(0, 0, 0));
    // Static colliders and triggers are moved by hand and their boxes updated then; Bullet need not
    // refresh hundreds of boxes that did not move.
    world->setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
}

PhysicsWorld::Impl::~Impl()
{
    // Every component is gone before its runtime's world; whatever is left is let go here, before the
    // Bullet world that still refers to it.
    contacts.Clear();
    for (auto& state : colliders)
    {
        if (state)
        {
            RemoveOwnObject(*state);
            state->collider->m_state = nullptr;
            state->collider->m_world = nullptr;
        }
    }
    for (auto& state : bodies)
    {
        if (state)
        {
            if (state->inWorld)
            {
                world->removeRigidBody(state->body.get());
            }
            state->rigidbody->m_state = nullptr;
            state->rigidbody->m_world = nullptr;
        }
    }
    colliders.clear();
    bodies.clear();
}

bool PhysicsWorld::Impl::PairAllowed(const ColliderState& a, const ColliderState& b) const
{
    if ((a.body && a.body == b.body) || (!a.body && !b.body) || !LayersCollide(a.layer, b.layer))
    {
        return false;
    }
    if (a.trigger || b.trigger)
    {
        return true;
    }
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

bool PhysicsWorld::Impl::ProxiesMayMeet(const ProxyOwner& a, const ProxyOwner& b) const
{
    if (a.collider && b.collider)
    {
        return PairAllowed(*a.collider, *b.collider);
    }
    if (a.body && b.body)
    {
        return a.body != b.body && !a.body->solids.empty() && !b.body->solids.empty() &&
               (!a.body->kinematic || !b.body->kinematic) && (a.body->collidesWith & b.body->layerBits) != 0;
    }
    const BodyState& body = a.body ? *a.body : *b.body;
    const ColliderState& other = a.collider ? *a.collider : *b.collider;
    if (body.solids.empty() || other.body == &body || ((body.collidesWith >> other.layer) & 1u) == 0)
    {
        return false;
    }
    // A kinematic body's solids meet only dynamic bodies and triggers.
    return other.trigger || !body.kinematic;
}

BodyState* PhysicsWorld::Impl::FindBody(const SceneObject& object) const
{
    for (const SceneObject* walk = &object; walk; walk = walk->parent())
    {
        if (auto it = bodyByObject.find(walk); it != bodyByObject.end())
        {
            return it->second;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderState& state)
{
    if (state.object && state.object->getBroadphaseHandle())
    {
        world->removeCollisionObject(state.object.get());
    }
}

void PhysicsWorld::Impl::DetachFromBody(ColliderState& state)
{
    BodyState* body = state.body;
    if (!body)
    {
        return;
    }
    if (auto it = std::find(body->solids.begin(), body->solids.end(), &state); it != body->solids.end())
    {
        body->solids.erase(it);
        // The compound keeps the shape until the rebuild; it must not point back at this record.
        if (state.childIndex >= 0 && state.childIndex < static_cast<int>(body->childShapes.size()))
        {
            body->childShapes[static_cast<std::size_t>(state.childIndex)]->setUserPointer(nullptr);
        }
        body->dirty = true;
        structureDirty = true;
    }
    std::erase(body->triggers, &state);
    state.body = nullptr;
    state.childIndex = -1;
}

void PhysicsWorld::Impl::Attach(ColliderState& state)
{
    state.attachDirty = false;
    BodyState* body = FindBody(state.collider->sceneObject());
    const bool trigger = state.collider->passesThrough();
    const int layer = state.collider->sceneObject().layer();
    if (body == state.body && trigger == state.trigger && layer == state.layer && !state.objectDirty)
    {
        return;
    }
    DetachFromBody(state);
    RemoveOwnObject(state);
    state.trigger = trigger;
    state.layer = layer;
    state.body = body;
    state.poseKnown = false;
    if (body && !trigger)
    {
        auto at = std::lower_bound(body->solids.begin(), body->solids.end(), &state,
                                   [](const ColliderState* x, const ColliderState* y)
                                   { return x->order < y->order; });
        body->solids.insert(at, &state);
        body->dirty = true;
        state.objectDirty = false;
        return;
    }
    if (body)
    {
        body->triggers.push_back(&state);
    }
    state.objectDirty = true;
}

void PhysicsWorld::Impl::BuildOwnObject(ColliderState& state)
{
    state.objectDirty = false;
    RemoveOwnObject(state);
    const ChainPose pose = ShapeGeometry::WorldPose(state.collider->transform());
    state.layer = state.collider->sceneObject().layer();
    state.pose = pose;
    state.poseKnown = true;
    state.localShape = state.collider->LocalShape(pose.scale);
    state.worldShape = ShapeGeometry::Place(state.localShape, pose.position, pose.rotation);
    state.shape = MakeShape(state.localShape);
    state.shape->setUserPointer(&state);
    if (!state.object)
    {
        state.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    const btTransform placed = ToBt(state.worldShape.center, state.worldShape.rotation);
    object.setWorldTransform(placed);
    object.setInterpolationWorldTransform(placed);
    int flags = state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (state.trigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setFriction(state.collider->friction());
    object.setRestitution(state.collider->rebound());
    state.owner = ProxyOwner{&state, nullptr};
    object.setUserPointer(&state.owner);
    world->addCollisionObject(&object);
    // Moved by hand only: keep Bullet's own per-step box refresh away from it.
    object.setActivationState(BodyAtRestState);
}

void PhysicsWorld::Impl::RebuildBody(BodyState& state)
{
    state.dirty = false;
    RigidBody& rigidbody = *state.rigidbody;
    btVector3 linear = state.body ? state.body->getLinearVelocity() : ToBt(rigidbody.m_velocity);
    btVector3 angular = state.body ? state.body->getAngularVelocity() : ToBt(rigidbody.m_angularVelocity);
    if (state.inWorld)
    {
        world->removeRigidBody(state.body.get());
        state.inWorld = false;
    }
    worldBodiesDirty = true;
    state.kinematic = rigidbody.isDriven();
    state.pose = ShapeGeometry::WorldPose(state.object->transform());

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(state.solids.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btScalar> masses;
    state.layerBits = 0;
    state.collidesWith = 0;
    for (std::size_t i = 0; i < state.solids.size(); ++i)
    {
        ColliderState& solid = *state.solids[i];
        ChainPose relative;
        if (!ShapeGeometry::PoseRelativeTo(solid.collider->transform(), state.object->transform(),
                                           state.pose.scale, relative))
        {
            solid.attachDirty = true; // moved out from under the body: attached again at the next round
            structureDirty = true;
        }
        solid.layer = solid.collider->sceneObject().layer();
        solid.pose = relative;
        solid.poseKnown = true;
        solid.localShape = solid.collider->LocalShape(relative.scale);
        solid.relativeShape = ShapeGeometry::Place(solid.localShape, relative.position, relative.rotation);
        solid.worldShape =
            ShapeGeometry::Place(solid.relativeShape, state.pose.position, state.pose.rotation);
        solid.childIndex = static_cast<int>(i);
        auto shape = MakeShape(solid.localShape);
        shape->setUserPointer(&solid);
        compound->addChildShape(ToBt(solid.relativeShape.center, solid.relativeShape.rotation), shape.get());
        masses.push_back(ShapeGeometry::Volume(solid.localShape));
        shapes.push_back(std::move(shape));
        state.layerBits |= 1u << solid.layer;
        state.collidesWith |= collides[static_cast<std::size_t>(solid.layer)];
    }

    // Mass spreads over the colliders by volume, as with one density throughout.
    const btScalar mass = rigidbody.mass();
    btVector3 inertia(0.1f * mass, 0.1f * mass,
                      0.1f * mass); // a ball of radius 0.5 when there is no collider
    btTransform principal = btTransform::getIdentity();
    if (!shapes.empty())
    {
        btScalar total = 0;
        for (btScalar volume : masses)
        {
            total += volume;
        }
        for (btScalar& share : masses)
        {
            share = total > 0 ? mass * share / total : mass / btScalar(masses.size());
        }
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    }
    if (rigidbody.m_hasCenterOfMass)
    {
        principal.setOrigin(ToBt(rigidbody.m_centerOfMass));
    }
    const btTransform toPrincipal = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
    {
        compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    state.principalOrigin = FromBt(principal.getOrigin());
    state.principalRotation = FromBt(principal.getRotation());

    if (!state.placeholder)
    {
        state.placeholder = std::make_unique<btSphereShape>(0.05f);
    }
    btCollisionShape* collisionShape = state.placeholder.get();
    float inscribed = 0.0f; // radius of a ball inside the body's lone collider
    if (shapes.size() == 1 && IsIdentity(compound->getChildTransform(0)))
    {
        // A lone collider at the centre of mass is the body's shape itself: Bullet tests a compound's
        // children only once their boxes overlap, so a compound gets no early contact and sinks into
        // what it hits at speed.
        collisionShape = shapes.front().get();
        const ShapePose& lone = state.solids.front()->localShape;
        inscribed = lone.kind == ShapeKind::Box
                        ? std::min({lone.halfExtents.x, lone.halfExtents.y, lone.halfExtents.z})
                        : lone.radius;
    }
    else if (!shapes.empty())
    {
        collisionShape = compound.get();
    }
    if (!state.body)
    {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collisionShape, inertia);
        state.body = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& body = *state.body;
    body.setCollisionShape(collisionShape);
    state.compound = std::move(compound);
    state.childShapes = std::move(shapes);

    const RigidBody::Locks constraints = rigidbody.locks();
    const auto freeAxis = [constraints](RigidBody::Locks flag)
    { return HasLock(constraints, flag) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(freeAxis(RigidBody::Locks::PositionX),
                                   freeAxis(RigidBody::Locks::PositionY),
                                   freeAxis(RigidBody::Locks::PositionZ)));
    body.setAngularFactor(btVector3(freeAxis(RigidBody::Locks::RotationX),
                                    freeAxis(RigidBody::Locks::RotationY),
                                    freeAxis(RigidBody::Locks::RotationZ)));
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet gives a body one surface: that of its first solid collider.
    const Collider* surface = state.solids.empty() ? nullptr : state.solids.front()->collider;
    body.setFriction(surface ? surface->friction() : DefaultFriction);
    body.setRestitution(surface ? surface->rebound() : 0.0f);
    body.setSleepingThresholds(SleepSpeed, SleepSpeed);
    if (state.kinematic)
    {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        linear.setZero();
        angular.setZero();
    }
    else
    {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Moving more than a quarter of its size in a step, a convex body sweeps a ball ahead of itself and
    // gets a contact before it arrives, instead of sinking into (or through) what it meets.
    const bool sweeps = !state.kinematic && inscribed > ShapeMinExtent;
    body.setCcdMotionThreshold(sweeps ? std::max(0.005f, 0.25f * inscribed) : 0.0f);
    body.setCcdSweptSphereRadius(sweeps ? inscribed : 0.0f);
    body.setCenterOfMassTransform(BodyTransform(state, state.pose.position, state.pose.rotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    body.updateInertiaTensor();
    state.appliedGravity = Vector3(1e30f, 0.0f, 0.0f);
    state.dampingFor[2] = -1.0f;
    state.owner = ProxyOwner{nullptr, &state};
    body.setUserPointer(&state.owner);
    // A kinematic body without solids has nothing to push; keeping it out spares the step.
    if (!state.kinematic || !state.solids.empty())
    {
        world->addRigidBody(&body);
        state.inWorld = true;
    }
}

void PhysicsWorld::Impl::Compact()
{
    if (holes)
    {
        holes = false;
        std::erase_if(colliders, [](const auto& state) { return !state; });
        std::erase_if(bodies, [](const auto& state) { return !state; });
        for (std::size_t i = 0; i < colliders.size(); ++i)
        {
            colliders[i]->slot = i;
        }
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            bodies[i]->slot = i;
        }
    }
    if (worldBodiesDirty)
    {
        worldBodiesDirty = false;
        worldBodies.clear();
        for (const auto& state : bodies)
        {
            if (state->inWorld)
            {
                worldBodies.push_back(state.get());
            }
        }
    }
}

void PhysicsWorld::Impl::Flush()
{
    Compact();
    // A rebuild may find a collider that left its body; the next round attaches it elsewhere.
    for (int round = 0; round < 3 && structureDirty; ++round)
    {
        structureDirty = false;
        if (filtersDirty)
        {
            filtersDirty = false;
            for (auto& state : colliders)
            {
                state->objectDirty = state->HasOwnObject();
            }
            for (auto& state : bodies)
            {
                state->dirty = true;
            }
        }
        if (attachAllDirty)
        {
            attachAllDirty = false;
            for (auto& state : colliders)
            {
                state->attachDirty = true;
            }
        }
        for (auto& state : colliders)
        {
            if (state->attachDirty)
            {
                Attach(*state);
            }
        }
        for (auto& state : bodies)
        {
            if (state->dirty)
            {
                RebuildBody(*state);
            }
        }
        for (auto& state : colliders)
        {
            if (state->objectDirty && state->HasOwnObject() && !state->attachDirty)
            {
                BuildOwnObject(*state);
            }
        }
    }
    Compact();
}

} // namespace Engine
