#pragma once
// The autoplay bot: a player that looks at the level and moves the stick. Its steering is the
// gameplay's boat pilot (BoatPilot.h) flying the player's boat for the level's home boat, at full
// greed and around nothing but the level itself. Like a player it picks up the keys that lie near its
// way, when they are not next to a mine.

#include "game/gameplay/BoatPilot.h"
#include "engine/math/Vector2.h"

#include <string>

namespace Orvane
{

class Level;

/// One bot; its pilot remembers its goal and whether its boat is stuck from one frame to the next.
class AutoplayBot
{
public:
    /// The stick for this frame (length at most 1).
    Engine::Vector2 Steer(const Level& level);
    /// What the bot is doing, for the state dump ("collect", "deliver", "wait", "idle").
    const std::string& intent() const { return m_pilot.intent(); }

    /// Metres of extra way the bot goes for a key: a short swerve, not a trip of its own.
    static constexpr float kKeyDetourMetres = 9.0f;

private:
    BoatPilot m_pilot;
};

} // namespace Orvane
