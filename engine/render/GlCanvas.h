#pragma once
// Draws the canvases over the finished 3D picture in their order (CanvasTree.h): images as shapes made
// by the shader (rounded panels, squares, discs, rings, and discs with a mark from SpriteRegistry.h),
// filled or whole; raw images from registered textures; labels as glyphs from a distance-field atlas
// (FontAtlas.h), laid out once by TextLayout.h and drawn in one batch for each run of neighbouring
// labels. Screen pixels, origin bottom left. Needs a current GL context.
//
//   GlCanvas canvas;          // made lazily on the first Render
//   canvas.Render(runtime);   // after the scene, into the bound framebuffer

#include "engine/math/Color.h"
#include "engine/render/FontAtlas.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;

/// An RGBA picture (8 bits a channel, rows from the top) that raw images can show by name.
struct CanvasTexture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// Changes whenever the picture is registered again, so renderers upload it anew.
    unsigned version = 0;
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
    /// Draws every active and enabled Image and Text of `runtime` over the current viewport.
    void Render(const Runtime& runtime);
    /// True when labels can be drawn.
    bool hasFont() const { return m_fontTexture != 0; }
    /// The glyph atlas labels are laid out and drawn with.
    FontAtlas& fontAtlas() { return m_font; }
    /// Makes a picture available to raw images under `name` (replacing one of that name). False, and
    /// nothing registered, when the sizes are not positive or `rgba` is not width × height × 4 bytes.
    static bool RegisterTexture(const std::string& name, int width, int height,
                                std::vector<std::uint8_t> rgba);

private:
    void DrawQuad(float x, float y, float width, float height, const Color& color, int shape,
                  const float uv[4]);
    /// Queues a label in `rect` (screen pixels): its shadow, outline and glyphs; `color` is its colour
    /// with the groups' alpha, `groupAlpha` what fades its shadow and outline too.
    void DrawLabel(const class Text& label, const struct Rect& rect, const Color& color, float groupAlpha);
    /// Builds the text shader and buffers; false with `error` set when the shader fails.
    bool InitializeText(std::string& error);
    /// Sends the atlas rows baked since the last upload.
    void UploadAtlas();
    /// The one place glyph quads reach GL: draws the queued ones (four vertices a quad) with the text
    /// shader in one call, then gives the canvas shader back. Anything else drawn calls it first.
    void FlushGlyphQuads();
    /// Compiles the shader with the marks registered now, replacing the program it had.
    bool BuildProgram(std::string& error);
    /// The GL texture of a registered picture, uploaded on first use or after a change; 0 when absent.
    unsigned TextureFor(const std::string& name);

    bool m_tried = false;
    unsigned m_program = 0, m_vao = 0, m_fontTexture = 0;
    int m_rectLocation = -1, m_colorLocation = -1, m_shapeLocation = -1, m_uvLocation = -1,
        m_screenLocation = -1;
    int m_fillLocation = -1, m_markLocation = -1;
    /// The sprite registry's version the program was compiled at, and each marked sprite's number.
    unsigned m_spriteVersion = 0;
    std::map<std::string, int> m_markIndices;
    FontAtlas m_font;
    unsigned m_textProgram = 0, m_textVao = 0, m_textVbo = 0, m_textIndices = 0;
    std::size_t m_glyphQuadCapacity = 0; // quads the element buffer has indices for
    int m_textScreenLocation = -1;
    std::vector<float> m_glyphVertices; // kept to reuse its memory
    struct Uploaded
    {
        unsigned texture = 0;
        unsigned version = 0;
    };
    std::map<std::string, Uploaded> m_textures;
};

} // namespace Engine
