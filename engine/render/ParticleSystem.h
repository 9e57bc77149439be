#pragma once
// Particle systems: the renderer spawns and draws particles from these settings while the system
// plays. Gameplay only starts and stops them and reads whether they play.

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include <string>
#include <vector>

namespace Engine
{

/// An emitter of particles.
class ParticleSystem : public Component
{
public:
    /// Settings a designer gives the effect.
    struct Settings
    {
        bool looping = true;
        float duration = 1.0f;      ///< seconds of one cycle
        float rateOverTime = 10.0f; ///< particles per second while playing
        int burstCount = 0;         ///< particles emitted at once when play starts
        float startLifetime = 1.0f;
        float startSpeed = 2.0f;
        float startSize = 0.3f;
        float gravityModifier = 0.0f;
        Color startColor = Color::White();
        /// When not empty, each particle takes one of these colours in place of startColor.
        std::vector<Color> palette;
        Gradient colorOverLifetime;
        std::string shape = "Sphere"; ///< "Sphere", "Cone", "Circle"
        /// Particles as flat tumbling flakes (confetti) rather than round puffs.
        bool flakes = false;
        float shapeRadius = 0.5f;
    };
    Settings settings;

    /// Starts emitting (restarts the cycle when already playing).
    void Play()
    {
        m_playing = true;
        m_playTime = 0.0f;
        ++m_playCount;
    }
    /// Stops emitting; particles already out live on.
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    bool isStopped() const { return !m_playing; }
    /// How many times Play was called (tests and the state dump).
    int playCount() const { return m_playCount; }
    /// Seconds since the last Play (the renderer advances it).
    float playTime() const { return m_playTime; }
    void AdvancePlayTime(float seconds)
    {
        m_playTime += seconds;
        if (!settings.looping && m_playTime >= settings.duration)
        {
            m_playing = false;
        }
    }

protected:
    void OnFrame() override
    {
        if (m_playing)
        {
            AdvancePlayTime(Time::frameSeconds());
        }
    }

private:
    bool m_playing = false;
    float m_playTime = 0.0f;
    int m_playCount = 0;
};

} // namespace Engine
