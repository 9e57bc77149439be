/*
 * Builds the small models that show skins: a boat with its crew, a single survivor, a still
 * picture of a trail and a short burst of trail particles. The boat and survivor builders keep
 * references to the renderers a skin can change, and Wear later swaps the mesh names on them. The
 * trail builders take their look at once and have nothing to change afterwards. Which kind of skin
 * an item is follows from the type held in its look variant, both in Wear and in SkinKeyColor.
 */
#include "game/screens/SkinModels.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/GameArt.h"
#include "game/gameplay/RigParts.h"
#include "game/gameplay/SurvivorRig.h"

#include <cmath>
#include <string>
#include <variant>

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

// The player's boat as its template sizes it: keel at the bottom, the deck at the seats' height.
constexpr Vector3 kHullHalf{0.85f, 0.625f, 1.7f};
constexpr float kDeckHeight = 0.75f;

/// Removes its object once its particles have had time to fade.
class ExpireAfter : public Engine::Component
{
public:
    // Set by whoever adds the component, right after adding it; it then counts down to zero.
    float m_seconds = 1.0f;

protected:
    void OnFrame() override
    {
        m_seconds -= Engine::Time::frameSeconds();
        if (m_seconds <= 0.0f)
        {
            Engine::Destroy(&sceneObject());
        }
    }
};

Engine::Renderer* AddPart(SceneObject& figure, const char* name, Vector3 joint, const char* mesh,
                          Vector3 half, float swingDegrees)
{
    // The mesh sits on an object placed at the joint, so the swing turns the limb about the
    // shoulder or hip and not about the figure's origin.
    SceneObject* hinge = SceneObject::Create(name, &figure.transform());
    hinge->transform().SetLocalPosition(joint);
    hinge->transform().SetLocalAnglesDegrees({0.0f, 0.0f, swingDegrees});
    return AddMesh(*hinge, mesh, half, Color::White());
}

/// The figure the rig builds (body, two arms on their shoulders, two legs on their hips), standing.
Engine::Renderer* AddFigure(SceneObject& root, float armSwingDegrees)
{
    Engine::Renderer* body = AddMesh(root, "SurvivorBody", {0.23f, kSurvivorHeight, 0.16f}, Color::White());
    for (int side = 0; side < 2; ++side)
    {
        // Mirrors the limbs: with a swing of 18 degrees the left arm sits at x = -0.26 and turns
        // by +18, the right one at 0.26 and turns by -18.
        const float x = side == 0 ? -1.0f : 1.0f;
        AddPart(root, side == 0 ? "LeftShoulder" : "RightShoulder", {0.26f * x, 0.93f, 0.0f}, "SurvivorArm",
                {0.068f, 0.433f, 0.068f}, -armSwingDegrees * x);
        AddPart(root, side == 0 ? "LeftHip" : "RightHip", {0.085f * x, 0.5f, 0.0f}, "SurvivorLeg",
                {0.085f, 0.5f, 0.11f}, 0.0f);
    }
    // Only the body is handed back, since an outfit replaces the body's mesh alone and the limbs
    // keep theirs.
    return body;
}

Color Mix(Color a, Color b, float t)
{
    // Gives a at t = 0 and b at t = 1, alpha included. t isn't clamped, so callers keep it within
    // that range.
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
} // namespace

void SkinModel::Wear(const UnlockableContent& content)
{
    if (const auto* hull = std::get_if<HullLook>(&content.look))
    {
        if (Engine::Renderer* renderer = m_hull.Get())
        {
            // Registering gives back the name under which the renderer finds the mesh, so changing
            // skins means changing a name and no object is rebuilt. A model without a hull, such
            // as the lone survivor, skips this.
            renderer->meshName = RegisterHullSkinMesh(content.contentToLoad, *hull);
        }
        return;
    }
    if (const auto* outfit = std::get_if<OutfitLook>(&content.look))
    {
        // Registered once and shared by name, so the whole crew wears the same outfit.
        const std::string mesh = RegisterOutfitMesh(content.contentToLoad, *outfit);
        for (const Engine::Ref<Engine::Renderer>& body : m_bodies)
        {
            if (Engine::Renderer* renderer = body.Get())
            {
                renderer->meshName = mesh;
            }
        }
        return;
    }
    // No look of its kind: the type's original look.
    if (content.unlockableContentType == UnlockableContentType::TYPE1)
    {
        // Sets the plain name again, which takes off a skin the model wore before. A trail look
        // also gets this far, and changes nothing unless its item is of one of the two types
        // tested here.
        if (Engine::Renderer* renderer = m_hull.Get())
        {
            renderer->meshName = "Hull";
        }
    }
    else if (content.unlockableContentType == UnlockableContentType::TYPE2)
    {
        for (const Engine::Ref<Engine::Renderer>& body : m_bodies)
        {
            if (Engine::Renderer* renderer = body.Get())
            {
                renderer->meshName = "SurvivorBody";
            }
        }
    }
}

