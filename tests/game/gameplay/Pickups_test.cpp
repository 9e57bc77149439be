/*
 * Runs pickups, mines and the home boat's transfer station in a booted app, with real colliders
 * and fixed steps of a sixtieth of a second. The fixture builds probes, boats and survivors by
 * hand; a test moves one of them into contact, steps the frames and reads what followed from the
 * recorded events, the haptics and the objects themselves. Raised coins and keys are stored with
 * their real time, so delays can be measured. Objects expected to vanish are watched through Ref
 * handles, which test false once their object is gone.
 */
#include "game/gameplay/Pickups.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/MineWarning.h"
#include "game/gameplay/MovingMine.h"
#include "game/gameplay/PickupRigs.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::HapticType;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

namespace
{
constexpr float kStep = 1.0f / 60.0f;
// Differs from the radius of 1 that the test boat's range is built with, so a test can tell that
// the configuration was applied.
constexpr float kCollectRadius = 3.0f;

/// A raised pickup event: its amount and the real time it came.
struct Raised
{
    int amount = 0;
    double realtime = 0.0;
};

class PickupsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad([](ApplicationManager& app) { app.m_gameConfig.game.collectRadius = kCollectRadius; });
        Engine::Time::SetStepSeconds(kStep);
        // The haptics record is shared by the whole process; entries left by an earlier test would
        // spoil the counts.
        Engine::Haptics::ClearRecord();
        // Owns the listeners below and is the parent of the pickups, so bursts that must outlive
        // their pickup can be looked for under it.
        m_level = SceneObject::Create("Level");
        CollectibleSoftCurrency::onSoftCurrencyCollected().AddOwned(
            m_level,
            [this](int amount) {
                // Real time is stored because the delay being measured goes on while the game is
                // frozen.
                coins.push_back({amount, Engine::Time::realSecondsSinceLaunch()});
            });
        CollectibleKey::onKeyCollected().AddOwned(
            m_level,
            [this] {
                keys.push_back({1, Engine::Time::realSecondsSinceLaunch()});
            });
    }
    void TearDown() override
    {
        // Game speed is shared state: a test that stops while the game is frozen would otherwise
        // leave it so for the next one.
        Engine::Time::SetGameSpeed(1.0f);
        AppFixture::TearDown();
    }

    void Step(int frames = 1) { Frames(frames, kStep); }
    Engine::Transform* level() const { return &m_level->transform(); }

    static int HapticCount(HapticType type)
    {
        int count = 0;
        for (const Engine::HapticImpulse& impulse : Engine::Haptics::Recorded())
        {
            count += impulse.type == type ? 1 : 0;
        }
        return count;
    }
    static double LastHapticTime(HapticType type)
    {
        // Stays at -1 when no impulse of this type was recorded; otherwise the last match in the
        // record wins.
        double when = -1.0;
        for (const Engine::HapticImpulse& impulse : Engine::Haptics::Recorded())
        {
            when = impulse.type == type ? impulse.realtime : when;
        }
        return when;
    }

    /// A kinematic sphere standing in for whatever touches a pickup, tagged `tag`; the collider sits on
    /// a child tagged `colliderTag` when that is given.
    SceneObject* MakeProbe(const std::string& tag, Vector3 position, const std::string& colliderTag = "")
    {
        SceneObject* root = SceneObject::Create("Probe", nullptr, false);
        root->SetTag(tag);
        root->transform().SetPosition(position);
        auto* body = root->Add<Engine::RigidBody>();
        // Driven and without gravity, the probe stays where a test puts it instead of falling or
        // being pushed away.
        body->SetIsDriven(true);
        body->SetUsesGravity(false);
        SceneObject* holder = root;
        if (!colliderTag.empty())
        {
            // A separate child lets the body and the collider carry different tags, which shows
            // which of the two a pickup looks at.
            holder = SceneObject::Create("Shape", &root->transform());
            holder->SetTag(colliderTag);
        }
        holder->Add<Engine::SphereCollider>()->SetRadius(0.5f);
        // Activated last, when tags, body and collider are complete.
        root->SetActive(true);
        return root;
    }

    /// A rescue boat with a dynamic body that drifts where it is put (no floaters, so no gravity either),
    /// a solid hull, the hull sensor and a collect range on a child.
    Boat* MakePlayerBoat(Vector3 position, int capacity = 5)
    {
        SceneObject* root = SceneObject::Create("PlayerBoat", nullptr, false);
        root->SetTag("Player");
        root->transform().SetPosition(position);
        auto* body = root->Add<Engine::RigidBody>();
        // The hull reaches 0.5 m to each side and 1 m fore and aft; the distances in the tests
        // build on this.
        root->Add<Engine::BoxCollider>()->SetSize({1.0f, 0.6f, 2.0f});
        auto* boat = root->Add<Boat>();
        boat->m_rigidbody = body;
        boat->m_canSink = true;
        boat->m_maxCapacity = capacity;
        SceneObject* seats = SceneObject::Create("SpawnPoint", &root->transform());
        seats->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        boat->m_spawnPoint = &seats->transform();
        // Sits on the root beside the body, so contacts of the hull reach it and it can tell the
        // boat about a mine.
        root->Add<CanHitObstacle>()->m_linkedBoat = boat;

        SceneObject* range = SceneObject::Create("CollectRange", &root->transform());
        auto* rangeCollider = range->Add<Engine::SphereCollider>();
        // Lets things through: the range notices what enters it but pushes nothing away.
        rangeCollider->SetPassesThrough(true);
        // A placeholder, replaced by the configured radius once the boat runs.
        rangeCollider->SetRadius(1.0f);
        auto* collector = range->Add<CanTakeCollectible>();
        collector->m_linkedBoat = boat;
        collector->m_rangeCollider = rangeCollider;
        // All links are set by now, so no component starts with one missing.
        root->SetActive(true);
        return boat;
    }

    /// A home boat without a body of its own (it does not move), with a transfer station of `range`.
    Boat* MakeHomeBoat(Vector3 position, float range, BigBoat** station)
    {
        SceneObject* root = SceneObject::Create("HomeBoat", nullptr, false);
        root->transform().SetPosition(position);
        root->Add<Engine::BoxCollider>()->SetSize({3.0f, 1.0f, 6.0f});
        auto* boat = root->Add<Boat>();
        // Ten seats leave room for the survivors these tests deliver, so a full home boat never
        // stops a transfer.
        boat->m_maxCapacity = 10;
        SceneObject* seats = SceneObject::Create("SpawnPoint", &root->transform());
        seats->transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        boat->m_spawnPoint = &seats->transform();
        *station = AttachTransferStation(boat, range);
        // The station is attached before the boat wakes and is handed back through the pointer
        // argument, which must not be null.
        root->SetActive(true);
        return boat;
    }

    /// A floating survivor: its animation controller and the trigger the collect range touches.
    CollectDummy* MakeSurvivor(Vector3 position)
    {
        SceneObject* root = SceneObject::Create("Survivor", level(), false);
        root->transform().SetPosition(position);
        auto* dummy = root->Add<CollectDummy>();
        dummy->m_animator = root->Add<Engine::Animator>();
        auto* trigger = root->Add<Engine::SphereCollider>();
        // A sensor again, so a boat's hull does not bump into the swimmer.
        trigger->SetPassesThrough(true);
        trigger->SetRadius(0.4f);
        dummy->m_triggerCollider = trigger;
        root->SetActive(true);
        return dummy;
    }

    /// Survivors that have jumped onto `boat` one frame apart and landed, in this order.
    std::vector<CollectDummy*> BoardSurvivors(Boat* boat, int count)
    {
        // The result keeps the boarding order, with the first to jump at index 0. The count must
        // be at least 1, since the wait at the end reads the first survivor's jump time.
        std::vector<CollectDummy*> aboard;
        for (int i = 0; i < count; ++i)
        {
            CollectDummy* dummy = MakeSurvivor(boat->transform().position() + Vector3(0.0f, 0.0f, 3.0f));
            // As a pick-up leaves it: collected, its trigger off.
            dummy->m_isCollected = true;
            dummy->m_triggerCollider->SetEnabled(false);
            dummy->JumpToBoat(boat);
            aboard.push_back(dummy);
            // One frame between jumps gives the survivors distinct landing times, and so a
            // definite order aboard.
            Step();
        }
        // Waits out a whole jump plus five frames, so the last one has landed too before the
        // caller counts.
        Step(static_cast<int>(aboard.front()->m_lerpTime / kStep) + 5);
        return aboard;
    }

    SceneObject* m_level = nullptr;
    std::vector<Raised> coins;
    std::vector<Raised> keys;
};

