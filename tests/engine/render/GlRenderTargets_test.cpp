/*
 * Draws scenes with extra cameras and judges by single pixels what reaches the canvas. A camera
 * with a pictureName draws its layers into a texture of that name, and a TextureImage holding the
 * same name shows it, so one Draw() exercises both halves. Snapshot() instead fills a named
 * texture once, from a camera handed to it, and ReleaseTexture() drops it. The renderer is shared
 * by the suite while cameras and canvas are made anew by SetUp(), so each test uses texture names
 * of its own.
 */
#include "engine/render/GlRenderTargets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include "tests/engine/render/GlPictureTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Engine;

namespace
{
constexpr int kStageLayer = 8;

// Cameras drawing into textures, read back through the raw images that show them on the canvas.
class GlRenderTargetsTest : public GlPictureTest<120, 120>
{
protected:
    void SetUp() override
    {
        GlPictureTest::SetUp();
        // GTEST_SKIP() returns only from the base's SetUp(), and runtime is still null then, so
        // this override has to stop by itself before it creates objects.
        if (IsSkipped())
        {
            return;
        }
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        mainCamera = cameraObject->Add<Camera>();
        mainCamera->transform().SetPosition({0.0f, 2.0f, -10.0f});
        canvas = SceneObject::Create("Canvas");
        canvas->Add<Canvas>();
    }

    MeshRenderer* AddBox(const Vector3& position, const Color& color, int layer, float halfSize = 0.5f)
    {
        auto* object = SceneObject::Create("Box");
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        auto* renderer = object->Add<MeshRenderer>();
        renderer->meshName = "Box";
        // Bounds are half extents: the default 0.5 gives a box one unit wide.
        renderer->bounds = Vector3::One() * halfSize;
        renderer->OwnMaterial().color = color;
        return renderer;
    }
    Camera* AddCamera(const Vector3& position, std::uint32_t mask, const Color& background)
    {
        auto* camera = SceneObject::Create("Stage Camera")->Add<Camera>();
        camera->transform().SetPosition(position);
        camera->seenLayers = mask;
        camera->backdrop = CameraBackdrop::Flat;
        camera->backdropColor = background;
        return camera;
    }
    TextureImage* AddTextureImage(Vector2 centre, Vector2 size, const std::string& texture)
    {
        auto* object = SceneObject::Create("Raw", &canvas->transform());
        auto* rect = object->Add<RectTransform>();
        // The rectangle is placed by its centre in pixels from the bottom left: centre 30 and size
        // 40 cover 10 to 50 on that axis.
        rect->SetScreenPosition(centre);
        rect->size = size;
        auto* raw = object->Add<TextureImage>();
        raw->texture = texture;
        return raw;
    }

