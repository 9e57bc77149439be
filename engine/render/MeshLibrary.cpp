#include "engine/render/MeshLibrary.h"

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine
{
namespace
{
constexpr float kPi = 3.14159265358979f;

Vector3 Rgb(float r, float g, float b) { return Vector3{r, g, b}; }

// The game's palette, in vertex colours (the material colour multiplies them).
const Vector3 kWhite = Rgb(1.0f, 1.0f, 1.0f);
const Vector3 kLifeVest = Rgb(1.0f, 0.84f, 0.12f);
const Vector3 kVestTrim = Rgb(0.98f, 0.55f, 0.1f);
const Vector3 kSkin = Rgb(0.96f, 0.78f, 0.62f);
const Vector3 kShorts = Rgb(0.16f, 0.3f, 0.62f);
const Vector3 kHair = Rgb(0.32f, 0.2f, 0.12f);
const Vector3 kEyes = Rgb(0.12f, 0.1f, 0.1f);
const Vector3 kShirt = Rgb(0.95f, 0.96f, 1.0f);
const Vector3 kShoes = Rgb(0.9f, 0.28f, 0.22f);
const Vector3 kRescueRed = Rgb(0.94f, 0.2f, 0.17f);
const Vector3 kSand = Rgb(0.96f, 0.87f, 0.64f);
const Vector3 kWetSand = Rgb(0.84f, 0.72f, 0.5f);
const Vector3 kGrass = Rgb(0.42f, 0.74f, 0.32f);
const Vector3 kLeaf = Rgb(0.3f, 0.66f, 0.26f);
const Vector3 kBark = Rgb(0.58f, 0.4f, 0.24f);
const Vector3 kStone = Rgb(0.64f, 0.65f, 0.68f);
const Vector3 kWindow = Rgb(0.2f, 0.32f, 0.46f);
const Vector3 kDarkMetal = Rgb(0.22f, 0.24f, 0.28f);

/// Appends a triangle whose flat normal points along `outward` (the renderer draws both faces, so the
/// normal only steers the light; every surface says which way it faces). Degenerate ones are skipped.
void Face(MeshData& mesh, const Vector3& a, Vector3 b, Vector3 c, const Vector3& color, const Vector3& outward)
{
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.magnitude();
    if (length < 1e-9f)
    {
        return;
    }
    normal = normal / length;
    if (Vector3::Dot(normal, outward) < 0.0f)
    {
        std::swap(b, c);
        normal = -normal;
    }
    mesh.vertices.push_back({a, normal, color});
    mesh.vertices.push_back({b, normal, color});
    mesh.vertices.push_back({c, normal, color});
}

/// Outward: away from `inside`, a point within the solid.
void FaceFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& color,
              const Vector3& inside)
{
    Face(mesh, a, b, c, color, (a + b + c) / 3.0f - inside);
}

void Quad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& color,
          const Vector3& outward)
{
    Face(mesh, a, b, c, color, outward);
    Face(mesh, a, c, d, color, outward);
}

void QuadFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& color, const Vector3& inside)
{
    FaceFrom(mesh, a, b, c, color, inside);
    FaceFrom(mesh, a, c, d, color, inside);
}

/// Appends `part` scaled, turned and moved (in that order), so compound meshes are built from shapes.
void Append(MeshData& mesh, const MeshData& part, const Vector3& offset, const Vector3& scale,
            const Quaternion& rotation = Quaternion::Identity())
{
    for (MeshVertex vertex : part.vertices)
    {
        vertex.position = rotation * Vector3::Scale(vertex.position, scale) + offset;
        // Normals take the inverse scale, so that squashed shapes still light correctly.
        const Vector3 n = rotation * Vector3{vertex.normal.x / scale.x, vertex.normal.y / scale.y, vertex.normal.z / scale.z};
        const float length = n.magnitude();
        vertex.normal = length > 1e-8f ? n / length : Vector3::Up();
        mesh.vertices.push_back(vertex);
    }
}

/// A box from `min` to `max` in one colour.
void AddBox(MeshData& mesh, const Vector3& min, const Vector3& max, const Vector3& color)
{
    Append(mesh, MeshLibrary::Box(color), (min + max) * 0.5f, (max - min) * 0.5f);
}

