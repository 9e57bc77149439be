#include "game/art/GameArt.h"

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Orvane::Art
{
namespace
{
using Engine::Synth::AddNote;
using Engine::Synth::Frequency;
using Engine::Synth::kTwoPi;
using Engine::Synth::Normalize;
using Engine::Synth::Silence;
using Engine::Synth::Wave;

constexpr double kRate = Engine::AudioClip::kSampleRate;

Engine::AudioClipPtr MakeBoarding()
{
    auto buffer = Silence(0.2);
    AddNote(buffer, {.frequency = 520.0,
                     .durationSeconds = 0.09,
                     .amplitude = 0.6,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.01,
                     .releaseSeconds = 0.09,
                     .decayPerSecond = 6.0,
                     .glideTo = 1040.0});
    Normalize(buffer, 0.5f);
    return Engine::AudioClip::Make("Boarding", std::move(buffer));
}

Engine::AudioClipPtr MakeHullBump()
{
    // A hollow knock of the hull on a shore or another hull: a low falling thump with a wooden overtone.
    auto buffer = Silence(0.25);
    AddNote(buffer, {.frequency = 140.0,
                     .durationSeconds = 0.16,
                     .amplitude = 0.8,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.003,
                     .releaseSeconds = 0.12,
                     .decayPerSecond = 18.0,
                     .glideTo = 80.0});
    AddNote(buffer, {.frequency = 420.0,
                     .durationSeconds = 0.06,
                     .amplitude = 0.3,
                     .wave = Wave::Triangle,
                     .attackSeconds = 0.002,
                     .releaseSeconds = 0.05,
                     .decayPerSecond = 30.0});
    Normalize(buffer, 0.45f);
    return Engine::AudioClip::Make("HullBump", std::move(buffer));
}

Engine::AudioClipPtr MakeCoin()
{
    auto buffer = Silence(0.45);
    AddNote(buffer, {.frequency = Frequency(83),
                     .durationSeconds = 0.07,
                     .amplitude = 0.5,
                     .wave = Wave::Bell,
                     .releaseSeconds = 0.03,
                     .decayPerSecond = 10.0});
    AddNote(buffer, {.startSeconds = 0.08,
                     .frequency = Frequency(88),
                     .durationSeconds = 0.25,
                     .amplitude = 0.5,
                     .wave = Wave::Bell,
                     .releaseSeconds = 0.1,
                     .decayPerSecond = 9.0});
    Normalize(buffer, 0.55f);
    return Engine::AudioClip::Make("Coin", std::move(buffer));
}

// A star fills on the win panel: a bright bell over a soft shimmer, a step higher for each star so
// that three in a row climb.
Engine::AudioClipPtr MakeStar(int star)
{
    auto buffer = Silence(0.5);
    const int root = 84 + 4 * star;
    AddNote(buffer, {.frequency = Frequency(root),
                     .durationSeconds = 0.18,
                     .amplitude = 0.5,
                     .wave = Wave::Bell,
                     .releaseSeconds = 0.12,
                     .decayPerSecond = 8.0});
    AddNote(buffer, {.startSeconds = 0.04,
                     .frequency = Frequency(root + 7),
                     .durationSeconds = 0.22,
                     .amplitude = 0.25,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.004,
                     .releaseSeconds = 0.15,
                     .decayPerSecond = 10.0});
    Normalize(buffer, 0.5f);
    return Engine::AudioClip::Make(std::string(Sounds::kStars[star]), std::move(buffer));
}

Engine::AudioClipPtr MakeKey()
{
    auto buffer = Silence(0.6);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
    {
        AddNote(buffer, {.startSeconds = 0.055 * i,
                         .frequency = Frequency(notes[i]),
                         .durationSeconds = 0.2,
                         .amplitude = 0.4,
                         .wave = Wave::Triangle,
                         .attackSeconds = 0.003,
                         .releaseSeconds = 0.12,
                         .decayPerSecond = 12.0});
        // A faint octave shimmer gives the sparkle.
        AddNote(buffer, {.startSeconds = 0.055 * i,
                         .frequency = 2.0 * Frequency(notes[i]),
                         .durationSeconds = 0.1,
                         .amplitude = 0.12,
                         .wave = Wave::Sine,
                         .attackSeconds = 0.002,
                         .releaseSeconds = 0.08,
                         .decayPerSecond = 20.0});
    }
    Normalize(buffer, 0.5f);
    return Engine::AudioClip::Make("Key", std::move(buffer));
}

Engine::AudioClipPtr MakeExplosion()
{
    auto buffer = Silence(1.0);
    // Fixed-seed noise: the same explosion every run, and the game's random source is left untouched.
    std::uint32_t state = 0x9E3779B9u;
    double lowPassed = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i)
    {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        const double t = static_cast<double>(i) / kRate;
        // The filter closes as the burst fades, so the rumble outlasts the crack.
        const double cutoff = 200.0 + 3800.0 * std::exp(-t * 6.0);
        const double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        lowPassed += alpha * (noise - lowPassed);
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * 4.5) * std::max(0.0, 1.0 - t / 1.0);
        buffer[i] = static_cast<float>(0.8 * lowPassed * envelope);
    }
    AddNote(buffer, {.frequency = 110.0,
                     .durationSeconds = 0.25,
                     .amplitude = 0.9,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.003,
                     .releaseSeconds = 0.3,
                     .decayPerSecond = 5.0,
                     .glideTo = 35.0});
    Normalize(buffer, 0.8f);
    return Engine::AudioClip::Make("Explosion", std::move(buffer));
}

