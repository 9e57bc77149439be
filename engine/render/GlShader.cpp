/*
 * Builds GL programs from source text and holds the lighting and fog code that lit shaders share.
 * LinkShaderProgram compiles both stages and links them, passing back 0 and a message in `error`
 * on failure. The GLSL text from LightingShaderCode declares uniforms that SetLightingUniforms
 * fills by name, so the two must change together. A GL context must be current.
 */
#include "engine/render/detail/GlShader.h"

#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"

#include <glad/gl.h>

namespace Engine
{
namespace
{
// Has no #version line, so it has to be placed after the one of the shader that includes it.
// Brightness runs from 0.5 facing away from the sun to 1.1 facing it. With a fog range of 10 to
// 60, a point 35 away is half fog; the 0.001 floor avoids dividing by zero when both ends are
// equal.
const char* const kLighting = R"(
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
vec4 LitSurface(vec3 normal, vec3 worldPos, vec3 vertexColor, vec4 tint)
{
    vec3 n = normalize(normal);
    // Faces are drawn from both sides: light the side that is seen.
    if (dot(n, uCameraPos - worldPos) < 0.0) n = -n;
    float lambert = max(dot(n, uSun), 0.0);
    vec3 c = tint.rgb * vertexColor * (0.5 + 0.6 * lambert);
    return vec4(ApplyFog(c, worldPos), tint.a);
}
)";

unsigned Compile(GLenum type, const std::string& source, std::string& error)
{
    const unsigned shader = glCreateShader(type);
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
    // Attached shaders are only flagged here; GL frees them together with the program, so the
    // failure path below need not delete them.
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
    // Needs no vertex buffer: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that
    // covers the whole screen.
    return R"(#version 330 core
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
}

const char* LightingShaderCode()
{
    return kLighting;
}

// glUniform calls write to the program in use, so `program` must already be bound with
// glUseProgram. Names the program lacks give location -1, which GL ignores.
void SetLightingUniforms(unsigned program, const Vector3& cameraPos)
{
    // A fixed sun high behind the camera's usual side, so objects seen from above are lit.
    const Vector3 sun = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
    glUniform3f(glGetUniformLocation(program, "uSun"), sun.x, sun.y, sun.z);
    glUniform3f(glGetUniformLocation(program, "uCameraPos"), cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform1i(glGetUniformLocation(program, "uFog"), RenderSettings::Current().fog ? 1 : 0);
    const Color& fog = RenderSettings::Current().fogColor;
    glUniform3f(glGetUniformLocation(program, "uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(glGetUniformLocation(program, "uFogRange"), RenderSettings::Current().fogStartDistance,
                RenderSettings::Current().fogEndDistance);
}

} // namespace Engine
