#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/host/Screenshot.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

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
struct Pixel
{
    int r, g, b;
};

// One GL context for the whole suite: Mesa compiles shaders slowly, so they are built once.
class GlRendererTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 128;

    static void SetUpTestSuite()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        s_context = std::make_unique<GlContext>();
        s_renderer = std::make_unique<GlRenderer>();
        std::string error;
        if (!s_context->Create(kWidth, kHeight, error) || !s_renderer->Initialize(error))
        {
            s_error = error;
            s_renderer.reset();
            s_context.reset();
        }
    }
    static void TearDownTestSuite()
    {
        s_renderer.reset();
        s_context.reset();
    }

    void SetUp() override
    {
        if (!s_renderer)
        {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        Screen::SetSize(kWidth, kHeight);
        RenderSettings::fog = false;
        runtime = std::make_unique<Runtime>();
        runtime->RegisterScene("S", [](Scene&) {});
        runtime->LoadScene("S");
        runtime->FlushSceneLoad();
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->transform().SetPosition({0.0f, 2.0f, -10.0f}); // looking along +Z, level
    }
    void TearDown() override
    {
        runtime.reset();
        Screen::SetSize(1080, 1920);
        RenderSettings::fog = false;
    }

    MeshRenderer* AddBox(const Vector3& position, const Color& color, const char* mesh = "Box")
    {
        auto* object = GameObject::Create("Thing");
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->meshName = mesh;
        renderer->material().color = color;
        return renderer;
    }

    // Draws the runtime's scene and returns the picture, top row first.
    std::vector<std::uint8_t> Draw()
    {
        s_context->BindFramebuffer();
        s_renderer->Render(*runtime, GlRenderer::MainCamera(*runtime), 0.0f);
        return s_context->ReadPixels();
    }
    // Pixel at screen coordinates with the origin bottom left, as the camera projects.
    static Pixel At(const std::vector<std::uint8_t>& picture, int x, int yFromBottom)
    {
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<std::size_t>(x)) * 4u;
        return {picture[i], picture[i + 1], picture[i + 2]};
    }
    static bool Reddish(const Pixel& p) { return p.r > 120 && p.r > p.g * 2 && p.r > p.b * 2; }

    static inline std::unique_ptr<GlContext> s_context;
    static inline std::unique_ptr<GlRenderer> s_renderer;
    static inline std::string s_error;
    std::unique_ptr<Runtime> runtime;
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
    const Color& top = RenderSettings::skybox.top;
    const Color& horizon = RenderSettings::skybox.horizon;
    auto between = [](int value, float a, float b) {
        const float lo = std::fmin(a, b) * 255.0f - 3.0f, hi = std::fmax(a, b) * 255.0f + 3.0f;
        return value >= lo && value <= hi;
    };
    EXPECT_TRUE(between(corner.r, top.r, horizon.r) && between(corner.g, top.g, horizon.g) &&
                between(corner.b, top.b, horizon.b))
        << corner.r << " " << corner.g << " " << corner.b;
    // Bottom corner looks down at the water: blue-green, not sky and not red.
    const Pixel water = At(picture, 0, 0);
    EXPECT_GT(water.g + water.b, 3 * water.r) << water.r << " " << water.g << " " << water.b;
}