Engine::AudioClipPtr MakeWin()
{
    auto buffer = Silence(1.5);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
    {
        AddNote(buffer, {.startSeconds = 0.12 * i,
                         .frequency = Frequency(notes[i]),
                         .durationSeconds = 0.1,
                         .amplitude = 0.4,
                         .wave = Wave::Triangle,
                         .attackSeconds = 0.005,
                         .releaseSeconds = 0.06,
                         .decayPerSecond = 3.0});
    }
    // The held top note over the full chord.
    for (int note : {72, 76, 79, 84})
    {
        AddNote(buffer, {.startSeconds = 0.36,
                         .frequency = Frequency(note),
                         .durationSeconds = 0.7,
                         .amplitude = note == 84 ? 0.4 : 0.18,
                         .wave = Wave::Bell,
                         .attackSeconds = 0.01,
                         .releaseSeconds = 0.4,
                         .decayPerSecond = 1.5});
    }
    Normalize(buffer, 0.6f);
    return Engine::AudioClip::Make("Win", std::move(buffer));
}

Engine::AudioClipPtr MakeLoss()
{
    auto buffer = Silence(1.0);
    AddNote(buffer, {.frequency = Frequency(67),
                     .durationSeconds = 0.25,
                     .amplitude = 0.5,
                     .wave = Wave::Triangle,
                     .attackSeconds = 0.01,
                     .releaseSeconds = 0.05,
                     .decayPerSecond = 1.0});
    AddNote(buffer, {.startSeconds = 0.3,
                     .frequency = Frequency(62),
                     .durationSeconds = 0.4,
                     .amplitude = 0.5,
                     .wave = Wave::Triangle,
                     .attackSeconds = 0.01,
                     .releaseSeconds = 0.25,
                     .decayPerSecond = 1.5,
                     .glideTo = Frequency(60)});
    Normalize(buffer, 0.55f);
    return Engine::AudioClip::Make("Loss", std::move(buffer));
}

Engine::AudioClipPtr MakeClick()
{
    auto buffer = Silence(0.05);
    AddNote(buffer, {.frequency = 1800.0,
                     .durationSeconds = 0.01,
                     .amplitude = 0.5,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.001,
                     .releaseSeconds = 0.025,
                     .decayPerSecond = 60.0,
                     .glideTo = 1200.0});
    Normalize(buffer, 0.4f);
    return Engine::AudioClip::Make("Click", std::move(buffer));
}

Engine::AudioClipPtr MakeMusicLoop()
{
    constexpr double beat = 60.0 / 96.0; // 96 beats a minute, four bars of four: 10 s
    auto buffer = Silence(16 * beat);
    // C, A minor, F, G: one chord a bar, as soft sustained sines, with the root an octave down.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar)
    {
        for (int note : chords[bar])
        {
            AddNote(buffer,
                    {.startSeconds = 4 * bar * beat,
                     .frequency = Frequency(note),
                     .durationSeconds = 4 * beat - 0.3,
                     .amplitude = 0.12,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.4,
                     .releaseSeconds = 0.6,
                     .decayPerSecond = 0.15},
                    true);
        }
        for (int half = 0; half < 2; ++half)
        {
            AddNote(buffer,
                    {.startSeconds = (4 * bar + 2 * half) * beat,
                     .frequency = Frequency(chords[bar][0] - 12),
                     .durationSeconds = 1.5 * beat,
                     .amplitude = 0.18,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.02,
                     .releaseSeconds = 0.3,
                     .decayPerSecond = 1.0},
                    true);
        }
    }
    // A pentatonic melody of (beat, midi note, length in beats).
    struct MelodyNote
    {
        double beat;
        int note;
        double beats;
    };
    const MelodyNote melody[] = {
        {0, 76, 1}, {1, 79, 1}, {2, 81, 1.5},  {3.5, 79, 0.5},  {4, 76, 1},    {5, 72, 1},      {6, 74, 2},
        {8, 72, 1}, {9, 74, 1}, {10, 76, 1.5}, {11.5, 74, 0.5}, {12, 71, 1.5}, {13.5, 74, 0.5}, {14, 72, 2},
    };
    for (const MelodyNote& m : melody)
    {
        AddNote(buffer,
                {.startSeconds = m.beat * beat,
                 .frequency = Frequency(m.note),
                 .durationSeconds = m.beats * beat * 0.8,
                 .amplitude = 0.22,
                 .wave = Wave::Triangle,
                 .attackSeconds = 0.01,
                 .releaseSeconds = 0.35,
                 .decayPerSecond = 2.0},
                true);
    }
    Normalize(buffer, 0.35f);
    return Engine::AudioClip::Make("Music", std::move(buffer));
}

} // namespace

void RegisterGameSounds()
{
    Engine::SoundBank::Register("Boarding", MakeBoarding);
    Engine::SoundBank::Register("HullBump", MakeHullBump);
    Engine::SoundBank::Register("Coin", MakeCoin);
    Engine::SoundBank::Register("Key", MakeKey);
    Engine::SoundBank::Register("Explosion", MakeExplosion);
    Engine::SoundBank::Register("Win", MakeWin);
    Engine::SoundBank::Register("Loss", MakeLoss);
    Engine::SoundBank::Register("Click", MakeClick);
    Engine::SoundBank::Register("Music", MakeMusicLoop);
    Engine::SoundBank::Register(Sounds::kStars[0], [] { return MakeStar(0); });
    Engine::SoundBank::Register(Sounds::kStars[1], [] { return MakeStar(1); });
    Engine::SoundBank::Register(Sounds::kStars[2], [] { return MakeStar(2); });
}

} // namespace Orvane::Art