// ---------------------------------------------------------------------------------------------------
// Coins and keys

TEST_F(PickupsTest, TwoCoinsTouchedInOneFrameEachCountOneAFewMomentsLater)
{
    Ref<CollectibleSoftCurrency> first = BuildCoin(level(), {10.0f, 0.0f, 0.0f});
    Ref<CollectibleSoftCurrency> second = BuildCoin(level(), {10.0f, 0.0f, 1.0f});
    // Starts 20 m away, so nothing is touched until the test moves it.
    SceneObject* probe = MakeProbe("Player", {-10.0f, 0.0f, 0.0f});
    Step(2);

    // Halfway between the coins, 0.5 m from each, so both are touched in the same step.
    probe->transform().SetPosition({10.0f, 0.0f, 0.5f});
    Step();
    ASSERT_EQ(HapticCount(HapticType::LightImpact), 2);
    EXPECT_TRUE(first->m_collected);
    EXPECT_TRUE(second->m_collected);
    EXPECT_TRUE(coins.empty()) << "counted before the delay";

    // The haptic fires on the touch and the event comes later, so its time marks the start of the
    // delay.
    const double touched = LastHapticTime(HapticType::LightImpact);
    // Twenty frames are about 0.33 s, twice the delay; the cap ends the loop if a coin never
    // counts.
    for (int frame = 0; frame < 20 && coins.size() < 2; ++frame)
    {
        Step();
    }
    ASSERT_EQ(coins.size(), 2u);
    for (const Raised& raised : coins)
    {
        EXPECT_EQ(raised.amount, 1);
        // Due after 0.15 s but noticed at a frame, so it may come up to one step late and never
        // early.
        EXPECT_GE(raised.realtime - touched, 0.15 - 1e-4);
        EXPECT_LE(raised.realtime - touched, 0.15 + kStep + 1e-4);
    }
    // Half a second more would show a second count from either coin.
    Step(30);
    EXPECT_EQ(coins.size(), 2u) << "a pickup counts once";
}

