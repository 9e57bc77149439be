// The stress level's physics, recorded from the running game and replayed twice in the same run: on
// the engine's physics (components, a runtime, its step, its trigger and contact hooks) and directly on
// Bullet (the same bodies, colliders, moves, step, read-back of the dynamic bodies, trigger tests and
// enter/exit bookkeeping, written as plainly as Bullet allows). The bare replay is the baseline: the
// engine's ratio to it is what our layer costs. At 100 % and 200 % of the level's objects.
//
// What is recorded, frame by frame after the game's frame: every body's pose, velocity and spin, every
// bodiless collider's pose, and which colliders and bodies are present. Kinematic bodies are moved to
// their recorded poses, dynamic ones are given their recorded velocities (the game's forces are not
// replayed), moved static colliders are placed. Colliders made after the first recorded frame are left
// out. The replay loops over the recorded frames.

#include "BaselineReporter.h"
#include "StressGame.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Engine::Quaternion;
using Engine::ShapeKind;
using Engine::ShapePose;
using Engine::Vector3;

// The number of entries in every per-frame vector of a recording, and so the number of steps the
// replays take before they start again at frame 0.
constexpr int kRecordedFrames = 240;

struct Pose
{
    Vector3 position;
    Quaternion rotation;
    // Exact comparison, float by float. It serves to tell moved from still: a pose carried over
    // from the frame before is a copy, so it compares equal and the replays issue no move for it.
    bool operator==(const Pose&) const = default;
};

// One body as both replays rebuild it: settings read once at the start, then four vectors indexed
// by frame. They must stay the same length, so a frame in which the body is absent still gets an
// entry in each.
struct RecordedBody
{
    bool kinematic = false;
    bool gravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float spinDrag = 0.0f;
    std::vector<Pose> poses;
    std::vector<Vector3> velocities;
    std::vector<Vector3> spins;
    std::vector<bool> present;
};

// One collider's shape and layer, with its presence frame by frame. For a collider on a body,
// poses merely repeats the local placement and the replays do not read it, because its motion
// comes from the body.
struct RecordedCollider
{
    int body = -1;   ///< index into the bodies, or -1 for a static collider
    ShapePose local; ///< relative to its body's pose, or the world pose at the first frame when static
    bool trigger = false;
    int layer = 0;
    std::vector<Pose> poses; ///< static colliders: the world pose of the shape each frame
    std::vector<bool> present;
};

// What a replay needs to run without the game. Bodies and colliders are referred to by their
// position in these vectors, and both replays keep their own arrays in the same order, so one
// index i serves for the recording and the replay alike.
struct Recording
{
    std::vector<RecordedBody> bodies;
    std::vector<RecordedCollider> colliders;
    // Bit b of collides[a] is set when layers a and b may meet. If layers 3 and 5 do, collides[3]
    // has bit 5 set (value 32) and collides[5] has bit 3 set (value 8).
    std::uint32_t collides[32] = {};
    Vector3 gravity;
    float stepSeconds = 0.02f;
    int frames = 0;
};

Pose ShapePlacement(const ShapePose& shape)
{
    return {shape.center, shape.rotation};
}

