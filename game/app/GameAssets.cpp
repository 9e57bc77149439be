/*
 * Builds the game's levels, themes and item catalogues from a JSON document, and picks the theme
 * that suits the player's progress. FromDocument walks the document in that order and hands each
 * element to a small reader function that fills one struct. Rules that span several values, or
 * that tie the content to GameConfig, are checked here and reported through the reader's Fail
 * under the key concerned. Later code finds catalogues and items by position, so the order in the
 * document carries meaning.
 */
#include "game/app/GameAssets.h"

#include "engine/content/JsonReader.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace Orvane
{
namespace
{
// The position counts here: TypeName looks names up by index, and the table's size is the number
// of catalogues FromDocument demands. A new type needs its row at the place of its value.
constexpr std::array<Engine::EnumName<UnlockableContentType>, 3> kTypeNames = {{
    {"TYPE1", UnlockableContentType::TYPE1},
    {"TYPE2", UnlockableContentType::TYPE2},
    {"TYPE3", UnlockableContentType::TYPE3},
}};

// The spellings the content uses; a new enumerator needs a row here before content can name it.
constexpr std::array<Engine::EnumName<UnlockableContentInstantiationType>, 3> kInstantiationNames = {{
    {"ON_CHARACTER", UnlockableContentInstantiationType::ON_CHARACTER},
    {"FREE_ITEM", UnlockableContentInstantiationType::FREE_ITEM},
    {"FX", UnlockableContentInstantiationType::FX},
}};

// COUNT is the number of claim types, not one an item can have.
constexpr std::array<Engine::EnumName<ClaimType>, 6> kClaimNames = {{
    {"Shop", ClaimType::Shop},
    {"RV", ClaimType::RV},
    {"Tournament", ClaimType::Tournament},
    {"Mission", ClaimType::Mission},
    {"Premium", ClaimType::Premium},
    {"VIP", ClaimType::VIP},
}};

// Beyond this the fog would start past anything the cameras see.
constexpr float kMaxFogDistance = 10000.0f;
// Leaves headroom in 32 bits: even two such prices added together, 2,000,000,000, stay below the
// limit of 2,147,483,647.
constexpr std::int32_t kMaxPrice = 1'000'000'000;

// Formats a number for an error message in its shortest exact form: 12.5 gives "12.5", where
// std::to_string would give "12.500000".
std::string ShortText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text is cut at result.ptr.
    return std::string(buffer, result.ptr);
}

// Index 1 gives "TYPE2"; an index past the table, such as 7, gives "7", so a message about a
// surplus catalogue can still be written.
std::string TypeName(std::size_t index)
{
    return index < kTypeNames.size() ? std::string(kTypeNames[index].name) : std::to_string(index);
}

LevelEntry ReadLevel(Engine::JsonReader& reader)
{
    LevelEntry level;
    reader.RequireText("name", level.name);
    reader.RequireText("templatePath", level.templatePath);
    return level;
}

// Reads one theme. The name and both fog distances are required, the distances even when enableFog
// is off; colours go through Read and are optional.
ThemeProfile ReadTheme(Engine::JsonReader& reader)
{
    ThemeProfile theme;
    reader.RequireText("name", theme.name);
    Engine::JsonReader sky = reader.Object("skybox");
    sky.Read("name", theme.skybox.name);
    sky.Read("top", theme.skybox.top);
    sky.Read("horizon", theme.skybox.horizon);
    sky.Read("bottom", theme.skybox.bottom);
    reader.Read("enableFog", theme.enableFog);
    reader.Read("fogColor", theme.fogColor);
    reader.RequireInRange("fogStart", theme.fogStart, 0.0f, kMaxFogDistance);
    reader.RequireInRange("fogEnd", theme.fogEnd, 0.0f, kMaxFogDistance);
    // The fog ramps over fogEnd - fogStart; an empty or inverted ramp divides by zero when drawn.
    if (!(theme.fogEnd > theme.fogStart))
    {
        // The test is written as a negated "greater than", so equal distances fail as well: 50 to
        // 50 is refused, 50 to 51 passes.
        reader.Fail("fogEnd", "must be greater than fogStart (" + ShortText(theme.fogStart) + ")");
    }
    // Water, islands and light are optional sections; a theme without one keeps the values
    // ThemeProfile starts with.
    if (reader.Has("water"))
    {
        Engine::JsonReader water = reader.Object("water");
        water.Read("nearColor", theme.water.nearColor);
        water.Read("deepColor", theme.water.deepColor);
        water.Read("highlightColor", theme.water.highlightColor);
        water.ReadInRange("highlightStrength", theme.water.highlightStrength, 0.0f, 1.0f);
    }
    if (reader.Has("islands"))
    {
        Engine::JsonReader islands = reader.Object("islands");
        islands.Read("grass", theme.islands.grass);
        islands.Read("sand", theme.islands.sand);
        islands.Read("rock", theme.islands.rock);
        islands.Read("foliage", theme.islands.foliage);
        islands.Read("buildings", theme.islands.buildings);
        islands.Read("shallows", theme.islands.shallows);
        islands.Read("surf", theme.islands.surf);
    }
    if (reader.Has("light"))
    {
        Engine::JsonReader light = reader.Object("light");
        // A sun at or below the horizon lights nothing that the cameras look down on.
        light.ReadInRange("sunDirection", theme.light.direction, -1.0f, 1.0f);
        // The range check above lets each component be anything from -1 to 1, so the height needs
        // a test of its own: y = 0.05 passes the first and fails here. The vector is not
        // normalised here.
        if (theme.light.direction.y < 0.1f)
        {
            light.Fail("sunDirection",
                       "must point up (y at least 0.1), the sun lights the islands from above");
        }
        light.Read("sunColor", theme.light.color);
        light.Read("ambient", theme.light.ambient);
    }
    return theme;
}

// Content names for the hull patterns. A look that names none keeps the pattern HullLook starts
// with.
constexpr std::array<Engine::EnumName<HullPattern>, 5> kHullPatternNames = {{
    {"Plain", HullPattern::Plain},
    {"TwinStripes", HullPattern::TwinStripes},
    {"Camo", HullPattern::Camo},
    {"Tiger", HullPattern::Tiger},
    {"Checker", HullPattern::Checker},
}};

constexpr std::array<Engine::EnumName<HatStyle>, 6> kHatNames = {{
    {"None", HatStyle::None},
    {"Cap", HatStyle::Cap},
    {"Bucket", HatStyle::Bucket},
    {"Captain", HatStyle::Captain},
    {"Helmet", HatStyle::Helmet},
    {"Pirate", HatStyle::Pirate},
}};

// A trail thicker than this hides the boat behind its own sparkles.
constexpr float kMaxSparkleRate = 120.0f;

// Starts from a default HullLook and overwrites only what the content gives, so a skin can change
// a single colour. The outfit and trail readers below work the same way.
HullLook ReadHullLook(Engine::JsonReader& reader)
{
    HullLook look;
    reader.Read("sides", look.sides);
    reader.Read("waterline", look.waterline);
    reader.Read("stripe", look.stripe);
    reader.Read("bottom", look.bottom);
    reader.Read("rim", look.rim);
    reader.Read("deck", look.deck);
    reader.ReadEnum("pattern", look.pattern, kHullPatternNames);
    reader.Read("patternColor", look.patternColor);
    return look;
}

OutfitLook ReadOutfitLook(Engine::JsonReader& reader)
{
    OutfitLook look;
    reader.Read("vest", look.vest);
    reader.Read("vestTrim", look.vestTrim);
    reader.Read("vestBand", look.vestBand);
    reader.ReadEnum("hat", look.hat, kHatNames);
    reader.Read("hatColor", look.hatColor);
    reader.Read("hatTrim", look.hatTrim);
    return look;
}

TrailLook ReadTrailLook(Engine::JsonReader& reader)
{
    TrailLook look;
    reader.Read("foam", look.foam);
    reader.Read("churn", look.churn);
    reader.Read("sparkle", look.sparkle);
    reader.Read("sparkleAlt", look.sparkleAlt);
    reader.ReadInRange("sparkleRate", look.sparkleRate, 0.0f, kMaxSparkleRate);
    // The rate may be 0, but the size has a floor above zero, so a sparkle that is emitted has
    // some extent.
    reader.ReadInRange("sparkleSize", look.sparkleSize, 0.02f, 1.0f);
    return look;
}

/// The item's look, of its type's kind; every member is optional and defaults to the original look.
SkinLook ReadLook(Engine::JsonReader& item, UnlockableContentType type)
{
    Engine::JsonReader reader = item.Object("look");
    // The type decides which reader runs and so which alternative SkinLook holds; code that uses
    // the look must expect the kind that matches the item's type.
    switch (type)
    {
    case UnlockableContentType::TYPE1:
        return ReadHullLook(reader);
    case UnlockableContentType::TYPE2:
        return ReadOutfitLook(reader);
    case UnlockableContentType::TYPE3:
        return ReadTrailLook(reader);
    }
    // Reached only when the value is none of the three enumerators; the look is then empty.
    return std::monostate{};
}

UnlockableContent ReadItem(Engine::JsonReader& reader, UnlockableContentType type)
{
    UnlockableContent item;
    // The type comes from the enclosing catalogue and not from the item's own JSON, so an item
    // cannot disagree with the list it stands in.
    item.unlockableContentType = type;
    reader.RequireEnum("claimType", item.claimType, kClaimNames);
    reader.RequireText("icon", item.icon);
    reader.RequireText("contentToLoad", item.contentToLoad);
    reader.RequireText("name", item.name);
    item.look = ReadLook(reader, type);
    return item;
}

// Reads one catalogue; index is its position in the document's list and must equal the numeric
// value of its type.
UnlockableContentInfo ReadCatalogue(Engine::JsonReader& reader, std::size_t index)
{
    UnlockableContentInfo info;
    // Read first, because the order check and the choice of look for each item depend on it.
    reader.RequireEnum("unlockableContentType", info.unlockableContentType, kTypeNames);
    if (static_cast<std::size_t>(info.unlockableContentType) != index)
    {
        // Code everywhere indexes the catalogue list by type, so the order is not a matter of taste.
        reader.Fail("unlockableContentType",
                    "catalogue " + std::to_string(index) + " must describe " + TypeName(index) + ", not " +
                        TypeName(static_cast<std::size_t>(info.unlockableContentType)));
    }
    reader.RequireEnum("unlockableContentInstantiationType", info.unlockableContentInstantiationType,
                       kInstantiationNames);
    // Both prices start at 1, so content cannot offer a purchase for nothing.
    reader.RequireInRange("firstBuyPrice", info.firstBuyPrice, 1, kMaxPrice);
    reader.RequireInRange("classicBuyPrice", info.classicBuyPrice, 1, kMaxPrice);
    reader.RequireText("tabIcon", info.tabIcon);
    // Items keep the document's order, and their position is the index that firstChestItemIndex
    // refers to. Moving an item in the content therefore changes what such an index means.
    reader.ForEach("unlockableContentArray", [&](Engine::JsonReader& item, std::size_t)
                   { info.unlockableContentArray.push_back(ReadItem(item, info.unlockableContentType)); });
    if (info.unlockableContentArray.empty())
    {
        reader.Fail("unlockableContentArray",
                    "a catalogue needs at least one item (item 0 is owned from the start)");
    }
    return info;
}
// The first chest room's fixed skin: none (both -1) or an item of the catalogue.
void CheckFirstChestItem(Engine::JsonReader& root, const GameConfig& config,
                         const std::vector<UnlockableContentInfo>& catalogues)
{
    const std::int32_t type = config.ui.firstChestItemTypeIndex;
    const std::int32_t index = config.ui.firstChestItemIndex;
    // Only the pair means "none": a type of -1 with an index of 2 goes on to the check below and
    // fails.
    if (type == -1 && index == -1)
    {
        return;
    }
    // The sign tests come before the casts, since -1 as std::size_t would be a huge number, and
    // the type is proved valid before it indexes the catalogues. If catalogue 1 holds 4 items,
    // type 1 with index 3 exists and index 4 does not.
    const bool exists = type >= 0 && static_cast<std::size_t>(type) < catalogues.size() && index >= 0 &&
                        static_cast<std::size_t>(index) <
                            catalogues[static_cast<std::size_t>(type)].unlockableContentArray.size();
    if (!exists)
    {
        root.Fail("unlockableContentInfoArray", "GameConfig ui.firstChestItemTypeIndex " +
                                                    std::to_string(type) + " and firstChestItemIndex " +
                                                    std::to_string(index) +
                                                    " name no item (use -1 for both, or an existing item)");
    }
}
} // namespace

