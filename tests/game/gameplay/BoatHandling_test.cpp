// How the shipped player boat handles against the shipped island shore: the whole rig (template,
// floaters, hull box, shore capsule) in a physics world, stepped at the game's rate.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameConfig.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/IslandRig.h"
#include "game/gameplay/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Orvane;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

float Horizontal(Vector3 v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

class BoatHandlingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterGameArt(); }

    BoatHandlingTest()
    {
        Engine::Log::SetEchoToStderr(false);
        runtime.RegisterScene("Sea", [](Engine::Scene&) {});
        runtime.LoadScene("Sea");
        runtime.FlushSceneLoad();
        Engine::Time::SetStepSeconds(kDt);
        // As the game's scenes set them: hulls meet shores, never the ground survivors walk on.
        for (int layer = 0; layer < 32; ++layer)
        {
            Engine::Physics::SeparateLayers(kShoreLayer, layer, layer != kBoatLayer);
        }
        Engine::Physics::SeparateLayers(kBoatLayer, kIslandLayer, true);
        rig = LoadObjectTemplates().playerBoat;
    }
    ~BoatHandlingTest() override { Engine::Log::SetEchoToStderr(true); }

    Boat& Launch(Vector3 position, float headingDegrees)
    {
        Boat* boat = BuildPlayerBoat(rig, nullptr, position, headingDegrees);
        boat->sceneObject().SetActive(true);
        // Settled on its water line before the test steers it.
        Step(60);
        return *boat;
    }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(kDt);
        }
    }

    /// Full stick along `direction` until the boat's speed settles; returns that speed.
    float RunUp(Boat& boat, Vector2 direction, float seconds)
    {
        boat.SetDirection(direction);
        Step(static_cast<int>(seconds / kDt));
        return Horizontal(boat.rb()->velocity());
    }

    /// An island of a level's size at the origin.
    Island& PlaceIsland(float radius = 4.0f) { return *BuildIsland(nullptr, Vector3::Zero(), radius, 0); }

    /// The gap between the hull and the island's shore, in metres.
    static float ShoreGap(const Boat& boat, float islandRadius)
    {
        const Engine::Collider* hull = boat.sceneObject().Find<Engine::BoxCollider>();
        return Horizontal(hull->ClosestPoint(Vector3::Zero())) - islandRadius;
    }

    /// A hit at `glanceDegrees` between the boat's path and the shore of a radius-4 island, at `speed`
    /// with the stick held along the path (into the island): the lowest speed over the next 1.5 s.
    float GlancingHit(float glanceDegrees, float speed)
    {
        constexpr float kRadius = 4.0f;
        Island& island = PlaceIsland(kRadius);
        // Where the boat's side meets the shore the shore's normal is glanceDegrees off the path's normal.
        const float x =
            (kRadius + 0.5f * rig.hullSize.x) * std::cos(glanceDegrees * Engine::Math::kRadiansPerDegree);
        Boat& boat = Launch({x, 0.0f, -6.0f}, 0.0f);
        boat.rb()->SetVelocity(Vector3{0.0f, 0.0f, speed});
        boat.SetDirection(Vector2{0.0f, 1.0f});
        float lowest = speed;
        bool met = false;
        for (int i = 0; i < 400 && (!met || i < 400); ++i)
        {
            Step();
            met = met || ShoreGap(boat, kRadius) < rig.handling.touchGap;
            if (met)
            {
                lowest = std::min(lowest, Horizontal(boat.rb()->velocity()));
            }
        }
        EXPECT_TRUE(met) << "the boat never reached the shore";
        Engine::Destroy(&boat.sceneObject());
        Engine::Destroy(&island.sceneObject());
        Step();
        return lowest;
    }

    Engine::Runtime runtime;
    BoatTemplate rig;
};
} // namespace

TEST_F(BoatHandlingTest, AGlancingHitKeepsMostOfTheSpeed)
{
    // Top speed is about 5.5 m/s. Before the boat slid along shores, 45 degrees left 38 % of it.
    const struct
    {
        float glanceDegrees;
        float keptShare;
    } cases[] = {{15.0f, 0.85f}, {30.0f, 0.7f}, {45.0f, 0.6f}};
    for (const auto& hit : cases)
    {
        SCOPED_TRACE(hit.glanceDegrees);
        EXPECT_GE(GlancingHit(hit.glanceDegrees, 5.4f), hit.keptShare * 5.4f);
    }
}

TEST_F(BoatHandlingTest, PushedAgainstAShoreTheBoatSlidesRoundItAndIsNeverPinned)
{
    Island& island = PlaceIsland(4.0f);
    // Bow on, the stick pointing at the island's centre.
    Boat& boat = Launch({0.0f, 0.0f, -4.0f - 0.5f * rig.hullSize.z - 0.1f}, 0.0f);
    boat.SetDirection(Vector2{0.0f, 1.0f});
    float pinned = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        Step();
        pinned += Horizontal(boat.rb()->velocity()) < 0.5f ? kDt : 0.0f;
    }
    EXPECT_LT(pinned, 0.5f) << "seconds under 0.5 m/s";
    EXPECT_GT(Horizontal(boat.transform().position() - Vector3{0.0f, 0.0f, -6.0f}), 3.0f) << "slid along";
    (void)island;
}

