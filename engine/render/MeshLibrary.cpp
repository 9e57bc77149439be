/*
 * Builds triangle lists in code and finds mesh makers by name. The low-level helpers append to a
 * caller's mesh or rescale it, with quads, boxes and lathes breaking down into single triangles or
 * transformed copies. Above them sit the basic solids, and a lookup that tries registered makers
 * first, built-in shapes second and a white box last. Registered makers live in one unlocked list
 * for the whole process, so registration and lookup belong on one thread.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshBuilders.h"

#include <cmath>
#include <utility>

namespace Engine
{
namespace MeshBuilders
{
// Only the sign of the dot product with outward counts, so outward need not be unit length and the
// corners may come in either winding. Swapping b and c, taken by value for this, keeps the winding
// in step with the flipped normal.
void Face(MeshData& mesh, const Vector3& a, Vector3 b, Vector3 c, const Vector3& color,
          const Vector3& outward)
{
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.Length();
    // A collapsed triangle has no direction to normalise. Lathe relies on this: where a ring has
    // radius 0, one triangle of each quad touching it vanishes here.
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

void FaceFrom(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& color,
              const Vector3& inside)
{
    Face(mesh, a, b, c, color, (a + b + c) / 3.0f - inside);
}

// Splits along the a-c diagonal, so the corners must be given in order around the edge.
void Quad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& color, const Vector3& outward)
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

// Only vertices are carried over, so blend shape deltas are to be filled in once the mesh is
// complete. part must not be mesh itself, because growing the vector would invalidate the loop. No
// scale component may be zero, since normals are divided by it.
void Append(MeshData& mesh, const MeshData& part, const Vector3& offset, const Vector3& scale,
            const Quaternion& rotation)
{
    for (MeshVertex vertex : part.vertices)
    {
        vertex.position = rotation * Vector3::Scale(vertex.position, scale) + offset;
        // Normals take the inverse scale, so that squashed shapes still light correctly.
        const Vector3 n = rotation * Vector3{vertex.normal.x / scale.x, vertex.normal.y / scale.y,
                                             vertex.normal.z / scale.z};
        const float length = n.Length();
        vertex.normal = length > 1e-8f ? n / length : Vector3::Up();
        mesh.vertices.push_back(vertex);
    }
}

// The unit box spans -1..1, so half the size is the scale: min (-1, -1, -1) and max (1, 0, 1) give
// centre (0, -0.5, 0) and scale (1, 0.5, 1).
void AddBox(MeshData& mesh, const Vector3& min, const Vector3& max, const Vector3& color)
{
    Append(mesh, MeshLibrary::Box(color), (min + max) * 0.5f, (max - min) * 0.5f);
}

void Fit(MeshData& mesh, const Vector3& center, const Vector3& half)
{
    for (MeshVertex& vertex : mesh.vertices)
    {
        const Vector3 p = vertex.position - center;
        vertex.position = {p.x / half.x, p.y / half.y, p.z / half.z};
        // Positions are divided by half, so the inverse scale that normals need is a product with
        // it.
        const Vector3 n{vertex.normal.x * half.x, vertex.normal.y * half.y, vertex.normal.z * half.z};
        vertex.normal = n.Normalized();
    }
}

// The profile's direction decides which way faces point: listed from bottom to top, the outer wall
// faces out, and a first ring of radius 0 closes the bottom facing down. Reversed, the normals
// would point inward.
void Lathe(MeshData& mesh, const std::vector<Ring>& profile, int slices, float stripe)
{
    auto at = [&](const Ring& ring, int slice)
    {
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

} // namespace MeshBuilders

using namespace MeshBuilders;

namespace
{
// Squashes the cylinder to y -0.5..0.5 and centres a flattened sphere on each end, reaching y -1
// and 1. With bounds twice as tall as wide, such as (0.5, 1, 0.5), the ends come out round.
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
    const Vector3 p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                          {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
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
    auto point = [&](int i, int j)
    {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        return Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    // Rows run from the top pole down. Zero-area triangles at the poles are kept, so the count is
    // always slices * stacks * 6: 16 by 10 gives 960 vertices.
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

// Neighbouring slices share radial normals along their common edge, so the wall looks round, while
// the caps go through Face for flat normals, leaving a crisp rim.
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

namespace
{
using NamedMaker = std::pair<std::string, MeshLibrary::Maker>;

// A local static is built on first use, so makers can be registered even during the static
// initialisation of other files.
std::vector<NamedMaker>& Registered()
{
    static std::vector<NamedMaker> makers;
    return makers;
}

const std::vector<NamedMaker>& Shapes()
{
    static const std::vector<NamedMaker> shapes = {
        {"Box", [] { return MeshLibrary::Box(kWhite); }},
        {"Sphere", [] { return MeshLibrary::Sphere(16, 10, kWhite); }},
        {"Cylinder", [] { return MeshLibrary::Cylinder(16, kWhite); }},
        {"Capsule", CapsuleMesh},
        {"Fragment", [] { return MeshLibrary::Sphere(5, 3, kWhite); }},
    };
    return shapes;
}

const MeshLibrary::Maker* Find(const std::vector<NamedMaker>& makers, const std::string& name)
{
    for (const auto& [known, make] : makers)
    {
        if (known == name)
        {
            return &make;
        }
    }
    return nullptr;
}
} // namespace

// Replaces in place, so a name keeps its position in Names. make must hold a callable, as Make
// invokes it without a check.
void MeshLibrary::Register(const std::string& name, Maker make)
{
    for (auto& [known, existing] : Registered())
    {
        if (known == name)
        {
            existing = std::move(make);
            return;
        }
    }
    Registered().emplace_back(name, std::move(make));
}

std::vector<std::string> MeshLibrary::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, make] : Registered())
    {
        names.push_back(name);
    }
    for (const auto& [name, make] : Shapes())
    {
        // Skips shapes hidden by a registered mesh, so no name is listed twice.
        if (Find(Registered(), name) == nullptr)
        {
            names.push_back(name);
        }
    }
    return names;
}

// A maker runs while still stored in the table, so it must not call Register. One that replaces a
// shape and builds on it should call MeshLibrary::Box or the like, since Make with its own name
// would recurse without end.
MeshData MeshLibrary::Make(const std::string& name)
{
    if (const Maker* make = Find(Registered(), name))
    {
        return (*make)();
    }
    if (const Maker* make = Find(Shapes(), name))
    {
        return (*make)();
    }
    return Box(kWhite);
}

} // namespace Engine
