#pragma once
// A booted game with the island layer configured and one physics step a frame, a level root, and small
// boats: a kinematic hull (so that it stays where a test puts it) with a seat anchor and, like the
// player's boat, a collect range of its own.

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/SurvivorRig.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace Orvane::Testing
{

class SurvivorFixture : public AppFixture
{
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad([](ApplicationManager& app) { app.m_gameConfig.game.islandLayer = 1u << kIslandLayer; });
        Engine::Time::SetStepSeconds(static_cast<float>(kStep));
        Engine::Haptics::ClearRecord();
        level = &Engine::SceneObject::Create("Level")->transform();
    }

    /// A boat at `position` facing `headingDegrees`; its seat anchor is 0.5 above its origin, just on the
    /// hull.
    Boat* MakeBoat(Engine::Vector3 position, int capacity, float headingDegrees = 0.0f,
                   float collectRadius = 0.0f)
    {
        auto* root = Engine::SceneObject::Create("Boat", level, false);
        root->transform().SetPosition(position);
        root->transform().SetRotation(Engine::Quaternion::FromEuler(0.0f, headingDegrees, 0.0f));
        auto* body = root->Add<Engine::RigidBody>();
        body->SetIsDriven(true);
        auto* hull = root->Add<Engine::BoxCollider>();
        hull->SetCenter({0.0f, 0.15f, 0.0f});
        hull->SetSize({1.6f, 0.7f, 3.2f});
        auto* spawn = Engine::SceneObject::Create("SpawnPoint", &root->transform());
        spawn->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        if (collectRadius > 0.0f)
        {
            auto* range = Engine::SceneObject::Create("CollectRange", &root->transform());
            auto* sphere = range->Add<Engine::SphereCollider>();
            sphere->SetPassesThrough(true);
            sphere->SetRadius(collectRadius);
        }
        auto* boat = root->Add<Boat>();
        boat->m_rigidbody = body;
        boat->m_spawnPoint = &spawn->transform();
        boat->m_maxCapacity = capacity;
        boat->m_dummiesPerRing = 6;
        boat->m_spaceBetweenDummies = 0.4f;
        boat->m_canSink = true;
        root->SetActive(true);
        return boat;
    }

    /// Runs `count` frames of one physics step each.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(kStep);
        }
    }
    /// Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <typename Done> bool StepUntil(Done done, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
        {
            if (done())
            {
                return true;
            }
            Steps(1);
        }
        return done();
    }

    /// Index of the seat `dummy` holds on `boat`, or -1.
    static int SeatOf(const Boat& boat, const CollectDummy* dummy)
    {
        for (std::size_t i = 0; i < boat.m_dummiesPositions.size(); ++i)
        {
            if (boat.m_dummiesPositions[i].first.Get() == dummy)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    /// World position of seat `index` on `boat`.
    static Engine::Vector3 SeatPosition(const Boat& boat, int index)
    {
        const Engine::Transform& anchor = *boat.spawnPoint();
        return anchor.position() +
               anchor.rotation() * boat.m_dummiesPositions[static_cast<std::size_t>(index)].second;
    }
    static std::size_t SoftImpacts()
    {
        const auto impulses = Engine::Haptics::Recorded();
        return static_cast<std::size_t>(std::count_if(
            impulses.begin(), impulses.end(),
            [](const auto& impulse) { return impulse.type == Engine::HapticType::SoftImpact; }));
    }

    Engine::Transform* level = nullptr;
};

} // namespace Orvane::Testing
