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
    static constexpr const char* kRatingAnswerKey = "r4t1ng8qz72hd0fk3mv5";
    static constexpr const char* kConsentAnswerKey = "c0ns3nt5gw91jx4lp7ya";

    /// What the player answered to the rating question; stored as its number.
    enum class RatingAnswer : std::int32_t
    {
        NotAsked = 0,
        Rated = 1,
        Declined = 2,
        Later = 3,
    };
    /// What the player answered to the consent question; stored as its number.
    enum class ConsentAnswer : std::int32_t
    {
        NotAsked = 0,
        Accepted = 1,
        Declined = 2,
    };

    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;   ///< 0 to 1
    float musicVolume = 1.0f; ///< 0 to 1
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;
    RatingAnswer ratingAnswer = RatingAnswer::NotAsked;
    ConsentAnswer consentAnswer = ConsentAnswer::NotAsked;

    /// Defaults, overwritten by every key the preference store holds (a stored integer other than 0 is true).
    static PlayerPrefDatas LoadDatas();
    /// Writes every key and flushes the store; false when the store could not be written.
    static bool SaveDatas(const PlayerPrefDatas& data);

    friend bool operator==(const PlayerPrefDatas&, const PlayerPrefDatas&) = default;
};

} // namespace Orvane
