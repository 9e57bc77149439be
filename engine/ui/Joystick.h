#pragma once
// The on-screen stick. A finger that goes down on the stick's area deflects the handle; the axes are
// the handle's offset from the stick's centre over the handle's range, never longer than 1, zero inside
// the dead zone and back to zero when the finger lifts. While no finger holds it, the host may feed it
// the keyboard or gamepad axes, so a desktop player steers through the same stick.
//
//   auto* stick = panel->Add<Engine::Joystick>();
//   stick->mode = Engine::JoystickMode::Floating;
//   stick->m_background = background; stick->m_handle = handle;
//   player->SetDirection(stick->Direction());                  // every frame
//
// Layout: the component sits on the touch area (its own element); `m_background` is the stick's ring,
// whose hinge is the centre, and `m_handle` the knob that follows the finger. Both are usually
// children of the touch area; the ring is hidden between touches in the floating and dynamic modes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine
{

/// Where the stick sits.
enum class JoystickMode
{
    /// Stays where it was placed.
    Fixed,
    /// Shows up where the finger lands and goes back when it lifts.
    Floating,
    /// As floating, and is also dragged along by a finger pulled past its edge.
    Dynamic,
};

/// The stick component; takes pointer events from the canvas (or from callers directly).
class Joystick : public Component, public PointerHandler
{
public:
    JoystickMode mode = JoystickMode::Fixed;
    /// How far the handle may travel, as a factor of the ring's half size.
    float handleRange = 1.0f;
    /// Deflection (as a fraction of the range, 0..1) below which the axes read 0. Above it the length
    /// is rescaled so that it grows from 0 at the dead zone's edge to 1 at the range.
    float deadZone = 0.0f;
    /// The ring; its position is the stick's centre. Without it the stick reads 0.
    Ref<RectTransform> m_background;
    /// The knob, moved to show the deflection; optional.
    Ref<RectTransform> m_handle;

    /// Left -1 .. right 1.
    float Horizontal() const { return Direction().x; }
    /// Down -1 .. up 1.
    float Vertical() const { return Direction().y; }
    /// (Horizontal, Vertical): length at most 1, zero inside the dead zone.
    Vector2 Direction() const;
    /// True while a finger holds the stick.
    bool isHeld() const { return m_held; }
    /// Axes from the keyboard or a gamepad (clamped to length 1); read only while no finger holds the
    /// stick, and kept until the next call. Send (0, 0) when the keys are released.
    void SetExternalAxes(const Vector2& axes);

    /// Takes hold of the stick with this pointer; a second finger is ignored while one holds it.
    void OnPress(const PointerEvent& pointer) override;
    /// Deflects the stick; only the pointer that holds it counts.
    void OnSlide(const PointerEvent& pointer) override;
    /// Releases the stick when its own pointer lifts.
    void OnRelease(const PointerEvent& pointer) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Vector2 ApplyDeadZone(const Vector2& deflection) const;
    /// Half size of the handle's travel, in canvas pixels, per axis.
    Vector2 RangeRadius() const;
    void Release();
    void PlaceHandle(const Vector2& deflection);
    void ShowBackground(bool visible);

    Vector2 m_deflection =
        Vector2::Zero(); ///< finger's offset over the range, length ≤ 1, before the dead zone
    Vector2 m_external = Vector2::Zero();
    Vector2 m_restPosition =
        Vector2::Zero(); ///< the ring's anchored position to go back to after a floating touch
    int m_pointerId = 0;
    bool m_held = false;
};

} // namespace Engine
