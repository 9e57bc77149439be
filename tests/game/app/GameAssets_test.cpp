/*
 * Checks how the asset catalogue is read, how it is validated against the game config, and how a
 * theme is picked from it. Most tests take one small valid JSON document, change a single spot in
 * it or in the config, and compare the complete error text, so the file name, the JSON path and
 * the wording are all fixed here. Theme selection works on hand-built assets that skip validation.
 * The last test loads the real content instead and checks rules that the loader does not report by
 * itself.
 */
#include "game/app/GameAssets.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
using Orvane::ClaimType;
using Orvane::GameAssets;
using Orvane::GameConfig;
using Orvane::HatStyle;
using Orvane::HullLook;
using Orvane::HullPattern;
using Orvane::OutfitLook;
using Orvane::TrailLook;
using Orvane::UnlockableContentType;

// Looks at every line still in the log's tail, so it gives a meaningful count only because the
// fixture clears the tail before each test.
std::size_t WarningCount()
{
    std::size_t count = 0;
    for (const Engine::LogLine& line : Engine::Log::Tail())
    {
        count += line.level == Engine::LogLevel::Warning ? 1 : 0;
    }
    return count;
}

class GameAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the expected complaints of the broken documents out of the test output. TearDown
        // turns the echo on again, since the setting is global and would carry over into other
        // tests.
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearTail();
    }
    void TearDown() override { Engine::Log::SetEchoToStderr(true); }
};

// The themes have nothing but a name and never pass through FromDocument, so theme() is tested
// without the loader's checks in front of it.
GameAssets WithThemes(int count)
{
    GameAssets assets;
    for (int i = 0; i < count; ++i)
    {
        Orvane::ThemeProfile theme;
        theme.name = "theme" + std::to_string(i);
        assets.themes.push_back(theme);
    }
    return assets;
}

// Finds the index by subtracting addresses. This works because theme() returns a reference to an
// element of assets.themes; a reference to a copy would give a meaningless number.
std::size_t ThemeIndex(const GameAssets& assets, const GameConfig& config, std::int32_t count)
{
    return static_cast<std::size_t>(&assets.theme(config, count) - assets.themes.data());
}

TEST_F(GameAssetsTest, ThemeFollowsWonLevelsOrTheFixedChoice)
{
    const GameAssets assets = WithThemes(4);
    const struct
    {
        // -1 lets the theme follow the levels, while 0 or more fixes it and makes the other two
        // numbers irrelevant.
        std::int32_t selectedTheme;
        // Zero must not be used as a divisor; those rows expect the first theme whatever the
        // count.
        std::int32_t levelCountBeforeNewTheme;
        std::int32_t totalLevelDoneCount;
        // With four themes the index is count / levels per theme, modulo 4. A count of 11 at 3
        // levels each gives 3, and 12 gives 4, which wraps to 0. -4 / 3 is -1 and has to fall back
        // to 0. In the last row the quotient of the smallest 32-bit number and -1 does not fit in
        // 32 bits, where the division is undefined, so it needs care as well.
        std::size_t expected;
    } cases[] = {
        {-1, 3, 0, 0},
        {-1, 3, 1, 0},
        {-1, 3, 2, 0},
        {-1, 3, 3, 1},
        {-1, 3, 5, 1},
        {-1, 3, 6, 2},
        {-1, 3, 11, 3},
        {-1, 3, 12, 0},
        {-1, 3, 14, 0},
        {-1, 1, 5, 1},
        {2, 3, 0, 2},
        {2, 3, 7, 2},
        {2, 1, 1000, 2},
        {-1, 0, 0, 0},
        {-1, 0, 999, 0},
        // Negative results must not index before the list: they fall back to the first theme.
        {-1, 3, -4, 0},
        {-1, -2, 5, 0},
        {-1, -1, std::numeric_limits<std::int32_t>::min(), 0},
    };
    for (const auto& c : cases)
    {
        GameConfig config;
        config.theme.selectedTheme = c.selectedTheme;
        config.theme.levelCountBeforeNewTheme = c.levelCountBeforeNewTheme;
        EXPECT_EQ(ThemeIndex(assets, config, c.totalLevelDoneCount), c.expected)
            << "selected " << c.selectedTheme << ", per theme " << c.levelCountBeforeNewTheme << ", count "
            << c.totalLevelDoneCount;
    }

    GameConfig missing;
    // 4 is one past the last of four themes. A bad fixed choice throws instead of falling back to
    // the first theme.
    missing.theme.selectedTheme = 4;
    EXPECT_THROW(assets.theme(missing, 0), std::out_of_range);
    // With no themes at all there is nothing to fall back to, so this has to throw too.
    EXPECT_THROW(GameAssets().theme(GameConfig(), 0), std::out_of_range);
}

