#pragma once
// Puts the main camera where the live virtual camera is (the enabled one with the highest priority):
// trailing its follow target at its offset and turned to its look-at target, or at its own pose.
// When the live camera changes, the main camera eases from where it was to the new placement
// (position, rotation and field of view) over blendSeconds. The live camera's noise channel adds a
// repeatable tremble on top of an unshaken base pose, so a shake never drifts the camera.
//
//   mainCameraObject->Add<Engine::CameraBlender>();     // next to the Camera component
//   play->noiseAmplitudeGain = 1.0f; play->noiseFrequencyGain = 2.0f;   // shake while set

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

class Camera;
class VirtualCamera;

/// Sits on the object of the main camera.
class CameraBlender : public Component
{
public:
    /// Seconds (game time) a change of live camera takes to ease in; 0 or less cuts at once.
    float blendSeconds = 1.0f;
    /// Largest positional tremble per axis, in world units, at an amplitude gain of 1.
    float noisePositionUnits = 0.15f;
    /// Largest rotational tremble per axis, in degrees, at an amplitude gain of 1.
    float noiseRotationDegrees = 1.5f;
    /// Multiplies the field of view the virtual cameras give (a screen taller than the framing widens
    /// the lens this way).
    float lensScale = 1.0f;

    /// The virtual camera the picture is taken from this frame, or nullptr.
    VirtualCamera* live() const;
    /// True while the camera is easing from one virtual camera to the next.
    bool isBlending() const { return m_blending; }
    /// The pose the camera has before the tremble is added (its transform carries the shaken pose).
    Vector3 basePosition() const { return m_basePosition; }
    /// See basePosition().
    Quaternion baseRotation() const { return m_baseRotation; }

protected:
    void OnLateFrame() override;

private:
    /// Moves the live camera onto its follow target and turns it to its look-at target.
    static void PlaceVirtualCamera(VirtualCamera& virtualCamera);
    /// Writes the base pose plus the tremble of `virtualCamera` (none when nullptr) to the transform.
    void ApplyPose(const VirtualCamera* virtualCamera);

    Ref<VirtualCamera> m_liveCamera;
    bool m_hasPose = false;
    Vector3 m_basePosition = Vector3::Zero();
    Quaternion m_baseRotation = Quaternion::Identity();
    float m_baseFieldOfView = 60.0f;

    bool m_blending = false;
    float m_blendElapsedSeconds = 0.0f;
    Vector3 m_blendFromPosition = Vector3::Zero();
    Quaternion m_blendFromRotation = Quaternion::Identity();
    float m_blendFromFieldOfView = 60.0f;

    /// Noise phase: advances with game time times the frequency gain, so the tremble is repeatable.
    float m_noisePhase = 0.0f;
};

} // namespace Engine
