#pragma once
// The mesh-shattering service: breaks a renderer's mesh into fragment objects, placed where the
// pieces of the mesh were. The caller decides what the fragments do (a crate may give each a body).

#include "engine/render/Renderer.h"

#include <vector>

namespace Engine
{

class SceneObject;

/// Breaks meshes into pieces.
class MeshShatter
{
public:
    /// Makes `pieces` fragment objects (roots of the active scene) covering the renderer's bounds in
    /// world space, each with a MeshRenderer of the fragment mesh in the renderer's colour. The
    /// renderer itself is left as it is.
    static std::vector<SceneObject*> Fragment(Renderer& renderer, int pieces = 8);
};

} // namespace Engine
