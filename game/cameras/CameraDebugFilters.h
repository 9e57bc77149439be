#pragma once
// Two debug filters for the camera's final image: one outlines where neighbouring pixels differ by
// less than a contrast threshold, the other shows the picture in grey (or, with `m_debug` above 0.5,
// black where the grey is under the threshold and white elsewhere). The renderer asks each enabled
// filter to prepare its material before its full-screen pass.
//
//   auto* contrast = cameraObject->Add<Orvane::Camera_ContrastDebug>();
//   if (contrast->PrepareFrame()) { /* draw the full-screen pass with *contrast->material */ }

#include "engine/math/Color.h"
#include "engine/render/ImageEffect.h"

#include <cstdint>

namespace Orvane
{

/// Flags low-contrast areas of the picture.
class Camera_ContrastDebug : public Engine::ImageEffect
{
public:
    static constexpr const char* kShaderName = "Hidden/ContrastDebugger";

    // `material` (from ImageEffect) is built at creation from kShaderName.
    float m_threshold = 0.0f;
    std::int32_t m_width = 0;
    Engine::Color m_color = Engine::Color::White();

    /// Writes this frame's parameters into the material; false (picture untouched) without one.
    bool PrepareFrame() override;

protected:
    void OnCreate() override;
};

/// Shows the picture in grey, or the pixels under a threshold.
class Camera_GrayscaleDebug : public Engine::ImageEffect
{
public:
    static constexpr const char* kShaderName = "Hidden/GrayscaleDebugger";

    // `material` (from ImageEffect) is built at creation from kShaderName.
    float m_threshold = 0.0f;
    float m_debug = 0.0f;

    /// Writes this frame's parameters into the material; false (picture untouched) without one.
    bool PrepareFrame() override;

protected:
    void OnCreate() override;
};

} // namespace Orvane
