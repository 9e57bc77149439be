#include "game/gameplay/IslandRig.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/SurvivorRig.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane
{
namespace
{
using Engine::GameObject;
using Engine::Vector3;

constexpr Engine::Color kSand{0.93f, 0.84f, 0.6f};
/// Room a standing survivor needs along the ring.
constexpr float kSurvivorSpacing = 0.65f;

/// Radius of the ring the survivors stand on: well inside the shore, wider when they are many.
float RingRadius(float radius, int survivors)
{
    if (survivors <= 1)
    {
        return 0.0f;
    }
    const float needed = static_cast<float>(survivors) * kSurvivorSpacing / (2.0f * Engine::Mathf::PI);
    return std::min(0.7f * radius, std::max(0.45f * radius, needed));
}
} // namespace

Island* BuildIsland(Engine::Transform* parent, Vector3 position, float radius, int survivors)
{
    radius = std::max(radius, 0.5f);
    // Built inactive, so that no hook runs before every field is set.
    GameObject* root = GameObject::Create("Island", parent, false);
    // The root (with the range trigger) stays on the default layer, so that boats' hulls meet the
    // range; only the ground the survivors walk on is island ground.
    root->transform().SetPosition(position);

    // The range goes on the island's own object, where the Island hears its trigger contacts. It needs
    // no body: the boats it waits for have theirs.
    auto* range = root->AddComponent<Engine::SphereCollider>();
    range->SetIsTrigger(true);
    range->SetRadius(radius + kIslandRangeMargin);
    auto* mesh = root->AddComponent<Engine::MeshRenderer>();
    mesh->meshName = "Island";
    mesh->bounds = {radius, kIslandTopHeight, radius};
    mesh->material().color = kSand;

    // Static ground, as deep below the water line as its top is above it.
    // The ground the survivors walk on: three flat squares turned against each other, a twelve-sided
    // table top that ends a little inside the shore, so survivors walking off it are at the water's edge.
    constexpr int kGroundBoxes = 3;
    const float halfSide = 0.72f * radius;
    for (int i = 0; i < kGroundBoxes; ++i)
    {
        GameObject* ground = GameObject::Create("Ground " + std::to_string(i), &root->transform());
        ground->SetLayer(kIslandLayer);
        ground->transform().SetLocalRotation(
            Engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(i) / kGroundBoxes, 0.0f));
        auto* box = ground->AddComponent<Engine::BoxCollider>();
        box->SetSize({2.0f * halfSide, 2.0f * kIslandTopHeight, 2.0f * halfSide});
    }

    // Boats meet a steep shore at the sand's edge: an upright capsule whose straight part spans the waterline, on a layer that only
    // boats collide with (survivors walk on the dome; flying debris passes over).
    constexpr float kShoreBottom = -2.0f;
    constexpr float kShoreTop = 1.2f;
    GameObject* shore = GameObject::Create("Shore", &root->transform());
    shore->SetLayer(kShoreLayer);
    shore->transform().SetLocalPosition({0.0f, 0.5f * (kShoreBottom + kShoreTop), 0.0f});
    auto* wall = shore->AddComponent<Engine::CapsuleCollider>();
    wall->SetDirection(1);
    wall->SetRadius(radius);
    wall->SetHeight(kShoreTop - kShoreBottom + 2.0f * radius);
    GameObject* props = GameObject::Create("Props", &root->transform());
    const float ring = RingRadius(radius, survivors);
    for (int i = 0; i < survivors; ++i)
    {
        const float angle = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(std::max(survivors, 1));
        const Vector3 offset{ring * std::cos(angle), kIslandTopHeight, ring * std::sin(angle)};
        CollectDummy* survivor = BuildSurvivor(&props->transform(), position + offset, false);
        // Facing out to sea, where the boats come from.
        if (ring > 0.0f)
        {
            survivor->transform().SetRotation(Engine::Quaternion::LookRotation({offset.x, 0.0f, offset.z}));
        }
    }

    auto* island = root->AddComponent<Island>();
    island->m_props = &props->transform();
    island->m_sphereCollider = range;
    island->m_meshRenderer = mesh;
    island->CalculateTrigger();
    root->SetActive(true);
    return island;
}

} // namespace Orvane
