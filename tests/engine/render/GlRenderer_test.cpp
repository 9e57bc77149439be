/*
 * Draws small scenes through the real renderer and checks them at chosen pixels. A typical test
 * places objects, changes RenderSettings::Current(), calls Draw(), and samples with At() where
 * camera->WorldToScreen() says a world point lands. Colours are mostly judged by ratios and wide
 * margins, because lighting, fog and the grade shift exact values. The context and renderer
 * outlive each test, so a test that changes the context's size has to put it back. The plain TEST
 * cases need no GL: they cover the wake's trail, the built-in meshes, and the parsing and writing
 * of screenshots.
 */
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/host/Screenshot.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterWake.h"
#include "engine/ui/Graphic.h"

#include "tests/engine/render/GlPictureTest.h"

#include "engine/math/Matrix4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace Engine;

namespace
{
// One GL context for the whole suite (see GlPictureTest.h); each test has a fresh runtime, so the look
// (fog, post-processing, sky offsets) starts from its defaults.
class GlRendererTest : public GlPictureTest<72, 128>
{
protected:
    void SetUp() override
    {
        GlPictureTest::SetUp();
        // When the base skips, there is no runtime to create the camera in, and its return does
        // not end this method.
        if (IsSkipped())
        {
            return;
        }
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->Add<Camera>();
        camera->transform().SetPosition({0.0f, 2.0f, -10.0f}); // looking along +Z, level
    }

    // Leaves the bounds at their default; tests that depend on the size set them through the
    // returned renderer, as half extents.
    MeshRenderer* AddBox(const Vector3& position, const Color& color, const char* mesh = "Box")
    {
        auto* object = SceneObject::Create("Thing");
        object->transform().SetPosition(position);
        auto* renderer = object->Add<MeshRenderer>();
        renderer->meshName = mesh;
        renderer->OwnMaterial().color = color;
        return renderer;
    }

    // Asks for a dominant channel, not an exact colour: (130, 60, 20) passes, while (130, 70, 20)
    // fails because 130 is below 70 * 2.
    static bool Reddish(const Pixel& p) { return p.r > 120 && p.r > p.g * 2 && p.r > p.b * 2; }
    // Brightness on the 0 to 255 scale of the pixels. The weights add up to 1, so a grey of 128
    // gives 128, and green counts for the most.
    static float Luma(const Pixel& p)
    {
        return 0.2126f * static_cast<float>(p.r) + 0.7152f * static_cast<float>(p.g) +
               0.0722f * static_cast<float>(p.b);
    }
    static int Difference(const Pixel& a, const Pixel& b)
    {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    Camera* camera = nullptr;
};

TEST_F(GlRendererTest, RedBoxInFrontOfTheCameraFillsTheCentreAndTheSkyTheCorner)
{
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    const auto picture = Draw();
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    EXPECT_TRUE(Reddish(At(picture, kWidth / 2, kHeight / 2)));

    // Top corner looks above the horizon: a colour between the sky's horizon and top colours.
    const Pixel corner = At(picture, 0, kHeight - 1);
    const Color& top = RenderSettings::Current().skybox.top;
    const Color& horizon = RenderSettings::Current().skybox.horizon;
    // Either end of the gradient may be the brighter one, hence fmin and fmax, with 3 levels of
    // slack for rounding. Ends of 0.2 and 0.7 accept values from 48 to 181.5.
    auto between = [](int value, float a, float b)
    {
        const float lo = std::fmin(a, b) * 255.0f - 3.0f, hi = std::fmax(a, b) * 255.0f + 3.0f;
        return static_cast<float>(value) >= lo && static_cast<float>(value) <= hi;
    };
    EXPECT_TRUE(between(corner.r, top.r, horizon.r) && between(corner.g, top.g, horizon.g) &&
                between(corner.b, top.b, horizon.b))
        << corner.r << " " << corner.g << " " << corner.b;
    // Bottom corner looks down at the water: blue-green, not sky and not red.
    const Pixel water = At(picture, 0, 0);
    // A grey pixel fails this, since 100 + 100 is below 300, while a sea colour such as (40, 80,
    // 100) passes with 180 against 120.
    EXPECT_GT(water.g + water.b, 3 * water.r) << water.r << " " << water.g << " " << water.b;
}

TEST_F(GlRendererTest, ObjectLandsWhereTheCameraProjectsIt)
{
    // Off-centre, so a flipped or mirrored picture shows as a miss.
    const Vector3 position{2.5f, 4.5f, 0.0f};
    // The box stands 2.5 to the right of the camera's axis and 2.5 above it. With a half extent of
    // 0.4 it stays well away from the mirrored points sampled below.
    AddBox(position, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 0.4f;
    const Vector3 screen = camera->WorldToScreen(position);
    const auto picture = Draw();
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    // At() does not check its coordinates, so a point off the screen has to end the test here
    // before it is used as an index.
    ASSERT_TRUE(x > 0 && x < kWidth && y > 0 && y < kHeight);
    EXPECT_TRUE(Reddish(At(picture, x, y)));
    EXPECT_FALSE(Reddish(At(picture, kWidth - 1 - x, y)));
    EXPECT_FALSE(Reddish(At(picture, x, kHeight - 1 - y)));
}

TEST_F(GlRendererTest, HiddenDisabledInactiveAndSunkenThingsAreNotDrawn)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*hide)(MeshRenderer&);
    };
    const Case cases[] = {
        {"visible flag off", [](MeshRenderer& r) { r.visible = false; }},
        {"component disabled", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](MeshRenderer& r) { r.sceneObject().SetActive(false); }},
        {"fully transparent", [](MeshRenderer& r) { r.OwnMaterial().color.a = 0.0f; }},
        {"below the water",
         [](MeshRenderer& r) {
             r.transform().SetPosition({0.0f, -3.0f, 0.0f});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition({0.0f, 6.0f, -10.0f});
        camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Up());
        MeshRenderer* box = AddBox({0.0f, 0.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
        box->bounds = Vector3::One() * 0.8f;
        // Taken from the fixed point the camera looks at, not from the box, because a case may
        // move the box.
        const Vector3 screen = camera->WorldToScreen(Vector3::Zero());
        c.hide(*box);
        const auto picture = Draw();
        EXPECT_FALSE(Reddish(At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y))));
        Destroy(&box->sceneObject());
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlRendererTest, FogTintsDistantThingsTowardsTheFogColour)
{
    // The front face is at z = 56, 66 units from the camera and so beyond the fog's end at 40.
    // Full fog of the colour set below would read about (26, 230, 26), which the two limits leave
    // room around.
    AddBox({0.0f, 2.0f, 60.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 4.0f;
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = Color{0.1f, 0.9f, 0.1f, 1.0f};
    RenderSettings::Current().fogStartDistance = 10.0f;
    RenderSettings::Current().fogEndDistance = 40.0f;
    const Pixel far = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_GT(far.g, 200);
    EXPECT_LT(far.r, 60);
}

TEST_F(GlRendererTest, DrawsOnlyInsideTheCameraViewportWithBlackBars)
{
    // The letterboxing the camera resizers ask for: the left half only, graded or not.
    camera->viewportWidth = 0.5f;
    const Vector3 position{0.0f, 2.0f, 0.0f};
    AddBox(position, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 0.3f;
    // WorldToScreen() takes the viewport into account: a point on the camera's axis lands in the
    // middle of the left half, near column 18 of 72. The bar is sampled at column 70.
    const Vector3 screen = camera->WorldToScreen(position);
    EXPECT_LT(screen.x, kWidth / 2);
    for (bool post : {false, true})
    {
        SCOPED_TRACE(post ? "post-processing on" : "post-processing off");
        RenderSettings::Current().postProcessing = post;
        const auto picture = Draw();
        EXPECT_TRUE(Reddish(At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y))));
        const Pixel bar = At(picture, kWidth - 2, kHeight / 2);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0);
        const Pixel sky = At(picture, 1, kHeight - 2);
        EXPECT_GT(sky.b, 100);
    }
}

TEST_F(GlRendererTest, ParticlesShowWhilePlayingAndNotBeforeOrAfterTheirLifetime)
{
    auto* object = SceneObject::Create("Splash");
    object->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* particles = object->Add<ParticleSystem>();
    // One burst, with no later emission, speed or spawn radius, keeps the particles together at
    // the object's position, so a single pixel tells whether they are drawn.
    particles->settings.burstCount = 20;
    particles->settings.rateOverTime = 0.0f;
    particles->settings.startSpeed = 0.0f;
    particles->settings.shapeRadius = 0.0f;
    particles->settings.startSize = 2.0f;
    particles->settings.startColor = Color{0.9f, 0.1f, 0.1f, 1.0f};
    const Vector3 screen = camera->WorldToScreen(object->transform().position());
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);

