#include "engine/render/GlCanvas.h"

#include "engine/render/GlShader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"

#include <glad/gl.h>

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float kBakeHeight = 48.0f;
constexpr int kShapeRoundedRect = 0;
constexpr int kShapeIcon = 1;
constexpr int kShapeGlyph = 2;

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

const char* const kFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
out vec4 oColor;
uniform vec4 uRect;
uniform vec4 uColor;
uniform int uShape;
uniform sampler2D uFont;
float Box(vec2 p, vec2 halfSize, float radius)
{
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main()
{
    if (uShape == 2)
    {
        oColor = vec4(uColor.rgb, uColor.a * texture(uFont, vUv).r);
        return;
    }
    vec2 size = uRect.zw;
    vec2 p = (vLocal - 0.5) * size; // pixels from the centre
    float side = min(size.x, size.y);
    vec3 c = uColor.rgb;
    float d;
    if (uShape == 1)
    {
        float r = side * 0.5;
        d = length(p) - r;
        // A little boat in light paint: a hull wider at the deck, a mast and a sail.
        vec2 h = p / r;
        float hullWidth = mix(0.34, 0.52, clamp((h.y + 0.45) / 0.2, 0.0, 1.0));
        float hull = max(abs(h.x) - hullWidth, abs(h.y + 0.35) - 0.1);
        float mast = max(abs(h.x + 0.02) - 0.035, abs(h.y - 0.1) - 0.38);
        float sail = max(max(-h.x + 0.06, h.y - 0.45 + h.x * 1.2), -h.y - 0.15);
        float mark = min(min(hull, mast), sail);
        c = mix(c, vec3(1.0), 0.85 * clamp(0.5 - mark * r, 0.0, 1.0));
    }
    else
    {
        d = Box(p, size * 0.5, side * 0.2);
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    oColor = vec4(c, uColor.a * coverage);
}
)";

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
    auto flush = [&]() {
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
            if (end != std::string_view::npos && ParseTagColor(rest.substr(kOpen.size(), end - kOpen.size()), tag))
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
}

bool GlCanvas::Initialize(std::string& error)
{
    m_tried = true;
    m_program = LinkShaderProgram(kVertex, kFragment, error);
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
    if (!m_program)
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
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glBindVertexArray(m_vao);

    const float noUv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const Image* image : runtime.FindObjectsOfType<Image>())
    {
        const RectTransform* rect = image->GetComponent<RectTransform>();
        if (!rect || image->color.a <= 0.0f || rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f)
        {
            continue;
        }
        const float x = rect->position.x - rect->pivot.x * rect->sizeDelta.x;
        const float y = rect->position.y - rect->pivot.y * rect->sizeDelta.y;
        DrawQuad(x, y, rect->sizeDelta.x, rect->sizeDelta.y, image->color,
                 (image->sprite == "indicator_icon" || image->sprite == "boat") ? kShapeIcon : kShapeRoundedRect, noUv);
    }
    // Labels after all images, so an icon never covers the number written on it.
    if (m_fontTexture)
    {
        for (const Text* text : runtime.FindObjectsOfType<Text>())
        {
            const RectTransform* rect = text->gameObject().GetComponentInParent<RectTransform>();
            if (!rect || text->color.a <= 0.0f || text->text.empty() || text->fontSize <= 0.0f)
            {
                continue;
            }
            const float centreX = rect->position.x + (0.5f - rect->pivot.x) * rect->sizeDelta.x;
            const float centreY = rect->position.y + (0.5f - rect->pivot.y) * rect->sizeDelta.y;
            DrawText(text->text, text->color, centreX, centreY, text->fontSize);
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

void GlCanvas::DrawQuad(float x, float y, float width, float height, const Color& color, int shape, const float uv[4])
{
    glUniform4f(m_rectLocation, x, y, width, height);
    glUniform4f(m_colorLocation, color.r, color.g, color.b, color.a);
    glUniform1i(m_shapeLocation, shape);
    glUniform4f(m_uvLocation, uv[0], uv[1], uv[2], uv[3]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlCanvas::DrawText(std::string_view text, const Color& color, float centreX, float centreY, float fontSize)
{
    const std::vector<TextRun> runs = SplitColorRuns(text, color);
    float width = 0.0f;
    for (const TextRun& run : runs)
    {
        width += m_font.MeasureWidth(run.text);
    }
    const float scale = fontSize / m_font.pixelHeight();
    float penX = centreX - 0.5f * width * scale;
    // The baseline sits so the font's full height is centred on the rectangle.
    const float baseline = centreY - 0.5f * (m_font.ascent() + m_font.descent()) * scale;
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
