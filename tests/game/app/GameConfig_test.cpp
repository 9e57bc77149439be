/*
 * Checks how the game's configuration record gets its values from JSON and how its one-time
 * initialisation behaves. The loading cases edit or cut down the shipped file, write the result to
 * a temporary content folder, load it and examine the record, the thrown ContentError or the
 * warnings in the log tail. A single table pairs JSON paths with record values, so the default,
 * shipped-file and partial-file cases all compare the same fields. The content folder override,
 * the log tail and the remote settings listeners are shared between cases, so the fixture resets
 * them around each one.
 */
#include "game/app/GameConfig.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Orvane::GameConfig;
using Banner = GameConfig::AdsSettings::Banner;

// Filters the log tail by exact level and keeps the order of the lines. The texts are copied, so a
// result stays valid after a later ClearTail.
std::vector<std::string> LogLines(Engine::LogLevel level)
{
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : Engine::Log::Tail())
    {
        if (line.level == level)
        {
            lines.push_back(line.text);
        }
    }
    return lines;
}

class GameConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lines still reach the tail with the echo off, and the tail is what LogLines reads.
        Engine::Log::SetEchoToStderr(false);
        // Lines left by an earlier case would break the exact comparisons, such as the check that
        // the shipped file gives no warnings.
        Engine::Log::ClearTail();
        // The subscription case compares ListenerCount with exact numbers, which a leftover
        // listener would throw off.
        Engine::RemoteSettings::Reset();
    }
    void TearDown() override
    {
        // The override goes first, so the content folder never points at a directory that is
        // already deleted.
        Engine::ContentFolder::SetOverride("");
        if (!m_root.empty())
        {
            std::filesystem::remove_all(m_root);
        }
        Engine::RemoteSettings::Reset();
        Engine::Log::SetEchoToStderr(true);
    }
    // Points the content folder at a fresh "content" directory holding one GameConfig.json.
    void UseContent(const std::string& gameConfigJson)
    {
        // The table-driven cases call this once per row. Because m_root remembers just the latest
        // directory, the previous one has to be removed here; TearDown could no longer find it.
        if (!m_root.empty())
        {
            std::filesystem::remove_all(m_root);
        }
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal. Afterwards it holds the finished name that goes into m_root.
        char pattern[] = "/tmp/orvane-config-XXXXXX";
        // ASSERT_NE returns from the enclosing function on failure, which is why UseContent has to
        // return void.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directory(m_root / "content");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(m_root / "content" / "GameConfig.json") << gameConfigJson;
        Engine::ContentFolder::SetOverride((m_root / "content").string());
    }
    // The temporary directory this fixture has to delete, the parent of "content". It stays empty
    // in cases that never call UseContent.
    std::filesystem::path m_root;
};

// One row per field: where it sits in the file, its value in `config`, and the default of a new record.
struct Field
{
    // A JSON pointer, used to find the value in the file and to label a failed check.
    std::string path;
    // Both value columns are JSON, so one loop can compare members of different types. A float is
    // widened to double on the way in: 0.2f becomes about 0.200000003, so a default written as 0.2
    // instead of 0.2f would not compare equal.
    nlohmann::json actual;
    nlohmann::json expectedDefault;
    bool inFile = true; // run-time fields are never written in the file
};

