#include "game/gameplay/BoatRig.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatFloater.h"
#include "game/gameplay/PickupRigs.h"
#include "game/gameplay/Pickups.h"

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

Engine::ParticleSystem* AddEffect(Engine::Transform& parent, const char* name, Vector3 localPosition,
                                  const Engine::ParticleSystem::Settings& settings)
{
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    auto* effect = object->AddComponent<Engine::ParticleSystem>();
    effect->settings = settings;
    return effect;
}

Engine::ParticleSystem::Settings Wake()
{
    Engine::ParticleSystem::Settings wake;
    wake.looping = true;
    wake.rateOverTime = 28.0f;
    wake.startLifetime = 1.4f;
    wake.startSpeed = 0.6f;
    wake.startSize = 0.45f;
    wake.startColor = Color(1.0f, 1.0f, 1.0f, 0.85f);
    wake.shape = "Circle";
    wake.shapeRadius = 0.5f;
    return wake;
}

Engine::ParticleSystem::Settings Splash()
{
    Engine::ParticleSystem::Settings splash;
    splash.looping = true;
    splash.rateOverTime = 14.0f;
    splash.startLifetime = 0.5f;
    splash.startSpeed = 2.2f;
    splash.startSize = 0.22f;
    splash.gravityModifier = 1.0f;
    splash.startColor = Color(0.85f, 0.95f, 1.0f, 0.9f);
    splash.shape = "Cone";
    splash.shapeRadius = 0.4f;
    return splash;
}

Engine::ParticleSystem::Settings Explosion()
{
    Engine::ParticleSystem::Settings explosion;
    explosion.looping = false;
    explosion.duration = 1.2f;
    explosion.rateOverTime = 0.0f;
    explosion.burstCount = 40;
    explosion.startLifetime = 0.9f;
    explosion.startSpeed = 7.0f;
    explosion.startSize = 0.6f;
    explosion.gravityModifier = 0.6f;
    explosion.startColor = Color(1.0f, 0.62f, 0.2f, 1.0f);
    return explosion;
}

/// The parts every boat has; returns the boat component on an inactive root.
Boat* BuildHull(const BoatTemplate& boatTemplate, Engine::Transform* parent, const char* name, Vector3 position,
                float headingDegrees)
{
    GameObject* root = GameObject::Create(name, parent, false);
    root->SetLayer(kBoatLayer);
    root->transform().SetPosition(position);
    root->transform().SetRotation(Engine::Quaternion::Euler(0.0f, headingDegrees, 0.0f));

    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetMass(boatTemplate.mass);
    body->SetDrag(boatTemplate.drag);
    body->SetAngularDrag(boatTemplate.angularDrag);
    body->SetUseGravity(false); // the floaters apply all of gravity between them
    auto* hullCollider = root->AddComponent<Engine::BoxCollider>();
    hullCollider->SetCenter(boatTemplate.hullCenter);
    hullCollider->SetSize(boatTemplate.hullSize);

    auto* boat = root->AddComponent<Boat>();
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

    GameObject* hull = GameObject::Create("Hull", &root->transform());
    hull->transform().SetLocalPosition(boatTemplate.hullCenter);
    auto* hullMesh = hull->AddComponent<Engine::SkinnedMeshRenderer>();
    hullMesh->meshName = boatTemplate.isFinalBoat ? "HomeHull" : "Hull";
    hullMesh->bounds = boatTemplate.hullSize * 0.5f;
    hullMesh->SetBlendShapeCount(1); // "Laden": the deck sags and the sides bulge with the load
    hullMesh->material().color = boatTemplate.hullColor;
    boat->m_blendShapeMeshes.push_back(hullMesh);
    boat->m_colorizedMeshes.push_back(hullMesh);
    boat->m_shattering = hullMesh;

    GameObject* spawn = GameObject::Create("SpawnPoint", &root->transform());
    spawn->transform().SetLocalPosition(boatTemplate.spawnPoint);
    boat->m_spawnPoint = &spawn->transform();
    GameObject* motor = GameObject::Create("Motor", &root->transform());
    motor->transform().SetLocalPosition(boatTemplate.motor);
    boat->m_motor = &motor->transform();
    GameObject* follower = GameObject::Create("SmoothFollower", &root->transform());
    follower->transform().SetLocalPosition(boatTemplate.spawnPoint);
    boat->m_smoothTransformFollower = &follower->transform();

    int index = 0;
    for (const FloaterTemplate& floaterTemplate : boatTemplate.floaters)
    {
        GameObject* object = GameObject::Create("Floater " + std::to_string(index++), &root->transform());
        object->transform().SetLocalPosition(floaterTemplate.position);
        auto* floater = object->AddComponent<BoatFloater>();
        floater->m_isFront = floaterTemplate.isFront;
        floater->m_depthBeforeSubmerged = floaterTemplate.depthBeforeSubmerged;
        floater->m_displacementAmount = floaterTemplate.displacementAmount;
        floater->m_waterDrag = floaterTemplate.waterDrag;
        floater->m_waterAngularDrag = floaterTemplate.waterAngularDrag;
        boat->m_boatFloaters.push_back(floater);
    }

    const float stern = -boatTemplate.hullSize.z * 0.5f;
    boat->m_boatTrail = AddEffect(root->transform(), "Trail", Vector3(0.0f, 0.0f, stern), Wake());
    boat->m_boatSplash =
        AddEffect(root->transform(), "Splash", Vector3(0.0f, 0.0f, -stern * 0.9f), Splash());
    boat->m_explosion = AddEffect(root->transform(), "Explosion", boatTemplate.spawnPoint, Explosion());
    return boat;
}
} // namespace

Boat* BuildPlayerBoat(const BoatTemplate& boatTemplate, Engine::Transform* parent, Engine::Vector3 position,
                      float headingDegrees)
{
    Boat* boat = BuildHull(boatTemplate, parent, "PlayerBoat", position, headingDegrees);
    GameObject& root = boat->gameObject();
    root.SetTag("Player");

    root.AddComponent<CanHitObstacle>()->m_linkedBoat = boat;
    GameObject* range = GameObject::Create("CollectRange", &root.transform());
    auto* rangeCollider = range->AddComponent<Engine::SphereCollider>();
    rangeCollider->SetIsTrigger(true);
    rangeCollider->SetRadius(2.5f); // the configuration's collectRadius replaces it at start
    auto* collector = range->AddComponent<CanTakeCollectible>();
    collector->m_linkedBoat = boat;
    collector->m_rangeCollider = rangeCollider;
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
