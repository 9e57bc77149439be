/*
 * Copies the player's settings between a PlayerPrefDatas value and the stored preferences, one key
 * per field. Loading starts from the default values and replaces those whose key exists; saving
 * writes every field and then flushes. Flags are stored as 0 or 1 and answers as their enumerator
 * numbers, so renumbering an answer would change the meaning of values already stored.
 */
#include "game/data/PlayerPrefDatas.h"

#include "engine/platform/StoredPreferences.h"

namespace Orvane
{
namespace
{
using Engine::StoredPreferences;

// A missing key leaves the caller's default in place; any stored number other than 0 reads as
// true.
void LoadBool(const char* key, bool& field)
{
    if (StoredPreferences::Has(key))
    {
        field = StoredPreferences::ReadInt(key, field ? 1 : 0) != 0;
    }
}

void LoadFloat(const char* key, float& field)
{
    if (StoredPreferences::Has(key))
    {
        field = StoredPreferences::ReadFloat(key, field);
    }
}
/// An answer stored as its number; a number the game never wrote counts as not asked.
template <class Answer> void LoadAnswer(const char* key, Answer& field, std::int32_t last)
{
    if (StoredPreferences::Has(key))
    {
        const std::int32_t value = StoredPreferences::ReadInt(key, 0);
        // The range is checked before the cast: with `last` at 2, a stored 3 or -1 becomes
        // NotAsked.
        field = value >= 0 && value <= last ? static_cast<Answer>(value) : Answer::NotAsked;
    }
}
} // namespace

PlayerPrefDatas PlayerPrefDatas::LoadDatas()
{
    PlayerPrefDatas data;
    LoadBool(kSoundActiveKey, data.soundActive);
    LoadBool(kVibrationActiveKey, data.vibrationActive);
    LoadFloat(kSfxVolumeKey, data.sfxVolume);
    LoadFloat(kMusicVolumeKey, data.musicVolume);
    LoadBool(kEnableOENotificationsKey, data.enableOENotifications);
    LoadBool(kFirstTimeOEPopupKey, data.firstTimeOEPopup);
    // The last argument must name the highest enumerator, or higher answers would load as
    // NotAsked.
    LoadAnswer(kRatingAnswerKey, data.ratingAnswer, static_cast<std::int32_t>(RatingAnswer::Later));
    LoadAnswer(kConsentAnswerKey, data.consentAnswer, static_cast<std::int32_t>(ConsentAnswer::Declined));
    return data;
}

bool PlayerPrefDatas::SaveDatas(const PlayerPrefDatas& data)
{
    StoredPreferences::WriteInt(kSoundActiveKey, data.soundActive ? 1 : 0);
    StoredPreferences::WriteInt(kVibrationActiveKey, data.vibrationActive ? 1 : 0);
    StoredPreferences::WriteFloat(kSfxVolumeKey, data.sfxVolume);
    StoredPreferences::WriteFloat(kMusicVolumeKey, data.musicVolume);
    StoredPreferences::WriteInt(kEnableOENotificationsKey, data.enableOENotifications ? 1 : 0);
    StoredPreferences::WriteInt(kFirstTimeOEPopupKey, data.firstTimeOEPopup ? 1 : 0);
    StoredPreferences::WriteInt(kRatingAnswerKey, static_cast<std::int32_t>(data.ratingAnswer));
    StoredPreferences::WriteInt(kConsentAnswerKey, static_cast<std::int32_t>(data.consentAnswer));
    // Only the flush decides the result, which GameDatas::SaveDatas uses to keep its data dirty
    // for a retry.
    return StoredPreferences::Flush();
}

} // namespace Orvane
