#pragma once
// The last stage of the mix: keeps the summed voices below full scale without clipping them. Below the
// knee it passes the signal untouched, sample for sample. Above it an envelope that rises at once with
// each peak (a little past it) and falls back slowly sets one gain for both channels; the gain maps the
// envelope through a soft curve that never reaches the ceiling, so a loud moment is turned down
// smoothly instead of being cut flat. It needs no look-ahead, so it adds no delay.
//
//   Engine::MasterLimiter limiter;
//   limiter.Process(interleaved, frames);   // stereo frames, in place

#include <cstddef>

namespace Engine
{

/// A zero-latency soft-knee peak limiter for interleaved stereo float frames.
class MasterLimiter
{
public:
    /// Levels up to this pass unchanged.
    static constexpr float kKnee = 0.8f;
    /// The output never reaches this level.
    static constexpr float kCeiling = 0.95f;

    /// Limits `frames` stereo frames of `interleaved` in place; not-a-number samples become silence.
    void Process(float* interleaved, std::size_t frames);
    /// The gain applied to the last frame (1 while nothing is turned down).
    float lastGain() const { return m_lastGain; }
    /// Forgets the envelope (after a pause, say).
    void Reset();

    /// The level the soft curve gives an envelope of `level` (itself up to kKnee, below kCeiling above).
    static float Curve(float level);

private:
    float m_envelope = 0.0f;
    int m_holdFrames = 0;
    float m_lastGain = 1.0f;
};

} // namespace Engine
