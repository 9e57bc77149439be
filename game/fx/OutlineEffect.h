#pragma once
// A clean coloured outline around what a camera sees, found from the depth and normals of its picture
// (not from colours, so a skin of any colour outlines alike). Put it on a camera's object; the camera
// then also draws its depth-and-normals picture, only while the outline is enabled, so a camera
// without one pays nothing. The renderer runs it on cameras that draw into a picture of their own
// (the shop's preview), never as a pass over the whole level.
//
//   auto* outline = previewCamera->sceneObject().Add<Orvane::OutlineEffect>();
//   outline->m_camera = previewCamera;  outline->m_width = 3;  outline->m_color = gold;

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"

#include <cstdint>

namespace Orvane
{

/// Outlines the nearer shapes of the picture where depth jumps.
class OutlineEffect : public Engine::ImageEffect
{
public:
    static constexpr const char* kShaderName = "Hidden/OutlineDepth";

    // `material` (from ImageEffect) is built at creation from kShaderName.
    Engine::Ref<Engine::Camera> m_camera;
    /// Line width in pixels of the picture.
    std::int32_t m_width = 16;
    /// How much nearer (world units) a neighbour must be for a pixel to be on the line.
    float m_depthThreshold = 1.0f;
    /// How much more the threshold grows on surfaces seen edge-on.
    float m_thresholdScale = 4.0f;
    Engine::Color m_color = Engine::Color::Black();

    /// Writes this frame's parameters into the material; false (picture untouched) without one.
    bool PrepareFrame() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
