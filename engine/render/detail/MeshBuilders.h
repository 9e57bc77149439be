#pragma once
// The building blocks behind MeshLibrary, shared by the files that make each family of meshes
// (boats, islands, figures, pickups). Internal to engine/render: callers outside use MeshLibrary.
//
//   MeshData mesh;                                   // a cone on a plinth, in real units
//   AddBox(mesh, {-1, -1, -1}, {1, 0, 1}, kStone);
//   Lathe(mesh, {{0.0f, 0.0f, kSand}, {1.0f, 0.0f, kSand}, {0.0f, 1.0f, kSand}}, 12);
//   Fit(mesh, {0, 0, 0}, {1, 1, 1});

#include "engine/math/Quaternion.h"
#include "engine/render/MeshLibrary.h"

#include <vector>

namespace Engine::MeshBuilders
{

inline constexpr float kPi = 3.14159265358979f;

/// A colour from its linear components.
constexpr Vector3 Rgb(float r, float g, float b) { return Vector3{r, g, b}; }

// The game's palette, in vertex colours (the material colour multiplies them).
inline constexpr Vector3 kWhite = Rgb(1.0f, 1.0f, 1.0f);
inline constexpr Vector3 kLifeVest = Rgb(1.0f, 0.84f, 0.12f);
inline constexpr Vector3 kVestTrim = Rgb(0.98f, 0.55f, 0.1f);
inline constexpr Vector3 kSkin = Rgb(0.96f, 0.78f, 0.62f);
inline constexpr Vector3 kShorts = Rgb(0.16f, 0.3f, 0.62f);
inline constexpr Vector3 kHair = Rgb(0.32f, 0.2f, 0.12f);
inline constexpr Vector3 kEyes = Rgb(0.12f, 0.1f, 0.1f);
inline constexpr Vector3 kShirt = Rgb(0.95f, 0.96f, 1.0f);
inline constexpr Vector3 kShoes = Rgb(0.9f, 0.28f, 0.22f);
inline constexpr Vector3 kRescueRed = Rgb(0.94f, 0.2f, 0.17f);
inline constexpr Vector3 kSand = Rgb(0.96f, 0.87f, 0.64f);
inline constexpr Vector3 kWetSand = Rgb(0.84f, 0.72f, 0.5f);
inline constexpr Vector3 kGrass = Rgb(0.42f, 0.74f, 0.32f);
inline constexpr Vector3 kLeaf = Rgb(0.3f, 0.66f, 0.26f);
inline constexpr Vector3 kBark = Rgb(0.58f, 0.4f, 0.24f);
inline constexpr Vector3 kStone = Rgb(0.64f, 0.65f, 0.68f);
inline constexpr Vector3 kWindow = Rgb(0.2f, 0.32f, 0.46f);
inline constexpr Vector3 kDarkMetal = Rgb(0.22f, 0.24f, 0.28f);

// ---- Building helpers (MeshLibrary.cpp) ---------------------------------------------------------

/// Appends a triangle whose flat normal points along `outward` (the renderer draws both faces, so the
/// normal only steers the light; every surface says which way it faces). Degenerate ones are skipped.
void Face(MeshData& mesh, const Vector3& a, Vector3 b, Vector3 c, const Vector3& color, const Vector3& outward);
/// A triangle facing away from `inside`, a point within the solid.
void FaceFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& color,
              const Vector3& inside);
/// The quad a-b-c-d as two triangles facing along `outward`.
void Quad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& color,
          const Vector3& outward);
/// The quad a-b-c-d as two triangles facing away from `inside`.
void QuadFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& color, const Vector3& inside);
/// Appends `part` scaled, turned and moved (in that order), so compound meshes are built from shapes.
void Append(MeshData& mesh, const MeshData& part, const Vector3& offset, const Vector3& scale,
            const Quaternion& rotation = Quaternion::Identity());
/// A box from `min` to `max` in one colour.
void AddBox(MeshData& mesh, const Vector3& min, const Vector3& max, const Vector3& color);
/// Maps a part built in real units into -1..1: `center` goes to 0 and `half` to 1.
void Fit(MeshData& mesh, const Vector3& center, const Vector3& half);

/// One ring of a lathe profile: radius and height; the band up to the next ring takes this colour.
struct Ring
{
    float radius;
    float y;
    Vector3 color;
};

/// A solid of revolution about y, profile from the bottom centre up the outside to the top centre.
/// `stripe` (optional) darkens every other slice, as planks or segments.
void Lathe(MeshData& mesh, const std::vector<Ring>& profile, int slices, float stripe = 1.0f);

// ---- Boats (MeshBoats.cpp) ----------------------------------------------------------------------

/// "Hull": the rescue boat, with its console, outboard motor and "Laden" blend shape.
MeshData RescueHull();
/// "HomeHull": the home boat's hull with its deck gear and "Laden" blend shape.
MeshData ShipHull();
/// "HomeDeckhouse": the home boat's superstructure, drawn on the stern half.
MeshData Deckhouse();

// ---- Islands (MeshIslands.cpp) ------------------------------------------------------------------

/// "Island": sand with a grass top; survivors stand at y = 1, the water line is at y = 0.
MeshData IslandMesh();
/// "Palm": a leaning trunk from the base at y = -1 and a crown of fronds.
MeshData PalmMesh();
/// "Rock": one lumpy grey stone.
MeshData RockMesh();
/// "Bush": three lumps of leaves.
MeshData BushMesh();
/// "Flag": a pole with a waving flag, marking a survivor waiting.
MeshData FlagMesh();

// ---- Figures (MeshFigures.cpp) ------------------------------------------------------------------

/// "SurvivorBody": feet at the origin; fitted to the half extents {0.23, 1.35, 0.16} the rig draws it at.
MeshData SurvivorBody();
/// "SurvivorArm": hangs from the shoulder at the origin; rig half extents {0.068, 0.433, 0.068}.
MeshData SurvivorArm();
/// "SurvivorLeg": hangs from the hip at the origin; rig half extents {0.085, 0.5, 0.11}.
MeshData SurvivorLeg();
/// "Survivor": the whole figure in one mesh, for tools and previews.
MeshData SurvivorFigure();
/// "Lifebuoy": a ring in white and red segments.
MeshData LifebuoyMesh();

// ---- Pickups (MeshPickups.cpp) ------------------------------------------------------------------

/// "Mine": a ball with horns all round.
MeshData MineMesh();
/// "Barrel": staves and iron hoops.
MeshData BarrelMesh();
/// "Coin": facing +z, with an embossed star on both faces.
MeshData CoinMesh();
/// "Key": standing up, flat along z.
MeshData KeyMesh();

} // namespace Engine::MeshBuilders
