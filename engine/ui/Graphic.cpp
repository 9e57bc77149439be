/*
 * Turns anchors, hinges and transforms into screen geometry, sets the canvas scale factor and
 * caches text layouts. An element is described by two results, an untransformed layout rectangle
 * and an affine placement that puts it on screen; ScreenQuad joins them. ScreenRect and
 * ScreenPlacement climb the ancestors on every call, while ScreenRectIn and LocalPlacement do a
 * single step for a caller that already holds the parent's result. Canvas pixels are converted
 * with the shared factor, so layouts follow whatever CanvasScaling last set.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
Rect ScreenBounds()
{
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
} // namespace

// Calls ScreenRect on the nearest rectangle above, which calls back here, until a canvas or the
// topmost rectangle ends the climb.
Rect RectTransform::ParentScreenRect() const
{
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? parent->sceneObject().FindAbove<RectTransform>() : nullptr;
    return parentRect ? parentRect->ScreenRect() : ScreenBounds();
}

// The inner axes are directions and take only the outer axes, while the inner origin is a point
// and also takes the outer origin. With an outer scale of 2 and origin (10, 0), an inner origin of
// (5, 0) becomes (20, 0).
CanvasPlacement CanvasPlacement::Then(const CanvasPlacement& inner) const
{
    return {axisX * inner.axisX.x + axisY * inner.axisX.y, axisX * inner.axisY.x + axisY * inner.axisY.y,
            Apply(inner.origin)};
}

bool CanvasPlacement::ToLocal(const Vector2& screenPoint, Vector2& local) const
{
    // The sign is ignored below, so mirrored elements still work, and the negated comparison also
    // refuses a NaN.
    const float determinant = Determinant();
    // Anything flatter than a hundredth of a pixel per pixel shows nothing and takes no touch.
    if (!(std::fabs(determinant) > 1e-4f))
    {
        return false;
    }
    const Vector2 d = screenPoint - origin;
    // Solves the two linear equations by Cramer's rule: for axes (2, 0) and (0, 4) and d = (6, 8),
    // the determinant is 8 and the result is (3, 2).
    local = {(d.x * axisY.y - d.y * axisY.x) / determinant, (axisX.x * d.y - axisX.y * d.x) / determinant};
    return true;
}

// Tests only the cross terms, so a mirrored element passes and a quarter turn does not.
bool CanvasPlacement::IsAxisAligned() const
{
    return std::fabs(axisX.y) < 1e-5f && std::fabs(axisY.x) < 1e-5f;
}

// All four corners are needed because a rotation can make any of them the extreme one; a 100 by
// 100 square turned by 45 degrees gets bounds about 141 wide.
Rect CanvasPlacement::Bounds(const Rect& rect) const
{
    const Vector2 corners[4] = {Apply(rect.min()), Apply({rect.xMax(), rect.yMin()}), Apply(rect.max()),
                                Apply({rect.xMin(), rect.yMax()})};
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& corner : corners)
    {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::FromEdges(low.x, low.y, high.x, high.y);
}

Rect RectTransform::ScreenRect() const
{
    if (sceneObject().Find<Canvas>())
    {
        return ScreenBounds();
    }
    return ScreenRectIn(ParentScreenRect());
}

Rect RectTransform::ScreenRectIn(const Rect& parent) const
{
    const float scale = CanvasScale::factor();
    const Vector2 low = parent.NormalizedToPoint(anchorLow);
    const Vector2 high = parent.NormalizedToPoint(anchorHigh);
    // `size` is added to the anchors' span: anchors 0 and 1 across a parent 1080 wide with a size
    // of -80 give 1000 at scale 1.
    const Vector2 extent = (high - low) + size * scale;
    // The anchors' reference point for the hinge lies between them as the hinge lies in the rectangle.
    const Vector2 reference = low + Vector2::Scale(high - low, hinge);
    // For a 1080x1920 parent at scale 1, anchors and hinge at (1, 1), offset (-40, -40) and size
    // (100, 100), the hinge lands on (1040, 1880) and the rectangle starts at (940, 1780).
    const Vector2 hingePoint = reference + anchorOffset * scale;
    return Rect{hingePoint - Vector2::Scale(extent, hinge), extent};
}

CanvasPlacement RectTransform::LocalPlacement(const Rect& screenRect) const
{
    // The transform's local position is not read; the anchors decide that. A turn of 60 degrees
    // about y leaves an x axis of 0.5, half the width.
    const Vector3 scale = transform().localScale();
    const Quaternion rotation = transform().localRotation();
    // The element's axes turned and scaled, seen from the front: only their x and y show.
    const Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    CanvasPlacement local{{x.x, x.y}, {y.x, y.y}, Vector2::Zero()};
    // The origin is chosen so that Apply maps the hinge to itself: at scale 2 with the hinge at
    // (100, 50) it is (-100, -50).
    const Vector2 hingePoint = screenRect.position() + Vector2::Scale(screenRect.size(), hinge);
    // About the hinge: the hinge stays where it is.
    local.origin = hingePoint - (local.axisX * hingePoint.x + local.axisY * hingePoint.y);
    return local;
}

// Every level also calls ScreenRect, which climbs again, so the cost grows with the square of the
// depth.
CanvasPlacement RectTransform::ScreenPlacement() const
{
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? parent->sceneObject().FindAbove<RectTransform>() : nullptr;
    if (sceneObject().Find<Canvas>())
    {
        return {};
    }
    const CanvasPlacement outer = parentRect ? parentRect->ScreenPlacement() : CanvasPlacement{};
    return outer.Then(LocalPlacement(ScreenRect()));
}

std::array<Vector2, 4> RectTransform::ScreenQuad() const
{
    const Rect rect = ScreenRect();
    const CanvasPlacement placement = ScreenPlacement();
    return {placement.Apply(rect.min()), placement.Apply({rect.xMax(), rect.yMin()}),
            placement.Apply(rect.max()), placement.Apply({rect.xMin(), rect.yMax()})};
}

Vector2 RectTransform::ScreenPosition() const
{
    const Rect rect = ScreenRect();
    return rect.position() + Vector2::Scale(rect.size(), hinge);
}

void RectTransform::SetScreenPosition(const Vector2& screenPoint)
{
    // A NaN or infinity would stay in `anchorOffset` for good, since later moves add to it.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y))
    {
        return;
    }
    // Screen distance becomes canvas distance: 30 screen pixels at a factor of 2 change the offset
    // by 15.
    const Vector2 offset = (screenPoint - ScreenPosition()) / CanvasScale::factor();
    anchorOffset += offset;
}

// The hinge is left alone, because with no offset and no added size any hinge gives the parent's
// rectangle.
void RectTransform::Stretch()
{
    anchorLow = Vector2::Zero();
    anchorHigh = Vector2::One();
    anchorOffset = Vector2::Zero();
    size = Vector2::Zero();
}

float CanvasScaling::ScaleFor(const Vector2& screenSize, const Vector2& referenceResolution,
                              float matchWidthOrHeight)
{
    // Written negated so that NaN sizes also return 1, before the division and logarithms below.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f && referenceResolution.x > 0.0f &&
          referenceResolution.y > 0.0f))
    {
        return 1.0f;
    }
    const float match =
        matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    // Blending logarithms treats doubling and halving alike: a 2160x1920 screen against 1080x1920
    // gives 1 and 0, and a match of 0.5 gives 2 to the power 0.5, about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// Sets the factor at once, so it does not have to wait for the first late frame.
void CanvasScaling::OnCreate()
{
    Apply();
}

void CanvasScaling::OnLateFrame()
{
    Apply();
}

void CanvasScaling::Apply() const
{
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    CanvasScale::SetFactor(ScaleFor(screen, referenceResolution, matchWidthOrHeight));
}

TextLayoutOptions Text::LayoutOptions() const
{
    TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    options.bestFit = bestFit;
    options.minSize = minSize;
    options.maxSize = maxSize;
    options.lineSpacing = lineSpacing;
    options.richText = richText;
    return options;
}

// Compares fewer fields than Layout does: after a change of wrapping or rectangle alone, this
// still returns the last width.
float Text::LaidOutWidth() const
{
    const LayoutKey& key = m_layoutKey;
    if (m_layoutBuilds == 0 || key.text != text || key.font != font || key.fontSize != fontSize)
    {
        return -1.0f;
    }
    return m_layout.extent.x;
}

const TextLayoutResult& Text::Layout(const Vector2& rectSize, GlyphSource& source) const
{
    const TextLayoutOptions options = LayoutOptions();
    LayoutKey& key = m_layoutKey;
    // The build count tells a real key from the default one. Both the source's address and its
    // version are compared, so another source or changed fonts in the same one force a new layout.
    if (m_layoutBuilds > 0 && key.text == text && key.font == font && key.fontSize == fontSize &&
        key.options == options && key.rectSize.x == rectSize.x && key.rectSize.y == rectSize.y &&
        key.source == &source && key.sourceVersion == source.version())
    {
        return m_layout;
    }
    key = {text, font, fontSize, options, rectSize, &source, source.version()};
    m_layout = LayoutText(text, font, fontSize, rectSize, options, source);
    ++m_layoutBuilds;
    return m_layout;
}

} // namespace Engine
