/*
 * Runs a survivor through its states: resting on sand or water, jumping to a boat, sitting,
 * changing boats, being thrown off, and being picked up by a boat that is already sinking. Each
 * test builds its cast, runs one step so that everyone settles, then starts an action and steps
 * time on to check it part way and at the end. The split that matters throughout is that a seat is
 * claimed when the jump starts, while the boat's character count rises only on landing.
 */
#include "game/gameplay/CollectDummy.h"

#include "engine/animation/Animator.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/SurvivorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::Vector3;

namespace
{
class CollectDummyTest : public SurvivorFixture
{
protected:
    // Compares exactly, without a tolerance. That works for the lists used here because multiples
    // of 0.25 have an exact float form; steps such as 1/3 would need a margin. An empty list gives
    // false.
    static bool OneOf(float value, const std::vector<float>& allowed)
    {
        for (float candidate : allowed)
        {
            if (value == candidate)
            {
                return true;
            }
        }
        return false;
    }
    // Checks that the whole rig is on one side of the switch: limp means free bodies, live
    // colliders and the limp pieces shown, while not limp means driven bodies and the animator
    // running. A mix of the two fails.
    static void ExpectRigState(const CollectDummy& dummy, bool limp)
    {
        const Ragdoll& ragdoll = *dummy.m_ragdoll;
        EXPECT_EQ(ragdoll.m_enabled, limp);
        // Stops an empty body list from passing the loop below unchecked. A failed ASSERT returns
        // from this helper only, so the calling test carries on.
        ASSERT_EQ(ragdoll.m_ragdollRbs.size(), 7u);
        for (const auto& body : ragdoll.m_ragdollRbs)
        {
            EXPECT_EQ(body->isDriven(), !limp);
        }
        for (const auto& collider : ragdoll.m_ragdollCols)
        {
            EXPECT_EQ(collider->enabled(), limp);
        }
        for (const auto& piece : ragdoll.m_limpRenderers)
        {
            EXPECT_EQ(piece->visible, limp);
        }
        EXPECT_EQ(ragdoll.m_animatedRenderers.front()->visible, !limp);
        EXPECT_EQ(dummy.m_animator->enabled(), !limp);
    }
};
} // namespace

