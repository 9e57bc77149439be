/*
 * Runs a ScreenShaker on a bare runtime and checks the noise gains it writes to the live virtual
 * camera. The fixture builds one virtual camera and a main camera carrying the blender and the
 * shaker; a test switches the live camera by changing priorities and running a frame. Plain shakes
 * hold their gain and then stop, eased ones decay to zero, and a running shake yields only to one
 * that is at least as strong as its current amplitude.
 */
#include "game/fx/ScreenShaker.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlender.h"
#include "engine/render/VirtualCamera.h"
#include "game/fx/DestroyNotifier.h"
#include "game/fx/FXManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Orvane;
using Engine::VirtualCamera;

namespace
{
constexpr double kDt = 0.1;

class ScreenShakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->RegisterScene("Main", [](Engine::Scene&) {});
        m_runtime->LoadScene("Main");
        // Completes the load now, so that the objects created below belong to this scene.
        m_runtime->FlushSceneLoad();
        first = MakeVirtualCamera("VcamA", 10);
        auto* main = Engine::SceneObject::Create("MainCamera");
        main->Add<Engine::Camera>();
        main->Add<Engine::CameraBlender>();
        shaker = main->Add<ScreenShaker>();
        // One frame makes VcamA live and lets the shaker set it up; the tests start from that
        // state.
        Frames(1);
    }
    void TearDown() override { m_runtime.reset(); }

    VirtualCamera* MakeVirtualCamera(const std::string& name, int priority)
    {
        auto* object = Engine::SceneObject::Create(name);
        auto* camera = object->Add<VirtualCamera>();
        camera->priority = priority;
        return camera;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Frame(kDt);
        }
    }
    // A channel at rest reads amplitude 0 and frequency 1. The fatal assertion leaves only this
    // helper, which is enough to keep a null camera from being dereferenced.
    static void ExpectNoise(const VirtualCamera* camera, float amplitude, float frequency)
    {
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->noiseAmplitudeGain, amplitude);
        EXPECT_FLOAT_EQ(camera->noiseFrequencyGain, frequency);
    }

    // Owns the scene, so the raw pointers below are valid only until TearDown resets it.
    std::unique_ptr<Engine::Runtime> m_runtime;
    VirtualCamera* first = nullptr;
    ScreenShaker* shaker = nullptr;
};
} // namespace

TEST(ShakePresetTest, TableAndFallback)
{
    struct Row
    {
        ShakePreset preset;
        float gain, duration;
        std::optional<Engine::Easing> ease;
        float frequency;
    };
    // An empty ease marks a plain shake. The last two rows cast numbers that match no preset and
    // must get the fallback: gain 1 for 1 s, no easing, frequency 1.
    const Row rows[] = {
        {ShakePreset::Light, 0.5f, 0.5f, Engine::Easing::InSine, 1.0f},
        {ShakePreset::Subtle, 1.0f, 0.2f, std::nullopt, 3.0f},
        {ShakePreset::Hard, 3.0f, 0.5f, Engine::Easing::InOutSine, 3.0f},
        {ShakePreset::Explosion, 5.0f, 2.0f, Engine::Easing::OutSine, 0.05f},
        {static_cast<ShakePreset>(7), 1.0f, 1.0f, std::nullopt, 1.0f},
        {static_cast<ShakePreset>(-1), 1.0f, 1.0f, std::nullopt, 1.0f},
    };
    for (const Row& row : rows)
    {
        const ShakeSettings settings = ScreenShaker::ReadPreset(row.preset);
        const int id = static_cast<int>(row.preset);
        EXPECT_FLOAT_EQ(settings.gain, row.gain) << id;
        EXPECT_FLOAT_EQ(settings.durationSeconds, row.duration) << id;
        EXPECT_EQ(settings.ease, row.ease) << id;
        EXPECT_FLOAT_EQ(settings.frequency, row.frequency) << id;
    }
}

TEST_F(ScreenShakerTest, LiveCameraIsSetUpOnceWithAQuietChannel)
{
    EXPECT_EQ(shaker->currentNoise(), first);
    ASSERT_EQ(shaker->cameraSetupList().size(), 1u);
    ExpectNoise(first, 0.0f, 1.0f);
    // The notifier is put on the camera's object so that the shaker hears when that camera is
    // destroyed.
    EXPECT_NE(first->sceneObject().Find<DestroyNotifier>(), nullptr);
    Frames(3);
    EXPECT_EQ(shaker->cameraSetupList().size(), 1u);
}

