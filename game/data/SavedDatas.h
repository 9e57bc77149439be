#pragma once
// The record kept in the save file. Field order is the order of the members in the file's JSON text,
// and the field names are the JSON member names: renaming a field breaks every existing save.
//
//   Orvane::SavedDatas data;             // a raw default record: empty ownership list
//   data.UpdateSaveDatas(contentTypes);  // one ownership entry per content type, name never empty

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane
{

/// One content type's ownership: the equipped item and the owned items, as catalogue indices.
struct UnlockableContentData
{
    std::int32_t currentUnlockableContentID = 0;
    /// Owned indices in the order they were unlocked; item 0 is owned from the start.
    std::vector<std::int32_t> unlockedContentList{0};

    friend bool operator==(const UnlockableContentData&, const UnlockableContentData&) = default;
};

/// One chest of a chest room being visited: what it holds and whether it was opened.
struct SavedChest
{
    /// What the chest holds: 1 a skin, 2 coins (the chest room's reward kinds).
    std::int32_t rewardType = 2;
    std::int32_t coins = 0;
    /// The skin of a skin chest, as (content type, catalogue index); -1 for a coin chest.
    std::int32_t skinType = -1;
    std::int32_t skinIndex = -1;
    bool best = false;
    /// Opened and its reward given (coins credited, skin claimed).
    bool opened = false;

    friend bool operator==(const SavedChest&, const SavedChest&) = default;
};

/// A chest room left before its keys were spent: the deal, what was opened and the keys left, so that
/// the next launch opens the same room again and nothing the player held is lost.
struct ChestRoomSave
{
    /// Keys not yet spent in this visit.
    std::int32_t remainingKeys = 3;
    /// Keys spent in this visit (three more are offered once, after the first three).
    std::int32_t usedKeys = 0;
    /// The chests in grid order.
    std::vector<SavedChest> chests;

    friend bool operator==(const ChestRoomSave&, const ChestRoomSave&) = default;
};

/// The best stars won on one level.
struct SavedLevelStars
{
    /// The level's key: its file's name without folder or extension ("level_07").
    std::string level;
    /// 1 to 3; 0 when the level was never won with stars.
    std::int32_t stars = 0;

    friend bool operator==(const SavedLevelStars&, const SavedLevelStars&) = default;
};

/// Everything the player owns and has reached.
struct SavedDatas
{
    std::uint32_t lastApplicationLaunchTime = 0; ///< UTC seconds
    std::uint32_t consecutiveDaysLaunches = 0;
    std::uint32_t lastApplicationQuitTime = 0;    ///< UTC seconds
    std::uint32_t firstApplicationLaunchTime = 0; ///< UTC seconds; 0 = not yet recorded
    std::uint32_t sessionCount = 0;
    bool noAds = false;
    bool subscribed = false;
    std::uint32_t lifeTimeCollect = 0;
    std::int32_t rateboxShown = 0;
    bool fakeRVRetryUsed = false;
    bool fakeRVclaimMultiplierUsed = false;
    std::string playerName = "PLAYER";
    std::uint64_t softCurrency = 0;
    std::uint64_t hardCurrency = 0;
    std::int32_t keyCount = 0;
    float levelGiftProgression = 0.0f; ///< item unlock gauge, 0 to 1
    bool haveGotFirstChestSkin = false;
    std::uint32_t lastDailyGiftDate = 0; ///< UTC seconds
    std::int32_t levelProgression = 0;
    std::int32_t postGameLevelDoneCount = 0;
    std::int32_t totalLevelDoneCount = 0;
    bool haveCompleteTutorial = false;
    /// Entry i is the ownership of content type i; may hold more entries than there are types.
    std::vector<UnlockableContentData> unlockableContentDataList;

    // Written only while they hold something, after the members above: a file without them reads as
    // nothing pending, and older readers ignore them.
    /// Coins of the last won level that the win panel has not yet credited; paid plainly at the next
    /// launch when the player left before collecting.
    std::int32_t pendingLevelCoins = 0;
    /// The chest room being visited, if any.
    std::optional<ChestRoomSave> chestRoom;
    /// The best stars of each level won, in the order first won; one entry per level.
    std::vector<SavedLevelStars> levelStars;

    /// Mends a loaded record: a name that is never empty, at least `contentTypeCount` ownership entries,
    /// and item 0 owned wherever nothing is. Entries beyond `contentTypeCount` are kept.
    void UpdateSaveDatas(std::size_t contentTypeCount);

    /// Brings values that a hand-edited or damaged file may hold back into the ranges the game keeps
    /// them in: keys 0 to 3, counters not negative, the gauge 0 to 1, owned indices that name an item
    /// (`itemCounts[type]`; 0 or a missing entry means the size is not known) and appear once, an
    /// equipped item that is owned, a chest room the game could have dealt, stars 0 to 3 once per named
    /// level. Returns one line per change.
    std::vector<std::string> ClampToRanges(const std::vector<std::size_t>& itemCounts);

    friend bool operator==(const SavedDatas&, const SavedDatas&) = default;
};

} // namespace Orvane
