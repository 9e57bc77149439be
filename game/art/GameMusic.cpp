// The game's music and the sea around it, made as they play (streams): nothing of them is synthesised
// before the first buffer is asked for, and each buffer costs a few notes' worth of table lookups.
//
// The music is a gentle island groove at 100 beats a minute in C major: a bass on the calypso beat, a
// soft kick, a shaker, marimba chords on the off-beats and a steel-drum melody. A round of the form is
// A B A' C (eight bars each, 77 s): A and A' share their chords and their phrase shapes, A' varying
// the notes; B climbs, C is the quiet bridge with held chords and a low flute. Every melody is drawn from
// a seeded generator per round and section, so no two rounds are the same either.

#include "game/art/GameArt.h"

#include "engine/audio/AudioStream.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvane::Art
{
namespace
{
using Engine::Synth::Frequency;
using Engine::Synth::Note;
using Engine::Synth::NotePlayer;
using Engine::Synth::SoundRandom;
using Engine::Synth::Wave;

constexpr double kBeat = 60.0 / 100.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBarsPerSection = 8;
/// Bars of one round of the form (A B A' C).
constexpr int kBarsPerRound = 4 * kBarsPerSection;
/// The first notes start this late, so that the stream's first buffer does not cut an attack.
constexpr double kLeadIn = 0.05;

enum class Section
{
    A,
    B,
    AVaried,
    Bridge,
};

struct Chord
{
    int root;                 ///< the bass note
    std::array<int, 3> notes; ///< the voicing, around middle C
};

// I vi IV V / IV V iii vi / ii V I vi, each four bars, played twice a section.
constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kDm{38, {57, 62, 65}};
constexpr std::array<Chord, 4> kVerse{kC, kAm, kF, kG};
constexpr std::array<Chord, 4> kClimb{kF, kG, kEm, kAm};
constexpr std::array<Chord, 4> kBridge{kDm, kG, kC, kAm};

/// C major pentatonic from G4 up to C7.
constexpr std::array<int, 12> kScale{67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91, 93};

/// Rhythms of one bar of melody, in eighths: (start, length). A phrase picks one per bar.
struct Hit
{
    int start;
    int length;
};
const std::vector<std::vector<Hit>> kRhythms = {
    {{0, 2}, {2, 2}, {4, 3}, {7, 1}}, {{0, 3}, {3, 1}, {4, 2}, {6, 2}},
    {{1, 1}, {2, 2}, {4, 1}, {5, 3}}, {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {6, 2}},
    {{0, 4}, {4, 2}, {6, 2}},         {{0, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 2}},
    {{0, 6}, {6, 1}, {7, 1}},
};

int NearestScaleIndex(int midi)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(kScale.size()); ++i)
    {
        if (std::abs(kScale[static_cast<std::size_t>(i)] - midi) <
            std::abs(kScale[static_cast<std::size_t>(best)] - midi))
        {
            best = i;
        }
    }
    return best;
}

/// The melody of a section: one rhythm per bar and a pitch per hit, as scale steps.
struct Phrase
{
    std::array<int, kBarsPerSection> rhythm{};
    std::vector<std::vector<int>> steps; ///< per bar, a scale index per hit
};