// A small valid catalogue file that each case below breaks in one place.
nlohmann::json ValidAssets()
{
    // Two items per catalogue, so a case can break item 1 while item 0 stays intact, and index 2
    // is the first one past the end.
    const auto catalogue = [](const char* type, const char* shownAs)
    {
        return nlohmann::json{
            {"unlockableContentType", type},
            {"unlockableContentInstantiationType", shownAs},
            {"firstBuyPrice", 250},
            {"classicBuyPrice", 500},
            {"tabIcon", "tab"},
            {"unlockableContentArray",
             {{{"name", "A"}, {"claimType", "Shop"}, {"icon", "a"}, {"contentToLoad", "A"}},
              {{"name", "B"}, {"claimType", "VIP"}, {"icon", "b"}, {"contentToLoad", "B"}}}}};
    };
    // In these braces the JSON library reads a list made up of name and value pairs as an object
    // and other lists as arrays. That is why the single level has one more pair of braces than
    // seems necessary: it makes an array holding one object. The two themes differ on purpose. Day
    // leaves out the fog switch and the fog colour and writes a colour as numbers, while Dusk sets
    // both and writes its colour with a leading # and no alpha.
    return {
        {"gameLevels", {{{"name", "Level1"}, {"templatePath", "levels/Level1.json"}}}},
        {"boatIcon", "boat"},
        {"themes",
         {{{"name", "Day"},
           {"skybox", {{"top", "2F7FE0FF"}, {"horizon", {0.5, 0.5, 1.0}}}},
           {"fogStart", 60},
           {"fogEnd", 200}},
          {{"name", "Dusk"},
           {"enableFog", true},
           {"fogColor", "#F2A477"},
           {"fogStart", 30},
           {"fogEnd", 110}}}},
        {"unlockableContentInfoArray",
         {catalogue("TYPE1", "ON_CHARACTER"), catalogue("TYPE2", "FREE_ITEM"), catalogue("TYPE3", "FX")}},
    };
}

// Writes the document out as text and parses it again, so it takes the same road as a file's
// contents. No file is opened; the path is just the name that error messages start with.
GameAssets Load(const nlohmann::json& file, const GameConfig& config = GameConfig())
{
    return GameAssets::FromDocument(config, Engine::ParseJsonContent(file.dump(), "content/GameAssets.json"));
}