SkinModel* BuildBoatModel(Engine::Transform* parent, int crew)
{
    SceneObject* root = SceneObject::Create("BoatModel", parent);
    auto* model = root->Add<SkinModel>();
    SceneObject* hull = SceneObject::Create("Hull", &root->transform());
    // The mesh is centred on its object, so raising it by half its height, 0.625, puts the keel at
    // y = 0.
    hull->transform().SetLocalPosition({0.0f, kHullHalf.y, 0.0f});
    model->m_hull = AddMesh(*hull, "Hull", kHullHalf, Color::White());
    // Standing in a loose group on the planks, forward of the console.
    const Vector3 spots[] = {
        {-0.32f, 0.0f, 0.55f}, {0.34f, 0.0f, 0.2f}, {-0.28f, 0.0f, -0.6f}, {0.3f, 0.0f, -0.9f}};
    // The second test keeps the index inside spots: a crew of 6 gives four figures, and zero or
    // less gives an empty boat.
    for (int i = 0; i < crew && i < 4; ++i)
    {
        SceneObject* survivor = SceneObject::Create("Crew" + std::to_string(i), &root->transform());
        survivor->transform().SetLocalPosition(spots[i] + Vector3{0.0f, kDeckHeight, 0.0f});
        // Turns each figure differently so they don't stand in file: 25, -5, -35 and -65 degrees
        // for the four places.
        survivor->transform().SetLocalAnglesDegrees({0.0f, 25.0f - 30.0f * static_cast<float>(i), 0.0f});
        survivor->transform().SetLocalScale(Vector3::One() * 0.62f);
        model->m_bodies.emplace_back(AddFigure(*survivor, 18.0f));
    }
    return model;
}

SkinModel* BuildSurvivorModel(Engine::Transform* parent)
{
    SceneObject* root = SceneObject::Create("SurvivorModel", parent);
    auto* model = root->Add<SkinModel>();
    model->m_bodies.emplace_back(AddFigure(*root, 22.0f));
    return model;
}

Engine::SceneObject* BuildTrailSwatch(Engine::Transform* parent, const TrailLook& look)
{
    SceneObject* root = SceneObject::Create("TrailSwatch", parent);
    SceneObject* sea = SceneObject::Create("Sea", &root->transform());
    // Half the disc's thickness below zero, so the water's surface lies at y = 0 and the wake's
    // heights are measured from it.
    sea->transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    AddMesh(*sea, "Cylinder", {1.25f, 0.05f, 1.25f}, Color(0.12f, 0.46f, 0.86f));
    // A small boat heading away with its wake behind it: the churn straight behind the stern and the two
    // arms of foam spreading from it, the trail's colours fading from the boat to the far end.
    SceneObject* boat = SceneObject::Create("Boat", &root->transform());
    constexpr Vector3 kBoatHalf{0.17f, 0.12f, 0.34f};
    // The stern ends up at z = 0.62 - 0.34 = 0.28, just ahead of the first churn blob at 0.26.
    // Moving the boat means moving the wake's start too.
    boat->transform().SetLocalPosition({0.0f, kBoatHalf.y, 0.62f});
    AddMesh(*boat, "Hull", kBoatHalf, Color::White());
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i)
    {
        // Runs from exactly 0 to exactly 1 over the eight steps. Along it z goes from 0.26 to
        // -1.04 and the size from 0.2 to 0.11, so the wake thins out with distance.
        const float t = static_cast<float>(i) / static_cast<float>(kSteps - 1);
        const float z = 0.26f - 1.3f * t;
        const Color tint = Mix(look.churn.WithAlpha(1.0f), look.foam, t);
        const float size = 0.2f - 0.09f * t;
        SceneObject* churn = SceneObject::Create("Churn" + std::to_string(i), &root->transform());
        churn->transform().SetLocalPosition({0.0f, 0.02f, z});
        AddMesh(*churn, "Sphere", {size, size * 0.35f, size}, tint);
        for (const float side : {-1.0f, 1.0f})
        {
            SceneObject* arm = SceneObject::Create("Foam" + std::to_string(i) + (side < 0.0f ? "L" : "R"),
                                                   &root->transform());
            // The arms open from 0.12 to 0.62 on either side, which forms the V behind the boat.
            arm->transform().SetLocalPosition({side * (0.12f + 0.5f * t), 0.02f, z + 0.05f});
            AddMesh(*arm, "Sphere", {size * 0.7f, size * 0.25f, size * 0.7f}, look.foam.WithAlpha(1.0f));
        }
    }
    // Sparkles over the wake; a trail without any still shows a few glints of its foam.
    const bool sparkles = look.sparkleRate > 0.0f;
    constexpr int kGlints = 7;
    for (int i = 0; i < kGlints; ++i)
    {
        // The half step centres each glint in its seventh of the wake, so t runs from about 0.07
        // to 0.93 and never touches either end.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(kGlints);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float z = 0.2f - 1.2f * t;
        const float x = side * (0.08f + 0.3f * t);
        // Grows with the trail's own sparkle size: 0.2 gives 0.06 + 0.04 = 0.1. Trails without
        // sparkles get a fixed small size.
        const float size = sparkles ? 0.06f + 0.2f * look.sparkleSize : 0.045f;
        SceneObject* glint = SceneObject::Create("Glint" + std::to_string(i), &root->transform());
        glint->transform().SetLocalPosition({x, 0.2f + 0.08f * static_cast<float>(i % 2), z});
        const Color color = sparkles ? (i % 2 == 0 ? look.sparkle : look.sparkleAlt) : look.foam;
        AddMesh(*glint, "Sphere", Vector3::One() * size, color.WithAlpha(1.0f));
    }
    return root;
}