// Plays the stress game and writes down its physics in two stages: first the live colliders and
// the bodies they hang on are listed, then each frame adds one entry to every listed object.
// Nothing is added to the lists in the second stage, so the indices held in the two maps stay
// valid. The game is destroyed on return, before a replay is built.
Recording Record(float scale)
{
    OrvaneBench::StressGame game(scale);
    Recording recording;
    recording.gravity = Engine::Physics::gravity();
    recording.stepSeconds = Engine::Time::stepSeconds();
    for (int a = 0; a < 32; ++a)
    {
        // Both (a, b) and (b, a) are written, since LayerFilter looks up one direction and the
        // broadphase may hand it a pair in either order.
        for (int b = 0; b < 32; ++b)
        {
            if (!Engine::PhysicsWorld::Current().AreLayersSeparated(a, b))
            {
                recording.collides[a] |= 1u << b;
            }
        }
    }
    std::map<std::uint64_t, int> colliderIndex;
    std::map<const Engine::RigidBody*, int> bodyIndex;
    for (Engine::Collider* collider : game.runtime().FindEvery<Engine::Collider>())
    {
        // A collider that is not live at this point is left out for the whole recording, even if
        // it becomes live later. Bodies are reached through their colliders, so a body with no
        // live collider here is left out too.
        if (!collider->IsLive())
        {
            continue;
        }
        RecordedCollider recorded;
        recorded.trigger = collider->passesThrough();
        recorded.layer = collider->sceneObject().layer();
        const ShapePose world = collider->worldShape();
        // Copies the kind and the world sizes as well. For a collider on a body, only the centre
        // and rotation are replaced below.
        recorded.local = world;
        if (Engine::RigidBody* body = collider->attachedBody())
        {
            // The candidate index is the list's size before the push below, which is where the new
            // body lands. A body with several colliders is pushed for the first of them, and the
            // others get the same index back.
            auto [it, fresh] = bodyIndex.try_emplace(body, static_cast<int>(recording.bodies.size()));
            if (fresh)
            {
                RecordedBody made;
                made.kinematic = body->isDriven();
                made.gravity = body->usesGravity();
                made.mass = body->mass();
                made.drag = body->drag();
                made.spinDrag = body->spinDrag();
                recording.bodies.push_back(made);
            }
            recorded.body = it->second;
            const Quaternion inverse = body->rotation().Inverse();
            // World placement turned into the body's frame by undoing its translation, then its
            // rotation. With the body at (10, 0, 0) turned half way round Y and the collider's
            // centre at (11, 0, 0), the offset (1, 0, 0) becomes (-1, 0, 0).
            // BulletReplay::ReadBack applies the reverse.
            recorded.local.center = inverse * (world.center - body->position());
            recorded.local.rotation = inverse * world.rotation;
        }
        colliderIndex[collider->creationOrder()] = static_cast<int>(recording.colliders.size());
        recording.colliders.push_back(recorded);
    }
    for (int frame = 0; frame < kRecordedFrames; ++frame)
    {
        // Every object first gets an entry saying it is absent, at its last known pose and without
        // motion; the loops further down overwrite it for the live ones. This keeps the vectors in
        // step when an object vanishes, and an object that comes back elsewhere differs from the
        // entry before, so the replays move it.
        for (RecordedBody& body : recording.bodies)
        {
            body.present.push_back(false);
            body.poses.push_back(body.poses.empty() ? Pose{} : body.poses.back());
            body.velocities.push_back({});
            body.spins.push_back({});
        }
        for (RecordedCollider& collider : recording.colliders)
        {
            collider.present.push_back(false);
            collider.poses.push_back(collider.poses.empty() ? ShapePlacement(collider.local)
                                                            : collider.poses.back());
        }
        for (Engine::Collider* collider : game.runtime().FindEvery<Engine::Collider>())
        {
            // Looked up by creation order rather than by pointer, since colliders may be destroyed
            // while the game plays. One that was not listed at the start is not found and is
            // skipped.
            const auto found = colliderIndex.find(collider->creationOrder());
            if (found == colliderIndex.end() || !collider->IsLive())
            {
                continue;
            }
            RecordedCollider& recorded = recording.colliders[static_cast<std::size_t>(found->second)];
            recorded.present.back() = true;
            // Only bodiless colliders need a world pose each frame; the others follow their body
            // through the fixed local placement.
            if (recorded.body < 0)
            {
                recorded.poses.back() = ShapePlacement(collider->worldShape());
            }
        }
        for (Engine::RigidBody* live : game.runtime().FindEvery<Engine::RigidBody>())
        {
            const auto found = bodyIndex.find(live);
            if (found == bodyIndex.end() || !live->IsLive())
            {
                continue;
            }
            RecordedBody& recorded = recording.bodies[static_cast<std::size_t>(found->second)];
            recorded.present.back() = true;
            recorded.poses.back() = {live->position(), live->rotation()};
            recorded.velocities.back() = live->velocity();
            recorded.spins.back() = live->spin();
        }
        // Played after the state is read, so entry 0 is the state in which the objects were
        // listed, and entry k is the state after k frames of this loop.
        game.Frame();
    }
    recording.frames = kRecordedFrames;
    return recording;
}

// Records a size on first request and hands out the same recording afterwards. The benchmark
// library calls a benchmark function several times while it settles on an iteration count, and
// both replays of a size must work from the same data. Replays keep a reference to the result,
// which stays valid because a std::map does not move its elements when others are added.
const Recording& RecordingAt(int percent)
{
    static std::map<int, Recording> recordings;
    auto found = recordings.find(percent);
    if (found == recordings.end())
    {
        found = recordings.emplace(percent, Record(static_cast<float>(percent) / 100.0f)).first;
    }
    return found->second;
}

// ---- The engine's physics ------------------------------------------------------------------------

