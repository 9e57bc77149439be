/*
 * Runs two engine frames and checks that CameraBrain places the main camera on the virtual camera
 * with the highest priority, first a fixed overview and then one that follows a boat. The pose and
 * the field of view are then tested through WorldToScreenPoint, so the projection is covered as
 * well as the placement.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(CameraBrainTest, MainCameraTakesTheLiveVirtualCameraAndProjectsThroughIt)
{
    Runtime runtime;
    runtime.RegisterScene("S", [](Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    Screen::SetSize(1080, 1920);

    auto* main = GameObject::Create("Main Camera");
    auto* camera = main->AddComponent<Camera>();
    main->AddComponent<CameraBrain>();
    auto* target = GameObject::Create("Boat");
    target->transform().SetPosition({5.0f, 0.0f, 5.0f});

    auto* overview = GameObject::Create("Overview")->AddComponent<VirtualCamera>();
    overview->transform().SetPosition({0.0f, 30.0f, 0.0f});
    // Looking straight down needs an up vector other than the vertical one, or the roll would be
    // undefined.
    overview->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    overview->priority = 5;
    auto* follow = GameObject::Create("Follow")->AddComponent<VirtualCamera>();
    follow->follow = &target->transform();
    follow->lookAt = &target->transform();
    follow->followOffset = {0.0f, 10.0f, -8.0f};
    follow->fieldOfView = 40.0f;
    follow->priority = 1;

    runtime.Frame(1.0 / 60.0);
    EXPECT_NEAR(main->transform().position().y, 30.0f, 1e-4f) << "the higher priority wins";
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);

    follow->priority = 10;
    // One frame is enough here: the new camera is taken over at once, without an ease.
    runtime.Frame(1.0 / 60.0);
    // (5, 0, 5) plus (0, 10, -8), that is (5, 10, -3).
    const Vector3 expected = target->transform().position() + follow->followOffset;
    EXPECT_NEAR((main->transform().position() - expected).magnitude(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    const Vector3 onScreen = camera->WorldToScreenPoint(target->transform().position());
    EXPECT_NEAR(onScreen.x, 540.0f, 0.5f) << "the look-at target is in the middle of the picture";
    EXPECT_NEAR(onScreen.y, 960.0f, 0.5f);
    EXPECT_GT(onScreen.z, 0.0f);
    // Five units further back along z from the camera, which faces the boat at larger z.
    const Vector3 behind = camera->WorldToScreenPoint(expected - Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_LT(behind.z, 0.0f) << "a point behind the camera has a negative depth";
}
