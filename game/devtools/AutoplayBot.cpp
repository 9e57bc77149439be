/*
 * Renews the pilot's key detour before each steer between the player's and home boats.
 */
#include "game/devtools/AutoplayBot.h"

#include "game/gameplay/Level.h"

namespace Orvane
{

Engine::Vector2 AutoplayBot::Steer(const Level& level)
{
    m_pilot.SetKeyDetour(kKeyDetourMetres);
    return m_pilot.Steer(level.mainBoat.Get(), level.homeBoat.Get());
}

} // namespace Orvane
