#pragma once
// A buoyancy point on a hull: below its boat's water height it lifts and drags the hull.

#include "engine/core/Component.h"

namespace Orvane
{

class Boat;

class BoatFloater : public Engine::Component
{
public:
    float m_depthBeforeSubmerged = 1.0f;
    float m_displacementAmount = 3.0f;
    float m_waterDrag = 0.99f;
    float m_waterAngularDrag = 0.5f;
    bool m_isFront = false;
    /// Set by the boat at its creation.
    Engine::Ref<Boat> boat;
    bool m_isUnderWater = false;

    bool isFront() const { return m_isFront; }
    bool isUnderWater() const { return m_isUnderWater; }
    /// The owning boat's water height.
    float GetTargetHeight() const;
    /// One physics step of gravity, lift and drag; called by the boat in floater order.
    void BuoyancyStep(float frameSeconds, int floaterCount);
};

} // namespace Orvane
