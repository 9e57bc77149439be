#pragma once
// The game's sound effects, music and surroundings. Sits on one object of the main scene; it adds four
// audio sources to its object: effects and the sea's ambience in group "Sfx", the music (a stream that
// never repeats itself) in group "Music", and the boat's engine, whose pitch and level follow the
// player's boat's speed while a level is played. It plays:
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
    /// The music source (group "Music", a stream); null before OnCreate.
    Engine::AudioSource* musicSource() const { return m_music.Get(); }
    /// The sea's ambience (group "Sfx", a stream); null before OnCreate.
    Engine::AudioSource* ambienceSource() const { return m_ambience.Get(); }
    /// The boat's engine (group "Sfx", a looping clip); null before OnCreate.
    Engine::AudioSource* engineSource() const { return m_engine.Get(); }
    /// The share of full throttle the engine sounds at now (0 standing still or out of play, up to 1).
    float engineThrottle() const { return m_throttle; }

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
    /// Starts, follows and fades out the engine from the player's boat (null when none is in play).
    void FollowEngine(Boat* boat);

    Engine::Ref<Engine::AudioSource> m_sfx;
    Engine::Ref<Engine::AudioSource> m_music;
    Engine::Ref<Engine::AudioSource> m_ambience;
    Engine::Ref<Engine::AudioSource> m_engine;
    float m_throttle = 0.0f;
    double m_engineStopAt = 0.0;
    Engine::Ref<Boat> m_trackedBoat;
    int m_lastCharacterCount = 0;
    bool m_lastSinking = false;
    int m_lastBumpCount = 0;
    /// The listeners it added, taken away when it is destroyed (and, for m_whileEnabled, when disabled).
    Engine::Subscriptions m_whileEnabled;
};

} // namespace Orvane
