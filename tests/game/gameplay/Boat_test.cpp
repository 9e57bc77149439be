#include "game/gameplay/Boat.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/BoatFloater.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameIndicators.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Templates.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Orvane;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
constexpr float kDt = 1.0f / 60.0f;

/// Angle of a seat offset in the deck plane, in degrees within [0, 360).
float SeatAngle(const Vector3& offset)
{
    float degrees = std::atan2(offset.z, offset.x) * Engine::Math::kDegreesPerRadian;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

float SeatRadius(const Vector3& offset)
{
    return std::sqrt(offset.x * offset.x + offset.z * offset.z);
}

/// Everything a boat's template gives it, on an inactive root: set fields, then activate.
struct BoatParts
{
    Boat* boat = nullptr;
    Engine::RigidBody* body = nullptr;
    std::vector<BoatFloater*> floaters;
    Engine::SkinnedMesh* hull = nullptr;
    Engine::ParticleSystem* trail = nullptr;
    Engine::ParticleSystem* splash = nullptr;
    Engine::ParticleSystem* explosion = nullptr;

    void Activate() const { boat->sceneObject().SetActive(true); }
    /// Puts the floater at `index` at a world height by moving it on the hull (for a kinematic hull).
    void SetFloaterHeight(int index, float worldY) const
    {
        Engine::Transform& point = floaters[static_cast<std::size_t>(index)]->transform();
        const Vector3 position = point.position();
        point.SetPosition({position.x, worldY, position.z});
    }
};

/// A hull of four corner floaters (the first two at the bow) unless told otherwise.
BoatParts MakeBoat(const std::string& name, Engine::Transform* parent, Vector3 position, int capacity,
                   std::vector<FloaterTemplate> floaters = {})
{
    if (floaters.empty())
    {
        for (const Vector3 corner : {Vector3{-0.65f, -0.15f, 1.3f}, Vector3{0.65f, -0.15f, 1.3f},
                                     Vector3{-0.65f, -0.15f, -1.3f}, Vector3{0.65f, -0.15f, -1.3f}})
        {
            FloaterTemplate floater;
            floater.position = corner;
            floater.isFront = corner.z > 0.0f;
            floater.depthBeforeSubmerged = 1.0f;
            floaters.push_back(floater);
        }
    }
    BoatParts parts;
    SceneObject* root = SceneObject::Create(name, parent, false);
    root->transform().SetPosition(position);
    parts.body = root->Add<Engine::RigidBody>();
    auto* box = root->Add<Engine::BoxCollider>();
    box->SetSize({1.6f, 0.7f, 3.2f});
    parts.boat = root->Add<Boat>();
    Boat& boat = *parts.boat;
    boat.m_rigidbody = parts.body;
    boat.m_maxCapacity = capacity;

    SceneObject* hull = SceneObject::Create("Hull", &root->transform());
    parts.hull = hull->Add<Engine::SkinnedMesh>();
    parts.hull->bounds = {0.8f, 0.35f, 1.6f};
    parts.hull->SetBlendCount(2);
    boat.m_blendShapeMeshes.push_back(parts.hull);
    boat.m_colorizedMeshes.push_back(parts.hull);
    boat.m_shattering = parts.hull;

    SceneObject* spawn = SceneObject::Create("SpawnPoint", &root->transform());
    spawn->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    boat.m_spawnPoint = &spawn->transform();
    // Straight behind the centre of mass: a push along the heading does not turn the hull.
    SceneObject* motor = SceneObject::Create("Motor", &root->transform());
    motor->transform().SetLocalPosition({0.0f, 0.0f, -1.3f});
    boat.m_motor = &motor->transform();
    SceneObject* follower = SceneObject::Create("Follower", &root->transform());
    follower->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    boat.m_smoothTransformFollower = &follower->transform();

    for (const FloaterTemplate& floaterTemplate : floaters)
    {
        SceneObject* object = SceneObject::Create("Floater", &root->transform());
        object->transform().SetLocalPosition(floaterTemplate.position);
        auto* floater = object->Add<BoatFloater>();
        floater->m_isFront = floaterTemplate.isFront;
        floater->m_depthBeforeSubmerged = floaterTemplate.depthBeforeSubmerged;
        floater->m_displacementAmount = floaterTemplate.displacementAmount;
        floater->m_waterDrag = floaterTemplate.waterDrag;
        floater->m_waterAngularDrag = floaterTemplate.waterAngularDrag;
        boat.m_boatFloaters.push_back(floater);
        parts.floaters.push_back(floater);
    }
    auto effect = [root](const char* effectName)
    { return SceneObject::Create(effectName, &root->transform())->Add<Engine::ParticleSystem>(); };
    parts.trail = effect("Trail");
    parts.splash = effect("Splash");
    parts.explosion = effect("Explosion");
    boat.m_boatTrail = parts.trail;
    boat.m_boatSplash = parts.splash;
    boat.m_explosion = parts.explosion;
    return parts;
}

/// Survivors as bare components on inactive objects: the boat only keeps them and hands them back.
std::vector<CollectDummy*> MakeSurvivors(int count)
{
    std::vector<CollectDummy*> survivors;
    for (int i = 0; i < count; ++i)
    {
        survivors.push_back(
            SceneObject::Create("Survivor " + std::to_string(i), nullptr, false)->Add<CollectDummy>());
    }
    return survivors;
}

Engine::Gradient Flat(const Engine::Color& color)
{
    Engine::Gradient gradient;
    gradient.SetKeys({{color, 0.0f}}, {{1.0f, 0.0f}});
    return gradient;
}

/// How a floating hull moved over a run of steps.
struct Settling
{
    float lowestY = 0.0f;
    float meanY = 0.0f;            ///< over the last second
    float firstSecondSpeed = 0.0f; ///< largest speed in the first second
    float lastSecondSpeed = 0.0f;  ///< largest speed in the last second
};

class BoatTest : public ::testing::Test
{
protected:
    BoatTest()
    {
        Engine::Log::SetEchoToStderr(false);
        runtime.RegisterScene("Sea", [](Engine::Scene&) {});
        runtime.LoadScene("Sea");
        runtime.FlushSceneLoad();
        Engine::Time::SetStepSeconds(kDt);
    }
    ~BoatTest() override { Engine::Log::SetEchoToStderr(true); }

    /// `count` frames of one physics step each.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(kDt);
        }
    }

    Settling Settle(const Boat& boat, float seconds)
    {
        Settling result;
        result.lowestY = boat.transform().position().y;
        const int steps = static_cast<int>(seconds / kDt);
        const int perSecond = static_cast<int>(1.0f / kDt);
        for (int i = 0; i < steps; ++i)
        {
            Step();
            const float y = boat.transform().position().y;
            const float speed = boat.rb()->velocity().Length();
            result.lowestY = std::min(result.lowestY, y);
            if (i < perSecond)
            {
                result.firstSecondSpeed = std::max(result.firstSecondSpeed, speed);
            }
            if (i >= steps - perSecond)
            {
                result.lastSecondSpeed = std::max(result.lastSecondSpeed, speed);
                result.meanY += y / static_cast<float>(perSecond);
            }
        }
        return result;
    }

    Engine::Runtime runtime;
};
} // namespace

