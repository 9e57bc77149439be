#include "engine/render/GlRenderer.h"

#include "engine/render/detail/GlShader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterWake.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{
// The sea's grid over the viewport: cells about 22 pixels square on a 540x960 picture.
constexpr int kWaterColumns = 24;
constexpr int kWaterRows = 40;

// The sky's gradient, shared by the sky and the water's reflection of it.
const char* const kSkyCommon = R"(
uniform vec3 uTop, uHorizon, uBottom;
vec3 SkyGradient(vec3 dir)
{
    return dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                        : mix(uHorizon, uBottom, pow(clamp(-dir.y, 0.0, 1.0), 0.6));
}
)";

// Needs no vertex buffer, since the corners come from gl_VertexID: 0 gives (-1,-1), 1 gives (3,-1)
// and 2 gives (-1,3), a triangle whose middle holds the whole -1..1 square. With z and w both 1
// the depth is exactly 1.0, the far plane, which DrawSky's depth test counts on.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Clouds are a texture laid over the screen: one tile spans the picture at tiling 1, and the main
// camera moves the offset by one tile per field of view turned, so they seem to hang far away.
// The noise repeats once per tile, like a texture would.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec2 uCloudOffset;
uniform vec2 uCloudTiling;
float Hash(vec2 cell, vec2 period)
{
    cell = mod(cell, period);
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}
float Noise(vec2 p, vec2 period)
{
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i, period), Hash(i + vec2(1.0, 0.0), period), u.x),
               mix(Hash(i + vec2(0.0, 1.0), period), Hash(i + vec2(1.0, 1.0), period), u.x), u.y);
}
void main()
{
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = SkyGradient(dir);
    float above = smoothstep(0.0, 0.22, dir.y);
    if (above > 0.0)
    {
        // Cells wider than tall: flat, drifting shapes on a portrait screen.
        vec2 uv = (vNdc * 0.5 + 0.5) * uCloudTiling + uCloudOffset;
        vec2 period = vec2(3.0, 7.0);
        vec2 p = uv * period;
        float n = 0.55 * Noise(p, period) + 0.30 * Noise(p * 2.0, period * 2.0) + 0.15 * Noise(p * 4.0, period * 4.0);
        float cloud = smoothstep(0.48, 0.78, n) * above;
        vec3 white = mix(uHorizon, vec3(1.0), 0.75);
        c = mix(c, white, cloud * 0.65);
    }
    oColor = vec4(Graded(c), 1.0);
}
)";

// The sea is a grid laid over the screen, each corner moved down its pixel's ray onto the water (y = 0),
// or 1500 m off towards the horizon where the ray never meets it; the triangles lie on the water plane,
// so positions and depth between the corners are exact. What changes slowly across the sea (the swell's
// tilt, the light, the sky it mirrors) is worked out at the corners; the ripples, the glint and the fades
// with distance per pixel. Written for a software rasteriser, which pays for every instruction on every
// pixel: the waves are FastSin's parabolas and powers are products.
const char* const kWaterVertex = R"(
layout(location = 0) in vec2 aScreen; // the corner on the viewport, -1..1
uniform mat4 uViewProj, uInvViewProj;
uniform highp vec3 uCameraPos;
uniform highp float uTime;
uniform vec3 uNearColor, uDeepColor;
uniform vec3 uFarColor;
uniform highp vec2 uRippleOffset;
uniform highp vec3 uSun;
uniform vec3 uTop, uHorizon;
uniform highp int uFog;
uniform highp vec2 uFogRange;
uniform vec3 uHighlight;
uniform highp vec3 uSunColor;
uniform highp vec3 uFogColor;
out vec3 vToCamera;
out vec3 vGlint;     // the sun mirrored by the swell
out vec3 vBase;      // the sea's colour lit and mirroring the sky, before the ripples, graded
out vec3 vHighlight; // the ripples' crests, graded
out vec4 vPhase;     // the ripples' phases from the swell (along, across), how near they show, the glint's grade
out vec4 vFade;      // the horizon's and the fog's colour, graded, to add to what is left of the sea's (w)
float FastSin(float x)
{
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * (y * abs(y) - y);
}
void main()
{
    vec4 far = uInvViewProj * vec4(aScreen, 1.0, 1.0);
    vec3 ray = far.xyz / far.w - uCameraPos;
    float down = -ray.y;
    float t = down > 1e-6 ? uCameraPos.y / down : -1.0;
    vec2 across = ray.xz * max(t, 0.0);
    if (t <= 0.0 || dot(across, across) > 1500.0 * 1500.0)
    {
        vec2 heading = length(ray.xz) > 1e-6 ? normalize(ray.xz) : vec2(0.0, 1.0);
        across = heading * 1500.0;
    }
    vec3 p = vec3(uCameraPos.x + across.x, 0.0, uCameraPos.z + across.y);
    vec2 r = p.xz - uRippleOffset;
    // The long swell: four slow waves tilt the surface.
    float s1 = FastSin(r.x * 0.35 + uTime * 1.1), s2 = FastSin((r.x + r.y) * 0.8 - uTime * 1.7);
    float c1 = FastSin(r.y * 0.3 + uTime * 0.9 + 1.5707963);
    float c2 = FastSin((r.x - r.y) * 0.7 + uTime * 1.3 + 1.5707963);
    vec3 n = normalize(vec3(0.06 * s1 + 0.04 * s2, 1.0, 0.06 * c1 + 0.04 * c2));
    vGlint = reflect(-uSun, n);
    vec3 toCamera = uCameraPos - p;
    vToCamera = toCamera;
    float d = length(toCamera);
    vec3 toEye = toCamera / max(d, 0.001);
    vec3 c = mix(uNearColor, uDeepColor, smoothstep(5.0, 70.0, d));
    float light = 0.75 + 0.35 * max(dot(n, uSun), 0.0);
    // A little of the sky even looking straight down (the camera mostly does), more at grazing angles;
    // the mirrored view always looks up, so only the sky's upper half is read.
    float facing = dot(toEye, n);
    float up = clamp(abs(2.0 * facing * n.y - toEye.y), 0.0, 1.0);
    float rise = sqrt(up) * (0.82 + 0.18 * up); // up to the power 0.6, near enough
    vec3 sky = mix(uHorizon, uTop, rise);
    float grazing = 1.0 - clamp(facing, 0.0, 1.0);
    float grazing2 = grazing * grazing;
    gl_Position = uViewProj * vec4(p, 1.0);
    // The grade and its vignette, from where the corner lands on the camera's rectangle: the grade is
    // near enough straight over the small changes the ripples and the glint make, so the colours it
    // grades are graded here.
    vec2 pixel = uGradeRect.xy + (gl_Position.xy / gl_Position.w * 0.5 + 0.5) * uGradeRect.zw;
    float vignette = Vignette(pixel);
    vBase = GradedWith(mix(c * light, sky, 0.10 + 0.45 * grazing2 * grazing2 * grazing), vignette);
    vHighlight = GradedWith(uHighlight, vignette);
    // Far water fades into the horizon even without fog, so the edge of the plane never shows; then the
    // fog: both folded into what is kept of the sea and what is added.
    float horizon = smoothstep(120.0, 600.0, d);
    float fog = uFog != 0 ? clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    vFade = vec4(GradedWith(uFarColor, vignette) * horizon * (1.0 - fog) + GradedWith(uFogColor, vignette) * fog,
                 (1.0 - horizon) * (1.0 - fog));
    vPhase = vec4(2.0 * s1 + 1.5 * c2, 2.0 * c1, 1.0 - smoothstep(25.0, 70.0, d),
                  mix(1.0, 1.1984 * vignette, uGrade));
}
)";

