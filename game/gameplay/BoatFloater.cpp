#include "game/gameplay/BoatFloater.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Boat.h"

namespace Orvane
{
namespace
{
// A sunk hull falls slower once it is under the surface, as if the water held it back.
constexpr float kUnderwaterSinkDivisor = 3.0f;
} // namespace

float BoatFloater::GetTargetHeight() const
{
    const Boat* owner = boat.Get();
    return owner ? owner->targetY() : 0.0f;
}

void BoatFloater::BuoyancyStep(float deltaTime, int floaterCount)
{
    Boat* owner = boat.Get();
    Engine::Rigidbody* body = owner ? owner->rb() : nullptr;
    if (!body || floaterCount < 1)
    {
        return;
    }
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 gravity = Engine::Physics::gravity();
    // Each floater carries its share of the weight where it sits, so an uneven lift tilts the hull.
    Engine::Vector3 weight = gravity / static_cast<float>(floaterCount);

    if (owner->isSinking())
    {
        if (position.y <= 0.0f)
        {
            weight /= kUnderwaterSinkDivisor;
        }
        body->AddForceAtPosition(weight, position, Engine::ForceMode::Acceleration);
        return;
    }

    body->AddForceAtPosition(weight, position, Engine::ForceMode::Acceleration);
    const float waterHeight = owner->targetY();
    if (position.y < waterHeight)
    {
        const float submersion = Engine::Mathf::Clamp01((waterHeight - position.y) / m_depthBeforeSubmerged);
        const float lift = submersion * m_displacementAmount;
        body->AddForceAtPosition(Engine::Vector3::Up() * (lift * Engine::Mathf::Abs(gravity.y)), position,
                                 Engine::ForceMode::Acceleration);
        body->AddForce(-body->velocity() * lift * m_waterDrag * deltaTime, Engine::ForceMode::VelocityChange);
        body->AddTorque(-body->angularVelocity() * lift * m_waterAngularDrag * deltaTime,
                        Engine::ForceMode::VelocityChange);
    }
    m_isUnderWater = position.y < waterHeight;
}

} // namespace Orvane
