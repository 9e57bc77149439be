#include "game/art/GameMeshes.h"

#include <cmath>
#include <vector>

namespace Orvane::Art
{
MeshData MineMesh()
{
    MeshData mesh;
    Lathe(mesh,
          {{0.0f, -0.66f, Rgb(0.2f, 0.22f, 0.27f)},
           {0.45f, -0.5f, Rgb(0.22f, 0.24f, 0.29f)},
           {0.66f, -0.1f, kRescueRed},
           {0.66f, 0.1f, Rgb(0.24f, 0.26f, 0.31f)},
           {0.45f, 0.5f, Rgb(0.26f, 0.28f, 0.33f)},
           {0.0f, 0.66f, Rgb(0.26f, 0.28f, 0.33f)}},
          12, 0.9f);
    // Horns all round: five of the six axes (the top carries the warning lamp's collar) and the eight
    // corners.
    std::vector<Vector3> horns = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                horns.push_back(Vector3{x, y, z}.Normalized());
    for (const Vector3& direction : horns)
    {
        MeshData horn;
        Lathe(horn,
              {{0.21f, 0.0f, Rgb(0.3f, 0.32f, 0.36f)},
               {0.08f, 0.78f, Rgb(0.92f, 0.82f, 0.3f)},
               {0.0f, 0.86f, Rgb(0.92f, 0.82f, 0.3f)}},
              5);
        Append(mesh, horn, direction * 0.55f, Vector3::One() * 0.52f,
               Quaternion::RotationBetween(Vector3::Up(), direction));
    }
    // The lamp's dark collar on top; the rig puts the glowing lens (MineLampMesh) in it.
    Lathe(mesh,
          {{0.0f, 0.6f, Rgb(0.14f, 0.15f, 0.18f)},
           {0.26f, 0.6f, Rgb(0.14f, 0.15f, 0.18f)},
           {0.26f, 0.78f, Rgb(0.2f, 0.21f, 0.25f)},
           {0.0f, 0.78f, Rgb(0.2f, 0.21f, 0.25f)}},
          10);
    return mesh;
}

MeshData MineLampMesh()
{
    // A lens dome in plain white: the material's colour and glow make it the lamp.
    MeshData mesh;
    Lathe(mesh,
          {{0.0f, -1.0f, kWhite},
           {0.85f, -1.0f, kWhite},
           {1.0f, -0.35f, kWhite},
           {0.86f, 0.4f, kWhite},
           {0.5f, 0.85f, kWhite},
           {0.0f, 1.0f, kWhite}},
          10);
    return mesh;
}

MeshData WarningRingMesh()
{
    // Flat on the water and facing up: dashes between radius 0.86 and 1, so a ring scaled to the
    // warning radius draws only a thin band (few pixels for the rasteriser, nothing inside it).
    MeshData mesh;
    constexpr int kDashes = 20;
    constexpr int kStepsPerDash = 3;
    constexpr float kInner = 0.86f;
    constexpr float kDashShare = 0.62f;
    // One colour for every face: faces are flat-coloured, so two tones would hatch each dash.
    const Vector3 paint = Rgb(1.0f, 0.3f, 0.12f);
    for (int dash = 0; dash < kDashes; ++dash)
    {
        for (int step = 0; step < kStepsPerDash; ++step)
        {
            auto angle = [&](int s)
            {
                const float share = kDashShare * static_cast<float>(s) / kStepsPerDash;
                return 2.0f * kPi * (static_cast<float>(dash) + share) / kDashes;
            };
            const float a0 = angle(step), a1 = angle(step + 1);
            const Vector3 p0{std::cos(a0), 0.0f, std::sin(a0)}, p1{std::cos(a1), 0.0f, std::sin(a1)};
            Face(mesh, p0 * kInner, p0, p1, paint, Vector3::Up());
            Face(mesh, p0 * kInner, p1, p1 * kInner, paint, Vector3::Up());
        }
    }
    return mesh;
}

MeshData BarrelMesh()
{
    MeshData mesh;
    const Vector3 wood = kWhite;
    Lathe(mesh,
          {{0.0f, -1.0f, wood},
           {0.8f, -1.0f, wood},
           {0.9f, -0.5f, wood},
           {0.95f, 0.0f, wood},
           {0.9f, 0.5f, wood},
           {0.8f, 1.0f, Rgb(0.92f, 0.9f, 0.86f)},
           {0.0f, 1.0f, wood}},
          12, 0.86f);
    // Iron hoops, standing just proud of the staves.
    for (const float y : {-0.72f, -0.12f, 0.48f})
    {
        // Follows the barrel's bulge with a parabola and adds 0.035 to stand clear: the middle
        // hoop gets about 0.98 and the lowest about 0.92. The hoops have 12 sides like the body,
        // so their flats line up with the staves.
        const float r = 0.95f - 0.15f * std::fabs(y + 0.06f) * std::fabs(y + 0.06f) + 0.035f;
        Lathe(mesh, {{r, y, Rgb(0.3f, 0.3f, 0.33f)}, {r, y + 0.14f, Rgb(0.3f, 0.3f, 0.33f)}}, 12);
    }
    return mesh;
}

/// A coin facing +z: a raised rim round a recessed face with an embossed star on both sides.
MeshData CoinMesh()
{
    MeshData disc;
    const Vector3 rim = kWhite, face = Rgb(0.86f, 0.84f, 0.8f);
    // The faces sit at half the rim's height, which leaves a recess for the star.
    Lathe(disc,
          {{0.0f, -0.5f, face},
           {0.8f, -0.5f, rim},
           {0.84f, -1.0f, rim},
           {1.0f, -1.0f, rim},
           {1.0f, 1.0f, rim},
           {0.84f, 1.0f, rim},
           {0.8f, 0.5f, face},
           {0.0f, 0.5f, face}},
          20);
    for (const float side : {-1.0f, 1.0f})
    {
        // A five-pointed star standing off the face.
        for (int p = 0; p < 10; ++p)
        {
            auto point = [](int index, float y)
            {
                const float a = 2.0f * kPi * static_cast<float>(index) / 10.0f + kPi * 0.5f;
                // Even points are the tips and odd ones the notches. Index 10 is even and a full
                // turn on from 0, so the outline closes.
                const float r = index % 2 == 0 ? 0.58f : 0.25f;
                return Vector3{r * std::cos(a), y, r * std::sin(a)};
            };
            // The star rises from the face at 0.5 to 0.85, still below the rim at 1.
            const float low = side * 0.5f, high = side * 0.85f;
            // A fan from the centre can fill the star although its outline is concave, since the
            // centre sees the whole outline.
            Face(disc, Vector3{0.0f, high, 0.0f}, point(p, high), point(p + 1, high), kWhite,
                 Vector3{0.0f, side, 0.0f});
            QuadFrom(disc, point(p, low), point(p + 1, low), point(p + 1, high), point(p, high), kWhite,
                     Vector3{0.0f, side * 0.7f, 0.0f});
        }
    }
    MeshData mesh;
    // Swings the disc's y axis onto z; the star had to be added before this, as it is laid out in
    // the flat pose.
    Append(mesh, disc, Vector3::Zero(), Vector3::One(), Quaternion::FromEuler(90.0f, 0.0f, 0.0f));
    return mesh;
}

/// A key standing up: the round bow at the top, a collar, the shaft and two teeth, flat along z.
MeshData KeyMesh()
{
    MeshData mesh;
    constexpr int kSegments = 14;
    const Vector3 centre{0.0f, 0.29f, 0.0f};
    for (int i = 0; i < kSegments; ++i)
    {
        auto at = [&](int index, float radius, float z)
        {
            const float a = 2.0f * kPi * static_cast<float>(index) / kSegments;
            return centre + Vector3{radius * std::cos(a), radius * std::sin(a), z};
        };
        const float outer = 0.2f, inner = 0.1f, t = 0.06f;
        Quad(mesh, at(i, inner, t), at(i, outer, t), at(i + 1, outer, t), at(i + 1, inner, t), kWhite,
             Vector3::Forward());
        Quad(mesh, at(i, inner, -t), at(i, outer, -t), at(i + 1, outer, -t), at(i + 1, inner, -t), kWhite,
             Vector3::Back());
        QuadFrom(mesh, at(i, outer, -t), at(i + 1, outer, -t), at(i + 1, outer, t), at(i, outer, t),
                 Rgb(0.9f, 0.88f, 0.84f), centre);
        const Vector3 into = at(i, inner, 0.0f) - centre;
        // The wall of the hole must face the centre, the opposite of the outer wall, so its
        // direction is given outright as the reverse of `into`.
        Quad(mesh, at(i, inner, -t), at(i + 1, inner, -t), at(i + 1, inner, t), at(i, inner, t),
             Rgb(0.8f, 0.78f, 0.74f), into * -1.0f);
    }
    AddBox(mesh, {-0.075f, 0.05f, -0.065f}, {0.075f, 0.11f, 0.065f}, Rgb(0.9f, 0.88f, 0.84f));
    // The shaft's top at 0.1 just enters the ring, whose lowest part spans about 0.09 to 0.19, and
    // stays out of the hole.
    AddBox(mesh, {-0.04f, -0.5f, -0.045f}, {0.04f, 0.1f, 0.045f}, kWhite);
    AddBox(mesh, {0.04f, -0.49f, -0.04f}, {0.17f, -0.41f, 0.04f}, kWhite);
    AddBox(mesh, {0.04f, -0.35f, -0.04f}, {0.13f, -0.28f, 0.04f}, kWhite);
    // Comes after the last piece: a box added later would keep its unfitted coordinates.
    Fit(mesh, {0.0f, 0.0f, 0.0f}, {0.2f, 0.5f, 0.065f});
    return mesh;
}

} // namespace Orvane::Art

