/*
 * Checks how a survivor's figure moves by setting animator parameters and measuring the limbs over
 * a stretch of frames. The usual path is to build a survivor, set its inputs before its first
 * frame, let the cross-fade pass, then watch it and compare extremes with loose bounds. Dancing
 * and jumping need a boat, because those motions are reached through boarding. The last test
 * covers the hand-over from the animated figure to the limp body.
 */
#include "game/gameplay/SurvivorPose.h"

#include "SurvivorFixture.h"
#include "game/gameplay/Ragdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane::Testing
{
namespace
{
using Engine::Quaternion;
using Engine::Vector3;

/// What a stretch of frames showed of a figure.
struct Watched
{
    float legSpread = 0.0f;    ///< largest angle between the two legs, degrees
    float highestHand = -1.0f; ///< 1: a hand straight up, -1: both always hanging
    // Both lift extremes start far outside any real offset, so the first watched frame replaces
    // them.
    float lowestLift = 1e9f;   ///< the figure's offset from where it stands
    float highestLift = -1e9f;
};

// Adds survivors with chosen animator inputs and a way to measure their motion to the shared boats
// and frame stepping.
class SurvivorPoseTest : public SurvivorFixture
{
protected:
    /// A survivor in open water (no ground under it) with its pose's inputs set before its first frame.
    CollectDummy* MakeSurvivor(bool onEarth, float speed, float idleStep = 0.0f, float danceStep = 0.0f,
                               float offset = 0.0f, Vector3 position = {20.0f, 0.0f, 0.0f})
    {
        CollectDummy* survivor = BuildSurvivor(level, position, !onEarth);
        Engine::Animator& animator = *survivor->m_animator;
        animator.SetBoolParameter("OnEarth", onEarth);
        animator.SetFloatParameter("Speed", speed);
        animator.SetFloatParameter("IdleStep", idleStep);
        animator.SetFloatParameter("DanceStep", danceStep);
        animator.SetFloatParameter("Offset", offset);
        return survivor;
    }
    static SurvivorPose& PoseOf(CollectDummy& survivor)
    {
        // Dereferenced without a check, so the survivor must carry a pose.
        return *survivor.sceneObject().Find<SurvivorPose>();
    }
    /// Puts the survivor on a boat of its own and has it dance, as the level's end does.
    void DanceAboard(CollectDummy& survivor)
    {
        Boat* boat = MakeBoat(survivor.transform().position() + Vector3{2.0f, 0.0f, 0.0f}, 4);
        survivor.JumpToBoat(boat);
        // The count rises on landing, so the dance is triggered only once the jump is over. A
        // failed assertion leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return boat->GetCharacterCount() == 1; }, 1.0));
        survivor.m_animator->Trigger("Dance");
    }

    Watched Watch(SurvivorPose& pose, double seconds)
    {
        Watched seen;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
        {
            // One frame per sample. A duration shorter than a frame takes none and returns the
            // starting values.
            Steps(1);
            seen.legSpread = std::max(seen.legSpread, Quaternion::Angle(pose.m_leftLeg->localRotation(),
                                                                        pose.m_rightLeg->localRotation()));
            for (const auto& arm : {pose.m_leftArm, pose.m_rightArm})
            {
                // Turns the hanging direction by the arm's rotation and keeps its height: -1 for
                // an arm at rest, 0 for one held level, 1 for one straight up.
                seen.highestHand = std::max(seen.highestHand, (arm->localRotation() * Vector3::Down()).y);
            }
            const float lift = pose.m_figure->localPosition().y;
            seen.lowestLift = std::min(seen.lowestLift, lift);
            seen.highestLift = std::max(seen.highestLift, lift);
        }
        return seen;
    }
};
} // namespace

TEST_F(SurvivorPoseTest, ThePoseFollowsTheAnimatorsParameters)
{
    struct Case
    {
        const char* name;
        bool onEarth;
        float speed;
        float idleStep;
        bool dance;
        SurvivorMotion motion;
        // A plain function pointer, so the checks in the table must be lambdas without captures.
        void (*check)(const Watched&);
    };
    const Case cases[] = {
        {"waiting on the ground waves one arm, feet still", true, 0.0f, 0.5f, false, SurvivorMotion::Idle,
         [](const Watched& seen)
         {
             EXPECT_LT(seen.legSpread, 3.0f);
             EXPECT_GT(seen.highestHand, 0.7f);
             EXPECT_GT(seen.lowestLift, -0.02f);
         }},
        {"walking swings the legs against each other", true, 1.0f, 0.5f, false, SurvivorMotion::Walk,
         [](const Watched& seen)
         {
             EXPECT_GT(seen.legSpread, 45.0f);
             EXPECT_LT(seen.highestHand, 0.0f) << "arms swing by the sides, no more waving";
         }},
        {"swimming sits low in the ring and paddles", false, 0.0f, 0.5f, false, SurvivorMotion::Swim,
         [](const Watched& seen)
         {
             EXPECT_LT(seen.highestLift, -0.12f);
             EXPECT_GT(seen.highestHand, -0.5f);
         }},
        {"dancing pumps the arms and bounces", true, 0.0f, 0.5f, true, SurvivorMotion::Dance,
         [](const Watched& seen)
         {
             EXPECT_GT(seen.highestHand, 0.85f);
             EXPECT_GT(seen.highestLift - seen.lowestLift, 0.03f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CollectDummy* survivor = MakeSurvivor(c.onEarth, c.speed, c.idleStep);
        if (c.dance)
        {
            DanceAboard(*survivor);
        }
        SurvivorPose& pose = PoseOf(*survivor);
        // The extremes of this stretch are dropped; otherwise the fade from the first pose would
        // count towards the limits checked below.
        Watch(pose, 0.3); // past the cross-fade out of the first pose
        EXPECT_EQ(pose.motion(), c.motion);
        EXPECT_EQ(survivor->m_animator->state, SurvivorMotionName(c.motion));
        c.check(Watch(pose, 1.2));
        Engine::Transform* holder = survivor->transform().parent(); // the level, or the dancer's boat
        // A dancer goes together with its boat, which would otherwise stay for the next case.
        // Destroying the holder of the others would take away the level itself.
        Engine::Destroy(holder == level ? &survivor->sceneObject() : &holder->sceneObject());
    }
}

TEST_F(SurvivorPoseTest, AChangeOfMotionFadesInOverAFifthOfASecond)
{
    CollectDummy* survivor = MakeSurvivor(true, 0.0f);
    SurvivorPose& pose = PoseOf(*survivor);
    Watch(pose, 0.5);
    const float standing = pose.current().lift;

    survivor->m_animator->SetBoolParameter("OnEarth", false);
    Steps(1);
    // Evaluated directly, without any blending, to give the lift the fade is heading for.
    const float swimLift = SurvivorPose::Evaluate(SurvivorMotion::Swim, {}, 0.0f).lift;
    EXPECT_EQ(pose.motion(), SurvivorMotion::Swim);
    // The swim lift is the lower one, so staying above the line means less than 30% of the way
    // covered. From 0 towards -0.2, for example, the first frame must stay above -0.06.
    EXPECT_GT(pose.current().lift, standing + 0.3f * (swimLift - standing)) << "no snap into the water";
    // With the frame already run this exceeds the fifth of a second, so the swim pose has taken
    // over completely.
    Watch(pose, 0.25);
    EXPECT_LT(pose.current().lift, -0.15f);
}

TEST_F(SurvivorPoseTest, DancersWithTheSameStepsMoveOutOfStepByTheirOffsets)
{
    // The two differ only in offset, 0 and 0.5, and in position; 5 units between them leave room
    // for the boat each gets 2 units to its side.
    CollectDummy* early = MakeSurvivor(true, 0.0f, 0.0f, 0.25f, 0.0f, {20.0f, 0.0f, 0.0f});
    CollectDummy* late = MakeSurvivor(true, 0.0f, 0.0f, 0.25f, 0.5f, {25.0f, 0.0f, 0.0f});
    for (CollectDummy* dancer : {early, late})
    {
        DanceAboard(*dancer);
    }
    float largestGap = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        Steps(1);
        // Two swinging arms pass each other now and then, so a single frame could show no gap. The
        // largest over one second is kept, with both read in the same frame.
        largestGap = std::max(largestGap, std::fabs(PoseOf(*early).current().armRaise[0] -
                                                    PoseOf(*late).current().armRaise[0]));
    }
    EXPECT_GT(largestGap, 40.0f);
}

TEST_F(SurvivorPoseTest, ASurvivorFishedOutOfTheWaterJumpsThenStandsAboard)
{
    // "OnEarth" stays off once a floating survivor is on a boat: aboard it must not paddle on the deck.
    Boat* boat = MakeBoat({0.0f, 0.0f, 0.0f}, 4);
    CollectDummy* survivor = BuildSurvivor(level, {2.0f, 0.0f, 0.0f}, true);
    SurvivorPose& pose = PoseOf(*survivor);
    Steps(2);
    EXPECT_EQ(pose.motion(), SurvivorMotion::Swim);

    survivor->CollectAction(boat);
    Steps(2);
    EXPECT_EQ(pose.motion(), SurvivorMotion::Jump);
    ASSERT_TRUE(StepUntil([&] { return boat->GetCharacterCount() == 1; }, 1.0));
    // The pose needs a frame after the landing to leave the jump.
    Steps(1);
    EXPECT_FALSE(survivor->m_animator->BoolParameter("OnEarth"));
    // The parameters alone would still say swimming here, so being aboard has to take precedence
    // over them.
    EXPECT_EQ(pose.motion(), SurvivorMotion::Idle);
    EXPECT_FALSE(survivor->m_animator->IsTriggerSet("Idle")) << "the landing trigger is consumed";
}

TEST_F(SurvivorPoseTest, AThrownOutSurvivorsFigureFreezesAndHidesWhileTheLimpBodyShows)
{
    // Walking, so that the legs are in full swing and a figure that failed to freeze would show
    // it.
    CollectDummy* survivor = MakeSurvivor(true, 1.0f);
    SurvivorPose& pose = PoseOf(*survivor);
    Watch(pose, 0.4);

    survivor->Eject(survivor->transform().position());
    ASSERT_FALSE(survivor->m_animator->enabled());
    // Read straight after the ejection with no frame in between, so the comparison covers every
    // frame that follows.
    const Quaternion leftLeg = pose.m_leftLeg->localRotation();
    const Quaternion rightArm = pose.m_rightArm->localRotation();
    const Vector3 figure = pose.m_figure->localPosition();
    Watch(pose, 0.5);
    EXPECT_EQ(pose.m_leftLeg->localRotation(), leftLeg);
    EXPECT_EQ(pose.m_rightArm->localRotation(), rightArm);
    EXPECT_EQ(pose.m_figure->localPosition(), figure);
    const Ragdoll& ragdoll = *survivor->m_ragdoll;
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(ragdoll.m_animatedRenderers.size(), 5u) << "body, two arms, two legs";
    for (const auto& part : ragdoll.m_animatedRenderers)
    {
        EXPECT_FALSE(part->visible);
    }
    for (const auto& piece : ragdoll.m_limpRenderers)
    {
        EXPECT_TRUE(piece->visible);
    }
}

} // namespace Orvane::Testing