    EXPECT_FALSE(Reddish(At(Draw(), x, y)));
    particles->Play();
    EXPECT_TRUE(Reddish(At(Draw(), x, y)));
    // Moves the particles' own clock without running frames. The burst is born at the start of
    // play, so 0.1 s past the lifetime is late enough for each particle in it.
    particles->AdvancePlayTime(particles->settings.startLifetime + 0.1f); // the burst has died out
    EXPECT_FALSE(Reddish(At(Draw(), x, y)));
}

TEST_F(GlRendererTest, PostProcessingDarkensTheCornersButLeavesTheCanvasUngraded)
{
    // Looking straight down at calm, even water, so corner and centre start out alike.
    camera->transform().SetPosition({0.0f, 30.0f, 0.0f});
    // The view direction is straight down, parallel to the world's up axis, so Forward serves as
    // the up vector; with Vector3::Up() the camera's roll would be undefined.
    camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    auto* canvas = SceneObject::Create("Canvas");
    canvas->Add<Canvas>();
    auto* element = SceneObject::Create("Panel", &canvas->transform());
    auto* rect = element->Add<RectTransform>();
    // Centre 14 and size 24 put the panel over pixels 2 to 26 on both axes, close to a corner,
    // where the vignette would show on it if the canvas were graded.
    rect->SetScreenPosition({14.0f, 14.0f});
    rect->size = {24.0f, 24.0f};
    auto* image = element->Add<Image>();
    image->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    image->sceneObject().SetActive(false);

    const auto plain = Draw();
    RenderSettings::Current().postProcessing = true;
    const auto graded = Draw();
    // Dividing the corner by the centre cancels a brightness change common to both and leaves the
    // vignette. With 90 / 100 plain and 88 / 110 graded, 0.8 is below 0.9 - 0.08, so that pair
    // would pass.
    const auto ratio = [](const std::vector<std::uint8_t>& picture)
    { return Luma(At(picture, 2, kHeight - 3)) / Luma(At(picture, kWidth / 2, kHeight / 2)); };
    EXPECT_LT(ratio(graded), ratio(plain) - 0.08f) << "the vignette darkens the corners against the centre";
    EXPECT_LT(Difference(At(graded, kWidth / 2, kHeight / 2), At(plain, kWidth / 2, kHeight / 2)), 40)
        << "the grade stays gentle";

    // The UI is drawn after the grade: its colour comes out as it was asked for, corner or not.
    image->sceneObject().SetActive(true);
    const Pixel panel = At(Draw(), 14, 14);
    RenderSettings::Current().postProcessing = false;
    const Pixel panelPlain = At(Draw(), 14, 14);
    EXPECT_LE(Difference(panel, panelPlain), 3) << panel.r << " " << panel.g << " " << panel.b;
    // The panel's 0.5 is 127.5 on the 255 scale. This check catches a change that affects both
    // pictures alike, which the comparison above would let through.
    EXPECT_NEAR(panel.g, 128, 3);
}

