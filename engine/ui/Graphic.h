#pragma once
// The smallest pieces of the canvas that gameplay needs before the full UI toolkit: a rectangle
// placed in canvas pixels, an image and a text label with colours the renderer reads.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace Engine
{

/// A canvas element's rectangle. `position` is in screen pixels (origin bottom left) for elements of
/// the screen-space canvas; `sizeDelta` is its size in canvas pixels.
class RectTransform : public Component
{
public:
    RectTransform() { SkipFrameHooks(); }
    Vector2 position = Vector2::Zero();
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
};

/// Base of drawn canvas elements.
class Graphic : public Component
{
public:
    Graphic() { SkipFrameHooks(); }
    Color color = Color::White();
    /// Receives pointer events when true.
    bool raycastTarget = true;
};

/// A sprite (made by code and named) tinted by `color`.
class Image : public Graphic
{
public:
    std::string sprite;
};

/// A text label. `text` may carry the colour tag of rich text: "<color=#RRGGBBAA>...</color>".
class Text : public Graphic
{
public:
    std::string text;
    float fontSize = 36.0f;
};

} // namespace Engine