/// Counts the trigger and contact hooks its object hears, as a game component would react to them.
class HookCounter final : public Engine::Component
{
public:
    explicit HookCounter(std::int64_t& heard) : m_heard(heard) {}

protected:
    void OnTriggerBegin(Engine::Collider&) override { ++m_heard; }
    void OnTriggerEnd(Engine::Collider&) override { ++m_heard; }
    // The end of a contact is not counted, while triggers count at both ends.
    // BulletReplay::Contacts follows the same rule, and the two must change together for the hook
    // counts in the labels to be comparable.
    void OnContactBegin(const Engine::Collision&) override { ++m_heard; }

private:
    std::int64_t& m_heard;
};

// Rebuilds the recording as scene objects and drives it through the engine's own calls, one
// recorded frame per Step. The constructor does all the building; Step then feeds in the frame's
// presence, moves and velocities, runs a runtime frame and reads the dynamic bodies back. The
// recording is held by reference and must outlive the replay.
class EngineReplay
{
public:
    explicit EngineReplay(const Recording& recording) : m_recording(recording)
    {
        // The scene's set-up function is empty, so the physics objects come from the recording
        // alone.
        m_runtime.RegisterScene("Replay", [](Engine::Scene&) {});
        m_runtime.LoadScene("Replay");
        m_runtime.FlushSceneLoad();
        Engine::Time::SetStepSeconds(recording.stepSeconds);
        Engine::Physics::SetGravity(recording.gravity);
        for (int a = 0; a < 32; ++a)
        {
            // Starting b at a visits each unordered pair once, layers paired with themselves
            // included: 528 calls instead of 1024. The flag is inverted, because the recording
            // notes which layers meet and this call takes which are kept apart.
            for (int b = a; b < 32; ++b)
            {
                Engine::PhysicsWorld::Current().SeparateLayers(a, b,
                                                               ((recording.collides[a] >> b) & 1u) == 0);
            }
        }
        for (const RecordedBody& recorded : recording.bodies)
        {
            Engine::SceneObject* object = Engine::SceneObject::Create("Body");
            object->transform().SetPosition(recorded.poses.front().position);
            object->transform().SetRotation(recorded.poses.front().rotation);
            auto* body = object->Add<Engine::RigidBody>();
            body->SetMass(recorded.mass);
            body->SetUsesGravity(recorded.gravity);
            body->SetDrag(recorded.drag);
            body->SetSpinDrag(recorded.spinDrag);
            body->SetIsDriven(recorded.kinematic);
            // Counters sit on the objects of bodies and, further down, on those of bodiless
            // colliders. Collider objects under a body get none, so that one side of a pair is not
            // given two counters.
            object->Add<HookCounter>(m_heard);
            m_bodies.push_back(body);
        }
        for (const RecordedCollider& recorded : recording.colliders)
        {
            // The bodies have to exist by now, as a collider's object is made a child of its
            // body's. Without a body there is no parent, and the local pose set below is then the
            // world pose, which is what the recording holds for static colliders.
            Engine::Transform* parent =
                recorded.body < 0 ? nullptr : &m_bodies[static_cast<std::size_t>(recorded.body)]->transform();
            Engine::SceneObject* object = Engine::SceneObject::Create("Collider", parent);
            object->SetLayer(recorded.layer);
            object->transform().SetLocalPosition(recorded.local.center);
            object->transform().SetLocalRotation(recorded.local.rotation);
            // Set by each case and dereferenced after the switch, so a further shape kind needs a
            // case here as well as in MakeShape.
            Engine::Collider* collider = nullptr;
            switch (recorded.local.kind)
            {
            case ShapeKind::Sphere:
            {
                auto* sphere = object->Add<Engine::SphereCollider>();
                sphere->SetRadius(recorded.local.radius);
                collider = sphere;
                break;
            }
            case ShapeKind::Box:
            {
                auto* box = object->Add<Engine::BoxCollider>();
                // The recording holds half extents and this setter takes full ones: a half extent
                // of 0.5 gives a side of 1.
                box->SetSize(recorded.local.halfExtents * 2.0f);
                collider = box;
                break;
            }
            case ShapeKind::Capsule:
            {
                auto* capsule = object->Add<Engine::CapsuleCollider>();
                capsule->SetRadius(recorded.local.radius);
                // The full height counts both round caps: a half segment of 0.5 and a radius of
                // 0.25 give 2 * 0.75 = 1.5. Bullet's capsule takes the segment alone, 1.0 for the
                // same shape; see MakeShape.
                capsule->SetHeight(2.0f * (recorded.local.halfSegment + recorded.local.radius));
                capsule->SetDirection(recorded.local.axis);
                collider = capsule;
                break;
            }
            }
            collider->SetPassesThrough(recorded.trigger);
            if (recorded.body < 0)
            {
                object->Add<HookCounter>(m_heard);
            }
            m_colliders.push_back(collider);
        }
        m_readBack.resize(m_bodies.size());
    }