const char* const kWaterFragment = R"(
in vec3 vToCamera;
in vec3 vGlint;
in vec3 vBase;
in vec3 vHighlight;
in vec4 vPhase;
in vec4 vFade;
out vec4 oColor;
uniform highp float uTime;
uniform float uHighlightStrength;
uniform highp vec2 uRippleOffset; // the sea surface's current: slides the ripples, never the wakes
void main()
{
    vec2 r = uCameraPos.xz - vToCamera.xz - uRippleOffset;
    // Small ripples: a wave train bent by the swell, broken up by a second one across it; its crests
    // catch the light as wavy streaks that drift with the current, and fade out with distance before
    // they could shimmer.
    float ripple = FastSin(dot(r, vec2(3.1, 2.3)) + uTime * 2.1 + vPhase.x);
    float broken = 0.5 + 0.5 * FastSin(dot(r, vec2(-2.2, 3.4)) - uTime * 1.6 + vPhase.y + 1.5707963);
    float nearby = vPhase.z;
    vec3 c = vBase * (1.0 + 0.03 * ripple * nearby);
    c = mix(c, vHighlight, smoothstep(0.8, 0.98, ripple) * broken * uHighlightStrength * nearby);
    // The sun's glint: the mirrored sun against the eye, to the power 40.
    float g = max(dot(vGlint, normalize(vToCamera)), 0.0);
    float g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g32 = g8 * g8 * g8 * g8;
    c += uSunColor * (g32 * g8 * 0.6 * vPhase.w);
    oColor = vec4(clamp(c * vFade.w + vFade.xyz, 0.0, 1.0), 1.0);
}
)";

// Follows the lighting's vertex code (LightingVertexShaderCode): the grade's vignette changes slowly over
// the picture, so it is worked out at the corners, and so is the light of a surface without highlights.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec3 aBlendDelta;
uniform float uBlendWeight; // blend shape 0's weight over 100
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform highp vec4 uColor; // highp: the decals' fragments read it too
uniform float uEmission; // 0 lit by the sun, 1 glows in its own colour whatever the light
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out float vVignette;
out vec4 vLit; // the surface lit, fogged and graded
void main()
{
    vec4 world = uModel * vec4(aPos + aBlendDelta * uBlendWeight, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
    vVignette = Vignette(uGradeRect.xy + (gl_Position.xy / gl_Position.w * 0.5 + 0.5) * uGradeRect.zw);
    // The meshes are lit by the sun and the ambient light alone, no highlight: at the corners, that is
    // the same light as at every pixel on a flat face, and near enough on a rounded one.
    vec4 lit = LitSurface(vNormal, vWorld, vColor, uColor);
    vLit = vec4(GradedWith(mix(lit.rgb, ApplyFog(uColor.rgb * vColor, vWorld), uEmission), vVignette), lit.a);
}
)";

const char* const kLitFragment = R"(
in vec4 vLit;
out vec4 oColor;
void main()
{
    oColor = vLit;
}
)";

// The same surface, with the view-space normal and the distance (over the far plane) in a second
// output for the outline filter.
const char* const kLitNormalsFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLit;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oNormalDepth;
uniform mat4 uView;
uniform float uFar;
void main()
{
    oColor = vLit;
    vec3 n = normalize(mat3(uView) * vNormal);
    float depth = -(uView * vec4(vWorld, 1.0)).z;
    oNormalDepth = vec4(n * 0.5 + 0.5, clamp(depth / uFar, 0.0, 1.0));
}
)";