TEST_F(ScreenShakerTest, PlainShakeHoldsItsGainThenStops)
{
    shaker->m_masterGain = 2.0f;
    shaker->Shake(ShakePreset::Subtle);
    // Preset gain 1 times master gain 2 gives 2; the frequency is not scaled.
    ExpectNoise(first, 2.0f, 3.0f);
    EXPECT_TRUE(shaker->plainShakeRunning());
    Frames(1);
    ExpectNoise(first, 2.0f, 3.0f);
    Frames(2); // past 0.2 s
    ExpectNoise(first, 0.0f, 1.0f);
    EXPECT_FALSE(shaker->plainShakeRunning());

    shaker->Shake(ShakePreset::Subtle, 0.25f);
    // The second argument scales the gain as well: 1 × 2 × 0.25 = 0.5.
    ExpectNoise(first, 0.5f, 3.0f);
    shaker->CancelShake();
    ExpectNoise(first, 0.0f, 1.0f);
    EXPECT_FALSE(shaker->plainShakeRunning());
}

TEST_F(ScreenShakerTest, EasedShakeDecaysToZeroThenResetsFrequency)
{
    shaker->Shake(ShakePreset::Hard);
    EXPECT_FLOAT_EQ(first->noiseFrequencyGain, 3.0f);
    float previous = 3.0f;
    for (int i = 0; i < 4; ++i)
    {
        Frames(1);
        // Equality is allowed because in-out sine starts almost flat; the check after the loop
        // makes sure the amplitude did fall.
        EXPECT_LE(first->noiseAmplitudeGain, previous);
        EXPECT_GT(first->noiseAmplitudeGain, 0.0f);
        previous = first->noiseAmplitudeGain;
    }
    EXPECT_LT(previous, 3.0f);
    EXPECT_FLOAT_EQ(first->noiseFrequencyGain, 3.0f);
    // Seven frames make 0.7 s, past the 0.5 s of the preset. Only then does the frequency return
    // to 1.
    Frames(3);
    ExpectNoise(first, 0.0f, 1.0f);
}

TEST_F(ScreenShakerTest, WeakerShakeNeverCutsAStrongerOne)
{
    shaker->Shake(ShakePreset::Explosion);
    Frames(2);
    // About 4.2 after 0.2 s: 5 × (1 − sin(0.1 × 90°)). A new shake is compared with this current
    // value, not with the gain the running one began with.
    const float explosion = first->noiseAmplitudeGain;
    ASSERT_GT(explosion, 1.0f);
    shaker->Shake(ShakePreset::Subtle);
    EXPECT_FLOAT_EQ(first->noiseFrequencyGain, 0.05f) << "the explosion goes on";
    EXPECT_FALSE(shaker->plainShakeRunning());

    // Out-sine from 5: below 1 after about 1.2 s of the 2 s; then the weaker shake takes over for good.
    Frames(14);
    // At 1.6 s the explosion is down to about 0.24, so a gain of 1 is now the stronger.
    ASSERT_LT(first->noiseAmplitudeGain, 1.0f);
    shaker->Shake(ShakePreset::Subtle);
    ExpectNoise(first, 1.0f, 3.0f);
    Frames(1);
    ExpectNoise(first, 1.0f, 3.0f); // the explosion's tween no longer writes
    Frames(10);                     // well past where the explosion would have ended
    ExpectNoise(first, 0.0f, 1.0f);
}

TEST_F(ScreenShakerTest, StrongerOrEqualShakeReplacesTheRunningOne)
{
    shaker->Shake(3.0f, 1.0f, 2.0f);
    shaker->Shake(3.0f, 0.2f, 5.0f); // equal: not above, so it replaces
    ExpectNoise(first, 3.0f, 5.0f);
    // 0.3 s is past the second shake's 0.2 s but well short of the first one's 1 s, so a quiet
    // channel shows which duration governs.
    Frames(3);
    ExpectNoise(first, 0.0f, 1.0f); // the first shake's longer wait was stopped

    shaker->Shake(ShakePreset::Subtle);
    shaker->Shake(ShakePreset::Hard);
    EXPECT_FALSE(shaker->plainShakeRunning());
    EXPECT_FLOAT_EQ(first->noiseFrequencyGain, 3.0f);
    Frames(1);
    // Both presets use frequency 3, so only an amplitude above Subtle's 1 proves that Hard took
    // over; after 0.1 s it is about 2.7.
    EXPECT_GT(first->noiseAmplitudeGain, 1.0f);
}

