#include "game/art/GameMeshes.h"

#include "game/art/IslandShapes.h"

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
    // Unsigned arithmetic wraps on overflow, so large products and negative inputs are well
    // defined here.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 16 bits; dividing by 65535 rather than 65536 lets the result reach exactly 1.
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
        // Column 7 becomes column 0 again, so the last slice ends on the very points the first
        // began with. Unwrapped, it would hash to another push and leave a crack.
        const int wrapped = i % kSlices;
        const float theta = kPi * static_cast<float>(j) / kStacks;
        const float phi = 2.0f * kPi * static_cast<float>(wrapped) / kSlices;
        const bool pole = j == 0 || j == kStacks;
        // At a pole the columns meet in one point, so they must share one push or the tip would
        // tear open. The hash is recentred to -1..1: a roughness of 0.12 gives a push between 0.88
        // and 1.12.
        const float push = 1.0f + roughness * (Hash(seed * 31 + (pole ? 0 : wrapped), j) - 0.5f) * 2.0f;
        const Vector3 unit{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return center + Vector3::Scale(unit * push, radius);
    };
    for (int j = 0; j < kStacks; ++j)
    {
        for (int i = 0; i < kSlices; ++i)
        {
            const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // Stacks run from the top (j = 0) down, so bands 3 and 4 of 0..4 take the underside
            // colour.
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
    // The two waves add at most 0.1, so the lawn's radius stays within 0.46..0.66 and never
    // crosses the table edge at 0.76. Wrapping the index makes the outline close exactly.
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
    // Profile from the table's edge outwards and down. A band takes the colour of its upper ring,
    // so dry sand covers y = 1 to 0.35 and wet sand the rest.
    const std::vector<Ring> beach = {
        {0.76f, 1.0f, kSand}, {0.9f, 0.35f, kWetSand}, {0.99f, -0.2f, kWetSand}, {1.0f, -1.0f, kWetSand}};
    for (int i = 0; i < kSlices; ++i)
    {
        // Neighbouring wedges alternate in shade; kSlices must stay even or two equal ones would
        // meet where the circle closes.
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
            // The reference point lies on the axis below the lowest ring (y = -1), so the slopes
            // and the skirt all lie up or out from it.
            QuadFrom(mesh, a, b, c, d, beach[k].color, Vector3{0.0f, -2.0f, 0.0f});
        }
    }
    return mesh;
}

namespace
{
constexpr int kShapeSlices = 48;

/// One ring of an island's profile: a fraction of the outline's distance, a height in mesh units (the
/// top at 1, the water line at 0 when the island is placed) and a grey that the palette's paint multiplies.
struct ShapeRing
{
    float fraction;
    float y;
    float shade;
};

/// The point of `ring` on the slice `i`, in mesh units (the outline divided by `unit`); `extra` moves it
/// outwards by that many island radii.
Vector3 ShapePoint(const IslandShape& shape, int i, float fraction, float extra, float y, float unit)
{
    const float a = 2.0f * kPi * static_cast<float>(i % kShapeSlices) / kShapeSlices;
    const float r = (IslandOutline(shape, a) * fraction + extra) / unit;
    return Vector3{r * std::cos(a), y, r * std::sin(a)};
}

/// Bands between consecutive rings all the way round, facing away from `inside`.
void ShapeBands(MeshData& mesh, const IslandShape& shape, const std::vector<ShapeRing>& rings, float unit,
                const Vector3& inside, const std::vector<float>& extras = {})
{
    for (int i = 0; i < kShapeSlices; ++i)
    {
        for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        {
            const float e0 = extras.empty() ? 0.0f : extras[k], e1 = extras.empty() ? 0.0f : extras[k + 1];
            const Vector3 a = ShapePoint(shape, i, rings[k].fraction, e0, rings[k].y, unit);
            const Vector3 b = ShapePoint(shape, i, rings[k + 1].fraction, e1, rings[k + 1].y, unit);
            const Vector3 c = ShapePoint(shape, i + 1, rings[k + 1].fraction, e1, rings[k + 1].y, unit);
            const Vector3 d = ShapePoint(shape, i + 1, rings[k].fraction, e0, rings[k].y, unit);
            QuadFrom(mesh, a, b, c, d, kWhite * rings[k].shade, inside);
        }
    }
}

/// A flat band (decal) whose coverage goes from ring to ring: vertices carry their own grey, so the
/// coverage fades smoothly across the band (decals are unlit; the colour is only coverage).
void CoverageBands(MeshData& mesh, const IslandShape& shape, const std::vector<ShapeRing>& rings,
                   const std::vector<float>& extras, float unit)
{
    auto vertex = [&](int i, std::size_t k)
    {
        return MeshVertex{ShapePoint(shape, i, rings[k].fraction, extras[k], 0.0f, unit), Vector3::Up(),
                          kWhite * rings[k].shade};
    };
    for (int i = 0; i < kShapeSlices; ++i)
    {
        for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        {
            if (rings[k].shade <= 0.0f && rings[k + 1].shade <= 0.0f)
            {
                continue; // nothing shows there: no pixels to pay for
            }
            const MeshVertex a = vertex(i, k), b = vertex(i, k + 1), c = vertex(i + 1, k + 1),
                             d = vertex(i + 1, k);
            mesh.vertices.insert(mesh.vertices.end(), {a, b, c, a, c, d});
        }
    }
}

/// Height of the lawn's edge: it wanders, so the grass never looks stamped out.
float LawnEdge(int i, float base)
{
    const float a = 2.0f * kPi * static_cast<float>(i % kShapeSlices) / kShapeSlices;
    return base + 0.06f * std::sin(3.0f * a + 0.4f) + 0.04f * std::sin(7.0f * a + 1.3f);
}
} // namespace