Engine::SceneObject* SpawnTrailPuff(Engine::Transform* parent, const TrailLook& look)
{
    SceneObject* root = SceneObject::Create("TrailPuff", parent);
    // A faint churn is strengthened so the burst can be seen: an alpha of 0.3 becomes 0.85, while
    // 0.7 is kept.
    Engine::ParticleSystem::Settings churn =
        Burst(26, 1.3f, 1.6f, 0.3f, 0.4f, look.churn.WithAlpha(look.churn.a < 0.5f ? 0.85f : look.churn.a));
    churn.palette = {look.churn, look.foam};
    churn.shape = "Cone";
    churn.shapeRadius = 0.35f;
    AddEffect(root->transform(), "Churn", churn)->Play();
    if (look.sparkleRate > 0.0f)
    {
        Engine::ParticleSystem::Settings glitter =
            Burst(18, 1.5f, 1.2f, 0.12f + 0.4f * look.sparkleSize, -0.1f, look.sparkle);
        glitter.palette = {look.sparkle, look.sparkleAlt};
        glitter.flakes = true;
        glitter.shapeRadius = 0.5f;
        AddEffect(root->transform(), "Sparkle", glitter, {0.0f, 0.3f, 0.0f})->Play();
    }
    // The puff removes itself after 1.8 s, so a caller must not hold on to the returned pointer
    // beyond that.
    root->Add<ExpireAfter>()->m_seconds = 1.8f;
    return root;
}

void SetLayerRecursively(Engine::SceneObject& object, int layer)
{
    object.SetLayer(layer);
    Engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i)
    {
        // Goes down through the whole tree. Parts added afterwards are not covered, so call it
        // once the model is complete.
        SetLayerRecursively(transform.GetChild(i)->sceneObject(), layer);
    }
}

Engine::Color SkinKeyColor(const UnlockableContent& content)
{
    if (const auto* hull = std::get_if<HullLook>(&content.look))
    {
        // Picks the colour that sets the item apart: a plain hull has no pattern to show, so its
        // stripe stands for it. Outfits without a hat and trails without sparkles fall back in the
        // same way.
        return hull->pattern == HullPattern::Plain ? hull->stripe : hull->patternColor;
    }
    if (const auto* outfit = std::get_if<OutfitLook>(&content.look))
    {
        return outfit->hat == HatStyle::None ? outfit->vest : outfit->hatColor;
    }
    if (const auto* trail = std::get_if<TrailLook>(&content.look))
    {
        return trail->sparkleRate > 0.0f ? trail->sparkle : trail->foam;
    }
    // Reached by items with no look of their own, so callers always get a usable colour.
    return Color(0.12f, 0.44f, 0.85f);
}

} // namespace Orvane
