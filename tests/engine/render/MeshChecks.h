#pragma once
// Checks every mesh made by code must pass, shared by the engine's shapes and the game's meshes.

#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MeshChecks
{

/// True inside the -1..1 box meshes are fitted into, with a hair of slack for rounding.
inline bool WithinUnitBox(const Engine::Vector3& p)
{
    constexpr float kSlack = 1.0001f;
    return std::fabs(p.x) <= kSlack && std::fabs(p.y) <= kSlack && std::fabs(p.z) <= kSlack;
}

/// A triangle list inside its bounds that fills them, with unit normals, colours in 0..1 and one blend
/// delta a vertex when it has blend shapes.
inline void ExpectWellFormed(const Engine::MeshData& mesh)
{
    ASSERT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.vertices.size() % 3, 0u);
    int outside = 0, badNormals = 0, badColours = 0;
    float extent = 0.0f;
    for (const Engine::MeshVertex& v : mesh.vertices)
    {
        outside += WithinUnitBox(v.position) ? 0 : 1;
        badNormals += std::fabs(v.normal.Length() - 1.0f) < 1e-3f ? 0 : 1;
        badColours += v.color.x >= 0.0f && v.color.x <= 1.0f && v.color.y >= 0.0f && v.color.y <= 1.0f &&
                              v.color.z >= 0.0f && v.color.z <= 1.0f
                          ? 0
                          : 1;
        extent = std::fmax(extent, std::fmax(std::fabs(v.position.x),
                                             std::fmax(std::fabs(v.position.y), std::fabs(v.position.z))));
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(badNormals, 0);
    EXPECT_EQ(badColours, 0);
    EXPECT_GT(extent, 0.9f) << "a mesh that does not fill its bounds looks shrunk when sized";
    if (!mesh.blendShapeDeltas.empty())
    {
        EXPECT_EQ(mesh.blendShapeDeltas.size(), mesh.vertices.size());
    }
}

} // namespace MeshChecks
