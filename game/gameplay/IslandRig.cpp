#include "game/gameplay/IslandRig.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/RigParts.h"
#include "game/gameplay/SurvivorRig.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane
{
namespace
{
using Engine::SceneObject;
using Engine::Vector3;

/// Room a standing survivor needs along the ring.
constexpr float kSurvivorSpacing = 0.65f;

/// Height of the "Island" mesh's surface at `fraction` of the shore radius: the flat top the survivors
/// stand on, then the beach sloping to the water (the mesh's profile, in the island's units).
float GroundHeight(float fraction)
{
    constexpr float kBeachStart = 0.76f, kWetLine = 0.9f, kWetHeight = 0.35f;
    if (fraction <= kBeachStart)
    {
        return kIslandTopHeight;
    }
    const float t = std::min(1.0f, (fraction - kBeachStart) / (kWetLine - kBeachStart));
    return kIslandTopHeight * (1.0f + (kWetHeight - 1.0f) * t);
}

/// A small hash of the island's place and shape, so that each island is dressed its own way and the
/// same way every time it is built.
unsigned IslandSeed(Vector3 position, float radius, int survivors)
{
    unsigned h = static_cast<unsigned>(std::lround(position.x * 10.0f)) * 73856093u;
    h ^= static_cast<unsigned>(std::lround(position.z * 10.0f)) * 19349663u;
    h ^= static_cast<unsigned>(std::lround(radius * 10.0f)) * 83492791u;
    h ^= static_cast<unsigned>(survivors) * 2654435761u;
    return h;
}

/// The next draw in 0..1 from a seed (a plain xorshift; visuals only, never the game's random source).
float NextDraw(unsigned& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffu) / 65535.0f;
}

void AddProp(Engine::Transform& decor, const char* mesh, Vector3 localPosition, Vector3 halfExtents,
             float yawDegrees)
{
    SceneObject* prop = SceneObject::Create(mesh, &decor);
    prop->transform().SetLocalPosition(localPosition);
    prop->transform().SetLocalRotation(Engine::Quaternion::FromEuler(0.0f, yawDegrees, 0.0f));
    AddMesh(*prop, mesh, halfExtents, Engine::Color::White());
}

/// Palms, rocks, bushes and a flag, drawn only (no colliders): one palm in the middle when the
/// survivors stand in a ring round it, the rest on the beach between the survivors, where they hide
/// nobody and nobody walks into them before reaching the water's edge.
void AddDecor(Engine::Transform& island, Vector3 position, float radius, int survivors, float ring)
{
    SceneObject* decor = SceneObject::Create("Decor", &island);
    unsigned seed = IslandSeed(position, radius, survivors) | 1u;
    const float scale = std::clamp(radius / 3.0f, 0.7f, 1.5f);
    auto onGround = [&](float fraction, float angle, float halfHeight, float sink)
    {
        return Vector3{fraction * radius * std::cos(angle),
                       GroundHeight(fraction) + halfHeight * (1.0f - sink),
                       fraction * radius * std::sin(angle)};
    };
    if (ring > 0.35f * radius)
    {
        const float height = 1.45f * scale;
        AddProp(decor->transform(), "Palm", onGround(0.0f, 0.0f, height, 0.0f), Vector3{1.15f, height, 1.15f},
                360.0f * NextDraw(seed));
    }
    const int slots = std::max(survivors, 6);
    const float start = 2.0f * Engine::Math::PI * NextDraw(seed);
    const char* kinds[] = {"Palm", "Rock", "Bush", "Flag", "Rock", "Bush"};
    const int props = 4 + static_cast<int>(NextDraw(seed) * 2.99f);
    for (int i = 0; i < props; ++i)
    {
        // Halfway between two survivors' places, spread round the island.
        const int slot = (i * slots) / props;
        const float angle =
            survivors > 0
                ? 2.0f * Engine::Math::PI * (static_cast<float>(slot) + 0.5f) / static_cast<float>(slots)
                : start + 2.0f * Engine::Math::PI * static_cast<float>(i) / static_cast<float>(props);
        const char* kind = kinds[(i + static_cast<int>(NextDraw(seed) * 5.99f)) % 6];
        // One flag where people wait is a call for help; a row of them is a parade.
        if (std::string(kind) == "Flag" || (i == 1 && survivors > 0))
        {
            kind = i == 1 && survivors > 0 ? "Flag" : "Bush";
        }
        const float yaw = 360.0f * NextDraw(seed);
        const float size = scale * (0.8f + 0.4f * NextDraw(seed));
        const std::string name = kind;
        if (name == "Palm")
        {
            const float height = 1.2f * size;
            AddProp(decor->transform(), "Palm", onGround(0.84f, angle, height, 0.0f),
                    Vector3{0.95f * size, height, 0.95f * size}, yaw);
        }
        else if (name == "Rock")
        {
            const Vector3 half = Vector3{0.45f, 0.3f, 0.4f} * size;
            AddProp(decor->transform(), "Rock", onGround(0.86f, angle, half.y, 0.35f), half, yaw);
        }
        else if (name == "Bush")
        {
            const Vector3 half = Vector3{0.5f, 0.36f, 0.45f} * size;
            AddProp(decor->transform(), "Bush", onGround(0.8f, angle, half.y, 0.2f), half, yaw);
        }
        else
        {
            const Vector3 half = Vector3{0.42f, 0.7f, 0.42f} * size;
            // The cloth flies towards the island's middle, so that it shows against the sand.
            AddProp(decor->transform(), "Flag", onGround(0.8f, angle, half.y, 0.0f), half,
                    -angle * Engine::Math::kDegreesPerRadian + 180.0f);
        }
    }
}

/// Radius of the ring the survivors stand on: well inside the shore, wider when they are many.
float RingRadius(float radius, int survivors)
{
    if (survivors <= 1)
    {
        return 0.0f;
    }
    const float needed = static_cast<float>(survivors) * kSurvivorSpacing / (2.0f * Engine::Math::PI);
    return std::min(0.7f * radius, std::max(0.45f * radius, needed));
}
} // namespace

