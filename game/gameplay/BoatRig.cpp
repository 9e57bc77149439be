#include "game/gameplay/BoatRig.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/WaterWake.h"
#include "engine/render/Renderer.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatFloater.h"
#include "game/gameplay/BoatSkin.h"
#include "game/gameplay/PickupRigs.h"
#include "game/gameplay/Pickups.h"
#include "game/gameplay/RigParts.h"

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

Engine::ParticleSystem::Settings Wake()
{
    // Churned water at the stern; the foam trail on the water itself does the rest.
    return Stream(24.0f, 1.1f, 0.6f, 0.32f, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.85f), "Circle", 0.5f);
}

Engine::ParticleSystem::Settings Sparkle()
{
    // Glitter left on the water behind the stern; silent (rate 0) until a trail skin gives it a rate.
    Engine::ParticleSystem::Settings sparkle =
        Stream(0.0f, 0.9f, 0.7f, 0.16f, -0.05f, Color(1.0f, 0.95f, 0.6f), "Sphere", 0.45f);
    sparkle.flakes = true;
    sparkle.colorOverLifetime = FadingOut(Color::White(), Color::White(), 0.35f);
    return sparkle;
}

Engine::ParticleSystem::Settings Splash()
{
    return Stream(14.0f, 0.5f, 2.2f, 0.2f, 1.0f, Color(0.85f, 0.95f, 1.0f, 0.9f), "Cone", 0.4f);
}

Engine::ParticleSystem::Settings Explosion()
{
    // The hull bursting: a spray of water and splinters thrown up, falling back as it thins out.
    Engine::ParticleSystem::Settings explosion = Burst(36, 1.0f, 6.5f, 0.32f, 1.0f, Color::White());
    explosion.duration = 1.2f;
    explosion.palette = {Color::White(), Color(0.82f, 0.93f, 1.0f), Color(0.7f, 0.86f, 0.95f),
                         Color(0.85f, 0.72f, 0.55f)};
    explosion.colorOverLifetime = FadingOut(Color::White(), Color::White(), 0.5f);
    explosion.shape = "Cone";
    explosion.shapeRadius = 0.8f;
    return explosion;
}

Engine::ParticleSystem::Settings ContactSpray()
{
    // White water thrown up where the hull meets a shore or another hull.
    Engine::ParticleSystem::Settings spray =
        Burst(16, 0.6f, 3.2f, 0.22f, 1.0f, Color(0.9f, 0.97f, 1.0f, 0.95f));
    spray.duration = 0.6f;
    spray.colorOverLifetime = FadingOut(Color::White(), Color::White(), 0.4f);
    spray.shape = "Cone";
    spray.shapeRadius = 0.35f;
    return spray;
}

/// Sizes the drawn hull so that its keel is at the bottom of the hull's box and its deck at the seats'
/// height: the survivors stand on the planks, and the gunwale, console and bow rise above them.
void PlaceHullMesh(const BoatTemplate& boatTemplate, Engine::Renderer& hullMesh)
{
    const Vector3 half = boatTemplate.hullSize * 0.5f;
    const float keel = boatTemplate.hullCenter.y - half.y;
    const float deck = boatTemplate.spawnPoint.y;
    Vector3 center = boatTemplate.hullCenter;
    Vector3 bounds = half;
    if (deck > keel)
    {
        bounds.y = (deck - keel) / (kHullDeckHeight + 1.0f);
        center.y = keel + bounds.y;
    }
    hullMesh.transform().SetLocalPosition(center);
    hullMesh.bounds = bounds;
}

/// The home boat's white superstructure on the stern half of its deck, clear of the seats.
void AddDeckhouse(const BoatTemplate& boatTemplate, SceneObject& root)
{
    const Vector3 half = boatTemplate.hullSize * 0.5f;
    const Vector3 bounds{half.x * 0.7f, 1.25f, half.z * 0.3f};
    SceneObject* deckhouse = SceneObject::Create("Deckhouse", &root.transform());
    deckhouse->transform().SetLocalPosition({boatTemplate.hullCenter.x, boatTemplate.spawnPoint.y + bounds.y,
                                             boatTemplate.hullCenter.z - half.z * 0.62f});
    AddMesh(*deckhouse, "HomeDeckhouse", bounds, Color::White());
}