/// A box whose cross-section narrows or widens from `y0` (half sizes x0, z0) to `y1` (x1, z1), capped.
void AddTaperedBox(MeshData& mesh, float y0, float y1, float x0, float z0, float x1, float z1, const Vector3& color)
{
    const Vector3 corners[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const Vector3 inside{0.0f, (y0 + y1) * 0.5f, 0.0f};
    auto low = [&](int i) { return Vector3{corners[i % 4].x * x0, y0, corners[i % 4].z * z0}; };
    auto high = [&](int i) { return Vector3{corners[i % 4].x * x1, y1, corners[i % 4].z * z1}; };
    for (int i = 0; i < 4; ++i)
    {
        QuadFrom(mesh, low(i), low(i + 1), high(i + 1), high(i), color, inside);
    }
    Quad(mesh, high(0), high(1), high(2), high(3), color, Vector3::Up());
    Quad(mesh, low(0), low(1), low(2), low(3), color, Vector3::Down());
}

/// Maps a part built in real units into -1..1: `center` goes to 0 and `half` to 1.
void Fit(MeshData& mesh, const Vector3& center, const Vector3& half)
{
    for (MeshVertex& vertex : mesh.vertices)
    {
        const Vector3 p = vertex.position - center;
        vertex.position = {p.x / half.x, p.y / half.y, p.z / half.z};
        const Vector3 n{vertex.normal.x * half.x, vertex.normal.y * half.y, vertex.normal.z * half.z};
        vertex.normal = n.normalized();
    }
}

/// One ring of a lathe profile: radius and height; the band up to the next ring takes this colour.
struct Ring
{
    float radius;
    float y;
    Vector3 color;
};

/// A solid of revolution about y, profile from the bottom centre up the outside to the top centre.
/// `stripe` (optional) darkens every other slice, as planks or segments.
void Lathe(MeshData& mesh, const std::vector<Ring>& profile, int slices, float stripe = 1.0f)
{
    auto at = [&](const Ring& ring, int slice) {
        const float angle = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
        return Vector3{ring.radius * std::cos(angle), ring.y, ring.radius * std::sin(angle)};
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    {
        const Ring& lower = profile[k];
        const Ring& upper = profile[k + 1];
        for (int i = 0; i < slices; ++i)
        {
            const Vector3 a = at(lower, i), b = at(upper, i), c = at(upper, i + 1), d = at(lower, i + 1);
            const Vector3 color = i % 2 == 1 ? lower.color * stripe : lower.color;
            // Outward is across the band, away from the axis (or up and down on flat caps).
            const Vector3 along = ((b + c) - (a + d)) * 0.5f;
            const float mid = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(slices);
            const Vector3 around{-std::sin(mid), 0.0f, std::cos(mid)};
            Quad(mesh, a, b, c, d, color, Vector3::Cross(along, around));
        }
    }
}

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
    auto point = [&](int i, int j) {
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

// ---- Boats -------------------------------------------------------------------------------------

/// One cross-section of a hull: half widths at the gunwale and at the chine, keel and gunwale heights.
struct Station
{
    float z;
    float gunwale;
    float chine;
    float keel;
    float rim;
};

/// Side paint from the chine (0) up to the gunwale (1).
struct Band
{
    float to;
    Vector3 color;
};

struct HullStyle
{
    std::vector<Station> stations; // stern to bow; the last has zero width (the stem)
    std::vector<Band> bands;
    float rimWidth;
    float deadrise; // how much higher the chine is than the keel
    Vector3 rimColor, innerColor, deckColor, bottomColor;
};

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

/// The outside of the hull (bottom, sides, transom), then the rim, the inner walls and the deck; the
/// index at which the inside starts is returned, because the two deform differently under load.
std::size_t BuildHull(MeshData& mesh, const HullStyle& style)
{
    const std::vector<Station>& s = style.stations;
    const float deck = kHullDeckHeight;
    auto keel = [&](const Station& st) { return Vector3{0.0f, st.keel, st.z}; };
    auto chine = [&](const Station& st, float side) { return Vector3{side * st.chine, st.keel + style.deadrise, st.z}; };
    auto gunwale = [&](const Station& st, float side) { return Vector3{side * st.gunwale, st.rim, st.z}; };
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
    {
        const Station& a = s[k];
        const Station& b = s[k + 1];
        for (const float side : {-1.0f, 1.0f})
        {
            const Vector3 out{side, 0.0f, 0.0f};
            Quad(mesh, keel(a), chine(a, side), chine(b, side), keel(b), style.bottomColor, out + Vector3{0, -2, 0});
            float from = 0.0f;
            for (const Band& band : style.bands)
            {
                Quad(mesh, Lerp(chine(a, side), gunwale(a, side), from), Lerp(chine(a, side), gunwale(a, side), band.to),
                     Lerp(chine(b, side), gunwale(b, side), band.to), Lerp(chine(b, side), gunwale(b, side), from),
                     band.color, out);
                from = band.to;
            }
        }
    }
    // Transom: a flat stern face in the bands' colours.
    const Station& stern = s.front();
    const Vector3 back{0.0f, 0.0f, -1.0f};
    Face(mesh, keel(stern), chine(stern, -1.0f), chine(stern, 1.0f), style.bottomColor, back);
    float from = 0.0f;
    for (const Band& band : style.bands)
    {
        Quad(mesh, Lerp(chine(stern, -1.0f), gunwale(stern, -1.0f), from),
             Lerp(chine(stern, -1.0f), gunwale(stern, -1.0f), band.to),
             Lerp(chine(stern, 1.0f), gunwale(stern, 1.0f), band.to), Lerp(chine(stern, 1.0f), gunwale(stern, 1.0f), from),
             band.color, back);
        from = band.to;
    }

    const std::size_t inside = mesh.vertices.size();
    // The rim runs round the gunwale, the transom included; inside it the walls drop to the deck.
    const float rim = style.rimWidth;
    auto inner = [&](const Station& st, float side) {
        return Vector3{side * std::max(st.gunwale - rim, 0.0f), st.rim, std::max(st.z, stern.z + rim)};
    };
    auto lowered = [&](Vector3 p) { return Vector3{p.x, deck, p.z}; };
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
    {
        const Station& a = s[k];
        const Station& b = s[k + 1];
        for (const float side : {-1.0f, 1.0f})
        {
            Quad(mesh, gunwale(a, side), gunwale(b, side), inner(b, side), inner(a, side), style.rimColor, Vector3::Up());
            Quad(mesh, inner(a, side), inner(b, side), lowered(inner(b, side)), lowered(inner(a, side)), style.innerColor,
                 Vector3{-side, 0.0f, 0.0f});
        }
        // In planks across, so that the deck has corners in the middle to sag.
        constexpr int kPlanks = 6;
        for (int plank = 0; plank < kPlanks; ++plank)
        {
            const float t0 = static_cast<float>(plank) / kPlanks, t1 = static_cast<float>(plank + 1) / kPlanks;
            const Vector3 a0 = lowered(inner(a, -1.0f)), a1 = lowered(inner(a, 1.0f));
            const Vector3 b0 = lowered(inner(b, -1.0f)), b1 = lowered(inner(b, 1.0f));
            const Vector3 color = plank % 2 == 0 ? style.deckColor : style.deckColor * 0.95f;
            Quad(mesh, Lerp(a0, a1, t0), Lerp(a0, a1, t1), Lerp(b0, b1, t1), Lerp(b0, b1, t0), color, Vector3::Up());
        }
    }
    Quad(mesh, gunwale(stern, -1.0f), gunwale(stern, 1.0f), inner(stern, 1.0f), inner(stern, -1.0f), style.rimColor,
         Vector3::Up());
    Quad(mesh, inner(stern, -1.0f), inner(stern, 1.0f), lowered(inner(stern, 1.0f)), lowered(inner(stern, -1.0f)),
         style.innerColor, Vector3::Forward());
    return inside;
}

/// The "Laden" shape: the deck sags in the middle, the sides bulge out between keel and gunwale, and
/// what stands on the deck goes down with it. The rim and the keel stay where they are, so neighbouring
/// faces never part.
void AddLadenShape(MeshData& mesh, std::size_t insideFrom, std::size_t fittingsFrom, float maxHalfWidth)
{
    const float deck = kHullDeckHeight;
    auto sagAt = [&](const Vector3& p) {
        const float across = std::clamp(p.x / maxHalfWidth, -1.0f, 1.0f);
        const float along = std::clamp(p.z, -1.0f, 1.0f);
        return -0.16f * (1.0f - across * across) * (1.0f - along * along);
    };
    mesh.blendShapeDeltas.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    {
        const Vector3& p = mesh.vertices[i].position;
        Vector3 delta = Vector3::Zero();
        if (i < insideFrom)
        {
            // Most at mid-height, nothing at the keel or from the deck's height up to the gunwale.
            const float h = std::clamp((p.y + 1.0f) / (deck + 1.0f), 0.0f, 1.0f);
            delta.x = p.x * 0.06f * std::max(0.0f, std::sin(kPi * h));
        }
        else if (i < fittingsFrom)
        {
            // The walls blend from the still rim down to the sagging deck.
            const float toDeck = std::clamp((p.y - deck) / 0.1f, 0.0f, 1.0f);
            delta.y = sagAt(p) * (1.0f - toDeck);
        }
        else
        {
            delta.y = sagAt(Vector3{p.x, deck, p.z});
        }
        mesh.blendShapeDeltas[i] = delta;
    }
}

MeshData RescueHull()
{
    HullStyle style;
    // Flat stern at z = -0.92 (the outboard motor hangs behind it), pointed bow at z = 1.
    style.stations = {{-0.92f, 0.9f, 0.72f, -1.0f, 0.38f}, {-0.3f, 0.94f, 0.76f, -1.0f, 0.38f},
                      {0.3f, 0.92f, 0.72f, -1.0f, 0.38f},  {0.62f, 0.74f, 0.5f, -0.92f, 0.4f},
                      {0.85f, 0.42f, 0.2f, -0.72f, 0.44f}, {1.0f, 0.0f, 0.0f, -0.4f, 0.5f}};
    style.bands = {{0.45f, Rgb(0.86f, 0.86f, 0.88f)}, {0.72f, kWhite}, {0.9f, Rgb(0.22f, 0.45f, 0.86f)}, {1.0f, kWhite}};
    style.rimWidth = 0.1f;
    style.deadrise = 0.25f;
    style.rimColor = Rgb(0.9f, 0.92f, 0.95f);
    style.innerColor = Rgb(0.93f, 0.93f, 0.95f);
    style.deckColor = Rgb(0.98f, 0.92f, 0.8f);
    style.bottomColor = Rgb(0.8f, 0.8f, 0.82f);
    MeshData mesh;
    const std::size_t inside = BuildHull(mesh, style);
    const std::size_t fittings = mesh.vertices.size();
    // A little steering console ahead of the seats, with its windscreen.
    const float deck = kHullDeckHeight;
    AddBox(mesh, {-0.34f, deck, 0.38f}, {0.34f, 0.62f, 0.6f}, kWhite);
    AddBox(mesh, {-0.3f, 0.62f, 0.5f}, {0.3f, 0.86f, 0.53f}, kWindow);
    AddBox(mesh, {-0.36f, 0.6f, 0.36f}, {0.36f, 0.64f, 0.62f}, Rgb(0.22f, 0.45f, 0.86f));
    // The outboard motor behind the transom.
    AddBox(mesh, {-0.13f, 0.05f, -1.0f}, {0.13f, 0.62f, -0.92f}, kDarkMetal);
    AddBox(mesh, {-0.14f, 0.5f, -1.0f}, {0.14f, 0.7f, -0.9f}, kWhite);
    AddBox(mesh, {-0.04f, -0.75f, -0.98f}, {0.04f, 0.05f, -0.94f}, kDarkMetal);
    AddLadenShape(mesh, inside, fittings, 0.94f);
    return mesh;
}

MeshData ShipHull()
{
    HullStyle style;
    // A broad stern and a bow whose sheer rises: the home boat reads as a ship at any distance.
    style.stations = {{-1.0f, 0.92f, 0.84f, -1.0f, 0.34f}, {-0.6f, 0.95f, 0.88f, -1.0f, 0.34f},
                      {0.2f, 0.95f, 0.88f, -1.0f, 0.34f},  {0.55f, 0.86f, 0.72f, -0.98f, 0.38f},
                      {0.78f, 0.6f, 0.4f, -0.9f, 0.5f},    {0.93f, 0.26f, 0.1f, -0.72f, 0.66f},
                      {1.0f, 0.0f, 0.0f, -0.5f, 0.76f}};
    style.bands = {{0.22f, Rgb(0.3f, 0.3f, 0.34f)}, {0.3f, kWhite}, {0.66f, Rgb(0.9f, 0.92f, 0.95f)},
                   {0.8f, Rgb(0.42f, 0.46f, 0.56f)}, {1.0f, kWhite}};
    style.rimWidth = 0.07f;
    style.deadrise = 0.04f;
    style.rimColor = kWhite;
    style.innerColor = Rgb(0.9f, 0.91f, 0.93f);
    style.deckColor = Rgb(0.95f, 0.93f, 0.88f);
    style.bottomColor = Rgb(0.3f, 0.3f, 0.34f);
    MeshData mesh;
    const std::size_t inside = BuildHull(mesh, style);
    const std::size_t fittings = mesh.vertices.size();
    // Deck gear ahead of the seats and at the stern corners: a cargo hatch, a winch, bollards.
    const float deck = kHullDeckHeight;
    AddBox(mesh, {-0.32f, deck, 0.56f}, {0.32f, deck + 0.08f, 0.7f}, Rgb(0.7f, 0.72f, 0.78f));
    AddBox(mesh, {-0.28f, deck + 0.08f, 0.58f}, {0.28f, deck + 0.1f, 0.68f}, Rgb(0.85f, 0.87f, 0.9f));
    AddBox(mesh, {-0.12f, deck, 0.8f}, {0.12f, deck + 0.09f, 0.85f}, Rgb(0.35f, 0.36f, 0.4f));
    for (const float side : {-1.0f, 1.0f})
    {
        for (const float z : {-0.94f, 0.76f})
        {
            AddBox(mesh, {side * 0.8f - 0.025f, deck, z - 0.012f}, {side * 0.8f + 0.025f, deck + 0.07f, z + 0.012f},
                   Rgb(0.3f, 0.3f, 0.34f));
        }
    }
    AddLadenShape(mesh, inside, fittings, 0.95f);
    return mesh;
}

/// The home boat's superstructure, untinted: a white deckhouse with windows, the bridge, a red funnel
/// with a white band and a black top, a mast, and two orange lifeboats. Drawn on the stern half.
MeshData Deckhouse()
{
    MeshData mesh;
    const Vector3 paint = Rgb(0.97f, 0.97f, 0.98f);
    AddBox(mesh, {-0.8f, -1.0f, -0.9f}, {0.8f, -0.25f, 0.7f}, paint);
    for (int i = 0; i < 5; ++i)
    {
        const float z = -0.72f + 0.3f * static_cast<float>(i);
        AddBox(mesh, {-0.81f, -0.68f, z}, {0.81f, -0.46f, z + 0.16f}, kWindow);
    }
    AddBox(mesh, {-0.82f, -0.26f, -0.92f}, {0.82f, -0.2f, 0.72f}, Rgb(0.8f, 0.82f, 0.86f));
    AddBox(mesh, {-0.6f, -0.2f, -0.2f}, {0.6f, 0.3f, 0.6f}, paint);
    AddBox(mesh, {-0.56f, 0.0f, 0.55f}, {0.56f, 0.2f, 0.61f}, kWindow);
    AddBox(mesh, {-0.61f, 0.0f, -0.1f}, {0.61f, 0.2f, 0.45f}, kWindow);
    AddBox(mesh, {-0.68f, 0.3f, -0.26f}, {0.68f, 0.36f, 0.66f}, Rgb(0.8f, 0.82f, 0.86f));
    MeshData funnel;
    Lathe(funnel,
          {{0.0f, -0.2f, kRescueRed}, {0.24f, -0.2f, kRescueRed}, {0.24f, 0.32f, kWhite}, {0.24f, 0.46f, kRescueRed},
           {0.24f, 0.62f, Rgb(0.12f, 0.12f, 0.14f)}, {0.24f, 0.74f, Rgb(0.12f, 0.12f, 0.14f)},
           {0.0f, 0.74f, Rgb(0.12f, 0.12f, 0.14f)}},
          10);
    Append(mesh, funnel, {0.0f, 0.0f, -0.6f}, {1.0f, 1.0f, 1.15f});
    AddBox(mesh, {-0.035f, 0.36f, 0.16f}, {0.035f, 1.0f, 0.23f}, Rgb(0.85f, 0.86f, 0.9f));
    AddBox(mesh, {-0.34f, 0.78f, 0.17f}, {0.34f, 0.82f, 0.22f}, Rgb(0.85f, 0.86f, 0.9f));
    for (const float side : {-1.0f, 1.0f})
    {
        MeshData boat;
        Lathe(boat, {{0.0f, -1.0f, Rgb(1.0f, 0.55f, 0.15f)}, {0.8f, -0.6f, Rgb(1.0f, 0.55f, 0.15f)},
                     {1.0f, 0.4f, kWhite}, {0.0f, 0.7f, kWhite}},
              8);
        Append(mesh, boat, {side * 0.9f, -0.1f, -0.35f}, {0.1f, 0.09f, 0.36f});
    }
    return mesh;
}

// ---- Islands -----------------------------------------------------------------------------------

/// Sand with a grass top: a flat table (where the survivors stand, at y = 1) with an uneven lawn, a
/// beach that slopes down to the water line at y = 0 and darkens where it is wet, and a skirt below.
MeshData IslandMesh()
{
    MeshData mesh;
    constexpr int kSlices = 36;
    auto lawn = [](int i) {
        const float a = 2.0f * kPi * static_cast<float>(i % kSlices) / kSlices;
        return 0.56f + 0.06f * std::sin(3.0f * a + 0.4f) + 0.04f * std::sin(7.0f * a + 1.3f);
    };
    auto at = [](float radius, float y, int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSlices;
        return Vector3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    const std::vector<Ring> beach = {{0.76f, 1.0f, kSand}, {0.9f, 0.35f, kWetSand}, {0.99f, -0.2f, kWetSand},
                                     {1.0f, -1.0f, kWetSand}};
    for (int i = 0; i < kSlices; ++i)
    {
        const Vector3 grass = i % 2 == 0 ? kGrass : kGrass * 0.94f;
        Face(mesh, Vector3{0.0f, 1.0f, 0.0f}, at(lawn(i), 1.0f, i), at(lawn(i + 1), 1.0f, i + 1), grass, Vector3::Up());
        Quad(mesh, at(lawn(i), 1.0f, i), at(0.76f, 1.0f, i), at(0.76f, 1.0f, i + 1), at(lawn(i + 1), 1.0f, i + 1), kSand,
             Vector3::Up());
        for (std::size_t k = 0; k + 1 < beach.size(); ++k)
        {
            const Vector3 a = at(beach[k].radius, beach[k].y, i), b = at(beach[k + 1].radius, beach[k + 1].y, i);
            const Vector3 c = at(beach[k + 1].radius, beach[k + 1].y, i + 1), d = at(beach[k].radius, beach[k].y, i + 1);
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
        Append(mesh, segment, from, {1.0f, axis.magnitude(), 1.0f}, Quaternion::FromToRotation(Vector3::Up(), axis));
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
            auto rib = [&](int step) {
                const float t = static_cast<float>(step) / kSteps;
                return crown + out * (reach * t) + Vector3{0.0f, 0.22f * t - 0.5f * t * t, 0.0f};
            };
            auto width = [&](int step) {
                const float t = static_cast<float>(step) / kSteps;
                return 0.16f * std::sin(kPi * std::min(1.0f, 0.15f + t));
            };
            const Vector3 a = rib(s), b = rib(s + 1);
            const Vector3 fold{0.0f, -0.05f, 0.0f};
            Quad(mesh, a, b, b + side * width(s + 1) + fold, a + side * width(s) + fold, color, Vector3::Up());
            Quad(mesh, a, a - side * width(s) + fold, b - side * width(s + 1) + fold, b, color, Vector3::Up());
        }
    }
    for (int c = 0; c < 3; ++c)
    {
        const float angle = 2.0f * kPi * static_cast<float>(c) / 3.0f;
        Append(mesh, MeshLibrary::Sphere(6, 4, Rgb(0.45f, 0.3f, 0.16f)),
               crown + Vector3{0.07f * std::cos(angle), -0.07f, 0.07f * std::sin(angle)}, Vector3::One() * 0.065f);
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
        auto edge = [](int step) {
            const float t = static_cast<float>(step) / kSteps;
            return Vector3{-0.86f + 1.86f * t, 0.0f, 0.35f * std::sin(2.4f * t) * t};
        };
        const Vector3 a = edge(s), b = edge(s + 1);
        const Vector3 top{0.0f, 0.88f, 0.0f}, upper{0.0f, 0.64f, 0.0f}, lower{0.0f, 0.52f, 0.0f}, bottom{0.0f, 0.28f, 0.0f};
        const Vector3 facing{0.0f, 0.0f, 1.0f};
        Quad(mesh, a + upper, b + upper, b + top, a + top, kRescueRed, facing);
        Quad(mesh, a + lower, b + lower, b + upper, a + upper, kWhite, facing);
        Quad(mesh, a + bottom, b + bottom, b + lower, a + lower, kRescueRed, facing);
    }
    return mesh;
}

// ---- Survivors ---------------------------------------------------------------------------------
// Built in the figure's own units (feet at y = 0, 1.35 tall, facing +z) and fitted to -1..1 about the
// joint each part turns on, so a rig can draw a part on its joint's own object: the body stands on
// the origin (the feet), an arm hangs from it (the shoulder), a leg too (the hip). The survivor's rig
// draws each part at the half extents given to Fit here, so the parts meet again.

MeshData SurvivorBody()
{
    MeshData mesh;
    AddBox(mesh, {-0.14f, 0.47f, -0.1f}, {0.14f, 0.61f, 0.1f}, kShorts);
    // The life vest: wider at the shoulders, with a silver band and an orange collar.
    AddTaperedBox(mesh, 0.57f, 0.95f, 0.185f, 0.125f, 0.22f, 0.145f, kLifeVest);
    AddTaperedBox(mesh, 0.69f, 0.74f, 0.2f, 0.133f, 0.205f, 0.136f, Rgb(0.88f, 0.9f, 0.94f));
    AddBox(mesh, {-0.13f, 0.93f, -0.09f}, {0.13f, 0.99f, 0.09f}, kVestTrim);
    AddBox(mesh, {-0.05f, 0.97f, -0.05f}, {0.05f, 1.05f, 0.05f}, kSkin);
    // Head with a cap of hair and two dots of eyes.
    Append(mesh, MeshLibrary::Sphere(10, 6, kSkin), {0.0f, 1.17f, 0.0f}, Vector3::One() * 0.15f);
    MeshData hair = MeshLibrary::Sphere(10, 6, kHair);
    MeshData cap;
    for (std::size_t i = 0; i + 2 < hair.vertices.size(); i += 3)
    {
        // Keep the top and the back of the sphere: the face stays clear.
        const Vector3 centre = (hair.vertices[i].position + hair.vertices[i + 1].position + hair.vertices[i + 2].position) / 3.0f;
        if (centre.y > 0.25f || (centre.z < -0.2f && centre.y > -0.3f))
        {
            cap.vertices.insert(cap.vertices.end(), hair.vertices.begin() + static_cast<std::ptrdiff_t>(i),
                                hair.vertices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    Append(mesh, cap, {0.0f, 1.18f, -0.008f}, Vector3::One() * 0.158f);
    for (const float side : {-1.0f, 1.0f})
    {
        AddBox(mesh, {side * 0.055f - 0.017f, 1.17f, 0.13f}, {side * 0.055f + 0.017f, 1.215f, 0.152f}, kEyes);
    }
    Fit(mesh, Vector3::Zero(), {0.23f, 1.35f, 0.16f});
    return mesh;
}

/// An arm hanging from the shoulder (y = 0) to the hand (y = -1): a short sleeve, the arm, a hand.
MeshData SurvivorArm()
{
    MeshData mesh;
    Lathe(mesh, {{0.0f, -0.12f, kShirt}, {0.068f, -0.12f, kShirt}, {0.068f, 0.0f, kShirt}, {0.0f, 0.0f, kShirt}}, 6);
    MeshData arm;
    Lathe(arm, {{0.0f, -0.36f, kSkin}, {0.046f, -0.36f, kSkin}, {0.052f, -0.1f, kSkin}, {0.0f, -0.1f, kSkin}}, 6);
    Append(mesh, arm, Vector3::Zero(), Vector3::One());
    Append(mesh, MeshLibrary::Sphere(6, 4, kSkin), {0.0f, -0.375f, 0.0f}, Vector3::One() * 0.058f);
    Fit(mesh, Vector3::Zero(), {0.068f, 0.433f, 0.068f});
    return mesh;
}

/// A leg from the hip (y = 0) to the sole (y = -1), toes towards +z: shorts, the leg, a red shoe.
MeshData SurvivorLeg()
{
    MeshData mesh;
    Lathe(mesh, {{0.0f, -0.17f, kShorts}, {0.085f, -0.17f, kShorts}, {0.085f, 0.0f, kShorts}, {0.0f, 0.0f, kShorts}}, 6);
    MeshData leg;
    Lathe(leg, {{0.0f, -0.45f, kSkin}, {0.05f, -0.45f, kSkin}, {0.062f, -0.16f, kSkin}, {0.0f, -0.16f, kSkin}}, 6);
    Append(mesh, leg, Vector3::Zero(), Vector3::One());
    AddBox(mesh, {-0.065f, -0.5f, -0.07f}, {0.065f, -0.43f, 0.11f}, kShoes);
    Fit(mesh, Vector3::Zero(), {0.085f, 0.5f, 0.11f});
    return mesh;
}

MeshData SurvivorFigure()
{
    // The whole figure in one mesh, for tools and previews; the game draws the parts.
    MeshData mesh;
    Append(mesh, SurvivorBody(), Vector3::Zero(), {0.23f, 1.35f, 0.16f});
    for (const float side : {-1.0f, 1.0f})
    {
        Append(mesh, SurvivorArm(), {side * 0.26f, 0.93f, 0.0f}, {0.068f, 0.433f, 0.068f});
        Append(mesh, SurvivorLeg(), {side * 0.085f, 0.5f, 0.0f}, {0.085f, 0.5f, 0.11f});
    }
    Fit(mesh, {0.0f, 0.675f, 0.0f}, {0.33f, 0.675f, 0.16f});
    return mesh;
}

// ---- Pickups -----------------------------------------------------------------------------------

MeshData LifebuoyMesh()
{
    // A ring painted in eight segments, white and red by turns.
    MeshData mesh;
    constexpr int kSlices = 16;
    constexpr int kSides = 6;
    for (int i = 0; i < kSlices; ++i)
    {
        const Vector3 color = (i / 2) % 2 == 0 ? kWhite : kRescueRed;
        for (int j = 0; j < kSides; ++j)
        {
            auto at = [](int slice, int side) {
                const float a = 2.0f * kPi * static_cast<float>(slice) / kSlices;
                const float b = 2.0f * kPi * static_cast<float>(side) / kSides;
                const float r = 0.73f + 0.27f * std::cos(b);
                return Vector3{r * std::cos(a), std::sin(b), r * std::sin(a)};
            };
            const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / kSlices;
            const Vector3 tube{0.73f * std::cos(a), 0.0f, 0.73f * std::sin(a)};
            QuadFrom(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), color, tube);
        }
    }
    return mesh;
}

MeshData MineMesh()
{
    MeshData mesh;
    Lathe(mesh,
          {{0.0f, -0.66f, Rgb(0.2f, 0.22f, 0.27f)}, {0.45f, -0.5f, Rgb(0.22f, 0.24f, 0.29f)},
           {0.66f, -0.1f, kRescueRed}, {0.66f, 0.1f, Rgb(0.24f, 0.26f, 0.31f)}, {0.45f, 0.5f, Rgb(0.26f, 0.28f, 0.33f)},
           {0.0f, 0.66f, Rgb(0.26f, 0.28f, 0.33f)}},
          12, 0.9f);
    // Horns all round: the six axes and the eight corners.
    std::vector<Vector3> horns = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                horns.push_back(Vector3{x, y, z}.normalized());
    for (const Vector3& direction : horns)
    {
        MeshData horn;
        Lathe(horn, {{0.21f, 0.0f, Rgb(0.3f, 0.32f, 0.36f)}, {0.08f, 0.78f, Rgb(0.92f, 0.82f, 0.3f)},
                     {0.0f, 0.86f, Rgb(0.92f, 0.82f, 0.3f)}},
              5);
        Append(mesh, horn, direction * 0.55f, Vector3::One() * 0.52f, Quaternion::FromToRotation(Vector3::Up(), direction));
    }
    return mesh;
}

MeshData BarrelMesh()
{
    MeshData mesh;
    const Vector3 wood = kWhite;
    Lathe(mesh,
          {{0.0f, -1.0f, wood}, {0.8f, -1.0f, wood}, {0.9f, -0.5f, wood}, {0.95f, 0.0f, wood}, {0.9f, 0.5f, wood},
           {0.8f, 1.0f, Rgb(0.92f, 0.9f, 0.86f)}, {0.0f, 1.0f, wood}},
          12, 0.86f);
    // Iron hoops, standing just proud of the staves.
    for (const float y : {-0.72f, -0.12f, 0.48f})
    {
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
    Lathe(disc,
          {{0.0f, -0.5f, face}, {0.8f, -0.5f, rim}, {0.84f, -1.0f, rim}, {1.0f, -1.0f, rim}, {1.0f, 1.0f, rim},
           {0.84f, 1.0f, rim}, {0.8f, 0.5f, face}, {0.0f, 0.5f, face}},
          20);
    for (const float side : {-1.0f, 1.0f})
    {
        // A five-pointed star standing off the face.
        for (int p = 0; p < 10; ++p)
        {
            auto point = [](int index, float y) {
                const float a = 2.0f * kPi * static_cast<float>(index) / 10.0f + kPi * 0.5f;
                const float r = index % 2 == 0 ? 0.58f : 0.25f;
                return Vector3{r * std::cos(a), y, r * std::sin(a)};
            };
            const float low = side * 0.5f, high = side * 0.85f;
            Face(disc, Vector3{0.0f, high, 0.0f}, point(p, high), point(p + 1, high), kWhite, Vector3{0.0f, side, 0.0f});
            QuadFrom(disc, point(p, low), point(p + 1, low), point(p + 1, high), point(p, high), kWhite,
                     Vector3{0.0f, side * 0.7f, 0.0f});
        }
    }
    MeshData mesh;
    Append(mesh, disc, Vector3::Zero(), Vector3::One(), Quaternion::Euler(90.0f, 0.0f, 0.0f));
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
        auto at = [&](int index, float radius, float z) {
            const float a = 2.0f * kPi * static_cast<float>(index) / kSegments;
            return centre + Vector3{radius * std::cos(a), radius * std::sin(a), z};
        };
        const float outer = 0.2f, inner = 0.1f, t = 0.06f;
        Quad(mesh, at(i, inner, t), at(i, outer, t), at(i + 1, outer, t), at(i + 1, inner, t), kWhite, Vector3::Forward());
        Quad(mesh, at(i, inner, -t), at(i, outer, -t), at(i + 1, outer, -t), at(i + 1, inner, -t), kWhite, Vector3::Back());
        QuadFrom(mesh, at(i, outer, -t), at(i + 1, outer, -t), at(i + 1, outer, t), at(i, outer, t), Rgb(0.9f, 0.88f, 0.84f),
                 centre);
        const Vector3 into = at(i, inner, 0.0f) - centre;
        Quad(mesh, at(i, inner, -t), at(i + 1, inner, -t), at(i + 1, inner, t), at(i, inner, t), Rgb(0.8f, 0.78f, 0.74f),
             into * -1.0f);
    }
    AddBox(mesh, {-0.075f, 0.05f, -0.065f}, {0.075f, 0.11f, 0.065f}, Rgb(0.9f, 0.88f, 0.84f));
    AddBox(mesh, {-0.04f, -0.5f, -0.045f}, {0.04f, 0.1f, 0.045f}, kWhite);
    AddBox(mesh, {0.04f, -0.49f, -0.04f}, {0.17f, -0.41f, 0.04f}, kWhite);
    AddBox(mesh, {0.04f, -0.35f, -0.04f}, {0.13f, -0.28f, 0.04f}, kWhite);
    Fit(mesh, {0.0f, 0.0f, 0.0f}, {0.2f, 0.5f, 0.065f});
    return mesh;
}

MeshData CapsuleMesh()
{
    MeshData mesh;
    Append(mesh, MeshLibrary::Cylinder(16, kWhite), Vector3::Zero(), Vector3{1, 0.5f, 1});
    Append(mesh, MeshLibrary::Sphere(16, 8, kWhite), Vector3{0, 0.5f, 0}, Vector3{1, 0.5f, 1});
    Append(mesh, MeshLibrary::Sphere(16, 8, kWhite), Vector3{0, -0.5f, 0}, Vector3{1, 0.5f, 1});
    return mesh;
}
} // namespace

MeshData MeshLibrary::Box(const Vector3& color)
{
    MeshData mesh;
    const Vector3 p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    Quad(mesh, p[0], p[3], p[2], p[1], color, Vector3::Back());
    Quad(mesh, p[4], p[5], p[6], p[7], color, Vector3::Forward());
    Quad(mesh, p[0], p[4], p[7], p[3], color, Vector3::Left());
    Quad(mesh, p[1], p[2], p[6], p[5], color, Vector3::Right());
    Quad(mesh, p[3], p[7], p[6], p[2], color, Vector3::Up());
    Quad(mesh, p[0], p[1], p[5], p[4], color, Vector3::Down());
    return mesh;
}

MeshData MeshLibrary::Sphere(int slices, int stacks, const Vector3& color)
{
    MeshData mesh;
    auto point = [&](int i, int j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        return Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    for (int j = 0; j < stacks; ++j)
    {
        for (int i = 0; i < slices; ++i)
        {
            const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // Smooth normals: on a unit sphere the normal is the position.
            mesh.vertices.push_back({a, a, color});
            mesh.vertices.push_back({b, b, color});
            mesh.vertices.push_back({c, c, color});
            mesh.vertices.push_back({a, a, color});
            mesh.vertices.push_back({c, c, color});
            mesh.vertices.push_back({d, d, color});
        }
    }
    return mesh;
}

MeshData MeshLibrary::Cylinder(int slices, const Vector3& color)
{
    MeshData mesh;
    for (int i = 0; i < slices; ++i)
    {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(slices);
        const Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const Vector3 b0 = n0 + Vector3{0, -1, 0}, b1 = n1 + Vector3{0, -1, 0};
        const Vector3 t0 = n0 + Vector3{0, 1, 0}, t1 = n1 + Vector3{0, 1, 0};
        mesh.vertices.push_back({b0, n0, color});
        mesh.vertices.push_back({t0, n0, color});
        mesh.vertices.push_back({t1, n1, color});
        mesh.vertices.push_back({b0, n0, color});
        mesh.vertices.push_back({t1, n1, color});
        mesh.vertices.push_back({b1, n1, color});
        Face(mesh, Vector3{0, 1, 0}, t1, t0, color, Vector3::Up());
        Face(mesh, Vector3{0, -1, 0}, b0, b1, color, Vector3::Down());
    }
    return mesh;
}

const std::vector<std::string>& MeshLibrary::Names()
{
    static const std::vector<std::string> names = {
        "Hull",     "HomeHull",    "HomeDeckhouse", "Island",      "Palm",     "Rock",   "Bush",
        "Flag",     "Survivor",    "SurvivorBody",  "SurvivorArm", "SurvivorLeg", "Lifebuoy", "Mine",
        "Barrel",   "Coin",        "Key",           "Box",         "Sphere",   "Cylinder", "Capsule",
        "Fragment"};
    return names;
}

MeshData MeshLibrary::Make(const std::string& name)
{
    using Maker = MeshData (*)();
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {"Hull", RescueHull},
        {"HomeHull", ShipHull},
        {"HomeDeckhouse", Deckhouse},
        {"Island", IslandMesh},
        {"Palm", PalmMesh},
        {"Rock", RockMesh},
        {"Bush", BushMesh},
        {"Flag", FlagMesh},
        {"Survivor", SurvivorFigure},
        {"SurvivorBody", SurvivorBody},
        {"SurvivorArm", SurvivorArm},
        {"SurvivorLeg", SurvivorLeg},
        {"Lifebuoy", LifebuoyMesh},
        {"Mine", MineMesh},
        {"Barrel", BarrelMesh},
        {"Coin", CoinMesh},
        {"Key", KeyMesh},
        {"Capsule", CapsuleMesh},
        {"Sphere", [] { return Sphere(16, 10, kWhite); }},
        {"Fragment", [] { return Sphere(5, 3, kWhite); }},
        {"Cylinder", [] { return Cylinder(16, kWhite); }},
    };
    for (const auto& [known, make] : makers)
    {
        if (known == name)
        {
            return make();
        }
    }
    return Box(kWhite);
}

} // namespace Engine