TEST_F(GameAssetsTest, ReadsLevelsThemesAndCataloguesGivingItemsTheirType)
{
    const GameAssets assets = Load(ValidAssets());
    ASSERT_EQ(assets.levels().size(), 1u);
    EXPECT_EQ(assets.levels()[0].templatePath, "levels/Level1.json");
    ASSERT_EQ(assets.themes.size(), 2u);
    // Eight hex digits, the last two being the alpha, have to equal the opaque colour built from
    // three bytes.
    EXPECT_EQ(assets.themes[0].skybox.top, Engine::Color::FromBytes(0x2F, 0x7F, 0xE0));
    // Three numbers are enough for a colour, and the missing alpha becomes 1.
    EXPECT_EQ(assets.themes[0].skybox.horizon, Engine::Color(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_FALSE(assets.themes[0].enableFog);
    // Day names no fog colour, so this is the default, an opaque black.
    EXPECT_EQ(assets.themes[0].fogColor, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(assets.themes[1].enableFog);
    EXPECT_EQ(assets.themes[1].fogColor, Engine::Color::FromBytes(0xF2, 0xA4, 0x77));
    ASSERT_EQ(assets.unlockableContentInfoArray.size(), 3u);
    const Orvane::UnlockableContentInfo& flags = assets.unlockableContentInfoArray[1];
    EXPECT_EQ(flags.unlockableContentInstantiationType,
              Orvane::UnlockableContentInstantiationType::FREE_ITEM);
    ASSERT_EQ(flags.unlockableContentArray.size(), 2u);
    // The items in the document carry no type. They take it from the catalogue that holds them.
    EXPECT_EQ(flags.unlockableContentArray[1].unlockableContentType, UnlockableContentType::TYPE2);
    EXPECT_EQ(flags.unlockableContentArray[1].claimType, ClaimType::VIP);
    // A valid document, even one that leaves out optional members, must load without a single
    // warning.
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(GameAssetsTest, LooksAreReadByTheirTypesKindAndDefaultToTheOriginalLook)
{
    nlohmann::json file = ValidAssets();
    // A reference into file, so the edits below change the document itself. It stays valid because
    // no catalogue is added or removed.
    nlohmann::json& catalogues = file["unlockableContentInfoArray"];
    // Just item 1 of each catalogue gets a look. Item 0 stays as it was and serves as the example
    // of a missing one.
    catalogues[0]["unlockableContentArray"][1]["look"] = {
        {"sides", "FF9A1F"}, {"pattern", "Tiger"}, {"patternColor", "1A1A1A"}};
    catalogues[1]["unlockableContentArray"][1]["look"] = {{"vest", "24355E"}, {"hat", "Captain"}};
    catalogues[2]["unlockableContentArray"][1]["look"] = {{"foam", "FFE59A"}, {"sparkleRate", 36}};
    const GameAssets assets = Load(file);
    // Returns a copy of the look, which is a variant. std::get throws if the variant holds another
    // kind, so each call below also proves that the catalogue's type selected the right one: hull
    // for the first, outfit for the second, trail for the third.
    auto look = [&](std::size_t type, std::size_t item)
    { return assets.unlockableContentInfoArray[type].unlockableContentArray[item].look; };

    const HullLook tiger = std::get<HullLook>(look(0, 1));
    EXPECT_EQ(tiger.sides, Engine::Color::FromBytes(0xFF, 0x9A, 0x1F));
    EXPECT_EQ(tiger.pattern, HullPattern::Tiger);
    // Compared with a default-constructed look rather than a written-out colour, so changing the
    // default does not break the test.
    EXPECT_EQ(tiger.deck, HullLook().deck) << "what a look leaves out is the original";
    const OutfitLook captain = std::get<OutfitLook>(look(1, 1));
    EXPECT_EQ(captain.hat, HatStyle::Captain);
    EXPECT_EQ(captain.vestTrim, OutfitLook().vestTrim);
    const TrailLook glitter = std::get<TrailLook>(look(2, 1));
    EXPECT_FLOAT_EQ(glitter.sparkleRate, 36.0f);
    EXPECT_EQ(glitter.foam, Engine::Color::FromBytes(0xFF, 0xE5, 0x9A));

    // Items without a look wear their type's original one.
    EXPECT_EQ(std::get<HullLook>(look(0, 0)), HullLook());
    EXPECT_EQ(std::get<OutfitLook>(look(1, 0)), OutfitLook());
    EXPECT_EQ(std::get<TrailLook>(look(2, 0)), TrailLook());
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(GameAssetsTest, ValidationErrorsNameFileAndField)
{
    // Each row makes one fault and gives the full text expected for it. Both the document and the
    // config are passed in, since a selected theme can be wrong while the document is fine. With
    // two themes the accepted choices are -1, 0 and 1, so 2 and -2 test both ends. The fog row
    // sets the end to 30, equal to the start, which shows that the end has to be strictly greater.
    const struct
    {
        const char* what;
        std::function<void(nlohmann::json&, GameConfig&)> breakIt;
        const char* message;
    } cases[] = {
        {"no themes", [](nlohmann::json& f, GameConfig&) { f["themes"] = nlohmann::json::array(); },
         "content/GameAssets.json: /themes: at least one theme is needed"},
        {"themes left out", [](nlohmann::json& f, GameConfig&) { f.erase("themes"); },
         "content/GameAssets.json: /themes: at least one theme is needed"},
        {"selected theme past the end", [](nlohmann::json&, GameConfig& c) { c.theme.selectedTheme = 2; },
         "content/GameAssets.json: /themes: GameConfig theme.selectedTheme is 2 but there are 2 themes "
         "(use -1 or 0 to 1)"},
        {"selected theme below -1", [](nlohmann::json&, GameConfig& c) { c.theme.selectedTheme = -2; },
         "content/GameAssets.json: /themes: GameConfig theme.selectedTheme is -2 but there are 2 themes "
         "(use -1 or 0 to 1)"},
        {"catalogues out of order",
         [](nlohmann::json& f, GameConfig&)
         { f["unlockableContentInfoArray"][1]["unlockableContentType"] = "TYPE3"; },
         "content/GameAssets.json: /unlockableContentInfoArray/1/unlockableContentType: catalogue 1 must "
         "describe TYPE2, not TYPE3"},
        {"a catalogue missing",
         [](nlohmann::json& f, GameConfig&) { f["unlockableContentInfoArray"].erase(2); },
         "content/GameAssets.json: /unlockableContentInfoArray: expected one catalogue per content type (3), "
         "found 2"},
        {"an empty catalogue",
         [](nlohmann::json& f, GameConfig&)
         { f["unlockableContentInfoArray"][0]["unlockableContentArray"] = nlohmann::json::array(); },
         "content/GameAssets.json: /unlockableContentInfoArray/0/unlockableContentArray: a catalogue needs "
         "at "
         "least one item (item 0 is owned from the start)"},
        {"COUNT is no claim type",
         [](nlohmann::json& f, GameConfig&)
         { f["unlockableContentInfoArray"][2]["unlockableContentArray"][1]["claimType"] = "COUNT"; },
         "content/GameAssets.json: /unlockableContentInfoArray/2/unlockableContentArray/1/claimType: unknown "
         "value \"COUNT\" (expected one of Shop, RV, Tournament, Mission, Premium, VIP)"},
        {"byte colour",
         [](nlohmann::json& f, GameConfig&) {
             // The document holds an array of three numbers here. The first is already outside [0,
             // 1], so the message points at element 0.
             f["themes"][1]["fogColor"] = {255, 128, 0};
         },
         "content/GameAssets.json: /themes/1/fogColor/0: 255 is outside [0, 1] (write byte colours as hex "
         "text)"},
        {"bad hex", [](nlohmann::json& f, GameConfig&) { f["themes"][0]["skybox"]["top"] = "2F7FE0F"; },
         "content/GameAssets.json: /themes/0/skybox/top: expected a colour (\"RRGGBBAA\" or [r, g, b, a]), "
         "got "
         "\"2F7FE0F\""},
        {"inverted fog", [](nlohmann::json& f, GameConfig&) { f["themes"][1]["fogEnd"] = 30; },
         "content/GameAssets.json: /themes/1/fogEnd: must be greater than fogStart (30)"},
        {"level without a name", [](nlohmann::json& f, GameConfig&) { f["gameLevels"][0].erase("name"); },
         "content/GameAssets.json: /gameLevels/0/name: missing required member"},
        {"unknown hull pattern",
         [](nlohmann::json& f, GameConfig&) {
             f["unlockableContentInfoArray"][0]["unlockableContentArray"][1]["look"] = {{"pattern", "Zebra"}};
         },
         "content/GameAssets.json: /unlockableContentInfoArray/0/unlockableContentArray/1/look/pattern: "
         "unknown "
         "value \"Zebra\" (expected one of Plain, TwinStripes, Camo, Tiger, Checker)"},
        {"unknown hat",
         [](nlohmann::json& f, GameConfig&) {
             // Placed on item 0, so the starting item's look is checked like the others.
             f["unlockableContentInfoArray"][1]["unlockableContentArray"][0]["look"] = {{"hat", "Crown"}};
         },
         "content/GameAssets.json: /unlockableContentInfoArray/1/unlockableContentArray/0/look/hat: unknown "
         "value \"Crown\" (expected one of None, Cap, Bucket, Captain, Helmet, Pirate)"},
        {"a blizzard of sparkles",
         [](nlohmann::json& f, GameConfig&) {
             f["unlockableContentInfoArray"][2]["unlockableContentArray"][1]["look"] = {{"sparkleRate", 500}};
         },
         "content/GameAssets.json: /unlockableContentInfoArray/2/unlockableContentArray/1/look/sparkleRate: "
         "500 "
         "is out of range [0, 120]"},
        {"a look that is no object",
         [](nlohmann::json& f, GameConfig&)
         { f["unlockableContentInfoArray"][0]["unlockableContentArray"][0]["look"] = "red"; },
         "content/GameAssets.json: /unlockableContentInfoArray/0/unlockableContentArray/0/look: expected an "
         "object, got a string"},
    };
    for (const auto& c : cases)
    {
        // A fresh document and config for every row, so faults do not add up and the message
        // belongs to this row's change.
        nlohmann::json file = ValidAssets();
        GameConfig config;
        c.breakIt(file, config);
        // Caught by hand because the text has to be compared, which EXPECT_THROW cannot do. An
        // exception of another type is not caught here and fails the test.
        try
        {
            Load(file, config);
            ADD_FAILURE() << "no error for " << c.what;
        }
        catch (const Engine::ContentError& error)
        {
            // Compares the characters. EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

TEST_F(GameAssetsTest, MissingAndOutOfRangeValuesNameFilePathAndRange)
{
    // Marks a member to be taken out. The discarded state does not occur in a JSON text, so it
    // cannot be confused with a value to write, as null could.
    const nlohmann::json removed = nlohmann::json::value_t::discarded;
    const struct
    {
        // A JSON pointer from the root of the document, such as /themes/1/fogEnd for the second
        // theme's fogEnd.
        const char* path;
        // Missing and empty are separate errors, which is why templatePath appears twice. The
        // numbers lie just or far outside their range: a price of 0 misses the lowest allowed
        // value of 1, and a fog end of 20000 is above 10000.
        nlohmann::json value;
        // Written without the file name, which is put in front when the texts are compared.
        const char* message;
    } cases[] = {
        {"/gameLevels/0/templatePath", removed, "/gameLevels/0/templatePath: missing required member"},
        {"/gameLevels/0/templatePath", "", "/gameLevels/0/templatePath: must not be empty"},
        {"/gameLevels/0/name", "", "/gameLevels/0/name: must not be empty"},
        {"/gameLevels", nlohmann::json::array(), "/gameLevels: at least one level is needed"},
        {"/boatIcon", removed, "/boatIcon: missing required member"},
        {"/themes/0/name", removed, "/themes/0/name: missing required member"},
        {"/themes/0/fogStart", removed, "/themes/0/fogStart: missing required member"},
        {"/themes/1/fogStart", -1, "/themes/1/fogStart: -1 is out of range [0, 10000]"},
        {"/themes/1/fogEnd", 20000, "/themes/1/fogEnd: 20000 is out of range [0, 10000]"},
        {"/unlockableContentInfoArray/0/firstBuyPrice", 0,
         "/unlockableContentInfoArray/0/firstBuyPrice: 0 is out of range [1, 1000000000]"},
        {"/unlockableContentInfoArray/2/classicBuyPrice", -750,
         "/unlockableContentInfoArray/2/classicBuyPrice: -750 is out of range [1, 1000000000]"},
        {"/unlockableContentInfoArray/1/classicBuyPrice", removed,
         "/unlockableContentInfoArray/1/classicBuyPrice: missing required member"},
        {"/unlockableContentInfoArray/1/unlockableContentInstantiationType", removed,
         "/unlockableContentInfoArray/1/unlockableContentInstantiationType: missing required member"},
        {"/unlockableContentInfoArray/0/tabIcon", "",
         "/unlockableContentInfoArray/0/tabIcon: must not be empty"},
        {"/unlockableContentInfoArray/0/unlockableContentArray/1/contentToLoad", removed,
         "/unlockableContentInfoArray/0/unlockableContentArray/1/contentToLoad: missing required member"},
        {"/unlockableContentInfoArray/2/unlockableContentArray/0/claimType", removed,
         "/unlockableContentInfoArray/2/unlockableContentArray/0/claimType: missing required member"},
    };
    for (const auto& c : cases)
    {
        nlohmann::json file = ValidAssets();
        const nlohmann::json::json_pointer at(c.path);
        if (c.value.is_discarded())
        {
            // Splits the pointer into the enclosing object and its last part: /boatIcon erases
            // boatIcon from the root. Erasing by name works on objects, so a removed path has to
            // end in a member name and not in an array index. at() throws if the enclosing part
            // does not exist, which exposes a mistyped path.
            file.at(at.parent_pointer()).erase(at.back());
        }
        else
        {
            // Replaces the value in place. The member would be created if it were missing, so a
            // mistyped name here shows up as a missing error rather than a failed lookup.
            file[at] = c.value;
        }
        try
        {
            Load(file);
            ADD_FAILURE() << "no error for " << c.path << " = " << c.value.dump();
        }
        catch (const Engine::ContentError& error)
        {
            // The right side is a std::string, so this compares text and not addresses.
            EXPECT_EQ(error.what(), std::string("content/GameAssets.json: ") + c.message) << c.value.dump();
        }
    }
}

TEST_F(GameAssetsTest, ConfigValuesThatNameCatalogueEntriesMustExist)
{
    // The document stays valid in every row and the config alone varies. The two chest settings
    // belong together: both are -1, or both name an existing item. A type of 1 with an item of -1
    // is therefore refused.
    const struct
    {
        const char* what;
        std::function<void(GameConfig&)> set;
        const char* message; // null: accepted
    } cases[] = {
        {"no first chest skin",
         [](GameConfig& c) { c.ui.firstChestItemTypeIndex = c.ui.firstChestItemIndex = -1; }, nullptr},
        {"last item of the last type",
         [](GameConfig& c)
         {
             // The highest pair that exists, as there are types 0 to 2 with items 0 and 1.
             c.ui.firstChestItemTypeIndex = 2;
             c.ui.firstChestItemIndex = 1;
         },
         nullptr},
        {"item past the end",
         [](GameConfig& c)
         {
             c.ui.firstChestItemTypeIndex = 0;
             // One past the last item of a catalogue with two.
             c.ui.firstChestItemIndex = 2;
         },
         "/unlockableContentInfoArray: GameConfig ui.firstChestItemTypeIndex 0 and firstChestItemIndex 2 "
         "name no "
         "item (use -1 for both, or an existing item)"},
        {"only the type set", [](GameConfig& c) { c.ui.firstChestItemTypeIndex = 1; },
         "/unlockableContentInfoArray: GameConfig ui.firstChestItemTypeIndex 1 and firstChestItemIndex -1 "
         "name no "
         "item (use -1 for both, or an existing item)"},
        {"every level skipped on repeat", [](GameConfig& c) { c.meta.onBoardingGameLevelToSkipCount = 1; },
         "/gameLevels: GameConfig meta.onBoardingGameLevelToSkipCount is 1 but there are 1 levels (use 0 to "
         "0)"},
    };
    for (const auto& c : cases)
    {
        // Starts from the default config, so values that a row does not set are the defaults, such
        // as the -1 that the row with only a type leaves in the item.
        GameConfig config;
        c.set(config);
        try
        {
            Load(ValidAssets(), config);
            // Reached when loading raised no error, so it fails for the rows that expect a
            // message.
            EXPECT_EQ(c.message, nullptr) << c.what << ": accepted";
        }
        catch (const Engine::ContentError& error)
        {
            // Has to come before the comparison, because building a string from a null message is
            // undefined. ASSERT also leaves the test at once, so the remaining rows do not run
            // after such a failure.
            ASSERT_NE(c.message, nullptr) << c.what << ": " << error.what();
            EXPECT_EQ(error.what(), std::string("content/GameAssets.json: ") + c.message) << c.what;
        }
    }
}

TEST_F(GameAssetsTest, ShippedAssetsLoadAgainstTheShippedConfig)
{
    Engine::ContentFolder::SetOverride("");
    // The config is read first because the assets are validated against it. A theme or chest item
    // that the catalogue lacks would make the next line throw.
    const GameConfig config = GameConfig::LoadFromContent();
    const GameAssets assets = GameAssets::LoadFromContent(config);
    // Covers both loads, since the log was last cleared before the test began.
    EXPECT_EQ(WarningCount(), 0u);

    EXPECT_EQ(assets.boatIcon, "boat");
    ASSERT_GE(assets.themes.size(), 3u);
    std::set<std::string> names;
    for (const Orvane::ThemeProfile& theme : assets.themes)
    {
        names.insert(theme.name);
    }
    // The set drops repeated names, so it is as large as the list only when all of them differ.
    EXPECT_EQ(names.size(), assets.themes.size()) << "theme names are distinct";
    // Each theme is a look of its own, not a sky over the same sea and islands.
    for (std::size_t a = 0; a < assets.themes.size(); ++a)
    {
        // Starting at a + 1 compares each pair once and no theme with itself. Three themes give
        // the pairs 0-1, 0-2 and 1-2.
        for (std::size_t b = a + 1; b < assets.themes.size(); ++b)
        {
            const Orvane::ThemeProfile &one = assets.themes[a], &other = assets.themes[b];
            EXPECT_NE(one.water.nearColor, other.water.nearColor) << one.name << " / " << other.name;
            EXPECT_NE(one.islands.grass, other.islands.grass) << one.name << " / " << other.name;
            EXPECT_NE(one.light.color, other.light.color) << one.name << " / " << other.name;
        }
    }

    ASSERT_EQ(assets.unlockableContentInfoArray.size(), 3u);
    // A name the player reads on a card or a popup says which item it is, whatever its tab.
    std::set<std::string> itemNames;
    for (std::size_t type = 0; type < 3; ++type)
    {
        const Orvane::UnlockableContentInfo& info = assets.unlockableContentInfoArray[type];
        // The enum's number has to equal the position in the array, so a type can be used as an
        // index into it.
        EXPECT_EQ(static_cast<std::size_t>(info.unlockableContentType), type);
        EXPECT_GE(info.unlockableContentArray.size(), 8u);
        EXPECT_LE(info.unlockableContentArray.size(), 12u);
        EXPECT_EQ(info.unlockableContentArray[0].claimType, ClaimType::Shop) << "item 0 is the free starter";
        for (const Orvane::UnlockableContent& item : info.unlockableContentArray)
        {
            EXPECT_EQ(item.unlockableContentType, info.unlockableContentType);
            EXPECT_FALSE(item.name.empty() || item.icon.empty() || item.contentToLoad.empty()) << item.name;
            // insert reports false in second when the name is already there. The set is declared
            // outside the loop over types, so a name used in two different catalogues is found as
            // well.
            EXPECT_TRUE(itemNames.insert(item.name).second) << "two items are called " << item.name;
        }
    }
    // The chest room's fixed first skin must exist in the catalogue.
    const auto firstType = static_cast<std::size_t>(config.ui.firstChestItemTypeIndex);
    // A -1 in the config turns into a huge number in this cast and fails the checks below, so the
    // shipped config has to name a real item.
    const auto firstIndex = static_cast<std::size_t>(config.ui.firstChestItemIndex);
    // ASSERT and not EXPECT, because the next line indexes the array with this value.
    ASSERT_LT(firstType, assets.unlockableContentInfoArray.size());
    EXPECT_LT(firstIndex, assets.unlockableContentInfoArray[firstType].unlockableContentArray.size());
}

} // namespace