// Copies the record's values into rows, so later changes to the record do not show in them. The
// row order is fixed, which lets two results be compared index by index. A new member needs a row
// here, or the table-driven checks will not notice it.
std::vector<Field> Fields(const GameConfig& c)
{
    const auto& a = c.application;
    const auto& ads = c.ads;
    const auto& g = c.game;
    const auto& ui = c.ui;
    const auto& m = c.meta;
    const auto& t = c.theme;
    // An empty vector converts to an empty JSON array, which is not equal to a null value, so the
    // default has to be spelt as an array.
    const nlohmann::json unset = nlohmann::json::array();
    return {
        {"/application/version", a.version, "1.0"},
        {"/application/targetFrameRate", a.targetFrameRate, 60},
        {"/application/splashScreenDuration", a.splashScreenDuration, 0},
        {"/application/enableShop", a.enableShop, true},
        {"/application/enableSettings", a.enableSettings, true},
        {"/application/enableRemoteSettings", a.enableRemoteSettings, false},
        {"/application/enablePurchasing", a.enablePurchasing, false},
        {"/application/enableAds", a.enableAds, false},
        {"/application/enableFakeRV", a.enableFakeRV, false},
        {"/application/enableVIPSub", a.enableVIPSub, false},
        {"/application/enableWinPanelUnlockItemGauge", a.enableWinPanelUnlockItemGauge, true},
        {"/application/enableBonusCardPanel", a.enableBonusCardPanel, false},
        {"/application/enableDailyGift", a.enableDailyGift, true},
        {"/application/enableNoAdsPurchase", a.enableNoAdsPurchase, false},
        {"/application/enableOfflineEarning", a.enableOfflineEarning, false},
        {"/application/enablePostProcessing", a.enablePostProcessing, false},
        {"/application/showFullLevelName", a.showFullLevelName, false},
        {"/application/vibrationOnUpdateTick", a.vibrationOnUpdateTick, 0.5f},
        {"/application/vibrationOnUpdateResetTimer", a.vibrationOnUpdateResetTimer, 1.0f},
        {"/application/cohortGameplayVersion", a.cohortGameplayVersion, 0},
        {"/application/levelArrayUse", a.levelArrayUse, 0, false},
        {"/application/analyticsKey", a.analyticsKey, ""},
        {"/ads/lifetimeCollectBeforeInterstitial", ads.lifetimeCollectBeforeInterstitial, 1},
        {"/ads/delayBetweenInterstitials", ads.delayBetweenInterstitials, 0.0f},
        {"/ads/delayFirstInterstitial", ads.delayFirstInterstitial, 0.0f},
        {"/ads/banner", static_cast<int>(ads.banner), static_cast<int>(Banner::None)},
        {"/ads/useSmartBanner", ads.useSmartBanner, false},
        {"/ads/interstitialTestAdUnit", ads.interstitialTestAdUnit, ""},
        {"/ads/rewardedVideoTestAdUnit", ads.rewardedVideoTestAdUnit, ""},
        {"/ads/isFirstInterstitial", ads.isFirstInterstitial, false, false},
        {"/game/timeInAirBeforeDefeat", g.timeInAirBeforeDefeat, 3.0f},
        {"/game/collectRadius", g.collectRadius, 2.5f},
        {"/game/nbMaxOfDummy", g.nbMaxOfDummy, 10},
        {"/game/islandLayer", g.islandLayer, 0u},
        {"/game/dummyWaterLevel", g.dummyWaterLevel, -0.45f},
        {"/ui/softGainWithFreeRV", ui.softGainWithFreeRV, 250u},
        {"/ui/interstitialBeforeWinPanel", ui.interstitialBeforeWinPanel, true},
        {"/ui/fadeTransitionDuration", ui.fadeTransitionDuration, 0.5f},
        {"/ui/defaultCounterGainTimer", ui.defaultCounterGainTimer, 1.5f},
        {"/ui/defaultCounterLooseTimer", ui.defaultCounterLooseTimer, 1.0f},
        {"/ui/noThankBtnApparitionDelay", ui.noThankBtnApparitionDelay, 3.5f},
        {"/ui/gaugeMultiplierRVLoopDuration", ui.gaugeMultiplierRVLoopDuration, 0.9f},
        {"/ui/bonusCardAppearOnlyAfterSimpleCollect", ui.bonusCardAppearOnlyAfterSimpleCollect, false},
        {"/ui/bonusCardItemDropRate", ui.bonusCardItemDropRate, 0.2f},
        {"/ui/bonusCardGemBestGemDropRate", ui.bonusCardGemBestGemDropRate, 0.4f},
        {"/ui/bonusCardGemSmallRewardAvailableArray", ui.bonusCardGemSmallRewardAvailableArray, unset},
        {"/ui/bonusCardGemBigRewardAvailableArray", ui.bonusCardGemBigRewardAvailableArray, unset},
        {"/ui/keyRemainsInGamePanelOnGet", ui.keyRemainsInGamePanelOnGet, true},
        {"/ui/hideKeyInHudDelay", ui.hideKeyInHudDelay, 2.0f},
        {"/ui/firstChestItemTypeIndex", ui.firstChestItemTypeIndex, -1},
        {"/ui/firstChestItemIndex", ui.firstChestItemIndex, -1},
        {"/ui/chestSmallCoinsGainArray", ui.chestSmallCoinsGainArray, unset},
        {"/meta/onBoardingGameLevelToSkipCount", m.onBoardingGameLevelToSkipCount, 0},
        {"/meta/onBoardingCaptureLevelToSkipCount", m.onBoardingCaptureLevelToSkipCount, 0},
        {"/meta/levelCountToUnlockBonus", m.levelCountToUnlockBonus, 4},
        {"/meta/levelEarning", m.levelEarning, 100},
        {"/meta/dailySoftCurrencyGiftValue", m.dailySoftCurrencyGiftValue, 500u},
        {"/meta/vipSoftReward", m.vipSoftReward, 5000u},
        {"/meta/softGainPerCollectible", m.softGainPerCollectible, 1},
        {"/theme/selectedTheme", t.selectedTheme, -1},
        {"/theme/levelCountBeforeNewTheme", t.levelCountBeforeNewTheme, 1},
    };
}