TEST_F(CollectDummyTest, SurvivorsStandOnIslandGroundAndFloatElsewhere)
{
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 3.0f, 3);
    // Well outside the island, so it has no ground under it and serves as the contrast to the
    // three standing ones.
    CollectDummy* floating = BuildSurvivor(level, {10.0f, 0.0f, 2.0f}, true);
    // Placed a little above the ground: the first frame brings it down onto the top.
    island->dummiesOnIsland[0]->transform().SetPosition({1.2f, 1.0f, 0.0f});
    Steps(1);

    ASSERT_EQ(island->dummiesOnIsland.size(), 3u);
    for (const auto& standing : island->dummiesOnIsland)
    {
        EXPECT_EQ(standing->linkedIsland.Get(), island);
        EXPECT_GT(standing->m_landY, 0.0f); // the sand, above the water
        EXPECT_LT(standing->m_landY, kIslandTopHeight + 1e-4f);
        EXPECT_FLOAT_EQ(standing->transform().position().y, standing->m_landY);
        EXPECT_TRUE(standing->m_animator->BoolParameter("OnEarth"));
        EXPECT_FLOAT_EQ(standing->m_animator->FloatParameter("Speed"), 0.0f);
        EXPECT_FALSE(standing->m_lifeline->sceneObject().IsSelfActive());
    }
    EXPECT_FALSE(floating->IsOnIsland());
    // With no ground found the landing height stays at -10, yet the survivor rests at -0.45. Its
    // floating height is therefore not taken from m_landY, unlike that of the standing ones.
    EXPECT_FLOAT_EQ(floating->m_landY, -10.0f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, -0.45f);
    EXPECT_FALSE(floating->m_animator->BoolParameter("OnEarth"));
    EXPECT_TRUE(floating->m_lifeline->sceneObject().IsActive());

    std::vector<CollectDummy*> everyone{floating};
    for (const auto& standing : island->dummiesOnIsland)
    {
        everyone.push_back(standing.Get());
    }
    for (CollectDummy* dummy : everyone)
    {
        const Engine::Animator& animator = *dummy->m_animator;
        // Three choices spread evenly over 0 to 1 lie 0.5 apart, and five lie 0.25 apart. Any of
        // them passes, since the test does not fix which one is picked.
        EXPECT_TRUE(OneOf(animator.FloatParameter("IdleStep"), {0.0f, 0.5f, 1.0f}));
        EXPECT_TRUE(OneOf(animator.FloatParameter("DanceStep"), {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_GE(animator.FloatParameter("Offset"), 0.0f);
        EXPECT_LE(animator.FloatParameter("Offset"), 1.0f);
        ExpectRigState(*dummy, false);
    }
}

// Keeps seat order and landing order apart by making the second jumper the faster one.
TEST_F(CollectDummyTest, SeatsFollowTheOrderOfTheJumpsAndTheLoadCountsOnLanding)
{
    Boat* boat = MakeBoat({0.0f, 0.0f, 0.0f}, 5, 30.0f);
    CollectDummy* first = BuildSurvivor(level, {3.0f, 0.0f, 0.0f}, true);
    CollectDummy* second = BuildSurvivor(level, {-3.0f, 0.0f, 1.0f}, true);
    CollectDummy* bystander = BuildSurvivor(level, {8.0f, 0.0f, 8.0f}, true);
    second->m_lerpTime = 0.25f; // jumps second, lands first
    Steps(1);

    first->CollectAction(boat);
    second->CollectAction(boat);
    // Seats go out in the order of the calls, 0 then 1, while the count is still 0 because both
    // are in the air.
    EXPECT_EQ(SeatOf(*boat, first), 0);
    EXPECT_EQ(SeatOf(*boat, second), 1);
    EXPECT_EQ(boat->GetCharacterCount(), 0);
    EXPECT_EQ(SoftImpacts(), 2u);
    for (CollectDummy* jumper : {first, second})
    {
        EXPECT_TRUE(jumper->IsCollected());
        EXPECT_FALSE(jumper->m_triggerCollider->enabled());
        EXPECT_EQ(jumper->transform().parent(), &boat->transform());
        EXPECT_EQ(jumper->m_lifeline->parent(), level); // left floating where the survivor was
    }

    // The boat moves while they are in the air: they land on the seat where it is now.
    float highest = -1.0f;
    // 18 steps are enough for the shortened jump of the second survivor but not for the first
    // one's. The boat moves 18 * 0.02 = 0.36 in that time, so a landing point fixed at take-off
    // would miss the seat by far more than the 1e-4 tolerance.
    for (int i = 0; i < 18; ++i)
    {
        boat->transform().Translate({0.02f, 0.0f, 0.0f});
        Steps(1);
        highest = std::max(highest, first->transform().position().y);
    }
    EXPECT_EQ(boat->GetCharacterCount(), 1);
    EXPECT_EQ(boat->GetCharacter(), second);
    EXPECT_TRUE(Vector3::NearlyEqual(second->transform().position(), SeatPosition(*boat, 1), 1e-4f));
    EXPECT_TRUE(Vector3::NearlyEqual(second->transform().up(), boat->spawnPoint()->up(), 1e-4f));
    EXPECT_EQ(second->m_animator->TriggerCount("Idle"), 1);
    EXPECT_EQ(first->m_animator->TriggerCount("Idle"), 0);
    EXPECT_GT(highest, SeatPosition(*boat, 0).y + 1.0f); // along an arc, not a straight line

    // Makes 32 steps in all, the span the other tests also use for a complete jump.
    Steps(14);
    ASSERT_EQ(boat->GetCharacterCount(), 2);
    // The boat lists its passengers by landing, the reverse of their seats here: entry 0 sits on
    // seat 1 and entry 1 on seat 0.
    EXPECT_EQ(boat->m_collectedDummies[0].Get(), second);
    EXPECT_EQ(boat->m_collectedDummies[1].Get(), first);
    EXPECT_TRUE(Vector3::NearlyEqual(first->transform().position(), SeatPosition(*boat, 0), 1e-4f));
    EXPECT_EQ(first->m_animator->TriggerCount("Idle"), 1);
    EXPECT_TRUE(first->m_collectRoutine.IsNull());
    for (CollectDummy* jumper : {first, second})
    {
        // The lifebuoy left behind sinks to -3 and is then switched off.
        EXPECT_NEAR(jumper->m_lifeline->position().y, -3.0f, 1e-3f);
        EXPECT_FALSE(jumper->m_lifeline->sceneObject().IsSelfActive());
    }

    // Reaches the survivors through the event alone. Those aboard dance, and the one never picked
    // up must not react.
    GameManager::onLevelEnd().Raise(false);
    EXPECT_EQ(first->m_animator->TriggerCount("Dance"), 1);
    EXPECT_EQ(second->m_animator->TriggerCount("Dance"), 1);
    EXPECT_EQ(bystander->m_animator->TriggerCount("Dance"), 0);
}

TEST_F(CollectDummyTest, LandingOnAFullBoatOverloadsIt)
{
    Boat* boat = MakeBoat({0.0f, 0.0f, 0.0f}, 1);
    int full = 0;
    // The lambda holds a reference to the local counter, so the counter has to outlive every raise
    // of the event.
    boat->onBoatFull.AddOwned(boat, [&full] { ++full; });
    CollectDummy* seated = BuildSurvivor(level, {2.0f, 0.0f, 0.0f}, true);
    CollectDummy* extra = BuildSurvivor(level, {-2.0f, 0.0f, 0.0f}, true);
    Steps(1);

    seated->CollectAction(boat);
    Steps(32);
    EXPECT_EQ(boat->GetCharacterCount(), 1);
    // One passenger on a boat for one fills it without raising the event; it takes one more than
    // the capacity.
    EXPECT_EQ(full, 0);

    extra->CollectAction(boat);
    EXPECT_EQ(SeatOf(*boat, extra), -1); // every seat taken: the centre, and no claim
    EXPECT_EQ(extra->m_posOffset, Vector3::Zero());
    // 29 steps end just short of the landing and the next 3 complete it, which pins the overload
    // to the landing and not to the jump.
    Steps(29);
    EXPECT_EQ(full, 0); // not counted before it lands
    Steps(3);
    EXPECT_EQ(full, 1);
    EXPECT_TRUE(boat->isSinking());
    EXPECT_TRUE(boat->isFull());
}

// Follows the seat claims on two boats while survivors leave, arrive and jump again before
// landing.
TEST_F(CollectDummyTest, MovingToAnotherBoatFreesTheOldSeatBeforeTakingANewOne)
{
    Boat* player = MakeBoat({0.0f, 0.0f, 0.0f}, 5);
    Boat* home = MakeBoat({10.0f, 0.0f, 0.0f}, 5, 90.0f);
    CollectDummy* moving = BuildSurvivor(level, {2.0f, 0.0f, 0.0f}, true);
    CollectDummy* staying = BuildSurvivor(level, {-2.0f, 0.0f, 0.0f}, true);
    CollectDummy* late = BuildSurvivor(level, {0.0f, 0.0f, 3.0f}, true);
    Steps(1);
    moving->CollectAction(player);
    staying->CollectAction(player);
    Steps(32);
    ASSERT_EQ(SeatOf(*player, moving), 0);

    player->RemoveCharacter(moving); // what the home boat does before the jump
    moving->JumpToBoat(home);
    EXPECT_EQ(SeatOf(*home, moving), 0);
    EXPECT_EQ(moving->transform().parent(), &home->transform());
    EXPECT_EQ(moving->m_linkedBoat.Get(), home);
    EXPECT_EQ(home->GetCharacterCount(), 0);
    late->CollectAction(player);
    // Seat 2 was free as well, so a newcomer gets the lowest free seat and not the next one after
    // the last claim.
    EXPECT_EQ(SeatOf(*player, late), 0); // the seat it left

    // Jumping straight from a seat frees that seat first: jumping again to the same boat keeps it.
    staying->JumpToBoat(player);
    // Its own seat 1 is released first and then is the lowest one free, because the late survivor
    // holds 0. Claiming before releasing would have moved it to seat 2.
    EXPECT_EQ(SeatOf(*player, staying), 1);
    staying->JumpToBoat(home);
    EXPECT_EQ(SeatOf(*player, staying), -1);
    // Seat 0 there is already claimed by the first mover, although that one is still in the air.
    EXPECT_EQ(SeatOf(*home, staying), 1);

    Steps(32);
    EXPECT_EQ(home->GetCharacterCount(), 2);
    EXPECT_TRUE(Vector3::NearlyEqual(moving->transform().position(), SeatPosition(*home, 0), 1e-4f));
    EXPECT_EQ(moving->m_lifeline->parent(), level); // dropped at the first jump, not carried along
}

TEST_F(CollectDummyTest, EjectedSurvivorsLeaveAtOnceFlyOffAndVanish)
{
    Boat* boat = MakeBoat({0.0f, 0.0f, 0.0f}, 5);
    std::vector<CollectDummy*> aboard{BuildSurvivor(level, {2.0f, 0.0f, 0.0f}, true),
                                      BuildSurvivor(level, {-2.0f, 0.0f, 0.0f}, true)};
    Steps(1);
    for (CollectDummy* dummy : aboard)
    {
        dummy->CollectAction(boat);
    }
    Steps(32);
    ASSERT_EQ(boat->GetCharacterCount(), 2);
    // This reference turns false once the survivor is destroyed, which a raw pointer could not
    // show. The end of the test depends on it.
    const Engine::Ref<CollectDummy> watched = aboard[0];
    Engine::Transform* pelvis = watched->m_ragdoll->bodyParts.pelvis.Get();
    Engine::Transform* head = watched->m_ragdoll->bodyParts.head.Get();
    // Position and pelvis-to-head distance are taken before the blast, as the baseline for the
    // flight and for the check that the body holds together.
    const Vector3 start = pelvis->position();
    const float neck = Vector3::Distance(pelvis->position(), head->position());

    // The ejection takes effect within this call: no step runs before the checks below.
    boat->SinkBoat(true);
    EXPECT_EQ(boat->GetCharacterCount(), 0);
    for (CollectDummy* dummy : aboard)
    {
        EXPECT_TRUE(dummy->m_dead);
        EXPECT_EQ(SeatOf(*boat, dummy), -1);
        EXPECT_EQ(dummy->transform().parent(), level); // off the sinking hull, still the level's
        ExpectRigState(*dummy, true);
    }
    // Dead: nothing picks it up or moves it any more.
    const std::size_t impacts = SoftImpacts();
    // Clearing the flag removes the other reason to refuse a pick-up, so only being dead can stop
    // the calls below.
    aboard[0]->m_isCollected = false;
    aboard[0]->CollectAction(boat);
    aboard[0]->JumpToBoat(boat);
    EXPECT_EQ(SoftImpacts(), impacts);
    EXPECT_EQ(aboard[0]->transform().parent(), level);

    Steps(60);
    EXPECT_GT(pelvis->position().y - start.y, 3.0f);
    EXPECT_NEAR(Vector3::Distance(pelvis->position(), head->position()), neck, 0.05f); // in one piece

    Steps(130); // 3.18 s after the blast
    // The survivor must still exist here, since the next line reads through it. The scale lies
    // strictly between 0 and 1, so the shrinking has begun but not ended; 12 steps later the
    // object is gone.
    ASSERT_TRUE(watched);
    const float shrinking = watched->m_ragdoll->m_limpRenderers.front()->transform().localScale().x;
    EXPECT_GT(shrinking, 0.0f);
    EXPECT_LT(shrinking, 1.0f);
    Steps(12); // 3.38 s
    EXPECT_FALSE(watched);
}

TEST_F(CollectDummyTest, PickedUpByASinkingBoatItLosesItsLifebuoyButStays)
{
    Boat* boat = MakeBoat({0.0f, 0.0f, 0.0f}, 5);
    // Set directly, so the boat counts as sinking without going through SinkBoat.
    boat->m_isSinking = true;
    CollectDummy* floating = BuildSurvivor(level, {2.0f, 0.0f, 0.0f}, true);
    Steps(1);
    const Vector3 before = floating->transform().position();

    floating->CollectAction(boat);
    floating->CollectAction(boat); // already picked up: no second buzz
    EXPECT_TRUE(floating->IsCollected());
    EXPECT_FALSE(floating->m_triggerCollider->enabled());
    EXPECT_EQ(SoftImpacts(), 1u);
    EXPECT_FALSE(floating->m_onBoat);
    EXPECT_EQ(floating->m_linkedBoat.Get(), nullptr);
    EXPECT_EQ(SeatOf(*boat, floating), -1);

    // As long as a full jump takes, so a jump started by mistake would show up as a new parent, a
    // changed position or a passenger on the boat.
    Steps(32);
    EXPECT_EQ(floating->transform().parent(), level);
    EXPECT_TRUE(Vector3::NearlyEqual(floating->transform().position(), before, 1e-5f));
    EXPECT_NEAR(floating->m_lifeline->position().y, -3.0f, 1e-3f);
    EXPECT_FALSE(floating->m_lifeline->sceneObject().IsSelfActive());
    EXPECT_EQ(boat->GetCharacterCount(), 0);
}
