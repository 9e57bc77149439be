#include "game/art/GameMeshes.h"

namespace Orvane::Art
{
MeshData CurrentStreakMesh()
{
    // A slim streak of foam flat on the water, pointed at both ends and fuller towards its head, so a
    // row of them reads as water running that way.
    MeshData mesh;
    const Vector3 foam = kWhite;
    const Vector3 tail{0.0f, 0.0f, -1.0f}, head{0.0f, 0.0f, 1.0f};
    const Vector3 leftMid{-0.55f, 0.0f, -0.1f}, rightMid{0.55f, 0.0f, -0.1f};
    const Vector3 leftFull{-1.0f, 0.0f, 0.45f}, rightFull{1.0f, 0.0f, 0.45f};
    Face(mesh, tail, leftMid, rightMid, foam, Vector3::Up());
    Quad(mesh, leftMid, leftFull, rightFull, rightMid, foam, Vector3::Up());
    Face(mesh, leftFull, head, rightFull, foam, Vector3::Up());
    return mesh;
}
} // namespace Orvane::Art