/// A phrase over `chords`: a walk on the scale that lands on a chord tone on each bar's first hit and
/// comes home to C at the end of each half.
Phrase DrawPhrase(SoundRandom& random, const std::array<Chord, 4>& chords)
{
    Phrase phrase;
    int step = 4 + random.Below(3);
    for (int bar = 0; bar < kBarsPerSection; ++bar)
    {
        // The second half answers the first: the same rhythms, mostly, with its own notes.
        const int rhythm = bar >= 4 && random.Unit() < 0.7 ? phrase.rhythm[static_cast<std::size_t>(bar - 4)]
                                                           : random.Below(static_cast<int>(kRhythms.size()));
        phrase.rhythm[static_cast<std::size_t>(bar)] = rhythm;
        const std::vector<Hit>& hits = kRhythms[static_cast<std::size_t>(rhythm)];
        std::vector<int> notes;
        for (std::size_t h = 0; h < hits.size(); ++h)
        {
            if (h == 0)
            {
                // A chord tone, in whichever octave lies nearer the walk.
                const Chord& chord = chords[static_cast<std::size_t>(bar % 4)];
                const int tone = chord.notes[static_cast<std::size_t>(random.Below(3))] + 12;
                const int here = kScale[static_cast<std::size_t>(step)];
                step =
                    NearestScaleIndex(std::abs(tone + 12 - here) < std::abs(tone - here) ? tone + 12 : tone);
            }
            else
            {
                const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                step = std::clamp(step + moves[random.Below(9)], 1, static_cast<int>(kScale.size()) - 2);
            }
            notes.push_back(step);
        }
        if (bar == kBarsPerSection - 1)
        {
            notes.back() = random.Unit() < 0.5 ? 2 : 7; // home: C5 or C6
        }
        phrase.steps.push_back(std::move(notes));
    }
    return phrase;
}

/// The same phrase with some notes moved a step or two: A' after A.
Phrase VaryPhrase(const Phrase& original, SoundRandom& random)
{
    Phrase varied = original;
    for (int bar = 0; bar < kBarsPerSection; ++bar)
    {
        std::vector<int>& notes = varied.steps[static_cast<std::size_t>(bar)];
        for (std::size_t h = 1; h < notes.size(); ++h)
        {
            if (random.Unit() < 0.4)
            {
                const int moves[] = {-2, -1, 1, 2};
                notes[h] =
                    std::clamp(notes[h] + moves[random.Below(4)], 0, static_cast<int>(kScale.size()) - 1);
            }
        }
        if (bar == 2 || bar == 6)
        {
            // A new turn of phrase in the third bar of each half.
            const int rhythm = random.Below(static_cast<int>(kRhythms.size()));
            varied.rhythm[static_cast<std::size_t>(bar)] = rhythm;
            const std::size_t count = kRhythms[static_cast<std::size_t>(rhythm)].size();
            const int last = notes.empty() ? 5 : notes.front();
            notes.assign(count, last);
            for (std::size_t h = 1; h < count; ++h)
            {
                notes[h] = std::clamp(notes[h - 1] + (random.Unit() < 0.5 ? 1 : -1), 0,
                                      static_cast<int>(kScale.size()) - 1);
            }
        }
    }
    return varied;
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h | 1u;
}

class IslandMusic final : public Engine::AudioStream
{
public:
    explicit IslandMusic(std::uint32_t seed) : m_seed(seed) {}

    std::size_t Render(float* out, std::size_t frames) override
    {
        // Bars are written a bar ahead of the clock, so every note is in place before its first sample.
        while (static_cast<double>(m_nextBar) * kBar <
               m_player.seconds() + static_cast<double>(frames) / Engine::AudioClip::kSampleRate + kBar)
        {
            ScheduleBar(m_nextBar++);
        }
        std::fill(out, out + frames, 0.0f);
        m_player.Render(out, frames);
        return frames;
    }

private:
    void StartRound(int round)
    {
        SoundRandom random(Mix(m_seed, static_cast<std::uint32_t>(round)));
        m_verse = DrawPhrase(random, kVerse);
        m_climb = DrawPhrase(random, kClimb);
        m_verseVaried = VaryPhrase(m_verse, random);
        m_round = round;
    }