// --- Seats ------------------------------------------------------------------------------------------

TEST(BoatSeatsTest, RingsOfTheDefaultLayout)
{
    // P = 10, s = 0.1. Ring 2 divides by 2P and ring 3 by 4P although it holds 3P seats, so ring 3 starts
    // at 279 degrees and stops three quarters round.
    const std::vector<Vector3> seats = Boat::GeneratePositions(111, 10, 0.1f);
    ASSERT_EQ(seats.size(), 111u);
    EXPECT_EQ(seats[0], Vector3::Zero());
    struct Row
    {
        int seat;
        float radius;
        float degrees;
    };
    const Row rows[] = {
        {1, 0.1f, 36.0f},
        {2, 0.1f, 72.0f},
        {9, 0.1f, 324.0f},
        {10, 0.1f, 0.0f},
        {11, 0.2f, 198.0f},
        {12, 0.2f, 216.0f},
        {30, 0.2f, 180.0f},
        {31, 0.3f, 279.0f},
        {32, 0.3f, 288.0f},
        {60, 0.3f, 180.0f},
        // Ring 4 divides by 7P, ring 5 by 11P.
        {61, 0.4f, 360.0f * 61.0f / 70.0f},
        {100, 0.4f, 360.0f * 100.0f / 70.0f - 360.0f},
        {101, 0.5f, 360.0f * 101.0f / 110.0f},
    };
    for (const Row& row : rows)
    {
        const Vector3& seat = seats[static_cast<std::size_t>(row.seat)];
        EXPECT_NEAR(SeatRadius(seat), row.radius, 1e-5f) << "seat " << row.seat;
        const float angle = SeatAngle(seat);
        const float wrapped = std::fabs(angle - row.degrees) > 180.0f
                                  ? 360.0f - std::fabs(angle - row.degrees)
                                  : std::fabs(angle - row.degrees);
        EXPECT_NEAR(wrapped, 0.0f, 1e-3f) << "seat " << row.seat << " at " << angle;
        EXPECT_EQ(seat.y, 0.0f);
    }

    // Capacity 10: the centre and nine ring seats; capacity 11 fills the first ring.
    EXPECT_EQ(Boat::GeneratePositions(10, 10, 0.1f).size(), 10u);
    EXPECT_NEAR(SeatAngle(Boat::GeneratePositions(11, 10, 0.1f).back()), 0.0f, 1e-3f);
    EXPECT_TRUE(Boat::GeneratePositions(0, 10, 0.1f).empty());
    EXPECT_TRUE(Boat::GeneratePositions(-3, 10, 0.1f).empty());
    // A ring size of 0 would never find a ring for seat 1; it is read as 1.
    EXPECT_EQ(Boat::GeneratePositions(4, 0, 0.1f), Boat::GeneratePositions(4, 1, 0.1f));
}

