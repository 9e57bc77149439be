#include "game/gameplay/BoatFloater.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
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

void BoatFloater::BuoyancyStep(float frameSeconds, int floaterCount)
{
    Boat* owner = boat.Get();
    Engine::RigidBody* body = owner ? owner->rb() : nullptr;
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
        body->ApplyForceAt(weight, position, Engine::ForceKind::Acceleration);
        return;
    }

    body->ApplyForceAt(weight, position, Engine::ForceKind::Acceleration);
    const float waterHeight = owner->targetY();
    if (position.y < waterHeight)
    {
        const float submersion = Engine::Math::Saturate((waterHeight - position.y) / m_depthBeforeSubmerged);
        const float lift = submersion * m_displacementAmount;
        body->ApplyForceAt(Engine::Vector3::Up() * (lift * Engine::Math::Abs(gravity.y)), position,
                           Engine::ForceKind::Acceleration);
        body->ApplyForce(-body->velocity() * lift * m_waterDrag * frameSeconds,
                         Engine::ForceKind::VelocityChange);
        body->ApplyTorque(-body->spin() * lift * m_waterAngularDrag * frameSeconds,
                          Engine::ForceKind::VelocityChange);
    }
    m_isUnderWater = position.y < waterHeight;
}

} // namespace Orvane
