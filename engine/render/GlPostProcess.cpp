/*
 * Runs a chain of full-screen effects over a rendered view and puts the result in a destination
 * framebuffer. BeginWorld binds and clears the first of two equal-sized targets for the caller to
 * draw the world into. Finish then applies the colour grade, if asked for, and each filter it
 * knows in list order, with RunPass reading one target and writing the other until the last pass
 * writes to the destination. Finish depends on a BeginWorld that returned true for its input.
 */
#include "engine/render/GlPostProcess.h"

#include "engine/render/detail/GlShader.h"
#include "engine/render/Renderer.h"

#include <glad/gl.h>

#include <algorithm>

namespace Engine
{
namespace
{
// Passes read the source texel for texel (no filtering, the rasteriser is software), with
// neighbours clamped to the camera's rectangle so its edge never samples the black outside.
const char* const kPassCommon = R"(#version 330 core
out vec4 oColor;
uniform sampler2D uSource;
uniform ivec2 uTexelOffset;  // destination pixel to source texel
uniform ivec4 uClamp;        // source rectangle: min x, min y, max x, max y (inclusive)
uniform vec4 uRect;          // destination viewport: x, y, width, height
vec3 Fetch(ivec2 offset)
{
    ivec2 p = clamp(ivec2(gl_FragCoord.xy) + uTexelOffset + offset, uClamp.xy, uClamp.zw);
    return texelFetch(uSource, p, 0).rgb;
}
float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
)";

// Brightness is taken before the colour changes, so the highlight and shadow tints follow the
// original picture. The contrast step pivots on 0.5: 0.6 becomes 0.607. The vignette distance is 1
// in the corners, which keep 78 percent of their light, and nothing darkens below 0.45.
const char* const kGradeFragment = R"(
void main()
{
    vec3 c = Fetch(ivec2(0));
    float l = Luma(c);
    // A touch more colour and contrast; multiplicative tints keep black black (letterbox bars, outlines).
    c = mix(vec3(l), c, 1.12);
    c = clamp((c - 0.5) * 1.07 + 0.5, 0.0, 1.0);
    float highlights = smoothstep(0.45, 1.0, l);
    float shadows = 1.0 - smoothstep(0.0, 0.5, l);
    c *= mix(vec3(1.0), vec3(1.045, 1.015, 0.96), highlights);
    c *= mix(vec3(1.0), vec3(0.95, 0.99, 1.07), shadows);
    // A soft vignette, round on the picture whatever its aspect.
    vec2 uv = (gl_FragCoord.xy - uRect.xy) / uRect.zw - 0.5;
    uv.y *= uRect.w / uRect.z * 0.75;
    float d = length(uv) / length(vec2(0.5, 0.5 * uRect.w / uRect.z * 0.75));
    c *= 1.0 - 0.22 * smoothstep(0.45, 1.0, d);
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Outlines edges whose contrast is too low to read: pixels whose neighbours `uWidth` pixels away
// differ from them, but by less than the threshold. Flat areas are not edges and are left alone.
const char* const kContrastFragment = R"(
uniform float uThreshold;
uniform int uWidth;
uniform vec4 uColor;
void main()
{
    vec3 c = Fetch(ivec2(0));
    float l = Luma(c);
    int w = max(uWidth, 1);
    float d = max(max(abs(Luma(Fetch(ivec2(w, 0))) - l), abs(Luma(Fetch(ivec2(-w, 0))) - l)),
                  max(abs(Luma(Fetch(ivec2(0, w))) - l), abs(Luma(Fetch(ivec2(0, -w))) - l)));
    bool weakEdge = d > 1.5 / 255.0 && d < uThreshold;
    oColor = vec4(weakEdge ? mix(c, uColor.rgb, uColor.a) : c, 1.0);
}
)";

// Grey values; with the debug switch on, a two-tone map of what is under the threshold (black).
const char* const kGrayscaleFragment = R"(
uniform float uThreshold;
uniform float uDebug;
void main()
{
    float l = Luma(Fetch(ivec2(0)));
    float v = uDebug > 0.5 ? (l < uThreshold ? 0.0 : 1.0) : l;
    oColor = vec4(vec3(v), 1.0);
}
)";

float Parameter(const Material& material, const char* name, float fallback)
{
    auto it = material.floats.find(name);
    return it == material.floats.end() ? fallback : it->second;
}
} // namespace

