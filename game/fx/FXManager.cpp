#include "game/fx/FXManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"

#include <utility>

namespace Orvane
{
namespace
{
/// FXManager's events, one set per runtime.
struct FXManagerEvents
{
    Engine::Event<> onFadeInFinishedAction;
    Engine::Event<> onFadeOutFinishedAction;
};
} // namespace

Engine::Event<>& FXManager::onFadeInFinishedAction()
{
    return Engine::Runtime::CurrentExtension<FXManagerEvents>().onFadeInFinishedAction;
}

Engine::Event<>& FXManager::onFadeOutFinishedAction()
{
    return Engine::Runtime::CurrentExtension<FXManagerEvents>().onFadeOutFinishedAction;
}

namespace
{
// Defaults stand in for the configuration when no application object exists (tools, tests).
const GameConfig& Config()
{
    static const GameConfig defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config() : defaults;
}

constexpr Engine::Vector3 kConfettiLocalPosition{0.0f, -2.0f, 9.0f};

bool VibrationActive()
{
    return ApplicationManager::isInitialized() && ApplicationManager::datas().isVibrationActive();
}

} // namespace

void FXManager::OnCreate()
{
    Singleton::OnCreate();
    if (IsDuplicate())
    {
        return;
    }
    if (!m_fadeImg)
    {
        auto* veil = Engine::SceneObject::Create("FadeImage", &transform(), false);
        auto* rect = veil->Add<Engine::RectTransform>();
        rect->Stretch(); // the whole screen, whatever its size
        auto* image = veil->Add<Engine::Image>();
        m_fadeImg = image;
    }
    m_fadeImg->color = m_fadeColors[0];
    SetVeilVisible(false);
}

void FXManager::FadeIn(float delaySeconds)
{
    SetVeilVisible(true);
    TweenVeil(m_fadeColors[1], delaySeconds, true);
}

void FXManager::FadeOut()
{
    TweenVeil(m_fadeColors[0], 0.0f, false);
}

void FXManager::TweenVeil(const Engine::Color& end, float delaySeconds, bool fadeIn)
{
    Engine::Image* image = m_fadeImg.Get();
    if (!image)
    {
        // Without a veil there is nothing to wait for; the callers' next step must still happen.
        if (!fadeIn)
        {
            SetVeilVisible(false);
        }
        RunOnce(fadeIn ? onFadeInFinishedAction() : onFadeOutFinishedAction());
        return;
    }
    Engine::Ref<Engine::Image> veil = image;
    Engine::Tween::To(std::function<Engine::Color()>([veil] { return veil->color; }),
                      Engine::TweenSetter<Engine::Color>([veil](const Engine::Color& c) { veil->color = c; }),
                      end, Config().ui.fadeTransitionDuration)
        .BindTo(*image)
        .Delay(delaySeconds)
        .WhenDone(
            [this, fadeIn]
            {
                if (fadeIn)
                {
                    RunOnce(onFadeInFinishedAction());
                    return;
                }
                SetVeilVisible(false);
                RunOnce(onFadeOutFinishedAction());
            });
}

void FXManager::RunOnce(Engine::Event<>& action)
{
    // Cleared before the run, so that a listener may set the action for the next fade (the UI manager
    // chains its fade-out from here) without losing it.
    Engine::Event<> pending = std::move(action);
    action.Clear();
    pending.Raise();
}

void FXManager::SetVeilVisible(bool visible)
{
    if (Engine::Image* image = m_fadeImg.Get())
    {
        image->sceneObject().SetActive(visible);
    }
}

void FXManager::LaunchVibration(Engine::HapticType type)
{
    if (VibrationActive())
    {
        Engine::Haptics::Play(type);
    }
}

void FXManager::LaunchVibrationPerFrame(Engine::HapticType type)
{
    if (VibrationActive())
    {
        AddVibrationTime(Engine::Time::frameSeconds(), type);
    }
}

void FXManager::LaunchVibrationPerStep(Engine::HapticType type)
{
    if (VibrationActive())
    {
        AddVibrationTime(Engine::Time::stepSeconds(), type);
    }
}

void FXManager::AddVibrationTime(float seconds, Engine::HapticType type)
{
    const auto& app = Config().application;
    m_currentVibrationSpamTime += seconds;
    if (m_currentVibrationSpamTime >= app.vibrationOnUpdateTick)
    {
        m_currentVibrationSpamTime -= app.vibrationOnUpdateTick;
        LaunchVibration(type);
    }
    const bool rearmRunning = m_currentVibrationResetTimer > 0.0f;
    m_currentVibrationResetTimer = app.vibrationOnUpdateResetTimer;
    if (!rearmRunning)
    {
        StartRoutine(ResetVibrationRoutine());
    }
}

Engine::Routine FXManager::ResetVibrationRoutine()
{
    while (m_currentVibrationResetTimer > 0.0f)
    {
        m_currentVibrationResetTimer -= Engine::Time::frameSeconds();
        co_await Engine::NextFrame{};
    }
    m_currentVibrationResetTimer = 0.0f;
    // Re-armed: the next request after a pause plays at once.
    m_currentVibrationSpamTime = Config().application.vibrationOnUpdateTick;
}

Engine::ParticleSystem* FXManager::SpawnConffetiOnCameraPos()
{
    Engine::Camera* camera = ApplicationManager::isInitialized() ? ApplicationManager::mainCamera() : nullptr;
    if (!camera)
    {
        return nullptr;
    }
    auto* object = Engine::SceneObject::Create("Confetti", &camera->transform());
    // A little in front of and below the lens: the burst rises into view and rains down across it.
    object->transform().SetLocalPosition(kConfettiLocalPosition);
    auto* system = object->Add<Engine::ParticleSystem>();
    system->settings = m_confettiTemplate;
    system->Play();
    if (!system->settings.looping)
    {
        StartRoutine(RemoveWhenPlayedOut(system));
    }
    return system;
}

Engine::Routine FXManager::RemoveWhenPlayedOut(Engine::Ref<Engine::ParticleSystem> system)
{
    co_await Engine::Until{[system] { return !system || system->isStopped(); }};
    // The last particles emitted still need their lifetime to fade out.
    co_await Engine::Seconds{system ? system->settings.startLifetime : 0.0f};
    if (Engine::ParticleSystem* played = system.Get())
    {
        Engine::Destroy(&played->sceneObject());
    }
}

void FXManager::ShakeScreen(ShakePreset shakePreset)
{
    if (ScreenShaker* shaker = m_screenShaker.Get())
    {
        shaker->Shake(shakePreset);
    }
}

} // namespace Orvane
