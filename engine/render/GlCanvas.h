#pragma once
// Draws the screen-space canvas over the finished 3D picture: every shown Image as a rounded
// rectangle (or, for "indicator_icon", a disc with a boat mark) and every Text as glyphs from a font
// atlas baked once, in screen pixels with the origin bottom left. Needs a current GL context.
//
//   GlCanvas canvas;          // made lazily on the first Render
//   canvas.Render(runtime);   // after the scene, into the bound framebuffer

#include "engine/math/Color.h"
#include "engine/render/FontAtlas.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;

/// A stretch of label text drawn in one colour.
struct TextRun
{
    std::string text;
    Color color;
};

/// Splits `text` at its "<color=#RRGGBB[AA]>...</color>" tags (nested tags stack) into runs; text
/// outside tags takes `base`, tagged text its tag's colour with alpha multiplied by `base.a`. A tag
/// that does not parse is kept as ordinary text.
std::vector<TextRun> SplitColorRuns(std::string_view text, const Color& base);

/// The GL pass that draws the canvas.
class GlCanvas
{
public:
    GlCanvas() = default;
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    /// Compiles the shader and bakes the font; without a font, labels are skipped with one warning.
    /// False with `error` set when the shader fails. Render calls it on first use.
    bool Initialize(std::string& error);
    /// Draws every active and enabled Image and Text of `runtime` over the current viewport.
    void Render(const Runtime& runtime);
    /// True when labels can be drawn.
    bool hasFont() const { return m_fontTexture != 0; }

private:
    void DrawQuad(float x, float y, float width, float height, const Color& color, int shape,
                  const float uv[4]);
    void DrawText(std::string_view text, const Color& color, float centreX, float centreY, float fontSize);

    bool m_tried = false;
    unsigned m_program = 0, m_vao = 0, m_fontTexture = 0;
    int m_rectLocation = -1, m_colorLocation = -1, m_shapeLocation = -1, m_uvLocation = -1, m_screenLocation = -1;
    FontAtlas m_font;
};

} // namespace Engine
