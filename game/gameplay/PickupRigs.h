#pragma once
// Builds the pickups and hazards that levels place on the water: sea mines, barrels, coins and keys,
// and the home boat's transfer station. Each builder returns the behaviour component with every field
// set; the object is active in itself and comes alive with its parent (at once under an active one).
//
//   CollectMine* mine = BuildMine(&level->transform(), {4.0f, 0.0f, 12.0f});
//   BigBoat* station = AttachTransferStation(homeBoat, 6.0f);

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/Templates.h"

namespace Orvane
{

class Boat;
class BigBoat;
class CollectBarrel;
class CollectMine;
class CollectibleKey;
class CollectibleSoftCurrency;

/// Radius of a mine's solid sphere, which the boat's hull bumps into.
inline constexpr float kMineRadius = 0.6f;
/// Radius of the trigger volume of barrels, coins and keys.
inline constexpr float kPickupTriggerRadius = 0.7f;

/// A floating sea mine at `position` under `parent`: a solid sphere on a kinematic body (it stays
/// put when hit), the "Mine" mesh, a one-shot explosion effect, and its warning (a blinking lamp on top
/// and a ring on the water at `look.warningRadius`, MineWarning).
CollectMine* BuildMine(Engine::Transform* parent, Engine::Vector3 position, const MineTemplate& look = {});
/// A floating barrel worth 10 coins: a trigger taken by the boat's collect range, the "Barrel" mesh,
/// and a one-shot burst of gems.
CollectBarrel* BuildBarrel(Engine::Transform* parent, Engine::Vector3 position);
/// A coin taken by touch: a trigger, the gold "Coin" mesh, an idle sparkle (playing) and a pick-up burst.
CollectibleSoftCurrency* BuildCoin(Engine::Transform* parent, Engine::Vector3 position);
/// A key taken by touch: a trigger, the "Key" mesh and a pick-up burst.
CollectibleKey* BuildKey(Engine::Transform* parent, Engine::Vector3 position);
/// Puts a transfer station on `homeBoat`: a child with a trigger sphere of `rangeRadius` and the
/// BigBoat component feeding `homeBoat`. Returns nullptr when `homeBoat` is null.
BigBoat* AttachTransferStation(Boat* homeBoat, float rangeRadius);

} // namespace Orvane
