#pragma once
// Draws the canvases over the finished 3D picture in their order (CanvasTree.h): images as shapes made
// by the shader (rounded panels, squares, discs, rings, and discs with a mark from SpriteRegistry.h),
// filled, whole or sliced, with their outlines and soft shadows; raw images from registered textures;
// labels as glyphs from a distance-field atlas (FontAtlas.h), laid out once by TextLayout.h and scaled
// with the canvas; particle bursts. Each element is placed with its scale and rotation and clipped by its
// masks. Screen pixels, origin bottom left. Needs a current GL context. A raw image names a picture
// registered here or a render target's texture (RenderTarget.h); a target's name wins.
//
// The tree becomes one list of quads, glyphs among the shapes in the tree's order, kept in a vertex
// buffer, and draws in as few batches as the shader variants, textures and clips allow (a flat
// rectangle, a glyph, a picture, a shape and each mark have a variant of their own, so none pays for
// the others). The list is built again only on a frame where something drawn changed: each frame
// compares a fingerprint of what the tree would draw with the last one.
//
//   GlCanvas canvas;          // made lazily on the first Render
//   canvas.Render(runtime);   // after the scene, into the bound framebuffer

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;
class CanvasParticles;
class GlRenderTargets;
struct CanvasItem;

/// An RGBA picture (8 bits a channel, rows from the top) that raw images can show by name.
struct CanvasTexture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// Changes whenever the picture is registered again, so renderers upload it anew.
    unsigned version = 0;
    /// The picture tiles past its edges (a raw image's uv rectangle may then reach beyond 0..1 and
    /// scroll forever); otherwise its edge pixels stretch.
    bool tiles = false;
};

