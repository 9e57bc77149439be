#pragma once
// The canvas toolkit's elements: rectangles laid out against their parent by anchors, images (plain,
// filled or raw), text labels, canvas groups, and the canvas that roots a tree of them and says how its
// canvas pixels map to the screen.
//
//   auto* canvas = Engine::SceneObject::Create("Canvas");
//   canvas->Add<Engine::Canvas>();
//   canvas->Add<Engine::CanvasScaling>();            // 1080x1920 reference
//   auto* badge = Engine::SceneObject::Create("Badge", &canvas->transform());
//   auto* rect = badge->Add<Engine::RectTransform>();
//   rect->anchorLow = rect->anchorHigh = {1.0f, 1.0f};         // top right corner of the screen
//   rect->hinge = {1.0f, 1.0f};
//   rect->anchorOffset = {-40.0f, -40.0f};               // canvas pixels in from the corner
//   badge->Add<Engine::Image>()->sprite = "panel";
//
// Screen pixels have their origin at the bottom left. Canvas pixels are screen pixels divided by the
// canvas scale factor (CanvasScale in Pointer.h), so a layout made for 1080x1920 keeps its proportions
// on any screen.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/TextLayout.h"

#include <array>
#include <string>

namespace Engine
{

/// A 2D affine map from layout space (screen pixels where the untransformed layout puts things) to the
/// screen: `origin + axisX * p.x + axisY * p.y`. The identity by default; a value type.
struct CanvasPlacement
{
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    Vector2 origin = Vector2::Zero();

    /// Where the layout point `p` lands on screen.
    Vector2 Apply(const Vector2& p) const { return origin + axisX * p.x + axisY * p.y; }
    /// `inner` first, then this one.
    CanvasPlacement Then(const CanvasPlacement& inner) const;
    /// Signed area scale; 0 when the element is squashed flat (scale 0), so nothing of it shows.
    float Determinant() const { return axisX.x * axisY.y - axisX.y * axisY.x; }
    /// The layout point that lands on `screenPoint`; false, `local` untouched, for a flat placement.
    bool ToLocal(const Vector2& screenPoint, Vector2& local) const;
    /// True when it only scales and moves (no rotation or shear), so rectangles stay rectangles.
    bool IsAxisAligned() const;
    /// The screen rectangle holding the four placed corners of `rect`.
    Rect Bounds(const Rect& rect) const;
};

/// A canvas element's rectangle. Its anchors are fractions of the parent's rectangle (the screen for
/// an element with no parent rectangle, or for the canvas itself); `anchorOffset` is the hinge's
/// offset from the anchors' reference point and `size` what the size adds to the anchors' span,
/// both in canvas pixels. With equal anchors `size` is the size.
class RectTransform : public Component
{
public:
    /// Lower left anchor, as a fraction of the parent's rectangle.
    Vector2 anchorLow{0.5f, 0.5f};
    /// Upper right anchor, as a fraction of the parent's rectangle.
    Vector2 anchorHigh{0.5f, 0.5f};
    /// The hinge's offset from the anchors' reference point, in canvas pixels.
    Vector2 anchorOffset = Vector2::Zero();
    /// What the size adds to the anchors' span, in canvas pixels (the size itself for equal anchors).
    Vector2 size{100.0f, 100.0f};
    /// The point of the rectangle that sits at the anchored position, (0, 0) lower left to (1, 1).
    Vector2 hinge{0.5f, 0.5f};

