/*
 * Draws lines around shapes by comparing each pixel's depth with that of pixels around it. Begin
 * makes or reuses one framebuffer with two colour textures and a depth buffer, clears it and
 * leaves it bound; the caller draws into it, and Finish samples both textures in one full-screen
 * pass into the destination. Initialize has to succeed first, because Begin refuses to run without
 * the program. Finish needs a Begin that returned true, as it takes its size and textures from
 * there.
 */
#include "engine/render/GlOutlinePass.h"

#include "engine/render/Renderer.h"
#include "engine/render/detail/GlShader.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Eight neighbours on a ring of `uWidth` pixels: a pixel is on the outline when one of them is nearer
// than itself by more than the threshold, so the line lands outside the nearer shape and inner creases
// of one surface never draw. A surface seen edge-on changes depth fast from pixel to pixel; its
// threshold grows with how grazing it is, so it does not outline itself.
const char* const kFragment = R"(#version 330 core
out vec4 oColor;
uniform sampler2D uSource;
uniform sampler2D uNormalDepth;
uniform int uWidth;
uniform float uDepthThreshold;
uniform float uThresholdScale;
uniform vec4 uColor;
uniform vec4 uScreenRes;
uniform mat4 uClipToView;
uniform float uFar;
void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 top = ivec2(uScreenRes.xy) - 1;
    vec4 c = texelFetch(uSource, p, 0);
    vec4 nd = texelFetch(uNormalDepth, p, 0);
    float depth = nd.a * uFar;
    vec3 normal = nd.rgb * 2.0 - 1.0;
    vec2 ndc = gl_FragCoord.xy / uScreenRes.xy * 2.0 - 1.0;
    vec4 view = uClipToView * vec4(ndc, 1.0, 1.0);
    vec3 toEye = -normalize(view.xyz / view.w);
    float grazing = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    float threshold = uDepthThreshold * (1.0 + grazing * uThresholdScale);
    float edge = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        float angle = float(i) * 0.785398;
        ivec2 q = clamp(p + ivec2(round(vec2(cos(angle), sin(angle)) * float(uWidth))), ivec2(0), top);
        float near = texelFetch(uNormalDepth, q, 0).a * uFar;
        edge = max(edge, step(threshold, depth - near));
    }
    float a = edge * uColor.a;
    oColor = vec4(mix(c.rgb, uColor.rgb, a), max(c.a, a));
}
)";

// Uses find because the material is const and a missing name must not be inserted; a name that is
// absent gives the fallback.
float Parameter(const Material& material, const char* name, float fallback)
{
    auto it = material.floats.find(name);
    return it == material.floats.end() ? fallback : it->second;
}

// Eight bits a channel also limits the depth kept in alpha to 255 steps: with a far plane of 100,
// two depths closer than about 0.39 can read as equal.
unsigned MakeTexture(int width, int height)
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps are made, and GL's default minifying filter expects them; without this line the
    // texture would count as incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
} // namespace

GlOutlinePass::~GlOutlinePass()
{
    // glad's entry points are null until GL is loaded, so this test keeps a pass that never saw a
    // context from calling through a null pointer.
    if (!glDeleteProgram)
    {
        return;
    }
    if (m_program)
    {
        glDeleteProgram(m_program);
    }
    if (m_vao)
    {
        glDeleteVertexArrays(1, &m_vao);
    }
    Free();
}

bool GlOutlinePass::Initialize(std::string& error)
{
    m_program = LinkShaderProgram(FullScreenTriangleVertexShader(), kFragment, error);
    if (!m_program)
    {
        return false;
    }
    glGenVertexArrays(1, &m_vao);
    return true;
}

// The framebuffer name stands for all four objects, because Allocate creates them together with no
// early exit. Zeroing the names makes a second call harmless, which the destructor relies on after
// a failed Allocate.
void GlOutlinePass::Free()
{
    if (m_framebuffer)
    {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_color);
        glDeleteTextures(1, &m_normals);
        glDeleteRenderbuffers(1, &m_depth);
    }
    m_framebuffer = m_color = m_normals = m_depth = 0;
}

