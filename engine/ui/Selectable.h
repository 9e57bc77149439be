#pragma once
// Controls that take presses: an interactable flag, a visual state (normal, pressed, disabled) and
// pointer enter/exit; a Button adds the click. A canvas group above that is not interactable, or that
// lets pointers through, turns the control off as if its own flag were false.
//
//   auto* button = object->Add<Engine::Button>();
//   button->onClick.AddOwned(this, [this] { StartLevel(); });
//   button->SetInteractable(false);        // greyed out; presses do nothing

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/ui/Pointer.h"

namespace Engine
{

/// A control's visual state.
enum class PressState
{
    Normal,
    Pressed,
    Disabled,
};

/// Base of buttons and other controls.
class Selectable : public Component, public PointerHandler
{
public:
    /// The control's own switch.
    bool interactable() const { return m_interactable; }
    /// Switches the control; the state follows at once.
    void SetInteractable(bool interactable);
    /// The own switch and every canvas group above (up to one that ignores its parents) allow presses.
    bool IsInteractable() const;
    /// The state last shown.
    PressState state() const { return m_state; }
    /// True while a pointer that went down on the control is over it.
    bool IsPointerInside() const { return m_pointerInside; }

    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    void OnPressEnter(const PointerEvent& event) override;
    void OnPressLeave(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Called when the visual state changes (subclasses tint or scale).
    virtual void OnStateChanged(PressState /*state*/) {}
    /// Works the state out again (after the flag, a press or a group changed).
    void RefreshState();

    bool m_pressed = false;
    bool m_pointerInside = false;

private:
    bool m_interactable = true;
    PressState m_state = PressState::Normal;
};

/// A selectable with a click: a press and release over it while it is interactable.
class Button : public Selectable
{
public:
    /// Raised on each click.
    Event<> onClick;

    void OnTap(const PointerEvent& event) override;
};

} // namespace Engine
