/*
 * Moves a rect between two positions, index 0 at y 400 and index 1 at y 0, and checks each way a
 * move can run: damped, instant, retargeted, refused or cut short. SetUp leaves the rect at index
 * 0, so SetPos(1, false) starts a glide of 400 units. Frames then advances it by a fixed frame
 * time, which makes the offsets exact.
 */
#include "game/screens/RectTransformPositionsLerp.h"

#include "engine/core/SceneObject.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

// An eighth of a second is exact in binary, so the expected offsets, such as 400 x 5/8 = 250,
// carry no rounding from the frame time.
constexpr double kFrame = 0.125;

class RectTransformPositionsLerpTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        auto* object = Engine::SceneObject::Create("OptionsTopCanvas", nullptr, false);
        rect = object->Add<Engine::RectTransform>();
        mover = object->Add<RectTransformPositionsLerp>();
        mover->m_rect = rect;
        mover->m_poses = {{0.0f, 400.0f}, {0.0f, 0.0f}};
        object->SetActive(true);
        mover->SetPos(0, true);
    }

    Engine::RectTransform* rect = nullptr;
    RectTransformPositionsLerp* mover = nullptr;
};

} // namespace

TEST_F(RectTransformPositionsLerpTest, GlidesByTheDampedShareOfTheDistanceLeftThenSnaps)
{
    ASSERT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 400.0f}));
    mover->SetPos(1, false);
    EXPECT_TRUE(mover->m_isInLerp);
    // Each step closes damp x frame time = 3/8 of the way left (the first step runs at once).
    EXPECT_FLOAT_EQ(rect->anchorOffset.y, 250.0f);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(rect->anchorOffset.y, 156.25f);

    int frames = 0;
    // The cap of 200 frames ends the loop even if the move does not finish.
    while (mover->m_isInLerp && frames < 200)
    {
        Frames(1, kFrame);
        ++frames;
    }
    EXPECT_FALSE(mover->m_isInLerp);
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 0.0f})) << "snapped exactly";
    EXPECT_LE(mover->m_currentOffset, mover->m_minOffsetToValidate);
    // 400 x (5/8)^n falls to 0.05 after 20 steps.
    EXPECT_GT(frames, 15);
    // Two of the steps ran before the loop, so about 18 are counted here.
    EXPECT_LT(frames, 25);
}

TEST_F(RectTransformPositionsLerpTest, RetargetsMidMoveAndIgnoresTheSameIndexOrAnInactiveObject)
{
    mover->SetPos(1, false);
    Frames(2, kFrame);
    const float reached = rect->anchorOffset.y;
    // The same index again does not restart the move.
    mover->SetPos(1, false);
    // A restarted move would run its first step at once and shift the rect here.
    EXPECT_EQ(rect->anchorOffset.y, reached);

    // Back to 0 while moving: the running move takes the new target.
    mover->SetPos(0, false);
    Frames(40, kFrame);
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 400.0f}));

    mover->sceneObject().SetActive(false);
    mover->SetPos(1, false);
    EXPECT_EQ(mover->m_currentIndex, 0) << "nothing while inactive";
    mover->SetPos(1, true);
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 0.0f})) << "an instant move still applies";

    mover->SetPos(5, true);
    EXPECT_EQ(mover->m_currentIndex, 1) << "an index without a position is ignored";
}

TEST_F(RectTransformPositionsLerpTest, DisablingMidMoveSnapsToTheTarget)
{
    mover->SetPos(1, false);
    Frames(1, kFrame);
    // Makes sure the move is still under way, as a finished one would satisfy the checks below
    // without any snap.
    ASSERT_GT(rect->anchorOffset.y, 1.0f);
    mover->SetEnabled(false);
    EXPECT_EQ(rect->anchorOffset, (Engine::Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(mover->m_isInLerp);
    mover->SetEnabled(true);
    mover->SetPos(0, false);
    EXPECT_TRUE(mover->m_isInLerp) << "a new move starts after the interrupted one";
}