    // Ratios between channels allow for lighting: (150, 60, 60) counts as red, (150, 80, 60) does
    // not, since 150 is less than 2 * 80.
    static bool Red(const Pixel& p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool Green(const Pixel& p) { return p.g > 100 && p.g > 2 * p.r && p.g > 2 * p.b; }
    static bool Blue(const Pixel& p) { return p.b > 100 && p.b > 2 * p.r && p.b > 2 * p.g; }
    static int Difference(const Pixel& a, const Pixel& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    Camera* mainCamera = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(GlRenderTargetsTest, LiveTargetShowsOnlyItsLayersSeeThroughAndEachFrameAnew)
{
    constexpr std::uint32_t stage = 1u << kStageLayer;
    mainCamera->seenLayers = ~stage;
    // The stage's layer right in front of the main camera: the main view must not draw it.
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f}, kStageLayer);
    // The stage far aside, and a level object between its camera and its model that it must not draw.
    Camera* preview = AddCamera({100.0f, 2.0f, -5.0f}, stage, Color{0.0f, 0.0f, 0.0f, 0.0f});
    preview->pictureName = "preview";
    preview->pictureWidth = preview->pictureHeight = 32;
    MeshRenderer* model = AddBox({100.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f}, kStageLayer);
    // At z = -3 it stands 2 units before the stage camera and in line with the model, so a camera
    // that ignored its mask would show green in the middle.
    AddBox({100.0f, 2.0f, -3.0f}, Color{0.1f, 0.9f, 0.1f, 1.0f}, 0, 0.2f);
    TextureImage* raw = AddTextureImage({30.0f, 30.0f}, {40.0f, 40.0f}, "preview");

    auto picture = Draw();
    EXPECT_TRUE(Red(At(picture, 30, 30))) << "the stage's model fills the middle of the raw image";
    EXPECT_FALSE(Red(At(picture, kWidth / 2, kHeight / 2))) << "the main view left out the stage's layer";
    // Three pixels inside the image's corner at (10, 10), clear of the model, so only the backdrop
    // with alpha 0 lies here.
    const Pixel corner = At(picture, 13, 13);

    raw->SetEnabled(false);
    const Pixel beneath = At(Draw(), 13, 13);
    EXPECT_LT(Difference(corner, beneath), 12) << "the see-through background shows the picture beneath";

    raw->SetEnabled(true);
    model->OwnMaterial().color = Color{0.1f, 0.1f, 0.9f, 1.0f};
    EXPECT_TRUE(Blue(At(Draw(), 30, 30))) << "the target is drawn again every frame";
}

TEST_F(GlRenderTargetsTest, SnapshotsKeepTheirOwnUprightPictureUntilReleased)
{
    // A disabled icon camera below the sea, its model in the upper part of its view.
    Camera* icon = AddCamera({0.0f, -50.0f, -5.0f}, 1u << kStageLayer, Color{0.1f, 0.1f, 0.9f, 1.0f});
    icon->SetEnabled(false);
    // The model is 1.2 above the camera's axis. The images cover y = 40 to 80, so the samples at
    // 72 and 48 lie 12 above and below the middle, and an upside-down picture would swap red and
    // blue.
    MeshRenderer* model = AddBox({0.0f, -48.8f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f}, kStageLayer);
    AddTextureImage({30.0f, 60.0f}, {40.0f, 40.0f}, "icon-red");
    AddTextureImage({90.0f, 60.0f}, {40.0f, 40.0f}, "icon-green");

    // Taken between binding the picture and drawing it: each snapshot leaves the binding as it was.
    s_context->BindFramebuffer();
    ASSERT_TRUE(s_renderer->Snapshot(*runtime, *icon, "icon-red", 24, 24, 0.0f));
    model->OwnMaterial().color = Color{0.1f, 0.9f, 0.1f, 1.0f};
    ASSERT_TRUE(s_renderer->Snapshot(*runtime, *icon, "icon-green", 24, 24, 0.0f));
    // Render() is called directly because Draw() would bind the framebuffer again and hide a
    // snapshot that had left its own target bound.
    s_renderer->Render(*runtime, GlRenderer::MainCamera(*runtime), 0.0f);
    auto picture = s_context->ReadPixels();

    EXPECT_TRUE(Red(At(picture, 30, 72))) << "the model is at the top of the first icon";
    EXPECT_TRUE(Blue(At(picture, 30, 48))) << "and the background below it";
    EXPECT_TRUE(Green(At(picture, 90, 72))) << "the second icon keeps its own picture";
    EXPECT_FALSE(Red(At(picture, kWidth / 2, kHeight - 10))) << "a disabled camera draws nowhere else";

    EXPECT_TRUE(s_renderer->ReleaseTexture("icon-red"));
    EXPECT_FALSE(s_renderer->ReleaseTexture("icon-red"));
    picture = Draw();
    const Pixel plain = At(picture, 30, 72);
    EXPECT_TRUE(plain.r > 220 && plain.g > 220 && plain.b > 220) << "a released texture shows a plain image";
    EXPECT_TRUE(Green(At(picture, 90, 72)));
}

TEST_F(GlRenderTargetsTest, TargetOfABadSizeDrawsNothingAndWarnsOnce)
{
    // No model stands before this camera; the red expected in the image is its flat backdrop.
    Camera* preview = AddCamera({100.0f, 2.0f, -5.0f}, ~0u, Color{0.9f, 0.1f, 0.1f, 1.0f});
    preview->pictureName = "resized";
    preview->pictureWidth = preview->pictureHeight = 16;
    AddTextureImage({30.0f, 30.0f}, {40.0f, 40.0f}, "resized");
    ASSERT_TRUE(Red(At(Draw(), 30, 30)));

    // One bad side is enough: the height stays 16.
    preview->pictureWidth = 0;
    Log::ClearTail();
    // Two frames are drawn with the bad size, so a warning given per frame would be counted twice.
    // The tail was cleared just before, which keeps earlier lines out of the count.
    Draw();
    const Pixel plain = At(Draw(), 30, 30);
    int warnings = 0;
    for (const LogLine& line : Log::Tail())
    {
        warnings +=
            line.level == LogLevel::Warning && line.text.find("'resized'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(plain.r > 220 && plain.g > 220 && plain.b > 220) << "no stale picture from the good size";
    EXPECT_EQ(s_renderer->renderTargets().Texture("resized"), 0u);

    preview->pictureWidth = 16; // mended: drawn again from the next frame on
    EXPECT_TRUE(Red(At(Draw(), 30, 30)));
}

} // namespace