// Soft decals: the material's colour, the vertex colour's brightness as coverage, optionally coming and
// going in slow waves along the water (surf at a shore).
const char* const kDecalFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in float vVignette;
out vec4 oColor;
uniform highp vec4 uColor;
uniform float uSurf;
uniform float uTime;
void main()
{
    float cover = (vColor.r + vColor.g + vColor.b) * (1.0 / 3.0);
    if (uSurf > 0.0)
    {
        float wave = 0.5 + 0.5 * FastSin(uTime * 1.6 + vWorld.x * 0.9 + vWorld.z * 0.7);
        cover *= 1.0 - uSurf * wave;
    }
    if (cover * uColor.a < 0.004) discard;
    oColor = vec4(GradedWith(ApplyFog(uColor.rgb, vWorld), vVignette), uColor.a * cover);
}
)";

/// The material's float `name`, or `fallback` when it has none.
float MaterialFloat(const Material& material, const char* name, float fallback)
{
    const auto it = material.floats.find(name);
    return it == material.floats.end() ? fallback : it->second;
}

// Gives -1 when the linked program has no active uniform of that name, for instance because the
// shader compiler dropped an unused one. GL silently ignores a glUniform call on location -1, so
// callers need no check, but a misspelt name goes unnoticed too.
int Uniform(unsigned program, const char* name)
{
    return glGetUniformLocation(program, name);
}

/// The material's kMaterialEmission parameter clamped to 0..1; 0 when it has none.
float Emission(const Material& material)
{
    const auto it = material.floats.find(kMaterialEmission);
    if (it == material.floats.end())
    {
        return 0.0f;
    }
    return it->second < 0.0f ? 0.0f : (it->second > 1.0f ? 1.0f : it->second);
}

/// True when the mesh's box (-1..1 on every axis, a little more for blend shapes) lies wholly beyond one
/// side of the view: all eight corners outside the same clip plane.
bool OutsideView(const Matrix4& clipFromMesh)
{
    // The box is tested a tenth larger than the mesh, so a blend shape that pushes vertices
    // slightly past 1 does not make the object vanish at the edge of the view.
    constexpr float kMargin = 1.1f;
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true, allNear = true, allFar = true;
    // The three bits of the corner number choose the signs of x, y and z: corner 5 is binary 101,
    // which gives (+1.1, -1.1, +1.1).
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector4 p =
            clipFromMesh * Vector4{(corner & 1) ? kMargin : -kMargin, (corner & 2) ? kMargin : -kMargin,
                                   (corner & 4) ? kMargin : -kMargin, 1.0f};
        // The comparison is made against w before any division, so it also holds for corners
        // behind the eye, where w is negative and dividing would flip the sides.
        allLeft = allLeft && p.x < -p.w;
        allRight = allRight && p.x > p.w;
        allBelow = allBelow && p.y < -p.w;
        allAbove = allAbove && p.y > p.w;
        allNear = allNear && p.z < -p.w;
        allFar = allFar && p.z > p.w;
    }
    // One plane must have all eight corners outside it. A box whose corners lie beyond different
    // planes, such as a huge one around the camera, counts as visible; a box that passes near a
    // corner of the view may be drawn needlessly, but a visible one is not dropped.
    return allLeft || allRight || allBelow || allAbove || allNear || allFar;
}

// Like the two helpers below, this writes into the program in use; `program` serves only to look
// up the location, so it must be the current one.
void SetVec3(unsigned program, const char* name, const Vector3& v)
{
    glUniform3f(Uniform(program, name), v.x, v.y, v.z);
}
void SetColor3(unsigned program, const char* name, const Color& c)
{
    glUniform3f(Uniform(program, name), c.r, c.g, c.b);
}
void SetMatrix(unsigned program, const char* name, const Matrix4& m)
{
    // GL_FALSE sends the numbers as they lie in memory, so Matrix4::Data has to give them column
    // by column.
    glUniformMatrix4fv(Uniform(program, name), 1, GL_FALSE, m.Data());
}

// Used by both the sky and the water program, because both contain kSkyCommon; sending the same
// three colours keeps the reflection in step with the sky.
void SetSkyColors(unsigned program)
{
    const SkyMaterial& sky = RenderSettings::Current().skybox;
    SetColor3(program, "uTop", sky.top);
    SetColor3(program, "uHorizon", sky.horizon);
    SetColor3(program, "uBottom", sky.bottom);
}

// The camera's pixel rectangle inside `full` (x, y, width, height); false when it is empty.
bool CameraRect(const Camera& camera, const int full[4], int rect[4])
{
    // Both edges are clamped, not the size, so a viewport hanging over the side is cut instead of
    // squeezed: x -0.25 with width 0.5 becomes 0 to 0.25.
    const auto clampUnit = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    const float x0 = clampUnit(camera.viewportX), y0 = clampUnit(camera.viewportY);
    const float x1 = clampUnit(camera.viewportX + camera.viewportWidth);
    const float y1 = clampUnit(camera.viewportY + camera.viewportHeight);
    // For a `full` of x 100 and width 800, a viewport from 0.25 to 0.75 gives x = 100 + 200 = 300
    // and width 400.
    rect[0] = full[0] + static_cast<int>(std::lround(x0 * static_cast<float>(full[2])));
    rect[1] = full[1] + static_cast<int>(std::lround(y0 * static_cast<float>(full[3])));
    rect[2] = static_cast<int>(std::lround((x1 - x0) * static_cast<float>(full[2])));
    rect[3] = static_cast<int>(std::lround((y1 - y0) * static_cast<float>(full[3])));
    // A viewport wholly outside, one of zero or negative size, or one that rounds to no pixels
    // ends here as false. Callers may therefore divide by the height once this returned true.
    return rect[2] > 0 && rect[3] > 0;
}