// Gives the configured theme, or the one reached by progress when selectedTheme is -1. The
// reference points into this object's themes, so it lasts only as long as that list is unchanged.
const ThemeProfile& GameAssets::theme(const GameConfig& config, std::int32_t totalLevelDoneCount) const
{
    const std::int32_t selected = config.theme.selectedTheme;
    if (selected != -1)
    {
        // Checked again although FromDocument checks it too, because the config passed here may
        // differ from the one used at loading.
        if (selected < 0 || static_cast<std::size_t>(selected) >= themes.size())
        {
            throw std::out_of_range("GameAssets - no theme " + std::to_string(selected));
        }
        return themes[static_cast<std::size_t>(selected)];
    }
    // Also protects what follows: front() needs an element, and the remainder below would divide
    // by zero.
    if (themes.empty())
    {
        throw std::out_of_range("GameAssets - no themes");
    }
    const std::int64_t levelsPerTheme = config.theme.levelCountBeforeNewTheme;
    // A count of 0 keeps the first theme for good and keeps the zero out of the division.
    if (levelsPerTheme == 0)
    {
        return themes.front();
    }
    // 64-bit so that INT32_MIN / -1 cannot overflow; C++ division and % truncate toward zero, so a
    // negative count (or a negative levelsPerTheme) yields a negative index, which falls back to 0.
    const std::int64_t index = (static_cast<std::int64_t>(totalLevelDoneCount) / levelsPerTheme) %
                               static_cast<std::int64_t>(themes.size());
    // With 5 levels per theme and 3 themes, 12 levels done give 12 / 5 = 2, the third theme; 15
    // give 3 % 3 = 0, the first again.
    return themes[index < 0 ? 0 : static_cast<std::size_t>(index)];
}

