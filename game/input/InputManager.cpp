/*
 * Hands questions about touch input on to the slide area of the one registered manager. OnCreate
 * does the registering, and Area() folds a missing manager and a missing slide area into one null,
 * so its callers need a single test.
 */
#include "game/input/InputManager.h"

#include "engine/core/SceneObject.h"

namespace Orvane::InputControllers
{

using Engine::Vector2;

void InputManager::OnCreate()
{
    Engine::Ref<InputManager>& instance = RuntimeInstance<InputManager>();
    if (instance.Get() && instance.Get() != this)
    {
        // The registration stays with the first manager, and the whole object goes, not just this
        // component.
        Engine::Destroy(&sceneObject());
        return;
    }
    instance = this;
}

SlideArea* InputManager::Area()
{
    InputManager* manager = singleton();
    return manager ? manager->m_slideArea.Get() : nullptr;
}

float InputManager::sensitivity()
{
    InputManager* manager = singleton();
    return manager ? manager->m_sensitivity : 1.0f;
}

void InputManager::SetSensitivity(float value)
{
    if (InputManager* manager = singleton())
    {
        manager->m_sensitivity = value;
    }
}

Vector2 InputManager::moveDelta()
{
    const SlideArea* area = Area();
    // A slide area can only come from a live manager, so singleton() needs no test here.
    return area ? area->delta() * singleton()->m_sensitivity : Vector2::Zero();
}

bool InputManager::isMoving()
{
    const SlideArea* area = Area();
    return area && area->isMoving();
}

Vector2 InputManager::touchPosRatio()
{
    const SlideArea* area = Area();
    return area ? area->touchPosRatio() : Vector2::Zero();
}

Vector2 InputManager::touchPosition()
{
    const SlideArea* area = Area();
    return area ? area->touchPosition() : Vector2::Zero();
}

} // namespace Orvane::InputControllers