/// Clears `rect` of the bound framebuffer to `color`, depth included, leaving the rest alone.
void ClearRect(const int rect[4], const Color& color)
{
    // glClear ignores the viewport and obeys the scissor box, so the box is what limits it. It
    // obeys the depth mask as well, so depth writes must be on when this is called. The scissor
    // test is off afterwards, whatever it was before.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect[0], rect[1], rect[2], rect[3]);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

/// The framebuffer and viewport bound now, put back when this goes out of scope.
class BoundFramebuffer
{
public:
    // Create this before binding anything else, as it records what is bound at that moment.
    BoundFramebuffer()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
    }
    ~BoundFramebuffer()
    {
        // Binding a framebuffer does not change the viewport, so both have to be put back. Copying
        // is forbidden below because each copy would restore again at its own end.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_framebuffer));
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    }
    BoundFramebuffer(const BoundFramebuffer&) = delete;
    BoundFramebuffer& operator=(const BoundFramebuffer&) = delete;

private:
    GLint m_framebuffer = 0;
    GLint m_viewport[4] = {};
};
} // namespace

GlRenderer::GlRenderer()
{
    // The canvas is given the address of a member, which stays good because the renderer cannot be
    // copied and m_targets is declared before m_canvas, so it is destroyed after it.
    m_canvas.UseRenderTargets(&m_targets);
}

GlRenderer::~GlRenderer()
{
    // Only when GL was loaded: a renderer that never initialised has nothing to free.
    if (!glDeleteProgram)
    {
        return;
    }
    for (unsigned program :
         {m_skyProgram, m_waterProgram, m_litProgram, m_litNormalsProgram, m_foamProgram, m_decalProgram})
    {
        if (program)
        {
            glDeleteProgram(program);
        }
    }
    Free(m_water);
    for (auto& [name, mesh] : m_meshes)
    {
        Free(mesh);
    }
    if (m_emptyVao)
    {
        glDeleteVertexArrays(1, &m_emptyVao);
    }
}

void GlRenderer::Free(GpuMesh& mesh)
{
    // Upload makes the vertex array and the buffer together, so one test stands for both. The
    // reset at the end makes a second Free of the same mesh do nothing.
    if (mesh.vao)
    {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
    }
    mesh = GpuMesh{};
}

bool GlRenderer::Initialize(std::string& error)
{
    const std::string header = std::string("#version 330 core\n") + LightingShaderCode();
    const std::string litVertex =
        std::string("#version 330 core\n") + LightingVertexShaderCode() + kLitVertex;
    m_skyProgram = LinkShaderProgram(
        kSkyVertex, std::string("#version 330 core\n") + GradeShaderCode() + kSkyCommon + kSkyFragment,
        error);
    m_waterProgram =
        m_skyProgram
            ? LinkShaderProgram(std::string("#version 330 core\n") + GradeVertexShaderCode() + kWaterVertex,
                                header + kWaterFragment, error)
            : 0;
    m_foamProgram = m_waterProgram ? LinkShaderProgram(std::string("#version 330 core\n") +
                                                           GradeVertexShaderCode() + WakeFoamVertexShader(),
                                                       header + WakeFoamFragmentShader(), error)
                                   : 0;
    m_decalProgram = m_foamProgram ? LinkShaderProgram(litVertex, header + kDecalFragment, error) : 0;
    m_litProgram = m_decalProgram ? LinkShaderProgram(litVertex, header + kLitFragment, error) : 0;
    m_litNormalsProgram =
        m_litProgram ? LinkShaderProgram(litVertex, header + kLitNormalsFragment, error) : 0;
    if (!m_litNormalsProgram || !m_post.Initialize(error) || !m_particles.Initialize(error) ||
        !m_outline.Initialize(error))
    {
        return false;
    }
    glGenVertexArrays(1, &m_emptyVao);

    // The water: a grid over the viewport, each corner laid onto the sea by its shader.
    std::vector<float> grid;
    grid.reserve(static_cast<std::size_t>(kWaterColumns * kWaterRows * 12));
    const auto corner = [&grid](int column, int row)
    {
        grid.push_back(-1.0f + 2.0f * static_cast<float>(column) / static_cast<float>(kWaterColumns));
        grid.push_back(-1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(kWaterRows));
    };
    for (int row = 0; row < kWaterRows; ++row)
    {
        for (int column = 0; column < kWaterColumns; ++column)
        {
            corner(column, row);
            corner(column + 1, row);
            corner(column + 1, row + 1);
            corner(column, row);
            corner(column + 1, row + 1);
            corner(column, row + 1);
        }
    }
    glGenVertexArrays(1, &m_water.vao);
    glBindVertexArray(m_water.vao);
    glGenBuffers(1, &m_water.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_water.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    m_water.count = static_cast<int>(grid.size() / 2);
    glBindVertexArray(0);
    return true;
}

GlRenderer::GpuMesh GlRenderer::Upload(const MeshData& data)
{
    // Position, normal, colour and blend-shape delta, twelve floats a vertex; meshes without a blend
    // shape (or with deltas that do not pair up with the vertices) move by zero.
    static_assert(sizeof(MeshVertex) == 9 * sizeof(float), "vertices upload as nine packed floats");
    // The sizes must be equal, or the loop would read past the end of the deltas; a shorter or
    // longer list is ignored as a whole.
    const bool deltas = data.blendShapeDeltas.size() == data.vertices.size();
    std::vector<float> packed;
    packed.reserve(data.vertices.size() * 12);
    for (std::size_t i = 0; i < data.vertices.size(); ++i)
    {
        const MeshVertex& v = data.vertices[i];
        const Vector3 delta = deltas ? data.blendShapeDeltas[i] : Vector3::Zero();
        packed.insert(packed.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                     v.normal.z, v.color.x, v.color.y, v.color.z, delta.x, delta.y, delta.z});
    }
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(),
                 GL_STATIC_DRAW);
    for (unsigned attribute = 0; attribute < 4; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        // One vertex takes 48 bytes, and attribute n starts at n * 12 within it: position at 0,
        // normal at 12, colour at 24, delta at 36.
        glVertexAttribPointer(
            attribute, 3, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute * 3 * sizeof(float))));
    }
    glBindVertexArray(0);
    // This counts vertices, not triangles, and there is no index buffer: every three vertices in a
    // row form one triangle.
    mesh.count = static_cast<int>(data.vertices.size());
    return mesh;
}

