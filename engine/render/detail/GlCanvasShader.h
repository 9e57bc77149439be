#pragma once
// The canvas shader's sources (GlCanvas.cpp). Each quad's corners carry everything the fragment needs,
// so one draw can hold quads of many shapes, colours and styles. The fragment shader is built in
// variants, one for each kind of quad (a flat rectangle, a glyph, a picture, a shape, a disc with one
// given mark), by the defines put after its first line: a software rasteriser runs every line of a
// shader for every pixel whatever its branches, so a flat rectangle must not carry the glyphs' atlas
// reads, nor a button the mark functions of every icon. Glyphs are read from the distance-field atlas
// (FontAtlas.h).

namespace Engine
{

// The locations must match the vertex layout set up for the draw. Pixels map to clip space with y
// growing upwards: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1. Only vLocal
// and vUv vary across the quad. The flat outputs are taken from a single corner of each triangle,
// so every corner of a quad must carry the same values for them.
inline constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition; // screen pixels, then layout pixels from the rectangle's centre
layout(location = 1) in vec4 aSize;     // half size in layout pixels, then uv
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStyle;    // shape, outline width, softness, mark
layout(location = 4) in vec4 aRadii;    // corner radii: lower left, lower right, upper right, upper left
layout(location = 5) in vec4 aOutline;  // outline colour
layout(location = 6) in vec4 aFill;     // method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise
layout(location = 7) in float aPixel;   // screen pixels a layout pixel covers, for smooth edges
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vStyle;
flat out vec4 vRadii;
flat out vec4 vOutline;
flat out vec4 vFill;
flat out float vPixel;
void main()
{
    vLocal = aPosition.zw;
    vHalf = aSize.xy;
    vUv = aSize.zw;
    vColor = aColor;
    vStyle = aStyle;
    vRadii = aRadii;
    vOutline = aOutline;
    vFill = aFill;
    vPixel = aPixel;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fragment shader in two halves; between them go the defines of its variant and, for a marked disc,
// its mark's function `float Mark(vec2 h)`. It works in the element's own layout space, so a turned or
// scaled panel keeps its rounded corners. Variants: CANVAS_FLAT (a sharp rectangle of one colour, no
// outline, softness nor fill), CANVAS_GLYPH, CANVAS_PICTURE (a raw image's texture), CANVAS_MARK (a disc
// with its mark), CANVAS_ROUND (a disc or a ring), else a panel or square with its corners' radii;
// CANVAS_FILL adds the fill methods, CANVAS_OUTLINE the outline, CANVAS_SOFT the soft edge of a shadow.
inline constexpr const char* kCanvasFragmentHead = R"(#version 330 core
)";

inline constexpr const char* kCanvasFragmentCommon = R"(
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vStyle;
flat in vec4 vRadii;
flat in vec4 vOutline;
flat in vec4 vFill;
flat in float vPixel;
out vec4 oColor;
uniform sampler2D uFont;
uniform float uDistanceScale; // the atlas's distance steps a baked pixel
uniform sampler2D uTexture;
float Box(vec2 p, vec2 halfSize, vec4 radii)
{
    // The radius of the corner of the quarter p lies in.
    float radius = p.x < 0.0 ? (p.y < 0.0 ? radii.x : radii.w) : (p.y < 0.0 ? radii.y : radii.z);
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
#if defined(CANVAS_FILL)
bool Filled(vec2 local, vec2 p)
{
    int method = int(vFill.x + 0.5);
    float amount = clamp(vFill.y, 0.0, 1.0);
    bool fromFar = vFill.z > 0.5;
    if (method == 1) return fromFar ? local.x >= 1.0 - amount : local.x <= amount;
    if (method == 2) return fromFar ? local.y >= 1.0 - amount : local.y <= amount;
    if (method == 3)
    {
        // Angle from the top, growing clockwise, as a share of the full turn.
        float turn = fract(atan(p.x, p.y) / 6.2831853 + 1.0);
        return vFill.w > 0.5 ? turn <= amount : 1.0 - turn <= amount;
    }
    return true;
}
#endif
)";

inline constexpr const char* kCanvasFragmentMain = R"(
void main()
{
#if defined(CANVAS_GLYPH)
    // A glyph: baked pixels from its outline, positive inside; one screen pixel of smoothing keeps
    // every size sharp. The edge is moved out by -vStyle.y (outline, bold) and softened by vStyle.z
    // (shadow).
    float distance = (texture(uFont, vUv).r * 255.0 - 128.0) / uDistanceScale;
    float soft = max(max(fwidth(distance), 1e-4), vStyle.z);
    float ink = clamp((distance - vStyle.y) / soft + 0.5, 0.0, 1.0);
    if (ink <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * ink);
#elif defined(CANVAS_FLAT)
    // A plain sharp rectangle (backgrounds, veils): flat colour, softened only on its last pixel.
    vec2 q = abs(vLocal) - vHalf;
    oColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - max(q.x, q.y) * vPixel, 0.0, 1.0));
#else
    vec2 p = vLocal; // layout pixels from the centre
    vec2 size = vHalf * 2.0;
#if defined(CANVAS_FILL)
    vec2 local = p / max(size, vec2(1e-6)) + 0.5;
    if (!Filled(local, p)) discard;
#endif
    float side = min(size.x, size.y);
    vec4 c = vColor;
    float d;
#if defined(CANVAS_MARK)
    float r = side * 0.5;
    d = length(p) - r;
    float mark = Mark(p / r);
    // Light paint on a dark disc, dark paint on a light one, so the mark always reads.
    vec3 paint = dot(c.rgb, vec3(0.3, 0.59, 0.11)) > 0.6 ? vec3(0.08, 0.22, 0.42) : vec3(1.0);
    c.rgb = mix(c.rgb, paint, 0.85 * clamp(0.5 - mark * r, 0.0, 1.0));
#elif defined(CANVAS_PICTURE)
    d = Box(p, vHalf, vec4(0.0));
    c *= texture(uTexture, vUv);
#elif defined(CANVAS_ROUND)
    // A disc, or a ring a tenth of the diameter thick.
    float radius = length(p);
    d = int(vStyle.x + 0.5) == 5 ? abs(radius - side * 0.45) - side * 0.05 : radius - side * 0.5;
#else
    d = Box(p, vHalf, vRadii);
#endif
#if defined(CANVAS_OUTLINE)
    c = mix(vOutline, c, clamp(0.5 - (d + vStyle.y) * vPixel, 0.0, 1.0));
#endif
#if defined(CANVAS_SOFT)
    float softness = vStyle.z;
    float coverage = 1.0 - smoothstep(-0.5 * softness, 0.5 * softness, d);
#else
    float coverage = clamp(0.5 - d * vPixel, 0.0, 1.0);
#endif
    if (coverage <= 0.0) discard;
    oColor = vec4(c.rgb, c.a * coverage);
#endif
}
)";

} // namespace Engine
