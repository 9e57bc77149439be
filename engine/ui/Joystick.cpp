/*
 * Turns the position of one pointer into a vector no longer than 1 and moves a knob to match.
 * OnPress claims a pointer id, OnSlide measures that pointer against the ring's centre, and
 * Release clears the deflection whether the finger lifts or the component is disabled. The
 * deflection and the external axes are stored raw; Direction picks one of them and applies the
 * dead zone on reading, so the knob still moves inside the zone. The ring's resting place is saved
 * on press and restored on release, so the mode has to stay the same during a touch.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

Vector2 Joystick::Direction() const
{
    return ApplyDeadZone(m_held ? m_deflection : m_external);
}

void Joystick::SetExternalAxes(const Vector2& axes)
{
    // The value stays in use until the next call, so a NaN or infinite axis is turned into zero
    // before it is stored.
    m_external = IsFinite(axes) ? Vector2::ClampLength(axes, 1.0f) : Vector2::Zero();
    if (!m_held)
    {
        PlaceHandle(m_external);
    }
}

void Joystick::OnPress(const PointerEvent& pointer)
{
    RectTransform* background = m_background.Get();
    if (m_held || !background)
    {
        return;
    }
    m_held = true;
    m_pointerId = pointer.pointerId;
    if (mode != JoystickMode::Fixed)
    {
        // Read before the ring moves. The m_held test above keeps a second press from replacing it
        // with a mid-touch position.
        m_restPosition = background->anchorOffset;
        background->SetScreenPosition(pointer.position);
        ShowBackground(true);
    }
    // In the floating modes the ring was just centred on the finger, so this starts at zero; a
    // Fixed stick deflects at once.
    OnSlide(pointer);
}

void Joystick::OnSlide(const PointerEvent& pointer)
{
    RectTransform* background = m_background.Get();
    if (!m_held || pointer.pointerId != m_pointerId || !background)
    {
        return;
    }
    const Vector2 radius = RangeRadius() * CanvasScale::factor();
    // Guards the divisions below; the stick reads zero here but stays held.
    if (radius.x <= 0.0f || radius.y <= 0.0f || !IsFinite(pointer.position))
    {
        m_deflection = Vector2::Zero();
        PlaceHandle(m_deflection);
        return;
    }
    const Vector2 offset = pointer.position - background->ScreenPosition();
    const Vector2 deflection{offset.x / radius.x, offset.y / radius.y};
    const float length = deflection.Length();
    if (mode == JoystickMode::Dynamic && length > 1.0f)
    {
        // Pull the ring along so the finger stays on its edge: it is where the player's thumb now rests.
        const Vector2 excess = deflection / length * (length - 1.0f);
        // With a radius of 100 and a deflection of (1.5, 0), the excess is 0.5 and the ring moves
        // 50 pixels.
        background->SetScreenPosition(background->ScreenPosition() + Vector2::Scale(excess, radius));
    }
    m_deflection = Vector2::ClampLength(deflection, 1.0f);
    PlaceHandle(m_deflection);
}

void Joystick::OnRelease(const PointerEvent& pointer)
{
    if (m_held && pointer.pointerId == m_pointerId)
    {
        Release();
    }
}

void Joystick::OnCreate()
{
    if (mode != JoystickMode::Fixed)
    {
        ShowBackground(false);
    }
}

void Joystick::OnDisable()
{
    // A finger lifted while the stick was hidden is never reported; without this the player would keep
    // the last push when the panel shows again.
    if (m_held)
    {
        Release();
    }
}

Vector2 Joystick::ApplyDeadZone(const Vector2& deflection) const
{
    const float zone = std::clamp(deadZone, 0.0f, 1.0f);
    const float length = deflection.Length();
    // Also catches a zero length and a zone of 1, either of which would divide by zero below. With
    // a zone of 0.2, a length of 0.6 comes out as 0.5.
    if (length <= zone)
    {
        return Vector2::Zero();
    }
    // Rescaled rather than cut, so the push grows smoothly from the dead zone's edge.
    return deflection / length * ((length - zone) / (1.0f - zone));
}

Vector2 Joystick::RangeRadius() const
{
    const RectTransform* background = m_background.Get();
    return background ? background->size * (0.5f * handleRange) : Vector2::Zero();
}

void Joystick::Release()
{
    m_held = false;
    m_deflection = Vector2::Zero();
    if (RectTransform* background = m_background.Get(); background && mode != JoystickMode::Fixed)
    {
        background->anchorOffset = m_restPosition;
        ShowBackground(false);
    }
    // Comes after the ring is back in place, because the handle is positioned from it.
    PlaceHandle(m_external);
}

void Joystick::PlaceHandle(const Vector2& deflection)
{
    RectTransform* background = m_background.Get();
    RectTransform* handle = m_handle.Get();
    if (background && handle)
    {
        handle->SetScreenPosition(background->ScreenPosition() +
                                  Vector2::Scale(deflection, RangeRadius() * CanvasScale::factor()));
    }
}

void Joystick::ShowBackground(bool visible)
{
    RectTransform* background = m_background.Get();
    // Hiding our own object would switch the stick off with it.
    if (background && &background->sceneObject() != &sceneObject())
    {
        background->sceneObject().SetActive(visible);
    }
}

} // namespace Engine
