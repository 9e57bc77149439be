/*
 * Keeps the sky texture in step with the camera's rotation and switches post-processing by the
 * configuration. Enabling and theme setup both fetch the camera and the sky's tiling; the late
 * frame then turns yaw and pitch into two cached offsets, written to the render settings when one
 * changes. The sky work needs m_offsetSkyboxTexture set before one of those refreshes, since the
 * late frame relies on the camera found there.
 */
#include "game/cameras/OrvaneCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"
#include "game/app/ApplicationManager.h"
#include "game/app/ThemeManager.h"

#include <cmath>

namespace Orvane
{

void OrvaneCamera::OnCreate()
{
    m_subscriptions.Listen<&OrvaneCamera::InitOrvaneCamera>(ThemeManager::onSetupTheme(), this);
}

void OrvaneCamera::OnEnable()
{
    InitOrvaneCamera(ThemeProfile{});
}

void OrvaneCamera::InitOrvaneCamera(const ThemeProfile& /*theme*/)
{
    if (!m_offsetSkyboxTexture)
    {
        return;
    }
    m_camera = Find<Engine::Camera>();
    // The sky is a value owned by the render settings, so writing its offsets touches no shared asset.
    if (Engine::RenderSettings::Current().skyTiling)
    {
        m_skyboxTextureTiling = *Engine::RenderSettings::Current().skyTiling;
    }
}

void OrvaneCamera::OnStart()
{
    // Before the application is initialised this gives false, and the short circuit keeps config()
    // from being called.
    const bool enabled =
        ApplicationManager::isInitialized() && ApplicationManager::config().application.enablePostProcessing;
    Engine::RenderSettings::Current().postProcessing = enabled;
    if (Engine::SceneObject* volume = m_postProcessingVolume.Get())
    {
        volume->SetActive(enabled);
    }
}

void OrvaneCamera::OnLateFrame()
{
    // After the camera brain has placed the camera this frame, so the sky never lags a frame behind.
    if (!m_offsetSkyboxTexture)
    {
        return;
    }
    if (const Engine::Camera* camera = m_camera.Get())
    {
        UpdateSkyOffsets(*camera);
    }
    // Scrolling goes into its own field, so it adds to the camera's offsets without overwriting
    // them; it too needs m_offsetSkyboxTexture.
    if (m_waterfall)
    {
        Engine::RenderSettings::Current().skyPreOffset.y = Engine::Time::seconds() * m_waterfallSpeed;
    }
}

void OrvaneCamera::UpdateSkyOffsets(const Engine::Camera& camera)
{
    const Engine::Transform& self = camera.transform();
    float pitch = self.localAnglesDegrees().x;
    // Wraps to a signed angle so the sky doesn't jump at level: 350 becomes -10.
    if (pitch > 180.0f)
    {
        pitch -= 360.0f;
    }
    const float halfHorizontal =
        std::atan(std::tan(camera.fieldOfView * Engine::Math::PI / 180.0f * 0.5f) * camera.aspect());
    // halfHorizontal * 114.59156 is the whole horizontal field of view in degrees.
    const float x = self.anglesDegrees().y * m_skyboxTextureTiling.x / (halfHorizontal * 114.59156f);
    if (x != m_xOffset)
    {
        m_xOffset = x;
        PushOffsets();
    }
    // Turning by one full field of view shifts the texture by its tiling: pitch -10, tiling 1 and
    // a field of 60 give about 0.167.
    const float y = -(pitch * m_skyboxTextureTiling.y) / camera.fieldOfView;
    if (y != m_yOffset)
    {
        m_yOffset = y;
        PushOffsets();
    }
}

// While the sky follows a camera, the next late frame replaces this with the value from yaw.
void OrvaneCamera::SetXOffset(float value)
{
    if (value != m_xOffset)
    {
        m_xOffset = value;
        PushOffsets();
    }
}

void OrvaneCamera::SetYOffset(float value)
{
    if (value != m_yOffset)
    {
        m_yOffset = value;
        PushOffsets();
    }
}

void OrvaneCamera::PushOffsets()
{
    Engine::RenderSettings::Current().skyOffset = Engine::Vector4(m_xOffset, m_yOffset, 0.0f, 0.0f);
}

} // namespace Orvane
