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
constexpr float kBakeHeight = 64.0f;
constexpr int kShapeRoundedRect = 0;
constexpr int kShapeIcon = 1;
constexpr int kShapeGlyph = 2;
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

// Reads "RRGGBB" or "RRGGBBAA" after '#', the forms a colour tag may carry.
bool ParseTagColor(std::string_view hex, Color& out)
{
    if (hex.size() != 6 && hex.size() != 8)
    {
        return false;
    }
    return Color::FromHex(hex, out);
}
} // namespace

std::vector<TextRun> SplitColorRuns(std::string_view text, const Color& base)
{
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&]()
    {
        if (!current.empty())
        {
            runs.push_back({std::move(current), stack.back()});
            current.clear();
        }
    };
    constexpr std::string_view kOpen = "<color=#";
    constexpr std::string_view kClose = "</color>";
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kOpen))
        {
            const std::size_t end = rest.find('>');
            Color tag;
            if (end != std::string_view::npos &&
                ParseTagColor(rest.substr(kOpen.size(), end - kOpen.size()), tag))
            {
                flush();
                tag.a *= base.a;
                stack.push_back(tag);
                i += end + 1;
                continue;
            }
        }
        else if (rest.starts_with(kClose) && stack.size() > 1)
        {
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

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

    std::string fontError;
    if (!m_font.Load(FontAtlas::DefaultFontPath(), kBakeHeight, fontError))
    {
        Log::Warning("labels are not drawn: " + fontError);
        return true;
    }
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
    const float scale = CanvasScale::factor();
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
            if (!label->text.empty() && label->fontSize > 0.0f)
            {
                glUniform4f(m_fillLocation, 0.0f, 1.0f, 0.0f, 1.0f);
                if (label->shadowColor.a > 0.0f)
                {
                    Color shadow = label->shadowColor;
                    shadow.a *= item.groupAlpha * label->color.a;
                    const float distance = label->shadowDistance * scale;
                    Rect shifted = item.rect;
                    shifted.x += distance;
                    shifted.y -= distance;
                    DrawText(label->text, color, shifted, label->fontSize * scale,
                             static_cast<int>(label->alignment), label->richText, &shadow);
                }
                DrawText(label->text, color, item.rect, label->fontSize * scale,
                         static_cast<int>(label->alignment), label->richText);
            }
        }
    }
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
    glUniform4f(m_rectLocation, x, y, width, height);
    glUniform4f(m_colorLocation, color.r, color.g, color.b, color.a);
    glUniform1i(m_shapeLocation, shape);
    glUniform4f(m_uvLocation, uv[0], uv[1], uv[2], uv[3]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlCanvas::DrawText(std::string_view text, const Color& color, const Rect& rect, float fontSize,
                        int alignment, bool richText, const Color* only)
{
    // Lines split first, so a colour tag may span a line break.
    std::vector<std::vector<TextRun>> lines(1);
    for (TextRun& run :
         richText ? SplitColorRuns(text, color) : std::vector<TextRun>{{std::string(text), color}})
    {
        if (only)
        {
            run.color = *only; // a shadow is one colour whatever the tags say
        }
        std::size_t start = 0;
        while (true)
        {
            const std::size_t end = run.text.find('\n', start);
            lines.back().push_back(
                {run.text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                 run.color});
            if (end == std::string::npos)
            {
                break;
            }
            lines.emplace_back();
            start = end + 1;
        }
    }
    const float scale = fontSize / m_font.pixelHeight();
    const float lineHeight = (m_font.ascent() - m_font.descent()) * scale * 1.1f;
    // The block of lines is centred on the rectangle; each baseline sits so its line's full height is.
    const float blockTop = rect.center().y + 0.5f * lineHeight * static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        float width = 0.0f;
        for (const TextRun& run : lines[i])
        {
            width += m_font.MeasureWidth(run.text) * scale;
        }
        const float left = alignment == 0   ? rect.xMin()
                           : alignment == 2 ? rect.xMax() - width
                                            : rect.center().x - 0.5f * width;
        const float lineCentre = blockTop - lineHeight * (static_cast<float>(i) + 0.5f);
        const float baseline = lineCentre - 0.5f * (m_font.ascent() + m_font.descent()) * scale;
        DrawLine(lines[i], left, baseline, scale);
    }
}

void GlCanvas::DrawLine(const std::vector<TextRun>& runs, float left, float baseline, float scale)
{
    float penX = left;
    for (const TextRun& run : runs)
    {
        if (run.color.a <= 0.0f)
        {
            penX += m_font.MeasureWidth(run.text) * scale;
            continue;
        }
        for (char c : run.text)
        {
            const FontGlyph* glyph = m_font.Find(c);
            if (!glyph)
            {
                continue;
            }
            if (glyph->width > 0.0f && glyph->height > 0.0f)
            {
                const float uv[4] = {glyph->u0, glyph->v0, glyph->u1, glyph->v1};
                DrawQuad(penX + glyph->left * scale, baseline + (glyph->top - glyph->height) * scale,
                         glyph->width * scale, glyph->height * scale, run.color, kShapeGlyph, uv);
            }
            penX += glyph->advance * scale;
        }
    }
}

} // namespace Engine
