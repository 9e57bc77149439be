#pragma once
// Draws the world with OpenGL 3.3 core into the bound framebuffer: the sky gradient with soft clouds
// that scroll as the main camera turns, the water plane at y = 0 (with a little of the sky in it and
// moving ripples), the foam of the nearest wakes over their own bounds, then every visible renderer with its
// mesh made by code (blend shape applied), lit by the scene's sun, fogged by the scene's settings, and last
// the soft decals (shadows, shallows, shore foam: materials of kDecalShader) over what is solid. With
// post-processing on, or when the main camera carries image filters, the world goes through an offscreen
// target and full-screen passes first. The canvas is drawn last and never graded. Needs a current context
// (GlContext). Cameras with a picture of its own draw first, each into its own offscreen target
// (RenderTarget.h), with their seen layers and background and without grade or filters; raw images show those
// textures.
//
//   GlContext context;  context.Create(540, 960, error);
//   GlRenderer renderer;  renderer.Initialize(error);
//   context.BindFramebuffer();  renderer.Render(runtime, GlRenderer::MainCamera(runtime), Time::seconds());
//   renderer.Snapshot(runtime, iconCamera, "icon-hull", 128, 128, Time::seconds());   // drawn once

#include "engine/render/GlCanvas.h"
#include "engine/render/GlOutlinePass.h"
#include "engine/render/GlParticles.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlRenderTargets.h"
#include "engine/math/Matrix4.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine
{

class Camera;
class Renderer;
class Runtime;
struct Material;
struct MeshData;
struct Vector3;

/// The GL scene renderer.
class GlRenderer
{
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the fixed geometry; false with `error` set on failure.
    bool Initialize(std::string& error);
    /// Draws one frame seen from `camera` (the sky alone when it is null) at `timeSeconds`: the
    /// cameras with a picture of its own into their targets, then the world, then the canvas. The world is
    /// left out when an opaque image of the canvas covers the whole screen.
    void Render(const Runtime& runtime, const Camera* camera, float timeSeconds);
    /// The canvas drawer (what it last prepared can be asked).
    const GlCanvas& canvas() const { return m_canvas; }
    /// True when the last world drawn went through an offscreen picture (only camera filters need one;
    /// the grade is applied by the world's own shaders).
    bool lastWorldOffscreen() const { return m_lastWorldOffscreen; }
    /// Draws every enabled camera with a picture of its own into its target, lowest depth first; leaves the
    /// bound framebuffer and viewport as they were. A camera with a side outside 1..CameraPictures::
    /// kMaxSide draws nothing and its texture is freed (one warning until its size is mended).
    void RenderTargetCameras(const Runtime& runtime, float timeSeconds);
    /// Draws `camera` once into the texture `name` of `width` x `height` pixels, kept until drawn again
    /// or released; leaves the bound framebuffer and viewport as they were, and the picture finished
    /// (it waits for GL). False when GL refused the target.
    bool Snapshot(const Runtime& runtime, const Camera& camera, const std::string& name, int width,
                  int height, float timeSeconds);
    /// Frees the texture `name` of a target camera or a snapshot; false when there was none.
    bool ReleaseTexture(const std::string& name) { return m_targets.Release(name); }
    /// The drawn textures by name (what raw images can show besides registered pictures).
    const GlRenderTargets& renderTargets() const { return m_targets; }
    /// Clears the bound framebuffer and draws the world (graded and filtered as set) into the
    /// camera's viewport; leaves that framebuffer bound with its full viewport.
    void RenderWorld(const Runtime& runtime, const Camera* camera, float timeSeconds);
    /// Draws the canvas over whatever the bound framebuffer holds, over its current viewport.
    void RenderCanvas(const Runtime& runtime);
    /// Makes `name` draw as `data` from now on, in place of the library's mesh of that name (GL context
    /// current). Blend-shape deltas that do not match the vertices one for one are ignored.
    void RegisterMesh(const std::string& name, const MeshData& data);
    /// The enabled camera tagged "MainCamera", else the first enabled camera, else null; cameras with a
    /// picture of its own never count.
    static const Camera* MainCamera(const Runtime& runtime);

private:
    struct GpuMesh
    {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    const GpuMesh& MeshFor(const std::string& name);
    static GpuMesh Upload(const MeshData& data);
    static void Free(GpuMesh& mesh);
    void CollectFilters(const Camera& camera);
    void DrawSky(const Matrix4& viewProj, const Vector3& cameraPos);
    /// The water, its wakes' foam and the sky, after the solid meshes, leaving the depth test as they
    /// want it.
    void DrawSea(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                 float timeSeconds);
    void DrawWater(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                   float timeSeconds);
    /// The foam of the nearest wakes, each over its own bounds only.
    void DrawWakes(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                   float timeSeconds);
    void DrawMeshes(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                    std::uint32_t layerMask, float timeSeconds);
    /// The soft decals DrawMeshes set aside, over everything solid.
    void DrawDecals(const Vector3& cameraPos, float timeSeconds, const Matrix4& viewProj);
    /// Draws what `camera` sees into `rect` of the bound framebuffer, whose background is already
    /// cleared where the camera shows a solid colour.
    void DrawView(const Runtime& runtime, const Camera& camera, const Matrix4& projection, const int rect[4],
                  float timeSeconds);
    /// Draws `camera` into the target `name`, all of it; false when GL refused the target.
    bool DrawIntoTarget(const Runtime& runtime, const Camera& camera, const std::string& name, int width,
                        int height, float timeSeconds);

    /// The camera's live outline filter, prepared for this frame, when it draws a depth-and-normals
    /// picture; else null.
    static const Material* OutlineFilter(const Camera& camera);

    unsigned m_skyProgram = 0, m_waterProgram = 0, m_litProgram = 0;
    unsigned m_litNormalsProgram = 0; // the lit meshes with their normals and distance beside the colour
    unsigned m_foamProgram = 0;       // one wake's foam over its bounds
    unsigned m_decalProgram = 0;      // soft decals: shadows, shallows, shore foam
    /// A mesh to draw once the view's meshes are sorted: by `order` (a decal's own order, a solid's
    /// distance squared).
    struct QueuedDraw
    {
        float order = 0.0f;
        const Renderer* renderer = nullptr;
        Matrix4 model;
    };
    std::vector<QueuedDraw> m_decals; // this view's, kept to reuse its storage
    /// This view's meshes, ordered by distance squared (-1: see-through), kept to reuse its storage.
    std::vector<QueuedDraw> m_solids;
    bool m_drawNormals = false; // while a view is drawn for the outline
    bool m_drawSea = false;     // the view's sea and sky go between its solid and see-through meshes
    GlOutlinePass m_outline;
    unsigned m_emptyVao = 0;
    GpuMesh m_water;
    std::map<std::string, GpuMesh> m_meshes;
    std::vector<const Material*> m_filters; // this frame's prepared image filters, kept to reuse its storage
    GlPostProcess m_post;
    bool m_lastWorldOffscreen = false;
    GlParticles m_particles;
    GlRenderTargets m_targets;                  // before the canvas, which reads it
    std::set<std::string> m_warnedTargets;      // target cameras whose size was refused, warned once
    std::vector<const Camera*> m_targetCameras; // this frame's, kept to reuse its storage
    GlCanvas m_canvas;                          // the UI over the picture
};

} // namespace Engine
