#pragma once
// Builds an island's object tree: solid sandy ground on the island layer whose flat top the survivors
// stand on, the trigger range that notices boats, the "Island" mesh, and its survivors on "Props".
//
//   Island* island = BuildIsland(&level->transform(), {-6.0f, 0.0f, 4.0f}, 3.0f, 4);

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Orvane
{

class Island;

/// Physics layer of island ground (what the survivors' ground probe looks for).
inline constexpr int kIslandLayer = 8;
/// Height of the island's flat top above its object's origin (the water line when placed at y = 0).
inline constexpr float kIslandTopHeight = 0.4f;
/// Physics layer of the islands' steep shores, which only boats meet.
inline constexpr int kShoreLayer = 10;
/// How far the range reaches beyond the shore, unless the caller sets the range radius itself.
inline constexpr float kIslandRangeMargin = 3.0f;

/// An island of shore radius `radius` at `position` under `parent` (nullptr: a root of the active
/// scene), with `survivors` survivors standing in a ring on its top, its survivor list built; active in
/// itself, it comes alive with its parent. The ground is a near-round twelve-sided slab (three boxes
/// turned 30 degrees from each other) reaching between `radius` and 3.5 % beyond it.
Island* BuildIsland(Engine::Transform* parent, Engine::Vector3 position, float radius, int survivors);

} // namespace Orvane