TEST_F(BoatTest, CreationWiresTheHullAndSeatsClaimInOrder)
{
    SceneObject* level = SceneObject::Create("Level");
    BoatParts parts = MakeBoat("Boat", &level->transform(), {2.0f, 0.0f, 3.0f}, 3);
    // Another boat's hull sharing the material must not take this boat's colour.
    auto* other = SceneObject::Create("Other")->Add<Engine::MeshRenderer>();
    other->material = parts.hull->material;
    parts.Activate();
    Boat& boat = *parts.boat;

    for (BoatFloater* floater : parts.floaters)
    {
        EXPECT_EQ(floater->boat.Get(), &boat);
    }
    EXPECT_EQ(boat.smoothTransformFollower()->parent(), &level->transform())
        << "the follower leaves the hull";
    EXPECT_NE(parts.hull->material, other->material);
    EXPECT_FALSE(parts.body->usesGravity()) << "the floaters apply gravity";

    boat.spawnPoint()->SetLocalPosition({0.0f, 0.7f, 0.4f});
    Step();
    EXPECT_TRUE(
        Vector3::NearlyEqual(boat.smoothTransformFollower()->position(), boat.spawnPoint()->position()));

    const std::vector<Vector3> layout =
        Boat::GeneratePositions(3, boat.m_dummiesPerRing, boat.m_spaceBetweenDummies);
    ASSERT_EQ(boat.m_dummiesPositions.size(), 3u);
    const std::vector<CollectDummy*> survivors = MakeSurvivors(4);
    EXPECT_EQ(boat.GetNextAvailablePosition(survivors[0]), layout[0]);
    EXPECT_EQ(boat.GetNextAvailablePosition(survivors[1]), layout[1]);
    EXPECT_EQ(boat.GetNextAvailablePosition(survivors[2]), layout[2]);
    EXPECT_EQ(boat.GetNextAvailablePosition(survivors[3]), Vector3::Zero()) << "no seat left: the centre";
    boat.FreePosition(survivors[3]); // holds no seat: nothing happens
    boat.FreePosition(survivors[1]);
    EXPECT_EQ(boat.GetNextAvailablePosition(survivors[3]), layout[1]) << "the freed seat is the first free";
    EXPECT_EQ(boat.m_dummiesPositions[1].first.Get(), survivors[3]);
}

// --- Load -------------------------------------------------------------------------------------------

