#include "game/gameplay/SurvivorRig.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/RigParts.h"
#include "game/gameplay/SurvivorPose.h"

#include <array>
#include <vector>

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr Color kLifeVest{1.0f, 0.84f,
                          0.12f}; // bright yellow: it stands out on a hull that reddens as it fills
constexpr Color kSkin{0.96f, 0.78f, 0.62f};
constexpr Color kShorts{0.16f, 0.3f, 0.62f};

/// One piece of the limp body: a capsule along its up axis, or a sphere when `height` is 0.
struct LimbShape
{
    const char* name;
    Vector3 center;
    float radius;
    float height;
    float mass;
    Color color;
};

enum Limb
{
    kPelvis,
    kSpine,
    kHead,
    kLeftArm,
    kRightArm,
    kLeftLeg,
    kRightLeg,
    kLimbCount
};

// Placed with small gaps between neighbours, so that the pieces never start out pushing each other
// apart; the links keep those gaps while the body flies. About 37 kg in all: the blast of a mine
// throws it some ten metres up.
constexpr std::array<LimbShape, kLimbCount> kLimbs{{
    {"Pelvis", {0.0f, 0.57f, 0.0f}, 0.13f, 0.0f, 10.0f, kShorts},
    {"Spine", {0.0f, 0.9f, 0.0f}, 0.13f, 0.36f, 8.0f, kLifeVest},
    {"Head", {0.0f, 1.23f, 0.0f}, 0.12f, 0.0f, 4.0f, kSkin},
    {"LeftArm", {-0.25f, 0.85f, 0.0f}, 0.06f, 0.38f, 2.5f, kSkin},
    {"RightArm", {0.25f, 0.85f, 0.0f}, 0.06f, 0.38f, 2.5f, kSkin},
    {"LeftLeg", {-0.1f, 0.22f, 0.0f}, 0.09f, 0.4f, 5.0f, kSkin},
    {"RightLeg", {0.1f, 0.22f, 0.0f}, 0.09f, 0.4f, 5.0f, kSkin},
}};

/// Which limbs hang from which: the spine carries the head and arms, the pelvis the spine and legs.
constexpr std::array<std::array<int, 2>, 6> kLinks{{
    {kPelvis, kSpine},
    {kSpine, kHead},
    {kSpine, kLeftArm},
    {kSpine, kRightArm},
    {kPelvis, kLeftLeg},
    {kPelvis, kRightLeg},
}};

/// A limb on its own body, its collider and, on a child so that shrinking it leaves the collider
/// alone, its piece of the visible body.
void AddLimb(Ragdoll& ragdoll, const LimbShape& shape)
{
    SceneObject* limb = SceneObject::Create(shape.name, &ragdoll.transform());
    limb->SetLayer(kRagdollLayer);
    limb->transform().SetLocalPosition(shape.center);
    auto* body = limb->Add<Engine::RigidBody>();
    body->SetMass(shape.mass);
    body->SetDrag(0.05f);
    body->SetSpinDrag(0.5f);
    Engine::Collider* collider = nullptr;
    Vector3 halfExtents{shape.radius, shape.radius, shape.radius};
    if (shape.height > 0.0f)
    {
        auto* capsule = limb->Add<Engine::CapsuleCollider>();
        capsule->SetRadius(shape.radius);
        capsule->SetHeight(shape.height);
        capsule->SetDirection(1);
        collider = capsule;
        halfExtents.y = shape.height * 0.5f;
    }
    else
    {
        auto* sphere = limb->Add<Engine::SphereCollider>();
        sphere->SetRadius(shape.radius);
        collider = sphere;
    }
    SceneObject* piece = SceneObject::Create("Mesh", &limb->transform());
    Engine::MeshRenderer* mesh =
        AddMesh(*piece, shape.height > 0.0f ? "Capsule" : "Sphere", halfExtents, shape.color);
    mesh->visible = false;

    ragdoll.m_ragdollRbs.emplace_back(body);
    ragdoll.m_ragdollCols.emplace_back(collider);
    ragdoll.m_limpRenderers.emplace_back(mesh);
}

/// The animated figure: a body (torso and head) drawn on a "Figure" object at the feet, which the pose
/// raises, lowers and leans, and four limbs drawn on their own shoulder and hip objects, which the
/// pose turns. Each part's mesh is made about its joint, and the sizes here are those it was made at,
/// so the parts meet. One object a part: hundreds of survivors make every object count.
struct Figure
{
    Engine::Transform* root = nullptr;
    Engine::Transform* arms[2] = {nullptr, nullptr};
    Engine::Transform* legs[2] = {nullptr, nullptr};
    std::vector<Engine::Renderer*> renderers;
    Engine::Renderer* body = nullptr;
};

Engine::Transform* AddPivot(Figure& figure, const char* name, Vector3 joint, const char* meshName,
                            Vector3 halfExtents)
{
    SceneObject* hinge = SceneObject::Create(name, figure.root);
    hinge->transform().SetLocalPosition(joint);
    figure.renderers.push_back(AddMesh(*hinge, meshName, halfExtents, Color::White()));
    return &hinge->transform();
}

