#pragma once
// Draws the world with OpenGL 3.3 core into the bound framebuffer: the sky gradient, the water plane
// at y = 0, then every visible renderer with its mesh made by code, lit by a fixed sun, fogged by the
// scene's settings. Needs a current context (GlContext).
//
//   GlContext context;  context.Create(540, 960, error);
//   GlRenderer renderer;  renderer.Initialize(error);
//   context.BindFramebuffer();  renderer.Render(runtime, GlRenderer::MainCamera(runtime), Time::time());

#include "engine/render/GlCanvas.h"

#include <map>
#include <string>

namespace Engine
{

class Camera;
class Runtime;
struct Matrix4x4;
struct Vector3;

/// The GL scene renderer.
class GlRenderer
{
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the fixed geometry; false with `error` set on failure.
    bool Initialize(std::string& error);
    /// Draws one frame seen from `camera` (the sky alone when it is null) at `timeSeconds`.
    void Render(const Runtime& runtime, const Camera* camera, float timeSeconds);
    /// The enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static const Camera* MainCamera(const Runtime& runtime);

private:
    struct GpuMesh
    {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    const GpuMesh& MeshFor(const std::string& name);
    bool SetCameraViewport(const Camera& camera, const int full[4]);
    void DrawSky(const Matrix4x4& viewProj, const Vector3& cameraPos);
    void DrawWater(const Matrix4x4& viewProj, const Vector3& cameraPos, float timeSeconds);
    void DrawMeshes(const Runtime& runtime, const Matrix4x4& viewProj, const Vector3& cameraPos);
    void DrawParticles(const Runtime& runtime, int colorLocation, int modelLocation, int normalLocation);

    unsigned m_skyProgram = 0, m_waterProgram = 0, m_litProgram = 0;
    unsigned m_emptyVao = 0;
    GpuMesh m_water;
    std::map<std::string, GpuMesh> m_meshes;
    GlCanvas m_canvas; // the UI over the picture
};

} // namespace Engine