TEST_F(GlRendererTest, PostProcessingTargetFollowsThePictureSize)
{
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    RenderSettings::Current().postProcessing = true;
    Draw(); // the target is made at the first size
    struct Size
    {
        int width, height;
    };
    // One size is larger and one smaller than 72 x 128. Both keep its 9:16 shape, so the box stays
    // in the middle and the corners still show sky.
    for (const Size size : {Size{108, 192}, Size{36, 64}})
    {
        SCOPED_TRACE(size.width);
        ASSERT_TRUE(s_context->Resize(size.width, size.height));
        // The context and Screen are resized together, as in the base's set-up, so that the
        // camera's shape and the framebuffer agree.
        Screen::SetSize(size.width, size.height);
        s_context->BindFramebuffer();
        s_renderer->Render(*runtime, camera, 0.0f);
        const auto picture = s_context->ReadPixels();
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(size.width * size.height * 4));
        // At() has the suite's size built in, so rows are found here with the current one. For 36
        // x 64, the top right pixel (35, 63) is in row 0 and starts at byte 35 * 4 = 140.
        auto at = [&](int x, int yFromBottom)
        {
            const std::size_t i =
                static_cast<std::size_t>((size.height - 1 - yFromBottom) * size.width + x) * 4u;
            return Pixel{picture[i], picture[i + 1], picture[i + 2]};
        };
        EXPECT_TRUE(Reddish(at(size.width / 2, size.height / 2)));
        // The far corner is sky, not the black of a target that kept the old size.
        const Pixel corner = at(size.width - 1, size.height - 1);
        EXPECT_GT(corner.b, 100) << corner.r << " " << corner.g << " " << corner.b;
    }
    // The context is shared, and the base's SetUp() sets only Screen's size again; without this
    // line the next test would draw into a 36 x 64 framebuffer.
    ASSERT_TRUE(s_context->Resize(kWidth, kHeight));
}

/// A filter for the tests: any shader name, and a switch for whether it wants to run this frame.
class TestFilter : public ImageEffect
{
public:
    bool ready = true;
    int prepared = 0;
    bool PrepareFrame() override
    {
        // Counted before the answer is worked out, so a frame the filter declines is counted as
        // well. That makes zero mean that the renderer did not ask.
        ++prepared;
        return ready && material != nullptr;
    }
};

TEST_F(GlRendererTest, CameraFiltersRunByShaderNameAndOnlyWhenReady)
{
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 2.0f;
    auto* filter = camera->sceneObject().Add<TestFilter>();
    struct Case
    {
        const char* name;
        const char* shader; // null: no material
        bool enabled, ready, grey;
    };
    const Case cases[] = {
        {"greyscale", "Hidden/GrayscaleDebugger", true, true, true},
        {"disabled", "Hidden/GrayscaleDebugger", false, true, false},
        {"not ready", "Hidden/GrayscaleDebugger", true, false, false},
        {"no material", nullptr, true, true, false},
        {"unknown shader", "Hidden/NoSuchFilter", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same filter serves all the cases, so the material of the case before has to go
        // first; otherwise the "no material" case would still have one.
        filter->material.reset();
        if (c.shader)
        {
            filter->material = std::make_shared<Material>();
            filter->material->shader = c.shader;
        }
        filter->SetEnabled(c.enabled);
        filter->ready = c.ready;
        const Pixel centre = At(Draw(), kWidth / 2, kHeight / 2);
        if (c.grey)
        {
            EXPECT_LE(std::abs(centre.r - centre.g) + std::abs(centre.g - centre.b), 2);
            // A black picture also has equal channels, so the centre must have some brightness
            // left to count as grey.
            EXPECT_GT(centre.r, 10);
        }
        else
        {
            EXPECT_TRUE(Reddish(centre));
        }
    }
    // An unknown filter is not even asked to prepare: it would be work for nothing.
    filter->prepared = 0;
    // Relies on the table's last row: the filter is still enabled and ready with a material, and
    // only its shader name is unknown. A case added after that row would change what is checked
    // here.
    Draw();
    EXPECT_EQ(filter->prepared, 0);
}

TEST_F(GlRendererTest, ASeeThroughMeshShowsTheSolidBehindItWhateverTheSceneOrder)
{
    // The glass comes first in the scene, the wall behind it after: the wall still shows through.
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.1f, 0.1f, 0.9f, 0.5f})->bounds = Vector3::One() * 1.5f;
    // The wall fills the view behind the glass. Before lighting, half of each colour gives red and
    // blue of 0.5 * 0.9 + 0.5 * 0.1 = 0.5, about 128, and green of only 0.1, about 26. A glass
    // that was drawn first and hid what lies behind it would lose the red.
    AddBox({0.0f, 2.0f, 6.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3{8.0f, 8.0f, 0.5f};
    const Pixel centre = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 60) << "the red wall behind the glass";
    EXPECT_GT(centre.b, 60) << "seen through the blue glass";
    EXPECT_LT(centre.g, 60) << "not the pale sky, which has green in it";
}

