#include "game/gameplay/IslandRig.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftShadow.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/IslandLook.h"
#include "game/gameplay/RigParts.h"
#include "game/gameplay/SurvivorRig.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

Engine::MeshRenderer* AddProp(Engine::Transform& decor, const char* mesh, Vector3 localPosition,
                              Vector3 halfExtents, float yawDegrees)
{
    SceneObject* prop = SceneObject::Create(mesh, &decor);
    prop->transform().SetLocalPosition(localPosition);
    prop->transform().SetLocalRotation(Engine::Quaternion::FromEuler(0.0f, yawDegrees, 0.0f));
    return AddMesh(*prop, mesh, halfExtents, Engine::Color::White());
}

/// A decal renderer of `mesh` on its own child of `island`, flat at `lift` above the water.
Engine::MeshRenderer* AddDecal(Engine::Transform& island, const std::string& mesh, float halfExtent,
                               float order, Engine::Color color, float lift)
{
    SceneObject* object = SceneObject::Create(mesh, &island);
    object->transform().SetLocalPosition({0.0f, lift, 0.0f});
    auto* renderer = object->Add<Engine::MeshRenderer>();
    renderer->meshName = mesh;
    renderer->bounds = {halfExtent, 1.0f, halfExtent};
    Engine::Material& material = renderer->OwnMaterial();
    material.shader = Engine::kDecalShader;
    material.color = color;
    material.floats[Engine::kMaterialDecalOrder] = order;
    return renderer;
}

/// The island's shape at its own scale: outline distances in world units, in the island's own frame.
struct Outline
{
    const IslandShape& shape;
    float radius;

    float At(float angle) const { return IslandOutline(shape, angle) * radius; }
    /// The point at `fraction` of the outline's distance along `angle`, on the island's surface.
    Vector3 OnGround(float fraction, float angle, float halfHeight, float sink) const
    {
        const float r = fraction * At(angle);
        return Vector3{r * std::cos(angle), GroundHeight(fraction) + halfHeight * (1.0f - sink),
                       r * std::sin(angle)};
    }
};

/// Angles (in the island's frame) of the gaps between the survivors' places, spread round the island.
std::vector<float> GapAngles(int survivors, int count, float start)
{
    std::vector<float> angles;
    const int slots = std::max(survivors, 6);
    for (int i = 0; i < count; ++i)
    {
        const int slot = (i * slots) / count;
        angles.push_back(
            survivors > 0
                ? 2.0f * Engine::Math::PI * (static_cast<float>(slot) + 0.5f) / static_cast<float>(slots)
                : start + 2.0f * Engine::Math::PI * static_cast<float>(i) / static_cast<float>(count));
    }
    return angles;
}

/// A hut, a lighthouse or a jetty, or nothing, at `angle`; the jetty gets a collider on the shore layer
/// so the boats bump into it as into the shore. Returns false when nothing fitted there.
bool AddLandmark(Engine::Transform& island, Engine::Transform& decor, const Outline& outline, float angle,
                 float draw, float scale, IslandLook& look)
{
    const float radius = outline.radius;
    if (radius < 2.2f)
    {
        return false;
    }
    const Vector3 out{std::cos(angle), 0.0f, std::sin(angle)};
    const float facing = -angle * Engine::Math::kDegreesPerRadian + 90.0f;
    if (draw < 0.3f)
    {
        const Vector3 half = Vector3{0.55f, 0.5f, 0.5f} * scale;
        look.m_buildings.push_back(
            AddProp(decor, "Hut", outline.OnGround(0.74f, angle, half.y, 0.08f), half, facing));
        return true;
    }
    if (draw < 0.45f && radius >= 2.6f)
    {
        const Vector3 half = Vector3{0.42f, 1.5f, 0.42f} * scale;
        const Vector3 at = outline.OnGround(0.8f, angle, half.y, 0.05f);
        look.m_buildings.push_back(AddProp(decor, "Lighthouse", at, half, 0.0f));
        Engine::MeshRenderer* lamp = AddProp(decor, "LighthouseLamp", at, half, 0.0f);
        lamp->OwnMaterial().color = Engine::Color{1.0f, 0.86f, 0.45f, 1.0f};
        lamp->OwnMaterial().floats[Engine::kMaterialEmission] = 1.0f;
        return true;
    }
    if (draw < 0.7f)
    {
        // Out from the beach into the water, never past the island's circle (the level's clearances).
        const float shore = outline.At(angle);
        const float inner = 0.86f * shore;
        const float outer = std::min(0.97f * radius, shore + 1.8f);
        if (outer - shore < 0.7f)
        {
            return false;
        }
        const float halfLength = 0.5f * (outer - inner);
        const Vector3 half{0.34f, 0.45f, halfLength};
        const Vector3 centre = out * (0.5f * (inner + outer)) + Vector3{0.0f, 0.3f - 0.7f * half.y, 0.0f};
        SceneObject* jetty = SceneObject::Create("Jetty", &decor);
        jetty->transform().SetLocalPosition(centre);
        jetty->transform().SetLocalRotation(Engine::Quaternion::LookAlong(out));
        look.m_buildings.push_back(AddMesh(*jetty, "Jetty", half, Engine::Color::White()));
        SceneObject* pier = SceneObject::Create("JettyShore", &island);
        pier->SetLayer(kShoreLayer);
        pier->transform().SetLocalPosition(centre);
        pier->transform().SetLocalRotation(Engine::Quaternion::LookAlong(out));
        auto* box = pier->Add<Engine::BoxCollider>();
        box->SetSize({2.0f * half.x, 2.0f * half.y, 2.0f * half.z});
        box->SetFriction(1.0f);
        box->SetRebound(1.0f);
        return true;
    }
    return false;
}

