/*
 * Copies the player's settings between a PlayerPrefDatas value and the preference store, one key
 * per field. Loading starts from the struct's own defaults and lets each stored key replace its
 * field. Booleans are stored as the integers 1 and 0.
 */
#include "game/data/PlayerPrefDatas.h"

#include "engine/platform/StoredPreferences.h"

namespace Orvane
{
namespace
{
using Engine::StoredPreferences;

void LoadBool(const char* key, bool& field)
{
    // An absent key leaves the field as the caller set it, which is how the struct's defaults
    // survive.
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
    // Flushing after the six writes lets one result stand for the whole set.
    return StoredPreferences::Flush();
}

} // namespace Orvane
