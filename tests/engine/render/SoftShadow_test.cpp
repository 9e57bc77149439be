/*
 * Tests where a soft shadow lies after a frame, given its caster's pose and the sun's direction.
 * The shadow is a child of its caster but must not simply inherit the pose: height, tilt and
 * sideways offset are worked out anew, and only the heading is taken over. Each case poses the
 * caster, runs one frame and then reads the shadow's world pose.
 */
#include "engine/render/SoftShadow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
class SoftShadowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        caster = SceneObject::Create("Caster");
        shadow = SceneObject::Create("Shadow", &caster->transform())->Add<SoftShadow>();
        shadow->sunOffset = 0.5f;
        // Not a unit vector: the shadow still moves by the full sunOffset of 0.5 along -x, not by
        // the 0.35 that normalising all three components first would give.
        RenderSettings::Current().sun.direction = {1.0f, 1.0f, 0.0f}; // the sun stands to the +x side
    }
    Vector3 At() const { return shadow->transform().position(); }

    Runtime runtime;
    SceneObject* caster = nullptr;
    SoftShadow* shadow = nullptr;
};
} // namespace

TEST_F(SoftShadowTest, LiesFlatUnderItsCasterOnTheWaterOrItsGroundAwayFromTheSun)
{
    struct Case
    {
        const char* what;
        Vector3 caster;
        float expectedY;
    };
    // The expected height is the caster's own or the water's at 0, whichever is higher, plus 0.02:
    // 0.4 gives 0.42, while -0.45 and 0 both give 0.02.
    const Case cases[] = {
        {"standing on an island top", {2.0f, 0.4f, 3.0f}, 0.42f},
        {"swimming below the surface", {-1.0f, -0.45f, 0.0f}, 0.02f},
        {"a hull riding at the water line", {5.0f, 0.0f, -2.0f}, 0.02f},
    };
    for (const Case& c : cases)
    {
        caster->transform().SetPosition(c.caster);
        // Heeled over and heading along +x: the shadow keeps the heading, never the heel.
        caster->transform().SetRotation(Quaternion::FromEuler(0.0f, 90.0f, 25.0f));
        runtime.Frame(1.0 / 60.0);
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(At().y, c.expectedY, 1e-4f);
        EXPECT_NEAR(At().x, c.caster.x - 0.5f, 1e-4f) << "pushed away from the sun";
        EXPECT_NEAR(At().z, c.caster.z, 1e-4f);
        const Vector3 up = shadow->transform().rotation() * Vector3::Up();
        EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "flat";
        const Vector3 forward = shadow->transform().rotation() * Vector3{0.0f, 0.0f, 1.0f};
        const Vector3 heading = caster->transform().rotation() * Vector3{0.0f, 0.0f, 1.0f};
        // The y part of the cross product of the two directions, which is zero when they lie along
        // one line.
        EXPECT_NEAR(forward.x * heading.z - forward.z * heading.x, 0.0f, 1e-3f) << "turned with the caster";
    }
}
