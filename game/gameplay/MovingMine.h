#pragma once
// A mine that does not stay put: it patrols a route on the water (back and forth, or round a closed
// loop), or drifts slowly round the spot it was laid at. It moves its kinematic body, so the hull still
// meets it and it still sinks the boat on contact; once it has gone off it stops where it is.
//
//   auto* motion = mineObject->Add<Orvane::MovingMine>();
//   motion->m_route = {{-6, 0, 4}, {6, 0, 4}};   // world points, the first is where it starts
//   motion->m_speed = 1.2f;                      // metres per second along the route

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Orvane
{

class MovingMine : public Engine::Component
{
public:
    /// Points on the water it passes through, in order; the first is its start. Two or more make a
    /// patrol; one with a drift radius makes it drift round that point.
    std::vector<Engine::Vector3> m_route;
    /// Metres per second along the route (or round the drift circle).
    float m_speed = 1.0f;
    /// True: after the last point it heads back to the first. False: it turns back along the route.
    bool m_loop = false;
    /// With a one-point route, the radius of the circle it drifts round (0: it stays put).
    float m_driftRadius = 0.0f;

    /// Where the mine is after `seconds` of travel from its start (a pure function of the fields).
    Engine::Vector3 PositionAt(float seconds) const;
    /// Seconds it has travelled so far.
    float travelledSeconds() const { return m_seconds; }
    /// Its velocity on the water now, metres per second (zero once it has gone off).
    Engine::Vector3 velocity() const;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    /// Length of one lap: the route there and back, or round the loop.
    float LapLength() const;
    float m_seconds = 0.0f;
    bool m_stopped = false;
};

} // namespace Orvane
