/*
 * Turns notes into samples in two ways. AddNote mixes one whole note into a buffer in double
 * precision, with Silence to make such a buffer and Normalize to level it afterwards. NotePlayer
 * takes notes through Add and mixes them block by block in Render, keeping each note's age, phase
 * and decay between blocks and using 32-bit phases and lookup tables instead of sines. Both shape
 * a note by a linear attack, an exponential decay while held and a linear release, so a change to
 * that shape belongs in both.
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
    // Note 69 is 440 Hz and twelve steps double the frequency: 81 gives 880 and 57 gives 220.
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
        // The fraction of the period, in [0, 1), however many periods the phase has run. The wave
        // starts at its top: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        const double t = phase / kTwoPi - std::floor(phase / kTwoPi);
        return 4.0 * std::abs(t - 0.5) - 1.0;
    }
    case Wave::Bell:
        // The three weights add up to 1, which keeps the sum within [-1, 1].
        return 0.7 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    case Wave::Noise:
    {
        // A hash of the phase: the same noise for the same note, without a state to carry.
        std::uint64_t bits = static_cast<std::uint64_t>(phase * 1e6);
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdull;
        bits ^= bits >> 33;
        // The top 24 bits, scaled to [-1, 1): 0 gives -1 and 2^23 gives 0.
        return static_cast<double>(bits >> 40) / static_cast<double>(1ull << 23) - 1.0;
    }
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
        // Every 4096th step computes the phase afresh from the count, dropping the rounding error
        // of the products since the last time.
        if ((m_count & kResyncMask) == 0)
        {
            const double phase = m_step * static_cast<double>(m_count);
            m_cos = std::cos(phase);
            m_sin = std::sin(phase);
            return;
        }
        // The angle-sum formulas. The new cosine waits in a local because the sine below still
        // needs the old one.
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
        // Uses sin 2x = 2 sin x cos x and sin 3x = sin x (3 - 4 sin² x), with the same weights as
        // in Oscillator; the two must change together.
        return 0.7 * s + 0.2 * (2.0 * s * c) + 0.1 * (s * (3.0 - 4.0 * s * s));
    }
    return s;
}
} // namespace

// Adds the note onto what the buffer already holds. With `wrap`, samples past the end continue
// from the beginning, so a looped buffer carries its tails over the seam: in 1000 samples, index
// 1050 lands on 50. Without it they are cut off.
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
    // After all glideSamples steps the factors multiply to glideTo / frequency. A glide from 400
    // to 100 Hz passes 200 Hz halfway, because equal times give equal ratios.
    const double glideStep =
        glides && glideSamples > 0.0 ? std::pow(note.glideTo / note.frequency, 1.0 / glideSamples) : 1.0;
    double frequency = note.frequency;
    // Steady notes of sines turn a rotor; sweeps and triangles follow the phase itself.
    const bool steadySines = !glides && note.wave != Wave::Triangle && note.wave != Wave::Noise;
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
        // Taken before the decay moves on, so the first sample has a decay of exactly 1.
        envelope *= decay;
        if (t < held)
        {
            decay *= decayStep;
        }
        else
        {
            // The decay stands still from here, so the release falls in a line from the level the
            // held part reached. With a release of zero the loop ends before this branch, so
            // nothing is divided by zero.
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
            // Summing the phase, rather than multiplying time by the current frequency, keeps the
            // wave continuous while the frequency changes.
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

// Scales the buffer so that its loudest sample reaches `peak`, raising quiet buffers as well as
// lowering loud ones: with a loudest of 1.6 and a peak of 0.8, everything is halved. A silent or
// empty buffer stays as it is, which also avoids dividing by zero.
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

namespace Engine::Synth
{
namespace
{
// A phase is a 32-bit fraction of a turn: the top 11 bits choose one of 2048 table entries and the
// lower 21 say how far to go towards the next. A quarter turn, 0x40000000, gives entry 512 and
// fraction 0.
constexpr int kTableBits = 11;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr int kFractionBits = 32 - kTableBits;
constexpr float kFractionScale = 1.0f / static_cast<float>(1u << kFractionBits);

/// One period of each table wave, with one sample more for the interpolation at the wrap.
struct WaveTables
{
    float sine[kTableSize + 1];
    float bell[kTableSize + 1];
    WaveTables()
    {
        // Runs to kTableSize inclusive, since Lookup reads index + 1 even at the last entry.
        for (std::size_t i = 0; i <= kTableSize; ++i)
        {
            const double phase = kTwoPi * static_cast<double>(i) / static_cast<double>(kTableSize);
            sine[i] = static_cast<float>(std::sin(phase));
            bell[i] = static_cast<float>(Oscillator(Wave::Bell, phase));
        }
    }
};

// Built on the first call; NotePlayer's constructor makes that call so that Render does not pay
// for it.
const WaveTables& Tables()
{
    static const WaveTables tables;
    return tables;
}

inline float Lookup(const float* table, std::uint32_t phase)
{
    const std::uint32_t index = phase >> kFractionBits;
    const float fraction = static_cast<float>(phase & ((1u << kFractionBits) - 1u)) * kFractionScale;
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// The part of a turn covered by one sample, times 2^32: a quarter of the sample rate gives 2^30,
// four samples a turn. Clamped at both ends because converting a double outside the integer's
// range is undefined.
inline std::uint32_t PhaseStep(double frequency)
{
    const double step = frequency / kRate * 4294967296.0;
    return step >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(std::max(0.0, step));
}
} // namespace

NotePlayer::NotePlayer(std::size_t maxNotes) : m_maxNotes(maxNotes < 1 ? 1 : maxNotes)
{
    // With at least one slot and the room reserved, Add never grows the vector and always finds a
    // note to replace when it is full.
    m_notes.reserve(m_maxNotes);
    (void)Tables();
}

void NotePlayer::Add(const Note& note)
{
    Playing playing;
    playing.note = note;
    playing.startFrame = static_cast<std::int64_t>(std::llround(note.startSeconds * kRate));
    playing.heldFrames = static_cast<std::int64_t>(note.durationSeconds * kRate);
    playing.totalFrames = static_cast<std::int64_t>((note.durationSeconds + note.releaseSeconds) * kRate);
    // Drops a note without samples or one whose end the clock has reached. At frame 1000, a note
    // from 600 lasting 400 frames is dropped, while one lasting 500 is kept.
    if (playing.totalFrames <= 0 || playing.startFrame + playing.totalFrames <= m_frame)
    {
        return;
    }
    playing.frequency = note.frequency;
    if (note.glideTo > 0.0 && note.frequency > 0.0 && playing.totalFrames > 0)
    {
        playing.glideStep =
            std::pow(note.glideTo / note.frequency, 1.0 / static_cast<double>(playing.totalFrames));
    }
    playing.decayStep = static_cast<float>(std::exp(-note.decayPerSecond / kRate));
    m_noiseSeed = m_noiseSeed * 1664525u + 1013904223u;
    // The shifts that make the noise would stay at zero forever from a zero state, so the lowest
    // bit is set.
    playing.noise = m_noiseSeed | 1u;
    if (m_notes.size() >= m_maxNotes)
    {
        // When full, the note that ends soonest gives way, whatever its loudness: of notes ending
        // at frames 500 and 900, the first is replaced. Order in the list does not matter, as
        // Render sums them all.
        auto nearest =
            std::min_element(m_notes.begin(), m_notes.end(),
                             [](const Playing& a, const Playing& b)
                             { return a.startFrame + a.totalFrames < b.startFrame + b.totalFrames; });
        *nearest = playing;
        return;
    }
    m_notes.push_back(playing);
}

// Mixes frames [from, to) of one note, where `from` must be its start plus its age. Age, phase,
// decay, frequency and noise are left in `p` for the next block, so splitting the same span into
// smaller blocks does not restart anything.
void NotePlayer::RenderNote(Playing& p, float* out, std::int64_t from, std::int64_t to) const
{
    const WaveTables& tables = Tables();
    const Note& note = p.note;
    const auto attackFrames = static_cast<float>(note.attackSeconds * kRate);
    // At least one frame, so that the division in the release is never by zero.
    const float releaseFrames = static_cast<float>(std::max(1.0, note.releaseSeconds * kRate));
    const auto amplitude = static_cast<float>(note.amplitude);
    const bool glides = p.glideStep != 1.0;
    std::uint32_t step = PhaseStep(p.frequency);
    const float* table = note.wave == Wave::Bell ? tables.bell : tables.sine;
    for (std::int64_t frame = from; frame < to; ++frame, ++p.age)
    {
        const std::int64_t age = p.age;
        float envelope = attackFrames > 0.0f ? std::min(1.0f, static_cast<float>(age) / attackFrames) : 1.0f;
        if (age < p.heldFrames)
        {
            envelope *= p.decay;
            p.decay *= p.decayStep;
        }
        else
        {
            // The decay is no longer stepped here, so the line falls from the last held level.
            // With 100 frames held and 50 of release, age 125 plays at half of it.
            envelope *=
                p.decay * std::max(0.0f, 1.0f - static_cast<float>(age - p.heldFrames) / releaseFrames);
        }
        float value = 0.0f;
        switch (note.wave)
        {
        case Wave::Sine:
        case Wave::Bell:
            value = Lookup(table, p.phase);
            break;
        case Wave::Triangle:
        {
            const float t = static_cast<float>(p.phase) * (1.0f / 4294967296.0f);
            value = 4.0f * std::abs(t - 0.5f) - 1.0f;
            break;
        }
        case Wave::Noise:
            // A xorshift step for each sample; neither phase nor frequency affects this wave.
            p.noise ^= p.noise << 13;
            p.noise ^= p.noise >> 17;
            p.noise ^= p.noise << 5;
            value = static_cast<float>(p.noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
            break;
        }
        // Overflow is the wrap into the next period. The phase moves after it is read, so a sine
        // starts at exactly 0, whereas AddNote moves first.
        p.phase += step;
        if (glides)
        {
            p.frequency *= p.glideStep;
            step = PhaseStep(p.frequency);
        }
        out[frame - m_frame] += amplitude * envelope * value;
    }
}

// Adds to `out` without clearing it, so the caller supplies silence or a mix to build on. Each
// call continues at the frame where the last one ended.
void NotePlayer::Render(float* out, std::size_t frames)
{
    const std::int64_t end = m_frame + static_cast<std::int64_t>(frames);
    for (Playing& p : m_notes)
    {
        const std::int64_t noteStart = p.startFrame + p.age; // where this note's next sample falls
        // A note may begin inside the block: with the clock at 1000, 256 frames and a start at
        // 1100, it fills out[100] to out[255] and goes on at frame 1256 in the next call.
        const std::int64_t from = std::max(m_frame, noteStart);
        const std::int64_t noteEnd = p.startFrame + p.totalFrames;
        const std::int64_t to = std::min(end, noteEnd);
        if (from < to)
        {
            if (from > noteStart)
            {
                // Started before the clock (added late): skip what has passed, keeping the envelope.
                const std::int64_t skip = from - noteStart;
                for (std::int64_t i = 0; i < skip && p.age < p.heldFrames; ++i)
                {
                    p.decay *= p.decayStep;
                }
                p.age += skip;
            }
            RenderNote(p, out, from, to);
        }
    }
    // Moved only after all notes are mixed, because RenderNote places its samples relative to the
    // block's first frame.
    m_frame = end;
    // Finished notes leave here, which frees their slots for Add.
    std::erase_if(m_notes, [this](const Playing& p) { return p.startFrame + p.totalFrames <= m_frame; });
}

} // namespace Engine::Synth
