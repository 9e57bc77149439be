#pragma once
// Everything the player owns and has reached, and the player's settings. Every change goes through a
// setter here, which marks the data dirty; the application object decides when to write (one real
// second after the last request, at once on pause and quit), and a write happens only when dirty.
//
//   GameDatas& datas = ApplicationManager::datas();
//   datas.SetKeyCount(datas.keyCount() + 1);   // dirty
//   ApplicationManager::SaveGameDatas();        // written a second later

#include "engine/event/Event.h"
#include "game/data/UnlockableContent.h"
#include "game/data/PlayerPrefDatas.h"
#include "game/data/SavedDatas.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioMixer;
}

namespace Orvane
{

/// An item drawn from one catalogue: the item and its index there.
struct DrawnContent
{
    const UnlockableContent* content = nullptr;
    int index = -1;
};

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

/// The player-data object; one per runtime, owned by the application object.
class GameDatas
{
public:
    /// Where the daily gift reads the time: UTC seconds since 1970.
    using UtcClock = std::uint32_t (*)();

    /// Raised by this object's LoadDatas once the saved data is in place.
    Engine::Event<> onLoadComplete;

    /// Set by every setter; cleared by a successful write and at the end of LoadSettings.
    bool dirty = false;

    /// The mixer whose volumes follow the sound settings (may be null in tests).
    void SetAudioMixer(Engine::AudioMixer* mixer) { m_mixer = mixer; }
    /// Number of content types of the skin catalogue; the loaded record gets one ownership entry each.
    void SetContentTypeCount(std::size_t count) { m_contentTypeCount = count; }
    /// Tells whether (type, index) is the configured first chest skin, whose unlock is remembered.
    using FirstChestSkinTest = std::function<bool(UnlockableContentType type, int index)>;
    /// The skin catalogue (one entry per content type) and the first chest skin's test, which the
    /// ownership operations read; the catalogue must outlive this object or be replaced. The
    /// application object hands its own at creation; without them every catalogue is empty.
    void SetContentCatalogue(const std::vector<UnlockableContentInfo>* catalogue,
                             FirstChestSkinTest isFirstChestSkin = {})
    {
        m_catalogue = catalogue;
        m_isFirstChestSkin = std::move(isFirstChestSkin);
    }
    /// The clock the daily gift reads (the application object hands its own). Until one is handed in,
    /// the whole seconds of real time since the runtime started.
    void SetUtcClock(UtcClock clock) { m_utcClock = clock; }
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
    /// Coins of the last won level not yet collected (0: nothing pending).
    ORVANE_SAVED_PROPERTY(std::int32_t, pendingLevelCoins, SetPendingLevelCoins)
    /// The chest room being visited, kept so that a relaunch opens it again.
    ORVANE_SAVED_PROPERTY(std::optional<ChestRoomSave>, chestRoom, SetChestRoom)
    /// The best stars of each level won.
    ORVANE_SAVED_PROPERTY(std::vector<SavedLevelStars>, levelStars, SetLevelStars)
    /// The best stars won on the level `key` (0: never won with stars).
    std::int32_t BestStars(std::string_view key) const;
    /// Keeps `stars` as the best of level `key` when it beats the saved best (dirty then); a worse or
    /// equal run changes nothing. True when it was kept.
    bool RecordStars(std::string_view key, std::int32_t stars);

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
    /// True until the first offline earnings are collected (the notification question follows it).
    bool firstTimeOEPopup() const { return m_playerPrefDatas.firstTimeOEPopup; }
    void SetFirstTimeOEPopup(bool first);
    PlayerPrefDatas::RatingAnswer ratingAnswer() const { return m_playerPrefDatas.ratingAnswer; }
    void SetRatingAnswer(PlayerPrefDatas::RatingAnswer answer);
    PlayerPrefDatas::ConsentAnswer consentAnswer() const { return m_playerPrefDatas.consentAnswer; }
    void SetConsentAnswer(PlayerPrefDatas::ConsentAnswer answer);

    /// The daily gift is due when a whole day (24 h) has passed since it was last offered.
    bool hasDailyGiftAvailable() const;
    /// When the daily gift was last offered, in UTC seconds (0: never).
    std::uint32_t lastDailyGiftDate() const { return m_savedDatas.lastDailyGiftDate; }
    /// Stamps the daily gift as offered now and marks the data dirty.
    void UpdateLastDailyGiftDate();

    // ---- Skins: the catalogue and what the player owns and wears -----------------------------------
    // An item is (type, index). A type or index outside the catalogue is answered as absent: a null
    // item, -1, false or 0, and nothing changes.

