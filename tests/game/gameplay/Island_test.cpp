/*
 * Checks how survivors on an island react to a boat: they walk towards it while it is in range,
 * stop when it leaves, and board it at the shore. Each test builds an island and a boat, advances
 * fixed steps, then compares the island's list, the boat reference and the survivors' state.
 * Boarding takes a survivor off the island's list and makes it a child of the boat, so tests that
 * follow one through it copy the list first. Being collected and being aboard are separate: with a
 * sinking boat the first happens without the second.
 */
#include "game/gameplay/Island.h"

#include "engine/math/Math.h"
#include "engine/animation/Animator.h"
#include "game/gameplay/SurvivorFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::Vector3;

namespace
{
class IslandTest : public SurvivorFixture
{
protected:
    // Reads the animator parameter, 1 while walking and 0 while standing. It is not the walking
    // speed, which is m_currentSpeed and keeps its value through a stop.
    static float Speed(const CollectDummy& dummy) { return dummy.m_animator->FloatParameter("Speed"); }
    // Positions come in list order, so two snapshots can be compared only if nobody boarded in
    // between.
    static std::vector<Vector3> Positions(const Island& island)
    {
        std::vector<Vector3> positions;
        for (const auto& dummy : island.dummiesOnIsland)
        {
            positions.push_back(dummy->transform().position());
        }
        return positions;
    }
    // Expects `after` to be at least as long as `before`; with an empty `before` it returns true,
    // so callers need survivors on the island.
    static bool AllMoved(const std::vector<Vector3>& before, const std::vector<Vector3>& after)
    {
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            if (Vector3::Distance(before[i], after[i]) < 1e-3f)
            {
                return false;
            }
        }
        return true;
    }
};
} // namespace

TEST_F(IslandTest, WalkingAcceleratesTowardsFiveAndTurnsToFaceTheBoat)
{
    // Wide enough that the walk does not reach the shore within the test.
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 14.0f, 1);
    CollectDummy* walker = island->dummiesOnIsland.at(0).Get();
    MakeBoat({16.0f, 0.0f, 0.0f}, 5);
    ASSERT_TRUE(StepUntil([&] { return Speed(*walker) == 1.0f; }, 0.5));
    EXPECT_EQ(island->m_boatInRange.Get()->transform().position().x, 16.0f);
    // One step of walking so far, from a standstill, facing away (+z) from the boat (+x).
    const float dt = static_cast<float>(kStep);
    // Each step closes the fraction 3 * dt of the gap to 5, so the first one gives 5 * 3 * dt.
    EXPECT_FLOAT_EQ(walker->m_currentSpeed, Engine::Math::Lerp(0.0f, 5.0f, 3.0f * dt));

    // Facing +z with the boat at +x starts at 90 degrees; the one step already taken has turned it
    // a little, hence the margin down to 80.
    float angle = Vector3::Angle(walker->transform().forward(), Vector3::Right());
    EXPECT_GT(angle, 80.0f);
    for (int i = 0; i < 59; ++i)
    {
        const Vector3 before = walker->transform().position();
        Steps(1);
        const Vector3 after = walker->transform().position();
        // The whole step goes along +x even while the survivor still faces elsewhere: it moves
        // towards the boat, not along its own forward. The speed is the one updated in this same
        // step.
        EXPECT_NEAR(after.x - before.x, walker->m_currentSpeed * dt, 1e-4f);
        EXPECT_FLOAT_EQ(after.y, walker->m_landY); // on the ground, as probed at the start of the step
        const float now = Vector3::Angle(walker->transform().forward(), Vector3::Right());
        EXPECT_LT(now, angle);
        angle = now;
    }
    EXPECT_LT(angle, 3.0f);
    // The gap shrinks by the factor 1 - 3 * dt per step. The exponent is 60: the step before the
    // loop plus the 59 in it.
    EXPECT_NEAR(walker->m_currentSpeed, 5.0f * (1.0f - std::pow(1.0f - 3.0f * dt, 60.0f)), 1e-3f);
    Steps(60);
    EXPECT_NEAR(walker->m_currentSpeed, 5.0f, 0.02f);
}