MeshData IslandGrassMesh(const IslandShape& shape)
{
    MeshData mesh;
    const float unit = shape.extent;
    for (int i = 0; i < kShapeSlices; ++i)
    {
        const float shade = i % 2 == 0 ? 1.0f : 0.94f;
        const float outer = shape.lagoon > 0.0f ? LawnEdge(i, 0.66f) - 0.04f : LawnEdge(i, 0.56f);
        const Vector3 a = ShapePoint(shape, i, outer, 0.0f, 1.0f, unit);
        const Vector3 b = ShapePoint(
            shape, i + 1, shape.lagoon > 0.0f ? LawnEdge(i + 1, 0.66f) - 0.04f : LawnEdge(i + 1, 0.56f), 0.0f,
            1.0f, unit);
        if (shape.lagoon > 0.0f)
        {
            const float inner = shape.lagoon + 0.06f;
            Quad(mesh, ShapePoint(shape, i, inner, 0.0f, 1.0f, unit), a, b,
                 ShapePoint(shape, i + 1, inner, 0.0f, 1.0f, unit), kWhite * shade, Vector3::Up());
        }
        else
        {
            Face(mesh, Vector3{0.0f, 1.0f, 0.0f}, a, b, kWhite * shade, Vector3::Up());
        }
    }
    return mesh;
}

MeshData IslandSandMesh(const IslandShape& shape)
{
    MeshData mesh;
    const float unit = shape.extent;
    constexpr float kDry = 1.0f, kWet = 0.84f;
    // The flat sand round the lawn, then the beach down to the water line and the skirt below it.
    for (int i = 0; i < kShapeSlices; ++i)
    {
        const float lawn0 = shape.lagoon > 0.0f ? LawnEdge(i, 0.66f) - 0.04f : LawnEdge(i, 0.56f);
        const float lawn1 = shape.lagoon > 0.0f ? LawnEdge(i + 1, 0.66f) - 0.04f : LawnEdge(i + 1, 0.56f);
        Quad(mesh, ShapePoint(shape, i, lawn0, 0.0f, 1.0f, unit),
             ShapePoint(shape, i, 0.76f, 0.0f, 1.0f, unit), ShapePoint(shape, i + 1, 0.76f, 0.0f, 1.0f, unit),
             ShapePoint(shape, i + 1, lawn1, 0.0f, 1.0f, unit), kWhite * kDry, Vector3::Up());
    }
    ShapeBands(mesh, shape,
               {{0.76f, 1.0f, kDry}, {0.9f, 0.35f, kWet}, {0.99f, -0.2f, kWet}, {1.0f, -1.0f, kWet}}, unit,
               Vector3{0.0f, -2.0f, 0.0f});
    if (shape.lagoon > 0.0f)
    {
        // The lagoon's side: a strip of sand, then a beach down into the lagoon's water.
        const float l = shape.lagoon;
        for (int i = 0; i < kShapeSlices; ++i)
        {
            Quad(mesh, ShapePoint(shape, i, l, 0.0f, 1.0f, unit),
                 ShapePoint(shape, i, l + 0.06f, 0.0f, 1.0f, unit),
                 ShapePoint(shape, i + 1, l + 0.06f, 0.0f, 1.0f, unit),
                 ShapePoint(shape, i + 1, l, 0.0f, 1.0f, unit), kWhite * kDry, Vector3::Up());
        }
        ShapeBands(
            mesh, shape,
            {{l, 1.0f, kDry}, {l - 0.06f, 0.35f, kWet}, {l - 0.1f, -0.2f, kWet}, {l - 0.11f, -1.0f, kWet}},
            unit, Vector3{0.0f, 3.0f, 0.0f});
    }
    return mesh;
}

