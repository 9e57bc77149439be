#pragma once
// Everything the player owns and has reached, and the player's settings. Every change goes through a
// setter here, which marks the data dirty; the application object decides when to write (one real
// second after the last request, at once on pause and quit), and a write happens only when dirty.
//
//   GameDatas& datas = ApplicationManager::datas();
//   datas.SetKeyCount(datas.keyCount() + 1);   // dirty
//   ApplicationManager::SaveGameDatas();        // written a second later

#include "engine/event/Event.h"
#include "game/data/PlayerPrefDatas.h"
#include "game/data/SavedDatas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class AudioMixer;
}

namespace Orvane
{

#define ORVANE_SAVED_PROPERTY(Type, field, Setter)                                                           \
    const Type& field() const                                                                                \
    {                                                                                                        \
        return m_savedDatas.field;                                                                           \
    }                                                                                                        \
    void Setter(Type value)                                                                                  \
    {                                                                                                        \
        m_savedDatas.field = std::move(value);                                                               \
        dirty = true;                                                                                        \
    }

/// The player-data object; one per process, owned by the application object.
class GameDatas
{
public:
    /// Raised once the saved data is in place (after LoadDatas).
    static inline Engine::Event<> onLoadComplete;

    /// Set by every setter; cleared by a successful write and at the end of LoadSettings.
    bool dirty = false;

    /// The mixer whose volumes follow the sound settings (may be null in tests).
    void SetAudioMixer(Engine::AudioMixer* mixer) { m_mixer = mixer; }
    /// Number of content types of the skin catalogue; the loaded record gets one ownership entry each.
    void SetContentTypeCount(std::size_t count) { m_contentTypeCount = count; }
    /// Full path of the save file: the data folder followed by "/product.sav".
    static std::string path();

    /// Loads the settings and the saved record, then raises onLoadComplete.
    void LoadDatas();
    /// Writes both records when dirty; a failed write keeps the data dirty so the next save retries.
    void SaveDatas();
    /// Applies the stored sound settings to the mixer, then clears dirty.
    void LoadSettings();

    ORVANE_SAVED_PROPERTY(std::uint32_t, lastApplicationLaunchTime, SetLastApplicationLaunchTime)
    ORVANE_SAVED_PROPERTY(std::uint32_t, consecutiveDaysLaunches, SetConsecutiveDaysLaunches)
    ORVANE_SAVED_PROPERTY(std::uint32_t, lastApplicationQuitTime, SetLastApplicationQuitTime)
    ORVANE_SAVED_PROPERTY(std::uint32_t, firstApplicationLaunchTime, SetFirstApplicationLaunchTime)
    ORVANE_SAVED_PROPERTY(std::uint32_t, sessionCount, SetSessionCount)
    ORVANE_SAVED_PROPERTY(bool, noAds, SetNoAds)
    ORVANE_SAVED_PROPERTY(bool, subscribed, SetSubscribed)
    ORVANE_SAVED_PROPERTY(std::uint32_t, lifeTimeCollect, SetLifeTimeCollect)
    ORVANE_SAVED_PROPERTY(std::int32_t, rateboxShown, SetRateboxShown)
    ORVANE_SAVED_PROPERTY(bool, fakeRVRetryUsed, SetFakeRVRetryUsed)
    ORVANE_SAVED_PROPERTY(bool, fakeRVclaimMultiplierUsed, SetFakeRVclaimMultiplierUsed)
    ORVANE_SAVED_PROPERTY(std::string, playerName, SetPlayerName)
    ORVANE_SAVED_PROPERTY(std::uint64_t, softCurrency, SetSoftCurrency)
    ORVANE_SAVED_PROPERTY(std::uint64_t, hardCurrency, SetHardCurrency)
    ORVANE_SAVED_PROPERTY(std::int32_t, keyCount, SetKeyCount)
    ORVANE_SAVED_PROPERTY(float, levelGiftProgression, SetLevelGiftProgression)
    ORVANE_SAVED_PROPERTY(bool, haveGotFirstChestSkin, SetHaveGotFirstChestSkin)
    ORVANE_SAVED_PROPERTY(std::int32_t, levelProgression, SetLevelProgression)
    ORVANE_SAVED_PROPERTY(bool, haveCompleteTutorial, SetHaveCompleteTutorial)
    ORVANE_SAVED_PROPERTY(std::int32_t, postGameLevelDoneCount, SetPostGameLevelDoneCount)
    ORVANE_SAVED_PROPERTY(std::int32_t, totalLevelDoneCount, SetTotalLevelDoneCount)

    /// The ownership entries, one per content type (Part of the saved record).
    const std::vector<UnlockableContentData>& unlockableContentDataArray() const
    {
        return m_savedDatas.unlockableContentDataList;
    }
    void SetUnlockableContentDataArray(std::vector<UnlockableContentData> list)
    {
        m_savedDatas.unlockableContentDataList = std::move(list);
        dirty = true;
    }

    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    /// Also sets the mixer's "Master" to 0 dB (true) or -80 dB (false).
    void SetIsSoundActive(bool active);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void SetIsVibrationActive(bool active);
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    /// Also sets "Music" to 80 × v − 80 dB.
    void SetMusicVolume(float volume);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    /// Also sets "Sfx" to 80 × v − 80 dB.
    void SetSfxVolume(float volume);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void SetEnableOENotifications(bool enable);

    /// The daily gift is due when a whole day (24 h) has passed since it was last offered.
    bool hasDailyGiftAvailable() const;
    /// When the daily gift was last offered, in UTC seconds (0: never).
    std::uint32_t lastDailyGiftDate() const { return m_savedDatas.lastDailyGiftDate; }
    /// Stamps the daily gift as offered now and marks the data dirty.
    void UpdateLastDailyGiftDate();

    /// The records as they are (the state dump and tests read them).
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

private:
    void SetMixerVolume(const char* parameter, float decibels);

    SavedDatas m_savedDatas = DefaultSavedDatas();
    PlayerPrefDatas m_playerPrefDatas;
    Engine::AudioMixer* m_mixer = nullptr;
    std::size_t m_contentTypeCount = 0;

    static SavedDatas DefaultSavedDatas();
};

#undef ORVANE_SAVED_PROPERTY

} // namespace Orvane
