#pragma once
// Routes pointers to the canvas: a press goes to the topmost element under it that takes pointer events
// (see CanvasTree.h), or rather to the nearest pointer handler on that element's object or above it;
// that handler then gets every move of the pointer and its release, wherever the pointer goes, and a
// click when the pointer comes up over it again; it hears when the pointer leaves it and comes back. The
// mouse is one pointer, each finger of a touch screen another; ids are the host's.
//
//   auto& events = Engine::PointerRouter::Of(runtime);
//   events.PointerDown(Engine::PointerRouter::kMousePointerId, {270.0f, 200.0f});
//   events.PointerMove(Engine::PointerRouter::kMousePointerId, {300.0f, 260.0f});
//   events.PointerUp(Engine::PointerRouter::kMousePointerId, {300.0f, 260.0f});

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <map>

namespace Engine
{

class Component;
class SceneObject;
class Runtime;

/// The runtime's pointer router (a runtime extension).
class PointerRouter
{
public:
    /// The mouse's pointer id; fingers use their own (non-negative) ids.
    static constexpr int kMousePointerId = -1;
    /// How far (canvas pixels) a finger pressed on a control must slide before an element above it that
    /// takes slides (PointerHandler::TakesSlides) takes the press over: a tap's shake stays a tap.
    static constexpr float kSlideThreshold = 12.0f;

    explicit PointerRouter(Runtime& runtime) : m_runtime(runtime) {}
    /// The runtime's router, made on first use.
    static PointerRouter& Of(Runtime& runtime);

    /// A pointer went down; a second press of a pointer already down is taken as a move.
    void PointerDown(int pointerId, const Vector2& screenPosition);
    /// A pointer that is down moved; ignored for pointers that are not down.
    void PointerMove(int pointerId, const Vector2& screenPosition);
    /// A pointer came up; ignored for pointers that are not down.
    void PointerUp(int pointerId, const Vector2& screenPosition);
    /// Lifts every pointer where it is (the window lost the focus, say).
    void ReleaseAll();

    /// True while the pointer is down.
    bool IsPointerDown(int pointerId) const { return m_presses.count(pointerId) != 0; }
    /// True when the topmost element under the point takes pointer events (a press there would land).
    bool IsOverCanvasElement(const Vector2& screenPosition) const;
    /// The element the latest press of any pointer landed on (the topmost under it that takes pointer
    /// events), or null when it landed on none or that element is gone.
    const SceneObject* lastPressHit() const { return m_lastPressHit.Get(); }
    /// The handler that took the latest press (the nearest above its element), or null when none did or
    /// it is gone.
    Component* lastPressHandler() const { return m_lastPressHandler.Get(); }

private:
    struct Press;
    /// Hands the press over to the nearest element above its control that takes slides, once the
    /// pointer has slid far enough; true when it did.
    bool HandOverSlide(int pointerId, Press& press, const Vector2& screenPosition);

    struct Press
    {
        Ref<Component> handler;   ///< null when the press landed on nothing that handles it
        Ref<SceneObject> pressed; ///< the object the handler sits on
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool inside = true;      ///< the pointer is over the pressed element
        bool handedOver = false; ///< a slide took the press from the control it landed on
    };

    Runtime& m_runtime;
    std::map<int, Press> m_presses;
    Ref<const SceneObject> m_lastPressHit;
    Ref<Component> m_lastPressHandler;
};

} // namespace Engine