TEST_F(GameConfigTest, NewRecordHasTheDefaultsOfEveryGroup)
{
    const GameConfig config;
    for (const Field& field : Fields(config))
    {
        EXPECT_EQ(field.actual, field.expectedDefault) << field.path;
    }
    // This value is read through a call and has no row in the table, so it gets a check of its
    // own.
    EXPECT_EQ(config.meta.onBoardingLevelToSkipCount(), 0);
    EXPECT_FALSE(config.isInitialized);
    EXPECT_TRUE(config.onInitialized.empty());
}

// Works in both directions: each field marked as in the file must be written there, and each
// run-time field must be absent. No override is set, so the load reads the shipped content.
TEST_F(GameConfigTest, ShippedFileLoadsCleanlyAndWritesEveryField)
{
    const GameConfig config = GameConfig::LoadFromContent();
    // Read before the file is opened a second time below, so any warning here comes from
    // LoadFromContent.
    EXPECT_THAT(LogLines(Engine::LogLevel::Warning), ::testing::IsEmpty());

    const nlohmann::json file = Engine::LoadJsonFile("GameConfig.json").root;
    for (const Field& field : Fields(config))
    {
        const nlohmann::json::json_pointer pointer(field.path);
        // contains returns false for a missing path where at would throw, so a gap is reported by
        // name and the loop goes on.
        EXPECT_EQ(field.inFile, file.contains(pointer)) << field.path;
        // The presence test is repeated because a failed EXPECT does not stop the loop, and at
        // would then throw. The banner is left out since the file holds a name such as "Top" while
        // the row holds the enum's integer.
        if (field.inFile && file.contains(pointer) && field.path != "/ads/banner")
        {
            const nlohmann::json& written = file.at(pointer);
            if (written.is_number_float())
            {
                // The file's number is parsed as a double but the record keeps a float. A written
                // 0.2 differs from 0.2f widened to double, so both sides are narrowed to float
                // before comparing.
                EXPECT_EQ(field.actual.get<float>(), written.get<float>()) << field.path;
            }
            else
            {
                // A float member written without a fraction, such as 2 for 2.0f, also lands here.
                // JSON numbers of different kinds compare by value, so 2 and 2.0 are equal.
                EXPECT_EQ(field.actual, written) << field.path;
            }
        }
    }
    // The designers' look of the game, which other screens depend on.
    EXPECT_EQ(config.application.targetFrameRate, 60);
    // Bit 8 alone, which is 256; a new record has 0 here.
    EXPECT_EQ(config.game.islandLayer, 1u << 8);
    EXPECT_EQ(config.meta.onBoardingLevelToSkipCount(), 3);
    EXPECT_GE(config.ui.chestSmallCoinsGainArray.size(), 8u) << "the chest room draws 8 distinct entries";
    EXPECT_FALSE(config.ui.bonusCardGemSmallRewardAvailableArray.empty());
    EXPECT_FALSE(config.ui.bonusCardGemBigRewardAvailableArray.empty());
}

