#include "engine/render/detail/GlShader.h"

#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"

#include <glad/gl.h>

#include <string>
#include <string_view>

namespace Engine
{
namespace
{
// The picture's colour grade, applied by the world's own shaders as they write a pixel (no pass of its
// own over an offscreen copy): a touch more colour and contrast, warm highlights, cool shadows and a soft
// round vignette over the camera's rectangle. uGrade 0 leaves the colour as it is (render targets, a
// world drawn for a filter that grades it itself).
const char* const kVignette = R"(
uniform highp vec4 uGradeRect; // the camera's pixels: x, y, width, height (highp: both stages read it)
// The vignette's share of the light at a pixel (1 at the centre), also for vertex shaders that work it
// out at their corners where it changes slowly.
float Vignette(vec2 pixel)
{
    vec2 uv = (pixel - uGradeRect.xy) / uGradeRect.zw - 0.5;
    float tall = uGradeRect.w / uGradeRect.z * 0.75;
    uv.y *= tall;
    float d = sqrt(dot(uv, uv) / (0.25 + 0.25 * tall * tall));
    return 1.0 - 0.22 * smoothstep(0.45, 1.0, d);
}
)";

const char* const kGradeColour = R"(
uniform highp float uGrade;
vec3 GradedWith(vec3 c, float vignette)
{
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    // More colour, then more contrast, in one step; multiplicative tints keep black black (outlines).
    vec3 g = clamp(c * 1.1984 - vec3(l * 0.1284 + 0.035), 0.0, 1.0);
    g *= vec3(1.0) + vec3(0.045, 0.015, -0.04) * smoothstep(0.45, 1.0, l);
    g *= vec3(1.0) + vec3(-0.05, -0.01, 0.07) * (1.0 - smoothstep(0.0, 0.5, l));
    return mix(c, clamp(g * vignette, 0.0, 1.0), uGrade);
}
)";

const char* const kGradeAtPixel = R"(
vec3 Graded(vec3 c)
{
    return GradedWith(c, Vignette(gl_FragCoord.xy));
}
)";

struct GradeState
{
    bool on = false;
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};
GradeState& Grade()
{
    static GradeState state;
    return state;
}

const char* const kLighting = R"(
// highp: the vertex and fragment stages both read them, and must agree on their precision.
uniform highp vec3 uSun;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbient;
uniform highp vec3 uCameraPos;
uniform highp int uFog;
uniform highp vec3 uFogColor;
uniform highp vec2 uFogRange;
// sin(x) for waves that only need to look like one: a parabola over each half turn, bent towards the
// sine (within about a thousandth), for a small share of a software rasteriser's sine.
float FastSin(float x)
{
    float t = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;
    float y = 4.0 * t * (1.0 - abs(t));
    return y + 0.225 * (y * abs(y) - y);
}
vec3 ApplyFog(vec3 color, vec3 worldPos)
{
    if (uFog == 0) return color;
    float d = distance(worldPos, uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
vec4 LitSurface(vec3 normal, vec3 worldPos, vec3 vertexColor, vec4 tint)
{
    vec3 n = normalize(normal);
    // Faces are drawn from both sides: light the side that is seen.
    if (dot(n, uCameraPos - worldPos) < 0.0) n = -n;
    float lambert = max(dot(n, uSun), 0.0);
    vec3 c = tint.rgb * vertexColor * (uAmbient + uSunColor * lambert);
    return vec4(ApplyFog(c, worldPos), tint.a);
}
)";

constexpr std::string_view kDesktopVersion = "#version 330 core";

unsigned Compile(GLenum type, const std::string& written, std::string& error)
{
    const unsigned shader = glCreateShader(type);
    const std::string source = WithShaderPrefix(written);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

const char* ShaderPrefix()
{
#ifdef __EMSCRIPTEN__
    // WebGL 2: a fragment shader has no default float precision; high everywhere keeps the water's
    // and the fog's sums as smooth as the desktop's.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

std::string WithShaderPrefix(const std::string& source)
{
    std::string_view body = source;
    if (body.substr(0, kDesktopVersion.size()) == kDesktopVersion)
    {
        body.remove_prefix(kDesktopVersion.size());
        if (!body.empty() && body.front() == '\n')
        {
            body.remove_prefix(1);
        }
    }
    return std::string(ShaderPrefix()) + std::string(body);
}

unsigned LinkShaderProgram(const std::string& vertex, const std::string& fragment, std::string& error)
{
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
    {
        return 0;
    }
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

const char* FullScreenTriangleVertexShader()
{
    return R"(#version 330 core
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
}

const char* GradeVertexShaderCode()
{
    static const std::string code = std::string(kVignette) + kGradeColour;
    return code.c_str();
}

const char* GradeShaderCode()
{
    static const std::string code = std::string(kVignette) + kGradeColour + kGradeAtPixel;
    return code.c_str();
}

const char* LightingVertexShaderCode()
{
    static const std::string code = std::string(GradeVertexShaderCode()) + kLighting;
    return code.c_str();
}

const char* LightingShaderCode()
{
    static const std::string code = std::string(GradeShaderCode()) + kLighting;
    return code.c_str();
}

void SetPictureGrade(bool on, const int rect[4])
{
    Grade().on = on;
    for (int i = 0; i < 4; ++i)
    {
        Grade().rect[i] = static_cast<float>(rect[i]);
    }
}

void SetGradeUniforms(unsigned program)
{
    const GradeState& grade = Grade();
    glUniform1f(glGetUniformLocation(program, "uGrade"), grade.on ? 1.0f : 0.0f);
    glUniform4f(glGetUniformLocation(program, "uGradeRect"), grade.rect[0], grade.rect[1],
                grade.rect[2] > 0.0f ? grade.rect[2] : 1.0f, grade.rect[3] > 0.0f ? grade.rect[3] : 1.0f);
}

void SetLightingUniforms(unsigned program, const Vector3& cameraPos)
{
    const SunLight& light = RenderSettings::Current().sun;
    // A sun below the horizon (or a zero direction) would light nothing from above: fall back to noon.
    const Vector3 sun = light.direction.y > 0.05f ? light.direction.Normalized() : Vector3::Up();
    glUniform3f(glGetUniformLocation(program, "uSun"), sun.x, sun.y, sun.z);
    glUniform3f(glGetUniformLocation(program, "uSunColor"), light.color.r, light.color.g, light.color.b);
    glUniform3f(glGetUniformLocation(program, "uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(glGetUniformLocation(program, "uCameraPos"), cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform1i(glGetUniformLocation(program, "uFog"), RenderSettings::Current().fog ? 1 : 0);
    const Color& fog = RenderSettings::Current().fogColor;
    glUniform3f(glGetUniformLocation(program, "uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(glGetUniformLocation(program, "uFogRange"), RenderSettings::Current().fogStartDistance,
                RenderSettings::Current().fogEndDistance);
    SetGradeUniforms(program);
}

} // namespace Engine
