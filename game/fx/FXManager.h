#pragma once
// The scene's feedback service: haptic impulses that respect the player's vibration setting (with a
// rate limit for callers that ask every frame or physics step), a full-screen colour fade with one-shot
// completion callbacks, a confetti burst at the camera and screen shakes by preset.
//
//   FXManager::onFadeInFinishedAction().AddOwned(this, [this] { OpenNextPanel();
//   FXManager::Instance()->FadeOut(); }); FXManager::Instance()->FadeIn(0.0f);
//   FXManager::Instance()->LaunchVibrationPerFrame(Engine::HapticType::LightImpact);   // in OnFrame
//
// Fades and the rate limiter run on game time, like the rest of the screens.

#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/app/Singleton.h"
#include "game/fx/ScreenShaker.h"

#include <array>

namespace Orvane
{

/// One per scene; a second one destroys its own object at creation.
class FXManager : public Singleton<FXManager>
{
public:
    /// Run once when the next fade-in ends, then cleared: set it before each FadeIn. The current
    /// runtime's, as is the next.
    static Engine::Event<>& onFadeInFinishedAction();
    /// Run once when the next fade-out ends, then cleared: set it before each FadeOut.
    static Engine::Event<>& onFadeOutFinishedAction();

    // Designer-set fields, filled by the scene before the object is activated.
    /// Settings of the confetti burst; each spawn makes a new system with them.
    Engine::ParticleSystem::Settings m_confettiTemplate;
    /// The veil; when left empty, creation builds a full-screen one under this object.
    Engine::Ref<Engine::Image> m_fadeImg;
    /// [0] the clear colour, [1] the covering colour.
    std::array<Engine::Color, 2> m_fadeColors{Engine::Color::Clear(), Engine::Color::Black()};
    Engine::Ref<ScreenShaker> m_screenShaker;

    /// Shows the veil and, after `delaySeconds`, tweens it to the covering colour over the configured
    /// fade duration; then runs onFadeInFinishedAction().
    void FadeIn(float delaySeconds);
    /// Tweens the veil to the clear colour, hides it, then runs onFadeOutFinishedAction().
    void FadeOut();

    /// Plays the impulse when the player's vibration setting is on.
    void LaunchVibration(Engine::HapticType type);
    /// For callers asking every frame: at most one impulse per configured tick.
    void LaunchVibrationPerFrame(Engine::HapticType type);
    /// For callers asking every physics step: at most one impulse per configured tick.
    void LaunchVibrationPerStep(Engine::HapticType type);

    /// A new confetti system under the main camera, playing; it removes itself once played out (a
    /// looping template plays until destroyed). nullptr when there is no main camera.
    Engine::ParticleSystem* SpawnConffetiOnCameraPos();
    /// Forwards to the screen shaker, if any.
    void ShakeScreen(ShakePreset shakePreset);

    /// The veil (nullptr before creation).
    Engine::Image* fadeImage() const { return m_fadeImg.Get(); }
    /// Rate-limiter state: seconds accumulated towards the next impulse, seconds left before re-arming.
    float currentVibrationSpamTime() const { return m_currentVibrationSpamTime; }
    float currentVibrationResetTimer() const { return m_currentVibrationResetTimer; }

protected:
    void OnCreate() override;

private:
    void AddVibrationTime(float seconds, Engine::HapticType type);
    Engine::Routine ResetVibrationRoutine();
    Engine::Routine RemoveWhenPlayedOut(Engine::Ref<Engine::ParticleSystem> system);
    void SetVeilVisible(bool visible);
    void TweenVeil(const Engine::Color& end, float delaySeconds, bool fadeIn);
    static void RunOnce(Engine::Event<>& action);

    float m_currentVibrationSpamTime = 0.0f;
    float m_currentVibrationResetTimer = 0.0f;
};

} // namespace Orvane