    /// Raised after every equip, with the equipped item: the current runtime's event.
    static Engine::Event<const UnlockableContent&>& onEquipUnlockableContent();

    /// Item `index` of catalogue `type`, or nullptr when there is none.
    const UnlockableContent* GetUnlockableContent(UnlockableContentType type, int index) const;
    /// The items of catalogue `type` (empty for a type without a catalogue).
    const std::vector<UnlockableContent>& GetUnlockableContentArray(UnlockableContentType type) const;
    /// Position of `content` in its type's catalogue, -1 when it is not there.
    int GetContentIndex(const UnlockableContent& content) const;
    /// The equipped item of `type`; item 0 when the saved index names no item; nullptr without a catalogue.
    const UnlockableContent* GetCurrentUnlockableContent(UnlockableContentType type) const;
    /// Equips item `index` of `type` (ownership is the caller's concern), marks dirty and raises
    /// onEquipUnlockableContent; does nothing for an item outside the catalogue.
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    /// Equips `content` (its type and index); does nothing when it is not in the catalogue.
    void SetCurrentUnlockableContent(const UnlockableContent& content);
    /// The owned indices of `type`, in the order they were unlocked.
    std::vector<std::int32_t> GetUnlockableContentSaveArray(UnlockableContentType type) const;
    /// True when `index` is owned; `claimType` does not change the answer.
    bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const;
    bool IsContentUnlocked(UnlockableContentType type, int index) const;
    bool IsContentUnlocked(const UnlockableContent& content) const;
    /// Items of `type` that a random unlock can still give: claim type Shop and not owned.
    int RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    /// True when some type has a drawable item.
    bool HasRandomUnlockableContentRemaining() const;
    /// Draws a drawable item of a type chosen uniformly among the types that have one (however many
    /// each has left); changes nothing. nullptr when nothing is drawable.
    const UnlockableContent* SelectRandomUnlockableContent() const;
    /// Draws uniformly among the first `randomUnlockableContentRemainingCount` drawable items of `type`
    /// in catalogue order (0: all of them; more than there are counts as all); changes nothing.
    /// std::nullopt when the type has no drawable item.
    std::optional<DrawnContent>
    SelectRandomUnlockableContent(UnlockableContentType type,
                                  int randomUnlockableContentRemainingCount) const;
    /// Draws as above and unlocks the drawn item; nullptr (nothing changed) when none is drawable.
    const UnlockableContent* UnlockRandomUnlockableContent(UnlockableContentType type,
                                                           int randomUnlockableContentRemainingCount);
    /// Unlocks (does not equip) an item: false when it was already owned or is not in the catalogue.
    /// The configured first chest skin also sets haveGotFirstChestSkin.
    bool UnlockContent(UnlockableContentType type, int index);
    bool UnlockContent(const UnlockableContent& content);
    /// Always false: there is no weekly VIP item.
    bool HasWeeklyVIPUnlockableContentRemaining() const { return false; }
    /// True when the coins pay for a random unlock of some type.
    bool HasShopPurchaseAvailable() const;
    /// True when the coins reach classicBuyPrice and the type has a drawable item, or reach
    /// firstBuyPrice while fewer than two items of the type are owned.
    bool HasShopPurchaseAvailable(UnlockableContentType type) const;

    /// The records as they are (the state dump and tests read them).
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

private:
    void SetMixerVolume(const char* parameter, float decibels);
    const UnlockableContentInfo* Catalogue(UnlockableContentType type) const;
    /// The saved ownership entry of `type`, or nullptr when the record has none.
    const UnlockableContentData* OwnershipEntry(UnlockableContentType type) const;
    /// The entry to change; adds the missing default entries first.
    UnlockableContentData& MutableOwnershipEntry(UnlockableContentType type);
    bool IsDrawable(UnlockableContentType type, const UnlockableContent& content, int index) const;

    SavedDatas m_savedDatas = DefaultSavedDatas();
    PlayerPrefDatas m_playerPrefDatas;
    Engine::AudioMixer* m_mixer = nullptr;
    std::size_t m_contentTypeCount = 0;
    const std::vector<UnlockableContentInfo>* m_catalogue = nullptr;
    FirstChestSkinTest m_isFirstChestSkin;
    UtcClock m_utcClock = nullptr;

    std::uint32_t UtcNow() const;
    static SavedDatas DefaultSavedDatas();
};

#undef ORVANE_SAVED_PROPERTY

} // namespace Orvane
