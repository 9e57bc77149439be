#pragma once
// The physics world's own records, shared by its .cpp files (PhysicsWorld, WorldState, WorldStructure,
// WorldStep, WorldQueries) and by nothing else. It names a few Bullet classes but includes no Bullet
// header: only the back end's .cpp files do.
//
// Each registered collider has a ColliderState. Solid colliders attached to a body are children of that
// body's compound; triggers and static solids have a Bullet object of their own. Each Bullet object's
// user pointer is a ProxyOwner saying which of the two it stands for.

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/ContactDispatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
struct btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
struct btOverlapFilterCallback;
class btQuaternion;
class btTransform;
class btVector3;

namespace Engine
{

class Collider;
class SceneObject;
class RigidBody;
class Runtime;
struct BodyState;
struct ColliderState;

/// What a Bullet collision object stands for: exactly one side is set.
struct ProxyOwner
{
    ColliderState* collider = nullptr; ///< a trigger or a static solid with an object of its own
    BodyState* body = nullptr;         ///< a body's compound of solid colliders
};

/// A layer matrix: bit b of row a is set when layers a and b collide.
using LayerMatrix = std::array<std::uint32_t, 32>;

/// The world's record of a registered collider.
struct ColliderState
{
    ColliderState();
    ~ColliderState();

    /// True for triggers and static solids: they have a Bullet object of their own.
    bool HasOwnObject() const { return trigger || body == nullptr; }

    Collider* collider = nullptr; ///< valid while registered: the collider unregisters before it dies
    const LayerMatrix* collides = nullptr; ///< its world's layer matrix
    std::uint64_t order = 0;
    bool trigger = false;
    int layer = 0;
    BodyState* body = nullptr; ///< the body it is attached to, or nullptr when static
    bool attachDirty = true;   ///< its body, trigger flag, layer or parent may have changed
    bool objectDirty = true;   ///< its own Bullet object must be (re)made
    ChainPose pose;            ///< world pose (own object) or pose relative to the body's object
    bool poseKnown = false;
    std::uint64_t syncedTick = 0; ///< Transform::ChangeClock() when `pose` was last read from the transforms
    ShapePose localShape;         ///< in its object's frame
    ShapePose relativeShape;      ///< body solids: in the body's object frame
    ShapePose worldShape;         ///< as of the last sync or step
    int childIndex = -1;          ///< body solids: index in the compound
    std::size_t slot = 0;         ///< index in the world's collider list
    std::unique_ptr<btCollisionShape> shape;   ///< own object's shape
    std::unique_ptr<btCollisionObject> object; ///< own object
    ProxyOwner owner;
};

/// The world's record of a registered body.
struct BodyState
{
    BodyState();
    ~BodyState();