    /// The rectangle on screen, in screen pixels.
    Rect ScreenRect() const;
    /// Where the hinge is on screen, in screen pixels.
    Vector2 ScreenPosition() const;
    /// Moves the element so that its hinge lands on `screenPoint` (screen pixels); anchors stay.
    void SetScreenPosition(const Vector2& screenPoint);
    /// Anchors the element to the whole parent rectangle with no margin.
    void Stretch();
    /// How its layout rectangle (ScreenRect) is placed on screen: its own and its ancestors' scale and
    /// rotation, each about that element's hinge (rotation seen from the front, so a turn about y
    /// narrows it as a card flip does).
    CanvasPlacement ScreenPlacement() const;
    /// The corners of what is shown on screen: lower left, lower right, upper right, upper left.
    std::array<Vector2, 4> ScreenQuad() const;
    /// The layout rectangle for a parent whose layout rectangle is `parentRect` (screen pixels), for an
    /// element that is not a canvas (a canvas's is the screen). The tree walk lays out each element once
    /// with it.
    Rect ScreenRectIn(const Rect& parentRect) const;
    /// This element's own scale and rotation about its hinge, for its layout rectangle `screenRect`;
    /// a canvas has none (its placement is the identity).
    CanvasPlacement LocalPlacement(const Rect& screenRect) const;

private:
    /// The parent's rectangle on screen: the nearest ancestor's rectangle, or the screen.
    Rect ParentScreenRect() const;
};

/// Base of drawn canvas elements.
class Graphic : public Component
{
public:
    /// Tint (or, for text, the colour of the glyphs outside colour tags).
    Color color = Color::White();
    /// Receives pointer events when true.
    bool receivesPointer = true;
};

/// How a filled image hides part of itself.
enum class FillShape
{
    /// Shown from the left (origin 0) or the right (origin 1).
    Horizontal,
    /// Shown from the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// A pie slice from the top, clockwise unless `fillClockwise` is false.
    Radial360,
};

/// A sprite (made by code and named, SpriteRegistry.h) tinted by `color`: "" or "panel" a rounded
/// panel, "square" a sharp rectangle, "circle" a disc, "ring" a circle's outline, or one the program
/// registered.
class Image : public Graphic
{
public:
    /// Whole, or only the share `fillFraction` of it.
    enum class Type
    {
        Simple,
        Filled,
        Sliced,
    };
    /// Name of the code-made sprite.
    std::string sprite;
    /// Simple and Filled scale the sprite's corners with its size; Sliced keeps them `sliceBorder`.
    Type type = Type::Simple;
    /// For `Type::Sliced`: the corners' size at the left, bottom, right and top edges (x, y, z, w), in
    /// canvas pixels, kept whatever the size; a panel's corner is rounded by the smaller of its two.
    Vector4 sliceBorder{24.0f, 24.0f, 24.0f, 24.0f};
    /// Corner radius of a panel or square in canvas pixels; negative keeps the sprite's own (a panel a
    /// fifth of its shorter side, a square sharp). Ignored by `Type::Sliced`, which uses its border.
    float cornerRadius = -1.0f;
    /// Width of the outline drawn inside the edge, canvas pixels; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    /// Where the shadow sits relative to the image, canvas pixels (negative y is below).
    Vector2 shadowOffset{0.0f, -8.0f};
    /// How far the shadow's edge fades out, canvas pixels; 0 is a hard edge (a button's darker lip).
    float shadowSoftness = 8.0f;
    /// The shadow's colour; none while its alpha is 0, the default.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// How a filled image hides the rest of itself.
    FillShape fillShape = FillShape::Horizontal;
    /// Share shown, 0..1 (values outside are clamped when drawn); only for `Type::Filled`.
    float fillFraction = 1.0f;
    /// 0: fill from the left or bottom; 1: from the right or top.
    int fillOrigin = 0;
    bool fillClockwise = true;
};

/// A picture drawn from a texture registered with the canvas renderer by name, through `uvRect`.
/// Without a registered texture it is a plain rectangle of `color`.
class TextureImage : public Graphic
{
public:
    /// Name the picture was registered under (GlCanvas::RegisterTexture).
    std::string texture;
    /// The part of the picture shown, in 0..1 from its lower left corner.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

/// A text label, `fontSize` in canvas pixels, laid out by TextLayout.h in its rectangle: the block of
/// lines placed by `alignment` (Left, Center, Right: centred vertically), wrapped or fitted when asked.
/// With `richText` the string may carry tags: "<color=#RRGGBBAA>...</color>", "<color=red>",
/// "<size=48>", "<b>"; "\n" starts a new line. A name a player typed goes through EscapeRichText.
class Text : public Graphic
{
public:
    /// What it says, tags included.
    std::string text;
    /// The font's registered name ("display", "body", "icons"...); an unknown one draws in the fallback.
    std::string font = "body";
    /// Glyph height in canvas pixels (the font's ascent to descent).
    float fontSize = 36.0f;
    /// Where the block of lines sits in the rectangle.
    TextAlignment alignment = TextAlignment::Center;
    /// Breaks lines to fit the rectangle's width.
    bool wrap = false;
    /// Uses the largest whole size in [minSize, maxSize] that fits the rectangle instead of fontSize.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1.0f;
    /// Reads tags when true; shows the string exactly when false.
    bool richText = true;
    /// An outline `outlineWidth` canvas pixels wide around the glyphs, under them (none at 0).
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// A soft drop shadow under the glyphs, in this colour (none while its alpha is 0), offset down and
    /// right by `shadowDistance` canvas pixels; it keeps light text readable over light scenery.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowDistance = 3.0f;

    /// The fields above as layout options.
    TextLayoutOptions LayoutOptions() const;
    /// The glyphs laid out in a rectangle of `rectSize` canvas pixels, made again only when the string,
    /// font, size, options, rectangle or the source's fonts changed since the last call. The reference
    /// lasts until the next call.
    const TextLayoutResult& Layout(const Vector2& rectSize, GlyphSource& source) const;
    /// The width in canvas pixels of the block last laid out (drawn) for the current string, font and
    /// size; negative while it has not been laid out since they changed.
    float LaidOutWidth() const;
    /// How many times the layout was made, for checking that an unchanged label is not laid out again.
    unsigned layoutBuilds() const { return m_layoutBuilds; }

private:
    struct LayoutKey
    {
        std::string text, font;
        float fontSize = 0.0f;
        TextLayoutOptions options;
        Vector2 rectSize;
        const GlyphSource* source = nullptr;
        unsigned sourceVersion = 0;
    };
    mutable LayoutKey m_layoutKey;
    mutable TextLayoutResult m_layout;
    mutable unsigned m_layoutBuilds = 0;
};

/// Fades and switches off the touches of every element below it together.
class CanvasGroup : public Component
{
public:
    /// Multiplies the alpha of everything drawn below, 0..1.
    float alpha = 1.0f;
    /// When false, buttons below it ignore presses (they read it; drawing is unchanged).
    bool interactable = true;
    /// When false, nothing below it takes pointer events.
    bool blocksPointer = true;
    /// When true, groups above this one do not count for the elements below it.
    bool ignoreParentGroups = false;
};

/// The root of a tree of canvas elements drawn over the picture; its own rectangle is the screen.
/// Canvases are drawn by `sortingOrder` (higher on top), then in the order they were made.
class Canvas : public Component
{
public:
    /// Higher is drawn later, on top.
    int sortingOrder = 0;
};

/// Sets the canvas scale factor from the screen size every frame, so a layout made for the reference
/// resolution keeps its proportions: the factor moves from width-fitting (match 0) to height-fitting
/// (match 1) on a logarithmic scale.
class CanvasScaling : public Component
{
public:
    /// The screen size the layout was made for.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0: match the width, 1: match the height, in between a blend.
    float matchWidthOrHeight = 0.5f;

    /// The scale factor for a screen size; 1 when either size is not positive.
    static float ScaleFor(const Vector2& screenSize, const Vector2& referenceResolution,
                          float matchWidthOrHeight);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Apply() const;
};

} // namespace Engine
