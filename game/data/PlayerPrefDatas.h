#pragma once
// The player's settings, each kept under its own stored-preference key.

#include <cstdint>

namespace Orvane
{

/// Sound, volumes, vibration and notification settings.
struct PlayerPrefDatas
{
    static constexpr const char* kSoundActiveKey = "muM46mbgv4674mblh353";
    static constexpr const char* kVibrationActiveKey = "kb457hfj343jbj3535l2";
    static constexpr const char* kSfxVolumeKey = "35ljnmh3546754jkbj078jh";
    static constexpr const char* kMusicVolumeKey = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* kEnableOENotificationsKey = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* kFirstTimeOEPopupKey = "sfg57d3g496z8edf32g1sdhs";

    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;   ///< 0 to 1
    float musicVolume = 1.0f; ///< 0 to 1
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;

    /// Defaults, overwritten by every key the preference store holds (a stored integer other than 0 is true).
    static PlayerPrefDatas LoadDatas();
    /// Writes all six keys and flushes the store; false when the store could not be written.
    static bool SaveDatas(const PlayerPrefDatas& data);

    friend bool operator==(const PlayerPrefDatas&, const PlayerPrefDatas&) = default;
};

} // namespace Orvane
