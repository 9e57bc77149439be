#pragma once
// The asset catalogue: levels, the home-boat icon, scene themes and the skin catalogue, loaded from
// content/GameAssets.json and read-only afterwards.
//
//   GameAssets assets = GameAssets::LoadFromContent(config);       // validated against the config
//   const ThemeProfile& look = assets.theme(config, saved.totalLevelDoneCount);

#include "game/app/GameConfig.h"
#include "game/app/ThemeProfile.h"
#include "game/data/UnlockableContent.h"

#include "engine/content/ContentFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

/// One authored level, in play order.
struct LevelEntry
{
    /// The level's name.
    std::string name;
    /// The level template to build it from, relative to the content folder.
    std::string templatePath;
};

/// The game's asset catalogue.
class GameAssets
{
public:
    /// The authored levels in play order.
    std::vector<LevelEntry> gameLevels;
    /// Sprite name of the icon that follows the home boat.
    std::string boatIcon;
    /// The scene looks; never empty once loaded.
    std::vector<ThemeProfile> themes;
    /// The skin catalogue: entry i describes UnlockableContentType i, one entry per type.
    std::vector<UnlockableContentInfo> unlockableContentInfoArray;

    /// The authored levels (gameLevels).
    const std::vector<LevelEntry>& levels() const { return gameLevels; }

    /// The theme to use now: theme.selectedTheme when it is not -1, else
    /// (totalLevelDoneCount / levelCountBeforeNewTheme) % themes.size() with truncating division.
    /// A levelCountBeforeNewTheme of 0, or a negative result (negative counts), gives theme 0.
    /// Throws std::out_of_range when `config` names a theme that does not exist or there are none.
    const ThemeProfile& theme(const GameConfig& config, std::int32_t totalLevelDoneCount) const;

    /// Reads `relativePath` in the content folder and checks it against `config`: at least one level,
    /// each with a name and a template path, fewer levels skipped on repeat than there are, at least one
    /// theme, theme.selectedTheme -1 or an existing theme, fog distances in [0, 10000] with fogEnd beyond
    /// fogStart, one catalogue per content type in type order with prices in [1, 10^9] and at least one
    /// item, and the first chest skin none or an existing item. Items take their catalogue's type and an
    /// optional `look` of their type's kind (SkinLook.h: colours, a known pattern or hat, sparkle rate
    /// 0..120 and size 0.02..1; what it leaves out is the original look). Every
    /// member is required except a theme's skybox, enableFog and fogColor. Any fault throws
    /// Engine::ContentError naming the file, the member and the reason.
    static GameAssets LoadFromContent(const GameConfig& config,
                                      const std::string& relativePath = "GameAssets.json");
    /// The same from a parsed document.
    static GameAssets FromDocument(const GameConfig& config, const Engine::ContentDocument& document);
};

} // namespace Orvane
