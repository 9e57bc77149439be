/*
 * Turns shake requests into noise gains on the live virtual camera. A request first looks up the
 * live camera, is dropped if that channel is already stronger, and otherwise replaces the running
 * shake with either a routine that holds the gain and then clears it, or a tween that fades it to
 * zero. Both write through the one current channel, which the frame callbacks keep pointed at the
 * live camera, so a shake can change cameras midway. Cameras are recorded on first sight and
 * dropped when their object is destroyed.
 */
#include "game/fx/ScreenShaker.h"

#include "engine/tween/Tween.h"
#include "game/fx/DestroyNotifier.h"

#include <algorithm>

namespace Orvane
{

// Rows read gain, seconds, ease, frequency: Explosion starts at 5 and fades over 2 s at frequency
// 0.05. Subtle is the one row without an ease, which sends it down the plain path.
ShakeSettings ScreenShaker::ReadPreset(ShakePreset preset)
{
    switch (preset)
    {
    case ShakePreset::Light:
        return {0.5f, 0.5f, Engine::Easing::InSine, 1.0f};
    case ShakePreset::Subtle:
        return {1.0f, 0.2f, std::nullopt, 3.0f};
    case ShakePreset::Hard:
        return {3.0f, 0.5f, Engine::Easing::InOutSine, 3.0f};
    case ShakePreset::Explosion:
        return {5.0f, 2.0f, Engine::Easing::OutSine, 0.05f};
    }
    return {};
}

void ScreenShaker::OnCreate()
{
    m_brain = Find<Engine::CameraBlender>();
}

void ScreenShaker::Shake(float gain, float durationSeconds, float frequency)
{
    const float total = m_masterGain * gain;
    if (!BeginShake(total))
    {
        return;
    }
    m_currentShakeRoutine = StartRoutine(PlainShakeRoutine(total, durationSeconds, frequency));
}

void ScreenShaker::Shake(float gain, float durationSeconds, Engine::Easing ease, float frequency)
{
    const float total = m_masterGain * gain;
    if (!BeginShake(total))
    {
        return;
    }
    if (Engine::VirtualCamera* channel = m_currentNoise.Get())
    {
        channel->noiseFrequencyGain = frequency;
    }
    // The setter looks the channel up at every step, so the shake follows a change of live camera.
    m_currentShakeTween = Engine::Tween::Value(total, 0.0f, durationSeconds,
                                               [this](float amplitude)
                                               {
                                                   if (Engine::VirtualCamera* channel = m_currentNoise.Get())
                                                   {
                                                       channel->noiseAmplitudeGain = amplitude;
                                                   }
                                               })
                              .Ease(ease)
                              .BindTo(*this)
                              .WhenDone(
                                  [this]
                                  {
                                      if (Engine::VirtualCamera* channel = m_currentNoise.Get())
                                      {
                                          channel->noiseFrequencyGain = 1.0f;
                                      }
                                  });
}

void ScreenShaker::Shake(ShakePreset preset)
{
    Shake(preset, ReadPreset(preset).gain);
}

void ScreenShaker::Shake(ShakePreset preset, float overrideGain)
{
    const ShakeSettings settings = ReadPreset(preset);
    if (settings.ease)
    {
        Shake(overrideGain, settings.durationSeconds, *settings.ease, settings.frequency);
    }
    else
    {
        Shake(overrideGain, settings.durationSeconds, settings.frequency);
    }
}

void ScreenShaker::CancelShake()
{
    if (!m_currentShakeRoutine.IsNull())
    {
        StopRoutine(m_currentShakeRoutine);
        m_currentShakeRoutine = {};
    }
    // Killed rather than paused: a paused tween would never be resumed and would linger.
    m_currentShakeTween.Cancel();
    m_currentShakeTween = {};
    // A stopped routine does not reach its own closing reset, so the channel is cleared here for
    // both kinds of shake.
    SetNoise(m_currentNoise.Get(), 0.0f, 1.0f);
}

void ScreenShaker::ClearCameraList()
{
    m_cameraSetupList.clear();
}

void ScreenShaker::OnCameraActivated(Engine::VirtualCamera* camera)
{
    if (!camera)
    {
        return;
    }
    Engine::SceneObject& cameraObject = camera->sceneObject();
    for (const ShakeCamera& record : m_cameraSetupList)
    {
        if (record.virtualCameraObject.Id() == cameraObject.Id() && record.noiseChannel)
        {
            MakeCurrent(record.noiseChannel.Get());
            return;
        }
    }
    MakeCurrent(camera);
    auto* notifier = cameraObject.Find<DestroyNotifier>();
    if (!notifier)
    {
        notifier = cameraObject.Add<DestroyNotifier>();
    }
    notifier->onDestroy.AddOwned(this, [this](Engine::SceneObject* gone) { Forget(gone); });
    m_cameraSetupList.push_back({&cameraObject, camera});
}

bool ScreenShaker::BeginShake(float total)
{
    // The comparison below must see the camera that is live now, not the one found at the last
    // frame callback.
    FollowLiveCamera();
    const Engine::VirtualCamera* channel = m_currentNoise.Get();
    // Strictly greater, so a shake of equal strength replaces the running one. With a master gain
    // of 1, Subtle (1) is refused while a fading Hard (3) is still above 1 and accepted once it
    // has dropped to 1 or below.
    if (channel && channel->noiseAmplitudeGain > total)
    {
        return false;
    }
    CancelShake();
    return true;
}

Engine::Routine ScreenShaker::PlainShakeRoutine(float total, float durationSeconds, float frequency)
{
    SetNoise(m_currentNoise.Get(), total, frequency);
    co_await Engine::Seconds{durationSeconds};
    SetNoise(m_currentNoise.Get(), 0.0f, 1.0f);
    // The empty handle is what tells plainShakeRunning, and through it MakeCurrent, that no plain
    // shake is left to carry over.
    m_currentShakeRoutine = {};
}

void ScreenShaker::FollowLiveCamera()
{
    Engine::VirtualCamera* live = m_brain ? m_brain->live() : Engine::VirtualCamera::Live();
    if (live && live != m_currentNoise.Get())
    {
        OnCameraActivated(live);
    }
}

void ScreenShaker::MakeCurrent(Engine::VirtualCamera* next)
{
    Engine::VirtualCamera* previous = m_currentNoise.Get();
    if (next == previous)
    {
        return;
    }
    if (!previous)
    {
        // With no earlier channel to copy from, gains already set on the new one are cleared so it
        // starts still.
        SetNoise(next, 0.0f, 1.0f);
    }
    else
    {
        // A plain shake writes its gains only at its start and end, so the new channel must take
        // them over here. If the view switches 0.1 s into a 0.3 s shake of gain 2, the new camera
        // trembles at 2 for the remaining 0.2 s.
        SetNoise(next, previous->noiseAmplitudeGain, previous->noiseFrequencyGain);
        if (plainShakeRunning())
        {
            // The plain shake ends by resetting the current channel only; the one left behind must not
            // keep trembling if it becomes live again.
            SetNoise(previous, 0.0f, 1.0f);
        }
    }
    m_currentNoise = next;
}

void ScreenShaker::Forget(Engine::SceneObject* cameraObject)
{
    const Engine::ObjectId gone = cameraObject->Id();
    std::erase_if(m_cameraSetupList,
                  [gone](const ShakeCamera& record) { return record.virtualCameraObject.Id() == gone; });
}

void ScreenShaker::SetNoise(Engine::VirtualCamera* channel, float amplitude, float frequency)
{
    if (channel)
    {
        channel->noiseAmplitudeGain = amplitude;
        channel->noiseFrequencyGain = frequency;
    }
}

} // namespace Orvane
