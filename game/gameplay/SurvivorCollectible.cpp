/*
 * Retires a pickup from further collection.
 */
#include "game/gameplay/SurvivorCollectible.h"

namespace Orvane
{

void SurvivorCollectible::CollectAction(Boat* /*boat*/)
{
    if (Engine::Collider* trigger = m_triggerCollider.Get())
    {
        trigger->SetEnabled(false);
    }
    // Set even when there is no trigger to disable.
    m_isCollected = true;
}

} // namespace Orvane
