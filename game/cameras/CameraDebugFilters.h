#pragma once
// Two debug filters for the camera's final image: one outlines where neighbouring pixels differ by
// less than a contrast threshold, the other shows the picture in grey (or the pixels under a value
// threshold). The renderer asks each enabled filter to prepare its material before the full-screen pass.
//
//   auto* contrast = cameraObject->AddComponent<Orvane::Camera_ContrastDebug>();
//   if (contrast->PrepareFrame()) { /* draw the full-screen pass with *contrast->material */ }

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>

namespace Orvane
{

/// Flags low-contrast areas of the picture.
class Camera_ContrastDebug : public Engine::Component
{
public:
    static constexpr const char* kShaderName = "Hidden/ContrastDebugger";

    Camera_ContrastDebug() { SkipFrameHooks(); }
    /// Built at creation from kShaderName; without it the picture is left as it is.
    std::shared_ptr<Engine::Material> material;
    float m_threshold = 0.0f;
    std::int32_t m_width = 0;
    Engine::Color m_color = Engine::Color::White();

    /// Writes this frame's parameters into the material; false (picture untouched) without one.
    bool PrepareFrame();

protected:
    void Awake() override;
};

/// Shows the picture in grey, or the pixels under a threshold.
class Camera_GrayscaleDebug : public Engine::Component
{
public:
    static constexpr const char* kShaderName = "Hidden/GrayscaleDebugger";

    Camera_GrayscaleDebug() { SkipFrameHooks(); }
    /// Built at creation from kShaderName; without it the picture is left as it is.
    std::shared_ptr<Engine::Material> material;
    float m_threshold = 0.0f;
    float m_debug = 0.0f;

    /// Writes this frame's parameters into the material; false (picture untouched) without one.
    bool PrepareFrame();

protected:
    void Awake() override;
};

} // namespace Orvane