namespace Orvane::Art
{
MeshData BeaconArrowMesh()
{
    MeshData mesh;
    // A flat arrow pointing down (-y), its faces along z, as thick as a sign: the beacon turns it to the
    // camera. A coral head under a golden shaft, each with a white rim around the front.
    const Vector3 head = Rgb(1.0f, 0.42f, 0.3f);
    const Vector3 shaft = Rgb(1.0f, 0.8f, 0.18f);
    constexpr float kDepth = 0.18f;
    const Vector3 front{0.0f, 0.0f, -1.0f};
    const Vector3 back{0.0f, 0.0f, 1.0f};
    const auto slab = [&](const std::vector<Vector3>& outline, const Vector3& color)
    {
        // A convex outline extruded along z: front and back fans and the sides.
        Vector3 inside = Vector3::Zero();
        for (const Vector3& corner : outline)
        {
            inside = inside + corner * (1.0f / static_cast<float>(outline.size()));
        }
        for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        {
            Face(mesh, outline[0] + front * kDepth, outline[i] + front * kDepth,
                 outline[i + 1] + front * kDepth, color, front);
            Face(mesh, outline[0] + back * kDepth, outline[i] + back * kDepth, outline[i + 1] + back * kDepth,
                 color, back);
        }
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            const Vector3& a = outline[i];
            const Vector3& b = outline[(i + 1) % outline.size()];
            QuadFrom(mesh, a + front * kDepth, b + front * kDepth, b + back * kDepth, a + back * kDepth,
                     Rgb(0.95f, 0.95f, 0.95f), inside);
        }
    };
    slab({{0.0f, -1.0f, 0.0f}, {1.0f, -0.05f, 0.0f}, {-1.0f, -0.05f, 0.0f}}, head);
    slab({{-0.42f, -0.05f, 0.0f}, {0.42f, -0.05f, 0.0f}, {0.42f, 1.0f, 0.0f}, {-0.42f, 1.0f, 0.0f}}, shaft);
    return mesh;
}

MeshData BeaconRingMesh()
{
    MeshData mesh;
    // A flat band lying on the water, in dashes, so that its turning shows.
    constexpr int kSlices = 64;
    const Vector3 up = Vector3::Up();
    for (int i = 0; i < kSlices; ++i)
    {
        if (i % 2 == 1)
        {
            continue;
        }
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSlices;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSlices;
        const Vector3 inner0{0.9f * std::cos(a0), 0.0f, 0.9f * std::sin(a0)};
        const Vector3 outer0{std::cos(a0), 0.0f, std::sin(a0)};
        const Vector3 inner1{0.9f * std::cos(a1), 0.0f, 0.9f * std::sin(a1)};
        const Vector3 outer1{std::cos(a1), 0.0f, std::sin(a1)};
        Quad(mesh, inner0, outer0, outer1, inner1, kWhite, up);
    }
    return mesh;
}
} // namespace Orvane::Art
