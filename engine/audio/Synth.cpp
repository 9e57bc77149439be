/*
 * Renders notes by adding them, sample by sample, to a buffer of floats. A sound starts as
 * silence, notes are summed onto it in any order, and normalising comes last because overlapping
 * notes can add up to any level. Phase is accumulated from the current frequency, which keeps the
 * wave continuous during a pitch sweep.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Synth
{

namespace
{
constexpr double kRate = AudioClip::kSampleRate;
} // namespace

double Frequency(int midiNote)
{
    // Twelve semitones double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

double Oscillator(Wave wave, double phase)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle:
    {
        // t is the position within the cycle, from 0 up to 1; the wave is 1 at t = 0, 0 at 0.25
        // and -1 at 0.5.
        const double t = phase / kTwoPi - std::floor(phase / kTwoPi);
        return 4.0 * std::abs(t - 0.5) - 1.0;
    }
    case Wave::Bell:
        // The weights sum to 1, which keeps the result within [-1, 1].
        return 0.7 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    }
    return 0.0;
}

void AddNote(std::vector<float>& buffer, const Note& note, bool wrap)
{
    const auto start = static_cast<std::size_t>(note.startSeconds * kRate);
    const auto total = static_cast<std::size_t>((note.durationSeconds + note.releaseSeconds) * kRate);
    const double held = note.durationSeconds;
    double phase = 0.0;
    // The held decay advances by one factor a sample: one exp a note instead of one a sample.
    const double decayStep = std::exp(-note.decayPerSecond / kRate);
    double decay = 1.0;
    for (std::size_t i = 0; i < total; ++i)
    {
        std::size_t index = start + i;
        if (index >= buffer.size())
        {
            if (!wrap)
            {
                break;
            }
            index %= buffer.size();
        }
        const double t = static_cast<double>(i) / kRate;
        double envelope = note.attackSeconds > 0.0 ? std::min(1.0, t / note.attackSeconds) : 1.0;
        envelope *= decay;
        if (t < held)
        {
            decay *= decayStep;
        }
        else
        {
            // The decay factor no longer advances here, so the linear fade starts from the level
            // it had reached.
            envelope *= std::max(0.0, 1.0 - (t - held) / note.releaseSeconds);
        }
        double frequency = note.frequency;
        if (note.glideTo > 0.0)
        {
            const double progress = std::min(1.0, t / (held + note.releaseSeconds));
            // Interpolating by ratio gives equal musical steps in equal times: from 400 to 100 Hz,
            // half-way is 200 Hz.
            frequency = note.frequency * std::pow(note.glideTo / note.frequency, progress);
        }
        phase += kTwoPi * frequency / kRate;
        buffer[index] += static_cast<float>(note.amplitude * envelope * Oscillator(note.wave, phase));
    }
}

void Normalize(std::vector<float>& buffer, float peak)
{
    float loudest = 0.0f;
    for (float sample : buffer)
    {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (loudest > 0.0f)
    {
        for (float& sample : buffer)
        {
            sample *= peak / loudest;
        }
    }
}

std::vector<float> Silence(double seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

} // namespace Engine::Synth