/// Palms, rocks, bushes and a flag, drawn only (no colliders), and now and then a hut, a lighthouse or a
/// jetty: one palm in the middle of a round island when the survivors stand in a ring round it, the
/// rest on the beach between the survivors, where they hide nobody and nobody walks into them before
/// reaching the water's edge.
void AddDecor(Engine::Transform& island, const Outline& outline, unsigned seedBase, int survivors, float ring,
              IslandLook& look)
{
    const float radius = outline.radius;
    SceneObject* decor = SceneObject::Create("Decor", &island);
    unsigned seed = seedBase | 1u;
    const float scale = std::clamp(radius / 3.0f, 0.7f, 1.5f);
    const bool middle =
        outline.shape.style == IslandStyle::Round || outline.shape.style == IslandStyle::Irregular;
    if (middle && ring > 0.35f * radius)
    {
        const float height = 1.45f * scale;
        look.m_foliage.push_back(AddProp(decor->transform(), "Palm", {0.0f, kIslandTopHeight + height, 0.0f},
                                         Vector3{1.15f, height, 1.15f}, 360.0f * NextDraw(seed)));
    }
    const float start = 2.0f * Engine::Math::PI * NextDraw(seed);
    const char* kinds[] = {"Palm", "Rock", "Bush", "Flag", "Rock", "Bush"};
    const int props = 4 + static_cast<int>(NextDraw(seed) * 2.99f);
    const std::vector<float> angles = GapAngles(survivors, props, start);
    // One landmark at most, in the first gap that is not the flag's.
    const bool landmark =
        AddLandmark(island, decor->transform(), outline, angles[0], NextDraw(seed), scale, look);
    for (int i = landmark ? 1 : 0; i < props; ++i)
    {
        const float angle = angles[static_cast<std::size_t>(i)];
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
            look.m_foliage.push_back(AddProp(decor->transform(), "Palm",
                                             outline.OnGround(0.84f, angle, height, 0.0f),
                                             Vector3{0.95f * size, height, 0.95f * size}, yaw));
        }
        else if (name == "Rock")
        {
            const Vector3 half = Vector3{0.45f, 0.3f, 0.4f} * size;
            look.m_rocks.push_back(AddProp(decor->transform(), "Rock",
                                           outline.OnGround(0.86f, angle, half.y, 0.35f), half, yaw));
        }
        else if (name == "Bush")
        {
            const Vector3 half = Vector3{0.5f, 0.36f, 0.45f} * size;
            look.m_foliage.push_back(
                AddProp(decor->transform(), "Bush", outline.OnGround(0.8f, angle, half.y, 0.2f), half, yaw));
        }
        else
        {
            const Vector3 half = Vector3{0.42f, 0.7f, 0.42f} * size;
            // The cloth flies towards the island's middle, so that it shows against the sand.
            AddProp(decor->transform(), "Flag", outline.OnGround(0.8f, angle, half.y, 0.0f), half,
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

/// Length of the survivors' ring on `shape` (at 60 % of the outline), in island radii.
float RingLength(const IslandShape& shape)
{
    constexpr int kSteps = 48;
    float length = 0.0f;
    Vector3 last;
    for (int i = 0; i <= kSteps; ++i)
    {
        const float a = 2.0f * Engine::Math::PI * static_cast<float>(i) / kSteps;
        const float r = 0.6f * IslandOutline(shape, a);
        const Vector3 p{r * std::cos(a), 0.0f, r * std::sin(a)};
        if (i > 0)
        {
            length += (p - last).Length();
        }
        last = p;
    }
    return length;
}

/// Moves `local` (in the island's frame, world units) onto the ground of the nearest lobe when it is
/// off every lobe's table top (the outline's narrow places).
Vector3 OntoGround(const IslandShape& shape, float radius, Vector3 local)
{
    float bestGap = 1e30f;
    Vector3 best = local;
    for (const IslandLobe& lobe : shape.lobes)
    {
        const Vector3 centre{lobe.x * radius, local.y, lobe.z * radius};
        const float reach = 0.7f * lobe.radius * radius;
        const Vector3 offset = local - centre;
        const float distance = offset.Length();
        if (distance <= reach)
        {
            return local;
        }
        if (distance - reach < bestGap)
        {
            bestGap = distance - reach;
            best = centre + offset * (reach / distance);
        }
    }
    return best;
}
} // namespace

IslandShapeChoice ChooseIslandShape(Vector3 position, float radius, int survivors,
                                    std::optional<IslandStyle> style)
{
    unsigned seed = IslandSeed(position, radius, survivors) * 2246822519u + 0x9e3779b9u;
    seed |= 1u;
    NextDraw(seed);
    IslandShapeChoice choice;
    choice.variant = static_cast<int>(NextDraw(seed) * (kIslandVariantCount - 0.01f));
    choice.yawDegrees = 360.0f * NextDraw(seed);
    if (style)
    {
        choice.style = *style;
        return choice;
    }
    // Drawn among the styles whose ring has room for everyone; a plain disc always has.
    std::vector<IslandStyle> fitting;
    for (int s = 0; s < kIslandStyleCount; ++s)
    {
        const IslandStyle candidate = static_cast<IslandStyle>(s);
        const float room = RingLength(IslandShapeOf(candidate, choice.variant)) * radius / kSurvivorSpacing;
        if (candidate == IslandStyle::Round || static_cast<float>(survivors) <= room)
        {
            fitting.push_back(candidate);
        }
    }
    const auto pick = static_cast<std::size_t>(NextDraw(seed) * (static_cast<float>(fitting.size()) - 0.01f));
    choice.style = fitting[std::min(pick, fitting.size() - 1)];
    return choice;
}

Island* BuildIsland(Engine::Transform* parent, Vector3 position, float radius, int survivors,
                    const IslandShapeChoice& choice)
{
    radius = std::max(radius, 0.5f);
    const IslandShape& shape = IslandShapeOf(choice.style, choice.variant);
    const Outline outline{shape, radius};
    // Built inactive, so that no hook runs before every field is set.
    SceneObject* root = SceneObject::Create("Island", parent, false);
    // The root (with the range trigger) stays on the default layer, so that boats' hulls meet the
    // range; only the ground the survivors walk on is island ground.
    root->transform().SetPosition(position);
    const Engine::Quaternion turn = Engine::Quaternion::FromEuler(0.0f, choice.yawDegrees, 0.0f);
    root->transform().SetRotation(turn);
    auto* look = root->Add<IslandLook>();

    // The range goes on the island's own object, where the Island hears its trigger contacts. It needs
    // no body: the boats it waits for have theirs.
    auto* range = root->Add<Engine::SphereCollider>();
    range->SetPassesThrough(true);
    range->SetRadius(radius + kIslandRangeMargin);
    // The beach on the island's object, the lawn on a child: the theme paints each.
    auto* mesh = root->Add<Engine::MeshRenderer>();
    mesh->meshName = IslandMeshName(shape, IslandPart::Sand);
    mesh->bounds = {radius * shape.extent, kIslandTopHeight, radius * shape.extent};
    look->m_sand = mesh;
    SceneObject* lawn = SceneObject::Create("Lawn", &root->transform());
    look->m_grass = AddMesh(*lawn, IslandMeshName(shape, IslandPart::Grass).c_str(), mesh->bounds,
                            Engine::Color::White());
    // On the water round it: its shadow, the shallows, the surf, in that order.
    const float decalHalf = radius * IslandPartScale(shape, IslandPart::Shallows);
    Engine::MeshRenderer* shadow = AddDecal(root->transform(), IslandMeshName(shape, IslandPart::Shadow),
                                            decalHalf, 0.0f, Engine::Color{0.02f, 0.12f, 0.2f, 0.3f}, 0.01f);
    auto* fall = shadow->sceneObject().Add<Engine::SoftShadow>();
    fall->lift = 0.01f;
    fall->sunOffset = 0.12f * radius;
    look->m_shallows = AddDecal(root->transform(), IslandMeshName(shape, IslandPart::Shallows), decalHalf,
                                1.0f, Engine::Color::White(), 0.015f);
    look->m_surf = AddDecal(root->transform(), IslandMeshName(shape, IslandPart::Surf), decalHalf, 2.0f,
                            Engine::Color::White(), 0.02f);
    look->m_surf->OwnMaterial().floats[Engine::kMaterialDecalSurf] = 0.55f;

    // The ground the survivors walk on: per lobe three flat squares turned against each other, a
    // twelve-sided table top that ends a little inside the shore, so survivors walking off it are at the
    // water's edge; round an atoll's lagoon, a ring of slabs.
    int groundIndex = 0;
    auto addGround = [&](Vector3 local, Vector3 size, float yawDegrees)
    {
        SceneObject* ground =
            SceneObject::Create("Ground " + std::to_string(groundIndex++), &root->transform());
        ground->SetLayer(kIslandLayer);
        ground->transform().SetLocalPosition(local);
        ground->transform().SetLocalRotation(Engine::Quaternion::FromEuler(0.0f, yawDegrees, 0.0f));
        ground->Add<Engine::BoxCollider>()->SetSize(size);
    };
    if (shape.lagoon > 0.0f)
    {
        constexpr int kSlabs = 12;
        for (int i = 0; i < kSlabs; ++i)
        {
            const float a = 2.0f * Engine::Math::PI * (static_cast<float>(i) + 0.5f) / kSlabs;
            const float middle = 0.5f * (shape.lagoon + 0.76f) * outline.At(a);
            const float width = (0.76f - shape.lagoon) * outline.At(a);
            const float length = 2.0f * Engine::Math::PI * middle / kSlabs * 1.2f;
            addGround({middle * std::cos(a), 0.0f, middle * std::sin(a)},
                      {length, 2.0f * kIslandTopHeight, width}, 90.0f - a * Engine::Math::kDegreesPerRadian);
        }
    }
    else
    {
        for (const IslandLobe& lobe : shape.lobes)
        {
            const float halfSide = 0.72f * lobe.radius * radius;
            for (int i = 0; i < 3; ++i)
            {
                addGround({lobe.x * radius, 0.0f, lobe.z * radius},
                          {2.0f * halfSide, 2.0f * kIslandTopHeight, 2.0f * halfSide},
                          30.0f * static_cast<float>(i));
            }
        }
    }

    // Boats meet a steep shore at the sand's edge: per lobe an upright capsule whose straight part spans
    // the waterline, on a layer that only boats collide with (survivors walk on the dome; flying debris
    // passes over).
    constexpr float kShoreBottom = -2.0f;
    constexpr float kShoreTop = 1.2f;
    int shoreIndex = 0;
    for (const IslandLobe& lobe : shape.lobes)
    {
        SceneObject* shore = SceneObject::Create(shoreIndex == 0 ? std::string("Shore")
                                                                 : "Shore " + std::to_string(shoreIndex),
                                                 &root->transform());
        ++shoreIndex;
        shore->SetLayer(kShoreLayer);
        shore->transform().SetLocalPosition(
            {lobe.x * radius, 0.5f * (kShoreBottom + kShoreTop), lobe.z * radius});
        auto* wall = shore->Add<Engine::CapsuleCollider>();
        const float wallRadius = lobe.radius * radius;
        wall->SetDirection(1);
        wall->SetRadius(wallRadius);
        wall->SetHeight(kShoreTop - kShoreBottom + 2.0f * wallRadius);
        // Surfaces' frictions and rebounds multiply: the shore passes on the hull's own, so that the
        // boat's template alone says how it slides along a shore and how hard a hit throws it back.
        wall->SetFriction(1.0f);
        wall->SetRebound(1.0f);
    }
    SceneObject* props = SceneObject::Create("Props", &root->transform());
    const float ring = RingRadius(radius, survivors);
    AddDecor(root->transform(), outline, IslandSeed(position, radius, survivors), survivors, ring, *look);
    for (int i = 0; i < survivors; ++i)
    {
        const float angle =
            2.0f * Engine::Math::PI * static_cast<float>(i) / static_cast<float>(std::max(survivors, 1));
        Vector3 local;
        if (shape.lagoon > 0.0f)
        {
            const float r = 0.5f * (shape.lagoon + 0.72f) * outline.At(angle);
            local = Vector3{r * std::cos(angle), kIslandTopHeight, r * std::sin(angle)};
        }
        else
        {
            // The same ring as on a disc, drawn in by the outline where it is narrower.
            const float r = ring * IslandOutline(shape, angle) / std::max(shape.extent, 0.05f);
            local = OntoGround(shape, radius,
                               Vector3{r * std::cos(angle), kIslandTopHeight, r * std::sin(angle)});
        }
        const Vector3 offset = turn * local;
        CollectDummy* survivor = BuildSurvivor(&props->transform(), position + offset, false);
        // Facing out to sea, where the boats come from.
        if (Vector3{offset.x, 0.0f, offset.z}.LengthSquared() > 1e-6f)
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
