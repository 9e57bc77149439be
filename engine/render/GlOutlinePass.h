#pragma once
// The outline filter of a camera that asks for a depth-and-normals picture: its view is drawn into an
// offscreen colour target beside a second one holding each pixel's view-space normal and distance,
// then one full-screen pass paints `color` on the pixels that lie next to something nearer by more
// than the depth threshold (raised where a surface is seen at a grazing angle), so a silhouette gets a
// clean line of `width` pixels just outside it. Only cameras with the filter pay for any of it. Needs
// a current GL context.
//
//   if (outline.Begin(512, 512, backdrop)) { /* draw the view with the normals program */ }
//   outline.Finish(targetFramebuffer, *material, inverseProjection, farClip);

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

#include <string>

namespace Engine
{

struct Material;

/// Offscreen colour + normals-and-depth targets and the outline pass over them.
class GlOutlinePass
{
public:
    /// Shader name of the outline filter's material.
    static constexpr const char* kShader = "Hidden/OutlineDepth";

    GlOutlinePass() = default;
    ~GlOutlinePass();
    GlOutlinePass(const GlOutlinePass&) = delete;
    GlOutlinePass& operator=(const GlOutlinePass&) = delete;

    /// Compiles the pass; false with `error` set on failure.
    bool Initialize(std::string& error);
    /// Binds the offscreen targets (`width` x `height`, remade when the size changes) with both colour
    /// outputs, the picture cleared to `backdrop` and the normals to "nothing, far away". False when GL
    /// refuses them: nothing is bound and the caller draws its view without the outline.
    bool Begin(int width, int height, const Color& backdrop);
    /// Paints the outlined picture over all of `destination` (a framebuffer of Begin's size), reading
    /// the material's "_Width" (pixels), "_DepthThreshold" (world units), "_ThresholdScale" and colour;
    /// `clipToView` turns clip coordinates into view space, `farClip` is the depth stored as 1.
    void Finish(unsigned destination, const Material& material, const Matrix4& clipToView, float farClip);

private:
    bool Allocate(int width, int height);
    void Free();

    unsigned m_program = 0, m_vao = 0;
    unsigned m_framebuffer = 0, m_color = 0, m_normals = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
    bool m_failed = false;
};

} // namespace Engine