TEST_F(PickupsTest, TouchedCoinShrinksAwayAndLeavesItsBurstBehindForThreeSeconds)
{
    CollectibleSoftCurrency* coin = BuildCoin(level(), {10.0f, 0.0f, 0.0f});
    // The coin and its parts are destroyed during this test, so they are checked through handles;
    // the plain pointers would dangle.
    Ref<CollectibleSoftCurrency> coinRef = coin;
    Ref<Engine::ParticleSystem> idle = coin->m_loopPS;
    Ref<Engine::ParticleSystem> burst = coin->m_collisionPS;
    Ref<Engine::Renderer> renderer = coin->m_renderer;
    ASSERT_TRUE(idle && burst && renderer);
    EXPECT_TRUE(idle->isPlaying());
    SceneObject* probe = MakeProbe("Player", {-10.0f, 0.0f, 0.0f});
    Step(2);

    probe->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(burst->isPlaying());
    // Moved from the coin to the level at the touch, because a child would be destroyed together
    // with its parent.
    EXPECT_EQ(burst->transform().parent(), level()) << "the burst outlives the coin";

    Step(9); // 0.15 s after the touch: still shrinking, still drawn
    ASSERT_TRUE(coinRef);
    EXPECT_NE(coinRef->transform().localScale().x, 1.0f);
    EXPECT_TRUE(renderer->visible);

    Step(15); // the 0.3 s shrink is over
    EXPECT_FALSE(coinRef);
    EXPECT_TRUE(burst);

    Step(static_cast<int>(2.35f / kStep)); // about 2.8 s after the touch
    EXPECT_TRUE(burst) << "gone too early";
    // This brings the clock to about 3.15 s after the touch, just past the burst's three seconds.
    Step(static_cast<int>(0.4f / kStep));
    EXPECT_FALSE(burst) << "the burst is removed 3 s after the touch";
}

TEST_F(PickupsTest, TheDelayIsRealTimeSoAFrozenGameStillCountsTheCoin)
{
    Ref<CollectibleSoftCurrency> coin = BuildCoin(level(), {10.0f, 0.0f, 0.0f});
    SceneObject* probe = MakeProbe("Player", {-10.0f, 0.0f, 0.0f});
    Step(2);
    probe->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Step();
    ASSERT_TRUE(coin->m_collected);

    // Stops game time while the frames go on and real time advances, so the two clocks can be told
    // apart.
    Engine::Time::SetGameSpeed(0.0f);
    // 0.2 s of real time covers the 0.15 s delay.
    Step(static_cast<int>(0.2f / kStep));
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins.front().amount, 1);
    EXPECT_TRUE(coin) << "the shrink stands still with the game";

    Engine::Time::SetGameSpeed(1.0f);
    // The shrink needs 0.3 s of game time, which runs again only from here. The count must stay at
    // one after it.
    Step(static_cast<int>(0.4f / kStep));
    EXPECT_FALSE(coin);
    EXPECT_EQ(coins.size(), 1u);
}