TEST_F(GlRendererTest, TheGradeNeedsNoOffscreenPictureOnlyAFilterDoes)
{
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    RenderSettings::Current().postProcessing = true;
    const auto graded = Draw();
    // The flag describes the latest Render() call, so it is read after each Draw() and before the
    // next one.
    EXPECT_FALSE(s_renderer->lastWorldOffscreen()) << "the world's shaders grade it as they draw";
    EXPECT_TRUE(Reddish(At(graded, kWidth / 2, kHeight / 2)));

    auto* filter = camera->sceneObject().Add<TestFilter>();
    filter->material = std::make_shared<Material>();
    filter->material->shader = "Hidden/GrayscaleDebugger";
    Draw();
    EXPECT_TRUE(s_renderer->lastWorldOffscreen()) << "a filter reads the finished picture";
    filter->SetEnabled(false);
    const auto again = Draw();
    EXPECT_FALSE(s_renderer->lastWorldOffscreen());
    EXPECT_LE(Difference(At(again, kWidth / 2, kHeight / 2), At(graded, kWidth / 2, kHeight / 2)), 3);
}

TEST_F(GlRendererTest, TheSeaCoversEveryPixelWhoseRayMeetsItWhereverTheCameraLooks)
{
    // The sea is laid over the screen from the camera: no hole in it, looking down or across, tilted or
    // turned. A red sky shows through any hole (the water mirrors it, more at grazing angles, but keeps
    // its blue); the far water fading into the horizon's colour is left out (past 100 m).
    RenderSettings::Current().skybox.top = Color{1.0f, 0.0f, 0.0f, 1.0f};
    RenderSettings::Current().skybox.horizon = Color{1.0f, 0.0f, 0.0f, 1.0f};
    RenderSettings::Current().skybox.bottom = Color{1.0f, 0.0f, 0.0f, 1.0f};
    // Near and deep water get the same colour, so how the two are mixed cannot affect the blue
    // that the count below relies on.
    RenderSettings::Current().water.nearColor = Color{0.0f, 0.2f, 0.9f, 1.0f};
    RenderSettings::Current().water.deepColor = Color{0.0f, 0.2f, 0.9f, 1.0f};
    struct Case
    {
        const char* name;
        Vector3 position, target;
    };
    // The target is 0.1 off the vertical, because LookAt() is given Vector3::Up() below and a view
    // exactly along it would have no defined roll.
    const Case cases[] = {
        {"straight down", {3.0f, 25.0f, -4.0f}, {3.0f, 0.0f, -3.9f}},
        {"steeply down", {0.0f, 20.0f, -12.0f}, {0.0f, 0.0f, 0.0f}},
        {"across to the horizon", {0.0f, 2.0f, 0.0f}, {40.0f, 1.0f, 60.0f}},
        {"low over the water", {10.0f, 0.3f, 10.0f}, {-30.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition(c.position);
        camera->transform().LookAt(c.target, Vector3::Up());
        const auto picture = Draw();
        // View first, then projection takes the world to clip space, so the inverse of the product
        // leads from a pixel back to the world. It is rebuilt for each case because the camera has
        // moved.
        const Matrix4 inverse = (camera->projectionMatrix() * camera->viewMatrix()).Inverse();
        int seen = 0, holes = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                // The half steps to the pixel's centre: column 0 becomes 2 * 0.5 / 72 - 1, about
                // -0.986. Depth 1 picks a point far along the pixel's ray, and the division by w
                // below undoes the perspective.
                const Vector4 far =
                    inverse * Vector4{2.0f * (static_cast<float>(x) + 0.5f) / kWidth - 1.0f,
                                      2.0f * (static_cast<float>(y) + 0.5f) / kHeight - 1.0f, 1.0f, 1.0f};
                const Vector3 ray = Vector3{far.x / far.w, far.y / far.w, far.z / far.w} - c.position;
                // A level or rising ray cannot meet the sea from above it. Leaving here also keeps
                // the division by -ray.y away from zero.
                if (ray.y >= 0.0f)
                {
                    continue;
                }
                // Scales the ray until it has dropped by the camera's height, which is where it
                // meets y = 0. From a height of 20 with ray.y = -400, t is 0.05. The horizontal
                // length at that point is the distance to the water.
                const float t = c.position.y / -ray.y;
                const float reach = std::hypot(ray.x * t, ray.z * t);
                if (reach > 100.0f)
                {
                    continue;
                }
                ++seen;
                const Pixel p = At(picture, x, y);
                // The red sky has no blue at all, while the water is given 0.9 of it, so a pixel
                // with almost no blue is a gap in the sea.
                holes += p.b < 20 ? 1 : 0;
            }
        }
        // At least four rows' worth of pixels, 288, must have been tested; otherwise a view with
        // hardly any near water would pass without proving much.
        EXPECT_GT(seen, kWidth * 4);
        EXPECT_EQ(holes, 0);
    }
}