    void ScheduleBar(long long barIndex)
    {
        const int round = static_cast<int>(barIndex / kBarsPerRound);
        if (round != m_round)
        {
            StartRound(round);
        }
        const int inRound = static_cast<int>(barIndex % kBarsPerRound);
        const auto section = static_cast<Section>(inRound / kBarsPerSection);
        const int bar = inRound % kBarsPerSection;
        const std::array<Chord, 4>& chords = section == Section::B        ? kClimb
                                             : section == Section::Bridge ? kBridge
                                                                          : kVerse;
        const Chord& chord = chords[static_cast<std::size_t>(bar % 4)];
        const double start = kLeadIn + static_cast<double>(barIndex) * kBar;
        // The players' small unevenness: each bar its own, from the round's seed.
        SoundRandom feel(Mix(m_seed ^ 0xA5A5A5A5u, static_cast<std::uint32_t>(barIndex)));

        AddBass(start, chord, section, feel);
        AddDrums(start, section, bar, feel);
        AddChords(start, chord, section, feel);
        const Phrase* phrase = section == Section::A         ? &m_verse
                               : section == Section::B       ? &m_climb
                               : section == Section::AVaried ? &m_verseVaried
                                                             : nullptr;
        if (phrase != nullptr)
        {
            AddMelody(start, *phrase, bar, section == Section::B ? 1 : 0, feel);
        }
        else
        {
            AddFlute(start, chord, bar, feel);
        }
        if (bar == kBarsPerSection - 1 && section != Section::Bridge)
        {
            // A little run up into the next section on the last two beats.
            for (int i = 0; i < 4; ++i)
            {
                m_player.Add({.startSeconds = start + (2.0 + 0.5 * i) * kBeat,
                              .frequency = Frequency(kScale[static_cast<std::size_t>(3 + i)] + 12),
                              .durationSeconds = 0.08,
                              .amplitude = 0.045 + 0.01 * i,
                              .wave = Wave::Bell,
                              .attackSeconds = 0.003,
                              .releaseSeconds = 0.15,
                              .decayPerSecond = 9.0});
            }
        }
    }

    void AddBass(double start, const Chord& chord, Section section, SoundRandom& feel)
    {
        // Root on one, root again on the and of two, the fifth on three, the root on the and of four.
        struct Step
        {
            double beat;
            int offset;
            double beats;
        };
        const Step steps[] = {{0.0, 0, 1.2}, {1.5, 0, 0.45}, {2.0, 7, 1.0}, {3.5, 12, 0.4}};
        const bool quiet = section == Section::Bridge;
        for (const Step& step : steps)
        {
            if (quiet && step.beat != 0.0 && step.beat != 2.0)
            {
                continue;
            }
            m_player.Add({.startSeconds = start + step.beat * kBeat + 0.004 * feel.Signed(),
                          .frequency = Frequency(chord.root + step.offset),
                          .durationSeconds = step.beats * kBeat * 0.8,
                          .amplitude = (quiet ? 0.13 : 0.17) * (1.0 + 0.08 * feel.Signed()),
                          .wave = Wave::Triangle,
                          .attackSeconds = 0.008,
                          .releaseSeconds = 0.12,
                          .decayPerSecond = 2.5});
        }
    }

    void AddDrums(double start, Section section, int bar, SoundRandom& feel)
    {
        if (section != Section::Bridge)
        {
            for (int beat : {0, 2})
            {
                m_player.Add({.startSeconds = start + beat * kBeat,
                              .frequency = 120.0,
                              .durationSeconds = 0.09,
                              .amplitude = 0.26,
                              .wave = Wave::Sine,
                              .attackSeconds = 0.002,
                              .releaseSeconds = 0.09,
                              .decayPerSecond = 12.0,
                              .glideTo = 42.0});
            }
        }
        // The shaker on every eighth, leaning on the off-beats; in the bridge only on the off-beats.
        for (int eighth = 0; eighth < 8; ++eighth)
        {
            const bool offBeat = eighth % 2 == 1;
            if (section == Section::Bridge && !offBeat)
            {
                continue;
            }
            m_player.Add({.startSeconds = start + eighth * 0.5 * kBeat + 0.006 * feel.Signed(),
                          .frequency = 1.0,
                          .durationSeconds = 0.02,
                          .amplitude = (offBeat ? 0.045 : 0.025) * (1.0 + 0.25 * feel.Signed()),
                          .wave = Wave::Noise,
                          .attackSeconds = 0.004,
                          .releaseSeconds = 0.05,
                          .decayPerSecond = 30.0});
        }
        if (section == Section::B && bar % 2 == 1)
        {
            // A soft hand clap on four in the climb.
            m_player.Add({.startSeconds = start + 3.0 * kBeat,
                          .frequency = 1.0,
                          .durationSeconds = 0.03,
                          .amplitude = 0.06,
                          .wave = Wave::Noise,
                          .attackSeconds = 0.002,
                          .releaseSeconds = 0.1,
                          .decayPerSecond = 25.0});
        }
    }

