/*
 * Covers a renderer's bounds with a one-layer grid of fragment objects sized to fit, without
 * cutting the real geometry.
 */
#include "engine/render/MeshShatter.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

std::vector<SceneObject*> MeshShatter::Fragment(Renderer& renderer, int pieces)
{
    std::vector<SceneObject*> fragments;
    // Keeps the divisions below valid: zero or fewer pieces become 1, and 64 is the ceiling.
    pieces = std::clamp(pieces, 1, 64);
    Transform& source = renderer.transform();
    const Vector3 extents = Vector3::Scale(renderer.bounds, source.worldScale());
    // Pieces on a grid over the bounds: columns along x, rows along z, one layer.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pieces))));
    // Division rounded up: 8 pieces give 3 columns and (8 + 2) / 3 = 3 rows, the last row holding
    // two pieces.
    const int rows = (pieces + columns - 1) / columns;
    // With a single layer, each piece keeps the full height; only x and z are divided.
    const Vector3 pieceExtents{extents.x / static_cast<float>(columns), extents.y,
                               extents.z / static_cast<float>(rows)};
    for (int i = 0; i < pieces; ++i)
    {
        const int column = i % columns;
        const int row = i / columns;
        // Cell centres in the renderer's own space, so the bounds are unscaled here while
        // pieceExtents include the world scale. With 3 columns the x factors are -2/3, 0 and 2/3.
        const Vector3 local{
            (-1.0f + (2.0f * static_cast<float>(column) + 1.0f) / static_cast<float>(columns)) *
                renderer.bounds.x,
            0.0f,
            (-1.0f + (2.0f * static_cast<float>(row) + 1.0f) / static_cast<float>(rows)) * renderer.bounds.z};
        SceneObject* fragment =
            SceneObject::Create(renderer.sceneObject().Name() + " fragment " + std::to_string(i));
        fragment->transform().SetPosition(source.LocalToWorld(local));
        fragment->transform().SetRotation(source.rotation() *
                                          Quaternion::FromEuler(Random::Between(-15.0f, 15.0f),
                                                                Random::Between(-30.0f, 30.0f),
                                                                Random::Between(-15.0f, 15.0f)));
        auto* mesh = fragment->Add<MeshRenderer>();
        mesh->meshName = "Fragment";
        mesh->bounds = pieceExtents;
        mesh->material = renderer.material;
        fragments.push_back(fragment);
    }
    return fragments;
}

} // namespace Engine