// Uploads on a miss, so the first draw of a name costs more than later ones. The reference stays
// valid when other names are added, because std::map does not move its entries.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const std::string& name)
{
    auto it = m_meshes.find(name);
    if (it != m_meshes.end())
    {
        return it->second;
    }
    return m_meshes.emplace(name, Upload(MeshLibrary::Make(name))).first->second;
}

void GlRenderer::RegisterMesh(const std::string& name, const MeshData& data)
{
    GpuMesh mesh = Upload(data);
    // When the name is new, the upload is stored as it is. When it exists, from the library or an
    // earlier call, the old GL objects are freed before the entry is overwritten, since their ids
    // would otherwise be lost. The entry itself stays in place.
    auto [it, added] = m_meshes.try_emplace(name, mesh);
    if (!added)
    {
        Free(it->second);
        it->second = mesh;
    }
}

// The first camera found with the tag wins at once; the first untagged one is only remembered in
// case the search ends without a tag.
const Camera* GlRenderer::MainCamera(const Runtime& runtime)
{
    const Camera* first = nullptr;
    for (const Camera* camera : runtime.FindEvery<Camera>())
    {
        if (camera->drawsToTexture())
        {
            continue;
        }
        if (camera->sceneObject().tag() == "MainCamera")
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
    // These pictures must be finished before the canvas draws, or its images would show the last
    // frame's content.
    RenderTargetCameras(runtime, timeSeconds);
    // The canvas first decides what it will draw: when an opaque screen hides the world, the world is
    // not drawn at all (a full-screen panel over the level costs no more than the panel).
    m_canvas.Prepare(runtime);
    if (m_canvas.coversScreen())
    {
        // RenderWorld clears for itself, so only this branch, which skips it, has to wipe the last
        // frame.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else
    {
        RenderWorld(runtime, camera, timeSeconds);
    }
    m_canvas.Draw();
}

void GlRenderer::RenderTargetCameras(const Runtime& runtime, float timeSeconds)
{
    m_targetCameras.clear();
    for (const Camera* camera : runtime.FindEvery<Camera>())
    {
        if (camera->drawsToTexture())
        {
            m_targetCameras.push_back(camera);
        }
    }
    // Leaving here spares frames without such cameras the state queries that BoundFramebuffer
    // makes.
    if (m_targetCameras.empty())
    {
        return;
    }
    // Cameras of equal depth keep the order in which they were found. When two share a picture
    // name the later one wins, since each draw clears the whole target first.
    std::stable_sort(m_targetCameras.begin(), m_targetCameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const BoundFramebuffer restore;
    for (const Camera* camera : m_targetCameras)
    {
        const int width = camera->pictureWidth, height = camera->pictureHeight;
        if (width < 1 || height < 1 || width > CameraPictures::kMaxSide || height > CameraPictures::kMaxSide)
        {
            // insert reports true only when the name was not in the set yet, so the warning
            // appears once and not every frame.
            if (m_warnedTargets.insert(camera->pictureName).second)
            {
                Log::Warning("Camera '" + camera->sceneObject().Name() + "' draws nothing into '" +
                             camera->pictureName + "': its target needs 1 to " +
                             std::to_string(CameraPictures::kMaxSide) + " pixels a side, not " +
                             std::to_string(width) + "x" + std::to_string(height));
            }
            // Its last good picture would be stale from now on.
            m_targets.Release(camera->pictureName);
            continue;
        }
        // A usable size arms the warning again, so a later bad size is reported anew.
        m_warnedTargets.erase(camera->pictureName);
        DrawIntoTarget(runtime, *camera, camera->pictureName, width, height, timeSeconds);
    }
}

bool GlRenderer::Snapshot(const Runtime& runtime, const Camera& camera, const std::string& name, int width,
                          int height, float timeSeconds)
{
    const BoundFramebuffer restore;
    const bool drawn = DrawIntoTarget(runtime, camera, name, width, height, timeSeconds);
    // Finished before the next: snapshots come in bursts (every item's icon at start-up), and a software
    // driver otherwise queues a whole picture's work per target and keeps the memory it took, some 20 MB
    // for the item icons under Mesa's llvmpipe.
    glFinish();
    return drawn;
}

bool GlRenderer::DrawIntoTarget(const Runtime& runtime, const Camera& camera, const std::string& name,
                                int width, int height, float timeSeconds)
{
    if (m_targets.Bind(name, width, height) == 0)
    {
        return false;
    }
    GLint target = 0; // the target's framebuffer, which the outline's pass writes into at the end
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const int full[4] = {0, 0, width, height};
    // Outside the camera's viewport the target is its background, or black under the sky.
    const bool solid = camera.backdrop == CameraBackdrop::Flat;
    ClearRect(full, solid ? camera.backdropColor : Color{0.0f, 0.0f, 0.0f, 1.0f});
    int rect[4] = {};
    if (!CameraRect(camera, full, rect))
    {
        return true;
    }
    // The picture's own shape, not the camera's target fields: a snapshot may be of another size.
    const Matrix4 projection =
        camera.ProjectionFor(static_cast<float>(rect[2]) / static_cast<float>(rect[3]));
    const Material* outline = OutlineFilter(camera);
    if (outline &&
        m_outline.Begin(width, height, solid ? camera.backdropColor : Color{0.0f, 0.0f, 0.0f, 1.0f}))
    {
        m_drawNormals = true;
        DrawView(runtime, camera, projection, rect, timeSeconds);
        m_drawNormals = false;
        const GLenum first = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &first);
        m_outline.Finish(static_cast<unsigned>(target), *outline, projection.Inverse(), camera.farClipPlane);
        return true;
    }
    DrawView(runtime, camera, projection, rect, timeSeconds);
    return true;
}

const Material* GlRenderer::OutlineFilter(const Camera& camera)
{
    if ((camera.depthTextureModes & kDepthNormalsTexture) == 0)
    {
        return nullptr;
    }
    for (ImageEffect* effect : camera.sceneObject().FindAll<ImageEffect>())
    {
        if (effect->IsLive() && effect->material && effect->material->shader == GlOutlinePass::kShader &&
            effect->PrepareFrame() && effect->material)
        {
            return effect->material.get();
        }
    }
    return nullptr;
}

void GlRenderer::RenderCanvas(const Runtime& runtime)
{
    m_canvas.Render(runtime);
}

void GlRenderer::CollectFilters(const Camera& camera)
{
    // Refilled for each world drawn. It holds plain pointers into the effects' materials, which it
    // does not keep alive, so the list is good for the current frame only.
    m_filters.clear();
    for (ImageEffect* effect : camera.sceneObject().FindAll<ImageEffect>())
    {
        // Prepared only when it can run: an unknown pass must not cost a material update either.
        if (effect->IsLive() && effect->material && GlPostProcess::Knows(effect->material->shader) &&
            effect->PrepareFrame() && effect->material)
        {
            m_filters.push_back(effect->material.get());
        }
    }
}

void GlRenderer::RenderWorld(const Runtime& runtime, const Camera* camera, float timeSeconds)
{
    GLint destination = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
    GLint full[4] = {};
    glGetIntegerv(GL_VIEWPORT, full);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Outside the camera's viewport (letterbox bars) the picture is black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera)
    {
        return;
    }
    CollectFilters(*camera);
    // Without filters the world goes straight into the destination, its shaders grading what they draw:
    // no offscreen copy and no extra pass. Filters read the finished picture, so they need the copy, and
    // grade it in their first pass.
    const bool grade = RenderSettings::Current().postProcessing;
    const bool offscreen = !m_filters.empty() && m_post.BeginWorld(full[2], full[3]);
    m_lastWorldOffscreen = offscreen;
    const int origin[4] = {0, 0, full[2], full[3]};
    int rect[4] = {};
    if (!CameraRect(*camera, offscreen ? origin : full, rect))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination));
        glViewport(full[0], full[1], full[2], full[3]);
        return;
    }
    if (camera->backdrop == CameraBackdrop::Flat)
    {
        ClearRect(rect, camera->backdropColor);
    }
    SetPictureGrade(grade && !offscreen, rect);
    DrawView(runtime, *camera, camera->projectionMatrix(), rect, timeSeconds);
    SetPictureGrade(false, rect);
    if (offscreen)
    {
        m_post.Finish(static_cast<unsigned>(destination), full, rect, grade, m_filters);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination));
    glViewport(full[0], full[1], full[2], full[3]);
}

