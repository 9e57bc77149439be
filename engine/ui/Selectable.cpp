/*
 * Decides whether a control can be used and which look it has. SetInteractable, the enable
 * callbacks and the press events update their flags and call RefreshState, which derives the state
 * from those flags and IsInteractable and calls OnStateChanged only when it differs. Button checks
 * IsInteractable again at the tap itself, apart from the visual state.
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
            if (!group->interactable || !group->blocksPointer)
            {
                return false;
            }
            // Leaving the walk waits until every group on this object is checked, so a group that
            // ignores its parents still blocks by its own flags, as does another group beside it.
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
    PressState next = PressState::Normal;
    if (!IsInteractable())
    {
        next = PressState::Disabled;
    }
    else if (m_pressed && m_pointerInside)
    {
        next = PressState::Pressed;
    }
    if (next != m_state)
    {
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
    m_pressed = false;
    m_pointerInside = false;
    RefreshState();
}

void Selectable::OnPress(const PointerEvent& /*event*/)
{
    m_pressed = true;
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnRelease(const PointerEvent& /*event*/)
{
    m_pressed = false;
    RefreshState();
}

void Selectable::OnPressEnter(const PointerEvent& /*event*/)
{
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPressLeave(const PointerEvent& /*event*/)
{
    // m_pressed stays set, so sliding back in shows Pressed again without a new press.
    m_pointerInside = false;
    RefreshState();
}

void Button::OnTap(const PointerEvent& /*event*/)
{
    if (IsLive() && IsInteractable())
    {
        onClick.Raise();
    }
}

} // namespace Engine