TEST_F(ScreenShakerTest, PlainShakeMovesToTheNewLiveCamera)
{
    // Priority 0 is below VcamA's 10, so this camera stays in the background until it is raised to
    // 20.
    VirtualCamera* second = MakeVirtualCamera("VcamB", 0);
    shaker->Shake(2.0f, 0.5f, 4.0f);
    second->priority = 20;
    Frames(1);
    EXPECT_EQ(shaker->currentNoise(), second);
    ExpectNoise(second, 2.0f, 4.0f);
    // A plain shake silences the camera it leaves, unlike an eased one.
    ExpectNoise(first, 0.0f, 1.0f);
    EXPECT_EQ(shaker->cameraSetupList().size(), 2u);
    // With the frame above this makes 0.6 s, past the shake's 0.5 s, which the switch did not
    // restart.
    Frames(5);
    ExpectNoise(second, 0.0f, 1.0f);

    // Back to a camera already set up: no second record, no second notifier.
    second->priority = 0;
    Frames(1);
    EXPECT_EQ(shaker->currentNoise(), first);
    EXPECT_EQ(shaker->cameraSetupList().size(), 2u);
    EXPECT_EQ(first->sceneObject().FindAll<DestroyNotifier>().size(), 1u);
}

TEST_F(ScreenShakerTest, EasedShakeContinuesOnTheNewLiveCamera)
{
    VirtualCamera* second = MakeVirtualCamera("VcamB", 0);
    shaker->Shake(ShakePreset::Explosion);
    Frames(2);
    const float before = first->noiseAmplitudeGain;
    second->priority = 20;
    Frames(1);
    EXPECT_FLOAT_EQ(second->noiseFrequencyGain, 0.05f);
    EXPECT_GT(second->noiseAmplitudeGain, 0.0f);
    // Lower than before the switch: the decay carries on from where it was, while a restart would
    // jump back towards 5.
    EXPECT_LT(second->noiseAmplitudeGain, before);
    EXPECT_FLOAT_EQ(first->noiseAmplitudeGain, before) << "the camera left behind keeps its last values";
    Frames(20);
    ExpectNoise(second, 0.0f, 1.0f);
}

TEST_F(ScreenShakerTest, DestroyedCameraIsForgottenAndClearEmptiesTheList)
{
    VirtualCamera* second = MakeVirtualCamera("VcamB", 20);
    Frames(1);
    ASSERT_EQ(shaker->cameraSetupList().size(), 2u);
    // The id is copied now, since the object cannot be asked for it after it is destroyed.
    const Engine::ObjectId secondObject = second->sceneObject().Id();
    Engine::Destroy(&second->sceneObject());
    Frames(1);
    ASSERT_EQ(shaker->cameraSetupList().size(), 1u);
    EXPECT_NE(shaker->cameraSetupList()[0].virtualCameraObject.Id(), secondObject);
    EXPECT_EQ(shaker->currentNoise(), first);
    ExpectNoise(first, 0.0f, 1.0f);

    shaker->ClearCameraList();
    EXPECT_TRUE(shaker->cameraSetupList().empty());
}

TEST_F(ScreenShakerTest, NotifierRaisesWithItsObjectOnce)
{
    auto* object = Engine::SceneObject::Create("Thing");
    auto* notifier = object->Add<DestroyNotifier>();
    std::vector<Engine::ObjectId> raised;
    // The handler reads the id from its argument, so the object must still be usable while the
    // notifier raises.
    notifier->onDestroy.AddOwned(nullptr,
                                 [&raised](Engine::SceneObject* gone) { raised.push_back(gone->Id()); });
    const Engine::ObjectId id = object->Id();
    Engine::Destroy(object);
    EXPECT_TRUE(raised.empty()) << "destruction happens at the end of the frame";
    // A second frame would expose a notifier that raises twice.
    Frames(2);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], id);
}

TEST_F(ScreenShakerTest, FxManagerForwardsShakesToItsShaker)
{
    auto* object = Engine::SceneObject::Create("FXManager", nullptr, false);
    auto* fx = object->Add<FXManager>();
    fx->ShakeScreen(ShakePreset::Subtle); // no shaker yet: nothing happens
    ExpectNoise(first, 0.0f, 1.0f);
    fx->m_screenShaker = shaker;
    object->SetActive(true);
    fx->ShakeScreen(ShakePreset::Subtle);
    // The same gain and frequency as a direct Shake with this preset at the default master gain.
    ExpectNoise(first, 1.0f, 3.0f);
}