TEST_F(PickupsTest, OnlyACollidersOwnPlayerTagTakesTouchPickups)
{
    struct Case
    {
        const char* name;
        bool key;
        const char* bodyTag;
        const char* colliderTag; ///< "" puts the collider on the tagged object itself
        bool taken;
    };
    // What decides is the tag on the object holding the collider. A player body with an untagged
    // collider takes nothing, while a player collider on an untagged body does.
    const Case cases[] = {
        {"untagged body, coin", false, "NoTag", "", false},
        {"other tag, key", true, "Enemy", "", false},
        {"player body, untagged collider", false, "Player", "NoTag", false},
        {"player collider on an untagged body", false, "NoTag", "Player", true},
        {"player, key", true, "Player", "", true},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Pickups that were not taken stay in the level, so each case gets a place 20 m further
        // on, out of reach of the earlier ones.
        x += 20.0f;
        coins.clear();
        keys.clear();
        Engine::Haptics::ClearRecord();
        // The handle is of the common base type because a case holds either a key or a coin.
        Ref<Engine::Component> pickup =
            c.key ? static_cast<Engine::Component*>(BuildKey(level(), {x, 0.0f, 0.0f}))
                  : BuildCoin(level(), {x, 0.0f, 0.0f});
        SceneObject* probe = MakeProbe(c.bodyTag, {x, 0.0f, -10.0f}, c.colliderTag);
        Step(2);
        probe->transform().SetPosition({x, 0.0f, 0.0f});
        // Half a second covers both the 0.15 s before the count and the 0.3 s shrink, so a taken
        // pickup is counted and gone by now.
        Step(static_cast<int>(0.5f / kStep));

        EXPECT_EQ(HapticCount(HapticType::LightImpact), c.taken ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(pickup), !c.taken);
        EXPECT_EQ(keys.size(), c.taken && c.key ? 1u : 0u);
        EXPECT_EQ(coins.size(), c.taken && !c.key ? 1u : 0u);
        Engine::Destroy(probe);
    }
}

// ---------------------------------------------------------------------------------------------------
// The collect range and barrels

TEST_F(PickupsTest, CollectRangeTakesItsRadiusFromTheConfiguration)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, 0.0f});
    auto* range = boat->transform().FindChild("CollectRange")->sceneObject().Find<Engine::SphereCollider>();
    // Building the boat leaves the radius alone; the configured value arrives with the first step.
    EXPECT_FLOAT_EQ(range->radius(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(range->radius(), kCollectRadius);
}

TEST_F(PickupsTest, BarrelInRangePaysTenAtOnceAndBurstsIntoGems)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, -20.0f});
    CollectBarrel* barrel = BuildBarrel(level(), {0.0f, 0.0f, 0.0f});
    Ref<CollectBarrel> barrelRef = barrel;
    Ref<Engine::ParticleSystem> gems = barrel->m_gemsPS;
    Ref<Engine::Collider> trigger = barrel->m_triggerCollider;
    Step(2);

    // Within the collect range but well clear of the hull.
    boat->transform().SetPosition({0.0f, 0.0f, -3.2f});
    Step();
    // Paid in the very frame of the contact, without the delay a coin has. From z -3.2 the range
    // reaches to -0.2 and the bow only to -2.2, so it is the range that took the barrel.
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins.front().amount, 10);
    EXPECT_TRUE(barrel->IsCollected());
    // Switched off at once, so the barrel cannot be met again while it is still shrinking.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_EQ(HapticCount(HapticType::MediumImpact), 1);
    EXPECT_TRUE(gems->isPlaying());
    EXPECT_EQ(gems->transform().parent(), level());

    // Two checks around the half second: still there after about 0.45 s, gone after about 0.55 s.
    Step(static_cast<int>(0.45f / kStep));
    EXPECT_TRUE(barrelRef) << "shrinks for half a second";
    Step(static_cast<int>(0.1f / kStep));
    EXPECT_FALSE(barrelRef);
    EXPECT_TRUE(gems);
    EXPECT_EQ(coins.size(), 1u);
}

TEST_F(PickupsTest, CollectRangeIgnoresWhatIsAlreadyCollected)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, -20.0f});
    CollectBarrel* barrel = BuildBarrel(level(), {0.0f, 0.0f, 0.0f});
    barrel->m_isCollected = true; // taken already, its trigger left on
    Ref<CollectBarrel> barrelRef = barrel;
    Ref<Engine::ParticleSystem> gems = barrel->m_gemsPS;
    Step(2);

    // The range now covers the barrel and its trigger is on, so the collected flag is all that can
    // keep it from being paid.
    boat->transform().SetPosition({0.0f, 0.0f, -2.0f});
    Step(40);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(HapticCount(HapticType::MediumImpact), 0);
    EXPECT_TRUE(barrelRef);
    ASSERT_TRUE(gems);
    EXPECT_FALSE(gems->isPlaying());
}

