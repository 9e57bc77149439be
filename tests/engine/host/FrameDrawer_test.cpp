/*
 * Opens an offscreen drawer on a running scene and checks by pixel colour that one camera's
 * picture reaches the screen as a texture. A preview camera sees a red box that the main camera
 * leaves out, and a canvas element shows the preview by its picture name. Drawing must be possible
 * only between Open and Close, while frames can still be stepped after the close.
 */
#include "engine/host/FrameDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Engine;

namespace
{
constexpr int kWidth = 64;
constexpr int kHeight = 64;

// Rows are stored from the top, so the height is turned round first: (16, 16) is row 47, pixel 47
// * 64 + 16 = 3024, byte 12096. The wide thresholds leave room for shading.
bool Red(const std::vector<std::uint8_t>& picture, int x, int yFromBottom)
{
    const std::size_t i =
        (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<std::size_t>(x)) * 4u;
    return picture[i] > 150 && picture[i + 1] < 60 && picture[i + 2] < 60;
}

// The host's offscreen drawer, as a headless run that takes pictures opens it: the runtime's target
// cameras and snapshots draw with it while it is open, and nothing once it is closed.
TEST(FrameDrawerTest, OpenDrawerDrawsTheRuntimesTargetsAndSnapshotsUntilClosed)
{
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        // Has to happen before the drawer opens; a driver already chosen in the environment is
        // kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    Runtime runtime;
    Screen::SetSize(kWidth, kHeight);
    runtime.RegisterScene("S", [](Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    auto* mainCamera = SceneObject::Create("Main Camera")->Add<Camera>();
    mainCamera->sceneObject().SetTag("MainCamera");
    mainCamera->seenLayers = 1u; // the level only
    auto* preview = SceneObject::Create("Preview Camera")->Add<Camera>();
    preview->transform().SetPosition({0.0f, -100.0f, -5.0f});
    preview->seenLayers = 1u << 5;
    preview->backdrop = CameraBackdrop::Flat;
    preview->pictureName = "preview";
    preview->pictureWidth = preview->pictureHeight = 32;
    auto* model = SceneObject::Create("Model");
    model->SetLayer(5);
    model->transform().SetPosition({0.0f, -100.0f, 0.0f});
    auto* renderer = model->Add<MeshRenderer>();
    renderer->meshName = "Box";
    renderer->OwnMaterial().color = Color{0.9f, 0.1f, 0.1f, 1.0f};
    auto* canvas = SceneObject::Create("Canvas");
    canvas->Add<Canvas>();
    auto* element = SceneObject::Create("Preview", &canvas->transform());
    auto* rect = element->Add<RectTransform>();
    rect->SetScreenPosition({16.0f, 16.0f});
    rect->size = {24.0f, 24.0f};
    element->Add<TextureImage>()->texture = "preview";

    EXPECT_FALSE(CameraPictures::CanDraw());
    FrameDrawer drawer;
    std::string error;
    if (!drawer.Open(runtime, kWidth, kHeight, false, error))
    {
        // Without a GL context no pixel can be checked, so the test is skipped and not failed.
        GTEST_SKIP() << "no GL context: " << error;
    }
    EXPECT_TRUE(CameraPictures::CanDraw());
    EXPECT_TRUE(CameraPictures::Snapshot(*preview, "icon", 8, 8));
    runtime.Frame(1.0 / 60.0);
    // What --screenshot writes: the frame's picture, with the live target in its raw image.
    const std::vector<std::uint8_t> picture = drawer.context()->ReadPixels();
    EXPECT_TRUE(Red(picture, 16, 16));
    // This point is 32 pixels from the element's position on both axes, more than its size of 24,
    // so red here would mean that the picture spilled over the screen.
    EXPECT_FALSE(Red(picture, 48, 48));

    drawer.Close();
    EXPECT_FALSE(CameraPictures::CanDraw());
    EXPECT_FALSE(CameraPictures::Snapshot(*preview, "icon", 8, 8));
    runtime.Frame(1.0 / 60.0); // frames go on without drawing
}

} // namespace
