#include "game/gameplay/PickupRigs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/MineWarning.h"
#include "game/gameplay/Pickups.h"
#include "game/gameplay/RigParts.h"

#include <cmath>

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vector3;

constexpr Color kBarrelColor{0.72f, 0.26f, 0.14f};
constexpr Color kGold{1.0f, 0.78f, 0.16f};
constexpr Color kKeyColor{1.0f, 0.86f, 0.36f};

/// Turns a pickup's model about its up axis and bobs it above the water, so coins and keys glint and
/// catch the eye. Only the model moves: the pickup's trigger stays where the level put it.
class PickupSpin : public Engine::Component
{
public:
    float m_degreesPerSecond = 120.0f;
    float m_bobHeight = 0.12f;
    float m_bobSeconds = 1.6f;
    /// Out of step with the neighbours, so that a row of coins does not move as one.
    float m_phase = 0.0f;

protected:
    void OnStart() override { m_rest = transform().localPosition(); }
    void OnFrame() override
    {
        const float t = Engine::Time::seconds() + m_phase * m_bobSeconds;
        // A turn about up only, built directly: hundreds of coins spin every frame.
        const float half = 0.5f * Engine::Math::kRadiansPerDegree * std::fmod(t * m_degreesPerSecond, 360.0f);
        transform().SetLocalRotation(Engine::Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
        const float bob = std::sin(2.0f * Engine::Math::PI * t / m_bobSeconds);
        transform().SetLocalPosition(m_rest + Vector3{0.0f, m_bobHeight * bob, 0.0f});
    }

private:
    Vector3 m_rest = Vector3::Zero();
};

/// The drawn model of a coin or a key on a child that spins and bobs at `height` above the water.
Engine::MeshRenderer* AddSpinningModel(SceneObject& root, const char* meshName, Vector3 halfExtents,
                                       Color color, float height)
{
    SceneObject* model = SceneObject::Create("Model", &root.transform());
    model->transform().SetLocalPosition({0.0f, height, 0.0f});
    auto* spin = model->Add<PickupSpin>();
    // Where the pickup lies decides its phase: deterministic, and different for neighbours.
    const Vector3 at = root.transform().position();
    spin->m_phase = std::fmod(std::fabs(at.x * 0.37f + at.z * 0.61f), 1.0f);
    return AddMesh(*model, meshName, halfExtents, color);
}

/// A root built inactive, so that no hook runs before every field is set.
SceneObject* CreatePickupRoot(const char* name, Engine::Transform* parent, Vector3 position)
{
    SceneObject* root = SceneObject::Create(name, parent, false);
    root->transform().SetPosition(position);
    return root;
}

Engine::SphereCollider* AddTrigger(SceneObject& object, float radius)
{
    auto* trigger = object.Add<Engine::SphereCollider>();
    trigger->SetPassesThrough(true);
    trigger->SetRadius(radius);
    return trigger;
}

/// The lamp in the collar on top of the mine (lens first, then its glow, which is drawn over it), and
/// the ring on the water on a child of its own.
void AddMineWarning(SceneObject& root, const MineTemplate& look)
{
    constexpr float kCollarTop = 0.78f * kMineRadius;
    SceneObject* lamp = SceneObject::Create("Lamp", &root.transform());
    lamp->transform().SetLocalPosition({0.0f, kCollarTop + 0.08f, 0.0f});
    auto* warning = root.Add<MineWarning>();
    warning->m_lamp = AddMesh(*lamp, "MineLamp", Vector3(0.16f, 0.13f, 0.16f), MineWarning::kLampDark);
    SceneObject* glow = SceneObject::Create("Glow", &lamp->transform());
    warning->m_glow = AddMesh(*glow, "MineLamp", Vector3(0.34f, 0.28f, 0.34f), Color(1.0f, 0.3f, 0.2f, 0.0f));
    SceneObject* ring = SceneObject::Create("WarningRing", &root.transform());
    warning->m_ring = AddMesh(*ring, "WarningRing", Vector3::One(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    warning->m_ringRadius = look.warningRadius;
    warning->m_nearDistance = look.warningNearDistance;
    warning->m_blinkSeconds = look.lampBlinkSeconds;
}

} // namespace

CollectMine* BuildMine(Engine::Transform* parent, Engine::Vector3 position, const MineTemplate& look)
{
    SceneObject* root = CreatePickupRoot("Mine", parent, position);
    AddMesh(*root, "Mine", Vector3::One() * kMineRadius, Color::White()); // painted: dark with a red band
    AddMineWarning(*root, look);
    // Kinematic: the hull bumps into it and reports the contact, but the mine is never pushed away.
    auto* body = root->Add<Engine::RigidBody>();
    body->SetIsDriven(true);
    body->SetUsesGravity(false);
    root->Add<Engine::SphereCollider>()->SetRadius(kMineRadius);

    // A fireball: hot yellow and orange sparks that darken to smoke as they thin out.
    ParticleSystem::Settings blast = Burst(40, 0.9f, 6.5f, 0.5f, 0.35f, Color::White());
    blast.duration = 1.2f;
    blast.palette = {Color(1.0f, 0.9f, 0.35f), Color(1.0f, 0.62f, 0.15f), Color(0.95f, 0.36f, 0.1f),
                     Color(0.45f, 0.42f, 0.4f)};
    blast.colorOverLifetime.SetKeys({{Color::White(), 0.0f}, {Color(0.55f, 0.5f, 0.48f), 1.0f}},
                                    {{1.0f, 0.0f}, {0.9f, 0.35f}, {0.0f, 1.0f}});
    auto* mine = root->Add<CollectMine>();
    mine->m_explosionPS = AddEffect(root->transform(), "Explosion", blast);
    root->SetActive(true);
    return mine;
}

CollectBarrel* BuildBarrel(Engine::Transform* parent, Engine::Vector3 position)
{
    SceneObject* root = CreatePickupRoot("Barrel", parent, position);
    AddMesh(*root, "Barrel", Vector3(0.45f, 0.6f, 0.45f), kBarrelColor);
    auto* barrel = root->Add<CollectBarrel>();
    barrel->m_triggerCollider = AddTrigger(*root, kPickupTriggerRadius);
    barrel->m_gemsPS =
        AddEffect(root->transform(), "Gems", Burst(24, 0.9f, 5.0f, 0.25f, 1.0f, Color(0.3f, 1.0f, 0.65f)));
    root->SetActive(true);
    return barrel;
}

CollectibleSoftCurrency* BuildCoin(Engine::Transform* parent, Engine::Vector3 position)
{
    SceneObject* root = CreatePickupRoot("Coin", parent, position);
    auto* coin = root->Add<CollectibleSoftCurrency>();
    coin->m_renderer = AddSpinningModel(*root, "Coin", Vector3(0.45f, 0.45f, 0.08f), kGold, 0.55f);
    AddTrigger(*root, kPickupTriggerRadius);

    ParticleSystem::Settings sparkle;
    sparkle.looping = true;
    sparkle.rateOverTime = 6.0f;
    sparkle.startLifetime = 0.8f;
    sparkle.startSpeed = 0.4f;
    sparkle.startSize = 0.12f;
    sparkle.startColor = kGold;
    sparkle.colorOverLifetime = FadingOut(Color::White(), kGold);
    sparkle.shapeRadius = 0.5f;
    coin->m_loopPS = AddEffect(root->transform(), "Sparkle", sparkle);
    coin->m_loopPS->transform().SetLocalPosition(
        {0.0f, 0.55f, 0.0f}); // round the coin, not the water under it
    coin->m_loopPS->Play();
    coin->m_collisionPS = AddEffect(root->transform(), "Burst", Burst(18, 0.6f, 4.0f, 0.2f, 0.5f, kGold));
    root->SetActive(true);
    return coin;
}

CollectibleKey* BuildKey(Engine::Transform* parent, Engine::Vector3 position)
{
    SceneObject* root = CreatePickupRoot("Key", parent, position);
    auto* key = root->Add<CollectibleKey>();
    key->m_renderer = AddSpinningModel(*root, "Key", Vector3(0.22f, 0.55f, 0.07f), kKeyColor, 0.7f);
    AddTrigger(*root, kPickupTriggerRadius);
    key->m_collisionPS = AddEffect(root->transform(), "Burst", Burst(24, 0.7f, 4.5f, 0.22f, 0.5f, kKeyColor));
    root->SetActive(true);
    return key;
}

BigBoat* AttachTransferStation(Boat* homeBoat, float rangeRadius)
{
    if (!homeBoat)
    {
        return nullptr;
    }
    // Active in itself: it comes alive with the home boat, however far the boat has been built.
    SceneObject* station = SceneObject::Create("TransferStation", &homeBoat->transform(), false);
    AddTrigger(*station, rangeRadius);
    auto* bigBoat = station->Add<BigBoat>();
    bigBoat->m_bigBoat = homeBoat;
    station->SetActive(true);
    return bigBoat;
}

} // namespace Orvane
