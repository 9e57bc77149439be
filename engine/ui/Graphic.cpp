#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Pointer.h"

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

Rect RectTransform::ParentScreenRect() const
{
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? parent->sceneObject().FindAbove<RectTransform>() : nullptr;
    return parentRect ? parentRect->ScreenRect() : ScreenBounds();
}

Rect RectTransform::ScreenRect() const
{
    if (sceneObject().Find<Canvas>())
    {
        return ScreenBounds();
    }
    const Rect parent = ParentScreenRect();
    const float scale = CanvasScale::factor();
    const Vector2 low = parent.NormalizedToPoint(anchorMin);
    const Vector2 high = parent.NormalizedToPoint(anchorMax);
    const Vector2 extent = (high - low) + size * scale;
    // The anchors' reference point for the pivot lies between them as the pivot lies in the rectangle.
    const Vector2 reference = low + Vector2::Scale(high - low, pivot);
    const Vector2 pivotPoint = reference + anchoredPosition * scale;
    return Rect{pivotPoint - Vector2::Scale(extent, pivot), extent};
}

Vector2 RectTransform::ScreenPosition() const
{
    const Rect rect = ScreenRect();
    return rect.position() + Vector2::Scale(rect.size(), pivot);
}

void RectTransform::SetScreenPosition(const Vector2& screenPoint)
{
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y))
    {
        return;
    }
    const Vector2 offset = (screenPoint - ScreenPosition()) / CanvasScale::factor();
    anchoredPosition += offset;
}

void RectTransform::Stretch()
{
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    anchoredPosition = Vector2::Zero();
    size = Vector2::Zero();
}

float CanvasScaling::ScaleFor(const Vector2& screenSize, const Vector2& referenceResolution,
                              float matchWidthOrHeight)
{
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f && referenceResolution.x > 0.0f &&
          referenceResolution.y > 0.0f))
    {
        return 1.0f;
    }
    const float match =
        matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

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

const TextLayoutResult& Text::Layout(const Vector2& rectSize, GlyphSource& source) const
{
    const TextLayoutOptions options = LayoutOptions();
    LayoutKey& key = m_layoutKey;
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