TEST_F(PickupsTest, CollectRangePicksUpAFloatingSurvivor)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, -20.0f});
    CollectDummy* survivor = MakeSurvivor({0.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_FALSE(survivor->IsCollected());

    // With a radius of 3 the range reaches to z 0.5, past the survivor at 0, while the bow stops
    // at -1.5.
    boat->transform().SetPosition({0.0f, 0.0f, -2.5f});
    Step();
    EXPECT_TRUE(survivor->IsCollected());
    // Linked to the boat as soon as it is picked up, but counted aboard only when the jump ends,
    // hence the wait before the count.
    EXPECT_EQ(survivor->m_linkedBoat.Get(), boat);
    Step(static_cast<int>(0.7f / kStep));
    EXPECT_EQ(boat->GetCharacterCount(), 1);
}

// ---------------------------------------------------------------------------------------------------
// The hull sensor and mines

TEST_F(PickupsTest, MineSinksTheBoatOnceThrowsEveryoneOutAndLaterMinesOnlySwitchOff)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, 0.0f});
    std::vector<CollectDummy*> aboard = BoardSurvivors(boat, 3);
    ASSERT_EQ(boat->GetCharacterCount(), 3);
    // Counts onBoatFull, which the boat raises as it sinks. It must come once and not again for
    // the second mine.
    int sunk = 0;
    boat->onBoatFull.AddOwned(m_level, [&sunk] { ++sunk; });

    CollectMine* mine = BuildMine(level(), {3.0f, 0.0f, 0.0f});
    Ref<CollectMine> mineRef = mine;
    Ref<Engine::ParticleSystem> explosion = mine->m_explosionPS;
    Step();
    // The side of the hull starts 2.5 m from the mine's centre; at 6 m/s that takes under half a
    // second, well inside the 60 frames allowed.
    boat->rb()->SetVelocity({6.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 60 && !boat->isSinking(); ++frame)
    {
        Step();
    }
    ASSERT_TRUE(boat->isSinking());
    EXPECT_EQ(sunk, 1);
    EXPECT_FALSE(mine->active());
    EXPECT_EQ(HapticCount(HapticType::HeavyImpact), 1);
    // The sinking empties the boat and marks those who were aboard as dead, all by the end of the
    // same step.
    EXPECT_EQ(boat->GetCharacterCount(), 0);
    for (CollectDummy* dummy : aboard)
    {
        EXPECT_TRUE(dummy->m_dead);
    }
    EXPECT_TRUE(explosion->isPlaying());
    EXPECT_EQ(explosion->transform().parent(), level());
    // The spent mine is removed soon after the blast, while its explosion lives on under the
    // level.
    Step(static_cast<int>(0.6f / kStep));
    EXPECT_FALSE(mineRef);
    EXPECT_TRUE(explosion);

    // A second mine pushed against the sinking hull.
    CollectMine* second = BuildMine(level(), boat->transform().position() + Vector3(1.0f, 0.0f, 0.0f));
    Ref<CollectMine> secondRef = second;
    for (int frame = 0; frame < 10 && second->active(); ++frame)
    {
        Step();
    }
    // Meeting the sinking hull switches this mine off and gives a haptic too, but it neither sinks
    // the boat again nor plays its explosion.
    EXPECT_FALSE(second->active());
    EXPECT_EQ(HapticCount(HapticType::HeavyImpact), 2);
    EXPECT_EQ(sunk, 1);
    // Longer than the 0.6 s after which the first mine was gone, so a removal would have shown.
    Step(static_cast<int>(1.0f / kStep));
    EXPECT_TRUE(secondRef) << "a mine that met a sinking boat stays";
    EXPECT_EQ(second->m_explosionPS->playCount(), 0);
}

TEST_F(PickupsTest, InactiveMineIsIgnoredByTheHull)
{
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, 0.0f});
    CollectMine* mine = BuildMine(level(), {3.0f, 0.0f, 0.0f});
    // Set before the first step, so the hull never meets the mine while it is live.
    mine->m_active = false;
    Step();
    boat->rb()->SetVelocity({6.0f, 0.0f, 0.0f});
    // Forty frames at 6 m/s would carry the boat 4 m, beyond the mine at x 3, so the two do meet.
    Step(40);
    EXPECT_FALSE(boat->isSinking());
    EXPECT_EQ(HapticCount(HapticType::HeavyImpact), 0);
}

