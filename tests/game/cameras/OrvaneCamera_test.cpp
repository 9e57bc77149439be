/*
 * Checks how the camera component turns the camera's rotation into a sky offset in the global
 * render settings, and how it handles sky tiling, the waterfall scroll and the post-processing
 * switch. Objects are built inactive, given their fields, then activated, and Frames lets the
 * component act on them. The expected offsets depend on the portrait screen and the sky values put
 * in place by PrepareRuntime.
 */
#include "game/cameras/OrvaneCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/app/ThemeManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::RenderSettings;

namespace
{

class OrvaneCameraTest : public AppFixture
{
protected:
    void PrepareRuntime() override
    {
        // The expected horizontal angle comes from this shape: 2 * atan(tan(30 degrees) * 1080 /
        // 1920) is about 35.983 degrees. Another aspect ratio would call for a new constant.
        Engine::Screen::SetSize(1080, 1920);
        RenderSettings::Current().skyTiling = Engine::Vector2{2.0f, 1.0f};
        // The horizontal part is not zero, so the waterfall test can tell a kept value from a
        // cleared one.
        RenderSettings::Current().skyPreOffset = Engine::Vector2{0.25f, 0.0f};
    }

    /// The main camera (60 degrees, 9:16) carrying the component, created with `offsetSky` in place.
    OrvaneCamera* MakeCamera(bool offsetSky)
    {
        auto* object = Engine::SceneObject::Create("Main Camera", nullptr, false);
        m_camera = object->Add<Engine::Camera>();
        auto* orvane = object->Add<OrvaneCamera>();
        orvane->m_offsetSkyboxTexture = offsetSky;
        // Activation comes last so that the component starts with its flag already set.
        object->SetActive(true);
        return orvane;
    }

    // Belongs to the latest MakeCamera call and is not cleared when that camera's object is
    // destroyed.
    Engine::Camera* m_camera = nullptr;
};

// 60 degrees vertical at 9:16 is 35.983 degrees across.
constexpr float kHorizontalFieldOfView = 35.98340f;

} // namespace

TEST_F(OrvaneCameraTest, SkyOffsetFollowsYawOverTheHorizontalViewAndSignedPitchOverTheVertical)
{
    BootAndLoad();
    auto* orvane = MakeCamera(true);
    struct Case
    {
        float pitch, yaw, x, y;
    };
    // x is yaw * tiling.x / horizontal angle, so 30 * 2 / 35.983 is about 1.667; it is not
    // wrapped, as yaw 90 gives about 5.002. y is the negated signed pitch over 60, so 350 becomes
    // -10 and gives about 0.167.
    const Case cases[] = {
        {350.0f, 30.0f, 30.0f * 2.0f / kHorizontalFieldOfView, 10.0f / 60.0f}, // 350 counts as -10
        {10.0f, 90.0f, 90.0f * 2.0f / kHorizontalFieldOfView, -10.0f / 60.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
        m_camera->transform().SetLocalAnglesDegrees({c.pitch, c.yaw, 0.0f});
        Frames(1);
        EXPECT_NEAR(orvane->XOffset(), c.x, 1e-4f);
        EXPECT_NEAR(orvane->YOffset(), c.y, 1e-4f);
        EXPECT_NEAR(RenderSettings::Current().skyOffset.x, c.x, 1e-4f) << "both offsets reach the sky";
        EXPECT_NEAR(RenderSettings::Current().skyOffset.y, c.y, 1e-4f);
        EXPECT_EQ(RenderSettings::Current().skyOffset.z, 0.0f);
    }
    // The setter must reach the sky at once, as no frame runs before the check. y is 0 because the
    // last case left the camera level.
    orvane->SetXOffset(0.5f);
    EXPECT_EQ(RenderSettings::Current().skyOffset, Engine::Vector4(0.5f, 0.0f, 0.0f, 0.0f));
}

TEST_F(OrvaneCameraTest, TilingIsTakenWhenTheThemeIsSetUpAndAStillSkyIsLeftAlone)
{
    BootAndLoad();
    auto* still = MakeCamera(false);
    m_camera->transform().SetLocalAnglesDegrees({20.0f, 45.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(RenderSettings::Current().skyOffset, Engine::Vector4::Zero())
        << "only a following sky is moved";
    // The 2 by 1 tiling in the settings is not picked up by a camera whose sky stays still.
    EXPECT_EQ(still->skyboxTextureTiling(), Engine::Vector2::Zero());
    // Removed before the next camera is made, so that only one component is present while the
    // following sky is checked.
    Engine::Destroy(&still->sceneObject());
    Frames(1);

    auto* orvane = MakeCamera(true);
    m_camera->transform().SetLocalAnglesDegrees({0.0f, 45.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(orvane->XOffset(), 45.0f * 2.0f / kHorizontalFieldOfView, 1e-4f);

    // The tiling has to change before the event is raised: the component reads it from the render
    // settings, as the raised profile is a default one. At yaw 45 the offset then doubles from
    // about 2.501 to 5.002.
    RenderSettings::Current().skyTiling = Engine::Vector2{4.0f, 1.0f}; // a new theme's sky
    ThemeManager::onSetupTheme().Raise(ThemeProfile{});
    Frames(1);
    EXPECT_EQ(orvane->skyboxTextureTiling(), (Engine::Vector2{4.0f, 1.0f}));
    EXPECT_NEAR(orvane->XOffset(), 45.0f * 4.0f / kHorizontalFieldOfView, 1e-4f);

    Engine::Destroy(&orvane->sceneObject());
    Frames(1);
    // Nothing is asserted afterwards; the point is that the raise completes without calling into
    // the destroyed component.
    ThemeManager::onSetupTheme().Raise(ThemeProfile{}); // a destroyed camera no longer listens
}

TEST_F(OrvaneCameraTest, WaterfallScrollsThePreOffsetWithGameTime)
{
    BootAndLoad();
    auto* orvane = MakeCamera(true);
    orvane->m_waterfall = true;
    orvane->m_waterfallSpeed = 0.5f;
    Frames(4);
    // Guards the next check, which would also hold for a scroll that never moved if time were
    // still 0.
    EXPECT_GT(Engine::Time::seconds(), 0.0f);
    // The scroll is total time times speed, so 2 seconds at 0.5 would give 1.0.
    EXPECT_FLOAT_EQ(RenderSettings::Current().skyPreOffset.y, Engine::Time::seconds() * 0.5f);
    EXPECT_EQ(RenderSettings::Current().skyPreOffset.x, 0.25f) << "the horizontal pre-offset is kept";
}

TEST_F(OrvaneCameraTest, PostProcessingFollowsTheConfigurationAtTheFirstFrame)
{
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        BootAndLoad([enabled](ApplicationManager& app)
                    { app.m_gameConfig.application.enablePostProcessing = enabled; });
        // The setting and the volume both start opposite to the configured value, so each pass
        // succeeds only if the component changes both.
        RenderSettings::Current().postProcessing = !enabled;
        auto* volume = Engine::SceneObject::Create("Post Volume", nullptr, !enabled);
        auto* object = Engine::SceneObject::Create("Main Camera", nullptr, false);
        object->Add<Engine::Camera>();
        object->Add<OrvaneCamera>()->m_postProcessingVolume = volume;
        object->SetActive(true);
        Frames(1);
        EXPECT_EQ(RenderSettings::Current().postProcessing, enabled);
        EXPECT_EQ(volume->IsSelfActive(), enabled);
    }
}