TEST_F(BoatTest, OverloadSinksTheBoatOnceAndLaterSurvivorsAreIgnored)
{
    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 10);
    parts.boat->m_canSink = true;
    parts.boat->m_targetY = 0.0f;
    parts.boat->m_lowestTargetY = -0.5f;
    parts.Activate();
    Boat& boat = *parts.boat;
    int full = 0;
    boat.onBoatFull.AddOwned(&boat, [&full] { ++full; });

    const std::vector<CollectDummy*> survivors = MakeSurvivors(12);
    EXPECT_FLOAT_EQ(boat.targetY(), 0.0f);
    for (int i = 0; i < 5; ++i)
    {
        boat.AddCharacter(survivors[static_cast<std::size_t>(i)]);
    }
    EXPECT_FLOAT_EQ(boat.targetY(), -0.25f) << "a loaded boat floats lower";
    for (int i = 5; i < 10; ++i)
    {
        boat.AddCharacter(survivors[static_cast<std::size_t>(i)]);
    }
    EXPECT_FLOAT_EQ(boat.targetY(), -0.5f);
    EXPECT_EQ(full, 0) << "a load equal to the capacity is allowed";
    EXPECT_FALSE(boat.isFull());

    boat.AddCharacter(survivors[10]);
    EXPECT_EQ(full, 1);
    EXPECT_TRUE(boat.isSinking());
    EXPECT_TRUE(boat.isFull());
    EXPECT_FLOAT_EQ(boat.targetY(), -10.0f) << "overloaded: no lift";
    EXPECT_EQ(boat.GetCharacterCount(), 11) << "an overload throws nobody out";
    EXPECT_FALSE(parts.hull->visible);
    Step(); // the blast pushes over one physics step
    const auto bodies = runtime.FindEvery<Engine::RigidBody>();
    EXPECT_EQ(bodies.size(), 9u) << "the hull and its eight fragments";
    for (Engine::RigidBody* body : bodies)
    {
        if (body != parts.body)
        {
            EXPECT_NE(body->Find<Engine::BoxCollider>(), nullptr);
            EXPECT_GT(body->velocity().Length(), 1.0f) << "blown apart";
        }
    }

    boat.AddCharacter(survivors[11]);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(boat.GetCharacterCount(), 11);
    EXPECT_EQ(parts.explosion->playCount(), 0);
}

TEST_F(BoatTest, ABoatThatCannotSinkIsOnlyMarkedFullUntilTheLoadDrops)
{
    BoatParts parts = MakeBoat("Home", nullptr, Vector3::Zero(), 2);
    parts.boat->m_targetY = 0.2f;
    parts.boat->m_lowestTargetY = -1.0f;
    parts.Activate();
    Boat& boat = *parts.boat;
    int full = 0;
    boat.onBoatFull.AddOwned(&boat, [&full] { ++full; });
    const std::vector<CollectDummy*> survivors = MakeSurvivors(4);
    for (CollectDummy* survivor : survivors)
    {
        boat.AddCharacter(survivor);
    }
    EXPECT_EQ(full, 1) << "already full: the fourth does not raise it again";
    EXPECT_TRUE(boat.isFull());
    EXPECT_FALSE(boat.isSinking());
    EXPECT_TRUE(parts.hull->visible);
    EXPECT_FLOAT_EQ(boat.targetY(), 0.2f) << "the load does not lower a boat that cannot sink";

    EXPECT_EQ(boat.GetCharacter(), survivors[0]);
    boat.RemoveCharacter(survivors[0]);
    EXPECT_TRUE(boat.isFull()) << "three aboard, two seats";
    boat.RemoveCharacter(survivors[1]);
    EXPECT_FALSE(boat.isFull());
    EXPECT_EQ(boat.GetCharacter(), survivors[2]);
}

TEST_F(BoatTest, AMineThrowsEveryoneOutAndEjectionTakesTheLastBoardedFirst)
{
    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 10);
    parts.Activate();
    Boat& boat = *parts.boat;
    const std::vector<CollectDummy*> survivors = MakeSurvivors(4);
    for (CollectDummy* survivor : survivors)
    {
        boat.AddCharacter(survivor);
        boat.GetNextAvailablePosition(survivor);
    }
    boat.EjectCharacters(2, Vector3::Zero());
    ASSERT_EQ(boat.GetCharacterCount(), 2);
    EXPECT_EQ(boat.m_collectedDummies[0].Get(), survivors[0]);
    EXPECT_EQ(boat.m_collectedDummies[1].Get(), survivors[1]);
    EXPECT_EQ(boat.m_dummiesPositions[2].first.Get(), nullptr) << "an ejected survivor's seat is free";
    EXPECT_EQ(boat.m_dummiesPositions[3].first.Get(), nullptr);

    // A mine passes isExplosion: survivors fly out even though the boat does not explode on sinking.
    parts.boat->m_canSink = true;
    int full = 0;
    boat.onBoatFull.AddOwned(&boat, [&full] { ++full; });
    boat.SinkBoat(true);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(boat.GetCharacterCount(), 0);
    EXPECT_EQ(boat.GetCharacter(), nullptr);
    EXPECT_EQ(parts.explosion->playCount(), 1);
    EXPECT_TRUE(boat.isSinking());
    EXPECT_TRUE(boat.isFull()) << "marked full after the survivors left";
}

