#pragma once
// Small pieces shared by the object builders (boats, survivors, islands, pickups).

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftShadow.h"

namespace Orvane
{

/// Adds a renderer of the named code-made mesh, sized by its half extents, in its own colour.
inline Engine::MeshRenderer* AddMesh(Engine::SceneObject& object, const char* meshName,
                                     Engine::Vector3 halfExtents, Engine::Color color)
{
    auto* mesh = object.Add<Engine::MeshRenderer>();
    mesh->meshName = meshName;
    mesh->bounds = halfExtents;
    mesh->OwnMaterial().color = color;
    return mesh;
}

/// A soft blob shadow under `caster` (a "SoftDisc" decal of half extents `size`, kept flat under it on the
/// water or the ground it stands on, `sunOffset` metres away from the sun).
inline Engine::MeshRenderer* AddSoftShadow(Engine::Transform& caster, Engine::Vector3 size, float sunOffset)
{
    Engine::SceneObject* object = Engine::SceneObject::Create("Shadow", &caster);
    auto* disc = object->Add<Engine::MeshRenderer>();
    disc->meshName = "SoftDisc";
    disc->bounds = size;
    Engine::Material& material = disc->OwnMaterial();
    material.shader = Engine::kDecalShader;
    material.color = Engine::Color{0.02f, 0.08f, 0.13f, 0.4f};
    material.floats[Engine::kMaterialDecalOrder] = 3.0f; // over the islands' shallows and surf
    object->Add<Engine::SoftShadow>()->sunOffset = sunOffset;
    return disc;
}

/// A colour over a particle's life from `from` to `to`, fully opaque until `fadeStart` (0..1 of the life),
/// then thinning out to nothing.
inline Engine::Gradient FadingOut(Engine::Color from, Engine::Color to, float fadeStart = 0.6f)
{
    Engine::Gradient gradient;
    gradient.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, fadeStart}, {0.0f, 1.0f}});
    return gradient;
}

/// A one-shot burst: `count` particles at once when played, fading out, then it stops by itself.
inline Engine::ParticleSystem::Settings Burst(int count, float lifetime, float speed, float size,
                                              float gravity, Engine::Color color)
{
    Engine::ParticleSystem::Settings burst;
    burst.looping = false;
    burst.duration = lifetime;
    burst.rateOverTime = 0.0f;
    burst.burstCount = count;
    burst.startLifetime = lifetime;
    burst.startSpeed = speed;
    burst.startSize = size;
    burst.gravityModifier = gravity;
    burst.startColor = color;
    burst.colorOverLifetime = FadingOut(Engine::Color::White(), color);
    burst.shape = "Sphere";
    burst.shapeRadius = 0.3f;
    return burst;
}

/// A looping stream of `rate` particles a second that fade out over the second half of their life.
inline Engine::ParticleSystem::Settings Stream(float rate, float lifetime, float speed, float size,
                                               float gravity, Engine::Color color, const char* shape,
                                               float shapeRadius)
{
    Engine::ParticleSystem::Settings stream;
    stream.looping = true;
    stream.rateOverTime = rate;
    stream.startLifetime = lifetime;
    stream.startSpeed = speed;
    stream.startSize = size;
    stream.gravityModifier = gravity;
    stream.startColor = color;
    stream.colorOverLifetime = FadingOut(Engine::Color::White(), Engine::Color::White(), 0.5f);
    stream.shape = shape;
    stream.shapeRadius = shapeRadius;
    return stream;
}

/// Adds a particle effect on its own child object of `parent`, at `localPosition`.
inline Engine::ParticleSystem* AddEffect(Engine::Transform& parent, const char* name,
                                         const Engine::ParticleSystem::Settings& settings,
                                         Engine::Vector3 localPosition = Engine::Vector3::Zero())
{
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    auto* effect = object->Add<Engine::ParticleSystem>();
    effect->settings = settings;
    return effect;
}

} // namespace Orvane