    // Kept out of line so that a profiler can count one replayed step by its name.
    [[gnu::noinline]] void Step()
    {
        const std::size_t frame = static_cast<std::size_t>(m_frame);
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            const RecordedBody& recorded = m_recording.bodies[i];
            Engine::RigidBody* body = m_bodies[i];
            // Compared first, so that switching an object on or off is paid for only in the frames
            // where its presence changes.
            if (recorded.present[frame] != body->sceneObject().IsSelfActive())
            {
                body->sceneObject().SetActive(recorded.present[frame]);
            }
            if (!recorded.present[frame])
            {
                continue;
            }
            if (recorded.kinematic)
            {
                // A move is issued only when the pose differs from the frame before, so still
                // bodies cost nothing here. Frame 0 is compared with itself, which keeps the index
                // from going below zero and means no move is issued there. BulletReplay::Step uses
                // the same test, so both replays make the same moves.
                if (!(recorded.poses[frame] == recorded.poses[frame == 0 ? 0 : frame - 1]))
                {
                    body->MoveKinematic(recorded.poses[frame].position);
                    body->TurnKinematic(recorded.poses[frame].rotation);
                }
            }
            else
            {
                // Dynamic bodies are given their motion and not their place. Their positions come
                // out of the stepping and are not put back when the recording starts again.
                body->SetVelocity(recorded.velocities[frame]);
                body->SetSpin(recorded.spins[frame]);
            }
        }
        for (std::size_t i = 0; i < m_colliders.size(); ++i)
        {
            const RecordedCollider& recorded = m_recording.colliders[i];
            Engine::Collider* collider = m_colliders[i];
            if (recorded.present[frame] != collider->enabled())
            {
                collider->SetEnabled(recorded.present[frame]);
            }
            // Colliders on a body are left alone here because their transform is a child of the
            // body's.
            if (recorded.body < 0 && frame > 0 && !(recorded.poses[frame] == recorded.poses[frame - 1]))
            {
                collider->transform().SetPosition(recorded.poses[frame].position);
                collider->transform().SetRotation(recorded.poses[frame].rotation);
            }
        }
        // The frame is given the same length as the physics step set in the constructor, to match
        // the single step that BulletReplay takes per recorded frame.
        m_runtime.Frame(m_recording.stepSeconds);
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            if (!m_recording.bodies[i].kinematic)
            {
                m_readBack[i] = {m_bodies[i]->position(), m_bodies[i]->rotation()};
            }
        }
        m_frame = (m_frame + 1) % m_recording.frames;
    }

    std::int64_t heard() const { return m_heard; }
    /// Trigger pairs overlapping after the last step.
    std::size_t overlaps() { return m_runtime.Extension<Engine::PhysicsWorld>().OverlapCount(); }

private:
    const Recording& m_recording;
    Engine::Runtime m_runtime;
    std::int64_t m_heard = 0;
    std::vector<Engine::RigidBody*> m_bodies;
    std::vector<Engine::Collider*> m_colliders;
    std::vector<Pose> m_readBack;
    int m_frame = 0;
};

// ---- Bullet, directly ----------------------------------------------------------------------------

btVector3 Bt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

btTransform Bt(const Pose& pose)
{
    // Bullet's quaternion constructor takes w last.
    return btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                       Bt(pose.position));
}

// Makes the Bullet shape for a recorded one, from sizes that are already in world units. The
// caller owns the result and must keep it alive for as long as a collision object or compound uses
// it, since Bullet stores plain pointers to shapes.
std::unique_ptr<btCollisionShape> MakeShape(const ShapePose& shape)
{
    switch (shape.kind)
    {
    case ShapeKind::Sphere:
        // The floor keeps a sphere recorded with radius 0 from having no size at all; it becomes
        // 0.0001.
        return std::make_unique<btSphereShape>(std::max(shape.radius, 1e-4f));
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(Bt(shape.halfExtents));
    case ShapeKind::Capsule:
        if (shape.axis == 0)
        {
            return std::make_unique<btCapsuleShapeX>(shape.radius, 2.0f * shape.halfSegment);
        }
        if (shape.axis == 2)
        {
            return std::make_unique<btCapsuleShapeZ>(shape.radius, 2.0f * shape.halfSegment);
        }
        // Axis 1, and any value other than 0 or 2, ends up on Bullet's default capsule, which
        // stands along Y. The second argument is the distance between the centres of the caps,
        // without the radius.
        return std::make_unique<btCapsuleShape>(shape.radius, 2.0f * shape.halfSegment);
    }
    return nullptr;
}

