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

// Samples per second as a double, used by the explosion to turn a sample index into seconds and a
// cutoff in hertz into a filter coefficient.
constexpr double kRate = Engine::AudioClip::kSampleRate;

// One sine gliding up an octave, from 520 to 1040 Hz. The 0.09 s note and its 0.09 s release add
// up to 0.18 s, inside the 0.2 s buffer; lengthen the buffer along with them.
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

// Two bell notes a fourth apart, midi 83 then 88. The second starts at 0.08 s, just after the
// first one's 0.07 s, so they are heard as separate strikes.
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

// A rising C major arpeggio ending on the octave. Notes start 0.055 s apart but last 0.2 s, so
// they overlap and ring together; the last starts at 0.165 s.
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
    // The thump under the burst, no louder than the burst itself: together they stay well below full
    // scale, leaving room for the music and the engine that go on under them.
    AddNote(buffer, {.frequency = 110.0,
                     .durationSeconds = 0.25,
                     .amplitude = 0.6,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.003,
                     .releaseSeconds = 0.3,
                     .decayPerSecond = 5.0,
                     .glideTo = 35.0});
    Normalize(buffer, 0.6f);
    return Engine::AudioClip::Make("Explosion", std::move(buffer));
}

// Three quick notes 0.12 s apart, then a chord at 0.36 s, which is where a fourth note would fall;
// change both timings together to keep the rhythm even.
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

// A very short sine dropping from 1800 to 1200 Hz, with a steep decay so that it is heard as a
// tick rather than a tone.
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

Engine::AudioClipPtr MakeOpen()
{
    // A soft rising pop: a short sine sweep with a bell on top.
    auto buffer = Silence(0.18);
    AddNote(buffer, {.frequency = 420.0,
                     .durationSeconds = 0.05,
                     .amplitude = 0.5,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.004,
                     .releaseSeconds = 0.07,
                     .decayPerSecond = 14.0,
                     .glideTo = 880.0});
    AddNote(buffer, {.startSeconds = 0.04,
                     .frequency = Frequency(84),
                     .durationSeconds = 0.04,
                     .amplitude = 0.18,
                     .wave = Wave::Bell,
                     .attackSeconds = 0.002,
                     .releaseSeconds = 0.08,
                     .decayPerSecond = 20.0});
    Normalize(buffer, 0.35f);
    return Engine::AudioClip::Make("Open", std::move(buffer));
}

Engine::AudioClipPtr MakeClose()
{
    // The open pop turned over: a sweep falling away, softer.
    auto buffer = Silence(0.16);
    AddNote(buffer, {.frequency = 760.0,
                     .durationSeconds = 0.05,
                     .amplitude = 0.5,
                     .wave = Wave::Sine,
                     .attackSeconds = 0.003,
                     .releaseSeconds = 0.07,
                     .decayPerSecond = 16.0,
                     .glideTo = 360.0});
    Normalize(buffer, 0.3f);
    return Engine::AudioClip::Make("Close", std::move(buffer));
}

Engine::AudioClipPtr MakeCoinTick()
{
    // One bright, very short tick: many of them make a counter run up.
    auto buffer = Silence(0.06);
    AddNote(buffer, {.frequency = Frequency(91),
                     .durationSeconds = 0.012,
                     .amplitude = 0.5,
                     .wave = Wave::Bell,
                     .attackSeconds = 0.001,
                     .releaseSeconds = 0.035,
                     .decayPerSecond = 40.0});
    Normalize(buffer, 0.22f);
    return Engine::AudioClip::Make("CoinTick", std::move(buffer));
}

Engine::AudioClipPtr MakeBoatEngine()
{
    // One second of an outboard's putter that joins its end to its start: every part repeats a whole
    // number of times a second (a 40 Hz hum with its overtones, firing 20 times a second), and the
    // water noise under it is cross-faded over its own start.
    constexpr double seconds = 1.0;
    const auto length = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> buffer(length, 0.0f);
    for (std::size_t i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        double hum = 0.0;
        for (int harmonic = 1; harmonic <= 7; ++harmonic)
        {
            hum += std::sin(kTwoPi * 40.0 * harmonic * t + 0.7 * harmonic) / harmonic;
        }
        const double firing = 0.55 + 0.45 * std::cos(kTwoPi * 20.0 * t);
        buffer[i] = static_cast<float>(0.5 * hum * firing * firing);
    }
    const std::size_t fade = length / 10;
    std::vector<float> noise(length + fade);
    std::uint32_t state = 0x2545F491u;
    double low = 0.0;
    for (float& sample : noise)
    {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        low += 0.08 * (white - low);
        sample = static_cast<float>(low);
    }
    for (std::size_t i = 0; i < length; ++i)
    {
        float wash = noise[i];
        if (i < fade)
        {
            // The tail past the end is blended into the start, so the loop has no seam.
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            wash = noise[i] * w + noise[length + i] * (1.0f - w);
        }
        buffer[i] += 0.6f * wash;
    }
    Normalize(buffer, 0.5f);
    return Engine::AudioClip::Make("BoatEngine", std::move(buffer));
}

} // namespace

void RegisterGameSounds()
{
    // In the order the background thread makes them: the interface's short clips first, since the menu
    // is up and taking taps before the rest are needed.
    Engine::SoundBank::Register("Click", MakeClick);
    Engine::SoundBank::Register("Open", MakeOpen);
    Engine::SoundBank::Register("Close", MakeClose);
    Engine::SoundBank::Register("CoinTick", MakeCoinTick);
    Engine::SoundBank::Register("Boarding", MakeBoarding);
    Engine::SoundBank::Register("HullBump", MakeHullBump);
    Engine::SoundBank::Register("Coin", MakeCoin);
    Engine::SoundBank::Register("Key", MakeKey);
    Engine::SoundBank::Register("Explosion", MakeExplosion);
    Engine::SoundBank::Register("Win", MakeWin);
    Engine::SoundBank::Register("Loss", MakeLoss);
    Engine::SoundBank::Register(Sounds::kStars[0], [] { return MakeStar(0); });
    Engine::SoundBank::Register(Sounds::kStars[1], [] { return MakeStar(1); });
    Engine::SoundBank::Register(Sounds::kStars[2], [] { return MakeStar(2); });
    Engine::SoundBank::Register("BoatEngine", MakeBoatEngine);
}

} // namespace Orvane::Art