TEST_F(BoatTest, ColourDeformationAndCounterFollowTheLoad)
{
    // The counter comes from the indicator pool when the level starts.
    SceneObject* manager = SceneObject::Create("Indicators", nullptr, false);
    auto* indicators = manager->Add<GameIndicators>();
    for (int i = 0; i < 2; ++i)
    {
        SceneObject* element = SceneObject::Create("Indicator", &manager->transform(), false);
        element->Add<Engine::RectTransform>();
        element->Add<Engine::Image>();
        SceneObject::Create("Label", &element->transform())->Add<Engine::Text>();
        indicators->m_indicatorsPool.push_back(element->Add<GameIndicator>());
    }
    manager->SetActive(true);

    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 4);
    parts.boat->m_fillGradient = Flat(Engine::Color::Red());
    parts.boat->m_textFillGradient = Flat(Engine::Color::Blue());
    parts.body->SetIsDriven(true);
    parts.Activate();
    Boat& boat = *parts.boat;

    GameManager::onLevelStart().Raise();
    ASSERT_NE(boat.m_indicator.Get(), nullptr);
    GameIndicator& counter = *boat.m_indicator;
    EXPECT_EQ(counter.targetTransform(), boat.smoothTransformFollower());
    // A boat that moves keeps its counter behind it (placed from its heading), not at an offset above.
    EXPECT_EQ(counter.m_offset, (Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(counter.m_placeBehind);
    EXPECT_EQ(counter.m_text->text, "<color=#FFFFFFFF>0</color> / 4");

    const std::vector<CollectDummy*> survivors = MakeSurvivors(2);
    boat.AddCharacter(survivors[0]);
    boat.AddCharacter(survivors[1]);
    EXPECT_EQ(counter.m_text->text, "<color=#FFFFFFFF>2</color> / 4");

    Step();
    const float blend = 4.0f * kDt;
    EXPECT_TRUE(
        Engine::Color::NearlyEqual(parts.hull->OwnMaterial().color,
                                   Engine::Color::Lerp(Engine::Color::White(), Engine::Color::Red(), blend)));
    // The counter keeps its label's alpha; the tint is in the colour channels.
    const Engine::Color tint = Engine::Color::Lerp(Engine::Color::White(), Engine::Color::Blue(), blend);
    EXPECT_NEAR(counter.GetColor().r, tint.r, 1e-4f);
    EXPECT_NEAR(counter.GetColor().b, tint.b, 1e-4f);
    EXPECT_NEAR(boat.m_currentBlendshape, 50.0f * blend, 1e-4f);
    EXPECT_FLOAT_EQ(parts.hull->BlendWeight(0), boat.m_currentBlendshape);
    EXPECT_FLOAT_EQ(parts.hull->BlendWeight(1), boat.m_currentBlendshape);
    Step(240);
    EXPECT_NEAR(boat.m_currentBlendshape, 50.0f, 0.01f);

    // Disabled, the boat no longer answers the level start: the second element stays in the pool.
    boat.sceneObject().SetActive(false);
    GameManager::onLevelStart().Raise();
    EXPECT_EQ(indicators->m_indicatorsPool.size(), 1u);
}

// --- Steering ---------------------------------------------------------------------------------------

TEST(BoatSteeringTest, PushStaysWithinTheAngleLimitAndKeepsItsLength)
{
    const Vector3 north = Vector3::Forward();
    const float s = std::sqrt(0.5f);
    struct Row
    {
        Vector3 forward;
        Vector3 direction;
        Vector3 expected;
    };
    const Row rows[] = {
        {north, {0.0f, 0.0f, -2.0f}, Vector3{s, 0.0f, s} * 2.0f},              // straight behind
        {north, {-1.0f, 0.0f, -1.0f}, Vector3{-s, 0.0f, s} * std::sqrt(2.0f)}, // behind on the left
        {north, {1.0f, 0.0f, -1.0f}, Vector3{s, 0.0f, s} * std::sqrt(2.0f)},   // behind on the right
        {north, {-0.9f, 0.0f, 0.0f}, Vector3{-s, 0.0f, s} * 0.9f},             // square to the left
        {north, {0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}},                       // within the limit: unchanged
        {north, Vector3::Zero(), Vector3::Zero()},
        {Vector3::Right(), {0.0f, 0.0f, 1.0f}, {s, 0.0f, s}}, // heading east, stick north: 90 deg left
    };
    for (const Row& row : rows)
    {
        const Vector3 clamped = Boat::ClampDirection(row.forward, row.direction, 45.0f);
        EXPECT_TRUE(Vector3::NearlyEqual(clamped, row.expected, 1e-5f))
            << row.direction.x << "," << row.direction.z << " -> " << clamped.x << "," << clamped.z;
    }
}

TEST(BoatSteeringTest, BowLiftGrowsWithHowMuchOfTheBowIsInTheWater)
{
    const Vector3 north = Vector3::Forward();
    const float s = std::sqrt(0.5f);
    struct Row
    {
        Vector3 input;
        int bow;
        int bowInWater;
        float lift;
    };
    const Row rows[] = {
        {north, 2, 2, 1.0f / 3.0f},                              // full push ahead, whole bow in: m/3
        {north, 2, 1, 1.0f / 6.0f},                              // half the bow in
        {north, 2, 0, 0.0f},                                     // bow out of the water
        {north, 0, 0, 0.0f},                                     // no bow floaters
        {north * 0.5f, 2, 2, 0.0f},                              // f.d = 0.5: nothing above the half
        {Vector3{s, 0.0f, s}, 2, 2, (2.0f * (s - 0.5f)) / 3.0f}, // 45 degrees off
        {Vector3::Right(), 1, 1, (2.0f * (s - 0.5f)) / 3.0f},    // clamped to 45 degrees first
    };
    for (const Row& row : rows)
    {
        const Vector3 push = Boat::SteeringDirection(north, row.input, 45.0f, row.bow, row.bowInWater);
        EXPECT_NEAR(push.y, row.lift, 1e-5f)
            << row.input.x << "," << row.input.z << " bow " << row.bowInWater;
    }
}

TEST_F(BoatTest, FullStickPushesByFourTimesTheStepWhileAFloaterIsInTheWater)
{
    Engine::Physics::SetGravity(Vector3::Zero());
    // One floater that only reports whether it is wet: no lift and no drag to muddle the push.
    FloaterTemplate wet;
    wet.displacementAmount = 0.0f;
    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 0, {wet});
    parts.body->SetMass(3.0f);
    parts.boat->m_targetY = 1.0f;
    parts.Activate();
    Boat& boat = *parts.boat;

    boat.SetDirection(Vector2{0.0f, 1.0f});
    Step();
    EXPECT_TRUE(Vector3::NearlyEqual(parts.body->velocity(), {0.0f, 0.0f, 4.0f * kDt}, 1e-5f));
    EXPECT_LT(parts.body->spin().Length(), 1e-5f);
    EXPECT_TRUE(parts.trail->isPlaying());
    EXPECT_TRUE(parts.splash->isPlaying());

    boat.SetDirection(Vector2::Zero());
    Step();
    EXPECT_TRUE(Vector3::NearlyEqual(parts.body->velocity(), {0.0f, 0.0f, 4.0f * kDt}, 1e-5f)) << "no push";

    // Behind the boat: the push goes 45 degrees to the right of the heading, at full length.
    parts.body->SetVelocity(Vector3::Zero());
    boat.SetDirection(Vector2{0.0f, -1.0f});
    Step();
    const float s = std::sqrt(0.5f);
    EXPECT_TRUE(Vector3::NearlyEqual(parts.body->velocity(), Vector3{s, 0.0f, s} * (4.0f * kDt), 1e-5f));

    // Out of the water: no push, and the wake and the splash stop.
    parts.body->SetVelocity(Vector3::Zero());
    parts.body->SetSpin(Vector3::Zero());
    boat.m_targetY = -5.0f;
    boat.SetDirection(Vector2{0.0f, 1.0f});
    Step();
    EXPECT_EQ(parts.body->velocity(), Vector3::Zero());
    EXPECT_FALSE(parts.trail->isPlaying());
    EXPECT_FALSE(parts.splash->isPlaying());
}