    void AddChords(double start, const Chord& chord, Section section, SoundRandom& feel)
    {
        if (section == Section::Bridge)
        {
            for (int note : chord.notes)
            {
                m_player.Add({.startSeconds = start,
                              .frequency = Frequency(note),
                              .durationSeconds = kBar - 0.25,
                              .amplitude = 0.05,
                              .wave = Wave::Sine,
                              .attackSeconds = 0.35,
                              .releaseSeconds = 0.5,
                              .decayPerSecond = 0.2});
            }
            return;
        }
        // Marimba stabs on the and of every beat.
        for (int beat = 0; beat < 4; ++beat)
        {
            const double when = start + (beat + 0.5) * kBeat + 0.005 * feel.Signed();
            for (int note : chord.notes)
            {
                m_player.Add({.startSeconds = when,
                              .frequency = Frequency(note),
                              .durationSeconds = 0.07,
                              .amplitude = 0.045 * (1.0 + 0.15 * feel.Signed()),
                              .wave = Wave::Bell,
                              .attackSeconds = 0.002,
                              .releaseSeconds = 0.12,
                              .decayPerSecond = 12.0});
            }
        }
        if (section == Section::AVaried)
        {
            // A soft pad under the return of the verse.
            for (int note : chord.notes)
            {
                m_player.Add({.startSeconds = start,
                              .frequency = Frequency(note - 12),
                              .durationSeconds = kBar - 0.2,
                              .amplitude = 0.03,
                              .wave = Wave::Sine,
                              .attackSeconds = 0.4,
                              .releaseSeconds = 0.4,
                              .decayPerSecond = 0.3});
            }
        }
    }

    void AddMelody(double start, const Phrase& phrase, int bar, int lift, SoundRandom& feel)
    {
        const std::vector<Hit>& hits =
            kRhythms[static_cast<std::size_t>(phrase.rhythm[static_cast<std::size_t>(bar)])];
        const std::vector<int>& steps = phrase.steps[static_cast<std::size_t>(bar)];
        for (std::size_t h = 0; h < hits.size() && h < steps.size(); ++h)
        {
            const int index = std::clamp(steps[h] + lift, 0, static_cast<int>(kScale.size()) - 1);
            const double length = hits[h].length * 0.5 * kBeat;
            m_player.Add({.startSeconds = start + hits[h].start * 0.5 * kBeat + 0.006 * feel.Signed(),
                          .frequency = Frequency(kScale[static_cast<std::size_t>(index)]),
                          .durationSeconds = length * 0.75,
                          .amplitude = 0.13 * (1.0 + 0.12 * feel.Signed()),
                          .wave = Wave::Bell,
                          .attackSeconds = 0.004,
                          .releaseSeconds = 0.25,
                          .decayPerSecond = 3.5});
        }
    }

    void AddFlute(double start, const Chord& chord, int bar, SoundRandom& feel)
    {
        // Two long notes a bar, low and breathy, drawn from the chord.
        for (int half = 0; half < 2; ++half)
        {
            if (bar % 4 == 3 && half == 1)
            {
                continue; // a breath at the end of each line
            }
            const int note = chord.notes[static_cast<std::size_t>(feel.Below(3))] + 12;
            m_player.Add({.startSeconds = start + half * 2.0 * kBeat + 0.01 * feel.Signed(),
                          .frequency = Frequency(note),
                          .durationSeconds = 2.0 * kBeat * 0.8,
                          .amplitude = 0.1,
                          .wave = Wave::Triangle,
                          .attackSeconds = 0.08,
                          .releaseSeconds = 0.3,
                          .decayPerSecond = 0.8});
        }
    }

