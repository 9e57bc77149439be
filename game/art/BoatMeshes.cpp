#include "game/art/GameMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Orvane::Art
{
namespace
{
/// One cross-section of a hull: half widths at the gunwale and at the chine, keel and gunwale heights.
struct Station
{
    float z;
    float gunwale;
    float chine;
    float keel;
    float rim;
};

/// Side paint from the chine (0) up to the gunwale (1); a patterned band takes the hull's pattern.
struct Band
{
    float to;
    Vector3 color;
    bool patterned = false;
};

struct HullStyle
{
    std::vector<Station> stations; // stern to bow; the last has zero width (the stem)
    std::vector<Band> bands;
    float rimWidth;
    float deadrise; // how much higher the chine is than the keel
    Vector3 rimColor, innerColor, deckColor, bottomColor;
    HullPattern pattern = HullPattern::Plain;
    Vector3 patternColor;
};

Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 ToRgb(const Engine::Color& color)
{
    return Rgb(color.r, color.g, color.b);
}

float Fraction(float x)
{
    return x - std::floor(x);
}

/// Whether the pattern's colour covers the point at `along` (z in mesh units, stern to bow) and `up`
/// (0 at the chine, 1 at the gunwale) on `side` (-1 port, 1 starboard).
bool PatternCovers(HullPattern pattern, float along, float up, float side)
{
    switch (pattern)
    {
    case HullPattern::Plain:
        return false;
    case HullPattern::TwinStripes:
        return (up > 0.52f && up < 0.58f) || (up > 0.63f && up < 0.69f);
    case HullPattern::Camo:
    {
        // Two crossing waves make blotches that differ from side to side, like a real paint job.
        const float blotch = std::sin(along * 7.3f + side * 1.7f) * std::sin(up * 9.0f + along * 3.1f) +
                             0.6f * std::sin(along * 12.7f - up * 6.1f + side);
        return blotch > 0.45f;
    }
    case HullPattern::Tiger:
    {
        // Slanted bands leaning back from the bow, with a little wobble so they read as painted.
        const float band = Fraction(along * 2.6f - up * 0.9f + 0.06f * std::sin(up * 14.0f + along * 5.0f));
        return band < 0.28f;
    }
    case HullPattern::Checker:
    {
        const int cell = static_cast<int>(std::floor(along * 4.0f)) + static_cast<int>(std::floor(up * 5.0f));
        return cell % 2 != 0;
    }
    }
    return false;
}

/// The deck's share of the pattern, seen from above: `across` runs 0..1 from port to starboard.
bool DeckPatternCovers(HullPattern pattern, float along, float across)
{
    if (pattern == HullPattern::TwinStripes)
    {
        // Racing stripes down the middle of the deck.
        const float offCentre = std::fabs(across - 0.5f);
        return offCentre > 0.05f && offCentre < 0.13f;
    }
    return PatternCovers(pattern, along, across, 1.0f);
}

/// One deck plank from a0-a1 (sternward edge) to b1-b0 (the next station), in cells along it when
/// the hull has a pattern.
void AddDeckPlank(MeshData& mesh, const HullStyle& style, Vector3 a0, Vector3 a1, Vector3 b1, Vector3 b0,
                  const Vector3& color, float across)
{
    if (style.pattern == HullPattern::Plain)
    {
        Quad(mesh, a0, a1, b1, b0, color, Vector3::Up());
        return;
    }
    constexpr int kAlong = 8;
    for (int i = 0; i < kAlong; ++i)
    {
        const float u0 = static_cast<float>(i) / kAlong, u1 = static_cast<float>(i + 1) / kAlong;
        const Vector3 p0 = Lerp(a0, b0, u0), p1 = Lerp(a1, b1, u0);
        const Vector3 q0 = Lerp(a0, b0, u1), q1 = Lerp(a1, b1, u1);
        const float along = (p0.z + q1.z) * 0.5f;
        // The pattern on the planks is the paint's colour toned down, so the deck stays a deck.
        const Vector3 cell =
            DeckPatternCovers(style.pattern, along, across) ? Lerp(color, style.patternColor, 0.85f) : color;
        Quad(mesh, p0, p1, q1, q0, cell, Vector3::Up());
    }
}

/// One band of a side between two stations: a single quad when plain, else a grid of cells, each in
/// the band's colour or the pattern's (flat cells keep the low-poly look).
void AddSideBand(MeshData& mesh, const HullStyle& style, const Band& band, float from, Vector3 a0, Vector3 a1,
                 Vector3 b0, Vector3 b1, const Vector3& outward, float side)
{
    // a0 and a1 are the chine and the gunwale at the sternward station, b0 and b1 at the next one;
    // `from` and band.to place the band between chine (0) and gunwale (1).
    auto at = [&](float u, float v)
    {
        const Vector3 lower = a0 + (b0 - a0) * u;
        const Vector3 upper = a1 + (b1 - a1) * u;
        return lower + (upper - lower) * v;
    };
    if (!band.patterned || style.pattern == HullPattern::Plain)
    {
        Quad(mesh, at(0.0f, from), at(0.0f, band.to), at(1.0f, band.to), at(1.0f, from), band.color, outward);
        return;
    }
    constexpr int kAlong = 8;
    const int upCells = std::max(1, static_cast<int>(std::ceil((band.to - from) / 0.045f)));
    for (int i = 0; i < kAlong; ++i)
    {
        const float u0 = static_cast<float>(i) / kAlong, u1 = static_cast<float>(i + 1) / kAlong;
        for (int j = 0; j < upCells; ++j)
        {
            const float v0 = from + (band.to - from) * static_cast<float>(j) / static_cast<float>(upCells);
            const float v1 =
                from + (band.to - from) * static_cast<float>(j + 1) / static_cast<float>(upCells);
            const Vector3 centre = at((u0 + u1) * 0.5f, (v0 + v1) * 0.5f);
            const Vector3 color = PatternCovers(style.pattern, centre.z, (v0 + v1) * 0.5f, side)
                                      ? style.patternColor
                                      : band.color;
            Quad(mesh, at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0), color, outward);
        }
    }
}

/// The outside of the hull (bottom, sides, transom), then the rim, the inner walls and the deck; the
/// index at which the inside starts is returned, because the two deform differently under load.
std::size_t BuildHull(MeshData& mesh, const HullStyle& style)
{
    const std::vector<Station>& s = style.stations;
    const float deck = kHullDeckHeight;
    auto keel = [&](const Station& st) { return Vector3{0.0f, st.keel, st.z}; };
    auto chine = [&](const Station& st, float side) {
        return Vector3{side * st.chine, st.keel + style.deadrise, st.z};
    };
    auto gunwale = [&](const Station& st, float side) { return Vector3{side * st.gunwale, st.rim, st.z}; };
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
    {
        const Station& a = s[k];
        const Station& b = s[k + 1];
        for (const float side : {-1.0f, 1.0f})
        {
            const Vector3 out{side, 0.0f, 0.0f};
            Quad(mesh, keel(a), chine(a, side), chine(b, side), keel(b), style.bottomColor,
                 out + Vector3{0, -2, 0});
            float from = 0.0f;
            for (const Band& band : style.bands)
            {
                AddSideBand(mesh, style, band, from, chine(a, side), gunwale(a, side), chine(b, side),
                            gunwale(b, side), out, side);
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
             Lerp(chine(stern, 1.0f), gunwale(stern, 1.0f), band.to),
             Lerp(chine(stern, 1.0f), gunwale(stern, 1.0f), from), band.color, back);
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
            Quad(mesh, gunwale(a, side), gunwale(b, side), inner(b, side), inner(a, side), style.rimColor,
                 Vector3::Up());
            Quad(mesh, inner(a, side), inner(b, side), lowered(inner(b, side)), lowered(inner(a, side)),
                 style.innerColor, Vector3{-side, 0.0f, 0.0f});
        }
        // In planks across, so that the deck has corners in the middle to sag.
        constexpr int kPlanks = 6;
        for (int plank = 0; plank < kPlanks; ++plank)
        {
            const float t0 = static_cast<float>(plank) / kPlanks,
                        t1 = static_cast<float>(plank + 1) / kPlanks;
            const Vector3 a0 = lowered(inner(a, -1.0f)), a1 = lowered(inner(a, 1.0f));
            const Vector3 b0 = lowered(inner(b, -1.0f)), b1 = lowered(inner(b, 1.0f));
            const Vector3 color = plank % 2 == 0 ? style.deckColor : style.deckColor * 0.95f;
            AddDeckPlank(mesh, style, Lerp(a0, a1, t0), Lerp(a0, a1, t1), Lerp(b0, b1, t1), Lerp(b0, b1, t0),
                         color, (t0 + t1) * 0.5f);
        }
    }
    Quad(mesh, gunwale(stern, -1.0f), gunwale(stern, 1.0f), inner(stern, 1.0f), inner(stern, -1.0f),
         style.rimColor, Vector3::Up());
    Quad(mesh, inner(stern, -1.0f), inner(stern, 1.0f), lowered(inner(stern, 1.0f)),
         lowered(inner(stern, -1.0f)), style.innerColor, Vector3::Forward());
    return inside;
}

/// The "Laden" shape: the deck sags in the middle, the sides bulge out between keel and gunwale, and
/// what stands on the deck goes down with it. The rim and the keel stay where they are, so neighbouring
/// faces never part.
void AddLadenShape(MeshData& mesh, std::size_t insideFrom, std::size_t fittingsFrom, float maxHalfWidth)
{
    const float deck = kHullDeckHeight;
    auto sagAt = [&](const Vector3& p)
    {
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
} // namespace

MeshData PaintedRescueHull(const HullLook& look)
{
    HullStyle style;
    // Flat stern at z = -0.92 (the outboard motor hangs behind it), pointed bow at z = 1.
    style.stations = {{-0.92f, 0.9f, 0.72f, -1.0f, 0.38f}, {-0.3f, 0.94f, 0.76f, -1.0f, 0.38f},
                      {0.3f, 0.92f, 0.72f, -1.0f, 0.38f},  {0.62f, 0.74f, 0.5f, -0.92f, 0.4f},
                      {0.85f, 0.42f, 0.2f, -0.72f, 0.44f}, {1.0f, 0.0f, 0.0f, -0.4f, 0.5f}};
    const Vector3 sides = ToRgb(look.sides);
    const Vector3 stripe = ToRgb(look.stripe);
    style.bands = {
        {0.45f, ToRgb(look.waterline), true}, {0.72f, sides, true}, {0.9f, stripe}, {1.0f, sides, true}};
    style.rimWidth = 0.1f;
    style.deadrise = 0.25f;
    style.rimColor = ToRgb(look.rim);
    style.innerColor = Rgb(0.93f, 0.93f, 0.95f);
    style.deckColor = ToRgb(look.deck);
    style.bottomColor = ToRgb(look.bottom);
    style.pattern = look.pattern;
    style.patternColor = ToRgb(look.patternColor);
    MeshData mesh;
    const std::size_t inside = BuildHull(mesh, style);
    const std::size_t fittings = mesh.vertices.size();
    // A little steering console ahead of the seats, with its windscreen.
    const float deck = kHullDeckHeight;
    AddBox(mesh, {-0.34f, deck, 0.38f}, {0.34f, 0.62f, 0.6f}, kWhite);
    AddBox(mesh, {-0.3f, 0.62f, 0.5f}, {0.3f, 0.86f, 0.53f}, kWindow);
    AddBox(mesh, {-0.36f, 0.6f, 0.36f}, {0.36f, 0.64f, 0.62f}, stripe);
    // The outboard motor behind the transom.
    AddBox(mesh, {-0.13f, 0.05f, -1.0f}, {0.13f, 0.62f, -0.92f}, kDarkMetal);
    AddBox(mesh, {-0.14f, 0.5f, -1.0f}, {0.14f, 0.7f, -0.9f}, kWhite);
    AddBox(mesh, {-0.04f, -0.75f, -0.98f}, {0.04f, 0.05f, -0.94f}, kDarkMetal);
    AddLadenShape(mesh, inside, fittings, 0.94f);
    return mesh;
}

MeshData RescueHull()
{
    return PaintedRescueHull(HullLook{});
}

MeshData ShipHull()
{
    HullStyle style;
    // A broad stern and a bow whose sheer rises: the home boat reads as a ship at any distance.
    style.stations = {{-1.0f, 0.92f, 0.84f, -1.0f, 0.34f}, {-0.6f, 0.95f, 0.88f, -1.0f, 0.34f},
                      {0.2f, 0.95f, 0.88f, -1.0f, 0.34f},  {0.55f, 0.86f, 0.72f, -0.98f, 0.38f},
                      {0.78f, 0.6f, 0.4f, -0.9f, 0.5f},    {0.93f, 0.26f, 0.1f, -0.72f, 0.66f},
                      {1.0f, 0.0f, 0.0f, -0.5f, 0.76f}};
    style.bands = {{0.22f, Rgb(0.3f, 0.3f, 0.34f)},
                   {0.3f, kWhite},
                   {0.66f, Rgb(0.9f, 0.92f, 0.95f)},
                   {0.8f, Rgb(0.42f, 0.46f, 0.56f)},
                   {1.0f, kWhite}};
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
            AddBox(mesh, {side * 0.8f - 0.025f, deck, z - 0.012f},
                   {side * 0.8f + 0.025f, deck + 0.07f, z + 0.012f}, Rgb(0.3f, 0.3f, 0.34f));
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
          {{0.0f, -0.2f, kRescueRed},
           {0.24f, -0.2f, kRescueRed},
           {0.24f, 0.32f, kWhite},
           {0.24f, 0.46f, kRescueRed},
           {0.24f, 0.62f, Rgb(0.12f, 0.12f, 0.14f)},
           {0.24f, 0.74f, Rgb(0.12f, 0.12f, 0.14f)},
           {0.0f, 0.74f, Rgb(0.12f, 0.12f, 0.14f)}},
          10);
    Append(mesh, funnel, {0.0f, 0.0f, -0.6f}, {1.0f, 1.0f, 1.15f});
    AddBox(mesh, {-0.035f, 0.36f, 0.16f}, {0.035f, 1.0f, 0.23f}, Rgb(0.85f, 0.86f, 0.9f));
    AddBox(mesh, {-0.34f, 0.78f, 0.17f}, {0.34f, 0.82f, 0.22f}, Rgb(0.85f, 0.86f, 0.9f));
    for (const float side : {-1.0f, 1.0f})
    {
        MeshData boat;
        Lathe(boat,
              {{0.0f, -1.0f, Rgb(1.0f, 0.55f, 0.15f)},
               {0.8f, -0.6f, Rgb(1.0f, 0.55f, 0.15f)},
               {1.0f, 0.4f, kWhite},
               {0.0f, 0.7f, kWhite}},
              8);
        Append(mesh, boat, {side * 0.9f, -0.1f, -0.35f}, {0.1f, 0.09f, 0.36f});
    }
    return mesh;
}

} // namespace Orvane::Art