// --- Floating ---------------------------------------------------------------------------------------

TEST_F(BoatTest, ThePlayerBoatTemplateSettlesAtItsWaterLineAndSitsLowerWhenLoaded)
{
    const BoatTemplate rig = LoadObjectTemplates().playerBoat;
    ASSERT_EQ(rig.floaters.size(), 4u);
    BoatParts parts = MakeBoat("Boat", nullptr, {0.0f, 1.0f, 0.0f}, rig.capacity, rig.floaters);
    Boat& boat = *parts.boat;
    boat.m_targetY = rig.targetY;
    boat.m_lowestTargetY = rig.lowestTargetY;
    boat.m_canSink = rig.canSink;
    parts.body->SetMass(rig.mass);
    parts.body->SetSpinDrag(rig.angularDrag);
    parts.body->Find<Engine::BoxCollider>()->SetSize(rig.hullSize);
    parts.body->Find<Engine::BoxCollider>()->SetCenter(rig.hullCenter);
    boat.transform().SetRotation(Engine::Quaternion::FromEuler(0.0f, 0.0f, 15.0f)); // dropped with a roll
    parts.Activate();

    // At rest the lifts carry the weight: four floaters at a quarter of it each.
    const FloaterTemplate& floater = rig.floaters[0];
    const float submersion = 1.0f / (4.0f * floater.displacementAmount);
    const float restY = rig.targetY - submersion * floater.depthBeforeSubmerged - floater.position.y;

    // The drop sends it under its water line; it bobs, and the drag of the floaters calms it.
    Settling drop = Settle(boat, 10.0f);
    RecordProperty("settleHeight", std::to_string(drop.meanY));
    EXPECT_NEAR(drop.meanY, restY, 0.005f);
    EXPECT_LT(drop.lowestY, restY - 0.1f);
    EXPECT_GT(drop.firstSecondSpeed, 2.0f);
    EXPECT_LT(drop.lastSecondSpeed, 0.1f);
    EXPECT_LT(Vector3::Angle(boat.transform().up(), Vector3::Up()), 0.5f) << "the floaters right the hull";
    for (BoatFloater* point : parts.floaters)
    {
        EXPECT_TRUE(point->isUnderWater());
    }

    for (CollectDummy* survivor : MakeSurvivors(rig.capacity))
    {
        boat.AddCharacter(survivor);
    }
    const Settling loaded = Settle(boat, 10.0f);
    EXPECT_NEAR(loaded.meanY, restY + (rig.lowestTargetY - rig.targetY), 0.005f);
}