    std::uint32_t m_seed;
    NotePlayer m_player{96};
    long long m_nextBar = 0;
    int m_round = -1;
    Phrase m_verse;
    Phrase m_climb;
    Phrase m_verseVaried;
};

/// The sea: surf as filtered noise rising and falling in slow, uneven swells, and now and then a gull.
class SeaAmbience final : public Engine::AudioStream
{
public:
    explicit SeaAmbience(std::uint32_t seed) : m_random(seed), m_gulls(16) { NextWave(); }

    std::size_t Render(float* out, std::size_t frames) override
    {
        constexpr double rate = Engine::AudioClip::kSampleRate;
        const double now = m_gulls.seconds();
        if (now >= m_nextGullAt)
        {
            AddGull(now + 0.05);
            m_nextGullAt = now + 7.0 + 12.0 * m_random.Unit();
        }
        std::fill(out, out + frames, 0.0f);
        m_gulls.Render(out, frames);
        for (std::size_t i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(m_frame++) / rate;
            // The wave: rises over its first part, then falls away slower.
            double swell = 0.0;
            const double age = t - m_waveStart;
            if (age < m_waveRise)
            {
                swell = age / m_waveRise;
            }
            else
            {
                swell = std::exp(-(age - m_waveRise) / m_waveFall);
            }
            if (age > m_waveRise + 3.0 * m_waveFall)
            {
                NextWave(t);
            }
            const double level = 0.25 + 0.75 * swell * m_waveHeight;
            // A brighter hiss at the crest, a low wash in between.
            const float cutoff = static_cast<float>(0.02 + 0.06 * level);
            const float noise = m_random.Signed();
            m_low += cutoff * (noise - m_low);
            m_lower += cutoff * (m_low - m_lower);
            out[i] += static_cast<float>(0.55 * level) * m_lower;
        }
        return frames;
    }

private:
    void NextWave(double now = 0.0)
    {
        m_waveStart = now;
        m_waveRise = 1.2 + 1.8 * m_random.Unit();
        m_waveFall = 1.0 + 1.5 * m_random.Unit();
        m_waveHeight = 0.5 + 0.5 * m_random.Unit();
    }

    void AddGull(double when)
    {
        const int calls = 2 + m_random.Below(3);
        const double pitch = 1.0 + 0.25 * m_random.Signed();
        for (int c = 0; c < calls; ++c)
        {
            m_gulls.Add({.startSeconds = when + c * (0.22 + 0.05 * m_random.Unit()),
                         .frequency = 1500.0 * pitch,
                         .durationSeconds = 0.12,
                         .amplitude = 0.035,
                         .wave = Wave::Triangle,
                         .attackSeconds = 0.02,
                         .releaseSeconds = 0.08,
                         .decayPerSecond = 4.0,
                         .glideTo = 950.0 * pitch});
        }
    }

    SoundRandom m_random;
    NotePlayer m_gulls;
    long long m_frame = 0;
    double m_nextGullAt = 4.0;
    double m_waveStart = 0.0;
    double m_waveRise = 2.0;
    double m_waveFall = 2.0;
    double m_waveHeight = 1.0;
    float m_low = 0.0f;
    float m_lower = 0.0f;
};
} // namespace

Engine::AudioStreamPtr MakeMusicStream(std::uint32_t seed)
{
    return std::make_shared<IslandMusic>(seed);
}

Engine::AudioStreamPtr MakeSeaAmbience(std::uint32_t seed)
{
    return std::make_shared<SeaAmbience>(seed);
}

} // namespace Orvane::Art
