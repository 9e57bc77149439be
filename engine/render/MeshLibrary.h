#pragma once
// The meshes made by code, by name. Each spans -1..1 on every axis so that a renderer's half extents
// (its bounds) scale it to size. Vertices carry a colour that the material colour multiplies, which
// lets one mesh have parts (an island's sand and grass, a survivor's body and head).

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
};

/// Meshes made by code.
class MeshLibrary
{
public:
    /// The mesh called `name`; unknown names give the unit box so nothing drawn goes missing.
    static MeshData Make(const std::string& name);
    /// A box from -1 to 1.
    static MeshData Box(const Vector3& color = Vector3::One());
    /// A sphere of radius 1.
    static MeshData Sphere(int slices = 16, int stacks = 10, const Vector3& color = Vector3::One());
    /// A cylinder of radius 1 from y = -1 to y = 1, capped.
    static MeshData Cylinder(int slices = 20, const Vector3& color = Vector3::One());
};

} // namespace Engine
