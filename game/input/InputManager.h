#pragma once
// The static front of the scene's slide area: the game panel's hints ask it whether a finger is down.
// The first manager created wins; a later one destroys its own object.
//
//   if (InputControllers::InputManager::isMoving()) { m_tutorialTimer = m_timeWithoutInputToTutorial; }

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/app/Singleton.h"
#include "game/input/SlideArea.h"

namespace Orvane::InputControllers
{

/// Reads the single manager's slide area. Every accessor answers zero (or false) while there is no live
/// manager or it has no slide area.
class InputManager : public Engine::Component
{
public:
    /// The slide area reported.
    Engine::Ref<SlideArea> m_slideArea;
    /// Multiplier of moveDelta.
    float m_sensitivity = 1.0f;

    /// The current runtime's live manager, or nullptr.
    static InputManager* singleton() { return RuntimeInstance<InputManager>().Get(); }
    /// The manager's sensitivity; 1 without a manager.
    static float sensitivity();
    /// Sets the manager's sensitivity; ignored without a manager.
    static void SetSensitivity(float value);
    /// The slide area's delta times the sensitivity.
    static Engine::Vector2 moveDelta();
    /// True while a finger is down on the slide area.
    static bool isMoving();
    /// The slide area's touchPosRatio.
    static Engine::Vector2 touchPosRatio();
    /// The slide area's touchPosition.
    static Engine::Vector2 touchPosition();

protected:
    void OnCreate() override;

private:
    static SlideArea* Area();
};

} // namespace Orvane::InputControllers
