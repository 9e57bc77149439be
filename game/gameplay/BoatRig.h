#pragma once
// Builds a boat's object tree from its template: the body and hull collider, the deformable hull mesh,
// the seat anchor, the motor point, the floaters, the wake, splash and explosion effects, the smoothing
// follower, and for the player's boat its two sensors (collect range and hull), for the home boat its
// transfer station.

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/gameplay/Templates.h"

namespace Orvane
{

class Boat;

/// Makes the player's rescue boat (tagged "Player") at `position`, facing `headingDegrees` about up.
/// The object is created inactive with every field set; the caller activates it with its level.
Boat* BuildPlayerBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                      float headingDegrees);
/// Makes a race's rival boat (tagged "Rival") from the player's template, in `hullColor`: it collects
/// survivors like the player's boat but no barrels, coins or keys, carries no hull sensor (mines do not
/// go off against it) and cannot sink. Created inactive, like the player's boat.
Boat* BuildRivalBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                     float headingDegrees, Engine::Color hullColor);
/// Makes the home boat with `capacity` seats (0 or less: the template's).
Boat* BuildHomeBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                    float headingDegrees, int capacity);

} // namespace Orvane