Island* BuildIsland(Engine::Transform* parent, Vector3 position, float radius, int survivors)
{
    radius = std::max(radius, 0.5f);
    // Built inactive, so that no hook runs before every field is set.
    SceneObject* root = SceneObject::Create("Island", parent, false);
    // The root (with the range trigger) stays on the default layer, so that boats' hulls meet the
    // range; only the ground the survivors walk on is island ground.
    root->transform().SetPosition(position);

    // The range goes on the island's own object, where the Island hears its trigger contacts. It needs
    // no body: the boats it waits for have theirs.
    auto* range = root->Add<Engine::SphereCollider>();
    range->SetPassesThrough(true);
    range->SetRadius(radius + kIslandRangeMargin);
    // Sand, grass and the wet beach are painted on the mesh itself.
    auto* mesh = root->Add<Engine::MeshRenderer>();
    mesh->meshName = "Island";
    mesh->bounds = {radius, kIslandTopHeight, radius};

    // Static ground, as deep below the water line as its top is above it.
    // The ground the survivors walk on: three flat squares turned against each other, a twelve-sided
    // table top that ends a little inside the shore, so survivors walking off it are at the water's edge.
    constexpr int kGroundBoxes = 3;
    const float halfSide = 0.72f * radius;
    for (int i = 0; i < kGroundBoxes; ++i)
    {
        SceneObject* ground = SceneObject::Create("Ground " + std::to_string(i), &root->transform());
        ground->SetLayer(kIslandLayer);
        ground->transform().SetLocalRotation(
            Engine::Quaternion::FromEuler(0.0f, 90.0f * static_cast<float>(i) / kGroundBoxes, 0.0f));
        auto* box = ground->Add<Engine::BoxCollider>();
        box->SetSize({2.0f * halfSide, 2.0f * kIslandTopHeight, 2.0f * halfSide});
    }

    // Boats meet a steep shore at the sand's edge: an upright capsule whose straight part spans the
    // waterline, on a layer that only boats collide with (survivors walk on the dome; flying debris passes
    // over).
    constexpr float kShoreBottom = -2.0f;
    constexpr float kShoreTop = 1.2f;
    SceneObject* shore = SceneObject::Create("Shore", &root->transform());
    shore->SetLayer(kShoreLayer);
    shore->transform().SetLocalPosition({0.0f, 0.5f * (kShoreBottom + kShoreTop), 0.0f});
    auto* wall = shore->Add<Engine::CapsuleCollider>();
    wall->SetDirection(1);
    wall->SetRadius(radius);
    wall->SetHeight(kShoreTop - kShoreBottom + 2.0f * radius);
    // Surfaces' frictions and rebounds multiply: the shore passes on the hull's own, so that the boat's
    // template alone says how it slides along a shore and how hard a hit throws it back.
    wall->SetFriction(1.0f);
    wall->SetRebound(1.0f);
    SceneObject* props = SceneObject::Create("Props", &root->transform());
    const float ring = RingRadius(radius, survivors);
    AddDecor(root->transform(), position, radius, survivors, ring);
    for (int i = 0; i < survivors; ++i)
    {
        const float angle =
            2.0f * Engine::Math::PI * static_cast<float>(i) / static_cast<float>(std::max(survivors, 1));
        const Vector3 offset{ring * std::cos(angle), kIslandTopHeight, ring * std::sin(angle)};
        CollectDummy* survivor = BuildSurvivor(&props->transform(), position + offset, false);
        // Facing out to sea, where the boats come from.
        if (ring > 0.0f)
        {
            survivor->transform().SetRotation(Engine::Quaternion::LookAlong({offset.x, 0.0f, offset.z}));
        }
    }

    auto* island = root->Add<Island>();
    island->m_props = &props->transform();
    island->m_sphereCollider = range;
    island->m_meshRenderer = mesh;
    island->CalculateTrigger();
    root->SetActive(true);
    return island;
}

} // namespace Orvane
