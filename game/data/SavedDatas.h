#pragma once
// The record kept in the save file. Field order is the order of the members in the file's JSON text,
// and the field names are the JSON member names: renaming a field breaks every existing save.
//
//   Orvane::SavedDatas data;             // a raw default record: empty ownership list
//   data.UpdateSaveDatas(contentTypes);  // one ownership entry per content type, name never empty

#include <cstddef>
#include <cstdint>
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

    /// Mends a loaded record: a name that is never empty, at least `contentTypeCount` ownership entries,
    /// and item 0 owned wherever nothing is. Entries beyond `contentTypeCount` are kept.
    void UpdateSaveDatas(std::size_t contentTypeCount);

    friend bool operator==(const SavedDatas&, const SavedDatas&) = default;
};

} // namespace Orvane
