#pragma once
// Bursts of small sprites in canvas space, drawn with the canvas in tree order: a shine over a button,
// a key appearing, a collected coin. Each Play() throws `burstCount` particles out of the element's
// hinge in random directions; they fall with `gravity`, grow or shrink from `startSize` to `endSize`
// and fade from `color` to `endColor` over `lifetimeSeconds`. They run on real time, so a burst on a
// paused game's menu still plays.
//
//   auto* shine = Engine::SceneObject::Create("Shine", &button->transform());
//   shine->Add<Engine::RectTransform>();
//   auto* burst = shine->Add<Engine::CanvasParticles>();
//   burst->burstCount = 16;
//   burst->Play();

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// One live particle, in canvas pixels from the element's hinge.
struct CanvasParticle
{
    Vector2 position = Vector2::Zero();
    Vector2 velocity = Vector2::Zero();
    float ageSeconds = 0.0f;
};

/// A one-shot particle burst on the canvas; it takes no pointer events.
class CanvasParticles : public Graphic
{
public:
    CanvasParticles();

    /// Particles each Play() throws out.
    int burstCount = 12;
    /// How long each lives.
    float lifetimeSeconds = 0.8f;
    /// Launch speed range, canvas pixels a second.
    float minSpeed = 200.0f;
    float maxSpeed = 500.0f;
    /// Acceleration, canvas pixels a second squared (negative y falls).
    Vector2 gravity{0.0f, -900.0f};
    /// Size at birth and at death, canvas pixels.
    float startSize = 28.0f;
    float endSize = 4.0f;
    /// Colour at death; `color` is the colour at birth.
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// A code-made sprite (SpriteRegistry.h); a disc by default.
    std::string sprite = "circle";

    /// Throws a new burst out (the particles of earlier bursts keep flying).
    void Play();
    /// Removes every particle.
    void Clear() { m_particles.clear(); }
    /// The live particles; valid until the next frame.
    const std::vector<CanvasParticle>& particles() const { return m_particles; }
    /// Share of its life `particle` has lived, 0..1.
    float LifeShare(const CanvasParticle& particle) const;
    /// A particle's size and colour now, from its share of life.
    float SizeOf(const CanvasParticle& particle) const;
    Color ColorOf(const CanvasParticle& particle) const;
    /// Moves and ages the particles by `seconds`, removing those past their lifetime.
    void Advance(float seconds);

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    float NextUnit();

    std::vector<CanvasParticle> m_particles;
    std::uint32_t m_random = 0x9e3779b9u;
};

} // namespace Engine