void GlRenderer::DrawView(const Runtime& runtime, const Camera& camera, const Matrix4& projection,
                          const int rect[4], float timeSeconds)
{
    glViewport(rect[0], rect[1], rect[2], rect[3]);
    const Matrix4 viewProj = projection * camera.viewMatrix();
    const Vector3 cameraPos = camera.transform().position();
    if (m_drawNormals)
    {
        glUseProgram(m_litNormalsProgram);
        SetMatrix(m_litNormalsProgram, "uView", camera.viewMatrix());
        glUniform1f(Uniform(m_litNormalsProgram, "uFar"), camera.farClipPlane);
    }
    // The solid meshes first, then the sea where they left it to be seen (a hull or an island hides the
    // sea's dearest pixels from the depth test before they are shaded), then the sky where neither is.
    m_drawSea = camera.backdrop == CameraBackdrop::SkyAndSea;
    DrawMeshes(runtime, viewProj, cameraPos, camera.seenLayers, timeSeconds);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawSea(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                         float timeSeconds)
{
    const GLenum colorOnly = GL_COLOR_ATTACHMENT0;
    if (m_drawNormals)
    {
        glDrawBuffers(1, &colorOnly); // the sea and sky stay "nothing, far away" for the outline
    }
    glDisable(GL_BLEND);
    DrawWater(runtime, viewProj, cameraPos, timeSeconds);
    DrawWakes(runtime, viewProj, cameraPos, timeSeconds);
    // The water first: the sky then shades only what the water left uncovered, which is little or
    // nothing while the camera looks down at the sea, and the clouds are the dearest pixels there are.
    DrawSky(viewProj, cameraPos);
    if (m_drawNormals)
    {
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawSky(const Matrix4& viewProj, const Vector3& cameraPos)
{
    // At the far plane, behind everything: it lands only where nothing was drawn yet, and writes no depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(m_skyProgram);
    SetMatrix(m_skyProgram, "uInvViewProj", viewProj.Inverse());
    SetVec3(m_skyProgram, "uCameraPos", cameraPos);
    SetSkyColors(m_skyProgram);
    SetGradeUniforms(m_skyProgram);
    const Vector2 tiling = RenderSettings::Current().skyTiling.value_or(Vector2{1.0f, 1.0f});
    const Vector2& pre = RenderSettings::Current().skyPreOffset;
    const Vector4& offset = RenderSettings::Current().skyOffset;
    glUniform2f(Uniform(m_skyProgram, "uCloudOffset"), pre.x + offset.x, pre.y + offset.y);
    glUniform2f(Uniform(m_skyProgram, "uCloudTiling"), tiling.x, tiling.y);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::DrawWater(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                           float timeSeconds)
{
    // Drawn before the meshes: whatever reaches below the water is hidden by it there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(m_waterProgram);
    SetMatrix(m_waterProgram, "uViewProj", viewProj);
    SetMatrix(m_waterProgram, "uInvViewProj", viewProj.Inverse());
    SetLightingUniforms(m_waterProgram, cameraPos);
    SetSkyColors(m_waterProgram);
    glUniform1f(Uniform(m_waterProgram, "uTime"), timeSeconds);
    SetColor3(m_waterProgram, "uFarColor",
              RenderSettings::Current().fog ? RenderSettings::Current().fogColor
                                            : RenderSettings::Current().skybox.horizon);
    const WaterLook& look = RenderSettings::Current().water;
    SetColor3(m_waterProgram, "uNearColor", look.nearColor);
    SetColor3(m_waterProgram, "uDeepColor", look.deepColor);
    SetColor3(m_waterProgram, "uHighlight", look.highlightColor);
    glUniform1f(Uniform(m_waterProgram, "uHighlightStrength"),
                look.highlightStrength < 0.0f
                    ? 0.0f
                    : (look.highlightStrength > 1.0f ? 1.0f : look.highlightStrength));
    const SeaSurface* sea = runtime.FindFirst<SeaSurface>();
    const Vector2 ripples = sea ? sea->material->TextureOffset(SeaSurface::kRippleTexture) : Vector2::Zero();
    glUniform2f(Uniform(m_waterProgram, "uRippleOffset"), ripples.x, ripples.y);
    glBindVertexArray(m_water.vao);
    glDrawArrays(GL_TRIANGLES, 0, m_water.count);
}

void GlRenderer::DrawWakes(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                           float timeSeconds)
{
    const WakeUniforms wakes = PackWakes(runtime, cameraPos);
    if (wakes.count == 0)
    {
        return;
    }
    // Straight after the water, over it where nothing above the water stands: tested against the depth
    // but writing none, pulled a little towards the camera so that it never fights the water's own depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_foamProgram);
    SetMatrix(m_foamProgram, "uViewProj", viewProj);
    SetLightingUniforms(m_foamProgram, cameraPos);
    glUniform1f(Uniform(m_foamProgram, "uTime"), timeSeconds);
    const int cornersLocation = Uniform(m_foamProgram, "uWakeCorners");
    const int segmentsLocation = Uniform(m_foamProgram, "uWakeSegments");
    const int shapeLocation = Uniform(m_foamProgram, "uWakeShape");
    const int colorLocation = Uniform(m_foamProgram, "uWakeColor");
    const int pointsLocation = Uniform(m_foamProgram, "uWakePoints");
    glBindVertexArray(m_emptyVao);
    for (int w = 0; w < wakes.count; ++w)
    {
        glUniform4fv(cornersLocation, 2, wakes.corners + w * 8);
        glUniform4fv(segmentsLocation, WakeUniforms::kPoints, wakes.segments + w * WakeUniforms::kPoints * 4);
        glUniform4fv(shapeLocation, 1, wakes.shapes + w * 4);
        glUniform4fv(colorLocation, 1, wakes.colors + w * 4);
        glUniform4fv(pointsLocation, WakeUniforms::kPoints, wakes.points + w * WakeUniforms::kPoints * 4);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::DrawMeshes(const Runtime& runtime, const Matrix4& viewProj, const Vector3& cameraPos,
                            std::uint32_t layerMask, float timeSeconds)
{
    m_decals.clear();
    m_solids.clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const unsigned program = m_drawNormals ? m_litNormalsProgram : m_litProgram;
    glUseProgram(program);
    SetMatrix(program, "uViewProj", viewProj);
    SetLightingUniforms(program, cameraPos);
    const int modelLocation = Uniform(program, "uModel");
    const int normalLocation = Uniform(program, "uNormalMatrix");
    const int colorLocation = Uniform(program, "uColor");
    const int blendLocation = Uniform(program, "uBlendWeight");
    const int emissionLocation = Uniform(program, "uEmission");
    for (const Renderer* renderer : runtime.FindEvery<Renderer>())
    {
        const Color& color = renderer->material->color;
        if (!renderer->visible || renderer->meshName.empty() || color.a <= 0.01f ||
            ((layerMask >> renderer->sceneObject().layer()) & 1u) == 0)
        {
            continue;
        }
        const Transform& transform = renderer->transform();
        const Vector3 lossy = transform.worldScale();
        const Vector3 scale{lossy.x * renderer->bounds.x, lossy.y * renderer->bounds.y,
                            lossy.z * renderer->bounds.z};
        if (std::fabs(scale.x * scale.y * scale.z) < 1e-12f)
        {
            continue; // a flattened object draws nothing, and its normals would not invert
        }
        const Matrix4 model = Matrix4::TRS(transform.position(), transform.rotation(), scale);
        if (OutsideView(viewProj * model))
        {
            continue; // the software rasteriser pays for every triangle, even those it then clips away
        }
        if (renderer->material->shader == kDecalShader)
        {
            m_decals.push_back(
                {MaterialFloat(*renderer->material, kMaterialDecalOrder, 0.0f), renderer, model});
            continue;
        }
        const Vector3 offset = transform.position() - cameraPos;
        m_solids.push_back({color.a < 1.0f ? -1.0f : offset.LengthSquared(), renderer, model});
    }
    // The solids nearest first, so that what they hide fails the depth test before it is shaded (the
    // software rasteriser tests depth first); the see-through ones after them all, in the scene's order,
    // over what they let show.
    const auto seeThrough = std::stable_partition(m_solids.begin(), m_solids.end(),
                                                  [](const QueuedDraw& draw) { return draw.order >= 0.0f; });
    std::stable_sort(m_solids.begin(), seeThrough,
                     [](const QueuedDraw& a, const QueuedDraw& b) { return a.order < b.order; });
    glDisable(GL_BLEND);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    if (m_drawNormals)
    {
        glDrawBuffers(2, both);
    }
    for (auto it = m_solids.begin(); it != m_solids.end(); ++it)
    {
        if (it == seeThrough && m_drawSea)
        {
            DrawSea(runtime, viewProj, cameraPos, timeSeconds);
            glUseProgram(program);
        }
        const Renderer* renderer = it->renderer;
        const Matrix4& model = it->model;
        const Color& color = renderer->material->color;
        const Matrix4 normal = model.Inverse().Transpose();
        const GpuMesh& mesh = MeshFor(renderer->meshName);
        if (it == seeThrough)
        {
            glEnable(GL_BLEND);
            // Coverage adds up in alpha: the picture stays opaque over opaque, and a see-through
            // target keeps what was drawn into it.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        const auto* skinned = dynamic_cast<const SkinnedMesh*>(renderer);
        glUniform1f(blendLocation, skinned ? skinned->BlendWeight(0) / 100.0f : 0.0f);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, model.Data());
        glUniformMatrix4fv(normalLocation, 1, GL_FALSE, normal.Data());
        glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
        glUniform1f(emissionLocation, Emission(*renderer->material));
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
    if (seeThrough == m_solids.end() && m_drawSea)
    {
        DrawSea(runtime, viewProj, cameraPos, timeSeconds);
        glUseProgram(program);
    }
    glUniform1f(blendLocation, 0.0f);
    glDisable(GL_BLEND);
    if (m_drawNormals)
    {
        // Decals and particles write colour only: the normals keep what the meshes left, so shadows
        // and sparkles never outline.
        const GLenum first = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &first);
    }
    DrawDecals(cameraPos, timeSeconds, viewProj);
    const GpuMesh& sphere = MeshFor("Fragment");
    const GpuMesh& flake = MeshFor("Box");
    m_particles.Draw(runtime, viewProj, cameraPos, {sphere.vbo, sphere.count}, {flake.vbo, flake.count},
                     layerMask);
}

void GlRenderer::DrawDecals(const Vector3& cameraPos, float timeSeconds, const Matrix4& viewProj)
{
    if (m_decals.empty())
    {
        return;
    }
    std::stable_sort(m_decals.begin(), m_decals.end(),
                     [](const QueuedDraw& a, const QueuedDraw& b) { return a.order < b.order; });
    // Over what is already drawn, tested against its depth but leaving it as it is: a shadow on an
    // island's top shows there, and one under a hull is hidden by it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_decalProgram);
    SetMatrix(m_decalProgram, "uViewProj", viewProj);
    SetLightingUniforms(m_decalProgram, cameraPos);
    glUniform1f(Uniform(m_decalProgram, "uTime"), timeSeconds);
    glUniform1f(Uniform(m_decalProgram, "uBlendWeight"), 0.0f);
    const int modelLocation = Uniform(m_decalProgram, "uModel");
    const int normalLocation = Uniform(m_decalProgram, "uNormalMatrix");
    const int colorLocation = Uniform(m_decalProgram, "uColor");
    const int surfLocation = Uniform(m_decalProgram, "uSurf");
    glUniformMatrix4fv(normalLocation, 1, GL_FALSE, Matrix4::Identity().Data());
    for (const QueuedDraw& decal : m_decals)
    {
        const Material& material = *decal.renderer->material;
        const GpuMesh& mesh = MeshFor(decal.renderer->meshName);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, decal.model.Data());
        glUniform4f(colorLocation, material.color.r, material.color.g, material.color.b, material.color.a);
        const float surf = MaterialFloat(material, kMaterialDecalSurf, 0.0f);
        glUniform1f(surfLocation, surf < 0.0f ? 0.0f : (surf > 1.0f ? 1.0f : surf));
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // The particles that follow use the lit meshes' program state.
    glUseProgram(m_drawNormals ? m_litNormalsProgram : m_litProgram);
}

} // namespace Engine