TEST_F(BoatTest, EachFloaterLiftsWhereItSitsSoTheHullTrimsItsFloatersLevel)
{
    // Bow floaters mounted higher than the stern ones: the hull must pitch nose down until all four are
    // equally deep, since lift applied anywhere else would leave it level.
    std::vector<FloaterTemplate> floaters;
    for (const Vector3 point : {Vector3{-0.65f, 0.2f, 1.3f}, Vector3{0.65f, 0.2f, 1.3f},
                                Vector3{-0.65f, -0.2f, -1.3f}, Vector3{0.65f, -0.2f, -1.3f}})
    {
        FloaterTemplate floater;
        floater.position = point;
        floater.isFront = point.z > 0.0f;
        floater.depthBeforeSubmerged = 1.0f;
        floaters.push_back(floater);
    }
    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 0, floaters);
    parts.Activate();
    const Settling run = Settle(*parts.boat, 15.0f);
    EXPECT_LT(run.lastSecondSpeed, 0.1f);
    // Four equal shares of the weight: each floater a twelfth of its depth under the water line.
    for (BoatFloater* point : parts.floaters)
    {
        EXPECT_NEAR(point->transform().position().y, -1.0f / 12.0f, 0.01f);
    }
    const float pitch = Vector3::Angle(parts.boat->transform().forward(), Vector3::Forward());
    EXPECT_NEAR(pitch, std::atan2(0.4f, 2.6f) * Engine::Math::kDegreesPerRadian, 0.5f);
}

TEST_F(BoatTest, ASinkingBoatFallsAndLosesItsDrift)
{
    // Capacity 0: the first survivor overloads it.
    BoatParts parts = MakeBoat("Boat", nullptr, Vector3::Zero(), 0);
    parts.boat->m_canSink = true;
    parts.boat->m_shattering.Reset(); // fragments born inside the hull would shove it about
    parts.Activate();
    Boat& boat = *parts.boat;
    Step(120);
    boat.AddCharacter(MakeSurvivors(1)[0]);
    ASSERT_TRUE(boat.isSinking());
    parts.body->SetVelocity({3.0f, 0.0f, 0.0f});
    boat.SetDirection(Vector2{0.0f, 1.0f});
    Step(60);
    const Vector3 velocity = parts.body->velocity();
    EXPECT_LT(velocity.x, 3.0f * std::pow(1.0f - 2.0f * kDt, 60.0f) + 0.01f);
    EXPECT_LT(std::fabs(velocity.z), 0.1f) << "no steering while sinking (a push would add 4 units/s)";
    EXPECT_LT(velocity.y, -1.0f);
    EXPECT_LT(boat.transform().position().y, -0.5f);
}