GlPostProcess::~GlPostProcess()
{
    if (!glDeleteProgram)
    {
        return;
    }
    // Initialize stops at the first failure and leaves the later programs 0, so each one is tested
    // by itself.
    for (unsigned program : {m_gradeProgram, m_contrastProgram, m_grayscaleProgram})
    {
        if (program)
        {
            glDeleteProgram(program);
        }
    }
    if (m_vao)
    {
        glDeleteVertexArrays(1, &m_vao);
    }
    Free();
}

bool GlPostProcess::Initialize(std::string& error)
{
    const std::string common = kPassCommon;
    m_gradeProgram = LinkShaderProgram(FullScreenTriangleVertexShader(), common + kGradeFragment, error);
    // Each link is tried only if the one before worked. The error therefore keeps the first
    // failure's text, and testing the last program covers all three.
    m_contrastProgram = m_gradeProgram ? LinkShaderProgram(FullScreenTriangleVertexShader(),
                                                           common + kContrastFragment, error)
                                       : 0;
    m_grayscaleProgram = m_contrastProgram ? LinkShaderProgram(FullScreenTriangleVertexShader(),
                                                               common + kGrayscaleFragment, error)
                                           : 0;
    if (!m_grayscaleProgram)
    {
        return false;
    }
    glGenVertexArrays(1, &m_vao);
    return true;
}

// Decides which filters Finish counts and runs. A new filter needs an entry here as well as a
// program choice in Finish, or it is passed over.
bool GlPostProcess::Knows(const std::string& shader)
{
    return shader == kContrastDebugger || shader == kGrayscaleDebugger;
}

void GlPostProcess::Free()
{
    for (Target& target : m_targets)
    {
        if (target.framebuffer)
        {
            glDeleteFramebuffers(1, &target.framebuffer);
            glDeleteTextures(1, &target.color);
        }
        // Resetting the names lets Free run again safely, as happens when the destructor follows a
        // failed Allocate.
        target = Target{};
    }
    if (m_depth)
    {
        glDeleteRenderbuffers(1, &m_depth);
        m_depth = 0;
    }
}

