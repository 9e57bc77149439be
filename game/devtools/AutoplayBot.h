#pragma once
// The autoplay bot: a player that looks at the level and moves the stick. It fills the boat from the
// nearest survivors, keeps its load below the capacity, keeps away from mines and islands it is not
// visiting, brings the survivors to the home boat and waits alongside until they are all over. It never
// moves objects or calls gameplay code: its only output is the stick it returns.

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Orvane
{

class Boat;
class Level;

/// One bot; it remembers its goal and whether its boat is stuck from one frame to the next.
class AutoplayBot
{
public:
    /// The stick for this frame (length at most 1).
    Engine::Vector2 Steer(const Level& level);
    /// What the bot is doing, for the state dump ("collect", "deliver", "wait", "idle").
    const std::string& intent() const { return m_intent; }

private:
    /// Turns the wanted stick into one the boat can follow: arcs for sharp turns, a slide when jammed.
    Engine::Vector2 Manoeuvre(const Boat& boat, Engine::Vector2 stick, Engine::Vector2 velocity);

    std::string m_intent = "idle";
    /// The island or boat the bot is heading for.
    Engine::ObjectId m_target;
    /// The boat the stuck watch below is about; a new boat starts it afresh.
    Engine::ObjectId m_boat;
    float m_stuckSinceSeconds = -1.0f;
    float m_escapeUntilSeconds = -1.0f;
    Engine::Vector2 m_escape = Engine::Vector2::Zero();
};

} // namespace Orvane