// Records the size even when the targets turn out incomplete, so Begin can tell that this size was
// already tried.
bool GlOutlinePass::Allocate(int width, int height)
{
    Free();
    m_width = width;
    m_height = height;
    m_color = MakeTexture(width, height);
    m_normals = MakeTexture(width, height);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, m_normals, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete)
    {
        // Deleting the bound framebuffer puts the binding back to 0, so after a failure the caller
        // has to bind its own target.
        Free();
    }
    return complete;
}

bool GlOutlinePass::Begin(int width, int height, const Color& backdrop)
{
    if (!m_program || width <= 0 || height <= 0)
    {
        return false;
    }
    // A failure is remembered in m_failed together with its size: the same size returns false at
    // once on later calls, and only a new size tries again.
    if (width != m_width || height != m_height)
    {
        m_failed = !Allocate(width, height);
    }
    if (m_failed)
    {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The index given to glClearBufferfv below counts entries of this list, so it must be set
    // before the clears. One glClear could not give the two textures different values.
    glDrawBuffers(2, both);
    glViewport(0, 0, width, height);
    const float picture[4] = {backdrop.r, backdrop.g, backdrop.b, backdrop.a};
    const float nothing[4] = {0.5f, 0.5f, 1.0f, 1.0f}; // facing the camera, at the far plane
    glClearBufferfv(GL_COLOR, 0, picture);
    glClearBufferfv(GL_COLOR, 1, nothing);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

// The destination must not be this pass's own framebuffer, whose textures are being read here.
// Depth testing and blending are left off on return, so the caller turns on what it needs next.
void GlOutlinePass::Finish(unsigned destination, const Material& material, const Matrix4& clipToView,
                           float farClip)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, m_width, m_height);
    glUseProgram(m_program);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_normals);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glUniform1i(glGetUniformLocation(m_program, "uSource"), 0);
    glUniform1i(glGetUniformLocation(m_program, "uNormalDepth"), 1);
    // A whole number of pixels; anything unusable (NaN, huge) is clamped to what the picture can show.
    const float width = Parameter(material, "_Width", 16.0f);
    // A quarter of the shorter side: 512 by 256 allows 64 pixels. For a side under 4 the division
    // gives 0, and the outer max lifts it to 1.
    const int maxWidth = std::max(1, std::min(m_width, m_height) / 4);
    glUniform1i(glGetUniformLocation(m_program, "uWidth"),
                width >= 1.0f ? std::min(static_cast<int>(width), maxWidth) : 1);
    const float threshold = Parameter(material, "_DepthThreshold", 1.0f);
    // With the defaults 1 and 4, a surface seen face on keeps a threshold of 1, while one whose
    // normal is 60 degrees from the eye has a grazing of 0.5 and needs 1 * (1 + 0.5 * 4) = 3. A
    // scale that is not finite becomes 0, which switches this raise off.
    const float scale = Parameter(material, "_ThresholdScale", 4.0f);
    glUniform1f(glGetUniformLocation(m_program, "uDepthThreshold"),
                std::isfinite(threshold) ? threshold : 1.0f);
    glUniform1f(glGetUniformLocation(m_program, "uThresholdScale"), std::isfinite(scale) ? scale : 0.0f);
    const Color& color = material.color;
    glUniform4f(glGetUniformLocation(m_program, "uColor"), color.r, color.g, color.b, color.a);
    glUniform4f(glGetUniformLocation(m_program, "uScreenRes"), static_cast<float>(m_width),
                static_cast<float>(m_height), 0.0f, 0.0f);
    glUniformMatrix4fv(glGetUniformLocation(m_program, "uClipToView"), 1, GL_FALSE, clipToView.Data());
    glUniform1f(glGetUniformLocation(m_program, "uFar"), farClip);
    // The vertex array has no attributes set up, but a core profile still needs one bound to draw.
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth clears obey the depth mask, so leaving it off would make the glClear in the next Begin
    // do nothing.
    glDepthMask(GL_TRUE);
}

} // namespace Engine
