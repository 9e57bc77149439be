#include "game/fx/GameSounds.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/SceneObject.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Pickups.h"

namespace Orvane
{

void GameSounds::OnCreate()
{
    // Synthesising the clips takes longer than the whole start-up: a background thread makes them while
    // the menu comes up, and the music starts once its clip is ready (see OnFrame).
    Engine::SoundBank::PrepareInBackground();

    m_sfx = sceneObject().Add<Engine::AudioSource>();
    m_sfx->m_outputGroup = "Sfx";

    m_music = sceneObject().Add<Engine::AudioSource>();
    m_music->m_outputGroup = "Music";
    m_music->m_clip = Engine::SoundBank::Ready(Sounds::kMusic);
    m_music->m_loop = true;
    m_music->m_volume = 0.6f;
}

void GameSounds::OnEnable()
{
    m_whileEnabled.Listen<&GameSounds::OnSoftCurrencyCollected>(
        CollectibleSoftCurrency::onSoftCurrencyCollected(), this);
    m_whileEnabled.Listen<&GameSounds::OnKeyCollected>(CollectibleKey::onKeyCollected(), this);
    m_whileEnabled.Listen<&GameSounds::OnLevelStart>(GameManager::onLevelStart(), this);
    m_whileEnabled.Listen<&GameSounds::OnLevelEnd>(GameManager::onLevelEnd(), this);
    m_trackedBoat = nullptr;
}

void GameSounds::OnDisable()
{
    m_whileEnabled.DisconnectAll();
}

void GameSounds::OnFrame()
{
    // Started here rather than in OnEnable: the sources on this object may be enabled after it. A
    // disable stops them, so the music restarts from its beginning when the object comes back.
    if (m_music && !m_music->m_clip)
    {
        m_music->m_clip = Engine::SoundBank::Ready(Sounds::kMusic);
    }
    if (m_playMusic && m_music && m_music->m_clip && !m_music->isPlaying())
    {
        m_music->Play();
    }

    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    Boat* boat = level ? level->mainBoat.Get() : nullptr;
    if (boat == nullptr)
    {
        m_trackedBoat = nullptr;
        return;
    }
    if (boat != m_trackedBoat.Get())
    {
        // A new level's boat: its starting load and state are not events.
        Track(boat);
        return;
    }
    const int count = boat->GetCharacterCount();
    if (count > m_lastCharacterCount)
    {
        // Several survivors boarding in one frame make one blip, not a loud stack.
        PlayEffect(Engine::SoundBank::Get(Sounds::kBoarding));
    }
    m_lastCharacterCount = count;
    const bool sinking = boat->isSinking();
    if (sinking && !m_lastSinking)
    {
        PlayEffect(Engine::SoundBank::Get(Sounds::kExplosion));
    }
    m_lastSinking = sinking;
    if (boat->m_bumpCount != m_lastBumpCount)
    {
        m_lastBumpCount = boat->m_bumpCount;
        PlayEffect(Engine::SoundBank::Get(Sounds::kHullBump));
    }
}

void GameSounds::Track(Boat* boat)
{
    m_trackedBoat = boat;
    m_lastCharacterCount = boat ? boat->GetCharacterCount() : 0;
    m_lastSinking = boat ? boat->isSinking() : false;
    m_lastBumpCount = boat ? boat->m_bumpCount : 0;
}

void GameSounds::PlayClick()
{
    PlayEffect(Engine::SoundBank::Get(Sounds::kClick));
}

void GameSounds::PlayEffect(const Engine::AudioClipPtr& clip)
{
    if (m_sfx)
    {
        m_sfx->PlayOnce(clip);
    }
}

void GameSounds::OnSoftCurrencyCollected(int /*amount*/)
{
    PlayEffect(Engine::SoundBank::Get(Sounds::kCoin));
}

void GameSounds::OnKeyCollected()
{
    PlayEffect(Engine::SoundBank::Get(Sounds::kKey));
}

void GameSounds::OnLevelStart()
{
    // A revived or restarted boat starts from its current load.
    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    Track(level ? level->mainBoat.Get() : nullptr);
}

void GameSounds::OnLevelEnd(bool isWin)
{
    PlayEffect(Engine::SoundBank::Get(isWin ? Sounds::kWin : Sounds::kLoss));
}

} // namespace Orvane
