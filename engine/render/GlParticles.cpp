/*
 * Rebuilds the visible particles from the play time on each draw and sends them to the GPU as
 * instances of two meshes. CollectParticles works out which particle numbers are alive and
 * computes a matrix and colour for each from its number and age. GlParticles::Draw gathers these
 * into one list for puffs and one for flakes, sets the shared shader state, and DrawBatch packs
 * and draws each list. Both batches use the same program and instance buffer, so Initialize has to
 * succeed before anything is drawn.
 */
#include "engine/render/GlParticles.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/detail/GlShader.h"
#include "engine/render/ParticleSystem.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr int kMaxParticlesPerSystem = 256;
// Sixteen matrix floats plus four for colour. DrawBatch's packing order, its attribute offsets and
// the shader's inputs 4 to 8 all depend on this layout.
constexpr int kFloatsPerInstance = 20; // the model matrix's four columns, then the colour

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec4 vTint;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // Flakes are scaled unevenly: their normals need the inverse transpose.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vTint = aTint;
    gl_Position = uViewProj * world;
}
)";

const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec4 vTint;
out vec4 oColor;
void main()
{
    oColor = LitSurface(vNormal, vWorld, vColor, vTint);
    oColor.rgb = Graded(oColor.rgb);
}
)";

// A repeatable pseudo-random value in 0..1 for particle `index` of a system, so a particle keeps its
// direction from frame to frame without the renderer storing any.
float Hash(unsigned index, unsigned salt)
{
    // Unsigned overflow simply wraps, which the mixing relies on. Without the added 1, index 0
    // with salt 0 would stay 0 through every step.
    unsigned x = index * 747796405u + salt * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Keeps 24 bits, which a float holds exactly. The result can reach 1.0 itself, so code that
    // turns it into an index has to allow for that.
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}
} // namespace

void CollectParticles(const ParticleSystem& system, int maxCount, std::vector<ParticleInstance>& out)
{
    const ParticleSystem::Settings& settings = system.settings;
    const float lifetime = settings.startLifetime;
    if (!system.isPlaying() || lifetime <= 0.0f)
    {
        return;
    }
    const float now = system.playTime();
    const Vector3 origin = system.transform().position();
    // With no rate the last number is -1 and the first is 0, so the streaming loop never runs and
    // never divides by the rate.
    const int streamed =
        settings.rateOverTime > 0.0f ? static_cast<int>(std::floor(now * settings.rateOverTime)) : -1;
    // The streamed particles still alive are the last lifetime * rate ones.
    const int firstStreamed =
        settings.rateOverTime > 0.0f
            ? std::max(0, static_cast<int>(std::floor((now - lifetime) * settings.rateOverTime)))
            : 0;
    int taken = 0;
    // Turns one number and birth time into an instance, or skips it when it is unborn, expired or
    // over the limit. Each use of Hash takes its own salt, so that direction, start, colour and
    // spin vary independently; changing a salt changes how existing effects look.
    auto add = [&](unsigned id, float born)
    {
        const float age = now - born;
        if (age < 0.0f || age > lifetime || taken >= maxCount)
        {
            return;
        }
        // Counted before the fade test, so a particle dropped for being transparent still uses up
        // one place.
        ++taken;
        // Picks a height u in -1..1 and an angle around the vertical axis, which spreads
        // directions evenly over the sphere. For u = 0.6 the ring radius is 0.8, giving a vector
        // of length 1.
        const float u = Hash(id, 1) * 2.0f - 1.0f, a = Hash(id, 2) * 6.2831853f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - u * u));
        Vector3 direction{ring * std::cos(a), u, ring * std::sin(a)};
        // A cone keeps at most 0.4 sideways for 1 upward, so it opens about 22 degrees from the
        // vertical. A circle drops the height, and normalising then leaves a level direction.
        if (settings.shape == "Cone" || settings.shape == "Circle")
        {
            direction =
                Vector3{direction.x * 0.4f, settings.shape == "Cone" ? 1.0f : 0.0f, direction.z * 0.4f}
                    .Normalized();
        }
        const Vector3 start = origin + direction * (settings.shapeRadius * Hash(id, 3));
        // The position is computed directly from the age, not stepped, so the frame rate does not
        // affect the path. At age 2 with a gravity modifier of 1, the drop is 0.5 * 9.81 * 4 =
        // 19.62.
        Vector3 position = start + direction * (settings.startSpeed * age);
        position.y -= 0.5f * 9.81f * settings.gravityModifier * age * age;
        // The remainder keeps the index inside the palette even for a hash of 1.0. With three
        // colours, a hash of 0.5 gives 32767 % 3 = 1, the second one.
        const Color base =
            settings.palette.empty()
                ? settings.startColor
                : settings
                      .palette[static_cast<std::size_t>(Hash(id, 4) * 65535.0f) % settings.palette.size()];
        const Color color = base * settings.colorOverLifetime.Evaluate(age / lifetime);
        if (color.a <= 0.01f)
        {
            return;
        }
        // Used as the scale, so a mesh reaching 1 unit from its centre comes out startSize across.
        // Flakes turn 200 to 500 degrees a second about one axis and 150 to 400 about another.
        const float half = settings.startSize * 0.5f;
        // Round puffs by default; flat flakes that tumble for confetti and the like.
        const Matrix4 model =
            settings.flakes ? Matrix4::TRS(position,
                                           Quaternion::FromEuler(
                                               Hash(id, 5) * 360.0f + age * (200.0f + 300.0f * Hash(id, 6)),
                                               Hash(id, 7) * 360.0f, age * (150.0f + 250.0f * Hash(id, 8))),
                                           Vector3{half, half * 0.6f, half * 0.08f})
                            : Matrix4::TRS(position, Quaternion::Identity(), Vector3::One() * half);
        out.push_back({model, color});
    };
    // Burst particles go first, so when the limit is reached it is the newest streamed ones that
    // are left out.
    for (int i = 0; i < settings.burstCount; ++i)
    {
        // The top bit keeps burst numbers apart from streamed ones; otherwise burst particle 0 and
        // streamed particle 0 would hash to the same path.
        add(static_cast<unsigned>(i) | 0x80000000u, 0.0f);
    }
    for (int i = firstStreamed; i <= streamed; ++i)
    {
        add(static_cast<unsigned>(i), static_cast<float>(i) / settings.rateOverTime);
    }
}

