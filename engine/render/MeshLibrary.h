#pragma once
// The meshes made by code, by name. Each spans -1..1 on every axis so that a renderer's half extents
// (its bounds) scale it to size. Vertices carry a colour that the material colour multiplies, which
// lets one mesh have parts (an island's sand and grass, a survivor's vest and face).
//
//   MeshData hull = MeshLibrary::Make("Hull");   // with its "Laden" blend shape
//   renderer->bounds = {0.85f, 0.5f, 1.7f};      // half extents in the object's units
//
// Faces are flat-shaded: every triangle has its own three vertices and one normal, the low-poly look.

#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine
{

/// One vertex: position, normal and a colour (linear 0..1).
struct MeshVertex
{
    Vector3 position;
    Vector3 normal;
    Vector3 color;
};

/// A triangle list.
struct MeshData
{
    std::vector<MeshVertex> vertices;
    /// The mesh's one blend shape, when it has one: for every vertex, how far it moves (in mesh units)
    /// at full weight (100). Empty for meshes without a blend shape; otherwise as long as `vertices`.
    std::vector<Vector3> blendShapeDeltas;
};

/// Height of the deck of "Hull" and "HomeHull" in mesh units (the keel is at -1; the console, the
/// gunwale and the raised bow stand above it): a rig sizes a hull so that this height meets its seats.
inline constexpr float kHullDeckHeight = 0.2f;

/// Meshes made by code.
class MeshLibrary
{
public:
    /// The mesh called `name`; unknown names give the unit box so nothing drawn goes missing.
    /// Game meshes: "Hull", "HomeHull" (both with a "Laden" blend shape), "HomeDeckhouse", "Island",
    /// "Palm", "Rock", "Bush", "Flag", "Survivor", "SurvivorBody", "SurvivorArm", "SurvivorLeg",
    /// "Lifebuoy", "Mine", "Barrel", "Coin", "Key"; shapes: "Box", "Sphere", "Cylinder", "Capsule",
    /// "Fragment".
    static MeshData Make(const std::string& name);
    /// Every game mesh and shape name that Make knows (for tests and tools).
    static const std::vector<std::string>& Names();
    /// A box from -1 to 1.
    static MeshData Box(const Vector3& color = Vector3::One());
    /// A sphere of radius 1.
    static MeshData Sphere(int slices = 16, int stacks = 10, const Vector3& color = Vector3::One());
    /// A cylinder of radius 1 from y = -1 to y = 1, capped.
    static MeshData Cylinder(int slices = 20, const Vector3& color = Vector3::One());
};

} // namespace Engine