/// What each Bullet object stands for: its layer, whether it is static, and its body.
struct Tag
{
    int layer = 0;
    bool isStatic = true;
    int body = -1;
    int index = 0; ///< its collider (triggers and static solids) or its body
};

/// Layers, no pair of two static objects, no pair within one body.
struct LayerFilter final : btOverlapFilterCallback
{
    explicit LayerFilter(const std::uint32_t* collidesWith) : collides(collidesWith) {}
    // Once a filter callback is set, Bullet asks it instead of running its own group and mask
    // test, so the rule against static pairs has to be written out here. Both objects must already
    // carry their Tag when they enter the world, because the pointers are followed without a null
    // check.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const auto* a =
            static_cast<const Tag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b =
            static_cast<const Tag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        // Bodiless colliders all have body -1, hence the check for a real index before two equal
        // ones are taken to mean the same body. This is what stops a body's trigger from reporting
        // the body it hangs on.
        if ((a->isStatic && b->isStatic) || (a->body >= 0 && a->body == b->body))
        {
            return false;
        }
        return ((collides[a->layer] >> b->layer) & 1u) != 0;
    }
    const std::uint32_t* collides;
};

// The same recording on a plain Bullet world. Solid colliders of a body become children of its
// compound shape; triggers and bodiless solids are collision objects of their own. Step applies
// the frame's presence and moves, steps the world, carries the triggers along and then compares
// the contacts with those of the step before. The recording must outlive the replay.
class BulletReplay
{
public:
    explicit BulletReplay(const Recording& recording)
        : m_recording(recording), m_dispatcher(&m_configuration),
          m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration), m_filter(recording.collides)
    {
        m_world.setGravity(Bt(recording.gravity));
        // What any direct user of Bullet sets first: boxes of sleeping and static objects are not refreshed.
        m_world.setForceUpdateAllAabbs(false);
        // Set before any object is added, so that no pair is let in without being asked about.
        m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
        m_bodies.resize(recording.bodies.size());
        for (std::size_t i = 0; i < recording.bodies.size(); ++i)
        {
            m_bodies[i].compound = std::make_unique<btCompoundShape>();
        }
        // Sized once and not resized again: the world's objects hold pointers to the tags inside
        // these elements, and a reallocation would leave them dangling. The same goes for m_bodies
        // above.
        m_colliders.resize(recording.colliders.size());
        for (std::size_t i = 0; i < recording.colliders.size(); ++i)
        {
            const RecordedCollider& recorded = recording.colliders[i];
            ColliderRecord& record = m_colliders[i];
            record.shape = MakeShape(recorded.local);
            record.tag = {recorded.layer, recorded.body < 0, recorded.body, static_cast<int>(i)};
            if (recorded.body >= 0 && !recorded.trigger)
            {
                BodyRecord& body = m_bodies[static_cast<std::size_t>(recorded.body)];
                // A solid on a body gets no collision object. SetColliderPresent therefore skips
                // it, and it enters and leaves the world with its body. The compound refers to the
                // shape, which record.shape still owns.
                body.compound->addChildShape(Bt(ShapePlacement(recorded.local)), record.shape.get());
                // A body has one tag and thus one layer, taken from the last of its solid
                // colliders. A body without any stays on layer 0.
                body.tag.layer = recorded.layer;
                continue;
            }
            record.object = std::make_unique<btCollisionObject>();
            record.object->setCollisionShape(record.shape.get());
            record.object->setUserPointer(&record.tag);
            if (recorded.trigger)
            {
                // The object still yields contact points but is not pushed apart from others.
                // Contacts also relies on this flag to tell trigger pairs from solid ones.
                record.object->setCollisionFlags(record.object->getCollisionFlags() |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
            if (recorded.body >= 0)
            {
                m_bodies[static_cast<std::size_t>(recorded.body)].triggers.push_back(static_cast<int>(i));
                // These triggers are moved by hand after each step. Bullet skips a pair in which
                // neither object is active, so they are kept awake; otherwise one resting over a
                // sleeping body or a static object could stop being tested.
                record.object->setCollisionFlags(record.object->getCollisionFlags() |
                                                 btCollisionObject::CF_KINEMATIC_OBJECT);
                record.object->setActivationState(DISABLE_DEACTIVATION);
            }
        }
        for (std::size_t i = 0; i < recording.bodies.size(); ++i)
        {
            const RecordedBody& recorded = recording.bodies[i];
            BodyRecord& body = m_bodies[i];
            // A body without solid colliders would have an empty compound. The tiny sphere gives
            // it an extent for the inertia and the bounding box to be worked out from.
            if (body.compound->getNumChildShapes() == 0)
            {
                body.placeholder = std::make_unique<btSphereShape>(0.01f);
                body.compound->addChildShape(btTransform::getIdentity(), body.placeholder.get());
            }
            const btScalar mass = recorded.kinematic ? 0.0f : recorded.mass;
            btVector3 inertia(0, 0, 0);
            if (!recorded.kinematic)
            {
                // Has to come after the collider loop has filled the compound, because the inertia
                // is derived from its children. Kinematic bodies keep mass and inertia 0, as
                // Bullet expects of bodies that forces do not move.
                body.compound->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
            info.m_startWorldTransform = Bt(recorded.poses.front());
            body.body = std::make_unique<btRigidBody>(info);
            // Keeps the layer stored by the collider loop and fills in the rest. Kinematic bodies
            // are not marked static either, so they can still meet static colliders.
            body.tag = {body.tag.layer, false, static_cast<int>(i), static_cast<int>(i)};
            body.body->setUserPointer(&body.tag);
            if (recorded.kinematic)
            {
                body.body->setCollisionFlags(body.body->getCollisionFlags() |
                                             btCollisionObject::CF_KINEMATIC_OBJECT);
                body.body->setActivationState(DISABLE_DEACTIVATION);
            }
            body.body->setDamping(recorded.drag * recording.stepSeconds,
                                  recorded.spinDrag * recording.stepSeconds);
            if (!recorded.gravity)
            {
                // Has to be set before the body is added, since adding a body is when Bullet hands
                // it the world's gravity.
                body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            }
        }
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            SetBodyPresent(i, recording.bodies[i].present.front());
        }
        for (std::size_t i = 0; i < m_colliders.size(); ++i)
        {
            SetColliderPresent(i, recording.colliders[i].present.front());
        }
        m_readBack.resize(m_bodies.size());
    }

    // Takes everything out of the world first. The bodies and collision objects are declared after
    // m_world and so are destroyed before it, and the world would be left with pointers to them.
    ~BulletReplay()
    {
        for (std::size_t i = 0; i < m_colliders.size(); ++i)
        {
            SetColliderPresent(i, false);
        }
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            SetBodyPresent(i, false);
        }
    }

    // Kept out of line so that a profiler can count one replayed step by its name.
    [[gnu::noinline]] void Step()
    {
        const std::size_t frame = static_cast<std::size_t>(m_frame);
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            const RecordedBody& recorded = m_recording.bodies[i];
            SetBodyPresent(i, recorded.present[frame]);
            if (!recorded.present[frame])
            {
                continue;
            }
            btRigidBody& body = *m_bodies[i].body;
            if (recorded.kinematic)
            {
                if (!(recorded.poses[frame] == recorded.poses[frame == 0 ? 0 : frame - 1]))
                {
                    body.setWorldTransform(Bt(recorded.poses[frame]));
                    // With the blanket refresh turned off in the constructor, a moved object has
                    // its box updated by hand, or the broadphase could go on pairing it by its old
                    // place.
                    m_world.updateSingleAabb(&body);
                }
            }
            else
            {
                body.setLinearVelocity(Bt(recorded.velocities[frame]));
                body.setAngularVelocity(Bt(recorded.spins[frame]));
                // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping one
                // would not be moved.
                body.activate(true);
            }
        }
        for (std::size_t i = 0; i < m_colliders.size(); ++i)
        {
            const RecordedCollider& recorded = m_recording.colliders[i];
            SetColliderPresent(i, recorded.present[frame]);
            // Presence is settled on the line above, so inWorld is current here. The check is
            // needed because an object outside the world has no broadphase entry for
            // updateSingleAabb to change.
            if (recorded.body < 0 && frame > 0 && m_colliders[i].inWorld &&
                !(recorded.poses[frame] == recorded.poses[frame - 1]))
            {
                m_colliders[i].object->setWorldTransform(Bt(recorded.poses[frame]));
                m_world.updateSingleAabb(m_colliders[i].object.get());
            }
        }
        // With 0 as the maximum of substeps, Bullet takes exactly one step of the given length and
        // neither accumulates time nor interpolates, so the transforms read next are those of the
        // step itself.
        m_world.stepSimulation(m_recording.stepSeconds, 0, m_recording.stepSeconds);
        ReadBack();
        Contacts();
        m_frame = (m_frame + 1) % m_recording.frames;
    }

    std::int64_t heard() const { return m_heard; }
    /// Trigger pairs overlapping after the last step.
    std::size_t overlaps() const { return m_previousOverlaps.size(); }

