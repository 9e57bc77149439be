#include "engine/render/MeshLibrary.h"

#include <cmath>

namespace Engine
{
namespace
{
constexpr float kPi = 3.14159265358979f;

void Triangle(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& color)
{
    // Flat normal from the winding; the renderer draws both faces, so winding only steers light.
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.magnitude();
    normal = length > 1e-8f ? normal / length : Vector3::Up();
    mesh.vertices.push_back({a, normal, color});
    mesh.vertices.push_back({b, normal, color});
    mesh.vertices.push_back({c, normal, color});
}

void Quad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& color)
{
    Triangle(mesh, a, b, c, color);
    Triangle(mesh, a, c, d, color);
}

// Appends `part` moved and scaled, so compound meshes are built from the unit shapes.
void Append(MeshData& mesh, const MeshData& part, const Vector3& offset, const Vector3& scale)
{
    for (MeshVertex vertex : part.vertices)
    {
        vertex.position = Vector3{vertex.position.x * scale.x, vertex.position.y * scale.y, vertex.position.z * scale.z} + offset;
        Vector3 n{vertex.normal.x / scale.x, vertex.normal.y / scale.y, vertex.normal.z / scale.z};
        const float length = n.magnitude();
        vertex.normal = length > 1e-8f ? n / length : Vector3::Up();
        mesh.vertices.push_back(vertex);
    }
}

// A box whose front (+Z) narrows to a point: the bow of a boat.
MeshData Hull(const Vector3& color, const Vector3& deck)
{
    MeshData mesh;
    const float bow = 1.0f, shoulder = 0.35f;
    const Vector3 bl{-1, -1, -1}, br{1, -1, -1}, tl{-1, 1, -1}, tr{1, 1, -1};                // stern
    const Vector3 sbl{-0.8f, -1, shoulder}, sbr{0.8f, -1, shoulder};                          // bottom shoulders
    const Vector3 stl{-1, 1, shoulder}, str{1, 1, shoulder};                                  // top shoulders
    const Vector3 nb{0, -1, bow * 0.8f}, nt{0, 1, bow};                                       // bow tip
    Quad(mesh, bl, tl, tr, br, color);          // stern
    Quad(mesh, bl, sbl, stl, tl, color);        // left side
    Quad(mesh, br, tr, str, sbr, color);        // right side
    Quad(mesh, sbl, nb, nt, stl, color);        // left bow
    Quad(mesh, sbr, str, nt, nb, color);        // right bow
    Quad(mesh, bl, br, sbr, sbl, color);        // bottom
    Triangle(mesh, sbl, sbr, nb, color);
    Quad(mesh, tl, stl, str, tr, deck);         // deck
    Triangle(mesh, stl, nt, str, deck);
    return mesh;
}
} // namespace

MeshData MeshLibrary::Box(const Vector3& color)
{
    MeshData mesh;
    const Vector3 p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    Quad(mesh, p[0], p[3], p[2], p[1], color); // -Z
    Quad(mesh, p[4], p[5], p[6], p[7], color); // +Z
    Quad(mesh, p[0], p[4], p[7], p[3], color); // -X
    Quad(mesh, p[1], p[2], p[6], p[5], color); // +X
    Quad(mesh, p[3], p[7], p[6], p[2], color); // +Y
    Quad(mesh, p[0], p[1], p[5], p[4], color); // -Y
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
        Triangle(mesh, Vector3{0, 1, 0}, t1, t0, color);
        Triangle(mesh, Vector3{0, -1, 0}, b0, b1, color);
    }
    return mesh;
}

MeshData MeshLibrary::Make(const std::string& name)
{
    const Vector3 white = Vector3::One();
    if (name == "Sphere" || name == "Fragment")
    {
        return name == "Sphere" ? Sphere(16, 10, white) : Sphere(5, 3, white);
    }
    if (name == "Capsule")
    {
        MeshData mesh;
        Append(mesh, Cylinder(16, white), Vector3::Zero(), Vector3{1, 0.5f, 1});
        Append(mesh, Sphere(16, 8, white), Vector3{0, 0.5f, 0}, Vector3{1, 0.5f, 1});
        Append(mesh, Sphere(16, 8, white), Vector3{0, -0.5f, 0}, Vector3{1, 0.5f, 1});
        return mesh;
    }
    if (name == "Hull" || name == "HomeHull")
    {
        return Hull(white, Vector3{0.85f, 0.78f, 0.65f});
    }
    if (name == "Island")
    {
        // A low sand dome with a green top: flattened cylinder, a grass cap above it.
        MeshData mesh;
        Append(mesh, Cylinder(28, Vector3{0.93f, 0.84f, 0.6f}), Vector3{0, -0.4f, 0}, Vector3{1, 0.6f, 1});
        Append(mesh, Sphere(24, 8, Vector3{0.35f, 0.68f, 0.3f}), Vector3{0, 0.2f, 0}, Vector3{0.7f, 0.8f, 0.7f});
        return mesh;
    }
    if (name == "Survivor")
    {
        MeshData mesh;
        Append(mesh, Cylinder(12, white), Vector3{0, -0.3f, 0}, Vector3{0.75f, 0.55f, 0.75f});
        Append(mesh, Sphere(12, 6, white), Vector3{0, -0.85f, 0}, Vector3{0.75f, 0.15f, 0.75f});
        Append(mesh, Sphere(12, 8, Vector3{1.0f, 0.85f, 0.7f}), Vector3{0, 0.6f, 0}, Vector3{0.55f, 0.4f, 0.55f});
        return mesh;
    }
    if (name == "Lifebuoy")
    {
        // A ring of short segments, alternating white and the material colour.
        MeshData mesh;
        const int segments = 12;
        for (int i = 0; i < segments; ++i)
        {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const Vector3 centre{0.73f * std::cos(angle), 0, 0.73f * std::sin(angle)};
            const Vector3 color = i % 2 == 0 ? white : Vector3{1.0f, 0.75f, 0.75f};
            Append(mesh, Sphere(8, 5, color), centre, Vector3{0.27f, 0.9f, 0.27f});
        }
        return mesh;
    }
    if (name == "Mine")
    {
        MeshData mesh;
        Append(mesh, Sphere(14, 8, white), Vector3::Zero(), Vector3::One() * 0.75f);
        const Vector3 spikes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vector3& direction : spikes)
        {
            const Vector3 size{direction.x != 0 ? 0.25f : 0.08f, direction.y != 0 ? 0.25f : 0.08f,
                               direction.z != 0 ? 0.25f : 0.08f};
            Append(mesh, Box(Vector3::One() * 0.6f), direction * 0.75f, size);
        }
        return mesh;
    }
    if (name == "Barrel" || name == "Coin" || name == "Cylinder")
    {
        return Cylinder(name == "Coin" ? 20 : 16, white);
    }
    if (name == "Key")
    {
        MeshData mesh;
        Append(mesh, Box(white), Vector3{0, 0, -0.2f}, Vector3{0.12f, 0.12f, 0.8f});
        Append(mesh, Cylinder(12, white), Vector3{0, 0, 0.7f}, Vector3{0.3f, 0.12f, 0.3f});
        Append(mesh, Box(white), Vector3{0.15f, 0, -0.85f}, Vector3{0.15f, 0.12f, 0.1f});
        return mesh;
    }
    return Box(white);
}

} // namespace Engine