// ---------------------------------------------------------------------------------------------------
// The home boat's transfer station

TEST_F(PickupsTest, HomeBoatTakesSurvivorsOverOneByOneInBoardingOrder)
{
    BigBoat* station = nullptr;
    Boat* home = MakeHomeBoat({0.0f, 0.0f, 0.0f}, 4.0f, &station);
    // Boards 30 m off, far outside the station's range of 4, so no transfer begins before all
    // three are seated.
    Boat* boat = MakePlayerBoat({30.0f, 0.0f, 0.0f});
    std::vector<CollectDummy*> aboard = BoardSurvivors(boat, 3);
    ASSERT_EQ(boat->GetCharacterCount(), 3);

    // Inside the range of 4, yet with the hulls apart: the home boat's side is at x 1.5 and the
    // player's at 3.0.
    boat->transform().SetPosition({3.5f, 0.0f, 0.0f});
    std::vector<float> departures;
    int count = 3;
    for (int frame = 0; frame < 60 && count > 0; ++frame)
    {
        Step();
        const int now = boat->GetCharacterCount();
        ASSERT_GE(now, count - 1) << "two survivors left in one frame";
        if (now < count)
        {
            // Game time at each departure, noted in the frame in which the count dropped.
            departures.push_back(Engine::Time::seconds());
            const std::size_t gone = departures.size();
            for (std::size_t i = 0; i < aboard.size(); ++i)
            {
                // A leaving survivor is linked to the home boat at once, the others still to their
                // own boat. After the first departure index 0 has changed over and 1 and 2 have
                // not.
                EXPECT_EQ(aboard[i]->m_linkedBoat.Get(), i < gone ? home : boat) << "survivor " << i;
            }
            count = now;
        }
    }
    ASSERT_EQ(departures.size(), 3u);
    for (std::size_t i = 1; i < departures.size(); ++i)
    {
        const float interval = departures[i] - departures[i - 1];
        // The wait must be exceeded and is looked at once a frame, so a departure comes less than
        // about one step after it is due.
        EXPECT_GT(interval, station->m_collectTime);
        EXPECT_LE(interval, station->m_collectTime + kStep + 1e-4f);
    }
    // The first survivor is still in the air when the third leaves. Those in flight count on
    // neither boat, so the home boat stands at 0 here and reaches 3 after the jumps.
    EXPECT_EQ(home->GetCharacterCount(), 0) << "counted when they land";
    Step(static_cast<int>(0.7f / kStep));
    EXPECT_EQ(home->GetCharacterCount(), 3);
}

TEST_F(PickupsTest, BoatLeavingTheHomeBoatsRangeKeepsTheRest)
{
    BigBoat* station = nullptr;
    Boat* home = MakeHomeBoat({0.0f, 0.0f, 0.0f}, 4.0f, &station);
    Boat* boat = MakePlayerBoat({30.0f, 0.0f, 0.0f});
    std::vector<CollectDummy*> aboard = BoardSurvivors(boat, 3);

    boat->transform().SetPosition({3.5f, 0.0f, 0.0f});
    // Stops at the first departure, with one survivor on the way over and two still aboard.
    for (int frame = 0; frame < 10 && boat->GetCharacterCount() == 3; ++frame)
    {
        Step();
    }
    ASSERT_EQ(boat->GetCharacterCount(), 2);
    EXPECT_EQ(station->m_boatInRange.Get(), boat);

    boat->transform().SetPosition({30.0f, 0.0f, 0.0f});
    // A full second would be time for both of the others to leave if the station went on serving
    // the boat.
    Step(static_cast<int>(1.0f / kStep));
    EXPECT_FALSE(station->m_boatInRange);
    EXPECT_EQ(boat->GetCharacterCount(), 2);
    EXPECT_EQ(aboard[1]->m_linkedBoat.Get(), boat);
    EXPECT_EQ(aboard[2]->m_linkedBoat.Get(), boat);
    // The survivor already in the air still lands, though the boat has gone.
    EXPECT_EQ(home->GetCharacterCount(), 1);
}

