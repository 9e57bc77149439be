#pragma once
// How the player's hull handles beyond the push of its motor: it turns towards the stick at a rate that
// gives a designed turning circle once under way and turns on the spot when slow, its keel holds it
// against sideways drift, and at a shore or another hull it slides along rather than grinding (a push
// into the obstacle is turned along it; a push away from it is not held to the heading, so the boat
// backs off at once).
//
//   BoatHandling handling;                 // turnRadius 0: the push alone steers (the home boat)
//   handling.turnRadius = 3.0f;
//   const float yawRate = handling.TurnRate(angleDegrees, stick.Length(), forwardSpeed);

#include "engine/math/Vector3.h"

namespace Orvane
{

/// The nearest shore or hull beside a boat, as one step's probe found it.
struct HullObstacle
{
    bool found = false;
    /// Horizontal unit vector from the obstacle towards the boat.
    Engine::Vector3 normal;
    /// Distance between the hull and the obstacle in metres; negative while they overlap.
    float gap = 0.0f;
    /// The obstacle's point nearest the hull's centre.
    Engine::Vector3 point;
};

/// Designer values of a hull's handling, from its boat template.
struct BoatHandling
{
    /// Radius in metres of the boat's path at full stick once under way; 0 turns the handling off.
    float turnRadius = 0.0f;
    /// Degrees per second the hull turns at full stick from a standstill.
    float spotTurnRate = 150.0f;
    /// Speed in metres per second from which the turn rate follows the radius alone.
    float spotTurnSpeed = 2.0f;
    /// Share of the sideways drift the keel takes out per second.
    float keelGrip = 4.0f;
    /// How quickly the hull's turn follows the stick, per second.
    float turnResponse = 10.0f;
    /// Gap in metres within which the hull counts as touching an obstacle.
    float touchGap = 0.3f;

    bool enabled() const { return turnRadius > 0.0f; }
    /// Yaw rate in radians per second, signed as the angle in degrees from the heading to the stick: in
    /// proportion to that angle up to kFullTurnDegrees, to the stick's length, and at full stick
    /// max(speed / turnRadius, spot rate fading out towards spotTurnSpeed).
    float TurnRate(float angleDegrees, float stickLength, float forwardSpeed) const;
    /// Share of the push kept for a stick `angleDegrees` off the heading: all of it within 45 degrees or
    /// under way; a slow boat asked to go a right angle or more off its heading keeps only
    /// kOffHeadingThrottle of it, so that it turns round where it is.
    float Throttle(float angleDegrees, float forwardSpeed) const;
    /// The stick as the boat should follow it beside `obstacle`: into the obstacle it is turned along it
    /// (keeping its length; a push straight at it goes the way the boat heads); otherwise unchanged.
    Engine::Vector3 AlongObstacle(Engine::Vector3 direction, const HullObstacle& obstacle,
                                  Engine::Vector3 heading) const;
    /// True when `obstacle` is close enough to count as touching.
    bool Touching(const HullObstacle& obstacle) const { return obstacle.found && obstacle.gap < touchGap; }
    /// `velocity` after one step of the keel's grip: its sideways part (across `heading`) reduced.
    Engine::Vector3 Grip(Engine::Vector3 velocity, Engine::Vector3 heading, float stepSeconds) const;

    /// Beyond this angle from the heading the stick asks for the full turn rate.
    static constexpr float kFullTurnDegrees = 35.0f;
    /// Share of the push kept with the stick straight behind.
    static constexpr float kOffHeadingThrottle = 0.1f;
};

} // namespace Orvane
