/*
 * Looks the layer mask up by name once, at start, and keeps it.
 */
#include "game/input/TouchManager.h"

#include "engine/physics/Physics.h"

namespace Orvane::InputControllers
{

void TouchManager::OnStart()
{
    m_backgroundLayerMask = Engine::LayerMask::FromNames({"Background"});
}

} // namespace Orvane::InputControllers