// --- Level outcome ----------------------------------------------------------------------------------

namespace
{
class BoatLevelTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad([](ApplicationManager& app) { app.m_gameAssets.gameLevels.resize(1); });
        Engine::Time::SetStepSeconds(kDt);
        SceneObject* object = SceneObject::Create("GameManager", nullptr, false);
        game = object->Add<GameManager>();
        game->m_levelBuilder = [this](int)
        {
            SceneObject* root = SceneObject::Create("Level", nullptr, false);
            // Kinematic hulls above the water: the test puts floaters in and out by hand.
            player = MakeBoat("PlayerBoat", &root->transform(), {0.0f, 5.0f, 0.0f}, 10);
            home = MakeBoat("HomeBoat", &root->transform(), {10.0f, 5.0f, 0.0f}, 2);
            home.boat->m_isFinalBoat = true;
            for (const BoatParts* parts : {&player, &home})
            {
                parts->body->SetIsDriven(true);
                parts->boat->m_fillGradient = Flat(Engine::Color::Red());
                parts->Activate(); // OnCreate with the level
            }
            auto* level = root->Add<Level>();
            level->mainBoat = player.boat;
            level->homeBoat = home.boat;
            root->SetActive(true);
            return level;
        };
        GameManager::onLevelEnd().AddOwned(game, [this](bool win) { ends.push_back(win); });
        object->SetActive(true);
        Frames(3, kDt);
        ASSERT_NE(game->level(), nullptr);
    }
    /// Steps until the level ends or `limit` steps have run; returns the steps run.
    int StepsUntilEnd(int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frames(1, kDt);
            if (!ends.empty())
            {
                return i;
            }
        }
        return limit + 1;
    }

    GameManager* game = nullptr;
    BoatParts player;
    BoatParts home;
    std::vector<bool> ends;
};
} // namespace

TEST_F(BoatLevelTest, ThePlayerBoatLosesAfterThreeSecondsWithHalfItsFloatersOut)
{
    // Two of four in the water counts as out.
    player.SetFloaterHeight(0, -1.0f);
    player.SetFloaterHeight(1, -1.0f);
    Frames(150, kDt);
    EXPECT_GE(player.boat->m_timeOutOfWater, 2.5f - 1e-3f);
    EXPECT_TRUE(ends.empty());

    // One step with three in resets the clock.
    player.SetFloaterHeight(2, -1.0f);
    Frames(1, kDt);
    EXPECT_EQ(player.boat->m_timeOutOfWater, 0.0f);
    player.SetFloaterHeight(2, 5.0f);

    // 3 s is 180 steps; the loss comes in the step after the limit is reached.
    EXPECT_EQ(StepsUntilEnd(179), 180);
    const int more = StepsUntilEnd(3);
    EXPECT_GE(more, 2);
    EXPECT_LE(more, 3);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_EQ(home.boat->m_timeOutOfWater, 0.0f) << "only the player's boat is timed";

    // Revived still out of the water: lost again at once. Back in the water: the clock resets.
    game->Revive();
    Frames(1, kDt);
    EXPECT_EQ(ends, (std::vector<bool>{false, false}));
    game->Revive();
    player.SetFloaterHeight(2, -1.0f);
    Frames(1, kDt);
    EXPECT_EQ(player.boat->m_timeOutOfWater, 0.0f);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(BoatLevelTest, TheFinalBoatAtCapacityWinsOnItsNextStepAndDoesNothingElse)
{
    const std::vector<CollectDummy*> survivors = MakeSurvivors(2);
    home.boat->AddCharacter(survivors[0]);
    Frames(1, kDt);
    EXPECT_TRUE(ends.empty());
    const Engine::Color tinted = home.hull->OwnMaterial().color;
    EXPECT_NE(tinted, Engine::Color::White()) << "half full: the colour moved";

    home.boat->AddCharacter(survivors[1]);
    EXPECT_TRUE(ends.empty()) << "the win waits for the physics step";
    Frames(1, kDt);
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    EXPECT_EQ(home.hull->OwnMaterial().color, tinted) << "the winning step runs nothing else";
}
