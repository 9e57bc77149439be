/*
 * Checks that the two camera debug filters copy their settings into their material when a frame is
 * prepared. Each filter is added to an object in a minimal scene, given distinctive values and
 * asked to prepare a frame, after which the shader parameters are read back. Without a material,
 * preparing must return false.
 */
#include "game/cameras/CameraDebugFilters.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace Orvane;

TEST(CameraDebugFiltersTest, FiltersFeedTheirShaderAndLeaveThePictureAloneWithoutAMaterial)
{
    Engine::Runtime runtime;
    runtime.RegisterScene("S", [](Engine::Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    Engine::Screen::SetSize(720, 1280);
    auto* object = Engine::SceneObject::Create("Camera");

    auto* contrast = object->Add<Camera_ContrastDebug>();
    ASSERT_TRUE(contrast->material);
    EXPECT_EQ(contrast->material->shader, "Hidden/ContrastDebugger");
    contrast->m_threshold = 0.2f;
    contrast->m_width = 3;
    contrast->m_color = Engine::Color{1.0f, 0.0f, 1.0f, 1.0f};
    ASSERT_TRUE(contrast->PrepareFrame());
    EXPECT_EQ(contrast->material->floats.at("_Width"), 3.0f);
    EXPECT_EQ(contrast->material->floats.at("_Threshold"), 0.2f);
    EXPECT_EQ(contrast->material->floats.at("_ScreenRes.x"), 720.0f);
    EXPECT_EQ(contrast->material->floats.at("_ScreenRes.y"), 1280.0f);
    EXPECT_EQ(contrast->material->color, contrast->m_color);

    auto* grey = object->Add<Camera_GrayscaleDebug>();
    ASSERT_TRUE(grey->material);
    EXPECT_EQ(grey->material->shader, "Hidden/GrayscaleDebugger");
    grey->m_threshold = 0.4f;
    grey->m_debug = 1.0f;
    ASSERT_TRUE(grey->PrepareFrame());
    // The key is spelt "_Treshold" here but "_Threshold" in the contrast filter, and the lookup
    // needs each spelling exactly.
    EXPECT_EQ(grey->material->floats.at("_Treshold"), 0.4f);
    EXPECT_EQ(grey->material->floats.at("_Debug"), 1.0f);

    contrast->material.reset();
    grey->material.reset();
    EXPECT_FALSE(contrast->PrepareFrame());
    EXPECT_FALSE(grey->PrepareFrame());
    // The screen size is shared state, so without this line later cases would see 720 by 1280.
    Engine::Screen::SetSize(1080, 1920);
}