private:
    struct BodyRecord
    {
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btSphereShape> placeholder;
        std::unique_ptr<btRigidBody> body;
        std::vector<int> triggers;
        Tag tag;
        bool inWorld = false;
    };
    struct ColliderRecord
    {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object; ///< triggers and static solids
        Tag tag;
        bool inWorld = false;
    };
    using Pair = std::pair<const void*, const void*>;

    // Adds or removes the body when its presence changes and does nothing otherwise, so it can be
    // called every frame. inWorld must change nowhere else, or a body could be added twice or
    // removed while absent.
    void SetBodyPresent(std::size_t index, bool present)
    {
        BodyRecord& body = m_bodies[index];
        if (present == body.inWorld)
        {
            return;
        }
        if (present)
        {
            m_world.addRigidBody(body.body.get());
        }
        else
        {
            m_world.removeRigidBody(body.body.get());
        }
        body.inWorld = present;
    }

    void SetColliderPresent(std::size_t index, bool present)
    {
        ColliderRecord& collider = m_colliders[index];
        // The object is null for solid colliders that live inside a body's compound.
        if (!collider.object || present == collider.inWorld)
        {
            return;
        }
        if (present)
        {
            m_world.addCollisionObject(collider.object.get());
        }
        else
        {
            m_world.removeCollisionObject(collider.object.get());
        }
        collider.inWorld = present;
    }

    /// The dynamic bodies' poses out of Bullet, and their triggers carried along.
    void ReadBack()
    {
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            BodyRecord& body = m_bodies[i];
            // A sleeping body has not moved, so the pose read earlier is left in place.
            if (!body.inWorld || m_recording.bodies[i].kinematic || !body.body->isActive())
            {
                continue;
            }
            const btTransform& placed = body.body->getWorldTransform();
            const btQuaternion rotation = placed.getRotation();
            m_readBack[i] = {{placed.getOrigin().x(), placed.getOrigin().y(), placed.getOrigin().z()},
                             {rotation.x(), rotation.y(), rotation.z(), rotation.w()}};
        }
        // Kinematic bodies are included in this pass, as their triggers have to follow them too.
        // It runs after the step, so a trigger's new place is first tested in the next one.
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
        {
            BodyRecord& body = m_bodies[i];
            if (!body.inWorld)
            {
                continue;
            }
            for (int trigger : body.triggers)
            {
                ColliderRecord& collider = m_colliders[static_cast<std::size_t>(trigger)];
                if (collider.inWorld)
                {
                    // Local placement back to world: a local centre of (-1, 0, 0) on a body at
                    // (10, 0, 0) turned half way round Y gives (11, 0, 0), the figures used in
                    // Record.
                    collider.object->setWorldTransform(
                        body.body->getWorldTransform() *
                        Bt(ShapePlacement(m_recording.colliders[static_cast<std::size_t>(trigger)].local)));
                    m_world.updateSingleAabb(collider.object.get());
                }
            }
        }
    }

    /// Trigger overlaps and solid touches from the manifolds, against the previous step's.
    void Contacts()
    {
        m_overlaps.clear();
        m_touches.clear();
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i)
        {
            const btPersistentManifold* manifold = m_dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int j = 0; j < manifold->getNumContacts() && !touching; ++j)
            {
                // A manifold can exist for a pair that is merely near, with no points or with
                // points still apart, so the distance decides. A gap of 0.003 counts as touching
                // and one of 0.01 does not.
                touching = manifold->getContactPoint(j).getDistance() <= 0.005f;
            }
            if (!touching)
            {
                continue;
            }
            const void* a = manifold->getBody0();
            const void* b = manifold->getBody1();
            // Ordered by address, so a pair has the same key whichever way round the dispatcher
            // stores it. Without that, a swap between steps would look like one pair ending and
            // another beginning.
            const Pair pair = a < b ? Pair{a, b} : Pair{b, a};
            const bool trigger =
                !manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse();
            (trigger ? m_overlaps : m_touches).push_back(pair);
        }
        // The set algorithms below need both inputs sorted. The previous lists already are, having
        // been sorted here a step earlier.
        std::sort(m_overlaps.begin(), m_overlaps.end());
        std::sort(m_touches.begin(), m_touches.end());
        m_changes.clear();
        // Pairs found in just one of the two steps have begun or ended. With A and B before and B
        // and C now, the changes are A and C, and m_heard rises by 4, as both sides of a pair hear
        // each change.
        std::set_symmetric_difference(m_overlaps.begin(), m_overlaps.end(), m_previousOverlaps.begin(),
                                      m_previousOverlaps.end(), std::back_inserter(m_changes));
        m_heard += 2 * static_cast<std::int64_t>(m_changes.size());
        m_changes.clear();
        // Here only new pairs count: A and B before and B and C now leave C, which adds 2.
        std::set_difference(m_touches.begin(), m_touches.end(), m_previousTouches.begin(),
                            m_previousTouches.end(), std::back_inserter(m_changes));
        m_heard += 2 * static_cast<std::int64_t>(m_changes.size());
        // From here on m_previousOverlaps holds this step's pairs, which is what overlaps()
        // reports. Swapping also keeps the buffers' capacity for the next step instead of
        // allocating again.
        std::swap(m_overlaps, m_previousOverlaps);
        std::swap(m_touches, m_previousTouches);
    }

    const Recording& m_recording;
    // The order of declaration matters: the world is built from pointers to the four members
    // before it, so they must be constructed earlier and destroyed later than it.
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    LayerFilter m_filter;
    std::vector<BodyRecord> m_bodies;
    std::vector<ColliderRecord> m_colliders;
    std::vector<Pose> m_readBack;
    std::vector<Pair> m_overlaps, m_previousOverlaps, m_touches, m_previousTouches, m_changes;
    std::int64_t m_heard = 0;
    int m_frame = 0;
};

