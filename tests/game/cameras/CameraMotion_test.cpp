/*
 * Runs the LookAt and AutoCameraOrbit components frame by frame in a booted application and
 * measures where their transforms end up. The fixture's load callback builds a camera and hands it
 * to the ApplicationManager, so a main camera exists before a test adds its component. The tests
 * then place objects, step frames, and check facing through a dot product and distance from the
 * origin.
 */
#include "game/cameras/AutoCameraOrbit.h"
#include "game/cameras/LookAt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{

class CameraMotionTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad(
            [this](ApplicationManager& app)
            {
                auto* object = Engine::SceneObject::Create("Main Camera", &app.sceneObject().transform());
                m_camera = object->Add<Engine::Camera>();
                app.m_mainCamera = m_camera;
            });
    }
    /// How squarely `object` faces `point`: 1 when its forward points straight at it.
    static float Facing(const Engine::Transform& object, const Engine::Vector3& point)
    {
        // Both vectors have unit length, so the result is the cosine of the angle between them:
        // the 0.99 bound used for the orbit allows about 8 degrees.
        return Engine::Vector3::Dot(object.forward(), (point - object.position()).Normalized());
    }

    Engine::Camera* m_camera = nullptr;
};

} // namespace

TEST_F(CameraMotionTest, LookAtFacesTheMainCameraEveryFrame)
{
    m_camera->transform().SetPosition({0.0f, 20.0f, -20.0f});
    auto* other = Engine::SceneObject::Create("Elsewhere");
    auto* billboard = Engine::SceneObject::Create("Billboard")->Add<LookAt>();
    billboard->m_target = &other->transform();
    billboard->transform().SetPosition({3.0f, 0.0f, 4.0f});

    Frames(1);
    EXPECT_EQ(billboard->m_target.Get(), &m_camera->transform())
        << "the main camera replaces the authored target";
    EXPECT_NEAR(Facing(billboard->transform(), m_camera->transform().position()), 1.0f, 1e-5f);

    // Moving the camera between frames shows that the facing is worked out again; aiming once at
    // the start would fail at the first new spot.
    for (const Engine::Vector3 spot :
         {Engine::Vector3{30.0f, 5.0f, 0.0f}, Engine::Vector3{-10.0f, 40.0f, 25.0f}})
    {
        m_camera->transform().SetPosition(spot);
        Frames(1);
        EXPECT_NEAR(Facing(billboard->transform(), spot), 1.0f, 1e-5f);
    }
}

TEST_F(CameraMotionTest, OrbitCirclesTheTargetFacingItAndZoomsAlongItsView)
{
    auto* centre = Engine::SceneObject::Create("Centre");
    centre->transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto* orbit = Engine::SceneObject::Create("Orbit")->Add<AutoCameraOrbit>();
    orbit->transform().SetPosition({0.0f, 0.0f, -10.0f});
    orbit->target = &centre->transform();
    orbit->speed = 5;

    Frames(1); // 0.125 s: 0.625 units to the right of the view, which looks along +Z
    EXPECT_NEAR(orbit->transform().position().x, 0.625f, 1e-4f);
    // The turn is summed from small steps. Angle measures between directions from the origin,
    // which works here because the target sits there.
    float travelledDegrees = 0.0f;
    Engine::Vector3 previous = orbit->transform().position();
    for (int frame = 0; frame < 40; ++frame)
    {
        Frames(1);
        const Engine::Vector3 now = orbit->transform().position();
        travelledDegrees += Engine::Vector3::Angle(previous, now);
        previous = now;
        EXPECT_GT(Facing(orbit->transform(), Engine::Vector3::Zero()), 0.99f);
        // Each sideways step drifts slightly outwards (to about 10.8 here); a straight line would be at 27.
        EXPECT_GE(now.Length(), 10.0f);
        // A step of 0.625 at right angles to the radius turns r into sqrt(r * r + 0.39), so 41
        // steps from 10 end at sqrt(116), about 10.8.
        EXPECT_LT(now.Length(), 11.0f) << "a circle, not a straight line";
        EXPECT_NEAR(now.y, 0.0f, 1e-4f);
    }
    // 40 steps of 0.625 units on a radius of about 10 turn about 143 degrees.
    EXPECT_NEAR(travelledDegrees, 40.0f * 0.625f / 10.0f * Engine::Math::kDegreesPerRadian, 6.0f);

    Frames(1);
    const float radius = orbit->transform().position().Length();
    // Zooming moves along the view, so the distance changes by the full 5 units only when the view
    // passes through the centre. The orbit must therefore stand still for a frame and settle
    // first.
    orbit->speed = 0;
    Frames(1); // face the centre squarely
    orbit->ZoomIn();
    EXPECT_NEAR(orbit->transform().position().Length(), radius - 5.0f, 1e-3f);
    orbit->ZoomOut();
    orbit->ZoomOut();
    EXPECT_NEAR(orbit->transform().position().Length(), radius + 5.0f, 1e-3f);

    Engine::Destroy(centre);
    Frames(1);
    const Engine::Vector3 parked = orbit->transform().position();
    // The speed was 0 while the target went away, so the parked position is stable; with the speed
    // restored, movement would show that something is still being circled.
    orbit->speed = 5;
    Frames(3);
    EXPECT_EQ(orbit->transform().position(), parked) << "without a target there is nothing to circle";
}
