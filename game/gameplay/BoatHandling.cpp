/*
 * Shapes a boat's steering from the stick, heading and speed: a yaw rate, a share of the push, a
 * stick turned along an obstacle, and a velocity with less sideways drift. The methods are const
 * and keep no state between calls; the caller applies what they return. Only the yaw rate depends
 * on enabled(), so the others still act at a turnRadius of 0.
 */
#include "game/gameplay/BoatHandling.h"

#include "engine/math/Math.h"

#include <cmath>

namespace Orvane
{
namespace
{
Engine::Vector3 Flat(Engine::Vector3 v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

float BoatHandling::TurnRate(float angleDegrees, float stickLength, float forwardSpeed) const
{
    // Also keeps the division by turnRadius below away from zero.
    if (!enabled())
    {
        return 0.0f;
    }
    const float speed = Engine::Math::Abs(forwardSpeed);
    const float spot = spotTurnRate * Engine::Math::kRadiansPerDegree *
                       (spotTurnSpeed > 0.0f ? Engine::Math::Saturate(1.0f - speed / spotTurnSpeed) : 0.0f);
    // With turnRadius 3 and the default spot values, 1 m/s gives max(0.33, 1.31) and 6 m/s gives
    // max(2, 0).
    const float full = Engine::Math::Max(speed / turnRadius, spot);
    const float share = Engine::Math::Saturate(Engine::Math::Abs(angleDegrees) / kFullTurnDegrees);
    return Engine::Math::Sign(angleDegrees) * full * share * Engine::Math::Saturate(stickLength);
}

float BoatHandling::Throttle(float angleDegrees, float forwardSpeed) const
{
    // From 45 degrees to a right angle off the heading the push of a slow boat fades, so that it swings
    // round rather than ploughs on; a boat under way carves the turn at full push.
    const float behind = Engine::Math::Saturate((Engine::Math::Abs(angleDegrees) - 45.0f) / 45.0f);
    const float slow = spotTurnSpeed > 0.0f
                           ? Engine::Math::Saturate(1.0f - Engine::Math::Abs(forwardSpeed) / spotTurnSpeed)
                           : 0.0f;
    // At 67.5 degrees and half of spotTurnSpeed both factors are 0.5, so the share is 1 - 0.9 *
    // 0.25 = 0.775.
    return Engine::Math::Lerp(1.0f, kOffHeadingThrottle, behind * slow);
}

Engine::Vector3 BoatHandling::AlongObstacle(Engine::Vector3 direction, const HullObstacle& obstacle,
                                            Engine::Vector3 heading) const
{
    if (!Touching(obstacle))
    {
        return direction;
    }
    const Engine::Vector3 flat = Flat(direction);
    const float into = Engine::Vector3::Dot(flat, obstacle.normal);
    const float length = flat.Length();
    if (into >= 0.0f || length < 1e-4f)
    {
        return direction;
    }
    Engine::Vector3 along = flat - obstacle.normal * into;
    // Within about 3 degrees of head-on the remainder is too small to choose a side reliably.
    if (along.Length() < 0.05f * length)
    {
        // Straight at it: slide the way the hull already points along it.
        along = Flat(heading) - obstacle.normal * Engine::Vector3::Dot(Flat(heading), obstacle.normal);
        // The heading is square to the obstacle too, so a fixed side is taken rather than
        // normalizing a near-zero vector.
        if (along.Length() < 1e-4f)
        {
            along = Engine::Vector3{-obstacle.normal.z, 0.0f, obstacle.normal.x};
        }
    }
    return along.Normalized() * length;
}

Engine::Vector3 BoatHandling::Grip(Engine::Vector3 velocity, Engine::Vector3 heading, float stepSeconds) const
{
    const Engine::Vector3 forward = Flat(heading);
    if (keelGrip <= 0.0f || forward.Length() < 1e-4f)
    {
        return velocity;
    }
    const Engine::Vector3 axis = forward.Normalized();
    const Engine::Vector3 across = Flat(velocity) - axis * Engine::Vector3::Dot(velocity, axis);
    // Saturating stops a long step from reversing the drift; vertical velocity is untouched.
    return velocity - across * Engine::Math::Saturate(keelGrip * stepSeconds);
}

} // namespace Orvane