// Makes two targets because a pass cannot read and write the same texture. Both have the full
// requested size, so a camera's rectangle sits at the same place in each.
bool GlPostProcess::Allocate(int width, int height)
{
    Free();
    m_width = width;
    m_height = height;
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    bool complete = true;
    for (int i = 0; i < 2; ++i)
    {
        Target& target = m_targets[i];
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        // The null pointer only reserves storage; the contents are undefined until something is
        // drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
        if (i == 0)
        {
            // Only the world needs depth; the later passes are flat.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        }
        // After one failure the check is skipped but the loop goes on, and Free then releases
        // whatever was created.
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete)
    {
        Free();
    }
    return complete;
}

bool GlPostProcess::BeginWorld(int width, int height)
{
    if (!m_gradeProgram || width <= 0 || height <= 0)
    {
        return false;
    }
    // The size is stored even on failure, so a refused size is not allocated again every frame;
    // only a change of size clears m_failed.
    if (width != m_width || height != m_height)
    {
        m_failed = !Allocate(width, height);
    }
    if (m_failed)
    {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_targets[0].framebuffer);
    glViewport(0, 0, width, height);
    // The whole target is cleared, so anything outside the camera's rectangle stays black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// Only the first two values of `full`, the destination viewport's origin, are used; `rect` is the
// camera's rectangle measured from that origin. On return the destination is bound, depth writes
// are on, and depth testing and blending are off.
void GlPostProcess::Finish(unsigned destination, const int full[4], const int rect[4], bool grade,
                           const std::vector<const Material*>& filters)
{
    // Counted beforehand because a pass must know that it is the last in order to write straight
    // to the destination. Null materials and unknown shaders must be left out here exactly as in
    // the loop below, or the count would never reach 0.
    const int known = static_cast<int>(std::count_if(
        filters.begin(), filters.end(), [](const Material* m) { return m && Knows(m->shader); }));
    int remaining = known + (grade ? 1 : 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_vao);
    glActiveTexture(GL_TEXTURE0);
    int source = 0;
    // The count drops before the call, so the final pass sees 0. With the grade and two filters,
    // the passes go from target 0 to 1, from 1 to 0, and from 0 to the destination.
    auto run = [&](unsigned program, const Material* material)
    {
        --remaining;
        RunPass(program, material, m_targets[source].color, rect, remaining == 0, destination, full);
        source = 1 - source;
    };
    if (grade)
    {
        run(m_gradeProgram, nullptr);
    }
    for (const Material* material : filters)
    {
        if (material && Knows(material->shader))
        {
            run(material->shader == kContrastDebugger ? m_contrastProgram : m_grayscaleProgram, material);
        }
    }
    // `remaining` is 0 by now whether or not passes ran, so the number has to be worked out again.
    if (known + (grade ? 1 : 0) == 0)
    {
        // Nothing to apply: the world still has to reach the destination.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_targets[0].framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        // The blit takes corners, not sizes. With an origin of (100, 50) and a rectangle of (0,
        // 10, 320, 200), it copies (0, 10)-(320, 210) to (100, 60)-(420, 260), pixel for pixel.
        glBlitFramebuffer(rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3], full[0] + rect[0],
                          full[1] + rect[1], full[0] + rect[0] + rect[2], full[1] + rect[1] + rect[3],
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Sets the read and draw bindings together, which the blit above may have left pointing at
    // different framebuffers.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

// Expects the vertex array and texture unit 0 to be set up by Finish. The grade passes a null
// material and so skips the filter settings.
void GlPostProcess::RunPass(unsigned program, const Material* material, unsigned source, const int rect[4],
                            bool last, unsigned destination, const int full[4])
{
    // Intermediate passes stay in the target at the camera's place; the last one lands in the
    // destination, shifted by the destination viewport's origin.
    const int originX = last ? full[0] : 0, originY = last ? full[1] : 0;
    // Picks the target that is not being sampled, by comparing texture names.
    const unsigned into = last ? destination : m_targets[source == m_targets[0].color ? 1 : 0].framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(originX + rect[0], originY + rect[1], rect[2], rect[3]);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(glGetUniformLocation(program, "uSource"), 0);
    // Fragment coordinates count from the destination's corner, so the origin is taken off again:
    // with an origin of 100, pixel 110 reads texel 10.
    glUniform2i(glGetUniformLocation(program, "uTexelOffset"), -originX, -originY);
    // The upper limits are inclusive, hence the minus 1: a rectangle starting at 0 and 320 wide
    // ends at texel 319.
    glUniform4i(glGetUniformLocation(program, "uClamp"), rect[0], rect[1], rect[0] + rect[2] - 1,
                rect[1] + rect[3] - 1);
    // Only the grade reads this. In the other programs the location may be -1, which GL ignores
    // without an error.
    glUniform4f(glGetUniformLocation(program, "uRect"), static_cast<float>(originX + rect[0]),
                static_cast<float>(originY + rect[1]), static_cast<float>(rect[2]),
                static_cast<float>(rect[3]));
    if (material && material->shader == kContrastDebugger)
    {
        // The default of 0 marks no edges, since a difference would have to be below 0, so the
        // picture passes through unchanged.
        glUniform1f(glGetUniformLocation(program, "uThreshold"), Parameter(*material, "_Threshold", 0.0f));
        // Read as a whole number of pixels; anything not a sensible width (NaN, huge) is clamped.
        const float width = Parameter(*material, "_Width", 1.0f);
        // NaN fails the comparison and gives 1. The limit is applied before the conversion, so the
        // float fits an int; 2.7 becomes 2.
        glUniform1i(glGetUniformLocation(program, "uWidth"),
                    width >= 1.0f ? static_cast<int>(std::min(width, 4096.0f)) : 1);
        const Color& color = material->color;
        glUniform4f(glGetUniformLocation(program, "uColor"), color.r, color.g, color.b, color.a);
    }
    else if (material)
    {
        // The greyscale filter's threshold is spelt "_Treshold" by its material.
        glUniform1f(glGetUniformLocation(program, "uThreshold"), Parameter(*material, "_Treshold", 0.0f));
        // Above 0.5 selects the two-tone map. At the default of 0 the shader outputs plain greys
        // and the threshold has no effect.
        glUniform1f(glGetUniformLocation(program, "uDebug"), Parameter(*material, "_Debug", 0.0f));
    }
    // The viewport confines the triangle to the camera's rectangle, so destination pixels outside
    // it keep what they had.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace Engine