// The members the design gives no default: a file must write them.
const char* const kRequired[] = {
    "/application/analyticsKey",
    "/ads/interstitialTestAdUnit",
    "/ads/rewardedVideoTestAdUnit",
    "/ui/bonusCardGemSmallRewardAvailableArray",
    "/ui/bonusCardGemBigRewardAvailableArray",
    "/ui/chestSmallCoinsGainArray",
};

// The shipped file with the value at `pointer` replaced (or, with a discarded value, removed).
std::string ShippedWith(const std::string& pointer, const nlohmann::json& value)
{
    Engine::ContentFolder::SetOverride(""); // a case before may have pointed it at its own file
    nlohmann::json file = Engine::LoadJsonFile("GameConfig.json").root;
    const nlohmann::json::json_pointer at(pointer);
    // No valid JSON text parses to a discarded value, so it can mark a removal while null remains
    // usable as a replacement.
    if (value.is_discarded())
    {
        // A member can only be erased through its container. For "/ui/chestSmallCoinsGainArray"
        // the parent pointer finds the "ui" object and back() gives the key to erase.
        file.at(at.parent_pointer()).erase(at.back());
    }
    else
    {
        // Indexing with a pointer creates a missing member, which is how a misspelt name can be
        // added. With an array index as the last part, as in "/ui/chestSmallCoinsGainArray/1", it
        // replaces that one element.
        file[at] = value;
    }
    return file.dump();
}

TEST_F(GameConfigTest, MembersLeftOutKeepTheirDefaults)
{
    // Only the required members, plus two set ones: everything else takes the new record's default.
    nlohmann::json file = nlohmann::json::object();
    // Must be read before UseContent redirects the folder, after which the same call would return
    // the cut-down file.
    const nlohmann::json shipped = Engine::LoadJsonFile("GameConfig.json").root;
    for (const char* pointer : kRequired)
    {
        const nlohmann::json::json_pointer at(pointer);
        // Writing through the pointer creates the enclosing group when it does not exist yet,
        // while at on the shipped side throws if a required member is not there.
        file[at] = shipped.at(at);
    }
    file["application"]["targetFrameRate"] = 30;
    file["ads"]["banner"] = "Top";
    UseContent(file.dump());
    const GameConfig config = GameConfig::LoadFromContent();
    EXPECT_EQ(config.application.targetFrameRate, 30);
    EXPECT_EQ(config.ads.banner, Banner::Top);
    EXPECT_EQ(config.ui.chestSmallCoinsGainArray,
              shipped["ui"]["chestSmallCoinsGainArray"].get<std::vector<int>>());

    // Built from a new record plus the values the file sets, so any other member that loading
    // changed shows up as a difference.
    GameConfig expected;
    expected.application.targetFrameRate = 30;
    expected.ads.banner = Banner::Top;
    // The three arrays are taken from the loaded record, so their rows agree by construction. The
    // coin array has already been compared with the file above.
    expected.ui.bonusCardGemSmallRewardAvailableArray = config.ui.bonusCardGemSmallRewardAvailableArray;
    expected.ui.bonusCardGemBigRewardAvailableArray = config.ui.bonusCardGemBigRewardAvailableArray;
    expected.ui.chestSmallCoinsGainArray = config.ui.chestSmallCoinsGainArray;
    const std::vector<Field> loaded = Fields(config);
    const std::vector<Field> wanted = Fields(expected);
    // Both lists come from Fields, so they have the same length and index i means the same path in
    // each.
    for (std::size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(loaded[i].actual, wanted[i].actual) << loaded[i].path;
    }
}