TEST_F(GlRendererTest, ObjectLandsWhereTheCameraProjectsIt)
{
    // Off-centre, so a flipped or mirrored picture shows as a miss.
    const Vector3 position{2.5f, 4.5f, 0.0f};
    AddBox(position, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 0.4f;
    const Vector3 screen = camera->WorldToScreenPoint(position);
    const auto picture = Draw();
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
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
        void (*hide)(MeshRenderer&);
    };
    const Case cases[] = {
        {"visible flag off", [](MeshRenderer& r) { r.visible = false; }},
        {"component disabled", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"fully transparent", [](MeshRenderer& r) { r.material().color.a = 0.0f; }},
        {"below the water", [](MeshRenderer& r) { r.transform().SetPosition({0.0f, -3.0f, 0.0f}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition({0.0f, 6.0f, -10.0f});
        camera->transform().LookAt({0.0f, 0.0f, 0.0f}, Vector3::Up());
        MeshRenderer* box = AddBox({0.0f, 0.0f, 0.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
        box->bounds = Vector3::One() * 0.8f;
        const Vector3 screen = camera->WorldToScreenPoint(Vector3::Zero());
        c.hide(*box);
        const auto picture = Draw();
        EXPECT_FALSE(Reddish(At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y))));
        Destroy(&box->gameObject());
        runtime->Frame(1.0 / 60.0);
    }
}

TEST_F(GlRendererTest, FogTintsDistantThingsTowardsTheFogColour)
{
    AddBox({0.0f, 2.0f, 60.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 4.0f;
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{0.1f, 0.9f, 0.1f, 1.0f};
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 40.0f;
    const Pixel far = At(Draw(), kWidth / 2, kHeight / 2);
    EXPECT_GT(far.g, 200);
    EXPECT_LT(far.r, 60);
}

TEST_F(GlRendererTest, DrawsOnlyInsideTheCameraViewportWithBlackBars)
{
    // The letterboxing the camera resizers ask for: the left half only.
    camera->viewportWidth = 0.5f;
    const Vector3 position{0.0f, 2.0f, 0.0f};
    AddBox(position, Color{0.9f, 0.1f, 0.1f, 1.0f})->bounds = Vector3::One() * 0.3f;
    const Vector3 screen = camera->WorldToScreenPoint(position);
    const auto picture = Draw();
    EXPECT_LT(screen.x, kWidth / 2);
    EXPECT_TRUE(Reddish(At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y))));
    const Pixel bar = At(picture, kWidth - 2, kHeight / 2);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    const Pixel sky = At(picture, 1, kHeight - 2);
    EXPECT_GT(sky.b, 100);
}

TEST_F(GlRendererTest, ParticlesShowWhilePlayingAndNotBeforeOrAfterTheirLifetime)
{
    auto* object = GameObject::Create("Splash");
    object->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->settings.burstCount = 20;
    particles->settings.rateOverTime = 0.0f;
    particles->settings.startSpeed = 0.0f;
    particles->settings.shapeRadius = 0.0f;
    particles->settings.startSize = 2.0f;
    particles->settings.startColor = Color{0.9f, 0.1f, 0.1f, 1.0f};
    const Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);

    EXPECT_FALSE(Reddish(At(Draw(), x, y)));
    particles->Play();
    EXPECT_TRUE(Reddish(At(Draw(), x, y)));
    particles->AdvancePlayTime(particles->settings.startLifetime + 0.1f); // the burst has died out
    EXPECT_FALSE(Reddish(At(Draw(), x, y)));
}

TEST(MeshLibraryTest, EveryGameMeshFitsItsUnitBoundsWithUnitNormals)
{
    // The renderer scales meshes by their half extents, so each must span at most -1..1.
    for (const char* name : {"Hull", "HomeHull", "Island", "Survivor", "Lifebuoy", "Mine", "Barrel", "Coin", "Key",
                             "Capsule", "Sphere", "Fragment", "Box", "no such mesh"})
    {
        SCOPED_TRACE(name);
        const MeshData mesh = MeshLibrary::Make(name);
        ASSERT_FALSE(mesh.vertices.empty());
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        float extent = 0.0f;
        for (const MeshVertex& v : mesh.vertices)
        {
            EXPECT_LE(std::fabs(v.position.x), 1.0001f);
            EXPECT_LE(std::fabs(v.position.y), 1.0001f);
            EXPECT_LE(std::fabs(v.position.z), 1.0001f);
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f);
            extent = std::fmax(extent, std::fmax(std::fabs(v.position.x), std::fmax(std::fabs(v.position.y), std::fabs(v.position.z))));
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
    const Case cases[] = {{"540x960", true, 540, 960}, {"1x1", true, 1, 1},     {"8192x8192", true, 8192, 8192},
                          {"0x960", false, 0, 0},      {"540", false, 0, 0},    {"540x", false, 0, 0},
                          {"x960", false, 0, 0},       {"-5x10", false, 0, 0},  {"540x960x2", false, 0, 0},
                          {"540X960", false, 0, 0},    {" 540x960", false, 0, 0}, {"8193x10", false, 0, 0},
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
            EXPECT_EQ(width, -1);
        }
    }
}

TEST(ScreenshotTest, WritesAPngOfTheGivenSizeAndRefusesMismatchedBytes)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane_screenshot_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
    std::string error;
    ASSERT_TRUE(WritePng(path, 3, 2, rgba, error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 3);
    EXPECT_EQ(be32(20), 2);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    EXPECT_FALSE(WritePng(path, 4, 2, rgba, error));
    EXPECT_FALSE(WritePng((folder / "no/such/dir/shot.png").string(), 3, 2, rgba, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove_all(folder);
}
} // namespace