    RigidBody* rigidbody = nullptr; ///< valid while registered
    SceneObject* object = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; ///< shape of a body without solid colliders
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderState*> solids; ///< compound children, in creation order
    std::vector<ColliderState*> triggers;
    /// The body frame (centre of mass and principal axes) in the object's frame.
    Vector3 principalOrigin;
    Quaternion principalRotation;
    ProxyOwner owner;
    std::size_t slot = 0; ///< index in the world's body list
    bool dirty = true;
    bool inWorld = false;
    bool kinematic = false;
    bool movedThisStep = false;
    bool writeTarget = false;
    std::uint32_t layerBits = 0;    ///< layers of its solids
    std::uint32_t collidesWith = 0; ///< layers any of its solids collides with
    ChainPose pose;                 ///< its object's pose as last applied or written
    std::uint64_t syncedTick = 0;   ///< Transform::ChangeClock() when `pose` last matched the transform
    bool scaleChanged = false;      ///< its object's world scale changed at this step's sync
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    Vector3 pendingAngularAcceleration;
    Vector3 impactVelocity;
    Vector3 appliedGravity{1e30f, 0.0f, 0.0f};
    float dampingFor[3] = {-1.0f, -1.0f, -1.0f}; ///< drag, angular drag and dt of the damping in use
};

/// Conversions between our math types and Bullet's.
btVector3 ToBt(const Vector3& v);
btQuaternion ToBt(const Quaternion& q);
btTransform ToBt(const Vector3& position, const Quaternion& rotation);
Vector3 FromBt(const btVector3& v);
Quaternion FromBt(const btQuaternion& q);
/// The Bullet pose of a body whose object stands at `position`, `rotation`.
btTransform BodyTransform(const BodyState& state, const Vector3& position, const Quaternion& rotation);
/// The object pose of a body from its Bullet pose.
void ObjectPose(const BodyState& state, Vector3& position, Quaternion& rotation);

/// Bullet's activation state of a body at rest, which its own solver leaves alone (the value of the
/// macro in Bullet's btCollisionObject.h, fixed since its first release).
inline constexpr int BodyAtRestState = 2;
/// Smallest extent of a shape made for Bullet: a collider scaled to nothing keeps a sliver of a shape.
inline constexpr float ShapeMinExtent = 1e-4f;
/// A Bullet shape of the given kind and extent (its placement is the caller's).
std::unique_ptr<btCollisionShape> MakeShape(const ShapePose& local);

/// Alive and not on its way out: a collider that takes part in contacts and queries.
bool Present(const ColliderState& state);
/// The collider behind a Bullet object, with the compound child index Bullet reports for it.
ColliderState* ColliderAt(const ProxyOwner* owner, int childIndex);
/// The owner record of a Bullet object, or nullptr.
const ProxyOwner* OwnerOf(const btCollisionObject* object);
/// The owner record behind a broadphase proxy, or nullptr.
const ProxyOwner* OwnerOf(const btBroadphaseProxy* proxy);

struct PhysicsWorld::Impl
{
    explicit Impl(Runtime& owner);
    ~Impl();

    bool LayersCollide(int a, int b) const { return (collides[static_cast<std::size_t>(a)] >> b) & 1u; }
    /// The collider-level rule every report and collision follows.
    bool PairAllowed(const ColliderState& a, const ColliderState& b) const;
    /// The same rule for two Bullet objects (a body stands for all its solids).
    bool ProxiesMayMeet(const ProxyOwner& a, const ProxyOwner& b) const;

    // Structure (WorldStructure.cpp): who belongs to which body, and the Bullet objects for them.
    BodyState* FindBody(const SceneObject& object) const;
    void RemoveOwnObject(ColliderState& state);
    void DetachFromBody(ColliderState& state);
    void Attach(ColliderState& state);
    void BuildOwnObject(ColliderState& state);
    void RebuildBody(BodyState& state);
    /// Carries out every pending structural change; queries and steps call it first.
    void Flush();
    void Compact();

    // Stepping (WorldStep.cpp).
    void MoveDetachedBodies();
    void SyncColliders();
    void SyncBodies(bool applyMoves);
    void PrepareBodies(float dt);
    void WriteBack();
    void RefreshAfterStep();
    void GatherContacts();
    void RefreshContactPoints(SolidContact& contact);
    void MoveOwnObject(ColliderState& state, const ChainPose& pose);

    Runtime& runtime;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    ContactDispatch contacts;

    std::vector<std::unique_ptr<ColliderState>>
        colliders;                                  ///< in registration order; null slots until Compact
    std::vector<std::unique_ptr<BodyState>> bodies; ///< in registration order; null slots until Compact
    std::vector<BodyState*> worldBodies;            ///< the bodies in the Bullet world, in registration order
    std::vector<BodyState*> movers;                 ///< bodies with a MoveKinematic/TurnKinematic pending
    std::vector<std::pair<int, BodyState*>> writeOrder; ///< WriteBack's bodies by depth, kept between steps
    std::unordered_map<const SceneObject*, BodyState*> bodyByObject;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix collides{};
    bool structureDirty = false;
    bool filtersDirty = false;
    bool attachAllDirty = false;
    bool holes = false;            ///< null slots wait in colliders or bodies
    bool worldBodiesDirty = false; ///< worldBodies must be listed again
};

} // namespace Engine
