#pragma once
// The game's sounds, made by code: short tones and noise shaped by envelopes, and a calm music loop.
// Each clip is generated once, on first use of Synth::Library(), and then shared.
//
//   source->PlayOnce(Engine::Synth::Library().coin);

#include "engine/audio/AudioClip.h"

namespace Engine
{

/// Every synthesised sound of the game.
struct SoundLibrary
{
    AudioClipPtr boarding;  ///< a survivor boards: a soft rising blip
    AudioClipPtr coin;      ///< a coin is picked up: a bright two-note chime
    AudioClipPtr key;       ///< a key is picked up: a sparkling arpeggio
    AudioClipPtr explosion; ///< a mine goes off: a noise burst over a low thump
    AudioClipPtr win;       ///< a level is won: a short major fanfare
    AudioClipPtr loss;      ///< a level is lost: a falling two-tone
    AudioClipPtr click;     ///< a UI button press
    AudioClipPtr music;     ///< the background music: a seamless loop of a few calm bars
};

/// Generators of the game's sounds; every clip's samples lie in [-1, 1].
namespace Synth
{

/// The shared library, generated on the first call (thread-safe); later calls cost nothing.
const SoundLibrary& Library();

/// A soft rising blip (~0.2 s).
AudioClipPtr MakeBoarding();
/// A bright two-note chime (~0.45 s).
AudioClipPtr MakeCoin();
/// A sparkling four-note arpeggio (~0.6 s).
AudioClipPtr MakeKey();
/// A filtered noise burst with a low thump (~1 s).
AudioClipPtr MakeExplosion();
/// A short major-key fanfare (~1.5 s).
AudioClipPtr MakeWin();
/// A falling two-tone (~1 s).
AudioClipPtr MakeLoss();
/// A short UI click (~0.05 s).
AudioClipPtr MakeClick();
/// A quiet loop of four bars of melody over soft chords (10 s); its end joins its start.
AudioClipPtr MakeMusicLoop();

} // namespace Synth

} // namespace Engine
