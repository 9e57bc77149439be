#pragma once
// The designers' tuning sheet: six settings groups read by every part of the game through
// ApplicationManager::config(), loaded from content/GameConfig.json.
//
//   GameConfig config = GameConfig::LoadFromContent();     // members left out keep the defaults below
//   config.Inititialize();                                 // ready at once; see OnRemoteSettingsUpdate
//   if (config.isInitialized) { Begin(); } else { config.AddOnInitialized([this] { Begin(); }); }
//
// Each group's fields are listed once, in a table in GameConfig.cpp of (JSON name, member, default,
// range): it gives a new record its defaults, reads the file and range-checks every value. A field whose
// table entry has no default must be in the file. Fields marked "run time" are never read from the file.

#include "engine/content/ContentFolder.h"
#include "engine/platform/Services.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvane
{

/// The game's configuration asset. Copies carry the values and callbacks but not the remote-settings
/// subscription, which stays with the object that made it.
class GameConfig
{
public:
    /// Feature switches and platform settings.
    struct ApplicationConfig
    {
        /// A new record holding the defaults of its field table.
        ApplicationConfig();

        /// The application version shown to the player.
        std::string version;
        /// Frames per second; the physics step is derived from it.
        std::int32_t targetFrameRate;
        /// Seconds the splash stays up at least.
        std::int32_t splashScreenDuration;
        /// Main menu shows the shop button.
        bool enableShop;
        /// Main menu shows the settings button.
        bool enableSettings;
        /// Inititialize subscribes to remote-settings updates.
        bool enableRemoteSettings;
        /// The store service is started (and waited for) at launch.
        bool enablePurchasing;
        /// Video buttons are offered; see ApplicationManager::isAdsEnabled.
        bool enableAds;
        /// Free one-time stand-ins for rewarded videos (revive, reward multiplier).
        bool enableFakeRV;
        /// VIP entry points: main menu, shop VIP tab and VIP items.
        bool enableVIPSub;
        /// The win screen shows the item unlock gauge.
        bool enableWinPanelUnlockItemGauge;
        /// A full unlock gauge offers its previewed skin (else it only starts again from 0).
        bool enableUnlockGaugeReward;
        /// The win screen may open the bonus cards.
        bool enableBonusCardPanel;
        /// Main menu offers the daily gift.
        bool enableDailyGift;
        /// Main menu shows the no-ads button.
        bool enableNoAdsPurchase;
        /// Nothing reads it.
        bool enableOfflineEarning;
        /// Cameras render with screen post-processing.
        bool enablePostProcessing;
        /// Nothing reads it.
        bool showFullLevelName;
        /// Seconds between repeated haptic impulses.
        float vibrationOnUpdateTick;
        /// Seconds without a repeat after which the repeat timer starts over.
        float vibrationOnUpdateResetTimer;
        /// Cohort 1 selects levelArrayUse 1 at initialisation.
        std::int32_t cohortGameplayVersion;
        /// Run time: 1 when cohortGameplayVersion is 1, else 0; set at initialisation.
        std::int32_t levelArrayUse = 0;
        /// Key of the analytics service (nothing reads it).
        std::string analyticsKey;

        // Fever, finisher and level progress in play.
        /// Survivors taken aboard fill the game panel's fever gauge; a full gauge starts fever.
        bool enableFeverGauge;
        /// The level enters its finisher once the home boat's load and the survivors aboard would fill it.
        bool enableFinisher;
        /// The game panel's level gauge follows the home boat's load.
        bool enableLevelProgressGauge;
    };

    /// Advertisement pacing. Interstitials are never shown, so nothing reads this group.
    struct AdsSettings
    {
        /// A new record holding the defaults of its field table.
        AdsSettings();

        /// Where a banner would go.
        enum class Banner : std::int32_t
        {
            None = 0,
            Bottom = 1,
            Top = 2
        };

        /// Collects before an interstitial.
        std::int32_t lifetimeCollectBeforeInterstitial;
        /// Seconds between interstitials.
        float delayBetweenInterstitials;
        /// Seconds before the first interstitial.
        float delayFirstInterstitial;
        /// Written by name in the file: "None", "Bottom" or "Top".
        Banner banner;
        /// Adaptive banner size.
        bool useSmartBanner;
        /// Test ad unit id for interstitials.
        std::string interstitialTestAdUnit;
        /// Test ad unit id for rewarded videos.
        std::string rewardedVideoTestAdUnit;
        /// Run time.
        bool isFirstInterstitial = false;
    };

    /// Gameplay tuning.
    struct GameSettings
    {
        /// A new record holding the defaults of its field table.
        GameSettings();

        /// Seconds the boat may stay out of the water before the level is lost.
        float timeInAirBeforeDefeat;
        /// Pickup range of the boat, in world units.
        float collectRadius;
        /// Nothing reads it.
        std::int32_t nbMaxOfDummy;
        /// Physics layer mask of island ground (bit n = layer n).
        std::uint32_t islandLayer;
        /// World height at which swimming survivors float.
        float dummyWaterLevel;
        /// Physics layers a survivor's own trigger meets (bit n = layer n): only the boats' collect
        /// ranges listen to it, so every other pair with it is left out of the physics step.
        std::uint32_t survivorTriggerMeets;

        // Contacts and the loss, as the player feels and sees them.
        /// Speed into a shore or hull, in m/s, from which a hit is a bump (spray, sound, wobble).
        float hullBumpMinSpeed;
        /// Game seconds between two bumps at least, so that grazing along a shore is not a drum roll.
        float hullBumpIntervalSeconds;
        /// Game speed while the blast of a sunk boat plays (1: no slow motion).
        float lossSlowMotionSpeed;
        /// Real seconds the slow motion holds before the game speeds back up to normal.
        float lossSlowMotionSeconds;
        /// Game seconds from the level's loss to the lose popup, so that the blast and the wreck are seen.
        float losePopupDelaySeconds;

        // Fever in play.
        /// Coins (and barrels) picked up during fever count this many times.
        std::int32_t feverCoinMultiplier;
        /// The player's boat's push during fever, times its usual one (its top speed follows).
        float feverSpeedMultiplier;
        /// Levels whose file has a "race" block put a rival boat against the player.
        bool enableRivalRaces;

        // Sound in play.
        /// Volume of the music (0 to 1, under the player's music switch).
        float musicVolume;
        /// Volume of the sea's surf and gulls (0 to 1, with the effects).
        float ambienceVolume;
        /// Speed of the player's boat, in m/s, at which its engine sounds at full throttle.
        float engineFullSpeed;
        /// The engine's volume (0 to 1) standing still and at full speed.
        float engineIdleVolume;
        float engineFullVolume;
        /// The engine's pitch (1: as made) standing still and at full speed.
        float engineIdlePitch;
        float engineFullPitch;
        /// Volume of the interface's sounds: clicks, popups' pops and the coin counter's ticks (0 to 1).
        float uiSoundVolume;
        /// Least real seconds between two ticks of a coin counter counting up: a fast count ticks at
        /// this pace instead of once a frame.
        float coinTickIntervalSeconds;
    };

    /// Reward screens, counters and fades. Durations are seconds, rates are probabilities in [0, 1].
    struct UISettings
    {
        /// A new record holding the defaults of its field table.
        UISettings();

        /// Coins granted by the shop's free-money button.
        std::uint64_t softGainWithFreeRV;
        /// Nothing reads it.
        bool interstitialBeforeWinPanel;
        /// Duration of the screen fades.
        float fadeTransitionDuration;
        /// Duration of counting-up animations.
        float defaultCounterGainTimer;
        /// Duration of counting-down animations.
        float defaultCounterLooseTimer;
        /// Delay before decline buttons appear.
        float noThankBtnApparitionDelay;
        /// Sweep duration of the reward multiplier needle.
        float gaugeMultiplierRVLoopDuration;
        /// Bonus cards only follow the plain collect.
        bool bonusCardAppearOnlyAfterSimpleCollect;
        /// Chance that the turned bonus card is the skin.
        float bonusCardItemDropRate;
        /// Chance that a turned coin card is the big one.
        float bonusCardGemBestGemDropRate;
        /// Coin amounts of the small coin card (the bonus cards need at least one).
        std::vector<std::int32_t> bonusCardGemSmallRewardAvailableArray;
        /// Coin amounts of the big coin card (the bonus cards need at least one).
        std::vector<std::int32_t> bonusCardGemBigRewardAvailableArray;
        /// Nothing reads it.
        bool keyRemainsInGamePanelOnGet;
        /// Nothing reads it.
        float hideKeyInHudDelay;
        /// Category of the skin the first chest room always offers; -1 for none.
        std::int32_t firstChestItemTypeIndex;
        /// Index of that skin in its category; -1 for none.
        std::int32_t firstChestItemIndex;
        /// Coin amounts of the ordinary chests, drawn without replacement (the room has 8 of them).
        std::vector<std::int32_t> chestSmallCoinsGainArray;
        /// Arrows at the screen's edge point to the islands with survivors left and to floating survivors.
        bool survivorIndicators;
        /// The home boat's arrow pulses while the player's boat carries survivors.
        bool homeIndicatorPulsesWhenLoaded;
        /// Width in pixels of the preview picture (512 a side) of the outline round the shop's boat; 0 draws
        /// none.
        std::int32_t shopPreviewOutlineWidth;
        /// How much nearer (world units) a shape must be than what lies behind it to be outlined.
        float shopPreviewOutlineDepthThreshold;
        /// Taps made while a screen changes: how long (real seconds) a tap on a button that waits for
        /// its screen is kept before it is dropped, and how far (canvas pixels) a refused button shakes.
        float heldTapSeconds;
        float refusedTapShakePixels;

        // Room the screens keep free at the screen's edges for notches, rounded corners and the home bar,
        // as shares of the screen's height (sides: of its width). A screen at least `safeAreaTallAspect`
        // times as high as it is wide is a modern phone and takes the tall insets.
        float safeAreaTallAspect;
        float safeAreaTopTall;
        float safeAreaBottomTall;
        float safeAreaTop;
        float safeAreaBottom;
        float safeAreaSides;
    };

    /// Progression and rewards.
    struct ProgressionSettings
    {
        /// A new record holding the defaults of its field table.
        ProgressionSettings();

        /// Leading levels left out once the level list repeats.
        std::int32_t onBoardingGameLevelToSkipCount;
        /// Nothing reads it.
        std::int32_t onBoardingCaptureLevelToSkipCount;
        /// Won levels needed to fill the item unlock gauge.
        std::int32_t levelCountToUnlockBonus;
        /// Coins every won level pays on the win panel, before the coins picked up and the star bonus.
        std::int32_t levelEarning;
        /// Coins offered by the item unlock popup when no skin remains.
        std::uint64_t dailySoftCurrencyGiftValue;
        /// Coin bonus shown by the VIP popup.
        std::uint64_t vipSoftReward;
        /// What one coin picked up in a level is worth (a barrel holds ten coins); fever multiplies it.
        std::int32_t softGainPerCollectible;
        /// Coins a won level pays for each star it earned.
        std::int32_t starBonusPerStar;

        /// The same as onBoardingGameLevelToSkipCount.
        std::int32_t onBoardingLevelToSkipCount() const { return onBoardingGameLevelToSkipCount; }
    };

    /// Scene-look choice.
    struct ThemeSettings
    {
        /// A new record holding the defaults of its field table.
        ThemeSettings();

        /// A fixed theme index, or -1 to choose by won-level count.
        std::int32_t selectedTheme;
        /// Won levels per theme when choosing by count; 0 keeps the first theme for ever.
        std::int32_t levelCountBeforeNewTheme;
    };

    /// The small popups around the game loop: their switches and tuning. The offline-earning popup's
    /// own switch is application.enableOfflineEarning.
    struct SidePopupSettings
    {
        /// A new record holding the defaults of its field table.
        SidePopupSettings();

        /// Minutes away before a return pays offline earnings.
        std::int32_t offlineEarningMinMinutes;
        /// Coins earned per whole minute away.
        std::int32_t offlineEarningCoinsPerMinute;
        /// Time away paid at most, in hours.
        std::int32_t offlineEarningMaxHours;
        /// After the first offline collect, ask whether to be told when earnings are ready.
        bool enableOENotificationPopup;
        /// Ask once for a rating after ratingPopupWins won levels.
        bool enableRatingPopup;
        std::int32_t ratingPopupWins;
        /// A store button pressed while the store cannot be reached explains why instead.
        bool enableNetworkAlert;
        /// The consent question on the first launch; off while the game collects nothing.
        bool enableGDPRPopup;
        /// The privacy policy the consent question links to (http or https).
        std::string privacyPolicyUrl;
        /// The steering hint over the first level until the first steer.
        bool enableTutorial;
        /// The H key and the `hideui` script command hide the whole interface.
        bool enableHideUI;
    };

    /// Feature switches and platform settings.
    ApplicationConfig application;
    /// Advertisement pacing (unread).
    AdsSettings ads;
    /// Gameplay tuning.
    GameSettings game;
    /// Reward screens, counters and fades.
    UISettings ui;
    /// Progression and rewards.
    ProgressionSettings meta;
    /// Scene-look choice.
    ThemeSettings theme;
    /// The side popups.
    SidePopupSettings popups;

    /// Run time: true once the configuration is ready.
    bool isInitialized = false;
    /// Run time: called once when the configuration becomes ready, then emptied.
    std::vector<std::function<void()>> onInitialized;

    /// A new configuration with the defaults above.
    GameConfig() = default;
    /// Copies values and pending callbacks; the copy is not subscribed to remote settings.
    GameConfig(const GameConfig&) = default;
    /// Copies values and pending callbacks; this object keeps its own subscription, if any.
    GameConfig& operator=(const GameConfig&) = default;
    /// Removes the remote-settings subscription, if any.
    ~GameConfig();

    /// Reads `relativePath` in the content folder. Members left out keep the defaults where they have
    /// one; a required member left out, a value of the wrong type or outside its range throws
    /// Engine::ContentError naming the file, the member and the range.
    static GameConfig LoadFromContent(const std::string& relativePath = "GameConfig.json");
    /// The same from a parsed document.
    static GameConfig FromDocument(const Engine::ContentDocument& document);

    /// Makes the configuration ready at once and, when application.enableRemoteSettings is set,
    /// subscribes OnRemoteSettingsUpdate to the remote-settings service. Called once, at start-up.
    void Inititialize();
    /// The remote-settings handler: the first call marks the configuration ready, sets
    /// application.levelArrayUse from cohortGameplayVersion, logs, calls and empties onInitialized.
    /// Later calls do nothing.
    void OnRemoteSettingsUpdate();
    /// Adds a callback for when the configuration becomes ready. Once it is ready the callback is
    /// dropped, never called: test isInitialized first.
    void AddOnInitialized(std::function<void()> callback);
    /// Removes the remote-settings subscription (the asset being unloaded). Safe to call repeatedly.
    void Disable();

private:
    // The listener captures `this`, so a copy must not inherit it and an assignment must keep its own.
    struct Subscription
    {
        Engine::RemoteSettings::ListenerId id = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    };

    Subscription m_remoteSettings;
};

} // namespace Orvane
