#include "engine/render/GlCanvas.h"

#include "engine/render/detail/GlShader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SpriteRegistry.h"

#include <glad/gl.h>

#include <algorithm>

namespace Engine
{
namespace
{
constexpr int kShapeRoundedRect = 0;
constexpr int kShapeIcon = 1;
constexpr int kShapeSquare = 3;
constexpr int kShapeCircle = 4;
constexpr int kShapeRing = 5;
constexpr int kShapeTexture = 6;

const char* const kVertex = R"(#version 330 core
uniform vec4 uRect;   // x, y, width, height in screen pixels
uniform vec4 uUv;     // u0, v0 (top left), u1, v1 (bottom right)
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
void main()
{
    // A strip of four corners made from the vertex index: no vertex buffer needed.
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vLocal = corner;
    vUv = vec2(mix(uUv.x, uUv.z, corner.x), mix(uUv.w, uUv.y, corner.y));
    vec2 pixel = uRect.xy + corner * uRect.zw;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fragment shader in two halves; between them go the sprites' mark functions (MarkSource).
const char* const kFragmentHead = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
out vec4 oColor;
uniform vec4 uRect;
uniform vec4 uColor;
uniform int uShape;
uniform vec4 uFill;   // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
uniform sampler2D uFont;
uniform sampler2D uTexture;
uniform int uMark;    // which registered mark a marked disc carries
float Box(vec2 p, vec2 halfSize, float radius)
{
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
bool Filled(vec2 local, vec2 p)
{
    int method = int(uFill.x + 0.5);
    float amount = clamp(uFill.y, 0.0, 1.0);
    bool fromFar = uFill.z > 0.5;
    if (method == 1) return fromFar ? local.x >= 1.0 - amount : local.x <= amount;
    if (method == 2) return fromFar ? local.y >= 1.0 - amount : local.y <= amount;
    if (method == 3)
    {
        // Angle from the top, growing clockwise, as a share of the full turn.
        float turn = fract(atan(p.x, p.y) / 6.2831853 + 1.0);
        return uFill.w > 0.5 ? turn <= amount : 1.0 - turn <= amount;
    }
    return true;
}
)";

const char* const kFragmentMain = R"(
void main()
{
    if (uShape == 2)
    {
        oColor = vec4(uColor.rgb, uColor.a * texture(uFont, vUv).r);
        return;
    }
    vec2 size = uRect.zw;
    vec2 p = (vLocal - 0.5) * size; // pixels from the centre
    if (!Filled(vLocal, p)) discard;
    float side = min(size.x, size.y);
    vec4 c = uColor;
    float d;
    if (uShape == 1)
    {
        float r = side * 0.5;
        d = length(p) - r;
        float mark = Mark(p / r);
        // Light paint on a dark disc, dark paint on a light one, so the mark always reads.
        vec3 paint = dot(c.rgb, vec3(0.3, 0.59, 0.11)) > 0.6 ? vec3(0.08, 0.22, 0.42) : vec3(1.0);
        c.rgb = mix(c.rgb, paint, 0.85 * clamp(0.5 - mark * r, 0.0, 1.0));
    }
    else if (uShape == 3 || uShape == 6)
    {
        d = Box(p, size * 0.5, 0.0);
        if (uShape == 6) c *= texture(uTexture, vUv);
    }
    else if (uShape == 4)
    {
        d = length(p) - side * 0.5;
    }
    else if (uShape == 5)
    {
        // An outline a tenth of the diameter thick.
        d = abs(length(p) - side * 0.45) - side * 0.05;
    }
    else
    {
        d = Box(p, size * 0.5, side * 0.2);
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    oColor = vec4(c.rgb, c.a * coverage);
}
)";

// Glyph quads carry their own colour and edge, so a label's shadow, outline and glyphs go in one draw.
// Each vertex: screen position, atlas uv, colour, and (edge, softness) in baked pixels of distance.
const char* const kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vEdge;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vEdge;
out vec4 oColor;
uniform sampler2D uAtlas;
uniform float uOnEdge;
uniform float uDistanceScale;
void main()
{
    // Baked pixels from the outline, positive inside; one screen pixel of smoothing keeps every size sharp.
    float d = (texture(uAtlas, vUv).r * 255.0 - uOnEdge) / uDistanceScale;
    float soft = max(max(fwidth(d), 1e-4), vEdge.y);
    float coverage = clamp((d - vEdge.x) / soft + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

constexpr int kFloatsPerVertex = 10;
// Synthetic bold widens the outline by this many baked pixels; a shadow is this soft.
constexpr float kBoldEdge = 1.4f;
constexpr float kShadowSoftness = 2.0f;

int ShapeOf(SpriteShape shape)
{
    switch (shape)
    {
    case SpriteShape::MarkedDisc:
        return kShapeIcon;
    case SpriteShape::Square:
        return kShapeSquare;
    case SpriteShape::Circle:
        return kShapeCircle;
    case SpriteShape::Ring:
        return kShapeRing;
    case SpriteShape::Panel:
        break;
    }
    return kShapeRoundedRect;
}

/// One GLSL function a registered mark, and `Mark(h)` choosing among them by uMark; `indices` gets
/// each marked sprite's number.
std::string MarkSource(std::map<std::string, int>& indices)
{
    std::string source;
    std::string choose = "float Mark(vec2 h)\n{\n";
    indices.clear();
    for (const auto& [name, sprite] : SpriteRegistry::All())
    {
        if (sprite.shape != SpriteShape::MarkedDisc)
        {
            continue;
        }
        const int index = static_cast<int>(indices.size());
        indices[name] = index;
        const std::string function = "Mark" + std::to_string(index);
        source += "float " + function + "(vec2 h)\n{\n" + sprite.markDistanceGlsl + "\n}\n";
        choose += "    if (uMark == " + std::to_string(index) + ") return " + function + "(h);\n";
    }
    // Without a mark the disc is plain: the distance lies far outside everything.
    return source + choose + "    return 1e6;\n}\n";
}

std::map<std::string, CanvasTexture>& TextureRegistry()
{
    static std::map<std::string, CanvasTexture> registry;
    return registry;
}

} // namespace

GlCanvas::~GlCanvas()
{
    // Only when GL was loaded: a canvas that never drew has nothing to free.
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
    if (m_fontTexture)
    {
        glDeleteTextures(1, &m_fontTexture);
    }
    if (m_textProgram)
    {
        glDeleteProgram(m_textProgram);
    }
    if (m_textVao)
    {
        glDeleteVertexArrays(1, &m_textVao);
        glDeleteBuffers(1, &m_textVbo);
        glDeleteBuffers(1, &m_textIndices);
    }
    for (auto& [name, uploaded] : m_textures)
    {
        glDeleteTextures(1, &uploaded.texture);
    }
}

bool GlCanvas::BuildProgram(std::string& error)
{
    if (m_program)
    {
        glDeleteProgram(m_program);
        m_program = 0;
    }
    m_spriteVersion = SpriteRegistry::version();
    const std::string fragment = kFragmentHead + MarkSource(m_markIndices) + kFragmentMain;
    m_program = LinkShaderProgram(kVertex, fragment.c_str(), error);
    if (!m_program)
    {
        error = "canvas " + error;
        return false;
    }
    m_rectLocation = glGetUniformLocation(m_program, "uRect");
    m_colorLocation = glGetUniformLocation(m_program, "uColor");
    m_shapeLocation = glGetUniformLocation(m_program, "uShape");
    m_uvLocation = glGetUniformLocation(m_program, "uUv");
    m_screenLocation = glGetUniformLocation(m_program, "uScreen");
    m_fillLocation = glGetUniformLocation(m_program, "uFill");
    m_markLocation = glGetUniformLocation(m_program, "uMark");
    return true;
}

bool GlCanvas::Initialize(std::string& error)
{
    m_tried = true;
    if (!BuildProgram(error))
    {
        return false;
    }
    glGenVertexArrays(1, &m_vao);

    return InitializeText(error);
}

bool GlCanvas::InitializeText(std::string& error)
{
    if (!m_font.HasAnyFont())
    {
        Log::Warning("labels are not drawn: no font could be read");
        return true;
    }
    m_textProgram = LinkShaderProgram(kTextVertex, kTextFragment, error);
    if (!m_textProgram)
    {
        error = "canvas text " + error;
        return false;
    }
    m_textScreenLocation = glGetUniformLocation(m_textProgram, "uScreen");
    glUseProgram(m_textProgram);
    glUniform1i(glGetUniformLocation(m_textProgram, "uAtlas"), 0);
    glUniform1f(glGetUniformLocation(m_textProgram, "uOnEdge"), 128.0f);
    glUniform1f(glGetUniformLocation(m_textProgram, "uDistanceScale"), FontAtlas::kDistanceScale);
    glUseProgram(0);

    glGenVertexArrays(1, &m_textVao);
    glGenBuffers(1, &m_textVbo);
    glGenBuffers(1, &m_textIndices);
    glBindVertexArray(m_textVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_textIndices);
    glBindBuffer(GL_ARRAY_BUFFER, m_textVbo);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    const GLint widths[] = {2, 2, 4, 2};
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, widths[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(widths[attribute]);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font.width(), m_font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m_font.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    int first = 0, count = 0;
    m_font.TakeDirtyRows(first, count); // the whole atlas went up just now
    return true;
}

bool GlCanvas::RegisterTexture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
    {
        return false;
    }
    CanvasTexture& texture = TextureRegistry()[name];
    texture.width = width;
    texture.height = height;
    texture.rgba = std::move(rgba);
    ++texture.version;
    return true;
}

unsigned GlCanvas::TextureFor(const std::string& name)
{
    const auto& registry = TextureRegistry();
    auto found = registry.find(name);
    if (found == registry.end())
    {
        return 0;
    }
    Uploaded& uploaded = m_textures[name];
    if (uploaded.texture && uploaded.version == found->second.version)
    {
        return uploaded.texture;
    }
    if (!uploaded.texture)
    {
        glGenTextures(1, &uploaded.texture);
    }
    const CanvasTexture& picture = found->second;
    glBindTexture(GL_TEXTURE_2D, uploaded.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploaded.version = picture.version;
    return uploaded.texture;
}

void GlCanvas::Render(const Runtime& runtime)
{
    if (!m_tried)
    {
        std::string error;
        if (!Initialize(error))
        {
            Log::Error(error); // once: the canvas stays off rather than failing every frame
        }
    }
    if (m_program && m_spriteVersion != SpriteRegistry::version())
    {
        // A sprite registered since the marks were compiled: compile them again.
        std::string error;
        if (!BuildProgram(error))
        {
            Log::Error(error);
        }
    }
    if (!m_program)
    {
        return;
    }
    const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
    if (items.empty())
    {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's own alpha stays opaque so screenshots do not turn see-through under labels.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniform2f(m_screenLocation, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glUniform1i(glGetUniformLocation(m_program, "uFont"), 0);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glBindVertexArray(m_vao);

    const float wholeUv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // In tree order, so a child (the number on a badge, say) is drawn over its parent.
    for (const CanvasItem& item : items)
    {
        Color color = item.graphic->color;
        color.a *= item.groupAlpha;
        if (color.a <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f)
        {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
        {
            const bool filled = image->type == Image::Type::Filled;
            if (filled && image->fillAmount <= 0.0f)
            {
                continue;
            }
            const int method = !filled                                       ? 0
                               : image->fillMethod == FillMethod::Horizontal ? 1
                               : image->fillMethod == FillMethod::Vertical   ? 2
                                                                             : 3;
            glUniform4f(m_fillLocation, static_cast<float>(method), image->fillAmount,
                        image->fillOrigin != 0 ? 1.0f : 0.0f, image->fillClockwise ? 1.0f : 0.0f);
            const SpriteDefinition sprite = SpriteRegistry::Find(image->sprite);
            if (sprite.shape == SpriteShape::MarkedDisc)
            {
                const auto mark = m_markIndices.find(image->sprite);
                glUniform1i(m_markLocation, mark == m_markIndices.end() ? -1 : mark->second);
            }
            DrawQuad(item.rect.x, item.rect.y, item.rect.width, item.rect.height, color,
                     ShapeOf(sprite.shape), wholeUv);
        }
        else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic))
        {
            glUniform4f(m_fillLocation, 0.0f, 1.0f, 0.0f, 1.0f);
            const unsigned texture = raw->texture.empty() ? 0 : TextureFor(raw->texture);
            // The texture's rows run from the top, the uv rectangle's from the bottom.
            const float uv[4] = {raw->uvRect.xMin(), 1.0f - raw->uvRect.yMax(), raw->uvRect.xMax(),
                                 1.0f - raw->uvRect.yMin()};
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, texture);
            glActiveTexture(GL_TEXTURE0);
            DrawQuad(item.rect.x, item.rect.y, item.rect.width, item.rect.height, color,
                     texture ? kShapeTexture : kShapeSquare, uv);
        }
        else if (const auto* label = dynamic_cast<const Text*>(item.graphic); label && m_fontTexture)
        {
            DrawLabel(*label, item.rect, color, item.groupAlpha);
        }
    }
    FlushGlyphQuads();
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

void GlCanvas::DrawQuad(float x, float y, float width, float height, const Color& color, int shape,
                        const float uv[4])
{
    FlushGlyphQuads(); // labels queued before this shape are under it
    glUniform4f(m_rectLocation, x, y, width, height);
    glUniform4f(m_colorLocation, color.r, color.g, color.b, color.a);
    glUniform1i(m_shapeLocation, shape);
    glUniform4f(m_uvLocation, uv[0], uv[1], uv[2], uv[3]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlCanvas::DrawLabel(const Text& label, const Rect& rect, const Color& color, float groupAlpha)
{
    if (label.text.empty() || label.fontSize <= 0.0f)
    {
        return;
    }
    const float scale = CanvasScale::factor();
    const TextLayoutResult& laid = label.Layout({rect.width / scale, rect.height / scale}, m_font);
    if (laid.glyphs.empty())
    {
        return;
    }
    // Appended to the glyphs of the labels just before, so neighbouring labels go in one draw.
    std::vector<float>& out = m_glyphVertices;
    // One layer of every glyph: moved by (dx, dy) screen pixels, with its colour and distance edge.
    auto layer =
        [&](float dx, float dy, const Color* only, float alphaScale, float widenCanvas, float softness)
    {
        for (const LaidOutGlyph& g : laid.glyphs)
        {
            const AtlasGlyph& a = m_font.Entry(g.glyphId);
            if (a.width <= 0.0f || a.height <= 0.0f || g.size <= 0.0f)
            {
                continue;
            }
            Color c = only ? *only : g.hasColor ? g.color : color;
            c.a *= only ? alphaScale : g.hasColor ? groupAlpha * label.color.a : 1.0f;
            if (c.a <= 0.0f)
            {
                continue;
            }
            // Widths in canvas pixels become baked pixels of the distance field, which reaches only so far.
            const float bakedPerCanvas = FontAtlas::kBakeHeight / g.size;
            const float edge = -std::min((g.bold ? kBoldEdge : 0.0f) + widenCanvas * bakedPerCanvas,
                                         static_cast<float>(FontAtlas::kSpreadPixels) - 1.0f);
            const float x0 = rect.x + dx + (g.x + a.left * g.size) * scale;
            const float y1 = rect.y + dy + (g.baseline + a.top * g.size) * scale;
            const float x1 = x0 + a.width * g.size * scale;
            const float y0 = y1 - a.height * g.size * scale;
            const float corners[4][4] = {
                {x0, y0, a.u0, a.v1}, {x1, y0, a.u1, a.v1}, {x1, y1, a.u1, a.v0}, {x0, y1, a.u0, a.v0}};
            for (const auto& v : corners)
            {
                out.insert(out.end(), {v[0], v[1], v[2], v[3], c.r, c.g, c.b, c.a, edge, softness});
            }
        }
    };
    if (label.shadowColor.a > 0.0f)
    {
        const float distance = label.shadowDistance * scale;
        // The shadow is one colour whatever the tags say, and falls under the outline too.
        layer(distance, -distance, &label.shadowColor, groupAlpha * label.color.a, label.outlineWidth,
              kShadowSoftness);
    }
    if (label.outlineWidth > 0.0f && label.outlineColor.a > 0.0f)
    {
        layer(0.0f, 0.0f, &label.outlineColor, groupAlpha * label.color.a, label.outlineWidth, 0.0f);
    }
    layer(0.0f, 0.0f, nullptr, 1.0f, 0.0f, 0.0f);
}

void GlCanvas::UploadAtlas()
{
    int first = 0, count = 0;
    if (!m_font.TakeDirtyRows(first, count))
    {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_font.width(), count, GL_RED, GL_UNSIGNED_BYTE,
                    m_font.pixels().data() +
                        static_cast<std::size_t>(first) * static_cast<std::size_t>(m_font.width()));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlCanvas::FlushGlyphQuads()
{
    const std::vector<float>& vertices = m_glyphVertices;
    if (vertices.empty())
    {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    UploadAtlas();
    glUseProgram(m_textProgram);
    glUniform2f(m_textScreenLocation, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
    glBindVertexArray(m_textVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_textVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    // Four corners a quad and two triangles through them: a third fewer vertices to shade than six.
    const std::size_t quads = vertices.size() / (4 * kFloatsPerVertex);
    if (quads > m_glyphQuadCapacity)
    {
        m_glyphQuadCapacity = std::max<std::size_t>(quads, 2 * m_glyphQuadCapacity);
        std::vector<std::uint32_t> indices;
        indices.reserve(m_glyphQuadCapacity * 6);
        for (std::uint32_t q = 0; q < m_glyphQuadCapacity; ++q)
        {
            indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
        }
        // The element buffer belongs to the text vertex array, bound just above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(m_program);
    glBindVertexArray(m_vao);
    m_glyphVertices.clear();
}

} // namespace Engine
