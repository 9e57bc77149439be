#pragma once
// Builds an island's object tree: solid sandy ground on the island layer whose flat top the survivors
// stand on, the trigger range that notices boats, the steep shore that boats meet (one upright capsule
// for each lobe of the island's outline), the meshes of its shape (lawn, beach, and the decals of its
// shallows, surf and shadow), its dressing (palms, rocks, bushes, huts, a jetty, a lighthouse), and its
// survivors on "Props".
//
//   Island* island = BuildIsland(&level->transform(), {-6.0f, 0.0f, 4.0f}, 3.0f, 4);   // a round one
//   Island* spit = BuildIsland(nullptr, {5.0f, 0.0f, 0.0f}, 4.0f, 3, ChooseIslandShape(...));

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/art/IslandShapes.h"

#include <optional>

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

/// Which shape an island takes, and how it is turned.
struct IslandShapeChoice
{
    IslandStyle style = IslandStyle::Round;
    int variant = 0;
    /// Turn about the vertical, in degrees.
    float yawDegrees = 0.0f;
};

/// The shape for an island placed at `position` with `radius` and `survivors`: `style` when given,
/// else one drawn from the position (the same every time, and varied across a level). The drawn style
/// is one whose top has room for the survivors; the variant and the turn are always drawn.
IslandShapeChoice ChooseIslandShape(Engine::Vector3 position, float radius, int survivors,
                                    std::optional<IslandStyle> style = std::nullopt);

/// An island of radius `radius` at `position` under `parent` (nullptr: a root of the active scene), in
/// `shape` (a plain disc by default), with `survivors` survivors standing in a ring on its top (following
/// the outline), its survivor list built; active in itself, it comes alive with its parent. The shape
/// stays within `radius`; each lobe of it has ground (three square slabs turned 30 degrees from each
/// other, a twelve-sided table top) and a shore capsule of the lobe's radius. An atoll's ground is a ring
/// of slabs round its lagoon.
Island* BuildIsland(Engine::Transform* parent, Engine::Vector3 position, float radius, int survivors,
                    const IslandShapeChoice& shape = {});

} // namespace Orvane
