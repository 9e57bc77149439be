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
        const double t = phase / kTwoPi - std::floor(phase / kTwoPi);
        return 4.0 * std::abs(t - 0.5) - 1.0;
    }
    case Wave::Bell:
        return 0.7 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    }
    return 0.0;
}

namespace
{
/// A steady oscillation as a point turning on the unit circle: one complex multiply a sample instead
/// of a sine, put back on the circle exactly now and then so that rounding never builds up.
class Rotor
{
public:
    explicit Rotor(double step) : m_step(step), m_stepCos(std::cos(step)), m_stepSin(std::sin(step)) {}
    /// Moves one step on; then sine() and cosine() are those of the phase reached.
    void Advance()
    {
        ++m_count;
        if ((m_count & kResyncMask) == 0)
        {
            const double phase = m_step * static_cast<double>(m_count);
            m_cos = std::cos(phase);
            m_sin = std::sin(phase);
            return;
        }
        const double c = m_cos * m_stepCos - m_sin * m_stepSin;
        m_sin = m_sin * m_stepCos + m_cos * m_stepSin;
        m_cos = c;
    }
    double sine() const { return m_sin; }
    double cosine() const { return m_cos; }

private:
    static constexpr std::uint64_t kResyncMask = 4095;
    double m_step;
    double m_stepCos;
    double m_stepSin;
    double m_cos = 1.0;
    double m_sin = 0.0;
    std::uint64_t m_count = 0;
};

/// Oscillator(wave, phase) from the sine and cosine of the phase, for the waves made of sines.
double FromRotor(Wave wave, const Rotor& rotor)
{
    const double s = rotor.sine();
    if (wave == Wave::Bell)
    {
        const double c = rotor.cosine();
        return 0.7 * s + 0.2 * (2.0 * s * c) + 0.1 * (s * (3.0 - 4.0 * s * s));
    }
    return s;
}
} // namespace

void AddNote(std::vector<float>& buffer, const Note& note, bool wrap)
{
    const auto start = static_cast<std::size_t>(note.startSeconds * kRate);
    const auto total = static_cast<std::size_t>((note.durationSeconds + note.releaseSeconds) * kRate);
    const double held = note.durationSeconds;
    double phase = 0.0;
    // The held decay advances by one factor a sample: one exp a note instead of one a sample.
    const double decayStep = std::exp(-note.decayPerSecond / kRate);
    double decay = 1.0;
    // A sweep changes the frequency by one factor a sample until it reaches its end, as the
    // exponential glide from the start frequency to glideTo over the whole note.
    const bool glides = note.glideTo > 0.0;
    const double glideSamples = (held + note.releaseSeconds) * kRate;
    const double glideStep =
        glides && glideSamples > 0.0 ? std::pow(note.glideTo / note.frequency, 1.0 / glideSamples) : 1.0;
    double frequency = note.frequency;
    // Steady notes of sines turn a rotor; sweeps and triangles follow the phase itself.
    const bool steadySines = !glides && note.wave != Wave::Triangle;
    Rotor rotor(kTwoPi * note.frequency / kRate);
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
            envelope *= std::max(0.0, 1.0 - (t - held) / note.releaseSeconds);
        }
        double value = 0.0;
        if (steadySines)
        {
            rotor.Advance();
            value = FromRotor(note.wave, rotor);
        }
        else
        {
            phase += kTwoPi * frequency / kRate;
            value = Oscillator(note.wave, phase);
            if (glides)
            {
                frequency = static_cast<double>(i + 1) < glideSamples ? frequency * glideStep : note.glideTo;
            }
        }
        buffer[index] += static_cast<float>(note.amplitude * envelope * value);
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
