// Step cost of a crowded level: ~700 triggers (400 survivors on 20 islands, 200 coins, 40 mines, 40
// barrels) and one boat driven through them by forces at its floaters, with the survivors of the island
// in range walking and probing the ground every step, and each survivor carrying an idle ragdoll rig
// (kinematic bodies with disabled colliders). Not part of the unit tests; build and run by hand:
//
//   cmake --build build/<dir> --target engine
//   g++ -std=c++20 -O2 -I. tests/engine/physics/TriggerStressBench.cpp build/<dir>/engine/libengine.a
//       $(pkg-config --libs bullet icu-uc icu-i18n) -o /tmp/trigger_stress && /tmp/trigger_stress
//
// It prints the cost of the physics step alone (sync, simulation, write-back, contacts) and of the
// whole frame.

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Engine;

namespace
{

constexpr float Dt = 0.02f;
constexpr int IslandLayer = 8;
int g_hits = 0;

/// Counts what the boat's collect range touches.
class Counter : public Component
{
protected:
    void OnTriggerBegin(Collider&) override { ++g_hits; }
};

/// Floats and steers the boat in a wide circle with four floaters and a motor, as the game does.
class Driver : public Component
{
public:
    RigidBody* body = nullptr;

protected:
    void OnPhysicsStep() override
    {
        const Transform& t = transform();
        const Vector3 corners[4] = {{-1, 0, -2}, {1, 0, -2}, {-1, 0, 2}, {1, 0, 2}};
        for (const Vector3& corner : corners)
        {
            const Vector3 at = t.LocalToWorld(corner);
            const float depth = Math::Saturate(-at.y / 0.5f);
            body->ApplyForceAt(Physics::gravity() / 4.0f, at, ForceKind::Acceleration);
            body->ApplyForceAt(Vector3::Up() * (depth * 2.0f * 9.81f / 4.0f), at, ForceKind::Acceleration);
            body->ApplyForce(-body->velocity() * depth * 0.1f * Dt, ForceKind::VelocityChange);
        }
        // Follow a circle of radius 30 at 6 units per second, weaving in and out through the rings.
        const Vector3 at = t.position();
        const float radius = std::sqrt(at.x * at.x + at.z * at.z);
        const Vector3 outward = radius > 0.01f ? Vector3(at.x, 0.0f, at.z) / radius : Vector3::Right();
        const Vector3 along = Vector3::Cross(Vector3::Up(), outward) * -1.0f;
        m_time += Dt;
        const float wanted = 30.0f + 8.0f * std::sin(m_time * 0.7f);
        Vector3 steer = along * 6.0f + outward * (wanted - radius);
        const Vector3 velocity = body->velocity();
        steer.y = velocity.y;
        body->ApplyForceAt((steer - velocity) * 0.2f, t.LocalToWorld({0, 0, -2}), ForceKind::VelocityChange);
    }

private:
    float m_time = 0.0f;
};

/// A survivor of the island in range walks towards the boat and probes the ground each step.
class Walker : public Component
{
public:
    Transform* boat = nullptr;
    bool walking = false;

protected:
    void OnPhysicsStep() override
    {
        if (!walking)
        {
            return;
        }
        Transform& t = transform();
        CastHit hit;
        const Vector3 at = t.position();
        if (Physics::LineCast(at + Vector3::Up() * 3.0f, at + Vector3::Down() * 10.0f, hit,
                              LayerMask::FromLayers({IslandLayer})))
        {
            Vector3 toBoat = boat->position() - at;
            toBoat.y = 0.0f;
            t.SetPosition(Vector3(at.x, hit.point.y, at.z) + toBoat.Normalized() * (1.0f * Dt));
        }
    }
};

SceneObject* Make(const char* name, const Vector3& position, Transform* parent = nullptr)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->transform().SetPosition(position);
    return object;
}

void AddRig(SceneObject* survivor)
{
    // An idle ragdoll: kinematic bodies whose colliders are off until the survivor is thrown out.
    Transform* parent = &survivor->transform();
    for (int bone = 0; bone < 11; ++bone)
    {
        SceneObject* part =
            Make("Bone", survivor->transform().position() + Vector3(0, 0.1f * bone, 0), parent);
        auto* body = part->Add<RigidBody>();
        body->SetIsDriven(true);
        auto* capsule = part->Add<CapsuleCollider>();
        capsule->SetRadius(0.08f);
        capsule->SetHeight(0.3f);
        capsule->SetEnabled(false);
        if (bone % 3 == 0)
        {
            parent = &part->transform();
        }
    }
}

} // namespace

