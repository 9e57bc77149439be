/*
 * Checks how the 3D and 2D resizers fit a camera meant for 9:16 to other screen shapes, by cutting
 * the viewport or by scaling the lens. Make sets the screen and the modes before it activates the
 * object, and later refits come from changing the screen or the target and stepping a frame.
 * largestResizeMode governs screens wider than the target and narrowResizeMode taller ones.
 */
#include "game/cameras/CameraResizers.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace
{

class CameraResizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime.RegisterScene("S", [](Engine::Scene&) {});
        m_runtime.LoadScene("S");
        m_runtime.FlushSceneLoad();
    }
    // The screen size is shared by the whole process, so it goes back to 9:16 for whichever test
    // runs next.
    void TearDown() override { Engine::Screen::SetSize(1080, 1920); }

    /// A camera with a resizer created on a screen of the given size, in the given modes.
    template <typename Resizer> Resizer* Make(int width, int height, ResizeMode largest, ResizeMode narrow)
    {
        Engine::Screen::SetSize(width, height);
        auto* object = Engine::SceneObject::Create("Camera", nullptr, false);
        m_camera = object->Add<Engine::Camera>();
        auto* resizer = object->Add<Resizer>();
        resizer->largestResizeMode = largest;
        resizer->narrowResizeMode = narrow;
        object->SetActive(true); // created with its modes in place: the first fit uses them
        return resizer;
    }

    Engine::Runtime m_runtime;
    Engine::Camera* m_camera = nullptr;
};

struct FitCase
{
    const char* name;
    int width, height;
    // The two modes differ in each row of the table, so a resizer that consults the wrong one
    // gives a visibly different fit.
    ResizeMode largest, narrow;
    // The viewport is in fractions of the screen. Equal bars leave (1 - size) / 2 on each side,
    // for example (1 - 0.3164) / 2 = 0.3418 for the wide crop.
    float x, y, w, h, fieldOfView;
};

// 9:19.5 over the 9:16 target: 16 / 19.5 = 0.8205 of the height is kept; 60 / 0.8205 = 73.125.
// 16:9 over 9:16: 0.5625 / 1.7778 = 0.3164 of the width is kept; 60 * 0.3164 = 18.984.
const FitCase kFitCases[] = {
    {"exact 9:16 keeps everything", 1080, 1920, ResizeMode::Crop, ResizeMode::Zoom, 0, 0, 1, 1, 60.0f},
    {"tall screen, crop: bars top and bottom", 1080, 2340, ResizeMode::None, ResizeMode::Crop, 0,
     (1.0f - 0.820513f) / 2.0f, 1, 0.820513f, 60.0f},
    {"tall screen, zoom: wider lens", 1080, 2340, ResizeMode::Crop, ResizeMode::Zoom, 0, 0, 1, 1, 73.125f},
    {"tall screen, none", 1080, 2340, ResizeMode::Zoom, ResizeMode::None, 0, 0, 1, 1, 60.0f},
    {"wide screen, crop: bars left and right", 1920, 1080, ResizeMode::Crop, ResizeMode::Zoom,
     (1.0f - 0.31640625f) / 2.0f, 0, 0.31640625f, 1, 60.0f},
    {"wide screen, zoom: narrower lens", 1920, 1080, ResizeMode::Zoom, ResizeMode::Crop, 0, 0, 1, 1,
     18.984375f},
    {"wide screen, none", 1920, 1080, ResizeMode::None, ResizeMode::Crop, 0, 0, 1, 1, 60.0f},
};

} // namespace

TEST_F(CameraResizerTest, PerspectiveFitTable)
{
    for (const FitCase& c : kFitCases)
    {
        SCOPED_TRACE(c.name);
        Make<Camera3DResizer>(c.width, c.height, c.largest, c.narrow);
        EXPECT_NEAR(m_camera->viewportX, c.x, 1e-5f);
        EXPECT_NEAR(m_camera->viewportY, c.y, 1e-5f);
        EXPECT_NEAR(m_camera->viewportWidth, c.w, 1e-5f);
        EXPECT_NEAR(m_camera->viewportHeight, c.h, 1e-5f);
        EXPECT_NEAR(m_camera->fieldOfView, c.fieldOfView, 1e-3f);
    }
}

TEST_F(CameraResizerTest, OrthographicFitScalesTheSizeByTheSameRules)
{
    auto* resizer = Make<Camera2DResizer>(1080, 2340, ResizeMode::Zoom, ResizeMode::Zoom);
    // The factor is 2340 / 1920 = 1.21875, the inverse of the 0.8205 used for cropping, so the
    // size grows from 5 to about 6.09.
    EXPECT_NEAR(m_camera->orthographicSize, 5.0f * 1.21875f, 1e-4f);
    Engine::Screen::SetSize(1920, 1080);
    m_runtime.Frame(0.1);
    EXPECT_NEAR(m_camera->orthographicSize, 5.0f * 0.31640625f, 1e-4f);

    // The setter takes the size for the target ratio and the getter returns it unscaled; the
    // camera receives 8 * 0.3164 = 2.53 at the next frame.
    resizer->SetOrtographicSize(8.0f);
    EXPECT_FLOAT_EQ(resizer->GetOrtographicSize(), 8.0f);
    m_runtime.Frame(0.1);
    EXPECT_NEAR(m_camera->orthographicSize, 8.0f * 0.31640625f, 1e-4f);
}

TEST_F(CameraResizerTest, RefitsWhenTheScreenChangesOrTheTargetIsSetAndResetsAnEarlierCrop)
{
    auto* resizer = Make<Camera3DResizer>(1080, 2340, ResizeMode::Crop, ResizeMode::Crop);
    // Without a real crop to begin with, the check that the bars disappear would pass for nothing.
    ASSERT_LT(m_camera->viewportHeight, 1.0f);

    Engine::Screen::SetSize(1080, 1920);
    m_runtime.Frame(0.1);
    EXPECT_EQ(m_camera->viewportY, 0.0f) << "back at the target ratio the bars go";
    EXPECT_EQ(m_camera->viewportHeight, 1.0f);

    // Mode, screen and target all change before a single frame, and the fit must use all three: 40
    // * 1.21875 = 48.75 with a full viewport.
    resizer->narrowResizeMode = ResizeMode::Zoom;
    Engine::Screen::SetSize(1080, 2340);
    resizer->SetFOV(40.0f);
    EXPECT_FLOAT_EQ(resizer->GetFOV(), 40.0f);
    m_runtime.Frame(0.1);
    EXPECT_NEAR(m_camera->fieldOfView, 40.0f * 1.21875f, 1e-3f);
    EXPECT_EQ(m_camera->viewportHeight, 1.0f);

    // Written directly, the target is only picked up while animating.
    resizer->targetFieldOfView = 50.0f;
    m_runtime.Frame(0.1);
    EXPECT_NEAR(m_camera->fieldOfView, 40.0f * 1.21875f, 1e-3f);
    // The flag makes the resizer read the field again on the next frame, which takes the camera
    // from 48.75 to 50 * 1.21875 = 60.94.
    resizer->inAnimation = true;
    m_runtime.Frame(0.1);
    EXPECT_NEAR(m_camera->fieldOfView, 50.0f * 1.21875f, 1e-3f);
}
