#pragma once
// Tools for sounds made by code: notes of simple waves shaped by envelopes, mixed into a buffer of
// samples at AudioClip::kSampleRate, then brought to a peak. A program makes its clips with them and
// registers the makers with the SoundBank. Sounds made as they play (AudioStream.h) use the NotePlayer:
// the same notes, rendered a buffer at a time from tables, for a cost of a few multiplies a note and
// sample, so that a minute of music costs nothing before it plays.
//
//   auto buffer = Engine::Synth::Silence(0.3);
//   Engine::Synth::AddNote(buffer, {.frequency = Engine::Synth::Frequency(72), .durationSeconds = 0.1});
//   Engine::Synth::Normalize(buffer, 0.5f);
//   return Engine::AudioClip::Make("Bell", std::move(buffer));

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Engine::Synth
{

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The shape of a note's oscillation.
enum class Wave
{
    Sine,
    Triangle,
    Bell,  ///< sine with a few soft overtones
    Noise, ///< white noise (the frequency is not used), for shakers, surf and hisses
};

/// A note's shape: linear attack, exponential decay while held, linear release to zero.
struct Note
{
    double startSeconds = 0.0;
    double frequency = 440.0;
    double durationSeconds = 0.2;
    double amplitude = 0.5;
    Wave wave = Wave::Sine;
    double attackSeconds = 0.005;
    double releaseSeconds = 0.05;
    double decayPerSecond = 0.0; ///< exponential fall while held (0 = none)
    double glideTo = 0.0;        ///< end frequency of a pitch sweep (0 = no sweep)
};

/// The frequency in hertz of a MIDI note number (69 is A at 440 Hz).
double Frequency(int midiNote);
/// One sample of `wave` at `phase` radians, in [-1, 1].
double Oscillator(Wave wave, double phase);
/// Adds `note` to `buffer`; with `wrap`, samples past the end continue at the start (for loops),
/// otherwise they are dropped.
void AddNote(std::vector<float>& buffer, const Note& note, bool wrap = false);
/// Scales the buffer so its loudest sample is `peak`; a silent buffer stays silent.
void Normalize(std::vector<float>& buffer, float peak);
/// A buffer of `seconds` of silence at AudioClip::kSampleRate.
std::vector<float> Silence(double seconds);

} // namespace Engine::Synth

namespace Engine::Synth
{

/// Plays notes in real time: notes are added with their start on the player's own clock (seconds since
/// its first rendered sample) and rendered, summed, a buffer at a time. Notes that end are dropped; a
/// note that starts before the clock is cut to what is left of it.
class NotePlayer
{
public:
    /// Notes sounding at once at most; a note beyond that replaces the one nearest its end.
    explicit NotePlayer(std::size_t maxNotes = 48);

    /// Schedules `note` (its startSeconds on this player's clock).
    void Add(const Note& note);
    /// Adds the next `frames` samples of every note to `out` and moves the clock on.
    void Render(float* out, std::size_t frames);
    /// The clock: the time of the next sample to render, in seconds.
    double seconds() const { return static_cast<double>(m_frame) / AudioClip::kSampleRate; }
    /// Notes scheduled or sounding.
    std::size_t noteCount() const { return m_notes.size(); }

private:
    struct Playing
    {
        Note note;
        std::int64_t startFrame = 0;
        std::int64_t heldFrames = 0;
        std::int64_t totalFrames = 0;
        std::int64_t age = 0; ///< frames rendered so far
        std::uint32_t phase = 0;
        double frequency = 0.0;
        double glideStep = 1.0;
        float decay = 1.0f;
        float decayStep = 1.0f;
        float releaseFrom = 1.0f;
        std::uint32_t noise = 0;
    };
    /// Adds frames [from, to) of the player's clock of `note` to `out` (out[0] is the clock's m_frame).
    void RenderNote(Playing& note, float* out, std::int64_t from, std::int64_t to) const;

    std::vector<Playing> m_notes;
    std::size_t m_maxNotes;
    std::int64_t m_frame = 0;
    std::uint32_t m_noiseSeed = 0x1234567u;
};

/// A small fast random source for sounds (xorshift): the same sequence for the same seed.
class SoundRandom
{
public:
    explicit SoundRandom(std::uint32_t seed) : m_state(seed != 0 ? seed : 0x9E3779B9u) {}
    /// The next 32 random bits.
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 8) / static_cast<double>(1u << 24); }
    /// Uniform in [-1, 1).
    float Signed() { return static_cast<float>(2.0 * Unit() - 1.0); }
    /// Uniform integer in [0, count); 0 for a count of 0.
    int Below(int count)
    {
        return count > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(count)) : 0;
    }

private:
    std::uint32_t m_state;
};

} // namespace Engine::Synth
