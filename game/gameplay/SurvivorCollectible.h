#pragma once
// Base of everything the boat's collect range picks up by touching it: survivors and barrels.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace Orvane
{

class Boat;

class SurvivorCollectible : public Engine::Component
{
public:
    bool m_isCollected = false;
    /// The volume the boat's collect range touches; turned off once picked up.
    Engine::Ref<Engine::Collider> m_triggerCollider;

    /// True once picked up; the collect range ignores it from then on.
    bool IsCollected() const { return m_isCollected; }
    /// The pick-up; the base turns the trigger off and marks the pickup collected.
    virtual void CollectAction(Boat* boat);
};

} // namespace Orvane
