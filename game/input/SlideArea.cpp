/*
 * Gathers pointer events and axis input into one movement per frame. OnPress, OnSlide and
 * OnRelease keep the touch point, the finger count and the latest drag step; OnFrame then turns
 * either the axes or that stored step into m_delta, which callers read through delta().
 */
#include "game/input/SlideArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"

namespace Orvane::InputControllers
{

using Engine::Vector2;

void SlideArea::OnCreate()
{
    if (!m_rectTransform.Get())
    {
        m_rectTransform = Find<Engine::RectTransform>();
    }
}

void SlideArea::OnEnable()
{
    // A finger held while the area was hidden never reports its lift here.
    m_touchCount = 0;
}

void SlideArea::OnStart()
{
    m_pointerDelta = Vector2::Zero();
    m_delta = Vector2::Zero();
}

void SlideArea::OnPress(const Engine::PointerEvent& pointer)
{
    // Counted before the position test, so a press whose point cannot be placed still pairs with
    // its release.
    ++m_touchCount;
    if (!UpdateTouchPosition(pointer.position))
    {
        return;
    }
    m_pointerDelta = Vector2::Zero();
    onPointerDownAction.Raise();
}

void SlideArea::OnSlide(const Engine::PointerEvent& pointer)
{
    const Engine::Camera* camera = ApplicationManager::mainCamera();
    const float orthographicSize = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    // At a screen height of 1000 pixels and an orthographic size of 5, a drag of 100 pixels gives
    // 100 / 1000 * 2 * 5 = 1 world unit.
    m_pointerDelta = pointer.delta / static_cast<float>(Engine::Screen::height()) * 2.0f * orthographicSize;
    UpdateTouchPosition(pointer.position);
    if (m_pointerDelta.x != 0.0f)
    {
        onHorizontalSlideAction.Raise();
    }
}

void SlideArea::OnRelease(const Engine::PointerEvent& /*pointer*/)
{
    if (m_touchCount > 0)
    {
        --m_touchCount;
    }
    m_pointerDelta = Vector2::Zero();
    m_touchPosRatio = Vector2::Zero();
    m_touchPosition = Vector2::Zero();
}

void SlideArea::OnFrame()
{
    const float horizontal = Engine::Input::Axis("Horizontal");
    const float vertical = Engine::Input::Axis("Vertical");
    if (horizontal == 0.0f && vertical == 0.0f)
    {
        if (m_pointerDelta != Vector2::Zero())
        {
            m_delta = Vector2(m_pointerDelta.x, horizontalOnly ? 0.0f : m_pointerDelta.y);
            // Taken once: each drag step shows in exactly one frame's delta.
            m_pointerDelta = Vector2::Zero();
        }
        else
        {
            m_delta = Vector2::Zero();
        }
        return;
    }
    // Scaled by the frame's time: a full axis over 0.02 s gives 1 * 0.02 * 2 = 0.04, which is 2
    // units a second at any frame rate.
    m_delta = Vector2(horizontal, horizontalOnly ? 0.0f : vertical) * Engine::Time::frameSeconds() * 2.0f;
}

bool SlideArea::UpdateTouchPosition(const Vector2& screenPosition)
{
    const Engine::RectTransform* rect = m_rectTransform.Get();
    Vector2 local;
    if (!rect || !Engine::ScreenToRectLocal(*rect, screenPosition, local))
    {
        return false;
    }
    m_touchPosition = local * Engine::CanvasScale::factor();
    // A point 270 pixels right of the hinge on a screen 1080 pixels wide gives 2 * 270 / 1080 =
    // 0.5.
    m_touchPosRatio = Vector2(2.0f * m_touchPosition.x / static_cast<float>(Engine::Screen::width()),
                              2.0f * m_touchPosition.y / static_cast<float>(Engine::Screen::height()));
    return true;
}

} // namespace Orvane::InputControllers
