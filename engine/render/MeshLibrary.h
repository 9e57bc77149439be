#pragma once
// The meshes made by code, by name: the library's own shapes and the meshes a program registers at
// start-up. Each spans -1..1 on every axis so that a renderer's half extents (its bounds) scale it to
// size. Vertices carry a colour that the material colour multiplies, which lets one mesh have parts (a
// crate's planks and its iron corners, a lamp's post and glass).
//
//   MeshLibrary::Register("Crate", MakeCrate);   // once, before anything draws it
//   MeshData crate = MeshLibrary::Make("Crate");
//   renderer->bounds = {0.5f, 0.5f, 0.5f};       // half extents in the object's units
//
// Faces are flat-shaded: every triangle has its own three vertices and one normal, the low-poly look.

#include "engine/math/Vector3.h"

#include <functional>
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

/// Meshes made by code.
class MeshLibrary
{
public:
    /// Makes a mesh; called each time a mesh of its name is made. May carry the data it is made from (a
    /// paint scheme read from content, say).
    using Maker = std::function<MeshData()>;

    /// Registers `make` under `name`, replacing a registered maker or a shape of that name; main thread,
    /// before the mesh is first drawn (renderers keep what they uploaded).
    static void Register(const std::string& name, Maker make);
    /// The mesh called `name`: a registered one, else a shape ("Box", "Sphere", "Cylinder", "Capsule",
    /// "Fragment"); unknown names give the unit box so nothing drawn goes missing.
    static MeshData Make(const std::string& name);
    /// Every name that Make knows: the registered meshes in the order first registered, then the
    /// shapes (for tests and tools).
    static std::vector<std::string> Names();
    /// A box from -1 to 1.
    static MeshData Box(const Vector3& color = Vector3::One());
    /// A sphere of radius 1.
    static MeshData Sphere(int slices = 16, int stacks = 10, const Vector3& color = Vector3::One());
    /// A cylinder of radius 1 from y = -1 to y = 1, capped.
    static MeshData Cylinder(int slices = 20, const Vector3& color = Vector3::One());
};

} // namespace Engine