// The hooks per pass of the recording and the trigger pairs left overlapping show whether the two
// replays are doing the same work.
void Label(benchmark::State& state, const Recording& recording, std::int64_t heard, std::int64_t steps,
           std::size_t overlaps)
{
    // Whole passes are used as the divisor: 1200 steps of 240 frames make 5 passes, so 500 hooks
    // read as 100 per pass. A run shorter than one pass divides by 1 and shows its plain total.
    state.SetLabel(std::to_string(recording.bodies.size()) + " bodies, " +
                   std::to_string(recording.colliders.size()) + " colliders, " +
                   std::to_string(heard / std::max<std::int64_t>(steps / recording.frames, 1)) +
                   " hooks per pass, " + std::to_string(overlaps) + " trigger pairs overlapping");
}

void BM_Physics_BareBullet(benchmark::State& state)
{
    // Any recording, and the building of the replay after it, happens ahead of the loop and is not
    // timed. Each call starts with a new replay at frame 0.
    const Recording& recording = RecordingAt(static_cast<int>(state.range(0)));
    BulletReplay replay(recording);
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        replay.Step();
        ++steps;
    }
    Label(state, recording, replay.heard(), steps, replay.overlaps());
}

void BM_Physics_Engine(benchmark::State& state)
{
    const Recording& recording = RecordingAt(static_cast<int>(state.range(0)));
    EngineReplay replay(recording);
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        replay.Step();
        ++steps;
    }
    Label(state, recording, replay.heard(), steps, replay.overlaps());
}

// The baseline first, so the report's ratios read against it; each size's pair runs back to back.
BENCHMARK(BM_Physics_BareBullet)
    ->ArgName("scale%")
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_Physics_Engine)->ArgName("scale%")->Arg(100)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
BENCHMARK(BM_Physics_BareBullet)
    ->ArgName("scale%")
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MinWarmUpTime(0.2);
BENCHMARK(BM_Physics_Engine)->ArgName("scale%")->Arg(200)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetEchoToStderr(false);
    // The name is put together from the function's name, its ArgName and its Arg, so a change to
    // any of these in the registrations above has to be made here too.
    OrvaneBench::BaselineReporter reporter("BM_Physics_BareBullet/scale%:100");
    // Both functions are registered with the same arguments, 100 and 200, so each engine run has a
    // bare run of its own size to be set against.
    reporter.CompareByArguments("BM_Physics_BareBullet", "BM_Physics_Engine");
    return OrvaneBench::RunWithReporter(argc, argv, reporter);
}