TEST_F(PickupsTest, TwoBoatsAlongsideAreServedInTurnAndOneLeavingKeepsTheOtherServed)
{
    BigBoat* station = nullptr;
    Boat* home = MakeHomeBoat({0.0f, 0.0f, 0.0f}, 4.0f, &station);
    Boat* player = MakePlayerBoat({30.0f, 0.0f, 0.0f});
    Boat* rival = MakePlayerBoat({-30.0f, 0.0f, 0.0f});
    // Boarded one boat after the other, both out of range, so each has three seated before either
    // comes alongside.
    BoardSurvivors(player, 3);
    std::vector<CollectDummy*> rivals = BoardSurvivors(rival, 3);
    player->transform().SetPosition({3.5f, 0.0f, 0.0f});
    rival->transform().SetPosition({-3.5f, 0.0f, 0.0f});
    // Six aboard in all; the loop ends once two have left. Serving in turn means one from each
    // boat, not two from the same.
    for (int frame = 0; frame < 30 && player->GetCharacterCount() + rival->GetCharacterCount() > 4; ++frame)
    {
        Step();
    }
    EXPECT_EQ(player->GetCharacterCount(), 2) << "one each, in turn";
    EXPECT_EQ(rival->GetCharacterCount(), 2);
    // The survivor remembers which boat brought it, while its linked boat changes to the home
    // boat.
    EXPECT_EQ(rivals[0]->m_deliveredBy.Get(), rival);

    // The boat that came last leaves: the other one, still alongside, keeps being served.
    rival->transform().SetPosition({-30.0f, 0.0f, 0.0f});
    Step(static_cast<int>(1.0f / kStep));
    EXPECT_TRUE(station->IsInRange(player));
    EXPECT_FALSE(station->IsInRange(rival));
    // The player's last two went over during that second. With the one each boat had sent before,
    // the home boat holds 1 + 1 + 2 = 4.
    EXPECT_EQ(player->GetCharacterCount(), 0);
    EXPECT_EQ(rival->GetCharacterCount(), 2);
    EXPECT_EQ(home->GetCharacterCount(), 4);
}

TEST_F(PickupsTest, HomeBoatsOwnBodiesDoNotCountAsABoatAlongside)
{
    BigBoat* station = nullptr;
    Boat* home = MakeHomeBoat({0.0f, 0.0f, 0.0f}, 4.0f, &station);
    // Something with a body of its own aboard the home boat, well inside the station's range.
    SceneObject* passenger = SceneObject::Create("Passenger", &home->transform(), false);
    passenger->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* body = passenger->Add<Engine::RigidBody>();
    // Driven, so it stays put inside the range. A body on a child of the home boat would pass for
    // a visitor if the station took just any body.
    body->SetIsDriven(true);
    passenger->Add<Engine::SphereCollider>()->SetRadius(0.5f);
    passenger->SetActive(true);
    Step(5);
    EXPECT_FALSE(station->m_boatInRange);
}

} // namespace

TEST_F(PickupsTest, MineWarningRingLiesOnTheWaterAtItsRadiusWhateverTheMinesSize)
{
    MineTemplate look;
    look.warningRadius = 3.5f;
    CollectMine* mine = BuildMine(level(), {2.0f, 0.0f, 5.0f}, look);
    // A level sizes its mines by their template (0.8 against the standard 0.6); the ring must not grow.
    mine->transform().SetLocalScale(Engine::Vector3::One() * (0.8f / kMineRadius));
    // The warning is read after a step, since the ring's world size has to allow for the scale set
    // after building.
    Step();
    const MineWarning* warning = mine->Find<MineWarning>();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->m_ring);
    EXPECT_EQ(warning->m_ring->meshName, "WarningRing");
    // The mine's scale is 0.8 / 0.6, about 1.33; a ring that simply inherited it would measure
    // about 4.67 m instead of 3.5.
    EXPECT_NEAR(warning->ringWorldRadius(), 3.5f, 1e-3f);
    const Engine::Vector3 ringAt = warning->m_ring->transform().position();
    EXPECT_NEAR(ringAt.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ringAt.z, 5.0f, 1e-4f);
    EXPECT_GT(ringAt.y, 0.0f) << "just above the water, not under it";
    EXPECT_LT(ringAt.y, 0.2f);
    EXPECT_GT(warning->m_ring->material->color.a, 0.0f) << "faintly there with no boat near";
    ASSERT_TRUE(warning->m_lamp);
    EXPECT_FLOAT_EQ(warning->m_lamp->material->floats.at(Engine::kMaterialEmission), 1.0f)
        << "the lamp glows";
    // The first argument is how near the boat is, the second the point in the blink. The dimmest
    // moment near must still beat the brightest moment far away.
    EXPECT_LT(warning->RingAlpha(0.0f, 1.0f), warning->RingAlpha(1.0f, 0.0f)) << "near beats any blink far";
    EXPECT_LT(warning->RingAlpha(0.5f, 0.0f), warning->RingAlpha(0.5f, 1.0f)) << "the ring pulses";
}