/// The parts every boat has; returns the boat component on an inactive root.
Boat* BuildHull(const BoatTemplate& boatTemplate, Engine::Transform* parent, const char* name,
                Vector3 position, float headingDegrees)
{
    SceneObject* root = SceneObject::Create(name, parent, false);
    root->SetLayer(kBoatLayer);
    root->transform().SetPosition(position);
    root->transform().SetRotation(Engine::Quaternion::FromEuler(0.0f, headingDegrees, 0.0f));

    auto* body = root->Add<Engine::RigidBody>();
    body->SetMass(boatTemplate.mass);
    body->SetDrag(boatTemplate.drag);
    body->SetSpinDrag(boatTemplate.angularDrag);
    body->SetUsesGravity(false); // the floaters apply all of gravity between them
    auto* hullCollider = root->Add<Engine::BoxCollider>();
    hullCollider->SetCenter(boatTemplate.hullCenter);
    hullCollider->SetSize(boatTemplate.hullSize);
    hullCollider->SetFriction(boatTemplate.hullFriction);
    hullCollider->SetRebound(boatTemplate.hullRebound);

    auto* boat = root->Add<Boat>();
    boat->m_rigidbody = body;
    boat->m_maxCapacity = boatTemplate.capacity;
    boat->m_dummiesPerRing = boatTemplate.dummiesPerRing;
    boat->m_spaceBetweenDummies = boatTemplate.spaceBetweenDummies;
    boat->m_speed = boatTemplate.speed;
    boat->m_maxAngle = boatTemplate.maxAngle;
    boat->m_targetY = boatTemplate.targetY;
    boat->m_lowestTargetY = boatTemplate.lowestTargetY;
    boat->m_canSink = boatTemplate.canSink;
    boat->m_explodeOnSink = boatTemplate.explodeOnSink;
    boat->m_isFinalBoat = boatTemplate.isFinalBoat;
    boat->m_fillGradient = boatTemplate.fillGradient;
    boat->m_textFillGradient = boatTemplate.textFillGradient;
    boat->m_handling = boatTemplate.handling;

    SceneObject* hull = SceneObject::Create("Hull", &root->transform());
    auto* hullMesh = hull->Add<Engine::SkinnedMesh>();
    hullMesh->meshName = boatTemplate.isFinalBoat ? "HomeHull" : "Hull";
    PlaceHullMesh(boatTemplate, *hullMesh);
    hullMesh->SetBlendCount(1); // "Laden": the deck sags and the sides bulge with the load
    hullMesh->OwnMaterial().color = boatTemplate.hullColor;
    boat->m_blendShapeMeshes.push_back(hullMesh);
    boat->m_colorizedMeshes.push_back(hullMesh);
    boat->m_shattering = hullMesh;

    if (boatTemplate.isFinalBoat)
    {
        AddDeckhouse(boatTemplate, *root);
    }
    else
    {
        // Only the player's boat moves: its foam trail on the water is about as wide as the hull.
        root->Add<Engine::WaterWake>()->startHalfWidth = boatTemplate.hullSize.x * 0.45f;
    }

    SceneObject* spawn = SceneObject::Create("SpawnPoint", &root->transform());
    spawn->transform().SetLocalPosition(boatTemplate.spawnPoint);
    boat->m_spawnPoint = &spawn->transform();
    SceneObject* motor = SceneObject::Create("Motor", &root->transform());
    motor->transform().SetLocalPosition(boatTemplate.motor);
    boat->m_motor = &motor->transform();
    SceneObject* follower = SceneObject::Create("SmoothFollower", &root->transform());
    follower->transform().SetLocalPosition(boatTemplate.spawnPoint);
    boat->m_smoothTransformFollower = &follower->transform();

    int index = 0;
    for (const FloaterTemplate& floaterTemplate : boatTemplate.floaters)
    {
        SceneObject* object = SceneObject::Create("Floater " + std::to_string(index++), &root->transform());
        object->transform().SetLocalPosition(floaterTemplate.position);
        auto* floater = object->Add<BoatFloater>();
        floater->m_isFront = floaterTemplate.isFront;
        floater->m_depthBeforeSubmerged = floaterTemplate.depthBeforeSubmerged;
        floater->m_displacementAmount = floaterTemplate.displacementAmount;
        floater->m_waterDrag = floaterTemplate.waterDrag;
        floater->m_waterAngularDrag = floaterTemplate.waterAngularDrag;
        boat->m_boatFloaters.push_back(floater);
    }

    const float stern = -boatTemplate.hullSize.z * 0.5f;
    boat->m_boatTrail = AddEffect(root->transform(), "Trail", Wake(), Vector3(0.0f, 0.0f, stern));
    boat->m_boatSplash = AddEffect(root->transform(), "Splash", Splash(), Vector3(0.0f, 0.0f, -stern * 0.9f));
    boat->m_explosion = AddEffect(root->transform(), "Explosion", Explosion(), boatTemplate.spawnPoint);
    boat->m_contactSpray = AddEffect(root->transform(), "ContactSpray", ContactSpray(), Vector3::Zero());
    return boat;
}
} // namespace

