/*
 * Simulates bursts of particles: Play appends them at the origin, OnFrame moves and ages them by
 * real frame time, and size and colour follow from the share of life used.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

CanvasParticles::CanvasParticles()
{
    receivesPointer = false;
}

void CanvasParticles::Play()
{
    const int count = std::clamp(burstCount, 0, 10000);
    // Swapped limits still work: 5 and 2 give speeds from 2 up to 5.
    const float low = std::min(minSpeed, maxSpeed);
    const float high = std::max(minSpeed, maxSpeed);
    for (int i = 0; i < count; ++i)
    {
        const float angle = NextUnit() * 6.2831853f;
        const float speed = low + (high - low) * NextUnit();
        m_particles.push_back({Vector2::Zero(), Vector2{std::cos(angle), std::sin(angle)} * speed, 0.0f});
    }
}

float CanvasParticles::LifeShare(const CanvasParticle& particle) const
{
    // An age of 0.5 in a lifetime of 2 gives 0.25; a lifetime of zero counts as used up, which
    // avoids the division.
    return lifetimeSeconds > 0.0f ? std::clamp(particle.ageSeconds / lifetimeSeconds, 0.0f, 1.0f) : 1.0f;
}

float CanvasParticles::SizeOf(const CanvasParticle& particle) const
{
    const float t = LifeShare(particle);
    return std::max(0.0f, startSize + (endSize - startSize) * t);
}

Color CanvasParticles::ColorOf(const CanvasParticle& particle) const
{
    const float t = LifeShare(particle);
    return {color.r + (endColor.r - color.r) * t, color.g + (endColor.g - color.g) * t,
            color.b + (endColor.b - color.b) * t, color.a + (endColor.a - color.a) * t};
}

void CanvasParticles::Advance(float seconds)
{
    if (!(seconds > 0.0f) || m_particles.empty())
    {
        return;
    }
    for (CanvasParticle& particle : m_particles)
    {
        // Velocity changes first, so the position already moves by the new speed in this step.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.ageSeconds += seconds;
    }
    // Negated so that a NaN age or lifetime also removes the particle.
    std::erase_if(m_particles, [this](const CanvasParticle& p) { return !(p.ageSeconds < lifetimeSeconds); });
}

void CanvasParticles::OnFrame()
{
    Advance(Time::realFrameSeconds());
}

void CanvasParticles::OnDisable()
{
    m_particles.clear();
}

float CanvasParticles::NextUnit()
{
    // xorshift32: its own sequence, so a burst never moves the game's random numbers.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The 24 bits left fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds to 1.
    return static_cast<float>(m_random >> 8) / 16777216.0f;
}

} // namespace Engine
