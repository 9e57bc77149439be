/*
 * Keeps one Press per pointer that is down, from PointerDown, which picks the handler by a hit
 * test, to PointerUp or ReleaseAll, which remove it. Moves go to the handler chosen at the press,
 * not to whatever is under the pointer now, unless HandOverSlide passes the press to a
 * slide-taking element above. A handler may lift pointers or disable itself while it is being
 * called, so the code copies what it needs beforehand, does not rely on old map entries afterwards
 * and asks Live for the handler before each call.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <cmath>
#include <vector>

namespace Engine
{
namespace
{
/// The nearest enabled pointer handler on the object or above it.
Component* HandlerFor(const SceneObject& hit)
{
    // The walk starts at the hit object itself, so a press on a button's label climbs to the
    // button; a handler that is not live is passed over for one higher up.
    for (const Transform* node = &hit.transform(); node; node = node->parent())
    {
        for (Component* component : node->sceneObject().FindAll<Component>())
        {
            if (component->IsLive() && dynamic_cast<PointerHandler*>(component))
            {
                return component;
            }
        }
    }
    return nullptr;
}

// True also when both are the same object, so the pressed element counts as inside itself.
bool IsWithin(const SceneObject& object, const SceneObject& ancestor)
{
    for (const Transform* node = &object.transform(); node; node = node->parent())
    {
        if (&node->sceneObject() == &ancestor)
        {
            return true;
        }
    }
    return false;
}

/// The nearest enabled handler strictly above `object` that takes slides.
Component* SlideTakerAbove(const SceneObject& object)
{
    for (const Transform* node = object.transform().parent(); node; node = node->parent())
    {
        for (Component* component : node->sceneObject().FindAll<Component>())
        {
            auto* handler = dynamic_cast<PointerHandler*>(component);
            if (component->IsLive() && handler && handler->TakesSlides())
            {
                return component;
            }
        }
    }
    return nullptr;
}

bool IsFinite(const Vector2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// The handler of a press, if it is still there to take events.
PointerHandler* Live(const Ref<Component>& handler)
{
    Component* component = handler.Get();
    // The cast is needed because PointerHandler does not derive from Component.
    return component && component->IsLive() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}
} // namespace

PointerRouter& PointerRouter::Of(Runtime& runtime)
{
    return runtime.Extension<PointerRouter>();
}

CanvasScale& CanvasScale::Current()
{
    return Runtime::CurrentExtension<CanvasScale>();
}

void PointerRouter::PointerDown(int pointerId, const Vector2& screenPosition)
{
    if (!IsFinite(screenPosition))
    {
        return;
    }
    // A repeated down must not replace the running press, or its handler would miss its OnRelease.
    if (IsPointerDown(pointerId))
    {
        PointerMove(pointerId, screenPosition);
        return;
    }
    Press press;
    press.pressPosition = press.lastPosition = screenPosition;
    const std::vector<CanvasItem> items = CollectCanvasItems(m_runtime);
    m_lastPressHit = nullptr;
    if (const CanvasItem* hit = TopmostAt(items, screenPosition))
    {
        m_lastPressHit = &hit->graphic->sceneObject();
        if (Component* handler = HandlerFor(hit->graphic->sceneObject()))
        {
            press.handler = handler;
            press.pressed = &handler->sceneObject();
        }
    }
    m_lastPressHandler = press.handler;
    // Recorded before the call: a handler that presses or lifts pointers itself sees a consistent state.
    m_presses[pointerId] = press;
    if (PointerHandler* handler = Live(press.handler))
    {
        handler->OnPress({pointerId, screenPosition, Vector2::Zero(), screenPosition});
    }
}

void PointerRouter::PointerMove(int pointerId, const Vector2& screenPosition)
{
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end() || !IsFinite(screenPosition) || screenPosition == it->second.lastPosition)
    {
        return;
    }
    if (HandOverSlide(pointerId, it->second, screenPosition))
    {
        return;
    }
    const Vector2 delta = screenPosition - it->second.lastPosition;
    it->second.lastPosition = screenPosition;
    // A copy, because OnSlide may lift the pointer and so erase the entry `it` points to.
    const Press press = it->second;
    const PointerEvent pointer{pointerId, screenPosition, delta, press.pressPosition};
    if (PointerHandler* handler = Live(press.handler))
    {
        handler->OnSlide(pointer);
    }
    const SceneObject* pressed = press.pressed.Get();
    if (!pressed)
    {
        return;
    }
    const std::vector<CanvasItem> items = CollectCanvasItems(m_runtime);
    const CanvasItem* hit = TopmostAt(items, screenPosition);
    // Judged by the topmost element, so another element covering the pressed one also counts as
    // leaving it.
    const bool inside = hit && IsWithin(hit->graphic->sceneObject(), *pressed);
    auto again = m_presses.find(pointerId); // the drag handler may have lifted the pointer
    if (again == m_presses.end() || inside == again->second.inside)
    {
        return;
    }
    again->second.inside = inside;
    if (PointerHandler* handler = Live(press.handler))
    {
        if (inside)
        {
            handler->OnPressEnter(pointer);
        }
        else
        {
            handler->OnPressLeave(pointer);
        }
    }
}

bool PointerRouter::HandOverSlide(int pointerId, Press& press, const Vector2& screenPosition)
{
    PointerHandler* control = Live(press.handler);
    const SceneObject* pressed = press.pressed.Get();
    // The threshold follows the canvas scale: 12 canvas pixels are 24 screen pixels at scale 2. It
    // is measured straight from the press point, so a slow slide adds up over many small moves. A
    // control that takes slides itself keeps the press.
    if (press.handedOver || !control || !pressed || control->TakesSlides() ||
        (screenPosition - press.pressPosition).Length() < kSlideThreshold * CanvasScale::factor())
    {
        return false;
    }
    Component* taker = SlideTakerAbove(*pressed);
    if (!taker)
    {
        return false;
    }
    // The control is let go away from itself, so it clicks nothing; the taker gets the press where it
    // went down and the whole slide since.
    press.handedOver = true;
    // The press is fully updated, and all that the callbacks need copied, before the first of them
    // runs: a handler may lift the pointer and so destroy `press`.
    const Ref<Component> controlRef = press.handler;
    const bool wasInside = press.inside;
    press.handler = taker;
    press.pressed = &taker->sceneObject();
    press.inside = true;
    const Vector2 pressPosition = press.pressPosition;
    const Vector2 lastPosition = press.lastPosition;
    press.lastPosition = screenPosition;
    const PointerEvent away{pointerId, lastPosition, Vector2::Zero(), pressPosition};
    // A control the pointer had already left got its OnPressLeave then and is not told twice.
    if (PointerHandler* letGo = Live(controlRef); letGo && wasInside)
    {
        letGo->OnPressLeave(away);
    }
    if (PointerHandler* letGo = Live(controlRef))
    {
        letGo->OnRelease(away);
    }
    const Ref<Component> takerRef = taker;
    if (PointerHandler* handler = Live(takerRef))
    {
        handler->OnPress({pointerId, pressPosition, Vector2::Zero(), pressPosition});
    }
    // OnPress may have lifted the pointer, and no slide should follow a release. The delta covers
    // the whole slide: pressed at x 100 and now at 130, it is 30, not just the last step.
    if (PointerHandler* handler = Live(takerRef); handler && IsPointerDown(pointerId))
    {
        handler->OnSlide({pointerId, screenPosition, screenPosition - pressPosition, pressPosition});
    }
    // The caller must return at once on true, as a callback may have invalidated its map iterator.
    return true;
}

void PointerRouter::PointerUp(int pointerId, const Vector2& screenPosition)
{
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end())
    {
        return;
    }
    // A release at an unusable position must still end the press, so the last known position is
    // used.
    const Vector2 where = IsFinite(screenPosition) ? screenPosition : it->second.lastPosition;
    const Press press = it->second;
    // Erased before the callbacks, so IsPointerDown is already false in OnRelease and the handler
    // may press the same pointer again.
    m_presses.erase(it);
    PointerHandler* handler = Live(press.handler);
    if (!handler)
    {
        return;
    }
    const PointerEvent pointer{pointerId, where, Vector2::Zero(), press.pressPosition};
    handler->OnRelease(pointer);
    // A click needs the pointer to come up over the pressed element (or something inside it) again.
    const std::vector<CanvasItem> items = CollectCanvasItems(m_runtime);
    const CanvasItem* hit = TopmostAt(items, where);
    const SceneObject* pressed = press.pressed.Get();
    if (hit && pressed && IsWithin(hit->graphic->sceneObject(), *pressed) && (handler = Live(press.handler)))
    {
        handler->OnTap(pointer);
    }
}

void PointerRouter::ReleaseAll()
{
    // Takes begin() afresh each round, as a handler may change the map; erasing before OnRelease
    // keeps a press from being lifted twice.
    while (!m_presses.empty())
    {
        const auto it = m_presses.begin();
        const int id = it->first;
        const Vector2 where = it->second.lastPosition;
        // Lifted away from everything: no click for a pointer the window lost.
        const Press press = it->second;
        m_presses.erase(it);
        if (PointerHandler* handler = Live(press.handler))
        {
            handler->OnRelease({id, where, Vector2::Zero(), press.pressPosition});
        }
    }
}

bool PointerRouter::IsOverCanvasElement(const Vector2& screenPosition) const
{
    const std::vector<CanvasItem> items = CollectCanvasItems(m_runtime);
    // An element counts even when no handler sits on it or above it, so a press there may reach
    // nobody.
    return TopmostAt(items, screenPosition) != nullptr;
}

} // namespace Engine
