/*
 * Tests how a camera's picture is drawn into a named texture instead of the screen, without any
 * GL: a recording drawer stands where the renderer would be. Snapshots go from the static calls to
 * the drawer attached to the current runtime, after their name and size have been checked.
 * Refusals are observed through the log's tail, which therefore has to be cleared before warnings
 * are counted. The last test covers the camera's own side: its projection and whether it may be
 * the screen's camera.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
/// A drawer that records what it is asked.
class RecordingDrawer final : public CameraPictureDrawer
{
public:
    // Accepts whatever reaches it, so a false from Snapshot in these tests comes from the checks
    // in front of the drawer or from there being no drawer.
    bool DrawSnapshot(const Camera&, const std::string& name, int width, int height) override
    {
        drawn.push_back(name + " " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    void ReleaseTexture(const std::string& name) override { released.push_back(name); }

    std::vector<std::string> drawn, released;
};

class RenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime = std::make_unique<Runtime>();
        Screen::SetSize(540, 960);
        runtime->RegisterScene("S", [](Scene&) {});
        runtime->LoadScene("S");
        // Carries out the load requested above at once; otherwise it would wait for the end of a
        // frame, and the camera has to be created in the loaded scene.
        runtime->FlushSceneLoad();
        camera = SceneObject::Create("Icon Camera")->Add<Camera>();
        // Drops what the set-up itself logged, so that Warnings() counts the test's own lines.
        Log::ClearTail();
    }

    // Counts the warnings logged since the tail was last cleared.
    static int Warnings()
    {
        int count = 0;
        for (const LogLine& line : Log::Tail())
        {
            count += line.level == LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<Runtime> runtime;
    Camera* camera = nullptr;
};

TEST_F(RenderTargetTest, WithoutARendererSnapshotsDrawNothingAndNothingFails)
{
    EXPECT_FALSE(CameraPictures::CanDraw());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(CameraPictures::Snapshot(*camera, "icon-" + std::to_string(i), 128, 128));
    }
    // Even a bad size is only "not drawn" here: with nothing to draw with there is nothing to warn about.
    EXPECT_FALSE(CameraPictures::Snapshot(*camera, "", 0, 0));
    CameraPictures::Release("icon-0");
    EXPECT_EQ(Warnings(), 0);
    runtime->Frame(1.0 / 60.0); // and the frame goes on
}

TEST_F(RenderTargetTest, AttachedDrawerGetsGoodSnapshotsAndBadOnesAreRefusedWithAWarning)
{
    auto drawer = std::make_shared<RecordingDrawer>();
    CameraPictures::Attach(*runtime, drawer);
    ASSERT_TRUE(CameraPictures::CanDraw());

    struct Case
    {
        const char* name;
        int width, height;
        bool drawn;
    };
    // Both ends of the allowed range are in the table: a side of 1 and a side of kMaxSide pass,
    // while 0, -1 and kMaxSide + 1 are refused. An empty name is refused even with a good size.
    const Case cases[] = {
        {"icon", 128, 64, true},
        {"smallest", 1, 1, true},
        {"largest", CameraPictures::kMaxSide, CameraPictures::kMaxSide, true},
        {"", 64, 64, false},
        {"zero", 0, 64, false},
        {"negative", 64, -1, false},
        {"too wide", CameraPictures::kMaxSide + 1, 8, false},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that a refusal shows as exactly one warning and not as a
        // running total.
        Log::ClearTail();
        EXPECT_EQ(CameraPictures::Snapshot(*camera, c.name, c.width, c.height), c.drawn) << c.name;
        EXPECT_EQ(Warnings(), c.drawn ? 0 : 1) << c.name;
    }
    const std::vector<std::string> expected{"icon 128x64", "smallest 1x1", "largest 4096x4096"};
    // The three good cases in order and nothing else: a refused snapshot never gets as far as the
    // drawer.
    EXPECT_EQ(drawer->drawn, expected);

    CameraPictures::Release("icon");
    EXPECT_EQ(drawer->released, std::vector<std::string>{"icon"});
}

TEST_F(RenderTargetTest, DrawerIsDetachedWhenItsOwnerLetsItGoAndBelongsToItsRuntime)
{
    auto drawer = std::make_shared<RecordingDrawer>();
    CameraPictures::Attach(*runtime, drawer);
    {
        // Another runtime made current knows nothing of this one's renderer.
        Runtime other;
        // Constructing a runtime makes it current, and the drawer was attached to the first one.
        EXPECT_FALSE(CameraPictures::CanDraw());
        EXPECT_FALSE(CameraPictures::Snapshot(*camera, "icon", 16, 16));
    }
    runtime->MakeCurrent();
    EXPECT_TRUE(CameraPictures::Snapshot(*camera, "icon", 16, 16));
    // This was the last owning pointer: attaching does not keep the drawer alive, so the pictures
    // notice that it is gone without a detach call.
    drawer.reset(); // the host closed its GL
    EXPECT_FALSE(CameraPictures::CanDraw());
    EXPECT_FALSE(CameraPictures::Snapshot(*camera, "icon", 16, 16));
}

TEST_F(RenderTargetTest, TargetCameraProjectsIntoItsTargetAndIsNeverTheScreensCamera)
{
    // Made first and untagged: without its target it would be the screen's camera.
    camera->pictureName = "preview";
    camera->pictureWidth = 200;
    camera->pictureHeight = 100;
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    // 200 / 100, from the picture's size and not from the 540 x 960 screen. The origin lies
    // straight ahead of the camera, so it lands in the middle of the picture, at 100, 50.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    const Vector3 centre = camera->WorldToScreen({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    // It is the one camera in the scene, yet having a picture name rules it out for the screen.
    EXPECT_EQ(GlRenderer::MainCamera(*runtime), nullptr);

    auto* screenCamera = SceneObject::Create("NoTag")->Add<Camera>();
    EXPECT_EQ(GlRenderer::MainCamera(*runtime), screenCamera);
    EXPECT_FLOAT_EQ(screenCamera->aspect(), 540.0f / 960.0f);
    camera->pictureName.clear();
    // Both cameras are untagged and may draw to the screen now, and the one made first wins.
    EXPECT_EQ(GlRenderer::MainCamera(*runtime), camera) << "without a target it draws to the screen again";
}

} // namespace