// Each row makes one edit to the shipped file and expects the load to throw with exactly the given
// message, so rewording an error or changing a limit means updating the table.
TEST_F(GameConfigTest, BadValuesAreContentErrorsNamingFileMemberAndRange)
{
    // Building a JSON value from a value_t gives an empty value of that kind, here the marker that
    // makes ShippedWith remove the member.
    const nlohmann::json removed = nlohmann::json::value_t::discarded;
    // A value can fail at different stages. For vipSoftReward, -5000 does not fit an unsigned type
    // and is reported with that type's limits. For targetFrameRate, -5 is a valid integer and is
    // reported with the member's own range of 15 to 240. Three coin gains of 50, 75 and 100 are
    // each within range, but the array is too short because it needs 8.
    const struct
    {
        const char* path;
        nlohmann::json value;
        // The text after the file name; the comparison below adds the common
        // "content/GameConfig.json: " prefix.
        const char* message;
    } cases[] = {
        // Types.
        {"/application/targetFrameRate", "60",
         "/application/targetFrameRate: expected an integer, got a string"},
        {"/ui/chestSmallCoinsGainArray/1", 75.5,
         "/ui/chestSmallCoinsGainArray/1: expected an integer, got 75.5"},
        {"/meta/vipSoftReward", -5000,
         "/meta/vipSoftReward: -5000 is out of range for an unsigned 64-bit integer [0, "
         "18446744073709551615]"},
        {"/ads/banner", "top", "/ads/banner: unknown value \"top\" (expected one of None, Bottom, Top)"},
        {"/theme", 2, "/theme: expected an object, got an integer"},
        // Ranges.
        {"/application/targetFrameRate", 0, "/application/targetFrameRate: 0 is out of range [15, 240]"},
        {"/application/targetFrameRate", -5, "/application/targetFrameRate: -5 is out of range [15, 240]"},
        {"/application/splashScreenDuration", -1,
         "/application/splashScreenDuration: -1 is out of range [0, 30]"},
        {"/application/vibrationOnUpdateTick", 0,
         "/application/vibrationOnUpdateTick: 0 is out of range [0.01, 10]"},
        {"/application/version", "", "/application/version: must not be empty"},
        {"/ads/lifetimeCollectBeforeInterstitial", 0,
         "/ads/lifetimeCollectBeforeInterstitial: 0 is out of range [1, 1000000]"},
        {"/ads/delayFirstInterstitial", -1, "/ads/delayFirstInterstitial: -1 is out of range [0, 86400]"},
        {"/game/collectRadius", 0, "/game/collectRadius: 0 is out of range [0.1, 50]"},
        {"/game/timeInAirBeforeDefeat", -3, "/game/timeInAirBeforeDefeat: -3 is out of range [0.1, 60]"},
        {"/game/nbMaxOfDummy", 0, "/game/nbMaxOfDummy: 0 is out of range [1, 1000]"},
        {"/ui/softGainWithFreeRV", 0, "/ui/softGainWithFreeRV: 0 is out of range [1, 1000000000]"},
        {"/ui/fadeTransitionDuration", 0, "/ui/fadeTransitionDuration: 0 is out of range [0.01, 10]"},
        {"/ui/gaugeMultiplierRVLoopDuration", 0,
         "/ui/gaugeMultiplierRVLoopDuration: 0 is out of range [0.05, 30]"},
        {"/ui/noThankBtnApparitionDelay", -0.5,
         "/ui/noThankBtnApparitionDelay: -0.5 is out of range [0, 60]"},
        {"/ui/bonusCardItemDropRate", 1.5, "/ui/bonusCardItemDropRate: 1.5 is out of range [0, 1]"},
        {"/ui/firstChestItemTypeIndex", 3, "/ui/firstChestItemTypeIndex: 3 is out of range [-1, 2]"},
        {"/ui/firstChestItemIndex", -2, "/ui/firstChestItemIndex: -2 is out of range [-1, 1000]"},
        {"/ui/chestSmallCoinsGainArray/3", 0,
         "/ui/chestSmallCoinsGainArray/3: 0 is out of range [1, 1000000]"},
        {"/ui/chestSmallCoinsGainArray",
         {50, 75, 100},
         "/ui/chestSmallCoinsGainArray: needs at least 8 elements, found 3"},
        {"/ui/bonusCardGemBigRewardAvailableArray", nlohmann::json::array(),
         "/ui/bonusCardGemBigRewardAvailableArray: needs at least 1 elements, found 0"},
        {"/meta/levelCountToUnlockBonus", 0, "/meta/levelCountToUnlockBonus: 0 is out of range [1, 1000]"},
        {"/meta/onBoardingGameLevelToSkipCount", -1,
         "/meta/onBoardingGameLevelToSkipCount: -1 is out of range [0, 1000]"},
        {"/meta/dailySoftCurrencyGiftValue", 0,
         "/meta/dailySoftCurrencyGiftValue: 0 is out of range [1, 1000000000]"},
        {"/theme/selectedTheme", -2, "/theme/selectedTheme: -2 is out of range [-1, 1000]"},
        {"/theme/levelCountBeforeNewTheme", -1,
         "/theme/levelCountBeforeNewTheme: -1 is out of range [0, 1000]"},
        // Required members.
        {"/application/analyticsKey", removed, "/application/analyticsKey: missing required member"},
        {"/ads/rewardedVideoTestAdUnit", removed, "/ads/rewardedVideoTestAdUnit: missing required member"},
        {"/ui/bonusCardGemSmallRewardAvailableArray", removed,
         "/ui/bonusCardGemSmallRewardAvailableArray: missing required member"},
        {"/ui/chestSmallCoinsGainArray", removed, "/ui/chestSmallCoinsGainArray: missing required member"},
    };
    for (const auto& c : cases)
    {
        // The argument is evaluated first: ShippedWith drops the previous row's override and reads
        // the shipped file, and only then does UseContent install the edited copy. Edits therefore
        // do not pile up from row to row.
        UseContent(ShippedWith(c.path, c.value));
        try
        {
            GameConfig::LoadFromContent();
            // Reached only when the load returned normally. It records a failure without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.path << " = " << c.value.dump();
        }
        catch (const Engine::ContentError& error)
        {
            // The std::string on the right makes this a comparison of contents, not of pointers.
            // An exception of another type is not caught here and ends the whole case.
            EXPECT_EQ(error.what(), std::string("content/GameConfig.json: ") + c.message) << c.value.dump();
        }
    }
}