/// The GL pass that draws the canvas.
class GlCanvas
{
public:
    GlCanvas() = default;
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    /// Compiles the shaders and makes the glyph atlas; without a font, labels are skipped with one warning.
    /// False with `error` set when the shader fails. Render calls it on first use.
    bool Initialize(std::string& error);
    /// Draws every active and enabled Image and Text of `runtime` over the current viewport
    /// (Prepare, then Draw).
    void Render(const Runtime& runtime);
    /// Collects what to draw and builds the quads again when something changed. What lies under an
    /// opaque image covering the whole screen is left out: it could not be seen.
    void Prepare(const Runtime& runtime);
    /// Draws what the last Prepare built.
    void Draw();
    /// True when, as last prepared, an opaque image covers the whole screen, so nothing drawn before the
    /// canvas (the world) can be seen.
    bool coversScreen() const { return m_coversScreen; }
    /// True when labels can be drawn.
    bool hasFont() const { return m_fontTexture != 0; }
    /// Draw calls the last Render issued for the canvas.
    int lastDrawCalls() const { return m_lastDrawCalls; }
    /// How many times the list of quads was built; a frame where nothing changed does not add one.
    long long buildCount() const { return m_buildCount; }
    /// The glyph atlas labels are laid out and drawn with.
    FontAtlas& fontAtlas() { return m_font; }
    /// Makes a picture available to raw images under `name` (replacing one of that name), tiling past its
    /// edges when `tiles`. False, and nothing registered, when the sizes are not positive or `rgba` is not
    /// width × height × 4 bytes.
    static bool RegisterTexture(const std::string& name, int width, int height,
                                std::vector<std::uint8_t> rgba, bool tiles = false);
    /// Lets raw images show the textures of `targets` by name (null: none); `targets` must outlive
    /// this canvas or be replaced first.
    void UseRenderTargets(const GlRenderTargets* targets) { m_renderTargets = targets; }

private:
    /// One corner of a quad, as the shader reads it.
    struct Vertex
    {
        float position[4]; // screen pixels, then layout pixels from the shape's centre
        float size[4];     // the shape's half size in layout pixels, then uv
        float color[4];
        float style[4]; // shape, outline width, edge softness, mark (a glyph: shape, edge, softness)
        float radii[4];
        float outline[4];
        float fill[4];
        float pixel; // screen pixels a layout pixel covers
    };
    /// A run of quads drawn at once: the same shader variant, the same raw texture (0: any) and the same
    /// clip.
    struct Batch
    {
        int variant = 0;
        unsigned texture = 0;
        bool clipped = false;
        int scissor[4] = {0, 0, 0, 0};
        int firstQuad = 0;
        int quadCount = 0;
    };
    /// What a quad draws, in layout pixels placed by `m_placement`.
    struct Quad
    {
        Rect area;        // the quad itself
        Vector2 centre;   // the shape's centre
        Vector2 halfSize; // the shape's half size
        Color color;
        int shape = 0;
        float outlineWidth = 0.0f; // a glyph: how far its edge is widened, in baked pixels (negative)
        Color outlineColor;
        float softness = 0.0f; // a glyph: at least this many baked pixels of smoothing
        float mark = -1.0f;
        float radii[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float fill[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        unsigned texture = 0;
    };

    /// One variant of the canvas shader (GlCanvasShader.h) and its uniforms.
    struct Variant
    {
        unsigned program = 0; // 0: it did not compile
        int screen = -1, font = -1, texture = -1, distanceScale = -1;
    };
    /// Appends `quad` to the list, joining the last batch when variant, texture and clip allow.
    void AddQuad(Quad quad);
    /// The shader variant that draws `quad`, made when first needed; a disc whose mark does not compile
    /// becomes a plain disc.
    int ChooseVariant(Quad& quad);
    /// The program of variant `number`, compiled on first use; null, with `error`, when it does not
    /// compile (and every later time).
    const Variant* VariantFor(int number, std::string& error);
    void FreeVariants();
    /// Numbers the registered marks and drops the programs made from the old ones.
    void ReadMarks();
    /// Builds the quads of `items` (CanvasTree.h) and uploads them.
    void Build(const std::vector<CanvasItem>& items);
    /// The quads of one image: its shadow, then itself.
    void BuildImage(const Image& image, const Rect& rect, const Color& color, float groupAlpha);
    /// The quads of one particle burst; its particles carry their own colours.
    void BuildParticles(const CanvasParticles& burst, const Rect& rect, float groupAlpha);
    /// The glyph quads of a label in `rect` (layout pixels placed as the element being built): its
    /// shadow, outline and glyphs; `color` is its colour with the groups' alpha, `groupAlpha` what
    /// fades its shadow and outline too.
    void BuildLabel(const Text& label, const Rect& rect, const Color& color, float groupAlpha);
    /// Makes the glyph atlas's texture; without a font, labels are skipped with one warning.
    void InitializeText();
    /// Sends the atlas rows baked since the last upload.
    void UploadAtlas();
    /// The GL texture of a registered picture, uploaded on first use or after a change; 0 when absent.
    unsigned TextureFor(const std::string& name);

    bool m_tried = false;
    bool m_ready = false; // the variants every screen needs compiled
    unsigned m_vao = 0, m_fontTexture = 0;
    std::map<int, Variant> m_variants;
    /// The sprite registry's version the marks were read at, each marked sprite's number, the marks'
    /// functions by number, and the marks' variants that did not compile (reported once each).
    unsigned m_spriteVersion = 0;
    std::map<std::string, int> m_markIndices;
    std::vector<std::string> m_marks;
    std::set<int> m_failedMarks;
    FontAtlas m_font;
    /// The atlas's and the font registry's versions when the list was built: a font loaded since
    /// may lay labels out anew.
    unsigned m_builtFontVersion = 0, m_builtRegistryVersion = 0;
    /// The atlas's height when the batches were built, and the font texture's: the atlas grows as glyphs
    /// are baked, which moves every glyph's texture rows.
    int m_builtAtlasRows = 0, m_fontTextureRows = 0;
    struct Uploaded
    {
        unsigned texture = 0;
        unsigned version = 0;
    };
    std::map<std::string, Uploaded> m_textures;
    const GlRenderTargets* m_renderTargets = nullptr;
    unsigned m_builtTargetsVersion = 0; // the targets' version when the list was built

    unsigned m_vertexBuffer = 0, m_indexBuffer = 0;
    int m_indexQuads = 0; // quads the index buffer holds indices for
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    bool m_built = false;
    bool m_coversScreen = false;
    std::uint64_t m_fingerprint = 0;
    long long m_buildCount = 0;
    int m_lastDrawCalls = 0;
    // The element being built: how it is placed and clipped.
    CanvasPlacement m_placement;
    float m_pixel = 1.0f;
    bool m_clipped = false;
    Rect m_clip;
};

} // namespace Engine