TEST_F(GlRendererTest, GreyscaleDebugSplitsThePictureAtTheThreshold)
{
    // Red box (dark in grey) in front of the bright sky; after the grade, like the game draws it.
    RenderSettings::Current().postProcessing = true;
    AddBox({0.0f, 2.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
    auto* filter = camera->sceneObject().Add<TestFilter>();
    filter->material = std::make_shared<Material>();
    filter->material->shader = "Hidden/GrayscaleDebugger";
    filter->material->floats["_Treshold"] = 0.5f;
    filter->material->floats["_Debug"] = 1.0f;
    const auto picture = Draw();
    const Pixel box = At(picture, kWidth / 2, kHeight / 2), sky = At(picture, kWidth / 2, kHeight - 4);
    // In this mode the result is pure black or pure white. By Luma()'s weights the box's own
    // colour is about 0.27, under the threshold of 0.5, and the sky is expected above it.
    EXPECT_EQ(box.r + box.g + box.b, 0);
    EXPECT_EQ(sky.r + sky.g + sky.b, 3 * 255);
}

TEST_F(GlRendererTest, ContrastDebugOutlinesOnlyEdgesWeakerThanTheThreshold)
{
    // Two flat walls meeting at the centre column, a little different in brightness.
    MeshRenderer* left = AddBox({-3.0f, 2.0f, 0.0f}, Color{0.50f, 0.50f, 0.50f, 1.0f});
    MeshRenderer* right = AddBox({3.0f, 2.0f, 0.0f}, Color{0.56f, 0.56f, 0.56f, 1.0f});
    // Half extents of 3 around x = -3 and x = 3 make the walls meet exactly at x = 0, on the
    // camera's axis, which falls between columns 35 and 36.
    left->bounds = right->bounds = Vector3{3.0f, 10.0f, 0.5f};
    auto* filter = camera->sceneObject().Add<TestFilter>();
    filter->material = std::make_shared<Material>();
    filter->material->shader = "Hidden/ContrastDebugger";
    filter->material->color = Color{1.0f, 0.0f, 1.0f, 1.0f};
    filter->material->floats["_Width"] = 2.0f;
    const auto magenta = [](const Pixel& p) { return p.r > 200 && p.b > 200 && p.g < 40; };
    struct Case
    {
        float threshold;
        bool outlined;
    };
    // The walls differ by about 0.06 in brightness. That is weaker than 0.2, so the seam is
    // outlined, and stronger than 0.01, so the second case leaves it alone.
    for (const Case c : {Case{0.2f, true}, Case{0.01f, false}})
    {
        SCOPED_TRACE(c.threshold);
        filter->material->floats["_Threshold"] = c.threshold;
        const auto picture = Draw();
        int edge = 0;
        // Looks at columns 33 to 38, three on each side of the seam, since the test does not
        // depend on which side the outline falls.
        for (int x = kWidth / 2 - 3; x <= kWidth / 2 + 2; ++x)
        {
            edge += magenta(At(picture, x, kHeight / 2)) ? 1 : 0;
        }
        EXPECT_EQ(edge > 0, c.outlined) << edge;
        EXPECT_FALSE(magenta(At(picture, kWidth / 4, kHeight / 2))) << "flat areas are not edges";
        EXPECT_FALSE(magenta(At(picture, 3 * kWidth / 4, kHeight / 2)));
    }
}

TEST_F(GlRendererTest, BlendWeightMovesTheVerticesByItsWeight)
{
    // A box whose blend shape slides it right by its own width (two mesh units) at full weight.
    MeshData shifted = MeshLibrary::Box();
    // One delta per vertex, in the mesh's own units. The box spans -1 to 1, so 2 units are its
    // full width, and with the half extent of 0.5 set below they become one world unit.
    shifted.blendShapeDeltas.assign(shifted.vertices.size(), Vector3{2.0f, 0.0f, 0.0f});
    s_renderer->RegisterMesh("TestSlidingBox", shifted);
    MeshData mismatched = MeshLibrary::Box();
    // Meshes here are lists of triangles, so a vertex count is a multiple of three and five deltas
    // cannot match it. Such deltas are expected to be left unused, with the box drawn at rest.
    mismatched.blendShapeDeltas.assign(5, Vector3{2.0f, 0.0f, 0.0f});
    s_renderer->RegisterMesh("TestBrokenBox", mismatched);

    const Vector3 centre{0.0f, 2.0f, 0.0f};
    const Vector3 screenCentre = camera->WorldToScreen(centre);
    // At 1.2 the sample lies inside the moved box, which spans 0.5 to 1.5, and well clear of the
    // resting one, which ends at 0.5.
    const Vector3 screenShifted = camera->WorldToScreen(centre + Vector3{1.2f, 0.0f, 0.0f});
    struct Case
    {
        const char* name;
        const char* mesh;
        bool skinned;
        float weight;
        bool moved;
    };
    const Case cases[] = {
        {"weight 0", "TestSlidingBox", true, 0.0f, false},
        {"weight 100", "TestSlidingBox", true, 100.0f, true},
        {"not a skinned renderer", "TestSlidingBox", false, 100.0f, false},
        {"deltas that do not match the vertices", "TestBrokenBox", true, 100.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* object = SceneObject::Create("Blob");
        object->transform().SetPosition(centre);
        Renderer* renderer = nullptr;
        if (c.skinned)
        {
            auto* skinned = object->Add<SkinnedMesh>();
            // The count comes first so that the weight at index 0 has a place to go.
            skinned->SetBlendCount(1);
            skinned->SetBlendWeight(0, c.weight);
            renderer = skinned;
        }
        else
        {
            renderer = object->Add<MeshRenderer>();
        }
        renderer->meshName = c.mesh;
        renderer->bounds = Vector3::One() * 0.5f;
        renderer->OwnMaterial().color = Color{0.9f, 0.1f, 0.1f, 1.0f};
        const auto picture = Draw();
        // At rest the box spans -0.5..0.5 around the centre; moved, 0.5..1.5: the two samples tell them
        // apart.
        EXPECT_EQ(Reddish(At(picture, static_cast<int>(screenShifted.x), static_cast<int>(screenShifted.y))),
                  c.moved);
        EXPECT_EQ(
            Reddish(At(picture, static_cast<int>(screenCentre.x) - 1, static_cast<int>(screenCentre.y))),
            !c.moved);
        // The next case puts its box at the same spot, so this one has to be gone by then: a moved
        // box left behind would turn the sample at 1.2 red in a case that expects rest. The frame
        // runs between the two.
        Destroy(object);
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlRendererTest, CloudsScrollWithTheSkyOffsetAndRepeatEachTile)
{
    // Looking up, so the whole picture is sky.
    camera->transform().SetAnglesDegrees({-70.0f, 0.0f, 0.0f});
    const auto rest = Draw();
    // Counts pixels whose three channel differences add up to more than 6, so small rounding noise
    // is ignored. The sum is compared as a whole, and the comparison adds 0 or 1. Of 9216 pixels,
    // a moved sky must change more than 921 and a repeated one fewer than 92.
    auto differing = [&](const std::vector<std::uint8_t>& picture)
    {
        int count = 0;
        for (std::size_t i = 0; i < picture.size(); i += 4)
        {
            count += std::abs(picture[i] - rest[i]) + std::abs(picture[i + 1] - rest[i + 1]) +
                         std::abs(picture[i + 2] - rest[i + 2]) >
                     6;
        }
        return count;
    };
    const int pixels = kWidth * kHeight;
    RenderSettings::Current().skyOffset = Vector4(0.37f, 0.0f, 0.0f, 0.0f);
    EXPECT_GT(differing(Draw()), pixels / 10) << "turning moves the clouds";
    // The first offset goes back to zero so that the next picture differs from the resting one
    // through the pre-offset alone.
    RenderSettings::Current().skyOffset = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    RenderSettings::Current().skyPreOffset = Vector2(0.0f, 0.21f);
    EXPECT_GT(differing(Draw()), pixels / 10) << "the waterfall scroll moves them too";
    RenderSettings::Current().skyPreOffset = Vector2(0.0f, 1.0f);
    // Both offsets are whole numbers, 1 and -2, so each shifts the pattern by complete tiles. This
    // holds at the default tiling, which the test changes only afterwards.
    RenderSettings::Current().skyOffset = Vector4(-2.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_LT(differing(Draw()), pixels / 100) << "whole tiles later the sky looks the same";
    RenderSettings::Current().skyPreOffset = Vector2::Zero();
    RenderSettings::Current().skyOffset = Vector4::Zero();
    RenderSettings::Current().skyTiling = Vector2{2.0f, 2.0f};
    EXPECT_GT(differing(Draw()), pixels / 10) << "tiling scales them";
}

TEST_F(GlRendererTest, AMovingWakeLeavesFoamBehindAndNoneAhead)
{
    camera->transform().SetPosition({0.0f, 18.0f, 0.0f});
    camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    auto* boat = SceneObject::Create("Boat");
    auto* wake = boat->Add<WaterWake>();
    // Foam is far redder than this water; the arms are thin, so a few pixels across are searched.
    const auto foamAt = [&](const std::vector<std::uint8_t>& picture, const Vector3& world)
    {
        const Vector3 screen = camera->WorldToScreen(world);
        const Pixel open = At(picture, 2, static_cast<int>(screen.y));
        int whitest = 0;
        for (int dx = -2; dx <= 2; ++dx)
        {
            whitest =
                std::max(whitest, At(picture, static_cast<int>(screen.x) + dx, static_cast<int>(screen.y)).r);
        }
        return whitest > open.r + 40;
    };
    // Sailing up +z at 4 m/s for a second, to just past the origin.
    for (int frame = 0; frame <= 60; ++frame)
    {
        // The boat is moved before each frame, so the wake's update sees the new position. It
        // covers 4 m in 60 steps, from z = -4 to z = 0.
        boat->transform().SetPosition({0.0f, 0.0f, -4.0f + 4.0f * static_cast<float>(frame) / 60.0f});
        runtime->Frame(1.0 / 60.0);
    }
    ASSERT_GT(wake->CurrentTrail().count, 5);
    const auto picture = Draw();
    // Half a second back the arms have spread to about start + spread * 0.5 each side.
    const float half = wake->startHalfWidth + wake->spreadSpeed * 0.5f;
    EXPECT_TRUE(foamAt(picture, {half, 0.0f, -2.0f}));
    EXPECT_TRUE(foamAt(picture, {-half, 0.0f, -2.0f}));
    EXPECT_FALSE(foamAt(picture, {0.0f, 0.0f, 2.5f})) << "nothing ahead of the bow";
    EXPECT_FALSE(foamAt(picture, {half + 2.0f, 0.0f, -2.0f})) << "nor out to the side";

    // Resting long enough, the trail fades away entirely.
    for (int frame = 0; frame < 120; ++frame)
    {
        runtime->Frame(1.0 / 60.0);
    }
    EXPECT_FALSE(foamAt(Draw(), {half, 0.0f, -2.0f}));
}

TEST(WaterWakeTest, TrailIsBoundedNewestFirstAndForgetsWhatHasFaded)
{
    // This test makes its own runtime instead of using the fixture, so it also runs where the
    // picture tests are skipped.
    Runtime runtime;
    runtime.RegisterScene("S", [](Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    auto* boat = SceneObject::Create("Boat");
    auto* wake = boat->Add<WaterWake>();
    EXPECT_EQ(wake->CurrentTrail().count, 0) << "nothing before the first frame";

    // A long run at full speed keeps at most the ring's worth of samples, all younger than the lifetime.
    for (int frame = 0; frame < 1200; ++frame)
    {
        // 1200 frames at 60 per second are 20 s of sailing at 6 m/s, close to 120 m, enough to go
        // round the ring of samples.
        boat->transform().SetPosition({0.0f, 0.0f, 6.0f * static_cast<float>(frame) / 60.0f});
        runtime.Frame(1.0 / 60.0);
    }
    WaterWake::Trail trail = wake->CurrentTrail();
    // The extra one is the live point at the boat itself, which comes first and is not one of the
    // laid samples.
    ASSERT_LE(trail.count, WaterWake::kCapacity + 1);
    ASSERT_GT(trail.count, WaterWake::kCapacity / 2);
    EXPECT_EQ(trail.points[0].position, boat->transform().position());
    EXPECT_FLOAT_EQ(trail.points[0].strength, 1.0f);
    // Starts at 1 because each sample is compared with the one before it. The boat sailed towards
    // +z, so older samples lie at smaller z.
    for (std::size_t i = 1; i < static_cast<std::size_t>(trail.count); ++i)
    {
        EXPECT_GT(trail.points[i].ageSeconds, trail.points[i - 1].ageSeconds);
        EXPECT_LT(trail.points[i].ageSeconds, wake->lifetimeSeconds);
        EXPECT_LT(trail.points[i].position.z, trail.points[i - 1].position.z);
    }

    // Stopped: nothing new is laid, the old samples age out, and the boat itself leaves no foam.
    for (int frame = 0; frame < 120; ++frame)
    {
        runtime.Frame(1.0 / 60.0);
    }
    trail = wake->CurrentTrail();
    // Only the live point at the boat is left after 2 s of rest, and it has no strength because
    // the boat stands still. A lifetime longer than that wait would leave samples here.
    EXPECT_EQ(trail.count, 1);
    EXPECT_EQ(trail.points[0].strength, 0.0f);

    // Flying high over the water leaves no foam either, however fast.
    for (int frame = 0; frame < 10; ++frame)
    {
        boat->transform().SetPosition({6.0f * static_cast<float>(frame) / 60.0f, 3.0f, 0.0f});
        runtime.Frame(1.0 / 60.0);
    }
    trail = wake->CurrentTrail();
    // The number of points is left open; what matters is that whichever ones exist carry no foam.
    for (std::size_t i = 0; i < static_cast<std::size_t>(trail.count); ++i)
    {
        EXPECT_EQ(trail.points[i].strength, 0.0f);
    }
}

TEST(MeshLibraryTest, EveryShapeFitsItsUnitBoundsWithUnitNormals)
{
    // The renderer scales meshes by their half extents, so each must span at most -1..1.
    for (const char* name : {"Capsule", "Sphere", "Cylinder", "Fragment", "Box", "no such mesh"})
    {
        // The last name is unknown to the library on purpose: Make() must still return a usable
        // mesh for it, held to the same limits.
        SCOPED_TRACE(name);
        const MeshData mesh = MeshLibrary::Make(name);
        ASSERT_FALSE(mesh.vertices.empty());
        // Vertices are listed three to a triangle, so a remainder would mean an incomplete one.
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        float extent = 0.0f;
        for (const MeshVertex& v : mesh.vertices)
        {
            EXPECT_LE(std::fabs(v.position.x), 1.0001f);
            EXPECT_LE(std::fabs(v.position.y), 1.0001f);
            EXPECT_LE(std::fabs(v.position.z), 1.0001f);
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
            // Keeps the largest reach over the three axes, so a shape may be thin along some of
            // them as long as it fills one.
            extent =
                std::fmax(extent, std::fmax(std::fabs(v.position.x),
                                            std::fmax(std::fabs(v.position.y), std::fabs(v.position.z))));
        }
        EXPECT_GT(extent, 0.9f); // and fills them, or a sized object would look shrunk
    }
}

TEST(ScreenshotTest, PictureSizeAcceptsWidthByHeightOnly)
{
    struct Case
    {
        const char* text;
        bool ok;
        int width, height;
    };
    // The limits are tested from both sides: 8192 is accepted and 8193 refused, and 99999999999
    // does not fit a 32-bit int. Signs, leading spaces, a capital X and trailing text are refused
    // too.
    const Case cases[] = {
        {"540x960", true, 540, 960},   {"1x1", true, 1, 1},       {"8192x8192", true, 8192, 8192},
        {"0x960", false, 0, 0},        {"540", false, 0, 0},      {"540x", false, 0, 0},
        {"x960", false, 0, 0},         {"-5x10", false, 0, 0},    {"540x960x2", false, 0, 0},
        {"540X960", false, 0, 0},      {" 540x960", false, 0, 0}, {"8193x10", false, 0, 0},
        {"99999999999x1", false, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        int width = -1, height = -1;
        std::string error;
        EXPECT_EQ(ParsePictureSize(c.text, width, height, error), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        else
        {
            EXPECT_NE(error.find("--size"), std::string::npos);
            // Still the starting value of -1: a refused text must not leave a half-read width
            // behind, even for "540x", whose first number is good.
            EXPECT_EQ(width, -1);
        }
    }
}

TEST(ScreenshotTest, WritesAPngOfTheGivenSizeAndRefusesMismatchedBytes)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane_screenshot_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    // Six pixels of four bytes, 24 in total. The size of 4 x 2 asked for further down would need
    // 32, and that is why it is refused.
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
    std::string error;
    ASSERT_TRUE(WritePng(path, 3, 2, rgba, error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The width and height read below end at byte 24, so a shorter file must stop the test before
    // they are indexed.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](std::size_t at)
    {
        // Plain char may be signed, so without the casts a byte of 0x80 or more would spread its
        // sign over the higher bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // A PNG opens with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type.
    // The width therefore starts at byte 16 and the height at byte 20, both with the highest byte
    // first.
    EXPECT_EQ(be32(16), 3);
    EXPECT_EQ(be32(20), 2);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    EXPECT_FALSE(WritePng(path, 4, 2, rgba, error));
    EXPECT_FALSE(WritePng((folder / "no/such/dir/shot.png").string(), 3, 2, rgba, error));
    // Checks the message of the last call, whose folder does not exist: the writer reports this
    // and does not create the folder.
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove_all(folder);
}
} // namespace

namespace
{
/// A flat square decal from -1 to 1 on y = 0: full coverage, or fading to nothing towards +x.
MeshData DecalSquare(bool fading)
{
    MeshData mesh;
    // The third value of each vertex acts as the decal's coverage: white is full and black is
    // none, with the values between vertices interpolated.
    const Vector3 full{1.0f, 1.0f, 1.0f}, none{0.0f, 0.0f, 0.0f};
    const Vector3 right = fading ? none : full;
    const MeshVertex a{{-1.0f, 0.0f, -1.0f}, Vector3::Up(), full},
        b{{1.0f, 0.0f, -1.0f}, Vector3::Up(), right};
    const MeshVertex c{{1.0f, 0.0f, 1.0f}, Vector3::Up(), right}, d{{-1.0f, 0.0f, 1.0f}, Vector3::Up(), full};
    // Two triangles share the diagonal from a to c; those corners appear twice because the mesh is
    // a plain list without indices.
    mesh.vertices = {a, b, c, a, c, d};
    return mesh;
}
} // namespace

TEST_F(GlRendererTest, DecalsLieOverTheWaterAndOnTopsButNeverShowThroughSolids)
{
    MeshLibrary::Register("TestDecal", [] { return DecalSquare(false); });
    MeshLibrary::Register("TestFadingDecal", [] { return DecalSquare(true); });
    camera->transform().SetPosition({0.0f, 18.0f, 0.0f});
    camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    auto decal = [&](const char* mesh, const Vector3& at, float half, const Color& color)
    {
        MeshRenderer* renderer = AddBox(at, color, mesh);
        // The mesh lies flat at y = 0, so the vertical extent of 1 does not change it; half alone
        // sets the size.
        renderer->bounds = {half, 1.0f, half};
        renderer->OwnMaterial().shader = kDecalShader;
        return renderer;
    };
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
    decal("TestDecal", {-3.0f, 0.02f, 4.0f}, 1.0f, red);
    // A blue block, a red decal on its top, and a green one on the water under and round it.
    AddBox({3.0f, 0.0f, 4.0f}, Color{0.1f, 0.2f, 1.0f, 1.0f})->bounds = {0.8f, 1.0f, 0.8f};
    // The block reaches up to y = 1, so this decal floats 0.02 above its top, the same gap the
    // others keep above the sea at y = 0.
    decal("TestDecal", {3.0f, 1.02f, 4.0f}, 0.4f, red);
    // Covers x from 1 to 5, while the block covers 2.2 to 3.8. The sample at x = 4.5 is thus on
    // green water beside the block.
    decal("TestDecal", {3.0f, 0.02f, 4.0f}, 2.0f, green);
    // Spans x from -2 to 2, so coverage falls from 1 to 0 over 4 units: about 0.875 at x = -1.5
    // and 0.125 at x = 1.5, the two points compared at the end.
    decal("TestFadingDecal", {0.0f, 0.02f, -4.0f}, 2.0f, red);
    const auto picture = Draw();
    // The height given must be that of the surface meant: the camera looks down in perspective, so
    // the block's top and the water under it land on different pixels.
    const auto pixel = [&](const Vector3& world)
    {
        const Vector3 screen = camera->WorldToScreen(world);
        return At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    EXPECT_TRUE(Reddish(pixel({-3.0f, 0.0f, 4.0f}))) << "over the water";
    EXPECT_FALSE(Reddish(pixel({-3.0f, 0.0f, 1.5f}))) << "nothing past its edge";
    EXPECT_TRUE(Reddish(pixel({3.0f, 1.0f, 4.0f}))) << "on the block's top";
    const Pixel beside = pixel({4.5f, 0.0f, 4.0f});
    EXPECT_GT(beside.g, 150) << "the green one shows round the block";
    // The red decal ends at z = 4.4 and the block at 4.8, so z = 4.6 is bare block with the green
    // decal somewhere beneath it.
    const Pixel edge = pixel({3.0f, 1.0f, 4.6f});
    EXPECT_LT(edge.g, 100) << "and never over the block, which stands above it";
    // The fading one: strong where its vertices are white, faint where they are dark.
    EXPECT_GT(pixel({-1.5f, 0.0f, -4.0f}).r, pixel({1.5f, 0.0f, -4.0f}).r + 60);
}

TEST_F(GlRendererTest, TheSeaAndTheSunFollowTheSceneSettings)
{
    camera->transform().SetPosition({0.0f, 18.0f, 0.0f});
    camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Forward());
    AddBox({0.0f, 0.0f, 4.0f}, Color::White());
    const auto plain = Draw();
    // The camera stays put between the two pictures, so these pixel positions hold for both.
    const Vector3 water = camera->WorldToScreen({0.0f, 0.0f, -4.0f});
    const Vector3 box = camera->WorldToScreen({0.0f, 1.0f, 4.0f});
    const int wx = static_cast<int>(water.x), wy = static_cast<int>(water.y);
    const int bx = static_cast<int>(box.x), by = static_cast<int>(box.y);
    EXPECT_FALSE(Reddish(At(plain, wx, wy)));

    RenderSettings::Current().water.nearColor = {0.9f, 0.05f, 0.05f, 1.0f};
    RenderSettings::Current().water.deepColor = {0.9f, 0.05f, 0.05f, 1.0f};
    // A black sun takes away the direct light, so the white box is left with the weak ambient
    // light, and its brightness must fall by more than 60 levels.
    RenderSettings::Current().sun.color = {0.0f, 0.0f, 0.0f, 1.0f};
    RenderSettings::Current().sun.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    const auto themed = Draw();
    EXPECT_TRUE(Reddish(At(themed, wx, wy))) << "the sea wears the theme's colour";
    EXPECT_LT(Luma(At(themed, bx, by)) + 60.0f, Luma(At(plain, bx, by))) << "a weak sun lights less";
}
