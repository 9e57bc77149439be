/*
 * Turns a runtime's canvas elements into quads, groups them into batches by shader variant,
 * texture and clip, and draws them with OpenGL. Prepare sets up GL on its first call, collects the
 * elements and rebuilds the batches when their fingerprint or a font, sprite or render target
 * version has changed; Draw then replays the batches kept from the last build, so it has to follow
 * Prepare. Build hands elements to builders that fill quads, and AddQuad turns a quad into four
 * vertices. Laying out labels bakes glyphs into the CPU atlas, and Draw uploads the changed rows
 * before the first batch. Registered pictures live in one process-wide map with version numbers,
 * from which a canvas makes its own GL textures.
 */
#include "engine/render/GlCanvas.h"

#include "engine/render/detail/CanvasPrint.h"
#include "engine/render/detail/GlCanvasShader.h"
#include "engine/render/detail/GlShader.h"
#include "engine/render/GlRenderTargets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SpriteRegistry.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace Engine
{
namespace
{
// These numbers reach the shader as a float in the first component of a vertex's style, so one
// program can tell several shapes apart. Changing a value here means changing the shader with it.
constexpr int kShapeRoundedRect = 0;
constexpr int kShapeIcon = 1;
constexpr int kShapeGlyph = 2;
constexpr int kShapeSquare = 3;
constexpr int kShapeCircle = 4;
constexpr int kShapeRing = 5;
constexpr int kShapeTexture = 6;

// Synthetic bold widens the outline by this many baked pixels; a shadow is this soft.
constexpr float kBoldEdge = 1.4f;
constexpr float kShadowSoftness = 2.0f;

// Panel leaves the switch to reach the last return, so a shape without a case of its own is drawn
// as a rounded rectangle too.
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

// The shader variants (GlCanvasShader.h), numbered: the kind in the low bits, then the fill flag, then
// for a marked disc its mark's number.
constexpr int kVariantFlat = 0;
constexpr int kVariantGlyph = 1;
constexpr int kVariantPicture = 2;
constexpr int kVariantShape = 3;
constexpr int kVariantMark = 4;
constexpr int kVariantRound = 5;
// The kind is read back with a remainder by 8, so flags must be multiples of 8 and the mark step
// must lie above the highest flag. An outlined disc with mark 2 is 4 + 16 + 128 = 148: 148 % 8
// gives kind 4, the 16 bit is set, and 148 / 64 gives mark 2.
constexpr int kVariantKinds = 8;
constexpr int kVariantFilled = 8;
constexpr int kVariantOutlined = 16;
constexpr int kVariantSoft = 32;
constexpr int kVariantMarkStep = 64;

/// The fragment shader of `variant`; `markGlsl` is the body of its mark's function when it has one.
std::string VariantSource(int variant, const std::string& markGlsl)
{
    std::string defines;
    switch (variant % kVariantKinds)
    {
    case kVariantFlat:
        defines = "#define CANVAS_FLAT\n";
        break;
    case kVariantGlyph:
        defines = "#define CANVAS_GLYPH\n";
        break;
    case kVariantPicture:
        defines = "#define CANVAS_PICTURE\n";
        break;
    case kVariantMark:
        defines = "#define CANVAS_MARK\n";
        break;
    case kVariantRound:
        defines = "#define CANVAS_ROUND\n";
        break;
    // kVariantShape arrives here and adds no define of its own; the flags below still apply to it.
    default:
        break;
    }
    if ((variant & kVariantFilled) != 0)
    {
        defines += "#define CANVAS_FILL\n";
    }
    if ((variant & kVariantOutlined) != 0)
    {
        defines += "#define CANVAS_OUTLINE\n";
    }
    if ((variant & kVariantSoft) != 0)
    {
        defines += "#define CANVAS_SOFT\n";
    }
    std::string mark;
    if (variant % kVariantKinds == kVariantMark)
    {
        // A sprite supplies just the statements of the function, so its GLSL must return a float
        // and can use the point under the name h.
        mark = "float Mark(vec2 h)\n{\n" + markGlsl + "\n}\n";
    }
    // The order matters: the defines must stand before the code that tests them, and the mark's
    // function before the main part that follows it.
    return std::string(kCanvasFragmentHead) + defines + kCanvasFragmentCommon + mark + kCanvasFragmentMain;
}

// A static inside the function is built on first use, so a picture can be registered before any
// canvas exists, even during static initialisation.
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
    FreeVariants();
    // The vertex array and both buffers are generated together in Initialize, so one test covers
    // all three.
    if (m_vao)
    {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteBuffers(1, &m_indexBuffer);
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

void GlCanvas::FreeVariants()
{
    for (auto& [number, variant] : m_variants)
    {
        // An entry with program 0 records a failed compile and owns nothing in GL.
        if (variant.program)
        {
            glDeleteProgram(variant.program);
        }
    }
    m_variants.clear();
}

// Gives the program of a variant, compiling it on first request. A failure is remembered as well:
// later calls return null at once and leave `error` untouched, so the message is available only
// from the first attempt.
const GlCanvas::Variant* GlCanvas::VariantFor(int number, std::string& error)
{
    auto found = m_variants.find(number);
    if (found != m_variants.end())
    {
        return found->second.program ? &found->second : nullptr;
    }
    // The entry is made before linking, so that a program that fails leaves its 0 behind and is
    // not compiled again for each quad that asks for it.
    Variant& variant = m_variants[number];
    std::string markGlsl;
    if (number % kVariantKinds == kVariantMark)
    {
        const std::size_t mark = static_cast<std::size_t>(number / kVariantMarkStep);
        // A number beyond the list gets a constant huge distance, so the program still has a Mark
        // function to call.
        markGlsl = mark < m_marks.size() ? m_marks[mark] : "return 1e6;";
    }
    variant.program = LinkShaderProgram(kCanvasVertex, VariantSource(number, markGlsl), error);
    if (!variant.program)
    {
        return nullptr;
    }
    // A uniform the variant does not use gets location -1, which glUniform calls ignore. Draw can
    // therefore set all four without knowing the variant.
    variant.screen = glGetUniformLocation(variant.program, "uScreen");
    variant.font = glGetUniformLocation(variant.program, "uFont");
    variant.texture = glGetUniformLocation(variant.program, "uTexture");
    variant.distanceScale = glGetUniformLocation(variant.program, "uDistanceScale");
    return &variant;
}

// Numbers the marks in the order the registry lists them. One new sprite can shift the numbers
// after it, and a mark's number is part of its variant number, so the list, the programs and the
// batches have to be renewed together.
void GlCanvas::ReadMarks()
{
    m_spriteVersion = SpriteRegistry::version();
    m_markIndices.clear();
    m_marks.clear();
    for (const auto& [name, sprite] : SpriteRegistry::All())
    {
        if (sprite.shape == SpriteShape::MarkedDisc)
        {
            m_markIndices[name] = static_cast<int>(m_marks.size());
            m_marks.push_back(sprite.markDistanceGlsl);
        }
    }
    // The marks' programs were made from the old functions, and the list with the old numbers.
    m_failedMarks.clear();
    for (auto it = m_variants.begin(); it != m_variants.end();)
    {
        // Programs of the other kinds contain no mark code and are kept, which spares compiling
        // them again.
        if (it->first % kVariantKinds == kVariantMark)
        {
            if (it->second.program)
            {
                glDeleteProgram(it->second.program);
            }
            it = m_variants.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // The batches and vertices still carry old mark numbers, so Prepare must build again even if
    // the elements look unchanged.
    m_built = false;
}

bool GlCanvas::Initialize(std::string& error)
{
    // Set before anything can fail, so that Prepare does not try again in the next frame. Success
    // is recorded separately in m_ready.
    m_tried = true;
    // The variants every screen uses are made now, so a shader that does not compile shows at once;
    // the rest are made when first drawn.
    for (int number : {kVariantFlat, kVariantGlyph, kVariantShape, kVariantPicture,
                       kVariantShape | kVariantSoft, kVariantShape | kVariantOutlined, kVariantRound,
                       kVariantRound | kVariantSoft, kVariantRound | kVariantOutlined})
    {
        if (!VariantFor(number, error))
        {
            error = "canvas " + error;
            // A canvas that stays off needs no programs, so those that did compile before the
            // failure are released.
            FreeVariants();
            return false;
        }
    }
    m_ready = true;
    ReadMarks();
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The index buffer binding is stored in the vertex array object, so this must happen while
    // m_vao is bound. Draw then gets the indices by binding m_vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::size_t offsets[] = {offsetof(Vertex, position), offsetof(Vertex, size),
                                   offsetof(Vertex, color),    offsetof(Vertex, style),
                                   offsetof(Vertex, radii),    offsetof(Vertex, outline),
                                   offsetof(Vertex, fill)};
    // The position in `offsets` is the attribute location, so this list and the vertex shader's
    // inputs must keep the same order. Seven attributes have four floats; the single float `pixel`
    // follows at location 7.
    for (GLuint i = 0; i < 7; ++i)
    {
        glEnableVertexAttribArray(i);
        // The pointer call captures the buffer bound to GL_ARRAY_BUFFER at this moment, which is
        // why the vertex buffer is bound first and can be unbound afterwards.
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, pixel)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    InitializeText();
    return true;
}

// Creates the atlas texture if a font loads. Otherwise m_fontTexture stays 0, which makes Build
// pass over labels and Draw skip the upload, while images and particles work as usual.
void GlCanvas::InitializeText()
{
    if (!m_font.HasAnyFont())
    {
        Log::Warning("labels are not drawn: no font could be read");
        return;
    }
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    // Atlas rows are packed one byte a pixel. With the default alignment of 4, GL would expect
    // padding after rows whose width is not a multiple of 4 and read them skewed; the default is
    // put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font.width(), m_font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m_font.pixels().data());
    m_fontTextureRows = m_font.height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete. Linear filtering also blends the distance values smoothly between pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    int first = 0, count = 0;
    m_font.TakeDirtyRows(first, count); // the whole atlas went up just now
}

// Stores the pixels in memory and makes no GL call, so no context is needed. A wrong size returns
// false before the map is touched, which leaves a picture already registered under that name as it
// was.
bool GlCanvas::RegisterTexture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba,
                               bool tiles)
{
    // The signs are tested before the casts, since a negative size would become a huge unsigned
    // one. The data must match exactly: a 2 x 2 picture needs 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
    {
        return false;
    }
    CanvasTexture& texture = TextureRegistry()[name];
    texture.width = width;
    texture.height = height;
    texture.rgba = std::move(rgba);
    texture.tiles = tiles;
    // A higher version tells TextureFor that its copy is stale, and it changes the fingerprint in
    // Prepare, so replacing a picture leads to a new build.
    ++texture.version;
    return true;
}

// Returns this canvas's GL texture for a registered picture, or 0 for an unknown name. It uploads
// on first use and whenever the registered version differs from the uploaded one.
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
    // A replaced picture is uploaded into the same GL texture, so its number stays the same and no
    // old texture is left behind.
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
    // Repeating lets uv values beyond 0 to 1 tile the picture. Clamping keeps linear filtering
    // from mixing in the opposite edge along the border.
    const GLint wrap = picture.tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    uploaded.version = picture.version;
    return uploaded.texture;
}

namespace
{
void Store(float (&target)[4], float a, float b, float c, float d)
{
    target[0] = a;
    target[1] = b;
    target[2] = c;
    target[3] = d;
}

void Store(float (&target)[4], const Color& color)
{
    Store(target, color.r, color.g, color.b, color.a);
}

/// The radii of a panel or square's corners (lower left, lower right, upper right, upper left), screen
/// pixels of layout, for an image of that size.
void CornerRadii(const Image& image, int shape, const Rect& rect, float scale, float (&radii)[4])
{
    const float side = std::min(rect.width, rect.height);
    // Half the shorter side is the largest radius at which two corners do not overlap; the loop at
    // the end brings each radius into that range.
    const float limit = 0.5f * side;
    if (image.type == Image::Type::Sliced)
    {
        // A corner takes the smaller of the two borders that meet there. A border of (10, 20, 30,
        // 40) at scale 2 gives 20, 40, 60 and 20 before clamping. Shapes other than the rounded
        // rectangle get 0.
        const Vector4& b = image.sliceBorder;
        const float rounded = shape == kShapeRoundedRect ? scale : 0.0f;
        Store(radii, std::min(b.x, b.y) * rounded, std::min(b.z, b.y) * rounded, std::min(b.z, b.w) * rounded,
              std::min(b.x, b.w) * rounded);
    }
    else if (image.cornerRadius >= 0.0f)
    {
        const float r = image.cornerRadius * scale;
        Store(radii, r, r, r, r);
    }
    else
    {
        // A negative cornerRadius selects the default, a fifth of the shorter side. A 100 x 40
        // panel gets 8. The rectangle is already in screen pixels, so the scale is not applied
        // again.
        const float r = shape == kShapeRoundedRect ? side * 0.2f : 0.0f;
        Store(radii, r, r, r, r);
    }
    for (float& r : radii)
    {
        r = std::clamp(r, 0.0f, limit);
    }
}
} // namespace

void GlCanvas::Render(const Runtime& runtime)
{
    Prepare(runtime);
    Draw();
}

void GlCanvas::Prepare(const Runtime& runtime)
{
    // Reset here rather than in Draw, so the count reads 0 when Draw returns early.
    m_lastDrawCalls = 0;
    if (!m_tried)
    {
        std::string error;
        if (!Initialize(error))
        {
            Log::Error(error); // once: the canvas stays off rather than failing every frame
        }
    }
    if (!m_ready)
    {
        return;
    }
    if (m_spriteVersion != SpriteRegistry::version())
    {
        // A sprite registered since the marks were read: their programs are made again when drawn.
        ReadMarks();
    }
    const std::vector<CanvasItem> items = CollectCanvasItems(runtime);
    // The elements name their pictures only by string, so the callback adds the picture versions
    // to the fingerprint. An unknown name counts as 0.
    const std::uint64_t print = CanvasPrintOf(items,
                                              [](const std::string& name)
                                              {
                                                  const auto& registry = TextureRegistry();
                                                  const auto found = registry.find(name);
                                                  return found == registry.end() ? 0u : found->second.version;
                                              });
    const unsigned targetsVersion = m_renderTargets ? m_renderTargets->version() : 0u;
    if (!m_built || print != m_fingerprint || m_font.version() != m_builtFontVersion ||
        FontRegistry::version() != m_builtRegistryVersion || targetsVersion != m_builtTargetsVersion ||
        m_font.height() != m_builtAtlasRows)
    {
        // Laying the labels out bakes their new glyphs, which may grow the atlas: the glyphs placed
        // before that point at rows that moved, so the batches are built again (a few times at most,
        // since each growth doubles the atlas).
        do
        {
            // Noted before building, so that the loop condition sees growth during the build. If a
            // label takes the atlas from 256 to 512 rows, the first pass ends with 512 against 256
            // and repeats; the second starts at 512 and ends the loop unless more glyphs made it
            // grow again.
            m_builtAtlasRows = m_font.height();
            Build(items);
        } while (m_font.height() != m_builtAtlasRows);
        m_fingerprint = print;
        // Read after building: laying labels out may load a font, which must not count as a change.
        m_builtFontVersion = m_font.version();
        m_builtRegistryVersion = FontRegistry::version();
        m_builtTargetsVersion = targetsVersion;
        m_built = true;
        ++m_buildCount;
    }
}

void GlCanvas::Draw()
{
    if (!m_ready || m_batches.empty())
    {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture's own alpha stays opaque so screenshots do not turn see-through under labels.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // UploadAtlas writes to whatever texture is bound on the active unit, so the font texture has
    // to be bound to unit 0 before it is called.
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    if (m_fontTexture)
    {
        UploadAtlas();
    }
    glBindVertexArray(m_vao);
    const Variant* current = nullptr;
    for (const Batch& batch : m_batches)
    {
        const auto found = m_variants.find(batch.variant);
        if (found == m_variants.end() || !found->second.program)
        {
            continue; // its program would not compile: Build gave its quads another when it could
        }
        // Uniforms belong to a program, so they are set again at each switch, which also picks up
        // a changed screen size. Neighbouring batches of one variant skip this.
        if (current != &found->second)
        {
            current = &found->second;
            glUseProgram(current->program);
            glUniform2f(current->screen, static_cast<float>(Screen::width()),
                        static_cast<float>(Screen::height()));
            // The samplers hold unit numbers, not textures: the atlas stays on unit 0 for the
            // whole pass, and the batch's picture goes on unit 1.
            glUniform1i(current->font, 0);
            glUniform1i(current->texture, 1);
            glUniform1f(current->distanceScale, FontAtlas::kDistanceScale);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glActiveTexture(GL_TEXTURE0);
        if (batch.clipped)
        {
            glEnable(GL_SCISSOR_TEST);
            // The scissor ignores the element's placement and is given in whole pixels from the
            // lower left, as AddQuad rounded it.
            glScissor(batch.scissor[0], batch.scissor[1], batch.scissor[2], batch.scissor[3]);
        }
        else
        {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound, the last argument is a byte offset. Six 4-byte indices a
        // quad put quad 10 at byte 240.
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6u *
                                                     sizeof(std::uint32_t)));
        ++m_lastDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

namespace
{
/// True when `item` is an opaque sharp rectangle over the whole screen: nothing before it shows.
bool CoversScreen(const CanvasItem& item, const Color& color)
{
    // The colour passed in already includes the group's alpha, so a fading group does not count as
    // opaque. A partly filled image, or one with a translucent outline, would let earlier elements
    // show through.
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image || item.clipped || color.a < 1.0f || image->type == Image::Type::Filled ||
        !item.placement.IsAxisAligned() || SpriteRegistry::Find(image->sprite).shape != SpriteShape::Square ||
        (image->outlineWidth > 0.0f && image->outlineColor.a < 1.0f))
    {
        return false;
    }
    // The bounds equal the drawn shape only for an axis-aligned placement, which was tested above.
    // Those of a turned rectangle reach further than the rectangle itself and could wrongly appear
    // to cover the corners.
    const Rect bounds = item.placement.Bounds(item.rect);
    return bounds.xMin() <= 0.0f && bounds.yMin() <= 0.0f &&
           bounds.xMax() >= static_cast<float>(Screen::width()) &&
           bounds.yMax() >= static_cast<float>(Screen::height());
}
} // namespace

void GlCanvas::Build(const std::vector<CanvasItem>& items)
{
    m_vertices.clear();
    m_batches.clear();
    m_coversScreen = false;
    // In tree order, so a child (the number on a badge, say) is drawn over its parent.
    for (const CanvasItem& item : items)
    {
        Color color = item.graphic->color;
        color.a *= item.groupAlpha;
        // The determinant is the factor by which the placement changes areas. Even scaling below
        // about 0.01 falls under the limit and is skipped; writing the test as a negated "greater
        // than" also skips NaN.
        const float determinant = item.placement.Determinant();
        if (item.rect.width <= 0.0f || item.rect.height <= 0.0f || !(std::fabs(determinant) > 1e-4f))
        {
            continue;
        }
        // A clip area under half a pixel wide or high counts as empty. Overlap is tested with the
        // placed bounds, because the clip is in screen space and the rectangle is not yet
        // transformed.
        if (item.clipped && (item.clip.width < 0.5f || item.clip.height < 0.5f ||
                             !item.clip.Overlaps(item.placement.Bounds(item.rect))))
        {
            // Wholly clipped away; a particle burst may still fly into view, so it is kept.
            if (!dynamic_cast<const CanvasParticles*>(item.graphic))
            {
                continue;
            }
        }
        if (CoversScreen(item, color))
        {
            // Everything built so far lies under it.
            m_vertices.clear();
            m_batches.clear();
            m_coversScreen = true;
        }
        // These four members are the context for the quads that follow: AddQuad reads them instead
        // of taking them as arguments, so they must be set before a builder runs.
        m_placement = item.placement;
        // The square root turns the area factor into a length factor. An element scaled by 2 both
        // ways has determinant 4 and gets 2; uneven scaling by 4 and 1 gives 2 as well, the
        // geometric mean.
        m_pixel = std::sqrt(std::fabs(determinant));
        m_clipped = item.clipped;
        m_clip = item.clip;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
        {
            BuildImage(*image, item.rect, color, item.groupAlpha);
        }
        else if (const auto* burst = dynamic_cast<const CanvasParticles*>(item.graphic))
        {
            // Bursts are sent on before the test for a transparent element colour, since
            // BuildParticles judges the alpha of each particle.
            BuildParticles(*burst, item.rect, item.groupAlpha);
        }
        else if (color.a <= 0.0f)
        {
            continue;
        }
        else if (const auto* raw = dynamic_cast<const TextureImage*>(item.graphic))
        {
            Quad quad;
            quad.area = item.rect;
            quad.centre = item.rect.center();
            quad.halfSize = item.rect.size() * 0.5f;
            quad.color = color;
            const unsigned target =
                m_renderTargets && !raw->texture.empty() ? m_renderTargets->Texture(raw->texture) : 0u;
            // A render target takes precedence over a registered picture of the same name.
            quad.texture = target ? target : raw->texture.empty() ? 0 : TextureFor(raw->texture);
            // With no texture to sample, the element becomes a plain rectangle in its own colour.
            quad.shape = quad.texture ? kShapeTexture : kShapeSquare;
            // AddQuad expects the v of the upper edge second and that of the lower edge last. A uv
            // rectangle from y 0.25 to 1 gives 1 and 0.25 for a target, but 0 and 0.75 for a
            // registered picture.
            if (target)
            {
                // A drawn target's rows run from the bottom, as the uv rectangle's do.
                Store(quad.uv, raw->uvRect.xMin(), raw->uvRect.yMax(), raw->uvRect.xMax(),
                      raw->uvRect.yMin());
            }
            else
            {
                // A registered picture's rows run from the top, the uv rectangle's from the bottom.
                Store(quad.uv, raw->uvRect.xMin(), 1.0f - raw->uvRect.yMax(), raw->uvRect.xMax(),
                      1.0f - raw->uvRect.yMin());
            }
            AddQuad(quad);
        }
        else if (const auto* label = dynamic_cast<const Text*>(item.graphic); label && m_fontTexture)
        {
            BuildLabel(*label, item.rect, color, item.groupAlpha);
        }
    }
    const int quads = static_cast<int>(m_vertices.size() / 4);
    // The index pattern is the same for any content, so the buffer is rewritten only when there
    // are more quads than it covers. 100 quads reserve 256, and 200 reserve 400.
    if (quads > m_indexQuads)
    {
        // Two triangles a quad over its four corners; grown to twice the need so it rarely changes.
        const int capacity = std::max(quads * 2, 256);
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6u);
        for (int q = 0; q < capacity; ++q)
        {
            const auto base = static_cast<std::uint32_t>(q * 4);
            // Both triangles share the diagonal from lower left to upper right. Quad 2 has base 8
            // and gets 8, 9, 10 and 8, 10, 11.
            const std::uint32_t corners[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[static_cast<std::size_t>(q) * 6u], corners, sizeof(corners));
        }
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        m_indexQuads = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The whole buffer is specified anew at each build, so its size follows the number of vertices
    // and nothing from the previous build remains.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.empty() ? nullptr : m_vertices.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlCanvas::BuildImage(const Image& image, const Rect& rect, const Color& color, float groupAlpha)
{
    const bool filled = image.type == Image::Type::Filled;
    // An empty fill returns before the shadow as well, so a bar at zero leaves nothing on the
    // screen.
    if (filled && image.fillFraction <= 0.0f)
    {
        return;
    }
    const float scale = CanvasScale::factor();
    const SpriteDefinition sprite = SpriteRegistry::Find(image.sprite);
    Quad quad;
    quad.area = rect;
    quad.centre = rect.center();
    quad.halfSize = rect.size() * 0.5f;
    quad.color = color;
    quad.shape = ShapeOf(sprite.shape);
    // Method 0 means not filled; ChooseVariant reads it back from fill[0] to decide on the fill
    // flag. Any fill shape other than horizontal and vertical becomes 3.
    const int method = !filled                                    ? 0
                       : image.fillShape == FillShape::Horizontal ? 1
                       : image.fillShape == FillShape::Vertical   ? 2
                                                                  : 3;
    Store(quad.fill, static_cast<float>(method), image.fillFraction, image.fillOrigin != 0 ? 1.0f : 0.0f,
          image.fillClockwise ? 1.0f : 0.0f);
    if (sprite.shape == SpriteShape::MarkedDisc)
    {
        const auto mark = m_markIndices.find(image.sprite);
        // A mark of -1 makes ChooseVariant fall back to a plain disc.
        quad.mark = mark == m_markIndices.end() ? -1.0f : static_cast<float>(mark->second);
    }
    CornerRadii(image, quad.shape, rect, scale, quad.radii);
    if (image.shadowColor.a > 0.0f && color.a > 0.0f)
    {
        // The shadow is copied before the outline is set, so it takes over the shape, radii and
        // fill but no outline. It is added first because later quads are drawn on top.
        Quad shadow = quad;
        const float softness = std::max(0.0f, image.shadowSoftness) * scale;
        const Vector2 offset = image.shadowOffset * scale;
        shadow.centre = quad.centre + offset;
        // The area is what gets rasterised, while halfSize remains the size of the shape. The area
        // needs room for the blur outside the edge: a width of 100 with a softness of 4 becomes
        // 108.
        shadow.area = Rect{rect.x + offset.x - softness, rect.y + offset.y - softness,
                           rect.width + 2.0f * softness, rect.height + 2.0f * softness};
        shadow.color = image.shadowColor;
        shadow.color.a *= groupAlpha * image.color.a;
        // A disc with a mark casts the shadow of a plain disc.
        shadow.shape = quad.shape == kShapeIcon ? kShapeCircle : quad.shape;
        shadow.softness = softness;
        AddQuad(shadow);
    }
    if (color.a <= 0.0f)
    {
        return;
    }
    if (image.outlineWidth > 0.0f)
    {
        quad.outlineWidth = image.outlineWidth * scale;
        quad.outlineColor = image.outlineColor;
        // An outline fades with its group but keeps its own alpha, independent of the image's
        // colour.
        quad.outlineColor.a *= groupAlpha;
    }
    AddQuad(quad);
}

void GlCanvas::BuildParticles(const CanvasParticles& burst, const Rect& rect, float groupAlpha)
{
    const float scale = CanvasScale::factor();
    const SpriteDefinition sprite = SpriteRegistry::Find(burst.sprite);
    const int shape = sprite.shape == SpriteShape::MarkedDisc ? kShapeCircle : ShapeOf(sprite.shape);
    // Particle positions are offsets from the middle of the element, in canvas units, and are
    // multiplied by the canvas scale below.
    const Vector2 origin = rect.position() + Vector2::Scale(rect.size(), Vector2{0.5f, 0.5f});
    for (const CanvasParticle& particle : burst.particles())
    {
        const float size = burst.SizeOf(particle) * scale;
        Color color = burst.ColorOf(particle);
        color.a *= groupAlpha;
        if (size <= 0.0f || color.a <= 0.0f)
        {
            continue;
        }
        Quad quad;
        quad.centre = origin + particle.position * scale;
        quad.halfSize = {0.5f * size, 0.5f * size};
        quad.area = Rect{quad.centre - quad.halfSize, Vector2{size, size}};
        quad.color = color;
        quad.shape = shape;
        // The same default rounding as CornerRadii gives a panel: a fifth of the side.
        const float r = shape == kShapeRoundedRect ? size * 0.2f : 0.0f;
        Store(quad.radii, r, r, r, r);
        AddQuad(quad);
    }
}

// Picks the narrowest program that can draw the quad. The quad is passed by reference because a
// disc whose mark cannot be drawn is changed to a circle here, and its vertices must carry that
// new shape.
int GlCanvas::ChooseVariant(Quad& quad)
{
    // Glyphs return before the flags are worked out, because their outlineWidth holds a distance
    // edge rather than a width and would be misread below.
    if (quad.shape == kShapeGlyph)
    {
        return kVariantGlyph;
    }
    const bool filled = quad.fill[0] > 0.5f;
    if (quad.shape == kShapeSquare && !filled && quad.outlineWidth <= 0.0f && quad.softness <= 0.0f)
    {
        return kVariantFlat;
    }
    const int flags = (filled ? kVariantFilled : 0) | (quad.outlineWidth > 0.0f ? kVariantOutlined : 0) |
                      (quad.softness > 0.0f ? kVariantSoft : 0);
    if (quad.shape == kShapeIcon)
    {
        if (quad.mark >= 0.0f)
        {
            const int number = kVariantMark | flags | static_cast<int>(quad.mark) * kVariantMarkStep;
            std::string error;
            if (VariantFor(number, error))
            {
                return number;
            }
            // insert reports true only the first time, so a broken mark is logged once for each
            // flag combination and not at every build. ReadMarks empties the set when sprites
            // change.
            if (m_failedMarks.insert(number).second)
            {
                Log::Error("canvas mark " + error);
            }
        }
        // Without its mark (none, or one that does not compile) the disc is plain.
        quad.shape = kShapeCircle;
    }
    switch (quad.shape)
    {
    case kShapeTexture:
        return kVariantPicture | flags;
    // Circle and ring share a program, which tells them apart by the shape number in the vertex.
    case kShapeCircle:
    case kShapeRing:
        return kVariantRound | flags;
    default:
        return kVariantShape | flags;
    }
}

void GlCanvas::AddQuad(Quad quad)
{
    const int variant = ChooseVariant(quad);
    std::string error;
    if (!VariantFor(variant, error))
    {
        return; // a filled shape's program that does not compile; its plain one is always there
    }
    const int index = static_cast<int>(m_vertices.size() / 4);
    Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
    int scissor[4] = {0, 0, 0, 0};
    if (m_clipped)
    {
        // The edges are rounded, not the width, so two clips that touch still meet on the same
        // pixel. A clip from 10.4 to 20.6 starts at 10, ends at 21 and is 11 wide.
        const int x0 = static_cast<int>(std::lround(m_clip.xMin()));
        const int y0 = static_cast<int>(std::lround(m_clip.yMin()));
        scissor[0] = x0;
        scissor[1] = y0;
        scissor[2] = std::max(0, static_cast<int>(std::lround(m_clip.xMax())) - x0);
        scissor[3] = std::max(0, static_cast<int>(std::lround(m_clip.yMax())) - y0);
    }
    const bool sameClip =
        last && last->clipped == m_clipped && (!m_clipped || std::equal(scissor, scissor + 4, last->scissor));
    // Texture 0 means that the quad samples no picture, so it can join a batch with any texture.
    const bool textureFits =
        last && (quad.texture == 0 || last->texture == 0 || last->texture == quad.texture);
    // Only the last batch is considered: joining an earlier one would draw this quad beneath
    // elements that come before it in the tree.
    if (sameClip && textureFits && last->variant == variant && last->firstQuad + last->quadCount == index)
    {
        ++last->quadCount;
        // A batch without a texture takes the first one that a joining quad brings.
        last->texture = last->texture ? last->texture : quad.texture;
    }
    else
    {
        Batch batch;
        batch.variant = variant;
        batch.texture = quad.texture;
        batch.clipped = m_clipped;
        std::copy(scissor, scissor + 4, batch.scissor);
        batch.firstQuad = index;
        batch.quadCount = 1;
        m_batches.push_back(batch);
    }
    // Lower left, lower right, upper right, upper left; uv rows run from the top.
    const Vector2 corners[4] = {quad.area.min(),
                                {quad.area.xMax(), quad.area.yMin()},
                                quad.area.max(),
                                {quad.area.xMin(), quad.area.yMax()}};
    // The uv holds left, top, right, bottom. The two lower corners therefore take uv[3] and the
    // two upper ones uv[1].
    const float us[4] = {quad.uv[0], quad.uv[2], quad.uv[2], quad.uv[0]};
    const float vs[4] = {quad.uv[3], quad.uv[3], quad.uv[1], quad.uv[1]};
    for (int i = 0; i < 4; ++i)
    {
        Vertex vertex{};
        // The placement moves just the screen position. The offset from the centre stays unturned
        // and unscaled, so the shader can measure the shape in its own axes, and `pixel` carries
        // the scale that the placement added.
        const Vector2 screen = m_placement.Apply(corners[i]);
        const Vector2 local = corners[i] - quad.centre;
        Store(vertex.position, screen.x, screen.y, local.x, local.y);
        Store(vertex.size, quad.halfSize.x, quad.halfSize.y, us[i], vs[i]);
        Store(vertex.color, quad.color);
        Store(vertex.style, static_cast<float>(quad.shape), quad.outlineWidth, quad.softness, quad.mark);
        std::copy(quad.radii, quad.radii + 4, vertex.radii);
        Store(vertex.outline, quad.outlineColor);
        std::copy(quad.fill, quad.fill + 4, vertex.fill);
        vertex.pixel = m_pixel;
        m_vertices.push_back(vertex);
    }
}

void GlCanvas::BuildLabel(const Text& label, const Rect& rect, const Color& color, float groupAlpha)
{
    if (label.text.empty() || label.fontSize <= 0.0f)
    {
        return;
    }
    const float scale = CanvasScale::factor();
    // Layout works in canvas units, so the rectangle is divided by the scale here and the glyph
    // positions are multiplied by it below. This call may also bake glyphs, so atlas entries are
    // read after it.
    const TextLayoutResult& laid = label.Layout({rect.width / scale, rect.height / scale}, m_font);
    if (laid.glyphs.empty())
    {
        return;
    }
    // One layer of every glyph: moved by (dx, dy) layout pixels, with its colour and distance edge; the
    // corners are placed as the element is, so a label turns and scales with its button.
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
            // `color` already contains the label's and the group's alpha, so it is taken as it is.
            // A colour from a tag contains neither: at alpha 1, in a label of 0.5 within a group
            // of 0.5, it becomes 0.25.
            c.a *= only ? alphaScale : g.hasColor ? groupAlpha * label.color.a : 1.0f;
            if (c.a <= 0.0f)
            {
                continue;
            }
            // Widths in canvas pixels become baked pixels of the distance field, which reaches only so far.
            const float bakedPerCanvas = FontAtlas::kBakeHeight / g.size;
            // A glyph of size 24 has 48 / 24 = 2 baked pixels to a canvas pixel, so an outline of
            // 2 on bold text gives 4 + 1.4 and an edge of -5.4. The limit of 7 stays one pixel
            // inside the field's reach of 8; beyond that the distances no longer change.
            const float edge = -std::min((g.bold ? kBoldEdge : 0.0f) + widenCanvas * bakedPerCanvas,
                                         static_cast<float>(FontAtlas::kSpreadPixels) - 1.0f);
            // The entry's measures are shares of the font size, so they are multiplied by g.size
            // first and by the canvas scale afterwards. y points up, so `top` is added to the
            // baseline and the height is subtracted from the result.
            const float x0 = rect.x + dx + (g.x + a.left * g.size) * scale;
            const float y1 = rect.y + dy + (g.baseline + a.top * g.size) * scale;
            const float x1 = x0 + a.width * g.size * scale;
            const float y0 = y1 - a.height * g.size * scale;
            Quad quad;
            quad.area = Rect{x0, y0, x1 - x0, y1 - y0};
            quad.centre = quad.area.center();
            quad.halfSize = quad.area.size() * 0.5f;
            quad.color = c;
            quad.shape = kShapeGlyph;
            // For glyphs this field carries the distance edge: 0 is the outline as baked, and
            // negative values lie outside it.
            quad.outlineWidth = edge;
            quad.softness = softness;
            Store(quad.uv, a.u0, a.v0, a.u1, a.v1);
            AddQuad(quad);
        }
    };
    if (label.shadowColor.a > 0.0f)
    {
        // With y pointing up, the negative dy moves the shadow down as it moves right.
        const float distance = label.shadowDistance * scale;
        // The shadow is one colour whatever the tags say, and falls under the outline too.
        layer(distance, -distance, &label.shadowColor, groupAlpha * label.color.a, label.outlineWidth,
              kShadowSoftness);
    }
    if (label.outlineWidth > 0.0f && label.outlineColor.a > 0.0f)
    {
        // The outline layer consists of whole widened glyphs. The layer drawn last covers their
        // inside, which leaves only the rim visible.
        layer(0.0f, 0.0f, &label.outlineColor, groupAlpha * label.color.a, label.outlineWidth, 0.0f);
    }
    layer(0.0f, 0.0f, nullptr, 1.0f, 0.0f, 0.0f);
}

// Sends the rows baked since the last upload to the texture bound by Draw. Asking for them also
// clears them, so a frame without new glyphs costs no transfer.
void GlCanvas::UploadAtlas()
{
    int first = 0, count = 0;
    if (!m_font.TakeDirtyRows(first, count))
    {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m_font.height() != m_fontTextureRows)
    {
        // The atlas grew: a texture of its new height, with all of it.
        m_fontTextureRows = m_font.height();
        // Specifying the texture again keeps its number and its filter settings, so nothing that
        // refers to m_fontTexture has to change.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font.width(), m_font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     m_font.pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return;
    }
    // At one byte a pixel the data starts `first` times the width into the atlas: row 100 of one
    // 2048 wide begins at byte 204800.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_font.width(), count, GL_RED, GL_UNSIGNED_BYTE,
                    m_font.pixels().data() +
                        static_cast<std::size_t>(first) * static_cast<std::size_t>(m_font.width()));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

} // namespace Engine
