/*
 * Checks a sea current first as a field of velocities and then by its effect on floating boats. A
 * band is built from a start point, an end point, a reach to the side and a speed. The first test
 * samples the flow at chosen points; the second runs physics frames and compares a boat inside the
 * band with one beside it.
 */
#include "game/gameplay/SeaCurrent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/Templates.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using Engine::Vector3;

namespace
{
constexpr float kStep = 1.0f / 60.0f;

class SeaCurrentTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        Engine::Time::SetStepSeconds(kStep);
        templates = LoadObjectTemplates();
        level = Engine::SceneObject::Create("Level");
    }
    ObjectTemplates templates;
    Engine::SceneObject* level = nullptr;
};

TEST_F(SeaCurrentTest, TheBandFlowsFromItsStartToItsEndAndNowhereElse)
{
    // The 3.0 reaches to each side of the centre line and is not the full width: the flow is still
    // whole at z = 2, half at 2.7 and gone at 3.5.
    SeaCurrent* current =
        BuildSeaCurrent(&level->transform(), {-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 3.0f, 1.5f);
    struct Case
    {
        Vector3 point;
        float expectedX;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 1.5f},   // in the middle
        {{-9.0f, 2.0f, 2.0f}, 1.5f},  // near its start, height ignored
        {{5.0f, 0.0f, 2.7f}, 0.75f},  // in its soft edge
        {{5.0f, 0.0f, 3.5f}, 0.0f},   // beside it
        {{11.0f, 0.0f, 0.0f}, 0.0f},  // past its end
        {{-10.5f, 0.0f, 0.0f}, 0.0f}, // before its start
    };
    for (const Case& c : cases)
    {
        const Vector3 flow = current->Flow(c.point);
        EXPECT_NEAR(flow.x, c.expectedX, 1e-4f) << c.point.x << ", " << c.point.z;
        EXPECT_NEAR(flow.z, 0.0f, 1e-4f);
    }
    // The static query takes no instance, so it has to find the band by itself and agree with
    // Flow.
    EXPECT_NEAR(SeaCurrent::FlowAt({0.0f, 0.0f, 0.0f}).x, 1.5f, 1e-4f);
    EXPECT_FALSE(current->m_streaks.empty()) << "the band is drawn";
}

TEST_F(SeaCurrentTest, ACurrentCarriesABoatInItsBandAndLeavesOneBesideIt)
{
    BuildSeaCurrent(&level->transform(), {-20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 3.0f, 2.0f);
    // Both lie across the flow with the stick let go, so the keel would stop a push that is not the
    // water's own.
    Boat* inside = BuildPlayerBoat(templates.playerBoat, &level->transform(), {0.0f, 0.0f, 0.0f}, 0.0f);
    Boat* beside = BuildPlayerBoat(templates.playerBoat, &level->transform(), {0.0f, 0.0f, 9.0f}, 0.0f);
    inside->sceneObject().SetActive(true);
    beside->sceneObject().SetActive(true);
    // One second for the boats to settle and pick up speed, so that the distances measured below
    // leave out the start.
    Frames(60, kStep);
    const Vector3 insideStart = inside->transform().position();
    const Vector3 besideStart = beside->transform().position();
    Frames(180, kStep);
    const Vector3 carried = inside->transform().position() - insideStart;
    const Vector3 still = beside->transform().position() - besideStart;
    // Water at 2 m/s covers 6 m in the 180 frames, so the limit asks for a quarter of that.
    EXPECT_GT(carried.x, 1.5f) << "three seconds in a 2 m/s current";
    EXPECT_LT(std::fabs(carried.z), 0.5f);
    // Height is dropped so that bobbing on the water does not count as drift.
    EXPECT_LT(Vector3(still.x, 0.0f, still.z).Length(), 0.2f);
    EXPECT_GT(inside->m_waterFlow.x, 1.9f);
    EXPECT_EQ(beside->m_waterFlow, Vector3::Zero());
}
} // namespace
