#pragma once
// The interface's sounds: the click of every button, a soft pop up as a popup opens and down as it
// closes, and the ticks of a coin counter counting up. One instance per runtime, on an object of the
// main scene; the callers reach it through static calls that do nothing when there is none.
//
//   UISounds::PlayClickSound();            // a button was clicked
//   UISounds::PlayCoinTick();              // a counter showed a higher amount this frame
//
// The bank makes the interface's clips first on its background thread at start-up (GameSoundBank.cpp),
// so they are ready before the menu takes a tap; one asked for sooner is made there and then (they are
// short). A counter that counts every frame would tick 60 times a second: ticks closer together than
// the configured interval (`coinTickIntervalSeconds`, real time) are dropped.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/app/Singleton.h"

namespace Orvane
{

/// The single source of the interface's sounds.
class UISounds : public Engine::Component
{
public:
    /// The current runtime's live instance, or nullptr.
    static UISounds* singleton() { return RuntimeInstance<UISounds>().Get(); }
    /// Plays the click when an instance exists.
    static void PlayClickSound();
    /// Plays the opening pop when an instance exists.
    static void PlayOpenSound();
    /// Plays the closing pop when an instance exists.
    static void PlayCloseSound();
    /// Plays one tick of a counter counting up, unless the last tick was less than the configured
    /// interval ago.
    static void PlayCoinTick();

    /// How many clicks were played (tests and the state dump).
    int clicksPlayed() const { return m_clicksPlayed; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Play(const char* clipName);

    int m_clicksPlayed = 0;
    /// Real seconds since launch of the last tick; below zero before the first.
    double m_lastTickAt = -1.0e9;
};

} // namespace Orvane
