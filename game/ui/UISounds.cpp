#include "game/ui/UISounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"

namespace Orvane
{
namespace
{
GameConfig::GameSettings SoundSettings()
{
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game
                                               : GameConfig::GameSettings{};
}
} // namespace

void UISounds::OnCreate()
{
    // Idempotent: the game's sounds start the same thread; a scene without them still gets its clips.
    Engine::SoundBank::PrepareInBackground();
}

void UISounds::OnStart()
{
    Engine::Ref<UISounds>& instance = RuntimeInstance<UISounds>();
    if (instance && instance.Get() != this)
    {
        Engine::Destroy(&sceneObject());
        return;
    }
    instance = this;
    if (!Find<Engine::AudioSource>())
    {
        auto* source = sceneObject().Add<Engine::AudioSource>();
        source->m_outputGroup = "Sfx";
    }
}

void UISounds::Play(const char* clipName)
{
    Engine::AudioSource* source = Find<Engine::AudioSource>();
    if (source == nullptr)
    {
        return;
    }
    source->m_volume = SoundSettings().uiSoundVolume;
    // Get, not Ready: a pop asked for before the background thread reached it is made now (a short clip,
    // a fraction of a millisecond) rather than left out.
    source->PlayOnce(Engine::SoundBank::Get(clipName));
}

void UISounds::PlayClickSound()
{
    UISounds* sounds = singleton();
    if (!sounds)
    {
        return;
    }
    ++sounds->m_clicksPlayed;
    sounds->Play(Sounds::kClick);
}

void UISounds::PlayOpenSound()
{
    if (UISounds* sounds = singleton())
    {
        sounds->Play(Sounds::kOpen);
    }
}

void UISounds::PlayCloseSound()
{
    if (UISounds* sounds = singleton())
    {
        sounds->Play(Sounds::kClose);
    }
}

void UISounds::PlayCoinTick()
{
    UISounds* sounds = singleton();
    if (!sounds)
    {
        return;
    }
    const double now = Engine::Time::realSecondsSinceLaunch();
    // A hair under the interval, so that a frame time that lands exactly on it is not dropped by rounding.
    if (now - sounds->m_lastTickAt < static_cast<double>(SoundSettings().coinTickIntervalSeconds) - 1e-6)
    {
        return;
    }
    sounds->m_lastTickAt = now;
    sounds->Play(Sounds::kCoinTick);
}

} // namespace Orvane
