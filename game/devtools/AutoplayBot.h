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

class AutoplayBot
{
public:
    /// The stick for this frame (length at most 1).
    static Engine::Vector2 Steer(const Level& level);
    /// What the bot is doing, for the state dump ("collect", "deliver", "wait", "idle").
    static const std::string& intent();

private:
    /// Turns the wanted stick into one the boat can follow: arcs for sharp turns, a slide when jammed.
    static Engine::Vector2 Manoeuvre(const Boat& boat, Engine::Vector2 stick, Engine::Vector2 velocity);

    static inline std::string s_intent = "idle";
    static inline Engine::ObjectId s_target;
    static inline Engine::ObjectId s_boat;
    static inline float s_stuckSince = -1.0f;
    static inline float s_escapeUntil = -1.0f;
    static inline Engine::Vector2 s_escape = Engine::Vector2::Zero();
};

} // namespace Orvane
