#include "game/art/GameMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvane::Art
{
namespace
{
/// A small deterministic hash in 0..1, so "random" shapes look the same every run.
float Hash(int a, int b)
{
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// A lumpy flat-shaded ball (rocks, bushes): a sphere grid with every point pushed in or out a little.
void AddLump(MeshData& mesh, const Vector3& center, const Vector3& radius, float roughness, int seed,
             const Vector3& color, const Vector3& underside)
{
    constexpr int kSlices = 7;
    constexpr int kStacks = 5;
    auto point = [&](int i, int j)
    {
        const int wrapped = i % kSlices;
        const float theta = kPi * static_cast<float>(j) / kStacks;
        const float phi = 2.0f * kPi * static_cast<float>(wrapped) / kSlices;
        const bool pole = j == 0 || j == kStacks;
        const float push = 1.0f + roughness * (Hash(seed * 31 + (pole ? 0 : wrapped), j) - 0.5f) * 2.0f;
        const Vector3 unit{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return center + Vector3::Scale(unit * push, radius);
    };
    for (int j = 0; j < kStacks; ++j)
    {
        for (int i = 0; i < kSlices; ++i)
        {
            const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            const Vector3 shade = j >= kStacks - 2 ? underside : color;
            QuadFrom(mesh, a, b, c, d, shade, center);
        }
    }
}
} // namespace

/// Sand with a grass top: a flat table (where the survivors stand, at y = 1) with an uneven lawn, a
/// beach that slopes down to the water line at y = 0 and darkens where it is wet, and a skirt below.
MeshData IslandMesh()
{
    MeshData mesh;
    constexpr int kSlices = 36;
    auto lawn = [](int i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i % kSlices) / kSlices;
        return 0.56f + 0.06f * std::sin(3.0f * a + 0.4f) + 0.04f * std::sin(7.0f * a + 1.3f);
    };
    auto at = [](float radius, float y, int i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSlices;
        return Vector3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    const std::vector<Ring> beach = {
        {0.76f, 1.0f, kSand}, {0.9f, 0.35f, kWetSand}, {0.99f, -0.2f, kWetSand}, {1.0f, -1.0f, kWetSand}};
    for (int i = 0; i < kSlices; ++i)
    {
        const Vector3 grass = i % 2 == 0 ? kGrass : kGrass * 0.94f;
        Face(mesh, Vector3{0.0f, 1.0f, 0.0f}, at(lawn(i), 1.0f, i), at(lawn(i + 1), 1.0f, i + 1), grass,
             Vector3::Up());
        Quad(mesh, at(lawn(i), 1.0f, i), at(0.76f, 1.0f, i), at(0.76f, 1.0f, i + 1),
             at(lawn(i + 1), 1.0f, i + 1), kSand, Vector3::Up());
        for (std::size_t k = 0; k + 1 < beach.size(); ++k)
        {
            const Vector3 a = at(beach[k].radius, beach[k].y, i),
                          b = at(beach[k + 1].radius, beach[k + 1].y, i);
            const Vector3 c = at(beach[k + 1].radius, beach[k + 1].y, i + 1),
                          d = at(beach[k].radius, beach[k].y, i + 1);
            QuadFrom(mesh, a, b, c, d, beach[k].color, Vector3{0.0f, -2.0f, 0.0f});
        }
    }
    return mesh;
}

/// A palm: a leaning ringed trunk from the base (y = -1) and a crown of drooping fronds with coconuts.
MeshData PalmMesh()
{
    MeshData mesh;
    constexpr int kSegments = 6;
    auto spine = [](float t) { return Vector3{0.25f * t * t, -0.99f + 1.57f * t, 0.0f}; };
    for (int k = 0; k < kSegments; ++k)
    {
        const float t0 = static_cast<float>(k) / kSegments, t1 = static_cast<float>(k + 1) / kSegments;
        MeshData segment;
        const float r0 = 0.085f - 0.03f * t0, r1 = 0.085f - 0.03f * t1;
        Lathe(segment, {{r0 * 1.15f, 0.0f, k % 2 == 0 ? kBark : kBark * 0.85f}, {r1, 1.0f, kBark}}, 6);
        const Vector3 from = spine(t0), to = spine(t1);
        const Vector3 axis = to - from;
        Append(mesh, segment, from, {1.0f, axis.Length(), 1.0f},
               Quaternion::RotationBetween(Vector3::Up(), axis));
    }
    const Vector3 crown = spine(1.0f);
    constexpr int kFronds = 7;
    for (int f = 0; f < kFronds; ++f)
    {
        const float angle = 2.0f * kPi * (static_cast<float>(f) + 0.3f) / kFronds;
        const Vector3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const Vector3 side{-out.z, 0.0f, out.x};
        const float reach = 0.6f + 0.08f * Hash(f, 3);
        const Vector3 color = f % 2 == 0 ? kLeaf : kLeaf * 1.12f;
        constexpr int kSteps = 4;
        for (int s = 0; s < kSteps; ++s)
        {
            // Each frond arcs up a little and then droops; it folds along its midrib.
            auto rib = [&](int step)
            {
                const float t = static_cast<float>(step) / kSteps;
                return crown + out * (reach * t) + Vector3{0.0f, 0.22f * t - 0.5f * t * t, 0.0f};
            };
            auto width = [&](int step)
            {
                const float t = static_cast<float>(step) / kSteps;
                return 0.16f * std::sin(kPi * std::min(1.0f, 0.15f + t));
            };
            const Vector3 a = rib(s), b = rib(s + 1);
            const Vector3 fold{0.0f, -0.05f, 0.0f};
            Quad(mesh, a, b, b + side * width(s + 1) + fold, a + side * width(s) + fold, color,
                 Vector3::Up());
            Quad(mesh, a, a - side * width(s) + fold, b - side * width(s + 1) + fold, b, color,
                 Vector3::Up());
        }
    }
    for (int c = 0; c < 3; ++c)
    {
        const float angle = 2.0f * kPi * static_cast<float>(c) / 3.0f;
        Append(mesh, MeshLibrary::Sphere(6, 4, Rgb(0.45f, 0.3f, 0.16f)),
               crown + Vector3{0.07f * std::cos(angle), -0.07f, 0.07f * std::sin(angle)},
               Vector3::One() * 0.065f);
    }
    return mesh;
}

MeshData RockMesh()
{
    MeshData mesh;
    AddLump(mesh, Vector3::Zero(), {0.88f, 0.85f, 0.85f}, 0.12f, 7, kStone, kStone * 0.82f);
    return mesh;
}

MeshData BushMesh()
{
    MeshData mesh;
    AddLump(mesh, {-0.35f, -0.3f, 0.0f}, {0.55f, 0.6f, 0.55f}, 0.1f, 3, kLeaf, kLeaf * 0.8f);
    AddLump(mesh, {0.38f, -0.35f, 0.1f}, {0.52f, 0.55f, 0.52f}, 0.1f, 5, kGrass, kGrass * 0.8f);
    AddLump(mesh, {0.0f, 0.15f, -0.05f}, {0.55f, 0.7f, 0.55f}, 0.1f, 9, kLeaf * 1.1f, kLeaf * 0.85f);
    return mesh;
}

/// A pole with a waving red flag with a white stripe: someone here is waiting to be picked up.
MeshData FlagMesh()
{
    MeshData mesh;
    AddBox(mesh, {-1.0f, -1.0f, -0.06f}, {-0.86f, 0.92f, 0.06f}, Rgb(0.9f, 0.9f, 0.92f));
    Append(mesh, MeshLibrary::Sphere(6, 4, kLifeVest), {-0.93f, 0.94f, 0.0f}, {0.07f, 0.06f, 0.07f});
    constexpr int kSteps = 5;
    for (int s = 0; s < kSteps; ++s)
    {
        auto edge = [](int step)
        {
            const float t = static_cast<float>(step) / kSteps;
            return Vector3{-0.86f + 1.86f * t, 0.0f, 0.35f * std::sin(2.4f * t) * t};
        };
        const Vector3 a = edge(s), b = edge(s + 1);
        const Vector3 top{0.0f, 0.88f, 0.0f}, upper{0.0f, 0.64f, 0.0f}, lower{0.0f, 0.52f, 0.0f},
            bottom{0.0f, 0.28f, 0.0f};
        const Vector3 facing{0.0f, 0.0f, 1.0f};
        Quad(mesh, a + upper, b + upper, b + top, a + top, kRescueRed, facing);
        Quad(mesh, a + lower, b + lower, b + upper, a + upper, kWhite, facing);
        Quad(mesh, a + bottom, b + bottom, b + lower, a + lower, kRescueRed, facing);
    }
    return mesh;
}

} // namespace Orvane::Art
