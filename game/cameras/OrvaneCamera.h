#pragma once
// The main camera's own settings: post-processing switched by the configuration, the depth texture,
// and a sky texture that turns with the camera (and may scroll down like a waterfall), so the sky
// reads as far away while the camera pans and tilts.
//
//   auto* orvane = cameraObject->Add<Orvane::OrvaneCamera>();   // after the CameraBlender
//   orvane->m_offsetSkyboxTexture = true;

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "game/app/ThemeProfile.h"

namespace Orvane
{

/// Sits on the main camera's object, next to its Camera.
class OrvaneCamera : public Engine::Component
{
public:
    /// The post-processing volume, set active exactly when the configuration enables post-processing
    /// (the camera's own post-processing switch is Engine::RenderSettings::Current().postProcessing).
    Engine::Ref<Engine::SceneObject> m_postProcessingVolume;
    /// Whether the camera renders a depth texture (kept for the renderer; nothing draws with it yet).
    bool m_renderDepth = true;
    /// The sky texture follows the camera's rotation.
    bool m_offsetSkyboxTexture = false;
    /// The sky texture also scrolls vertically over time.
    bool m_waterfall = false;
    float m_waterfallSpeed = 0.0f;

    /// Handler of ThemeManager::onSetupTheme (the theme is not read): finds the camera and takes the
    /// sky's tiling when the sky follows the camera.
    void InitOrvaneCamera(const ThemeProfile& theme);
    /// Current horizontal sky texture offset.
    float XOffset() const { return m_xOffset; }
    /// Stores a changed offset and pushes both offsets to the sky.
    void SetXOffset(float value);
    /// Current vertical sky texture offset.
    float YOffset() const { return m_yOffset; }
    /// Stores a changed offset and pushes both offsets to the sky.
    void SetYOffset(float value);
    /// The sky's tiling as read by the last InitOrvaneCamera ((0, 0) when the sky has none).
    Engine::Vector2 skyboxTextureTiling() const { return m_skyboxTextureTiling; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    void PushOffsets();
    void UpdateSkyOffsets(const Engine::Camera& camera);

    Engine::Ref<Engine::Camera> m_camera;
    Engine::Vector2 m_skyboxTextureTiling{0.0f, 0.0f};
    float m_xOffset = 0.0f;
    float m_yOffset = 0.0f;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_subscriptions;
};

} // namespace Orvane
