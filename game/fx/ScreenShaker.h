#pragma once
// Screen shakes through the noise channel of whichever virtual camera is live. The shaker sits on the
// main camera next to its CameraBlender; the brain turns the live camera's noise gains into a tremble.
//
//   shaker->Shake(Orvane::ShakePreset::Hard);          // eased from gain 3 to 0 over 0.5 s
//   shaker->Shake(2.0f, 0.3f, 4.0f);                    // plain: gain 2 for 0.3 s, then off
//
// A weaker shake never cuts a stronger one that is still above it. When the view moves to another
// virtual camera, the running shake moves with it.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraBlender.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvane
{

/// The named shakes.
enum class ShakePreset : std::int32_t
{
    Light = 0,
    Subtle = 1,
    Hard = 2,
    Explosion = 3
};

/// What a preset means. No easing: a plain shake (full gain for the duration, then off).
struct ShakeSettings
{
    float gain = 1.0f;
    float durationSeconds = 1.0f;
    std::optional<Engine::Easing> ease;
    float frequency = 1.0f;
};

/// A virtual camera already given a noise channel. In this engine the channel is the virtual camera's
/// own pair of noise gains, so both handles name the same camera.
struct ShakeCamera
{
    Engine::Ref<Engine::SceneObject> virtualCameraObject;
    Engine::Ref<Engine::VirtualCamera> noiseChannel;
};

/// Drives camera noise for shakes; one per main camera.
class ScreenShaker : public Engine::Component
{
public:
    /// Global multiplier of every shake's gain.
    float m_masterGain = 1.0f;

    /// The settings of a preset; a value outside the enum gives gain 1, 1 s, no easing, frequency 1.
    static ShakeSettings ReadPreset(ShakePreset preset);

    /// Plain shake: amplitude m_masterGain × gain at `frequency` for `durationSeconds`, then (0, 1).
    /// Ignored while the live channel is already stronger.
    void Shake(float gain, float durationSeconds, float frequency);
    /// Eased shake: amplitude from m_masterGain × gain down to 0 over `durationSeconds` along `ease`;
    /// frequency back to 1 at the end. Ignored while the live channel is already stronger.
    void Shake(float gain, float durationSeconds, Engine::Easing ease, float frequency);
    /// The preset's shake (plain or eased as its row says).
    void Shake(ShakePreset preset);
    /// The preset's shake with `overrideGain` in place of its gain.
    void Shake(ShakePreset preset, float overrideGain);
    /// Stops the running shake and sets the live channel to amplitude 0, frequency 1.
    void CancelShake();
    /// Forgets every camera set up so far (their channels keep their values).
    void ClearCameraList();

    /// Makes `camera` the shaken one, setting it up on first sight; the brain's switch of live camera
    /// calls it (the shaker also checks the live camera every frame). nullptr is ignored.
    void OnCameraActivated(Engine::VirtualCamera* camera);

    /// The channel shakes write to, or nullptr before any virtual camera was live.
    Engine::VirtualCamera* currentNoise() const { return m_currentNoise.Get(); }
    /// Cameras set up so far.
    const std::vector<ShakeCamera>& cameraSetupList() const { return m_cameraSetupList; }
    /// True while a plain shake waits for its end.
    bool plainShakeRunning() const { return !m_currentShakeRoutine.IsNull(); }

protected:
    void OnCreate() override;
    void OnFrame() override { FollowLiveCamera(); }
    void OnLateFrame() override { FollowLiveCamera(); }

private:
    /// Applies the step-2 rule and cancels the running shake; false when the new shake must not start.
    bool BeginShake(float total);
    Engine::Routine PlainShakeRoutine(float total, float durationSeconds, float frequency);
    void FollowLiveCamera();
    void MakeCurrent(Engine::VirtualCamera* next);
    void Forget(Engine::SceneObject* cameraObject);
    static void SetNoise(Engine::VirtualCamera* channel, float amplitude, float frequency);

    Engine::Ref<Engine::CameraBlender> m_brain;
    std::vector<ShakeCamera> m_cameraSetupList;
    Engine::Ref<Engine::VirtualCamera> m_currentNoise;
    Engine::RoutineHandle m_currentShakeRoutine;
    Engine::TweenHandle m_currentShakeTween;
};

} // namespace Orvane
