/*
 * Derives a control's visual state from its own switch, the canvas groups above it and the
 * pointer. The pointer hooks only record flags and call RefreshState, which reports a state to
 * subclasses when it differs from the last.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine
{

void Selectable::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    if (!m_interactable)
    {
        return false;
    }
    for (const SceneObject* object = &sceneObject(); object; object = object->parent())
    {
        bool stop = false;
        for (const CanvasGroup* group : object->FindAll<CanvasGroup>())
        {
            if (!group->IsLive())
            {
                continue;
            }
            if (!group->interactable || !group->blocksRaycasts)
            {
                return false;
            }
            // Takes effect after all groups of this object are checked, so another group here can
            // still refuse.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
        {
            break;
        }
    }
    return true;
}

void Selectable::RefreshState()
{
    SelectionState next = SelectionState::Normal;
    if (!IsInteractable())
    {
        next = SelectionState::Disabled;
    }
    else if (m_pressed && m_pointerInside)
    {
        next = SelectionState::Pressed;
    }
    if (next != m_state)
    {
        // Stored before the call, so state() already returns the new value inside OnStateChanged.
        m_state = next;
        OnStateChanged(next);
    }
}

void Selectable::OnEnable()
{
    RefreshState();
}

void Selectable::OnDisable()
{
    // No release reaches a control that is not live, so the press ends here.
    m_pressed = false;
    m_pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/)
{
    m_pressed = true;
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/)
{
    m_pressed = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent& /*event*/)
{
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent& /*event*/)
{
    // m_pressed stays set, so sliding back shows Pressed again.
    m_pointerInside = false;
    RefreshState();
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    // Asked afresh, as a group may have changed since the last refresh.
    if (IsLive() && IsInteractable())
    {
        onClick.Raise();
    }
}

} // namespace Engine