// Ranges include both ends: 15 and 240 load, although the messages above reject values outside
// [15, 240]. The island layer takes 4294967295, the largest 32-bit unsigned value.
TEST_F(GameConfigTest, TheLimitsOfEachRangeAreAccepted)
{
    const struct
    {
        const char* path;
        nlohmann::json value;
    } cases[] = {
        {"/application/targetFrameRate", 15}, {"/application/targetFrameRate", 240},
        {"/ui/bonusCardItemDropRate", 0},     {"/ui/bonusCardItemDropRate", 1},
        {"/ui/firstChestItemTypeIndex", -1},  {"/theme/levelCountBeforeNewTheme", 0},
        {"/application/analyticsKey", ""},    {"/game/islandLayer", 4294967295u},
    };
    for (const auto& c : cases)
    {
        UseContent(ShippedWith(c.path, c.value));
        EXPECT_NO_THROW(GameConfig::LoadFromContent()) << c.path << " = " << c.value.dump();
    }
}

TEST_F(GameConfigTest, TyposInTheFileAreWarnedAbout)
{
    // The misspelt member is added by ShippedWith; its text is parsed again so that two more edits
    // can be made.
    nlohmann::json file = nlohmann::json::parse(ShippedWith("/application/enableShopp", false));
    // With the correct name gone and the misspelt one set to false, a true value after loading can
    // only be the default, which shows that the misspelt member was not read.
    file["application"].erase("enableShop");
    // Sits at the top level beside the real "game" group, so its warning carries no path.
    file["gmae"] = nlohmann::json::object();
    UseContent(file.dump());
    const GameConfig config = GameConfig::LoadFromContent();
    EXPECT_TRUE(config.application.enableShop);
    // Exactly these two lines are allowed, in either order, so leaving out enableShop must not
    // cause a warning of its own.
    EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                ::testing::UnorderedElementsAre(
                    "content/GameConfig.json: /application: unknown member enableShopp (ignored)",
                    "content/GameConfig.json: unknown member gmae (ignored)"));
}

