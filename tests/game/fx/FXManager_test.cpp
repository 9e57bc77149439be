/*
 * Checks the effects manager inside a booted application: rate-limited haptics, the fade veil with
 * its one-shot callbacks, the single instance and the confetti. Haptics are judged by the record
 * of played impulses, and fades by the veil image's active flag and alpha. The fade callbacks are
 * reached through the class rather than an instance, and a test sets them before the fade that
 * should run them. Time moves only when a test runs frames, so the order of frames and requests
 * matters.
 */
#include "game/fx/FXManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

using namespace Orvane;
using namespace Orvane::Testing;
using Engine::HapticType;

namespace
{
class FXManagerTest : public AppFixture
{
protected:
    void LaunchApp(const std::function<void(ApplicationManager&)>& configure = {})
    {
        BootAndLoad(configure);
        // Created inactive so that the fade colours are set before the manager is activated. The
        // haptics record is cleared last, leaving out whatever start-up may have played.
        auto* object = Engine::SceneObject::Create("FXManager", nullptr, false);
        fx = object->Add<FXManager>();
        fx->m_fadeColors = {Engine::Color(1.0f, 1.0f, 1.0f, 0.0f), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
        object->SetActive(true);
        Engine::Haptics::ClearRecord();
    }
    /// One request per frame of `dt` seconds, as a caller's OnFrame would make; impulses played.
    std::size_t RequestEveryFrame(int frames, double dt = 0.125)
    {
        const std::size_t before = Engine::Haptics::PlayedCount();
        for (int i = 0; i < frames; ++i)
        {
            // The frame runs before the request, so the request counts the time of the frame just
            // finished.
            Frames(1, dt);
            fx->LaunchVibrationPerFrame(HapticType::LightImpact);
        }
        return Engine::Haptics::PlayedCount() - before;
    }
    bool VeilShown() const { return fx->fadeImage()->sceneObject().IsSelfActive(); }
    float VeilAlpha() const { return fx->fadeImage()->color.a; }

    FXManager* fx = nullptr;
};
} // namespace

TEST_F(FXManagerTest, RateLimitedHapticsPlayOncePerTickAndReArmAfterAPause)
{
    LaunchApp();
    // The very first request waits a full tick: 0.5 s is four frames of 0.125 s.
    EXPECT_EQ(RequestEveryFrame(3), 0u);
    // 0.125 and 0.5 are exact in binary, so the fourth frame lands on the tick without rounding
    // error.
    EXPECT_EQ(RequestEveryFrame(1), 1u);
    EXPECT_EQ(RequestEveryFrame(8), 2u);
    ASSERT_EQ(Engine::Haptics::Recorded().back().type, HapticType::LightImpact);

    // Requests less than a second apart keep the limiter armed: no immediate impulse.
    Frames(6);
    EXPECT_EQ(RequestEveryFrame(1), 0u);

    // A full second without requests re-arms it: the next request plays at once, then the tick applies.
    Frames(9);
    EXPECT_FLOAT_EQ(fx->currentVibrationResetTimer(), 0.0f);
    EXPECT_EQ(RequestEveryFrame(1), 1u);
    // That request's own frame counted on top of the full tick, so the next one comes a frame sooner.
    EXPECT_EQ(RequestEveryFrame(2), 0u);
    // The re-armed request left its own 0.125 s over; three more frames bring that to 0.5 s, a
    // full tick.
    EXPECT_EQ(RequestEveryFrame(1), 1u);
}

TEST_F(FXManagerTest, RateLimiterReadsTheConfigurationAndThePhysicsStep)
{
    LaunchApp(
        [](ApplicationManager& app)
        {
            app.m_gameConfig.application.vibrationOnUpdateTick = 0.25f;
            app.m_gameConfig.application.vibrationOnUpdateResetTimer = 0.5f;
        });
    EXPECT_EQ(RequestEveryFrame(8), 4u);
    Frames(5);
    EXPECT_EQ(RequestEveryFrame(1), 1u) << "re-armed after 0.5 s";

    // Per physics step: the fixed step (here 0.02 s) is added at each request.
    Frames(5);
    Engine::Time::SetStepSeconds(0.02f);
    const std::size_t before = Engine::Haptics::PlayedCount();
    // No frames pass in this loop, so only the requests add time. The first brings the full tick
    // to 0.27 s, plays and leaves 0.02 s; ten more reach 0.22 s, still under 0.25 s. The next two
    // give 0.24 s and 0.26 s, and the last one plays.
    for (int i = 0; i < 11; ++i)
    {
        fx->LaunchVibrationPerStep(HapticType::RigidImpact);
    }
    EXPECT_EQ(Engine::Haptics::PlayedCount() - before, 1u) << "the re-armed first one only";
    for (int i = 0; i < 2; ++i)
    {
        fx->LaunchVibrationPerStep(HapticType::RigidImpact);
    }
    EXPECT_EQ(Engine::Haptics::PlayedCount() - before, 2u) << "13 × 0.02 s passes the next 0.25 s tick";
}

TEST_F(FXManagerTest, VibrationSettingOffPlaysNothingAndAccumulatesNothing)
{
    LaunchApp();
    Datas().SetIsVibrationActive(false);
    fx->LaunchVibration(HapticType::Success);
    // Twelve frames are 1.5 s, enough for three impulses were the setting on.
    EXPECT_EQ(RequestEveryFrame(12), 0u);
    for (int i = 0; i < 50; ++i)
    {
        fx->LaunchVibrationPerStep(HapticType::Success);
    }
    EXPECT_EQ(Engine::Haptics::PlayedCount(), 0u);
    EXPECT_FLOAT_EQ(fx->currentVibrationSpamTime(), 0.0f);
    EXPECT_FLOAT_EQ(fx->currentVibrationResetTimer(), 0.0f);

    Datas().SetIsVibrationActive(true);
    // A plain request bypasses the limiter: it plays at once, though no tick has built up.
    fx->LaunchVibration(HapticType::Success);
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].type, HapticType::Success);
}

