#pragma once
// Draws the particles of every playing particle system: each particle's path, colour and spin follow
// from its index and age alone (the renderer keeps no particle state), and all particles of one shape
// go to the GPU in a single instanced draw, since the software rasteriser pays dearly for each draw.
//
//   GlParticles particles;  particles.Initialize(error);
//   particles.Draw(runtime, viewProj, cameraPos, {sphere.vbo, sphere.count}, {box.vbo, box.count}, mask);

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class ParticleSystem;
class Runtime;
struct Vector3;

/// One particle as drawn: where, how turned and sized, and its colour.
struct ParticleInstance
{
    Matrix4 model;
    Color color;
};

/// The live particles of `system` at its current play time, appended to `out`: at most `maxCount`, and
/// none that have faded out. Repeatable: the same system at the same time gives the same particles.
void CollectParticles(const ParticleSystem& system, int maxCount, std::vector<ParticleInstance>& out);

/// The GL pass for particles (needs a current context).
class GlParticles
{
public:
    /// A mesh already on the GPU in the world renderer's vertex layout.
    struct MeshBuffer
    {
        unsigned vbo = 0;
        int count = 0;
    };

    GlParticles() = default;
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    /// Compiles the instanced shader; false with `error` set on failure.
    bool Initialize(std::string& error);
    /// Draws round puffs with `sphere` and tumbling flakes with `flake`, blended over the picture: the
    /// systems on the layers of `layerMask` (a bit a layer) only.
    void Draw(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos, MeshBuffer sphere,
              MeshBuffer flake, std::uint32_t layerMask = 0xFFFFFFFFu);

private:
    struct Batch
    {
        unsigned vao = 0;
        unsigned meshVbo = 0; // the mesh the vertex array was made for
        std::vector<float> packed;
    };
    void DrawBatch(Batch& batch, MeshBuffer mesh, const std::vector<ParticleInstance>& instances);

    unsigned m_program = 0, m_instanceVbo = 0;
    Batch m_puffs, m_flakes;
    std::vector<ParticleInstance> m_puffInstances, m_flakeInstances; // kept to reuse their storage
};

} // namespace Engine
