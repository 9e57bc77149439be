#include "game/data/PlayerPrefDatas.h"

#include "engine/platform/PlayerPrefs.h"

namespace Orvane
{
namespace
{
using Engine::PlayerPrefs;

void LoadBool(const char* key, bool& field)
{
    if (PlayerPrefs::HasKey(key))
    {
        field = PlayerPrefs::GetInt(key, field ? 1 : 0) != 0;
    }
}

void LoadFloat(const char* key, float& field)
{
    if (PlayerPrefs::HasKey(key))
    {
        field = PlayerPrefs::GetFloat(key, field);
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
    PlayerPrefs::SetInt(kSoundActiveKey, data.soundActive ? 1 : 0);
    PlayerPrefs::SetInt(kVibrationActiveKey, data.vibrationActive ? 1 : 0);
    PlayerPrefs::SetFloat(kSfxVolumeKey, data.sfxVolume);
    PlayerPrefs::SetFloat(kMusicVolumeKey, data.musicVolume);
    PlayerPrefs::SetInt(kEnableOENotificationsKey, data.enableOENotifications ? 1 : 0);
    PlayerPrefs::SetInt(kFirstTimeOEPopupKey, data.firstTimeOEPopup ? 1 : 0);
    return PlayerPrefs::Save();
}

} // namespace Orvane
