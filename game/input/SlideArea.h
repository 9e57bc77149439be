#pragma once
// An invisible canvas element that reports fingers going down on it and sliding over it. Screens read
// it directly (the shop turns its preview by `pointerDelta`) or through InputManager (the game panel's
// hints ask `isMoving`). A drag step is scaled to world units of the main camera's view, so a slide
// across the whole screen height moves by the camera's visible height.
//
//   slideArea->onHorizontalSlideAction.Add<&MainPanel::OnClickStartBtn>(this);
//   if (slideArea->isMoving()) { preview.Rotate(slideArea->pointerDelta().x); }

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <cstdint>

namespace Orvane::InputControllers
{

/// Touches and slides over one rectangle of the canvas.
class SlideArea : public Engine::Component, public Engine::PointerHandler
{
public:
    /// Orthographic size used when there is no main camera.
    static constexpr float kDefaultOrthographicSize = 5.0f;

    /// Raised when a finger goes down inside the area.
    Engine::Event<> onPointerDownAction;
    /// Raised on every drag step that moves horizontally.
    Engine::Event<> onHorizontalSlideAction;
    /// The area's rectangle; the one on the same object when left empty.
    Engine::Ref<Engine::RectTransform> m_rectTransform;
    /// Report only horizontal movement in `delta`.
    bool horizontalOnly = false;

    /// Movement of the last drag step, in world units of the main camera; (0, 0) once a frame took it.
    Engine::Vector2 pointerDelta() const { return m_pointerDelta; }
    /// Movement reported for the current frame.
    Engine::Vector2 delta() const { return m_delta; }
    /// Last pointer-down or drag point relative to the area's hinge, in screen pixels.
    Engine::Vector2 touchPosition() const { return m_touchPosition; }
    /// `touchPosition` over the screen size, times 2 (-1..1 across a full-screen, centred area).
    Engine::Vector2 touchPosRatio() const { return m_touchPosRatio; }
    /// Fingers currently down on the area.
    std::int32_t touchCount() const { return m_touchCount; }
    /// True when `delta` is not (0, 0).
    bool moved() const { return m_delta != Engine::Vector2::Zero(); }
    /// True while a finger is down on the area.
    bool isMoving() const { return m_touchCount > 0; }

    void OnPress(const Engine::PointerEvent& pointer) override;
    void OnSlide(const Engine::PointerEvent& pointer) override;
    /// Counts a finger up; never below 0.
    void OnRelease(const Engine::PointerEvent& pointer) override;
    bool TakesSlides() const override { return true; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    /// Updates the touch position and ratio; false when the point is not in the area's plane.
    bool UpdateTouchPosition(const Engine::Vector2& screenPosition);

    Engine::Vector2 m_pointerDelta = Engine::Vector2::Zero();
    Engine::Vector2 m_delta = Engine::Vector2::Zero();
    std::int32_t m_touchCount = 0;
    Engine::Vector2 m_touchPosition = Engine::Vector2::Zero();
    Engine::Vector2 m_touchPosRatio = Engine::Vector2::Zero();
};

} // namespace Orvane::InputControllers