MeshData IslandShallowsMesh(const IslandShape& shape)
{
    MeshData mesh;
    const float unit = IslandPartScale(shape, IslandPart::Shallows);
    // From under the beach (hidden by it) out over the water, fading away.
    CoverageBands(mesh, shape,
                  {{0.9f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.85f}, {1.0f, 0.0f, 0.35f}, {1.0f, 0.0f, 0.0f}},
                  {0.0f, 0.04f, 0.2f, kIslandDecalReach}, unit);
    if (shape.lagoon > 0.0f)
    {
        // The lagoon is shallow all over, lightest by its beach.
        const float l = shape.lagoon - 0.06f;
        for (int i = 0; i < kShapeSlices; ++i)
        {
            const MeshVertex centre{Vector3::Zero(), Vector3::Up(), kWhite * 0.7f};
            const MeshVertex a{ShapePoint(shape, i, l, 0.0f, 0.0f, unit), Vector3::Up(), kWhite};
            const MeshVertex b{ShapePoint(shape, i + 1, l, 0.0f, 0.0f, unit), Vector3::Up(), kWhite};
            mesh.vertices.insert(mesh.vertices.end(), {centre, a, b});
        }
    }
    return mesh;
}

MeshData IslandSurfMesh(const IslandShape& shape)
{
    MeshData mesh;
    const float unit = IslandPartScale(shape, IslandPart::Surf);
    // A bright line where the water meets the sand, and a fainter one a little way out.
    CoverageBands(mesh, shape,
                  {{0.93f, 0.0f, 0.0f},
                   {0.965f, 0.0f, 1.0f},
                   {1.0f, 0.0f, 0.3f},
                   {1.0f, 0.0f, 0.0f},
                   {1.0f, 0.0f, 0.0f},
                   {1.0f, 0.0f, 0.5f},
                   {1.0f, 0.0f, 0.0f}},
                  {0.0f, 0.0f, 0.02f, 0.05f, 0.1f, 0.13f, 0.17f}, unit);
    if (shape.lagoon > 0.0f)
    {
        const float l = shape.lagoon;
        CoverageBands(mesh, shape,
                      {{l - 0.05f, 0.0f, 0.0f}, {l - 0.085f, 0.0f, 0.9f}, {l - 0.13f, 0.0f, 0.0f}},
                      {0.0f, 0.0f, 0.0f}, unit);
    }
    return mesh;
}

MeshData IslandShadowMesh(const IslandShape& shape)
{
    MeshData mesh;
    const float unit = IslandPartScale(shape, IslandPart::Shadow);
    CoverageBands(mesh, shape, {{0.85f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.75f}, {1.0f, 0.0f, 0.0f}},
                  {0.0f, 0.04f, 0.3f}, unit);
    return mesh;
}

namespace
{
/// A flat disc or band on y = 0 made of `slices` sectors between `rings` (radius, brightness) from the
/// inside out: white scaled by each ring's brightness, blended between rings. A first ring at radius 0
/// closes the middle.
MeshData FadingRingsMesh(int slices, const std::vector<std::pair<float, float>>& rings)
{
    MeshData mesh;
    for (int i = 0; i < slices; ++i)
    {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(slices);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        {
            auto at = [&](float a, std::size_t ring)
            {
                const float r = rings[ring].first;
                return MeshVertex{Vector3{r * std::cos(a), 0.0f, r * std::sin(a)}, Vector3::Up(),
                                  kWhite * rings[ring].second};
            };
            const MeshVertex a = at(a0, k), b = at(a0, k + 1), c = at(a1, k + 1), d = at(a1, k);
            if (rings[k].first <= 0.0f)
            {
                mesh.vertices.insert(mesh.vertices.end(), {a, b, c});
            }
            else
            {
                mesh.vertices.insert(mesh.vertices.end(), {a, b, c, a, c, d});
            }
        }
    }
    return mesh;
}
} // namespace

/// A soft round blob: full in the middle, fading to nothing at the rim (radius 1, flat on y = 0).
MeshData SoftDiscMesh()
{
    return FadingRingsMesh(24, {{0.0f, 1.0f}, {0.45f, 0.9f}, {0.75f, 0.5f}, {1.0f, 0.0f}});
}

