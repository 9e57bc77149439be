#pragma once
// Small pieces shared by the object builders (boats, survivors, islands, pickups).

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Orvane
{

/// Adds a renderer of the named code-made mesh, sized by its half extents, in its own colour.
inline Engine::MeshRenderer* AddMesh(Engine::GameObject& object, const char* meshName, Engine::Vector3 halfExtents,
                                     Engine::Color color)
{
    auto* mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh->meshName = meshName;
    mesh->bounds = halfExtents;
    mesh->material().color = color;
    return mesh;
}

} // namespace Orvane