TEST_F(IslandTest, ABoatLeavingTheRangeStopsTheWalkersAndABoatComingBackStartsThemAgain)
{
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 4.0f, 3);
    Boat* boat = MakeBoat({20.0f, 0.0f, 0.0f}, 10); // the range reaches 7 from the centre
    Steps(10);
    std::vector<Vector3> still = Positions(*island);
    Steps(5);
    EXPECT_EQ(Positions(*island), still); // nobody walks without a boat
    EXPECT_FALSE(island->m_boatInRange);

    // Slightly beyond the 7 units of the range, yet detected: the boat's centre need not be
    // inside.
    boat->transform().SetPosition({7.5f, 0.0f, 0.0f});
    Steps(12);
    EXPECT_EQ(island->m_boatInRange.Get(), boat);
    EXPECT_TRUE(AllMoved(still, Positions(*island)));

    boat->transform().SetPosition({30.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_FALSE(island->m_boatInRange);
    ASSERT_EQ(island->dummiesOnIsland.size(), 3u);
    // The speeds kept at the stop are noted in list order, to be matched by index once the boat is
    // back.
    std::vector<float> speeds;
    for (const auto& dummy : island->dummiesOnIsland)
    {
        EXPECT_EQ(Speed(*dummy), 0.0f);
        speeds.push_back(dummy->m_currentSpeed);
    }
    still = Positions(*island);
    Steps(10);
    EXPECT_EQ(Positions(*island), still);

    boat->transform().SetPosition({0.0f, 0.0f, -8.0f}); // back, on another side
    Steps(3);
    EXPECT_EQ(island->m_boatInRange.Get(), boat);
    for (std::size_t i = 0; i < island->dummiesOnIsland.size(); ++i)
    {
        EXPECT_EQ(Speed(*island->dummiesOnIsland[i]), 1.0f);
        // A restart from zero would have to climb past the old speed within these 3 steps; going
        // on from the kept value exceeds it at once.
        EXPECT_GT(island->dummiesOnIsland[i]->m_currentSpeed, speeds[i]); // picks up where it stopped
    }
    EXPECT_TRUE(AllMoved(still, Positions(*island)));
}

TEST_F(IslandTest, SurvivorsLeavingTheShoreTogetherBoardInListOrder)
{
    // Two survivors at the same distance from the boat walk off the shore in the same step.
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 1.5f, 2);
    // A copy, because boarding removes survivors from the island's own list and the checks below
    // still need both, in their original order.
    const std::vector<Engine::Ref<CollectDummy>> walkers = island->dummiesOnIsland;
    ASSERT_EQ(walkers.size(), 2u);
    Boat* boat = MakeBoat({0.0f, 0.0f, 3.5f}, 5, 90.0f);
    // Stops at the first step in which either one is collected. Finding both collected right after
    // it proves that they went in the same step.
    ASSERT_TRUE(StepUntil([&] { return walkers[0]->IsCollected() || walkers[1]->IsCollected(); }, 3.0));

    EXPECT_TRUE(walkers[0]->IsCollected());
    // Fails if taking the first survivor off the list makes the second miss its turn in that step.
    EXPECT_TRUE(walkers[1]->IsCollected());
    EXPECT_TRUE(island->dummiesOnIsland.empty());
    // Seats follow the list order, which decides between survivors who arrive together.
    EXPECT_EQ(SeatOf(*boat, walkers[0].Get()), 0);
    EXPECT_EQ(SeatOf(*boat, walkers[1].Get()), 1);
    EXPECT_EQ(SoftImpacts(), 2u);
    for (const auto& walker : walkers)
    {
        EXPECT_FALSE(walker->linkedIsland);
        EXPECT_EQ(walker->transform().parent(), &boat->transform());
        // The lifeline does not go along with the survivor; it stays under the island's props.
        EXPECT_EQ(walker->m_lifeline->parent(), island->m_props.Get());
    }
    Steps(32);
    EXPECT_EQ(boat->GetCharacterCount(), 2);
}