Figure BuildFigure(SceneObject& survivor)
{
    Figure figure;
    SceneObject* body = SceneObject::Create("Figure", &survivor.transform());
    figure.root = &body->transform();
    figure.body = AddMesh(*body, "SurvivorBody", {0.23f, kSurvivorHeight, 0.16f}, Color::White());
    figure.renderers.push_back(figure.body);
    const char* armNames[2] = {"LeftShoulder", "RightShoulder"};
    const char* legNames[2] = {"LeftHip", "RightHip"};
    for (int side = 0; side < 2; ++side)
    {
        const float x = side == 0 ? -1.0f : 1.0f;
        figure.arms[side] = AddPivot(figure, armNames[side], {0.26f * x, 0.93f, 0.0f}, "SurvivorArm",
                                     {0.068f, 0.433f, 0.068f});
        figure.legs[side] =
            AddPivot(figure, legNames[side], {0.085f * x, 0.5f, 0.0f}, "SurvivorLeg", {0.085f, 0.5f, 0.11f});
    }
    return figure;
}

Ragdoll* BuildRig(SceneObject& survivor, const Figure& figure)
{
    // Neighbouring parts overlap where they join; colliding, they would push the body apart.
    Engine::Physics::SeparateLayers(kRagdollLayer, kRagdollLayer, true);
    SceneObject* rig = SceneObject::Create("Rig", &survivor.transform());
    auto* ragdoll = rig->Add<Ragdoll>();
    ragdoll->m_enabledByDefault = false;
    for (Engine::Renderer* part : figure.renderers)
    {
        ragdoll->m_animatedRenderers.emplace_back(part);
    }
    for (const LimbShape& shape : kLimbs)
    {
        AddLimb(*ragdoll, shape);
    }
    for (const auto& [parentLimb, childLimb] : kLinks)
    {
        ragdoll->AddLink(parentLimb, childLimb);
    }
    auto limb = [ragdoll](int index)
    { return &ragdoll->m_ragdollRbs[static_cast<std::size_t>(index)]->transform(); };
    Ragdoll::BodyParts& parts = ragdoll->bodyParts;
    parts.pelvis = limb(kPelvis);
    parts.middleSpine = limb(kSpine);
    parts.head = limb(kHead);
    parts.leftArm = limb(kLeftArm);
    parts.rightArm = limb(kRightArm);
    parts.leftHips = limb(kLeftLeg);
    parts.rightHips = limb(kRightLeg);
    return ragdoll;
}
} // namespace

CollectDummy* BuildSurvivor(Engine::Transform* parent, Vector3 position, bool floating)
{
    // Built inactive, so that no hook runs before every field is set.
    SceneObject* root = SceneObject::Create("Survivor", parent, false);
    root->SetTag("Survivor");
    root->SetLayer(kSurvivorLayer);
    root->transform().SetPosition(position);

    // Kinematic: the survivor is moved by hand (walking, jumping), and as a body of its own its trigger
    // never joins the compound body of the boat it sits on.
    auto* body = root->Add<Engine::RigidBody>();
    body->SetIsDriven(true);
    body->SetUsesGravity(false);
    auto* trigger = root->Add<Engine::SphereCollider>();
    trigger->SetPassesThrough(true);
    trigger->SetRadius(kSurvivorTriggerRadius);
    trigger->SetCenter({0.0f, 0.55f, 0.0f});
    auto* animator = root->Add<Engine::Animator>();
    const Figure figure = BuildFigure(*root);

    // At the waist, so that it sits on the water when the survivor floats.
    SceneObject* lifeline = SceneObject::Create("Lifeline", &root->transform(), floating);
    lifeline->transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
    AddMesh(*lifeline, "Lifebuoy", {0.42f, 0.1f, 0.42f}, Color::White()); // painted red and white

    Ragdoll* ragdoll = BuildRig(*root, figure);
    AddSoftShadow(root->transform(), {0.4f, 1.0f, 0.4f}, 0.12f);

    auto* dummy = root->Add<CollectDummy>();
    dummy->m_triggerCollider = trigger;
    dummy->m_animator = animator;
    dummy->m_ragdoll = ragdoll;
    dummy->m_bodyRenderer = figure.body;
    dummy->m_lifeline = &lifeline->transform();
    // Up and back down again: 1 at mid-jump, flat at the top.
    dummy->m_yCurve =
        Engine::Curve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
    dummy->m_lerpOffset = {0.0f, 1.5f, 0.0f};
    dummy->m_lerpTime = 0.5f;
    dummy->m_speed = 5.0f;

    auto* pose = root->Add<SurvivorPose>();
    pose->m_animator = animator;
    pose->m_dummy = dummy;
    pose->m_figure = figure.root;
    pose->m_leftArm = figure.arms[0];
    pose->m_rightArm = figure.arms[1];
    pose->m_leftLeg = figure.legs[0];
    pose->m_rightLeg = figure.legs[1];
    if (floating)
    {
        dummy->Swim();
    }
    root->SetActive(true);
    return dummy;
}

} // namespace Orvane
