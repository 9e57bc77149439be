/*
 * Holds the one list of every setting the JSON file may carry, and uses it for defaults, reading
 * and range checks alike. Each settings group has a constexpr tuple of entries; its constructor
 * walks the tuple through SetDefault, and FromDocument walks the same tuple through ReadField, so
 * a file is read over a record that already holds its defaults. Overloads on the entry's type
 * choose the work for numbers, flags, texts, lists and enum names. The rest is the ready state:
 * Inititialize calls OnRemoteSettingsUpdate itself, which runs the waiting callbacks, and then
 * subscribes if asked to. Disable ends that subscription and also runs from the destructor.
 */
#include "game/app/GameConfig.h"

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "game/data/UnlockableContentTypes.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Orvane
{
namespace
{
using App = GameConfig::ApplicationConfig;
using Ads = GameConfig::AdsSettings;
using Play = GameConfig::GameSettings;
using UI = GameConfig::UISettings;
using Meta = GameConfig::ProgressionSettings;
using Theme = GameConfig::ThemeSettings;
using Popups = GameConfig::SidePopupSettings;
using Banner = Ads::Banner;

// The spellings the file may use for the banner. The array's size is part of its type, so a new
// name also changes the 3 in the Choice entry of kAdsFields.
constexpr std::array<Engine::EnumName<Banner>, 3> kBannerNames = {{
    {"None", Banner::None},
    {"Bottom", Banner::Bottom},
    {"Top", Banner::Top},
}};

// The kinds of table entry. Every entry names its JSON member and its field; numbers carry their default
// and the range their meaning allows, texts carry their default unless they are required.

template <class Group, class T> struct Number
{
    std::string_view name;
    // A pointer to member, so one constexpr table serves every record of the group: group.*member
    // picks the field in the record at hand.
    T Group::*member;
    T fallback;
    // Both ends are allowed values: DefaultInRange compares with <=, so a default may sit on its
    // own limit, as splashScreenDuration's 0 does.
    T min;
    T max;
};

template <class Group> struct Flag
{
    std::string_view name;
    bool Group::*member;
    bool fallback;
};

template <class Group> struct Text
{
    std::string_view name;
    std::string Group::*member;
    /// Null: the member is required.
    const char* fallback;
    // Looked at only when the file is read. SetDefault may still leave a required text empty, even
    // where this is false.
    bool mayBeEmpty;
};

/// Lists of coin amounts have no default: they are always required.
template <class Group> struct List
{
    std::string_view name;
    std::vector<std::int32_t> Group::*member;
    // Fewest entries the list may have; min and max below bound each amount in it, not their
    // number.
    std::size_t minCount;
    std::int32_t min;
    std::int32_t max;
};

template <class Group, class E, std::size_t N> struct Choice
{
    std::string_view name;
    E Group::*member;
    E fallback;
    // Points at a table with static storage, since the entry itself is a compile-time constant.
    const std::array<Engine::EnumName<E>, N>* names;
};

// Builds a Number with T deduced from the member alone. The type_identity_t parameters take no
// part in deduction, so plain literals convert to the field's type: 250u becomes a std::uint64_t
// for softGainWithFreeRV. Without it the two types would conflict and the call would not compile.
template <class Group, class T>
constexpr Number<Group, T> Num(std::string_view name, T Group::*member, std::type_identity_t<T> fallback,
                               std::type_identity_t<T> min, std::type_identity_t<T> max)
{
    return {name, member, fallback, min, max};
}

template <class Group> constexpr Flag<Group> On(std::string_view name, bool Group::*member, bool fallback)
{
    return {name, member, fallback};
}

constexpr std::int32_t kMaxCount = 1000;
constexpr std::int32_t kMaxCoins = 1'000'000;
constexpr std::uint64_t kMaxGrantedCoins = 1'000'000'000;
constexpr float kMaxDelaySeconds = 60.0f;

// A tuple rather than an array, because the entries have different types. levelArrayUse has no
// entry, so the file cannot set it: it starts at 0 from its own initialiser and
// OnRemoteSettingsUpdate gives it its value.
constexpr auto kApplicationFields = std::tuple{
    Text<App>{"version", &App::version, "1.0", false},
    // The physics step is one frame: below 15 a step is too coarse for the hulls to float.
    Num("targetFrameRate", &App::targetFrameRate, 60, 15, 240),
    Num("splashScreenDuration", &App::splashScreenDuration, 0, 0, 30),
    On("enableShop", &App::enableShop, true),
    On("enableSettings", &App::enableSettings, true),
    On("enableRemoteSettings", &App::enableRemoteSettings, false),
    On("enablePurchasing", &App::enablePurchasing, false),
    On("enableAds", &App::enableAds, false),
    On("enableFakeRV", &App::enableFakeRV, false),
    On("enableVIPSub", &App::enableVIPSub, false),
    On("enableWinPanelUnlockItemGauge", &App::enableWinPanelUnlockItemGauge, true),
    On("enableUnlockGaugeReward", &App::enableUnlockGaugeReward, false),
    On("enableBonusCardPanel", &App::enableBonusCardPanel, false),
    On("enableDailyGift", &App::enableDailyGift, true),
    On("enableNoAdsPurchase", &App::enableNoAdsPurchase, false),
    On("enableOfflineEarning", &App::enableOfflineEarning, false),
    On("enablePostProcessing", &App::enablePostProcessing, false),
    On("showFullLevelName", &App::showFullLevelName, false),
    Num("vibrationOnUpdateTick", &App::vibrationOnUpdateTick, 0.5f, 0.01f, 10.0f),
    Num("vibrationOnUpdateResetTimer", &App::vibrationOnUpdateResetTimer, 1.0f, 0.01f, kMaxDelaySeconds),
    Num("cohortGameplayVersion", &App::cohortGameplayVersion, 0, 0, kMaxCount),
    Text<App>{"analyticsKey", &App::analyticsKey, nullptr, true},
    // Fever, finisher and level progress in play.
    On("enableFeverGauge", &App::enableFeverGauge, false),
    On("enableFinisher", &App::enableFinisher, false),
    On("enableLevelProgressGauge", &App::enableLevelProgressGauge, false),
};

// The two ad unit texts have a null fallback and mayBeEmpty set: the file must name them, but may
// give "". isFirstInterstitial is run-time state and has no entry.
constexpr auto kAdsFields = std::tuple{
    Num("lifetimeCollectBeforeInterstitial", &Ads::lifetimeCollectBeforeInterstitial, 1, 1, kMaxCoins),
    Num("delayBetweenInterstitials", &Ads::delayBetweenInterstitials, 0.0f, 0.0f, 86400.0f),
    Num("delayFirstInterstitial", &Ads::delayFirstInterstitial, 0.0f, 0.0f, 86400.0f),
    Choice<Ads, Banner, 3>{"banner", &Ads::banner, Banner::None, &kBannerNames},
    On("useSmartBanner", &Ads::useSmartBanner, false),
    Text<Ads>{"interstitialTestAdUnit", &Ads::interstitialTestAdUnit, nullptr, true},
    Text<Ads>{"rewardedVideoTestAdUnit", &Ads::rewardedVideoTestAdUnit, nullptr, true},
};

// Times must stay above 0 where the lower limit says so, such as timeInAirBeforeDefeat at 0.1;
// others, such as hullBumpIntervalSeconds, accept 0. The masks use unsigned literals and span the
// whole 32-bit range, so their range check refuses no mask.
constexpr auto kGameFields = std::tuple{
    Num("timeInAirBeforeDefeat", &Play::timeInAirBeforeDefeat, 3.0f, 0.1f, kMaxDelaySeconds),
    Num("collectRadius", &Play::collectRadius, 2.5f, 0.1f, 50.0f),
    Num("nbMaxOfDummy", &Play::nbMaxOfDummy, 10, 1, kMaxCount),
    // Any set of the 32 layers is a mask.
    Num("islandLayer", &Play::islandLayer, 0u, 0u, 0xFFFFFFFFu),
    Num("dummyWaterLevel", &Play::dummyWaterLevel, -0.45f, -10.0f, 10.0f),
    Num("survivorTriggerMeets", &Play::survivorTriggerMeets, 0xFFFFFFFFu, 0u, 0xFFFFFFFFu),
    Num("hullBumpMinSpeed", &Play::hullBumpMinSpeed, 1.0f, 0.0f, 100.0f),
    Num("hullBumpIntervalSeconds", &Play::hullBumpIntervalSeconds, 0.4f, 0.0f, 10.0f),
    Num("lossSlowMotionSpeed", &Play::lossSlowMotionSpeed, 0.3f, 0.05f, 1.0f),
    Num("lossSlowMotionSeconds", &Play::lossSlowMotionSeconds, 0.6f, 0.0f, 5.0f),
    Num("losePopupDelaySeconds", &Play::losePopupDelaySeconds, 1.0f, 0.0f, 10.0f),
    // Fever in play.
    Num("feverCoinMultiplier", &Play::feverCoinMultiplier, 2, 1, 10),
    Num("feverSpeedMultiplier", &Play::feverSpeedMultiplier, 1.25f, 1.0f, 3.0f),
    On("enableRivalRaces", &Play::enableRivalRaces, true),
    // Sound in play.
    Num("musicVolume", &Play::musicVolume, 0.6f, 0.0f, 1.0f),
    Num("ambienceVolume", &Play::ambienceVolume, 0.5f, 0.0f, 1.0f),
    Num("engineFullSpeed", &Play::engineFullSpeed, 7.0f, 0.5f, 100.0f),
    Num("engineIdleVolume", &Play::engineIdleVolume, 0.12f, 0.0f, 1.0f),
    Num("engineFullVolume", &Play::engineFullVolume, 0.4f, 0.0f, 1.0f),
    Num("engineIdlePitch", &Play::engineIdlePitch, 0.8f, 0.25f, 4.0f),
    Num("engineFullPitch", &Play::engineFullPitch, 1.7f, 0.25f, 4.0f),
    Num("uiSoundVolume", &Play::uiSoundVolume, 0.7f, 0.0f, 1.0f),
    Num("coinTickIntervalSeconds", &Play::coinTickIntervalSeconds, 0.07f, 0.02f, 1.0f),
};

// The three lists here are required and have no default. A UISettings made in code therefore has
// them empty, and code that draws from them must fill them first or use a loaded configuration.
constexpr auto kUIFields = std::tuple{
    Num("softGainWithFreeRV", &UI::softGainWithFreeRV, 250u, 1u, kMaxGrantedCoins),
    On("interstitialBeforeWinPanel", &UI::interstitialBeforeWinPanel, true),
    Num("fadeTransitionDuration", &UI::fadeTransitionDuration, 0.5f, 0.01f, 10.0f),
    Num("defaultCounterGainTimer", &UI::defaultCounterGainTimer, 1.5f, 0.01f, 30.0f),
    Num("defaultCounterLooseTimer", &UI::defaultCounterLooseTimer, 1.0f, 0.01f, 30.0f),
    Num("noThankBtnApparitionDelay", &UI::noThankBtnApparitionDelay, 3.5f, 0.0f, kMaxDelaySeconds),
    // The needle sweeps back and forth for ever: a zero sweep would spin it every frame.
    Num("gaugeMultiplierRVLoopDuration", &UI::gaugeMultiplierRVLoopDuration, 0.9f, 0.05f, 30.0f),
    On("bonusCardAppearOnlyAfterSimpleCollect", &UI::bonusCardAppearOnlyAfterSimpleCollect, false),
    Num("bonusCardItemDropRate", &UI::bonusCardItemDropRate, 0.2f, 0.0f, 1.0f),
    Num("bonusCardGemBestGemDropRate", &UI::bonusCardGemBestGemDropRate, 0.4f, 0.0f, 1.0f),
    List<UI>{"bonusCardGemSmallRewardAvailableArray", &UI::bonusCardGemSmallRewardAvailableArray, 1, 1,
             kMaxCoins},
    List<UI>{"bonusCardGemBigRewardAvailableArray", &UI::bonusCardGemBigRewardAvailableArray, 1, 1,
             kMaxCoins},
    On("keyRemainsInGamePanelOnGet", &UI::keyRemainsInGamePanelOnGet, true),
    Num("hideKeyInHudDelay", &UI::hideKeyInHudDelay, 2.0f, 0.0f, kMaxDelaySeconds),
    // -1 is none; whether the skin exists is checked against the catalogue (GameAssets).
    Num("firstChestItemTypeIndex", &UI::firstChestItemTypeIndex, -1, -1,
        static_cast<std::int32_t>(UnlockableContentType::TYPE3)),
    Num("firstChestItemIndex", &UI::firstChestItemIndex, -1, -1, kMaxCount),
    // The chest room holds 8 chests and draws their amounts without replacement.
    List<UI>{"chestSmallCoinsGainArray", &UI::chestSmallCoinsGainArray, 8, 1, kMaxCoins},
    On("survivorIndicators", &UI::survivorIndicators, true),
    On("homeIndicatorPulsesWhenLoaded", &UI::homeIndicatorPulsesWhenLoaded, true),
    Num("shopPreviewOutlineWidth", &UI::shopPreviewOutlineWidth, 7, 0, 32),
    Num("shopPreviewOutlineDepthThreshold", &UI::shopPreviewOutlineDepthThreshold, 0.3f, 0.01f, 100.0f),
    Num("heldTapSeconds", &UI::heldTapSeconds, 1.5f, 0.0f, 10.0f),
    Num("refusedTapShakePixels", &UI::refusedTapShakePixels, 14.0f, 0.0f, 100.0f),
    // The screens' safe area (SafeArea.h): shares of the screen, never more than a fifth of it each.
    Num("safeAreaTallAspect", &UI::safeAreaTallAspect, 1.9f, 1.0f, 10.0f),
    Num("safeAreaTopTall", &UI::safeAreaTopTall, 0.045f, 0.0f, 0.2f),
    Num("safeAreaBottomTall", &UI::safeAreaBottomTall, 0.035f, 0.0f, 0.2f),
    Num("safeAreaTop", &UI::safeAreaTop, 0.02f, 0.0f, 0.2f),
    Num("safeAreaBottom", &UI::safeAreaBottom, 0.015f, 0.0f, 0.2f),
    Num("safeAreaSides", &UI::safeAreaSides, 0.0f, 0.0f, 0.2f),
};

// Worked limit for pickups: softGainPerCollectible at 10,000, times ten for a barrel, times the
// highest feverCoinMultiplier of 10, is 1,000,000 coins. A signed 32-bit total holds over 2,000
// such barrels. Raising any of these limits shrinks that margin.
constexpr auto kMetaFields = std::tuple{
    // Checked against the number of levels by GameAssets.
    Num("onBoardingGameLevelToSkipCount", &Meta::onBoardingGameLevelToSkipCount, 0, 0, kMaxCount),
    Num("onBoardingCaptureLevelToSkipCount", &Meta::onBoardingCaptureLevelToSkipCount, 0, 0, kMaxCount),
    Num("levelCountToUnlockBonus", &Meta::levelCountToUnlockBonus, 4, 1, kMaxCount),
    Num("levelEarning", &Meta::levelEarning, 100, 0, kMaxCoins),
    Num("dailySoftCurrencyGiftValue", &Meta::dailySoftCurrencyGiftValue, 500u, 1u, kMaxGrantedCoins),
    Num("vipSoftReward", &Meta::vipSoftReward, 5000u, 1u, kMaxGrantedCoins),
    // A coin is worth this, a barrel ten times it, each times fever's multiplier: bounded so that a
    // level's pickups stay far inside its 32-bit payout.
    Num("softGainPerCollectible", &Meta::softGainPerCollectible, 1, 0, 10'000),
    Num("starBonusPerStar", &Meta::starBonusPerStar, 0, 0, kMaxCoins),
};

// With the defaults -1 and 1 the look changes with each won level. With levelCountBeforeNewTheme
// at 3, seven wins give 7 / 3 = 2, which GameAssets::theme then wraps by the number of themes.
constexpr auto kThemeFields = std::tuple{
    // -1 chooses by won levels; an index is checked against the themes by GameAssets.
    Num("selectedTheme", &Theme::selectedTheme, -1, -1, kMaxCount),
    // 0 keeps the first theme for ever.
    Num("levelCountBeforeNewTheme", &Theme::levelCountBeforeNewTheme, 1, 0, kMaxCount),
};

// The products spell out units: 7 * 24 * 60 is a week in minutes (10,080) and 24 * 30 is thirty
// days in hours (720). With the defaults, eight paid hours at 2 coins a minute come to 960 coins.
constexpr auto kPopupFields = std::tuple{
    // Code defaults keep every popup off; the shipped settings switch them on.
    Num("offlineEarningMinMinutes", &Popups::offlineEarningMinMinutes, 30, 1, 7 * 24 * 60),
    Num("offlineEarningCoinsPerMinute", &Popups::offlineEarningCoinsPerMinute, 2, 0, kMaxCount),
    Num("offlineEarningMaxHours", &Popups::offlineEarningMaxHours, 8, 1, 24 * 30),
    On("enableOENotificationPopup", &Popups::enableOENotificationPopup, false),
    On("enableRatingPopup", &Popups::enableRatingPopup, false),
    Num("ratingPopupWins", &Popups::ratingPopupWins, 3, 1, kMaxCount),
    On("enableNetworkAlert", &Popups::enableNetworkAlert, false),
    On("enableGDPRPopup", &Popups::enableGDPRPopup, false),
    Text<Popups>{"privacyPolicyUrl", &Popups::privacyPolicyUrl, "https://www.orvanix.com/privacy", false},
    On("enableTutorial", &Popups::enableTutorial, false),
    On("enableHideUI", &Popups::enableHideUI, false),
};

// Defaults. A required member starts empty, as a record made in code does.

template <class Group, class T> void SetDefault(Group& group, const Number<Group, T>& field)
{
    group.*field.member = field.fallback;
}
template <class Group> void SetDefault(Group& group, const Flag<Group>& field)
{
    group.*field.member = field.fallback;
}
template <class Group> void SetDefault(Group& group, const Text<Group>& field)
{
    // The null test is needed: a std::string must not be assigned from a null pointer, and null is
    // how an entry marks its text as required.
    group.*field.member = field.fallback ? field.fallback : "";
}
template <class Group> void SetDefault(Group& group, const List<Group>& field)
{
    (group.*field.member).clear();
}
template <class Group, class E, std::size_t N> void SetDefault(Group& group, const Choice<Group, E, N>& field)
{
    group.*field.member = field.fallback;
}

// Reading.

template <class Group, class T>
void ReadField(Engine::JsonReader& reader, Group& group, const Number<Group, T>& field)
{
    // The field already holds its default here, which is what a member left out of the file keeps.
    // The reader gets the limits so that it can refuse a value outside them.
    reader.ReadInRange(field.name, group.*field.member, field.min, field.max);
}
template <class Group> void ReadField(Engine::JsonReader& reader, Group& group, const Flag<Group>& field)
{
    reader.Read(field.name, group.*field.member);
}
template <class Group> void ReadField(Engine::JsonReader& reader, Group& group, const Text<Group>& field)
{
    // A required text goes through a different reader call, which is told whether "" is
    // acceptable; nothing below applies to it.
    if (field.fallback == nullptr)
    {
        reader.RequireText(field.name, group.*field.member, field.mayBeEmpty);
        return;
    }
    // Starts from the current value and reads into a copy, so an absent member writes the default
    // back unchanged and the group's field is not touched until the empty check is done.
    std::string text = group.*field.member;
    // The emptiness check counts only when Read reports true. "version": "" is refused, while
    // leaving version out keeps "1.0".
    if (reader.Read(field.name, text) && text.empty() && !field.mayBeEmpty)
    {
        reader.Fail(field.name, "must not be empty");
    }
    group.*field.member = std::move(text);
}
template <class Group> void ReadField(Engine::JsonReader& reader, Group& group, const List<Group>& field)
{
    // No fallback path: a list must be in the file, with at least minCount entries, each within
    // min and max.
    reader.RequireListInRange(field.name, group.*field.member, field.minCount, field.min, field.max);
}
template <class Group, class E, std::size_t N>
void ReadField(Engine::JsonReader& reader, Group& group, const Choice<Group, E, N>& field)
{
    reader.ReadEnum(field.name, group.*field.member, std::span<const Engine::EnumName<E>>(*field.names));
}

// Checked when compiled: a default outside its own range would be a record the reader refuses.

template <class Group, class T> constexpr bool DefaultInRange(const Number<Group, T>& field)
{
    // For targetFrameRate this is 15 <= 60 and 60 <= 240. Moving a limit past the default turns it
    // false.
    return field.min <= field.fallback && field.fallback <= field.max;
}
// Catches the entry kinds without a range. A Number also matches this template, but overload
// resolution prefers the more specialised one above.
template <class Field> constexpr bool DefaultInRange(const Field&)
{
    return true;
}
template <class Table> constexpr bool DefaultsInRange(const Table& table)
{
    // Unpacks the tuple and joins one check per entry with &&, so a single bad default makes the
    // whole table false.
    return std::apply([](const auto&... field) { return (DefaultInRange(field) && ...); }, table);
}
// A bad default stops the build here instead of surfacing at run time. Tables are named one by
// one, so a new group's table is checked only once it is added to this list.
static_assert(DefaultsInRange(kApplicationFields) && DefaultsInRange(kAdsFields) &&
              DefaultsInRange(kGameFields) && DefaultsInRange(kUIFields) && DefaultsInRange(kMetaFields) &&
              DefaultsInRange(kThemeFields) && DefaultsInRange(kPopupFields));

template <class Group, class Table> void ApplyDefaults(Group& group, const Table& table)
{
    // The comma fold visits the entries in table order, and each call picks its SetDefault
    // overload by the entry's type.
    std::apply([&](const auto&... field) { (SetDefault(group, field), ...); }, table);
}

// Takes the reader by value so that the temporary from root.Object() can be passed straight in and
// then handed to each ReadField as an lvalue. Entries are read in table order, so with several
// faults the first in the table is the one reported.
template <class Group, class Table> void ReadGroup(Engine::JsonReader group, Group& out, const Table& table)
{
    std::apply([&](const auto&... field) { (ReadField(group, out, field), ...); }, table);
}
} // namespace

// Most fields have no initialiser in the struct and get their first value here. A number or flag
// added to the struct needs a table entry or its own initialiser; otherwise it stays
// indeterminate, even in a record created with {}.
GameConfig::ApplicationConfig::ApplicationConfig()
{
    ApplyDefaults(*this, kApplicationFields);
}

GameConfig::AdsSettings::AdsSettings()
{
    ApplyDefaults(*this, kAdsFields);
}

GameConfig::GameSettings::GameSettings()
{
    ApplyDefaults(*this, kGameFields);
}

// Leaves the three coin lists empty, since a List entry has no default to apply.
GameConfig::UISettings::UISettings()
{
    ApplyDefaults(*this, kUIFields);
}

GameConfig::ProgressionSettings::ProgressionSettings()
{
    ApplyDefaults(*this, kMetaFields);
}

GameConfig::ThemeSettings::ThemeSettings()
{
    ApplyDefaults(*this, kThemeFields);
}

GameConfig::SidePopupSettings::SidePopupSettings()
{
    ApplyDefaults(*this, kPopupFields);
}

// The listener captured this object's address, so the subscription has to end before the object
// does.
GameConfig::~GameConfig()
{
    Disable();
}

GameConfig GameConfig::LoadFromContent(const std::string& relativePath)
{
    return FromDocument(Engine::LoadJsonFile(relativePath));
}

GameConfig GameConfig::FromDocument(const Engine::ContentDocument& document)
{
    // Default construction runs every group's constructor, so all defaults are in place before the
    // first member is read.
    GameConfig config;
    Engine::JsonReader root(document);
    // Each group is paired with its own table; the member pointers' types make a mismatched pair
    // fail to compile. The required members are in application, ads and ui.
    ReadGroup(root.Object("application"), config.application, kApplicationFields);
    ReadGroup(root.Object("ads"), config.ads, kAdsFields);
    ReadGroup(root.Object("game"), config.game, kGameFields);
    ReadGroup(root.Object("ui"), config.ui, kUIFields);
    ReadGroup(root.Object("meta"), config.meta, kMetaFields);
    ReadGroup(root.Object("theme"), config.theme, kThemeFields);
    ReadGroup(root.Object("popups"), config.popups, kPopupFields);
    // The returned object is not subscribed and not yet initialised: the caller still has to call
    // Inititialize, on the object it means to keep.
    return config;
}

void GameConfig::Inititialize()
{
    // Clearing the flag lets the handler below do its work again. Without this, a call on a
    // configuration that is already ready would return at its first test.
    isInitialized = false;
    // Called directly, so the configuration is ready when this function returns, whether or not
    // remote settings are enabled. The waiting callbacks run in here, before the listener is
    // added.
    OnRemoteSettingsUpdate();
    // An id of 0 means not subscribed. Testing it keeps a repeated call from adding a second
    // listener and losing the first one's id, which Disable needs.
    if (application.enableRemoteSettings && m_remoteSettings.id == 0)
    {
        m_remoteSettings.id =
            Engine::RemoteSettings::AddUpdatedListener([this] { OnRemoteSettingsUpdate(); });
    }
}

void GameConfig::OnRemoteSettingsUpdate()
{
    // Later notices from the service end here while the flag is set, so callbacks are not run
    // twice.
    if (isInitialized)
    {
        return;
    }
    // Set before the callbacks run: they see a ready configuration, a nested call to this handler
    // returns at once, and AddOnInitialized called from inside one drops its argument.
    isInitialized = true;
    // Cohort 1 gives 1; 0, 2 or any other cohort gives 0. Done before the callbacks so that they
    // can rely on it.
    application.levelArrayUse = application.cohortGameplayVersion == 1 ? 1 : 0;
    Engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    // Take the list first: a callback may add to it, and those late additions are never called.
    std::vector<std::function<void()>> callbacks = std::move(onInitialized);
    // Makes the moved-from list definitely empty before callbacks can add to it.
    onInitialized.clear();
    for (const std::function<void()>& callback : callbacks)
    {
        // Calling an empty std::function throws std::bad_function_call, so empty entries are
        // skipped.
        if (callback)
        {
            callback();
        }
    }
    // Drops what callbacks pushed straight into the public list; AddOnInitialized already refuses
    // additions at this stage.
    onInitialized.clear();
}

void GameConfig::AddOnInitialized(std::function<void()> callback)
{
    // Nothing is called or reported when the configuration is ready, so a caller that skips the
    // isInitialized test would wait for ever.
    if (!isInitialized)
    {
        onInitialized.push_back(std::move(callback));
    }
}

void GameConfig::Disable()
{
    if (m_remoteSettings.id != 0)
    {
        Engine::RemoteSettings::RemoveUpdatedListener(m_remoteSettings.id);
        // Back to 0, so that a second call, such as the destructor's after an explicit Disable,
        // does nothing, and a later Inititialize can subscribe again.
        m_remoteSettings.id = 0;
    }
}

} // namespace Orvane
