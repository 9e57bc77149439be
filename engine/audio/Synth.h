#pragma once
// Tools for sounds made by code: notes of simple waves shaped by envelopes, mixed into a buffer of
// samples at AudioClip::kSampleRate, then brought to a peak. A program makes its clips with them and
// registers the makers with the SoundBank.
//
//   auto buffer = Engine::Synth::Silence(0.3);
//   Engine::Synth::AddNote(buffer, {.frequency = Engine::Synth::Frequency(72), .durationSeconds = 0.1});
//   Engine::Synth::Normalize(buffer, 0.5f);
//   return Engine::AudioClip::Make("Bell", std::move(buffer));

#include "engine/audio/AudioClip.h"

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
    Bell, ///< sine with a few soft overtones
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
