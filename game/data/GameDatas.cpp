/*
 * Holds the player's saved record and settings in memory and moves them to and from storage.
 * LoadDatas fills both records, then LoadSettings pushes the stored volumes to the mixer. Setters
 * change a record and raise one dirty flag shared by both, which SaveDatas tests before writing
 * and clears once both writes succeed. The catalogue, the content type count and the mixer have to
 * be handed in before these loading steps, which read them at that moment.
 */
#include "game/data/GameDatas.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"
#include "game/data/SaveFileCodec.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{
namespace
{
constexpr float kSilentDecibels = -80.0f;

// Linear in decibels: 1 gives 0, 0.5 gives -40 and 0 gives -80, the level kSilentDecibels uses.
// The input is not clamped, so callers keep it within 0 to 1.
float VolumeToDecibels(float volume)
{
    return 80.0f * volume - 80.0f;
}

/// The game's per-runtime events of the player data.
struct GameDatasEvents
{
    Engine::Event<const UnlockableContent&> onEquipUnlockableContent;
};
} // namespace

Engine::Event<const UnlockableContent&>& GameDatas::onEquipUnlockableContent()
{
    return Engine::Runtime::CurrentExtension<GameDatasEvents>().onEquipUnlockableContent;
}

std::uint32_t GameDatas::UtcNow() const
{
    // Without a clock the count starts at launch, so with a stamp of 0 the daily gift becomes due
    // only after 86400 seconds of running.
    if (m_utcClock != nullptr)
    {
        return m_utcClock();
    }
    const double elapsed = Engine::Time::realSecondsSinceLaunch();
    return static_cast<std::uint32_t>(std::floor(elapsed < 0.0 ? 0.0 : elapsed));
}

SavedDatas GameDatas::DefaultSavedDatas()
{
    // Initialises m_savedDatas, so the getters have a record to read before LoadDatas replaces it.
    SavedDatas data;
    data.UpdateSaveDatas(0);
    return data;
}

std::string GameDatas::path()
{
    return Engine::DataFolder::Path() + "/product.sav";
}

void GameDatas::LoadDatas()
{
    m_playerPrefDatas = PlayerPrefDatas::LoadDatas();
    // No cloud copy exists here: the saved record always comes from the file.
    std::string error;
    if (!Engine::DataFolder::EnsureExists(&error))
    {
        Engine::Log::Warning("GameDatas - " + error);
    }
    // One count per type, in catalogue order; without a catalogue the list stays empty.
    std::vector<std::size_t> itemCounts;
    if (m_catalogue)
    {
        for (const UnlockableContentInfo& info : *m_catalogue)
        {
            itemCounts.push_back(info.unlockableContentArray.size());
        }
    }
    m_savedDatas = LoadSaveFile(path(), m_contentTypeCount, itemCounts).data;
    onLoadComplete.Raise();
}

void GameDatas::SaveDatas()
{
    if (!dirty)
    {
        return;
    }
    std::string error;
    if (!Engine::DataFolder::EnsureExists(&error) || !WriteSaveFile(path(), m_savedDatas, &error))
    {
        Engine::Log::Warning("GameDatas - save failed, will retry: " + error);
        return;
    }
    // A failure here leaves dirty set although the save file is already written, so the retry
    // writes both again.
    if (!PlayerPrefDatas::SaveDatas(m_playerPrefDatas))
    {
        Engine::Log::Warning("GameDatas - settings could not be stored, will retry");
        return;
    }
    dirty = false;
}

void GameDatas::LoadSettings()
{
    SetIsSoundActive(m_playerPrefDatas.soundActive);
    SetMusicVolume(m_playerPrefDatas.musicVolume);
    SetSfxVolume(m_playerPrefDatas.sfxVolume);
    // The setters above raised dirty for values that came from storage. The flag also covers the
    // saved record, so call this before making other changes.
    dirty = false;
}

void GameDatas::SetMixerVolume(const char* parameter, float decibels)
{
    if (m_mixer)
    {
        m_mixer->SetDecibels(parameter, decibels);
    }
}

void GameDatas::SetIsSoundActive(bool active)
{
    m_playerPrefDatas.soundActive = active;
    // Muting moves only "Master"; "Music" and "Sfx" keep their levels and return unchanged.
    SetMixerVolume("Master", active ? 0.0f : kSilentDecibels);
    dirty = true;
}

void GameDatas::SetIsVibrationActive(bool active)
{
    m_playerPrefDatas.vibrationActive = active;
    dirty = true;
}

void GameDatas::SetMusicVolume(float volume)
{
    m_playerPrefDatas.musicVolume = volume;
    SetMixerVolume("Music", VolumeToDecibels(volume));
    dirty = true;
}

void GameDatas::SetSfxVolume(float volume)
{
    m_playerPrefDatas.sfxVolume = volume;
    SetMixerVolume("Sfx", VolumeToDecibels(volume));
    dirty = true;
}

void GameDatas::SetEnableOENotifications(bool enable)
{
    m_playerPrefDatas.enableOENotifications = enable;
    dirty = true;
}

void GameDatas::SetFirstTimeOEPopup(bool first)
{
    m_playerPrefDatas.firstTimeOEPopup = first;
    dirty = true;
}

void GameDatas::SetRatingAnswer(PlayerPrefDatas::RatingAnswer answer)
{
    m_playerPrefDatas.ratingAnswer = answer;
    dirty = true;
}

void GameDatas::SetConsentAnswer(PlayerPrefDatas::ConsentAnswer answer)
{
    m_playerPrefDatas.consentAnswer = answer;
    dirty = true;
}

bool GameDatas::hasDailyGiftAvailable() const
{
    // Signed on purpose: a clock set backwards gives a negative span, and no gift.
    const std::int64_t elapsed =
        static_cast<std::int64_t>(UtcNow()) - static_cast<std::int64_t>(m_savedDatas.lastDailyGiftDate);
    // The limit is inclusive: a gift stamped at 1000 is due again at 87400.
    return elapsed >= 24 * 60 * 60;
}

void GameDatas::UpdateLastDailyGiftDate()
{
    m_savedDatas.lastDailyGiftDate = UtcNow();
    dirty = true;
}

// --- Stars of the levels won -----------------------------------------------------------------------

std::int32_t GameDatas::BestStars(std::string_view key) const
{
    const auto& levels = m_savedDatas.levelStars;
    const auto entry = std::find_if(levels.begin(), levels.end(),
                                    [&](const SavedLevelStars& saved) { return saved.level == key; });
    return entry == levels.end() ? 0 : entry->stars;
}

bool GameDatas::RecordStars(std::string_view key, std::int32_t stars)
{
    // An unknown level has a best of 0, so a run with zero stars never creates an entry. With a
    // best of 2, another 2 is refused and a 3 is kept.
    if (key.empty() || stars <= BestStars(key))
    {
        return false;
    }
    auto& levels = m_savedDatas.levelStars;
    const auto entry = std::find_if(levels.begin(), levels.end(),
                                    [&](const SavedLevelStars& saved) { return saved.level == key; });
    if (entry == levels.end())
    {
        levels.push_back({std::string(key), stars});
    }
    else
    {
        entry->stars = stars;
    }
    dirty = true;
    return true;
}

} // namespace Orvane