TEST_F(IslandTest, TheOthersKeepWalkingWhenTheFirstHasJumpedAboard)
{
    // A survivor aboard is a child of the boat; its trigger going off must not read as the boat leaving.
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 1.5f, 3);
    const std::vector<Engine::Ref<CollectDummy>> walkers = island->dummiesOnIsland;
    Boat* boat = MakeBoat({3.5f, 0.0f, 0.0f}, 5);
    ASSERT_TRUE(StepUntil([&] { return walkers[0]->IsCollected(); }, 3.0));
    EXPECT_FALSE(walkers[1]->IsCollected());
    // Leaves a few steps for the trigger change of the boarded survivor to be reported before the
    // boat reference is checked.
    Steps(3);
    EXPECT_EQ(island->m_boatInRange.Get(), boat);
    EXPECT_EQ(Speed(*walkers[1]), 1.0f);
    EXPECT_EQ(Speed(*walkers[2]), 1.0f);
    // The list runs empty only if the remaining two walked on and boarded as well.
    ASSERT_TRUE(StepUntil([&] { return island->dummiesOnIsland.empty(); }, 3.0));
    Steps(32);
    EXPECT_EQ(boat->GetCharacterCount(), 3);
}

TEST_F(IslandTest, ASinkingBoatLeavesTheSurvivorCollectedOnTheIsland)
{
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 1.0f, 1);
    const Engine::Ref<CollectDummy> walker = island->dummiesOnIsland.at(0);
    Boat* boat = MakeBoat({3.0f, 0.0f, 0.0f}, 5);
    // Set before the survivor gets to the shore, so that it is collected with no boat able to take
    // it.
    boat->m_isSinking = true;
    ASSERT_TRUE(StepUntil([&] { return walker->IsCollected(); }, 3.0));

    Steps(30); // it stands at the shore, coming round every step
    // The survivor stays on the list and is handled again in each step, yet the impact is played
    // once, on being collected.
    EXPECT_EQ(SoftImpacts(), 1u);
    ASSERT_EQ(island->dummiesOnIsland.size(), 1u);
    EXPECT_EQ(island->dummiesOnIsland[0], walker);
    // Unlike after a boarding, the link, the parent and the list entry all remain with the island.
    EXPECT_EQ(walker->linkedIsland.Get(), island);
    EXPECT_EQ(walker->transform().parent(), island->m_props.Get());
    EXPECT_EQ(Speed(*walker), 0.0f);
    EXPECT_EQ(boat->GetCharacterCount(), 0);
}

TEST_F(IslandTest, TheListHoldsTheSurvivorsStandingDirectlyOnProps)
{
    Island* island = BuildIsland(level, {0.0f, 0.0f, 0.0f}, 3.0f, 2);
    Engine::Transform& props = *island->m_props;
    Engine::SceneObject::Create("Palm", &props);
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate", &props);
    // A grandchild of props, through the crate, so it does not count as standing on the island.
    CollectDummy* onTheCrate = BuildSurvivor(&crate->transform(), {0.0f, 1.0f, 0.0f}, false);
    CollectDummy* elsewhere = BuildSurvivor(level, {9.0f, 0.0f, 0.0f}, true);

    // Run again on an island already set up: the list is rebuilt, not added to, so the count stays
    // 2 and not 4.
    island->CalculateTrigger();
    ASSERT_EQ(island->dummiesOnIsland.size(), 2u);
    for (const auto& dummy : island->dummiesOnIsland)
    {
        EXPECT_EQ(dummy->transform().parent(), &props);
        EXPECT_EQ(dummy->linkedIsland.Get(), island);
    }
    EXPECT_FALSE(onTheCrate->linkedIsland);
    EXPECT_FALSE(elsewhere->linkedIsland);

    island->UnlinkCharacter(island->dummiesOnIsland[0].Get());
    EXPECT_EQ(island->dummiesOnIsland.size(), 1u);
    // One survivor is still listed here, so the empty list afterwards shows that a recalculation
    // without props clears old entries instead of keeping them.
    island->m_props.Reset();
    island->CalculateTrigger();
    EXPECT_TRUE(island->dummiesOnIsland.empty());
}