// Only fetches the file; the checks live in FromDocument, so a document obtained another way
// passes through the same ones.
GameAssets GameAssets::LoadFromContent(const GameConfig& config, const std::string& relativePath)
{
    return FromDocument(config, Engine::LoadJsonFile(relativePath));
}

// Each list is complete before config indices are compared with its size, so the checks must stay
// behind the loops that fill the lists.
GameAssets GameAssets::FromDocument(const GameConfig& config, const Engine::ContentDocument& document)
{
    GameAssets assets;
    Engine::JsonReader root(document);
    root.ForEach("gameLevels", [&](Engine::JsonReader& level, std::size_t)
                 { assets.gameLevels.push_back(ReadLevel(level)); });
    if (assets.gameLevels.empty())
    {
        root.Fail("gameLevels", "at least one level is needed");
    }
    const std::int32_t skipped = config.meta.onBoardingGameLevelToSkipCount;
    // With 10 levels, skipping 9 leaves one to repeat and skipping 10 is refused. A negative count
    // becomes a huge number in the cast and is refused as well.
    if (static_cast<std::size_t>(skipped) >= assets.gameLevels.size())
    {
        // The repeating list would be empty.
        root.Fail("gameLevels", "GameConfig meta.onBoardingGameLevelToSkipCount is " +
                                    std::to_string(skipped) + " but there are " +
                                    std::to_string(assets.gameLevels.size()) + " levels (use 0 to " +
                                    std::to_string(assets.gameLevels.size() - 1) + ")");
    }
    root.RequireText("boatIcon", assets.boatIcon);

    root.ForEach("themes",
                 [&](Engine::JsonReader& theme, std::size_t) { assets.themes.push_back(ReadTheme(theme)); });
    if (assets.themes.empty())
    {
        root.Fail("themes", "at least one theme is needed");
    }
    const std::int32_t selected = config.theme.selectedTheme;
    // The same range theme() accepts, tested at loading so that a wrong index shows up before a
    // theme is first asked for.
    if (selected != -1 && (selected < 0 || static_cast<std::size_t>(selected) >= assets.themes.size()))
    {
        root.Fail("themes", "GameConfig theme.selectedTheme is " + std::to_string(selected) +
                                " but there are " + std::to_string(assets.themes.size()) +
                                " themes (use -1 or 0 to " + std::to_string(assets.themes.size() - 1) + ")");
    }

    const std::size_t catalogueCount = root.Array("unlockableContentInfoArray").Size();
    // The check in ReadCatalogue sees one catalogue at a time and cannot notice an absent one: a
    // list of TYPE1 and TYPE2 alone would pass it. Only the count reveals that TYPE3 is lacking.
    if (catalogueCount != kTypeNames.size())
    {
        root.Fail("unlockableContentInfoArray", "expected one catalogue per content type (" +
                                                    std::to_string(kTypeNames.size()) + "), found " +
                                                    std::to_string(catalogueCount));
    }
    // Passes the position along, which ReadCatalogue compares with the catalogue's type.
    root.ForEach("unlockableContentInfoArray", [&](Engine::JsonReader& catalogue, std::size_t index)
                 { assets.unlockableContentInfoArray.push_back(ReadCatalogue(catalogue, index)); });
    // Comes last because it looks up an item across the finished catalogues.
    CheckFirstChestItem(root, config, assets.unlockableContentInfoArray);
    return assets;
}

} // namespace Orvane