int main()
{
    Runtime runtime;
    runtime.RegisterScene("Level", [](Scene&) {});
    runtime.LoadScene("Level");
    runtime.FlushSceneLoad();
    Time::SetStepSeconds(Dt);
    // Listeners run in the order added: this one before the world's step, the one added below after it.
    std::chrono::steady_clock::time_point stepStart;
    std::vector<double> stepSamples;
    bool measuring = false;
    runtime.onPhysicsStep.AddOwned(nullptr, [&] { stepStart = std::chrono::steady_clock::now(); });

    SceneObject* level = Make("Level", Vector3::Zero());
    SceneObject* boat = Make("Boat", {30.0f, 0.0f, 0.0f});
    auto* boatBody = boat->Add<RigidBody>();
    boatBody->SetMass(100.0f);
    boatBody->SetUsesGravity(false);
    boat->Add<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    boat->SetTag("Player");
    boat->Add<Driver>()->body = boatBody;
    SceneObject* range = Make("Range", {30.0f, 0.0f, 0.0f}, &boat->transform());
    auto* rangeSphere = range->Add<SphereCollider>();
    rangeSphere->SetPassesThrough(true);
    rangeSphere->SetRadius(2.5f);
    range->Add<Counter>();

    std::vector<Walker*> walkers;
    std::vector<Vector3> islands;
    int triggers = 1;
    for (int i = 0; i < 20; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / 20.0f;
        const Vector3 centre{std::cos(angle) * 45.0f, 0.0f, std::sin(angle) * 45.0f};
        islands.push_back(centre);
        SceneObject* island = Make("Island", centre, &level->transform());
        island->SetLayer(IslandLayer);
        island->Add<BoxCollider>()->SetSize({6.0f, 1.0f, 6.0f});
        auto* islandRange = island->Add<SphereCollider>();
        islandRange->SetPassesThrough(true);
        islandRange->SetRadius(6.0f);
        ++triggers;
        SceneObject* props = Make("Props", centre, &island->transform());
        for (int s = 0; s < 20; ++s)
        {
            const Vector3 spot =
                centre + Vector3(static_cast<float>(s % 5) - 2.0f, 0.5f, static_cast<float>(s / 5) - 1.5f);
            SceneObject* survivor = Make("Survivor", spot, &props->transform());
            auto* trigger = survivor->Add<SphereCollider>();
            trigger->SetPassesThrough(true);
            trigger->SetRadius(0.4f);
            ++triggers;
            auto* walker = survivor->Add<Walker>();
            walker->boat = &boat->transform();
            walkers.push_back(walker);
            AddRig(survivor);
        }
    }
    auto scatter = [&](const char* name, int count, float radius, bool box)
    {
        for (int i = 0; i < count; ++i)
        {
            const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const float ring = radius + static_cast<float>(i % 5) * 1.5f - 3.0f;
            SceneObject* item =
                Make(name, {std::cos(angle) * ring, 0.0f, std::sin(angle) * ring}, &level->transform());
            if (box)
            {
                auto* collider = item->Add<BoxCollider>();
                collider->SetPassesThrough(true);
            }
            else
            {
                auto* collider = item->Add<SphereCollider>();
                collider->SetPassesThrough(true);
            }
            ++triggers;
        }
    };
    scatter("Coin", 200, 30.0f, false);
    scatter("Mine", 40, 36.0f, true);
    scatter("Barrel", 40, 24.0f, false);

    runtime.onPhysicsStep.AddOwned(
        nullptr,
        [&]
        {
            if (measuring)
            {
                stepSamples.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepStart)
                        .count());
            }
        });
    auto stepTimes = [&](int frames, std::vector<double>& samples)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The survivors of the island nearest the boat walk, as an island with a boat in range does.
            const Vector3 at = boat->transform().position();
            std::size_t nearest = 0;
            for (std::size_t k = 1; k < islands.size(); ++k)
            {
                if (Vector3::Distance(islands[k], at) < Vector3::Distance(islands[nearest], at))
                {
                    nearest = k;
                }
            }
            for (std::size_t w = 0; w < walkers.size(); ++w)
            {
                walkers[w]->walking = w / 20 == nearest;
            }
            const auto start = std::chrono::steady_clock::now();
            runtime.Frame(Dt);
            samples.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };
    std::vector<double> warmup;
    stepTimes(100, warmup);
    std::vector<double> samples;
    measuring = true;
    stepTimes(3000, samples);
    auto report = [](const char* what, std::vector<double>& values)
    {
        std::sort(values.begin(), values.end());
        double total = 0;
        for (double v : values)
        {
            total += v;
        }
        std::printf("%s: mean %.1f us, median %.1f us, p99 %.1f us, max %.1f us\n", what,
                    total / static_cast<double>(values.size()), values[values.size() / 2],
                    values[values.size() * 99 / 100], values.back());
    };
    std::printf("triggers %d, bodies %d, frames %zu (one physics step each)\n", triggers, 1 + 400 * 11,
                samples.size());
    report("physics step", stepSamples);
    report("whole frame ", samples);
    std::printf("collect-range entries %d, trigger pairs overlapping now %zu, boat at (%.1f, %.1f, %.1f)\n",
                g_hits, PhysicsWorld::Current().OverlapCount(), boat->transform().position().x,
                boat->transform().position().y, boat->transform().position().z);
    return 0;
}