TEST_F(GameConfigTest, InitialisationRunsTheCallbacksAndLogsOnlyOnce)
{
    // Only cohort 1 switches levelArrayUse to 1; cohorts 0, 2 and -1 leave it at 0.
    const struct
    {
        std::int32_t cohort;
        std::int32_t levelArrayUse;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        // Each row expects exactly one info line, so the line from the previous row has to go.
        Engine::Log::ClearTail();
        GameConfig config;
        config.application.cohortGameplayVersion = c.cohort;
        int first = 0;
        int second = 0;
        config.AddOnInitialized([&] { ++first; });
        // In the right order first is already 1, so second becomes 0 + 1 = 1; in reverse order it
        // would stay 0. A second round of calls would give 2 and 3.
        config.AddOnInitialized([&] { second += first; }); // called in the order added

        config.Inititialize();
        // The record is already initialised at this point, so this call must neither run the
        // callbacks nor log again.
        config.OnRemoteSettingsUpdate();

        EXPECT_TRUE(config.isInitialized);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_TRUE(config.onInitialized.empty());
        EXPECT_EQ(config.application.levelArrayUse, c.levelArrayUse) << "cohort " << c.cohort;
        EXPECT_THAT(LogLines(Engine::LogLevel::Info),
                    ::testing::ElementsAre("GameConfig - OnRemoteSettingsUpdate()"));
    }
}

TEST_F(GameConfigTest, CallbackAddedAfterInitialisationIsNeverCalled)
{
    GameConfig config;
    int late = 0;
    int addedDuringRaise = 0;
    // The outer callback adds another one while the callbacks are being run, and that inner one
    // must not be picked up by the same round.
    config.AddOnInitialized([&] { config.AddOnInitialized([&] { ++addedDuringRaise; }); });
    config.Inititialize();
    config.AddOnInitialized([&] { ++late; });
    config.isInitialized = false; // even a forced second initialisation finds nothing queued
    config.OnRemoteSettingsUpdate();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(addedDuringRaise, 0);
}

TEST_F(GameConfigTest, RemoteSettingsSubscriptionLivesWithItsConfig)
{
    {
        // enableRemoteSettings is false in a new record, so initialising completes without a
        // listener.
        GameConfig config;
        config.Inititialize();
        EXPECT_EQ(Engine::RemoteSettings::ListenerCount(), 0u) << "switched off: no subscription";
    }
    // Drops the info line of the first record, so the count of 1 below belongs to the next record
    // alone.
    Engine::Log::ClearTail();
    {
        GameConfig config;
        // Has to be set before Inititialize, which decides whether to subscribe.
        config.application.enableRemoteSettings = true;
        config.Inititialize();
        ASSERT_EQ(Engine::RemoteSettings::ListenerCount(), 1u);
        {
            // The copy is destroyed at the closing brace. The count would fall to 0 if that
            // removed the original's listener, and would reach 2 if the copy left one of its own
            // behind.
            const GameConfig copy = config; // must neither share nor drop the original's listener
        }
        EXPECT_EQ(Engine::RemoteSettings::ListenerCount(), 1u);
        Engine::RemoteSettings::RaiseUpdated(); // already initialised: nothing happens
        // The one line was written during Inititialize; the raised update must not add a second.
        EXPECT_EQ(LogLines(Engine::LogLevel::Info).size(), 1u);
        config.Disable();
        // The second call finds no subscription left and must leave the count at 0.
        config.Disable();
        EXPECT_EQ(Engine::RemoteSettings::ListenerCount(), 0u);
    }
    {
        GameConfig config;
        config.application.enableRemoteSettings = true;
        // Disable is deliberately not called in this block, so only the destructor can remove the
        // listener.
        config.Inititialize();
    }
    EXPECT_EQ(Engine::RemoteSettings::ListenerCount(), 0u) << "destruction removes the subscription";
}

} // namespace