TEST(MineWarningTest, TheWarningGrowsFromFaintToFullAsTheBoatComesNear)
{
    struct Case
    {
        float distance;
        float expected;
    };
    // Ring at 3 m, growing over the 5 m beyond it.
    const Case cases[] = {{20.0f, 0.0f}, {8.0f, 0.0f}, {5.5f, 0.5f}, {3.0f, 1.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases)
    {
        // For 5.5 m the boat is 2.5 m outside the ring, half of the 5 m ramp, which gives 0.5. The
        // value is held at 0 from 8 m outwards and at 1 from the ring inwards.
        EXPECT_NEAR(MineWarning::Closeness(c.distance, 3.0f, 5.0f), c.expected, 1e-5f) << c.distance;
    }
    // With a ramp of zero there is nothing to divide by: half a metre outside the ring must give a
    // plain 0.
    EXPECT_FLOAT_EQ(MineWarning::Closeness(3.5f, 3.0f, 0.0f), 0.0f) << "no ramp: only inside counts";
}

TEST_F(PickupsTest, AMovingMineFollowsItsRouteAndSwitchesOffWhereItSankTheBoat)
{
    // Where each kind of route has the mine after some seconds.
    struct Case
    {
        std::vector<Vector3> route;
        bool loop;
        // Radius of the drift circle; 0 for a mine that follows its route.
        float drift;
        float seconds;
        Vector3 expected;
    };
    const Case cases[] = {
        {{{-4, 0, 0}, {4, 0, 0}}, false, 0.0f, 2.0f, {0, 0, 0}},           // half way out
        {{{-4, 0, 0}, {4, 0, 0}}, false, 0.0f, 6.0f, {0, 0, 0}},           // half way back
        {{{-4, 0, 0}, {4, 0, 0}}, false, 0.0f, 4.0f, {4, 0, 0}},           // turns at the end
        {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, true, 0.0f, 3.0f, {4, 0, 2}},  // round the corner
        {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, 0.0f, 5.0f, {4, 0, 2}}, // back from the far end
        {{{0, 0, 5}}, false, 2.0f, 3.14159265f, {0, 0, 9}},                // across its drift circle
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.seconds << " s");
        CollectMine* mine = BuildMine(level(), c.route.front());
        auto* motion = mine->sceneObject().Add<MovingMine>();
        motion->m_route = c.route;
        // At 2 m/s the route of 8 m takes 4 s one way, so 6 s is 12 m, 4 m back from the end.
        // Round the corner, 3 s is 6 m: 4 along x, then 2 along z. On the circle of radius 2 the
        // angle grows by 1 rad/s, so pi seconds is half a turn, from z 5 across to z 9.
        motion->m_speed = 2.0f;
        motion->m_loop = c.loop;
        motion->m_driftRadius = c.drift;
        // Computed from the time alone, so no frames have to run for these cases.
        const Vector3 at = motion->PositionAt(c.seconds);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
        // Two of the routes start at the origin, where the boat is placed below; a mine left there
        // would touch it.
        Engine::Destroy(&mine->sceneObject());
    }
    Step();

    // In play it moves its body along the route, meets a boat at rest and sinks it.
    Boat* boat = MakePlayerBoat({0.0f, 0.0f, 0.0f});
    boat->rb()->SetUsesGravity(false);
    CollectMine* mine = BuildMine(level(), {6.0f, 0.0f, 0.0f});
    auto* motion = mine->sceneObject().Add<MovingMine>();
    // Leads straight through the resting boat, from 6 m on one side to 6 m on the other.
    motion->m_route = {{6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}};
    motion->m_speed = 2.0f;
    Step(30);
    // The body must follow the computed path. A step is about 0.033 m at this speed, so the
    // tolerance allows the body to lag by one.
    EXPECT_NEAR(mine->transform().position().x, motion->PositionAt(motion->travelledSeconds()).x, 0.05f);
    EXPECT_LT(mine->transform().position().x, 5.6f) << "it has moved off its start";
    // Half a second has brought it to about x 5. Four more seconds allow 8 m, more than enough to
    // reach the hull.
    for (int frame = 0; frame < 240 && !boat->isSinking(); ++frame)
    {
        Step();
    }
    ASSERT_TRUE(boat->isSinking()) << "the moving mine never set off against the hull";
    EXPECT_FALSE(mine->active());
    const Vector3 blast = mine->transform().position();
    // Long enough to show about 0.33 m of travel if the mine still moved, and short enough that
    // the spent mine has not been removed yet.
    Step(10);
    EXPECT_NEAR(mine->transform().position().x, blast.x, 1e-3f) << "a spent mine stays where it went off";
}
