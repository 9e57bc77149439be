#include "engine/audio/MasterLimiter.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// The envelope holds a peak for a few milliseconds, then falls back over a fifth of a second: long
// enough that the gain does not follow the waves of a low note (which would distort it), short enough
// that the music comes back up soon after an explosion.
constexpr int kHoldFrames = AudioClip::kSampleRate / 50;
// A new peak above the knee lifts the envelope a little past itself: the next samples of a rising wave
// then fall under one steady gain, so the wave keeps its shape instead of being bent sample by sample
// onto the curve (which, far above the ceiling, would flatten it into a clipped run).
constexpr float kAttackHeadroom = 1.1f;
const float kReleasePerFrame = std::exp(-1.0f / (0.2f * static_cast<float>(AudioClip::kSampleRate)));
} // namespace

float MasterLimiter::Curve(float level)
{
    if (level <= kKnee)
    {
        return level;
    }
    // Slope 1 at the knee, so the turn into limiting has no corner; tends to the ceiling from below.
    constexpr double span = kCeiling - kKnee;
    return static_cast<float>(kKnee + span * std::tanh((level - kKnee) / span));
}

void MasterLimiter::Process(float* interleaved, std::size_t frames)
{
    for (std::size_t i = 0; i < frames; ++i)
    {
        float& left = interleaved[2 * i];
        float& right = interleaved[2 * i + 1];
        if (!std::isfinite(left))
        {
            left = 0.0f;
        }
        if (!std::isfinite(right))
        {
            right = 0.0f;
        }
        const float peak = std::max(std::abs(left), std::abs(right));
        if (peak >= m_envelope)
        {
            m_envelope = peak > kKnee ? peak * kAttackHeadroom : peak;
            m_holdFrames = kHoldFrames;
        }
        else if (m_holdFrames > 0)
        {
            --m_holdFrames;
        }
        else
        {
            m_envelope = std::max(peak, m_envelope * kReleasePerFrame);
        }
        float gain = 1.0f;
        if (m_envelope > kKnee)
        {
            gain = Curve(m_envelope) / m_envelope;
        }
        left *= gain;
        right *= gain;
        m_lastGain = gain;
    }
}

void MasterLimiter::Reset()
{
    m_envelope = 0.0f;
    m_holdFrames = 0;
    m_lastGain = 1.0f;
}

} // namespace Engine
