#pragma once
// The building blocks for meshes made by code: faces, quads, boxes, lathes, and fitting a part built in
// real units into the -1..1 cube that MeshLibrary meshes span. A program builds its own meshes with
// them and registers the makers with MeshLibrary::Register.
//
//   MeshData mesh;                                   // a cone on a plinth, in real units
//   AddBox(mesh, {-1, -1, -1}, {1, 0, 1}, Rgb(0.6f, 0.6f, 0.6f));
//   Lathe(mesh, {{0.0f, 0.0f, kWhite}, {1.0f, 0.0f, kWhite}, {0.0f, 1.0f, kWhite}}, 12);
//   Fit(mesh, {0, 0, 0}, {1, 1, 1});

#include "engine/math/Quaternion.h"
#include "engine/render/MeshLibrary.h"

#include <vector>

namespace Engine::MeshBuilders
{

inline constexpr float kPi = 3.14159265358979f;

/// A colour from its linear components.
constexpr Vector3 Rgb(float r, float g, float b)
{
    return Vector3{r, g, b};
}

/// Plain white, the colour of the shapes (a material colour then tints them whole).
inline constexpr Vector3 kWhite = Rgb(1.0f, 1.0f, 1.0f);

// ---- Building helpers (MeshLibrary.cpp) ---------------------------------------------------------

/// Appends a triangle whose flat normal points along `outward` (the renderer draws both faces, so the
/// normal only steers the light; every surface says which way it faces). Degenerate ones are skipped.
void Face(MeshData& mesh, const Vector3& a, Vector3 b, Vector3 c, const Vector3& color,
          const Vector3& outward);
/// A triangle facing away from `inside`, a point within the solid.
void FaceFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& color,
              const Vector3& inside);
/// The quad a-b-c-d as two triangles facing along `outward`.
void Quad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& color, const Vector3& outward);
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

} // namespace Engine::MeshBuilders
