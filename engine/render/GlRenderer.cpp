#include "engine/render/GlRenderer.h"

#include "engine/render/GlShader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine
{
namespace
{
// Shared by the water and the meshes so fog and sun agree.
const char* const kCommon = R"(
uniform vec3 uSun;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
vec3 ApplyFog(vec3 color, vec3 worldPos)
{
    if (uFog == 0) return color;
    float d = distance(worldPos, uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop, uHorizon, uBottom;
void main()
{
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uBottom, pow(clamp(-dir.y, 0.0, 1.0), 0.6));
    oColor = vec4(c, 1.0);
}
)";

const char* const kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec3 vWorld;
void main()
{
    // The plane follows the camera so it never ends.
    vec3 p = vec3(aPos.x + uCameraPos.x, 0.0, aPos.z + uCameraPos.z);
    vWorld = p;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kWaterFragment = R"(
in vec3 vWorld;
out vec4 oColor;
uniform float uTime;
uniform vec3 uHorizon;
void main()
{
    vec2 p = vWorld.xz;
    vec3 n = normalize(vec3(0.06 * sin(p.x * 0.35 + uTime * 1.1) + 0.04 * sin((p.x + p.y) * 0.8 - uTime * 1.7),
                            1.0,
                            0.06 * cos(p.y * 0.3 + uTime * 0.9) + 0.04 * cos((p.x - p.y) * 0.7 + uTime * 1.3)));
    float d = distance(vWorld, uCameraPos);
    vec3 nearColor = vec3(0.22, 0.68, 0.72);
    vec3 deepColor = vec3(0.05, 0.36, 0.52);
    vec3 c = mix(nearColor, deepColor, smoothstep(5.0, 70.0, d));
    float light = 0.75 + 0.35 * max(dot(n, uSun), 0.0);
    vec3 toEye = normalize(uCameraPos - vWorld);
    float glint = pow(max(dot(reflect(-uSun, n), toEye), 0.0), 40.0);
    c = c * light + vec3(glint * 0.35);
    // Far water fades into the horizon even without fog, so the edge of the plane never shows.
    c = mix(c, uHorizon, smoothstep(120.0, 600.0, d));
    oColor = vec4(ApplyFog(c, vWorld), 1.0);
}
)";

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main()
{
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
out vec4 oColor;
uniform vec4 uColor;
void main()
{
    vec3 n = normalize(vNormal);
    // Faces are drawn from both sides: light the side that is seen.
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    float lambert = max(dot(n, uSun), 0.0);
    vec3 c = uColor.rgb * vColor * (0.5 + 0.6 * lambert);
    oColor = vec4(ApplyFog(c, vWorld), uColor.a);
}
)";

// A repeatable pseudo-random value in 0..1 for particle `index` of a system, so a particle keeps its
// direction from frame to frame without the renderer storing any.
float Hash(unsigned index, unsigned salt)
{
    unsigned x = index * 747796405u + salt * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

int Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

void SetVec3(unsigned program, const char* name, const Vector3& v) { glUniform3f(Uniform(program, name), v.x, v.y, v.z); }
void SetColor3(unsigned program, const char* name, const Color& c) { glUniform3f(Uniform(program, name), c.r, c.g, c.b); }
void SetMatrix(unsigned program, const char* name, const Matrix4x4& m)
{
    glUniformMatrix4fv(Uniform(program, name), 1, GL_FALSE, m.Data());
}

void SetLighting(unsigned program, const Vector3& cameraPos)
{
    // A fixed sun high behind the camera's usual side, so boats seen from above are lit.
    SetVec3(program, "uSun", Vector3{0.35f, 0.85f, -0.4f}.normalized());
    SetVec3(program, "uCameraPos", cameraPos);
    glUniform1i(Uniform(program, "uFog"), RenderSettings::fog ? 1 : 0);
    SetColor3(program, "uFogColor", RenderSettings::fogColor);
    glUniform2f(Uniform(program, "uFogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
}
} // namespace

GlRenderer::~GlRenderer()
{
    // Only when GL was loaded: a renderer that never initialised has nothing to free.
    if (!glDeleteProgram)
    {
        return;
    }
    for (unsigned program : {m_skyProgram, m_waterProgram, m_litProgram})
    {
        if (program)
        {
            glDeleteProgram(program);
        }
    }
    auto free = [](GpuMesh& mesh) {
        if (mesh.vao)
        {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
        }
    };
    free(m_water);
    for (auto& [name, mesh] : m_meshes)
    {
        free(mesh);
    }
    if (m_emptyVao)
    {
        glDeleteVertexArrays(1, &m_emptyVao);
    }
}

bool GlRenderer::Initialize(std::string& error)
{
    const std::string header = std::string("#version 330 core\n") + kCommon;
    m_skyProgram = LinkShaderProgram(kSkyVertex, kSkyFragment, error);
    m_waterProgram = m_skyProgram ? LinkShaderProgram(kWaterVertex, header + kWaterFragment, error) : 0;
    m_litProgram = m_waterProgram ? LinkShaderProgram(kLitVertex, header + kLitFragment, error) : 0;
    if (!m_litProgram)
    {
        return false;
    }
    glGenVertexArrays(1, &m_emptyVao);

    // The water: a big square around the origin, moved under the camera by its shader.
    const float size = 1500.0f;
    const float quad[] = {-size, 0, -size, size, 0, -size, size, 0, size, -size, 0, -size, size, 0, size, -size, 0, size};
    glGenVertexArrays(1, &m_water.vao);
    glBindVertexArray(m_water.vao);
    glGenBuffers(1, &m_water.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_water.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    m_water.count = 6;
    glBindVertexArray(0);
    return true;
}

const GlRenderer::GpuMesh& GlRenderer::MeshFor(const std::string& name)
{
    auto it = m_meshes.find(name);
    if (it != m_meshes.end())
    {
        return it->second;
    }
    const MeshData data = MeshLibrary::Make(name);
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    static_assert(sizeof(MeshVertex) == 9 * sizeof(float), "vertices upload as nine packed floats");
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    for (unsigned attribute = 0; attribute < 3; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute * 3 * sizeof(float))));
    }
    glBindVertexArray(0);
    mesh.count = static_cast<int>(data.vertices.size());
    return m_meshes.emplace(name, mesh).first->second;
}

const Camera* GlRenderer::MainCamera(const Runtime& runtime)
{
    const Camera* first = nullptr;
    for (const Camera* camera : runtime.FindObjectsOfType<Camera>())
    {
        if (camera->gameObject().tag() == "MainCamera")
        {
            return camera;
        }
        if (!first)
        {
            first = camera;
        }
    }
    return first;
}

void GlRenderer::Render(const Runtime& runtime, const Camera* camera, float timeSeconds)
{
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Outside the camera's viewport (letterbox bars) the picture is black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint full[4] = {};
    glGetIntegerv(GL_VIEWPORT, full);
    if (!camera || !SetCameraViewport(*camera, full))
    {
        return;
    }
    const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const Vector3 cameraPos = camera->transform().position();
    DrawSky(viewProj, cameraPos);
    DrawWater(viewProj, cameraPos, timeSeconds);
    DrawMeshes(runtime, viewProj, cameraPos);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glViewport(full[0], full[1], full[2], full[3]);
    m_canvas.Render(runtime);
}

bool GlRenderer::SetCameraViewport(const Camera& camera, const int full[4])
{
    const auto clampUnit = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    const float x0 = clampUnit(camera.viewportX), y0 = clampUnit(camera.viewportY);
    const float x1 = clampUnit(camera.viewportX + camera.viewportWidth);
    const float y1 = clampUnit(camera.viewportY + camera.viewportHeight);
    const GLint x = full[0] + static_cast<GLint>(std::lround(x0 * static_cast<float>(full[2])));
    const GLint y = full[1] + static_cast<GLint>(std::lround(y0 * static_cast<float>(full[3])));
    const GLsizei width = static_cast<GLsizei>(std::lround((x1 - x0) * static_cast<float>(full[2])));
    const GLsizei height = static_cast<GLsizei>(std::lround((y1 - y0) * static_cast<float>(full[3])));
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    glViewport(x, y, width, height);
    return true;
}

void GlRenderer::DrawSky(const Matrix4x4& viewProj, const Vector3& cameraPos)
{
    // Behind everything, so it writes no depth.
    const SkyMaterial& sky = RenderSettings::skybox;
    glDisable(GL_DEPTH_TEST);
    glUseProgram(m_skyProgram);
    SetMatrix(m_skyProgram, "uInvViewProj", viewProj.Inverse());
    SetVec3(m_skyProgram, "uCameraPos", cameraPos);
    SetColor3(m_skyProgram, "uTop", sky.top);
    SetColor3(m_skyProgram, "uHorizon", sky.horizon);
    SetColor3(m_skyProgram, "uBottom", sky.bottom);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::DrawWater(const Matrix4x4& viewProj, const Vector3& cameraPos, float timeSeconds)
{
    // Drawn before the meshes: hulls and islands reach below it and are hidden by it there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(m_waterProgram);
    SetMatrix(m_waterProgram, "uViewProj", viewProj);
    SetLighting(m_waterProgram, cameraPos);
    glUniform1f(Uniform(m_waterProgram, "uTime"), timeSeconds);
    SetColor3(m_waterProgram, "uHorizon", RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::skybox.horizon);
    glBindVertexArray(m_water.vao);
    glDrawArrays(GL_TRIANGLES, 0, m_water.count);
}

void GlRenderer::DrawMeshes(const Runtime& runtime, const Matrix4x4& viewProj, const Vector3& cameraPos)
{
    glUseProgram(m_litProgram);
    SetMatrix(m_litProgram, "uViewProj", viewProj);
    SetLighting(m_litProgram, cameraPos);
    const int modelLocation = Uniform(m_litProgram, "uModel");
    const int normalLocation = Uniform(m_litProgram, "uNormalMatrix");
    const int colorLocation = Uniform(m_litProgram, "uColor");
    for (const Renderer* renderer : runtime.FindObjectsOfType<Renderer>())
    {
        const Color& color = renderer->sharedMaterial->color;
        if (!renderer->visible || renderer->meshName.empty() || color.a <= 0.01f)
        {
            continue;
        }
        const Transform& transform = renderer->transform();
        const Vector3 lossy = transform.lossyScale();
        const Vector3 scale{lossy.x * renderer->bounds.x, lossy.y * renderer->bounds.y, lossy.z * renderer->bounds.z};
        if (std::fabs(scale.x * scale.y * scale.z) < 1e-12f)
        {
            continue; // a flattened object draws nothing, and its normals would not invert
        }
        const Matrix4x4 model = Matrix4x4::TRS(transform.position(), transform.rotation(), scale);
        const Matrix4x4 normal = model.Inverse().Transpose();
        const GpuMesh& mesh = MeshFor(renderer->meshName);
        if (color.a < 1.0f)
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        else
        {
            glDisable(GL_BLEND);
        }
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.Data());
        glUniformMatrix4fv(normalLocation, 1, GL_FALSE, normal.Data());
        glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
    DrawParticles(runtime, colorLocation, modelLocation, normalLocation);
}

void GlRenderer::DrawParticles(const Runtime& runtime, int colorLocation, int modelLocation, int normalLocation)
{
    // Particles are small lit spheres; each one's path follows from its index alone.
    const GpuMesh& mesh = MeshFor("Fragment");
    glBindVertexArray(mesh.vao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    constexpr int kMaxParticles = 256;
    for (const ParticleSystem* system : runtime.FindObjectsOfType<ParticleSystem>())
    {
        if (!system->isPlaying())
        {
            continue;
        }
        const ParticleSystem::Settings& settings = system->settings;
        const float lifetime = settings.startLifetime;
        if (lifetime <= 0.0f)
        {
            continue;
        }
        const float now = system->playTime();
        const Vector3 origin = system->transform().position();
        const int streamed = settings.rateOverTime > 0.0f
                                 ? static_cast<int>(std::floor(now * settings.rateOverTime))
                                 : -1;
        // The streamed particles still alive are the last lifetime * rate ones.
        const int firstStreamed = settings.rateOverTime > 0.0f
                                      ? std::max(0, static_cast<int>(std::floor((now - lifetime) * settings.rateOverTime)))
                                      : 0;
        int drawn = 0;
        auto draw = [&](unsigned id, float born) {
            const float age = now - born;
            if (age < 0.0f || age > lifetime || drawn >= kMaxParticles)
            {
                return;
            }
            ++drawn;
            const float u = Hash(id, 1) * 2.0f - 1.0f, a = Hash(id, 2) * 6.2831853f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - u * u));
            Vector3 direction{ring * std::cos(a), u, ring * std::sin(a)};
            if (settings.shape == "Cone" || settings.shape == "Circle")
            {
                direction = Vector3{direction.x * 0.4f, settings.shape == "Cone" ? 1.0f : 0.0f, direction.z * 0.4f}.normalized();
            }
            const Vector3 start = origin + direction * (settings.shapeRadius * Hash(id, 3));
            Vector3 position = start + direction * (settings.startSpeed * age);
            position.y -= 0.5f * 9.81f * settings.gravityModifier * age * age;
            const Color color = settings.startColor * settings.colorOverLifetime.Evaluate(age / lifetime);
            if (color.a <= 0.01f)
            {
                return;
            }
            const Matrix4x4 model = Matrix4x4::TRS(position, Quaternion::Identity(), Vector3::One() * (settings.startSize * 0.5f));
            const Matrix4x4 normal = model.Inverse().Transpose();
            glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.Data());
            glUniformMatrix4fv(normalLocation, 1, GL_FALSE, normal.Data());
            glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        };
        for (int i = 0; i < settings.burstCount; ++i)
        {
            draw(static_cast<unsigned>(i) | 0x80000000u, 0.0f);
        }
        for (int i = firstStreamed; i <= streamed; ++i)
        {
            draw(static_cast<unsigned>(i), static_cast<float>(i) / settings.rateOverTime);
        }
    }
}

} // namespace Engine