TEST_F(FXManagerTest, FadeInCoversAfterItsDelayAndRunsItsCallbackOnce)
{
    LaunchApp(); // fadeTransitionDuration 0.5 s
    EXPECT_FALSE(VeilShown());
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);

    int fadedIn = 0;
    FXManager::onFadeInFinishedAction().AddOwned(nullptr, [&fadedIn] { ++fadedIn; });
    fx->FadeIn(0.25f);
    EXPECT_TRUE(VeilShown());
    Frames(2); // still in the delay
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);
    Frames(3);
    EXPECT_GT(VeilAlpha(), 0.0f);
    EXPECT_LT(VeilAlpha(), 1.0f);
    EXPECT_EQ(fadedIn, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(VeilAlpha(), 1.0f);
    EXPECT_EQ(fadedIn, 1);

    // One-shot: the next fade runs nothing unless the caller sets the action again.
    fx->FadeIn(0.0f);
    Frames(6);
    EXPECT_EQ(fadedIn, 1);
}

TEST_F(FXManagerTest, FadeOutClearsHidesAndRunsItsOwnCallback)
{
    LaunchApp();
    // The UI manager's chain: covered -> open the panel -> set the fade-out step -> fade out.
    int fadedOut = 0;
    // Noted inside the callback, because that same callback starts the fade-out and a look after
    // the frames would miss the covered moment.
    bool coveredWhenOpened = false;
    FXManager::onFadeInFinishedAction().AddOwned(nullptr,
                                                 [&]
                                                 {
                                                     coveredWhenOpened = VeilAlpha() == 1.0f;
                                                     // Set before FadeOut is called, so the action is in
                                                     // place however soon the fade ends.
                                                     FXManager::onFadeOutFinishedAction().AddOwned(
                                                         nullptr, [&fadedOut] { ++fadedOut; });
                                                     fx->FadeOut();
                                                 });
    fx->FadeIn(0.0f);
    Frames(5);
    EXPECT_TRUE(coveredWhenOpened);
    EXPECT_TRUE(VeilShown());
    EXPECT_EQ(fadedOut, 0);
    Frames(5);
    EXPECT_FALSE(VeilShown());
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_EQ(FXManager::onFadeInFinishedAction().Count(), 0u);
    EXPECT_EQ(FXManager::onFadeOutFinishedAction().Count(), 0u);
}

TEST_F(FXManagerTest, ActionSetDuringItsOwnRunIsKeptForTheNextFade)
{
    LaunchApp();
    int second = 0;
    // The first action adds another to the list it is being run from. The list must therefore be
    // emptied before its actions run: clearing it afterwards would drop the new one. The inner
    // lambda refers to the test's own counter, not to the outer lambda, so it still works once the
    // outer one is gone.
    FXManager::onFadeInFinishedAction().AddOwned(
        nullptr,
        [&second] { FXManager::onFadeInFinishedAction().AddOwned(nullptr, [&second] { ++second; }); });
    fx->FadeIn(0.0f);
    Frames(6);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(FXManager::onFadeInFinishedAction().Count(), 1u);
    fx->FadeIn(0.0f);
    Frames(6);
    EXPECT_EQ(second, 1);
}

TEST_F(FXManagerTest, SecondManagerDestroysItselfAndKeepsTheFirst)
{
    LaunchApp();
    auto* other = Engine::SceneObject::Create("FXManager2");
    other->Add<FXManager>();
    Frames(1);
    EXPECT_EQ(FXManager::Instance(), fx);
    EXPECT_EQ(m_runtime->ActiveScene()->Find("FXManager2"), nullptr);
}

TEST_F(FXManagerTest, ConfettiPlaysUnderTheMainCameraAndRemovesItselfWhenDone)
{
    LaunchApp();
    EXPECT_EQ(fx->SpawnConffetiOnCameraPos(), nullptr) << "no main camera";

    auto* cameraObject = Engine::SceneObject::Create("MainCamera");
    App().m_mainCamera = cameraObject->Add<Engine::Camera>();
    // Without looping, emission ends at 0.5 s and a particle lives 0.25 s, so none is left after
    // 0.75 s and the object can go.
    fx->m_confettiTemplate.looping = false;
    fx->m_confettiTemplate.duration = 0.5f;
    fx->m_confettiTemplate.startLifetime = 0.25f;
    fx->m_confettiTemplate.burstCount = 40;

    // Held as a Ref because the confetti destroys itself before the test ends.
    Engine::Ref<Engine::ParticleSystem> confetti = fx->SpawnConffetiOnCameraPos();
    ASSERT_TRUE(confetti);
    EXPECT_EQ(confetti->transform().parent(), &cameraObject->transform());
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_EQ(confetti->playCount(), 1);
    EXPECT_EQ(confetti->settings.burstCount, 40);
    Frames(4);
    EXPECT_TRUE(confetti) << "particles still out";
    Frames(4);
    EXPECT_FALSE(confetti);
    EXPECT_TRUE(cameraObject->children().empty());
}
