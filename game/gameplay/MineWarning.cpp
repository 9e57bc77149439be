/*
 * Turns the player boat's distance into a closeness from 0 to 1 and draws the warning from it.
 * OnStart finds the mine, sizes the ring and picks a starting blink phase. Each frame then
 * recomputes closeness, which sets the blink rate, advances the phase by that rate, and writes the
 * resulting brightness to whichever of lamp, glow and ring exist.
 */
#include "game/gameplay/MineWarning.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Pickups.h"

#include <cmath>

namespace Orvane
{
namespace
{
constexpr float kRingHeight = 0.05f;           // metres above the water: clear of it, still flat on it
constexpr float kRingDegreesPerSecond = 14.0f; // the dashes creep round, which catches the eye
constexpr float kNearBlinkSpeedUp = 2.5f;

const Boat* PlayerBoat()
{
    const GameManager* game = GameManager::Instance();
    const Level* level = game ? game->level() : nullptr;
    return level ? level->mainBoat.Get() : nullptr;
}
} // namespace

float MineWarning::Closeness(float distance, float ringRadius, float nearDistance)
{
    // With no approach band there is nothing to divide by, so the warning switches straight from 0
    // to 1 at the ring.
    if (nearDistance <= 0.0f)
    {
        return distance <= ringRadius ? 1.0f : 0.0f;
    }
    // With a ring of 3 and a near distance of 5, a boat at 5.5 gives 1 - 2.5 / 5 = 0.5; inside the
    // ring the quotient is negative and clamps to full closeness.
    return 1.0f - Engine::Math::Saturate((distance - ringRadius) / nearDistance);
}

float MineWarning::RingAlpha(float closeness, float blink) const
{
    const float strength =
        Engine::Math::Lerp(m_ringAlphaFar, m_ringAlphaNear, Engine::Math::Saturate(closeness));
    // The blink moves only the top fifth of the opacity, so the ring never vanishes between
    // flashes: with the default far value it swings from 0.576 to 0.72.
    return strength * (0.8f + 0.2f * Engine::Math::Saturate(blink));
}

float MineWarning::ringWorldRadius() const
{
    const Engine::Renderer* ring = m_ring.Get();
    return ring ? ring->bounds.x * ring->transform().worldScale().x : 0.0f;
}

void MineWarning::FitRing()
{
    Engine::Renderer* ring = m_ring.Get();
    if (ring == nullptr)
    {
        return;
    }
    // The level scales a mine to its template's size; the ring keeps its radius in metres.
    const Engine::Vector3 scale = transform().worldScale();
    // A scale near zero counts as 1, which keeps the divisions below finite.
    const float across = std::fabs(scale.x) > 1e-4f ? scale.x : 1.0f;
    const float up = std::fabs(scale.y) > 1e-4f ? scale.y : 1.0f;
    // Dividing by the mine's scale cancels what the child inherits: radius 3 on a mine scaled by 2
    // gives bounds of 1.5.
    ring->bounds = {m_ringRadius / across, 1.0f, m_ringRadius / across};
    ring->transform().SetLocalPosition({0.0f, kRingHeight / up, 0.0f});
}

void MineWarning::OnStart()
{
    m_mine = Find<CollectMine>();
    FitRing();
    // Neighbouring mines blink out of step.
    const Engine::Vector3 at = transform().position();
    // The phase comes from position alone, so it is repeatable: x = 4, z = 12 gives 7.52, hence
    // 0.52.
    m_blinkPhase = std::fmod(std::fabs(at.x * 0.29f + at.z * 0.53f), 1.0f);
}

void MineWarning::OnFrame()
{
    const CollectMine* mine = m_mine.Get();
    const Boat* boat = PlayerBoat();
    m_closeness = 0.0f;
    if (boat != nullptr && (mine == nullptr || mine->active()))
    {
        Engine::Vector3 offset = boat->transform().position() - transform().position();
        // Height is dropped, so only distance across the water counts.
        offset.y = 0.0f;
        m_closeness = Closeness(offset.Length(), m_ringRadius, m_nearDistance);
    }
    const float period = m_blinkSeconds / Engine::Math::Lerp(1.0f, kNearBlinkSpeedUp, m_closeness);
    // The phase is accumulated instead of derived from the clock, so a changing period alters the
    // speed without making the blink jump. The floor of 0.05 s guards the division.
    m_blinkPhase = std::fmod(m_blinkPhase + Engine::Time::frameSeconds() / std::fmax(period, 0.05f), 1.0f);
    // A spent mine (hit while the boat was already going down) warns no more.
    if (mine != nullptr && !mine->active())
    {
        m_closeness = 0.0f;
    }
    // A lamp's blink: a quick flash and a slower fade rather than an even wave.
    const float wave = 0.5f + 0.5f * std::cos(2.0f * Engine::Math::PI * m_blinkPhase);
    // Squaring keeps the peak at 1 but darkens the middle: a quarter of the way through, wave 0.5
    // becomes 0.25.
    const float blink = wave * wave;

    if (Engine::Renderer* lamp = m_lamp.Get())
    {
        Engine::Material& material = lamp->OwnMaterial();
        material.color = Engine::Color::Lerp(kLampDark, kLampLit, blink);
        material.floats[Engine::kMaterialEmission] = 1.0f;
    }
    if (Engine::Renderer* glow = m_glow.Get())
    {
        Engine::Material& material = glow->OwnMaterial();
        material.color = Engine::Color{kLampLit.r, kLampLit.g * 1.6f, kLampLit.b, 0.38f * blink};
        material.floats[Engine::kMaterialEmission] = 1.0f;
    }
    if (Engine::Renderer* ring = m_ring.Get())
    {
        Engine::Material& material = ring->OwnMaterial();
        material.color = Engine::Color{1.0f, 1.0f, 1.0f, RingAlpha(m_closeness, blink)};
        material.floats[Engine::kMaterialEmission] = 1.0f;
        const float half = 0.5f * Engine::Math::kRadiansPerDegree *
                           std::fmod(Engine::Time::seconds() * kRingDegreesPerSecond, 360.0f);
        // A quaternion about the up axis takes the sine and cosine of half the angle.
        ring->transform().SetLocalRotation(Engine::Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    }
}

} // namespace Orvane