/// A soft glowing band round a boat at the water line: nothing inside radius 0.62, brightest at 0.8,
/// gone at 1.
MeshData GlowRingMesh()
{
    return FadingRingsMesh(32, {{0.62f, 0.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
}

/// A fisher's hut: plank walls on a low plinth, a door and a window, under a thatched hip roof.
MeshData HutMesh()
{
    MeshData mesh;
    const Vector3 plank = Rgb(0.72f, 0.5f, 0.3f), thatch = Rgb(0.86f, 0.7f, 0.38f),
                  dark = Rgb(0.28f, 0.18f, 0.1f);
    AddBox(mesh, {-0.62f, -1.0f, -0.52f}, {0.62f, -0.85f, 0.52f}, Rgb(0.55f, 0.52f, 0.5f));
    AddBox(mesh, {-0.55f, -0.85f, -0.45f}, {0.55f, 0.1f, 0.45f}, plank);
    AddBox(mesh, {-0.14f, -0.85f, 0.45f}, {0.14f, -0.3f, 0.48f}, dark);
    AddBox(mesh, {0.25f, -0.45f, 0.45f}, {0.45f, -0.2f, 0.48f}, kWindow);
    const Vector3 apex{0.0f, 1.0f, 0.0f};
    const Vector3 c0{-0.78f, 0.0f, -0.66f}, c1{0.78f, 0.0f, -0.66f}, c2{0.78f, 0.0f, 0.66f},
        c3{-0.78f, 0.0f, 0.66f};
    const Vector3 inside{0.0f, 0.3f, 0.0f};
    FaceFrom(mesh, c0, c1, apex, thatch, inside);
    FaceFrom(mesh, c1, c2, apex, thatch * 0.92f, inside);
    FaceFrom(mesh, c2, c3, apex, thatch, inside);
    FaceFrom(mesh, c3, c0, apex, thatch * 0.92f, inside);
    Quad(mesh, c0, c1, c2, c3, thatch * 0.7f, Vector3{0.0f, -1.0f, 0.0f});
    return mesh;
}

/// A lighthouse: a tapering tower in red and white bands, a gallery, the lantern and a red cap. The
/// lantern's glass is its own mesh, "LighthouseLamp", which glows.
MeshData LighthouseMesh()
{
    MeshData mesh;
    const Vector3 red = kRescueRed, white = Rgb(0.95f, 0.95f, 0.93f), stone = kStone;
    std::vector<Ring> tower = {{0.0f, -1.0f, stone}, {0.5f, -1.0f, stone}, {0.5f, -0.88f, white}};
    constexpr int kBands = 5;
    for (int b = 0; b < kBands; ++b)
    {
        const float t = static_cast<float>(b + 1) / kBands;
        tower.push_back({0.44f - 0.16f * t, -0.88f + 1.36f * t, b % 2 == 0 ? red : white});
    }
    tower.push_back({0.28f, 0.48f, kDarkMetal});
    tower.push_back({0.4f, 0.48f, kDarkMetal});
    tower.push_back({0.4f, 0.54f, kDarkMetal});
    tower.push_back({0.0f, 0.54f, kDarkMetal});
    Lathe(mesh, tower, 12);
    Lathe(mesh, {{0.0f, 0.8f, red}, {0.3f, 0.8f, red}, {0.0f, 1.0f, red}}, 12);
    return mesh;
}

/// The lantern's glass, between the gallery and the cap of "Lighthouse".
MeshData LighthouseLampMesh()
{
    MeshData mesh;
    Lathe(mesh, {{0.0f, 0.54f, kWhite}, {0.2f, 0.54f, kWhite}, {0.2f, 0.8f, kWhite}, {0.0f, 0.8f, kWhite}},
          10);
    return mesh;
}

/// A wooden jetty along +z: a plank deck (its top at y = 0.7) on posts that reach down to y = -1.
MeshData JettyMesh()
{
    MeshData mesh;
    const Vector3 plank = Rgb(0.66f, 0.48f, 0.3f), post = Rgb(0.45f, 0.32f, 0.2f);
    constexpr int kPlanks = 12;
    for (int p = 0; p < kPlanks; ++p)
    {
        const float z0 = -1.0f + 2.0f * static_cast<float>(p) / kPlanks;
        const float z1 = z0 + 2.0f / kPlanks - 0.03f;
        AddBox(mesh, {-0.4f, 0.55f, z0}, {0.4f, 0.7f, z1}, p % 2 == 0 ? plank : plank * 0.9f);
    }
    for (float z : {-0.55f, 0.2f, 0.92f})
    {
        for (float x : {-0.36f, 0.36f})
        {
            AddBox(mesh, {x - 0.06f, -1.0f, z - 0.06f}, {x + 0.06f, 0.56f, z + 0.06f}, post);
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

// One wide lump; at full push its x radius is 0.88 * 1.12 = 0.99, so it stays inside -1..1.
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
            // The factor t holds the wave at zero where the cloth meets the pole (x = -0.86) and
            // lets it swing wider towards the free end at x = 1.
            return Vector3{-0.86f + 1.86f * t, 0.0f, 0.35f * std::sin(2.4f * t) * t};
        };
        const Vector3 a = edge(s), b = edge(s + 1);
        // Heights of the stripe borders; the strips share them, so red, white and red meet without
        // gaps.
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
