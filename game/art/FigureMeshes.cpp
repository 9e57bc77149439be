#include "game/art/GameMeshes.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace Orvane::Art
{
namespace
{
/// A box whose cross-section narrows or widens from `y0` (half sizes x0, z0) to `y1` (x1, z1), capped.
void AddTaperedBox(MeshData& mesh, float y0, float y1, float x0, float z0, float x1, float z1,
                   const Vector3& color)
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
} // namespace

// Built in the figure's own units (feet at y = 0, 1.35 tall, facing +z) and fitted to -1..1 about the
// joint each part turns on, so a rig can draw a part on its joint's own object: the body stands on
// the origin (the feet), an arm hangs from it (the shoulder), a leg too (the hip). The survivor's rig
// draws each part at the half extents given to Fit here, so the parts meet again.

namespace
{
Vector3 ToRgb(const Engine::Color& color)
{
    return Rgb(color.r, color.g, color.b);
}

/// A lathe turned round the head's axis (x = 0, z = 0) from `profile`, in the figure's units.
void AddRound(MeshData& mesh, const std::vector<Engine::MeshBuilders::Ring>& profile, int slices,
              const Quaternion& tilt = Quaternion::Identity(), const Vector3& offset = Vector3::Zero())
{
    MeshData part;
    Lathe(part, profile, slices);
    Append(mesh, part, offset, Vector3::One(), tilt);
}

/// The hat on the head (centre y = 1.17, radius 0.15, hair to 1.34), in the figure's own units.
void AddHat(MeshData& mesh, const OutfitLook& look)
{
    const Vector3 hat = ToRgb(look.hatColor);
    const Vector3 trim = ToRgb(look.hatTrim);
    switch (look.hat)
    {
    case HatStyle::None:
        return;
    case HatStyle::Cap:
        // A dome over the hair, a button on top and a peak towards the face.
        AddRound(mesh,
                 {{0.0f, 1.2f, hat},
                  {0.168f, 1.2f, hat},
                  {0.165f, 1.27f, hat},
                  {0.13f, 1.33f, hat},
                  {0.06f, 1.36f, trim},
                  {0.0f, 1.37f, trim}},
                 10);
        AddBox(mesh, {-0.12f, 1.2f, 0.1f}, {0.12f, 1.225f, 0.29f}, trim);
        return;
    case HatStyle::Bucket:
        AddRound(mesh,
                 {{0.0f, 1.22f, hat},
                  {0.27f, 1.22f, hat},
                  {0.27f, 1.245f, hat},
                  {0.175f, 1.26f, trim},
                  {0.172f, 1.3f, hat},
                  {0.16f, 1.4f, hat},
                  {0.0f, 1.41f, hat}},
                 12);
        return;
    case HatStyle::Captain:
        // A flat crown wider than the band, a black peak and a gold badge above it.
        AddRound(mesh,
                 {{0.0f, 1.21f, trim},
                  {0.168f, 1.21f, trim},
                  {0.17f, 1.27f, hat},
                  {0.205f, 1.36f, hat},
                  {0.205f, 1.39f, hat},
                  {0.0f, 1.4f, hat}},
                 12);
        AddBox(mesh, {-0.13f, 1.21f, 0.12f}, {0.13f, 1.235f, 0.3f}, Rgb(0.1f, 0.1f, 0.12f));
        AddBox(mesh, {-0.04f, 1.28f, 0.17f}, {0.04f, 1.33f, 0.205f}, Rgb(1.0f, 0.8f, 0.2f));
        return;
    case HatStyle::Helmet:
        // A rescue helmet: a full dome with a ridge from front to back and a rim at the ears.
        AddRound(mesh,
                 {{0.0f, 1.16f, trim},
                  {0.185f, 1.16f, trim},
                  {0.185f, 1.19f, hat},
                  {0.18f, 1.27f, hat},
                  {0.14f, 1.34f, hat},
                  {0.07f, 1.375f, hat},
                  {0.0f, 1.38f, hat}},
                 12);
        AddBox(mesh, {-0.03f, 1.3f, -0.15f}, {0.03f, 1.395f, 0.15f}, trim);
        return;
    case HatStyle::Pirate:
        // A tricorn: three slices make the brim's corners, turned up, with a band round the crown.
        AddRound(mesh,
                 {{0.0f, 1.22f, hat},
                  {0.33f, 1.22f, hat},
                  {0.33f, 1.3f, trim},
                  {0.17f, 1.29f, hat},
                  {0.17f, 1.4f, hat},
                  {0.0f, 1.42f, hat}},
                 3, Quaternion::FromEuler(0.0f, 180.0f, 0.0f));
        return;
    }
}
} // namespace

MeshData SurvivorBody()
{
    return DressedSurvivorBody(OutfitLook{});
}

MeshData DressedSurvivorBody(const OutfitLook& look)
{
    MeshData mesh;
    AddBox(mesh, {-0.14f, 0.47f, -0.1f}, {0.14f, 0.61f, 0.1f}, kShorts);
    // The life vest: wider at the shoulders, with a silver band and an orange collar.
    AddTaperedBox(mesh, 0.57f, 0.95f, 0.185f, 0.125f, 0.22f, 0.145f, ToRgb(look.vest));
    AddTaperedBox(mesh, 0.69f, 0.74f, 0.2f, 0.133f, 0.205f, 0.136f, ToRgb(look.vestBand));
    AddBox(mesh, {-0.13f, 0.93f, -0.09f}, {0.13f, 0.99f, 0.09f}, ToRgb(look.vestTrim));
    AddBox(mesh, {-0.05f, 0.97f, -0.05f}, {0.05f, 1.05f, 0.05f}, kSkin);
    // Head with a cap of hair and two dots of eyes.
    Append(mesh, MeshLibrary::Sphere(10, 6, kSkin), {0.0f, 1.17f, 0.0f}, Vector3::One() * 0.15f);
    MeshData hair = MeshLibrary::Sphere(10, 6, kHair);
    MeshData cap;
    for (std::size_t i = 0; i + 2 < hair.vertices.size(); i += 3)
    {
        // Keep the top and the back of the sphere: the face stays clear.
        const Vector3 centre =
            (hair.vertices[i].position + hair.vertices[i + 1].position + hair.vertices[i + 2].position) /
            3.0f;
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
    AddHat(mesh, look);
    // The same fit as the bare figure, so a hat rises above 1 rather than shrinking the survivor.
    Fit(mesh, Vector3::Zero(), {0.23f, 1.35f, 0.16f});
    return mesh;
}

/// An arm hanging from the shoulder (y = 0) to the hand (y = -1): a short sleeve, the arm, a hand.
MeshData SurvivorArm()
{
    MeshData mesh;
    Lathe(mesh,
          {{0.0f, -0.12f, kShirt}, {0.068f, -0.12f, kShirt}, {0.068f, 0.0f, kShirt}, {0.0f, 0.0f, kShirt}},
          6);
    MeshData arm;
    Lathe(arm, {{0.0f, -0.36f, kSkin}, {0.046f, -0.36f, kSkin}, {0.052f, -0.1f, kSkin}, {0.0f, -0.1f, kSkin}},
          6);
    Append(mesh, arm, Vector3::Zero(), Vector3::One());
    Append(mesh, MeshLibrary::Sphere(6, 4, kSkin), {0.0f, -0.375f, 0.0f}, Vector3::One() * 0.058f);
    Fit(mesh, Vector3::Zero(), {0.068f, 0.433f, 0.068f});
    return mesh;
}

/// A leg from the hip (y = 0) to the sole (y = -1), toes towards +z: shorts, the leg, a red shoe.
MeshData SurvivorLeg()
{
    MeshData mesh;
    Lathe(
        mesh,
        {{0.0f, -0.17f, kShorts}, {0.085f, -0.17f, kShorts}, {0.085f, 0.0f, kShorts}, {0.0f, 0.0f, kShorts}},
        6);
    MeshData leg;
    Lathe(leg,
          {{0.0f, -0.45f, kSkin}, {0.05f, -0.45f, kSkin}, {0.062f, -0.16f, kSkin}, {0.0f, -0.16f, kSkin}}, 6);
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
            auto at = [](int slice, int side)
            {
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

} // namespace Orvane::Art