Boat* BuildPlayerBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                      float headingDegrees)
{
    Boat* boat = BuildHull(boatTemplate, parent, "PlayerBoat", position, headingDegrees);
    SceneObject& root = boat->sceneObject();
    root.SetTag("Player");

    root.Add<CanHitObstacle>()->m_linkedBoat = boat;

    // Built inactive: the skin is first worn when the boat is enabled, after every field is set.
    auto* skin = root.Add<BoatSkin>();
    skin->m_boat = boat;
    skin->m_hull = boat->m_shattering.Get();
    skin->m_wake = root.Find<Engine::WaterWake>();
    skin->m_trail = boat->m_boatTrail.Get();
    const float stern = -boatTemplate.hullSize.z * 0.5f;
    skin->m_sparkle = AddEffect(root.transform(), "Sparkle", Sparkle(), Vector3(0.0f, 0.35f, stern * 1.1f));
    SceneObject* range = SceneObject::Create("CollectRange", &root.transform());
    range->SetLayer(kCollectRangeLayer);
    auto* rangeCollider = range->Add<Engine::SphereCollider>();
    rangeCollider->SetPassesThrough(true);
    rangeCollider->SetRadius(2.5f); // the configuration's collectRadius replaces it at start
    auto* collector = range->Add<CanTakeCollectible>();
    collector->m_linkedBoat = boat;
    collector->m_rangeCollider = rangeCollider;
    return boat;
}

Boat* BuildRivalBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                     float headingDegrees, Engine::Color hullColor)
{
    Boat* boat = BuildHull(boatTemplate, parent, "RivalBoat", position, headingDegrees);
    SceneObject& root = boat->sceneObject();
    root.SetTag("Rival");
    boat->m_canSink = false;
    // Its own colour whatever the load: the player tells the two boats apart at a glance.
    boat->m_colorizedMeshes.clear();
    if (Engine::Renderer* hull = boat->m_shattering.Get())
    {
        hull->OwnMaterial().color = hullColor;
    }
    SceneObject* range = SceneObject::Create("CollectRange", &root.transform());
    // On the collect ranges' layer, as the player's: survivors' triggers meet no other layer.
    range->SetLayer(kCollectRangeLayer);
    auto* rangeCollider = range->Add<Engine::SphereCollider>();
    rangeCollider->SetPassesThrough(true);
    rangeCollider->SetRadius(2.5f); // the configuration's collectRadius replaces it at start
    auto* collector = range->Add<CanTakeCollectible>();
    collector->m_linkedBoat = boat;
    collector->m_rangeCollider = rangeCollider;
    collector->m_takesBarrels = false;
    return boat;
}

Boat* BuildHomeBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                    float headingDegrees, int capacity)
{
    Boat* boat = BuildHull(boatTemplate, parent, "HomeBoat", position, headingDegrees);
    if (capacity > 0)
    {
        boat->m_maxCapacity = capacity;
    }
    AttachTransferStation(boat, boatTemplate.transferRange + boatTemplate.hullSize.x * 0.5f);
    return boat;
}

} // namespace Orvane