TEST_F(BoatHandlingTest, FromAStandstillAgainstTheShoreTheStickPointingAwayFreesTheBoatWithinHalfASecond)
{
    constexpr float kRadius = 4.0f;
    // The shore at the boat's bow, stern, left and right; the stick points straight out from the island.
    for (float heading : {0.0f, 180.0f, 90.0f, -90.0f})
    {
        SCOPED_TRACE(heading);
        Island& island = PlaceIsland(kRadius);
        const Vector3 out{0.0f, 0.0f, -1.0f};
        const float reach =
            std::fabs(std::cos(heading * Engine::Math::kRadiansPerDegree)) * 0.5f * rig.hullSize.z +
            std::fabs(std::sin(heading * Engine::Math::kRadiansPerDegree)) * 0.5f * rig.hullSize.x;
        Boat& boat = Launch(out * (kRadius + reach + 0.02f), heading);
        boat.rb()->SetVelocity(Vector3::Zero());
        ASSERT_LT(ShoreGap(boat, kRadius), rig.handling.touchGap);
        boat.SetDirection(out);
        float clearAt = -1.0f;
        for (int i = 0; i < 60 && clearAt < 0.0f; ++i)
        {
            Step();
            if (ShoreGap(boat, kRadius) > rig.handling.touchGap)
            {
                clearAt = static_cast<float>(i + 1) * kDt;
            }
        }
        EXPECT_GT(clearAt, 0.0f) << "still against the shore after 1 s";
        EXPECT_LE(clearAt, 0.5f);
        Engine::Destroy(&boat.sceneObject());
        Engine::Destroy(&island.sceneObject());
        Step();
    }
}

TEST_F(BoatHandlingTest, FullStickDrawsTheDesignedTurningCircleAndASlowBoatTurnsOnTheSpot)
{
    // The template's designed radius: 3 m at full stick once under way, within 15 %.
    ASSERT_FLOAT_EQ(rig.handling.turnRadius, 3.0f);
    Boat& boat = Launch({0.0f, 0.0f, 0.0f}, 0.0f);
    boat.SetDirection(Vector2{0.0f, 1.0f});
    Step(240);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 900; ++i)
    {
        // Full stick at right angles to the heading, to the right.
        const Vector3 f = boat.transform().forward();
        boat.SetDirection(Vector3{f.z, 0.0f, -f.x});
        Step();
        if (i >= 300)
        {
            minX = std::min(minX, boat.transform().position().x);
            maxX = std::max(maxX, boat.transform().position().x);
        }
    }
    EXPECT_NEAR(0.5f * (maxX - minX), rig.handling.turnRadius, 0.15f * rig.handling.turnRadius);

    // At rest, the stick straight behind: the boat comes round to it (135 degrees) about where it is.
    boat.SetDirection(Vector2::Zero());
    boat.rb()->SetVelocity(Vector3::Zero());
    boat.rb()->SetSpin(Vector3::Zero());
    Step(60);
    const Vector3 start = boat.transform().position();
    const Vector3 behind = -boat.transform().forward();
    boat.SetDirection(behind);
    float turnedAt = -1.0f;
    for (int i = 0; i < 180 && turnedAt < 0.0f; ++i)
    {
        Step();
        if (Vector3::Angle(boat.transform().forward(), behind) < 45.0f)
        {
            turnedAt = static_cast<float>(i + 1) * kDt;
        }
    }
    EXPECT_GT(turnedAt, 0.0f) << "never came round";
    EXPECT_LT(turnedAt, 1.5f);
    EXPECT_LT(Horizontal(boat.transform().position() - start), 1.0f) << "turned about where it was";
}

TEST_F(BoatHandlingTest, AHitOnTheShoreIsOneBumpWithSprayAndSlidingAlongItAddsNone)
{
    constexpr float kRadius = 4.0f;
    Island& island = PlaceIsland(kRadius);
    Boat& boat = Launch({kRadius + 0.5f * rig.hullSize.x - 0.4f, 0.0f, -6.0f}, 0.0f);
    boat.rb()->SetVelocity(Vector3{0.0f, 0.0f, 5.0f});
    boat.SetDirection(Vector2{-0.3f, 1.0f}); // leaning on the shore the whole way along it
    const Engine::ParticleSystem* spray = boat.m_contactSpray.Get();
    ASSERT_NE(spray, nullptr);
    Step(240);
    EXPECT_EQ(boat.m_bumpCount, 1);
    EXPECT_EQ(spray->playCount(), 1);
    EXPECT_GE(boat.m_lastBumpSpeed, GameConfig::GameSettings{}.hullBumpMinSpeed);
    EXPECT_LT(Horizontal(boat.m_lastBumpPoint) - kRadius, 0.5f)
        << "the spray is where the hull met the shore";
    (void)island;
}
