#include "engine/render/CameraBlender.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Easing.h"

#include <cmath>

namespace Engine
{
namespace
{

/// Three sines of unrelated frequencies per axis with weights summing to 1: a tremble in [-1, 1]
/// that does not visibly repeat, and depends only on the phase (so replays shake identically).
float Wobble(float phase, float seed)
{
    return 0.5f * std::sin(phase * 1.00f + seed) + 0.3f * std::sin(phase * 2.37f + seed * 1.7f) +
           0.2f * std::sin(phase * 5.11f + seed * 2.9f);
}

Vector3 Wobble3(float phase, float seed)
{
    return {Wobble(phase, seed), Wobble(phase, seed + 11.0f), Wobble(phase, seed + 23.0f)};
}

} // namespace

VirtualCamera* CameraBlender::live() const
{
    return VirtualCamera::Live();
}

void CameraBlender::PlaceVirtualCamera(VirtualCamera& virtualCamera)
{
    Transform& placement = virtualCamera.transform();
    if (Transform* follow = virtualCamera.follow.Get())
    {
        // The virtual camera itself trails its target, so that a later blend starts from where it is.
        placement.SetPosition(follow->position() + virtualCamera.followOffset);
    }
    if (Transform* target = virtualCamera.lookAt.Get())
    {
        placement.LookAt(target->position());
    }
}

void CameraBlender::OnLateFrame()
{
    VirtualCamera* virtualCamera = VirtualCamera::Live();
    if (!virtualCamera)
    {
        // Nothing to look through: keep the last placement, without its tremble.
        m_liveCamera.Reset();
        m_blending = false;
        if (m_hasPose)
        {
            ApplyPose(nullptr);
        }
        return;
    }
    PlaceVirtualCamera(*virtualCamera);
    const Transform& placement = virtualCamera->transform();

    if (m_liveCamera.Get() != virtualCamera)
    {
        // Blend from the unshaken pose (mid-blend too), so a shake or a blend in progress never jumps.
        m_liveCamera = virtualCamera;
        m_blending = m_hasPose && blendSeconds > 0.0f;
        m_blendElapsedSeconds = 0.0f;
        m_blendFromPosition = m_basePosition;
        m_blendFromRotation = m_baseRotation;
        m_blendFromFieldOfView = m_baseFieldOfView;
    }
    else if (m_blending)
    {
        m_blendElapsedSeconds += Time::frameSeconds();
    }
    if (m_blending && m_blendElapsedSeconds >= blendSeconds)
    {
        m_blending = false;
    }

    if (m_blending)
    {
        const float t = EaseMath::Evaluate(Easing::InOutQuad, m_blendElapsedSeconds / blendSeconds);
        m_basePosition = Vector3::LerpFree(m_blendFromPosition, placement.position(), t);
        m_baseRotation = Quaternion::Slerp(m_blendFromRotation, placement.rotation(), t);
        m_baseFieldOfView =
            m_blendFromFieldOfView + (virtualCamera->fieldOfView - m_blendFromFieldOfView) * t;
    }
    else
    {
        m_basePosition = placement.position();
        m_baseRotation = placement.rotation();
        m_baseFieldOfView = virtualCamera->fieldOfView;
    }
    m_hasPose = true;
    ApplyPose(virtualCamera);
}

void CameraBlender::ApplyPose(const VirtualCamera* virtualCamera)
{
    Vector3 position = m_basePosition;
    Quaternion rotation = m_baseRotation;
    const float amplitude = virtualCamera ? virtualCamera->noiseAmplitudeGain : 0.0f;
    if (amplitude != 0.0f)
    {
        m_noisePhase += Time::frameSeconds() * virtualCamera->noiseFrequencyGain * 2.0f * EaseMath::kPi;
        // The tremble is measured in the camera's own axes, so it reads the same from any view.
        position += m_baseRotation * (Wobble3(m_noisePhase, 0.0f) * (amplitude * noisePositionUnits));
        rotation = m_baseRotation *
                   Quaternion::FromEuler(Wobble3(m_noisePhase, 5.0f) * (amplitude * noiseRotationDegrees));
    }
    Transform& self = transform();
    self.SetPosition(position);
    self.SetRotation(rotation);
    if (Camera* camera = Find<Camera>())
    {
        camera->fieldOfView = m_baseFieldOfView * lensScale;
    }
}

} // namespace Engine
