#pragma once
// Pointer events on the canvas: what a finger (or the mouse) did, and the interface of the elements that
// take them. The event system (PointerRouter.h) hands each press to the topmost pointer receiver under the
// pointer, or the nearest handler above it in the hierarchy; tests may call the handlers directly.
//
//   class SlideArea : public Engine::Component, public Engine::PointerHandler
//   {
//       void OnSlide(const Engine::PointerEvent& e) override { m_moved += e.delta; }
//   };
//
// Positions are screen pixels with the origin at the bottom left, as RectTransform::position is.

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace Engine
{

/// One pointer event. Values are those of the event; keep copies, not references, past the call.
struct PointerEvent
{
    /// Which finger (or mouse button); the same id from down to up.
    int pointerId = 0;
    /// Where the pointer is now, in screen pixels.
    Vector2 position = Vector2::Zero();
    /// Movement since the previous event of this pointer, in screen pixels (zero on down and up).
    Vector2 delta = Vector2::Zero();
    /// Where the pointer went down, in screen pixels.
    Vector2 pressPosition = Vector2::Zero();
};

/// Implemented by canvas elements that take pointer events; every hook defaults to ignoring the event.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    /// A pointer went down over the element.
    virtual void OnPress(const PointerEvent& /*pointer*/) {}
    /// A pointer that went down over the element moved (delivered even once it has left the element).
    virtual void OnSlide(const PointerEvent& /*pointer*/) {}
    /// A pointer that went down over the element was lifted (wherever it is now).
    virtual void OnRelease(const PointerEvent& /*pointer*/) {}
    /// A pointer went down and came up over the element (after OnRelease).
    virtual void OnTap(const PointerEvent& /*pointer*/) {}
    /// A pointer that went down over the element came back over it.
    virtual void OnPressEnter(const PointerEvent& /*pointer*/) {}
    /// A pointer that went down over the element left it (it is still down).
    virtual void OnPressLeave(const PointerEvent& /*pointer*/) {}
    /// True for elements that follow a finger sliding over them (a paged view, a slide area). A press on a
    /// control inside one (a button on a page) stays the control's while the finger keeps still; once it
    /// slides past PointerRouter::kSlideThreshold, the control is let go without a click and the element
    /// takes the press from where it went down.
    virtual bool TakesSlides() const { return false; }
};

/// Scale of the screen-space canvas: screen pixels per canvas pixel. 1 until the canvas sets it. Each
/// runtime has its own; with no runtime alive, one process-wide scale.
class CanvasScale
{
public:
    /// Screen pixels per canvas pixel; always positive.
    static float factor() { return Current().m_factor; }
    /// Sets the scale; values that are not positive and finite are ignored.
    static void SetFactor(float factor)
    {
        if (std::isfinite(factor) && factor > 0.0f)
        {
            Current().m_factor = factor;
        }
    }

private:
    /// The current runtime's scale (Runtime::CurrentExtension<CanvasScale>()).
    static CanvasScale& Current();

    float m_factor = 1.0f;
};

/// Converts a screen point to canvas pixels relative to the rectangle's hinge. Returns false (and leaves
/// `localPoint` alone) when the point or the result is not finite.
inline bool ScreenToRectLocal(const RectTransform& rect, const Vector2& screenPoint, Vector2& localPoint)
{
    const Vector2 local = (screenPoint - rect.ScreenPosition()) / CanvasScale::factor();
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
    {
        return false;
    }
    localPoint = local;
    return true;
}

} // namespace Engine
