#include "game/fx/GameSounds.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/Pickups.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{

namespace
{
GameConfig::GameSettings PlaySettings()
{
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game
                                               : GameConfig::GameSettings{};
}

/// Seconds over which the engine follows a change of speed, and fades away when play stops.
constexpr float kEngineFollowSeconds = 0.12f;
constexpr float kEngineFadeSeconds = 0.4f;
} // namespace

void GameSounds::OnCreate()
{
    // Synthesising the clips takes longer than the whole start-up: a background thread makes them while
    // the menu comes up. The music and the sea are made as they play, so they start at once.
    Engine::SoundBank::PrepareInBackground();
    const GameConfig::GameSettings settings = PlaySettings();
    // Each launch its own melodies.
    const std::uint32_t seed = ApplicationManager::isInitialized()
                                   ? 0x51AB0u + ApplicationManager::datas().sessionCount()
                                   : 0x51AB0u;

    m_sfx = sceneObject().Add<Engine::AudioSource>();
    m_sfx->m_outputGroup = "Sfx";

    m_music = sceneObject().Add<Engine::AudioSource>();
    m_music->m_outputGroup = "Music";
    m_music->m_stream = Art::MakeMusicStream(seed);
    m_music->m_volume = settings.musicVolume;

    m_ambience = sceneObject().Add<Engine::AudioSource>();
    m_ambience->m_outputGroup = "Sfx";
    m_ambience->m_stream = Art::MakeSeaAmbience(seed ^ 0x5EA5u);
    m_ambience->m_volume = settings.ambienceVolume;

    m_engine = sceneObject().Add<Engine::AudioSource>();
    m_engine->m_outputGroup = "Sfx";
    m_engine->m_loop = true;
    m_engine->m_volume = 0.0f;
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
    // disable stops them; the streams go on from where they were when the object comes back.
    if (m_playMusic && m_music && !m_music->isPlaying())
    {
        m_music->Play();
    }
    if (m_ambience && !m_ambience->isPlaying())
    {
        m_ambience->Play();
    }

    GameManager* game = GameManager::Instance();
    Level* level = game ? game->level() : nullptr;
    Boat* boat = level ? level->mainBoat.Get() : nullptr;
    const bool inPlay = game && LevelPlay::IsInPlay(game->gameState());
    FollowEngine(inPlay && boat && !boat->isSinking() ? boat : nullptr);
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

void GameSounds::FollowEngine(Boat* boat)
{
    if (!m_engine)
    {
        return;
    }
    if (boat == nullptr)
    {
        // Out of play: the engine dies away, then stops.
        if (m_engine->isPlaying())
        {
            if (m_throttle > 0.0f || m_engine->m_volume > 0.0f)
            {
                m_engine->SetVolume(0.0f, kEngineFadeSeconds);
                m_throttle = 0.0f;
                m_engineStopAt = Engine::Time::realSecondsSinceLaunch() + kEngineFadeSeconds;
            }
            else if (Engine::Time::realSecondsSinceLaunch() >= m_engineStopAt)
            {
                m_engine->Stop();
            }
        }
        return;
    }
    if (!m_engine->m_clip)
    {
        m_engine->m_clip = Engine::SoundBank::Ready(Sounds::kEngine);
        if (!m_engine->m_clip)
        {
            return;
        }
    }
    const GameConfig::GameSettings settings = PlaySettings();
    float speed = 0.0f;
    if (Engine::RigidBody* body = boat->rb())
    {
        const Engine::Vector3 velocity = body->velocity();
        speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    }
    m_throttle = std::clamp(speed / std::max(settings.engineFullSpeed, 0.01f), 0.0f, 1.0f);
    const float volume = Engine::Math::Lerp(settings.engineIdleVolume, settings.engineFullVolume, m_throttle);
    const float pitch = Engine::Math::Lerp(settings.engineIdlePitch, settings.engineFullPitch, m_throttle);
    if (!m_engine->isPlaying())
    {
        m_engine->m_volume = 0.0f;
        m_engine->SetPitch(pitch);
        m_engine->Play();
    }
    m_engine->SetVolume(volume, kEngineFollowSeconds);
    m_engine->SetPitch(pitch, kEngineFollowSeconds);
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
