#pragma once
// Steering that looks at the level and chooses a stick for a rescue boat: it fills the boat from the
// nearest survivors, keeps its load below the capacity, keeps away from mines and islands it is not
// visiting, brings the survivors to the home boat and waits alongside until they are all over. It
// never moves objects or calls gameplay code: its only output is the stick it returns. The autoplay
// bot flies the player's boat with it, and a race's rival boat its own.
//
//   BoatPilot pilot;
//   boat->SetDirection(pilot.Steer(boat, home, {playerBoat}));

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Orvane
{

class Boat;

/// One pilot; it remembers its goal and whether its boat is stuck from one frame to the next.
class BoatPilot
{
public:
    /// The stick for this frame (length at most 1) for `boat` working for `home`; it steers around the
    /// boats in `avoid` (the boat itself is skipped). A missing or sinking boat gets no stick.
    Engine::Vector2 Steer(const Boat* boat, const Boat* home, const std::vector<const Boat*>& avoid = {});
    /// What the pilot is doing, for the state dump ("collect", "deliver", "wait", "idle").
    const std::string& intent() const { return m_intent; }
    /// Share of the boat's seats it fills before heading home (1: as many as it safely can).
    void SetGreed(float share) { m_greed = share; }

private:
    /// Turns the wanted stick into one the boat can follow: arcs for sharp turns, a slide when jammed.
    Engine::Vector2 Manoeuvre(const Boat& boat, Engine::Vector2 stick, Engine::Vector2 velocity);

    /// True when an arc asked for against a shore or hull since half a second has not turned the hull.
    bool ArcIsJammed(Engine::Vector2 forward, float now);

    std::string m_intent = "idle";
    float m_greed = 1.0f;
    /// The island or boat the pilot is heading for.
    Engine::ObjectId m_target;
    /// The boat the stuck watch below is about; a new boat starts it afresh.
    Engine::ObjectId m_boat;
    float m_stuckSinceSeconds = -1.0f;
    float m_escapeUntilSeconds = -1.0f;
    Engine::Vector2 m_escape = Engine::Vector2::Zero();
    /// When the arc against a shore or hull began (negative: none), and the heading then.
    float m_arcSinceSeconds = -1.0f;
    Engine::Vector2 m_arcHeading = Engine::Vector2::Zero();
};

} // namespace Orvane
