#pragma once
// The game's sound effects and music. Sits on one object of the main scene; it adds two audio sources
// to its object (effects in group "Sfx", the looping music in group "Music") and plays:
//   a chime on each coin, a sparkle on each key, a fanfare on a win, a falling tone on a loss,
//   a blip when the player's boat takes on survivors, an explosion when it starts to sink, and a knock
//   when its hull bumps a shore or a hull (the boat itself spaces its bumps out).
// Boarding and sinking are read from the player's boat once a frame (two integer compares), since
// the boat raises no event for them.
//
//   scene.Find("Sounds")->Add<Orvane::GameSounds>();

#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orvane
{

class Boat;

/// Plays the game's sounds on gameplay events and keeps the music running while enabled.
class GameSounds : public Engine::Component
{
public:
    /// Whether the music plays while the component is enabled (checked every frame).
    bool m_playMusic = true;

    /// The short UI click, for buttons.
    void PlayClick();
    /// The source of the effects (group "Sfx"); null before OnCreate.
    Engine::AudioSource* sfxSource() const { return m_sfx.Get(); }
    /// The music source (group "Music", looping); null before OnCreate.
    Engine::AudioSource* musicSource() const { return m_music.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void OnSoftCurrencyCollected(int amount);
    void OnKeyCollected();
    void OnLevelStart();
    void OnLevelEnd(bool isWin);
    /// Takes the current state of `boat` as the baseline, so that no sound plays for it.
    void Track(Boat* boat);
    void PlayEffect(const Engine::AudioClipPtr& clip);

    Engine::Ref<Engine::AudioSource> m_sfx;
    Engine::Ref<Engine::AudioSource> m_music;
    Engine::Ref<Boat> m_trackedBoat;
    int m_lastCharacterCount = 0;
    bool m_lastSinking = false;
    int m_lastBumpCount = 0;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
};

} // namespace Orvane