GlParticles::~GlParticles()
{
    // Only when GL was loaded: a pass that never initialised has nothing to free.
    if (!glDeleteProgram)
    {
        return;
    }
    if (m_program)
    {
        glDeleteProgram(m_program);
    }
    for (Batch* batch : {&m_puffs, &m_flakes})
    {
        if (batch->vao)
        {
            glDeleteVertexArrays(1, &batch->vao);
        }
    }
    if (m_instanceVbo)
    {
        glDeleteBuffers(1, &m_instanceVbo);
    }
}

bool GlParticles::Initialize(std::string& error)
{
    // The version directive has to come before the rest of the shader, so it is put ahead of the
    // lighting code, which in turn must precede the fragment body that calls it.
    m_program = LinkShaderProgram(
        kVertex, std::string("#version 330 core\n") + LightingShaderCode() + kFragment, error);
    if (!m_program)
    {
        error = "particle " + error;
        return false;
    }
    glGenBuffers(1, &m_instanceVbo);
    return true;
}

// Returns before changing any GL state when there is nothing to show. Otherwise blending is left
// on, and depth testing and writing stay as the caller set them.
void GlParticles::Draw(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                       MeshBuffer sphere, MeshBuffer flake, std::uint32_t layerMask)
{
    if (!m_program)
    {
        return;
    }
    // Clearing keeps the capacity, so steady scenes settle into drawing without new allocations
    // for these lists.
    m_puffInstances.clear();
    m_flakeInstances.clear();
    for (const ParticleSystem* system : runtime.FindEvery<ParticleSystem>())
    {
        // Bit n of the mask stands for layer n: a mask of 8 passes layer 3 only. The shift needs a
        // layer from 0 to 31.
        if (((layerMask >> system->sceneObject().layer()) & 1u) == 0)
        {
            continue;
        }
        CollectParticles(*system, kMaxParticlesPerSystem,
                         system->settings.flakes ? m_flakeInstances : m_puffInstances);
    }
    if (m_puffInstances.empty() && m_flakeInstances.empty())
    {
        return;
    }
    glUseProgram(m_program);
    glUniformMatrix4fv(glGetUniformLocation(m_program, "uViewProj"), 1, GL_FALSE, viewProj.Data());
    SetLightingUniforms(m_program, cameraPos);
    glEnable(GL_BLEND);
    // Coverage adds up in alpha, so a see-through target keeps the puffs it shows.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatch(m_puffs, sphere, m_puffInstances);
    DrawBatch(m_flakes, flake, m_flakeInstances);
    glBindVertexArray(0);
}

void GlParticles::DrawBatch(Batch& batch, MeshBuffer mesh, const std::vector<ParticleInstance>& instances)
{
    if (instances.empty() || !mesh.vbo || mesh.count <= 0)
    {
        return;
    }
    // A vertex array remembers the buffer that was bound when each pointer was set, so a different
    // mesh buffer means setting the pointers again.
    if (!batch.vao || batch.meshVbo != mesh.vbo)
    {
        // The mesh's own layout (twelve floats a vertex: position, normal, colour, blend delta) for the
        // per-vertex inputs, the instance buffer for the rest.
        if (!batch.vao)
        {
            glGenVertexArrays(1, &batch.vao);
        }
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        for (unsigned attribute = 0; attribute < 3; ++attribute)
        {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(
                attribute, 3, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute * 3 * sizeof(float))));
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        for (unsigned column = 0; column < 5; ++column)
        {
            // Location 3 is skipped because the mesh's fourth group, the blend delta, is not read
            // here. Columns 0 to 3 go to locations 4 to 7, and the colour to 8, starting 64 bytes
            // in.
            const unsigned attribute = 4 + column;
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(
                attribute, 4, GL_FLOAT, GL_FALSE, kFloatsPerInstance * sizeof(float),
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(column * 4 * sizeof(float))));
            // Moves this input on once per instance; without it each vertex of the mesh would take
            // a different particle's data.
            glVertexAttribDivisor(attribute, 1);
        }
        batch.meshVbo = mesh.vbo;
    }
    batch.packed.clear();
    for (const ParticleInstance& instance : instances)
    {
        batch.packed.insert(batch.packed.end(), instance.model.Data(), instance.model.Data() + 16);
        batch.packed.insert(batch.packed.end(),
                            {instance.color.r, instance.color.g, instance.color.b, instance.color.a});
    }
    glBindVertexArray(batch.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // Both batches refill the same buffer. GL lets a draw already issued keep the data it was
    // given, so the flakes do not disturb the puffs, and the vertex arrays still refer to the
    // buffer by name after its storage is replaced.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.packed.size() * sizeof(float)),
                 batch.packed.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(instances.size()));
}

} // namespace Engine
