#pragma once
// The saved record's members, listed once: each entry pairs the JSON member name with its field. The
// save writer, the save reader and the save tests walk these tables, so a field added to SavedDatas and
// here is written, read and tested with nothing else to change.
//
//   std::apply([&](const auto&... member) { (Visit(member.name, data.*member.field), ...); },
//              Orvane::kSavedDatasMembers);

#include "game/data/SavedDatas.h"

#include <string_view>
#include <tuple>

namespace Orvane
{

/// One member of a saved record: its JSON name and the field that holds it.
template <class Record, class T> struct SavedMember
{
    /// The member's name in the file; renaming it breaks every existing save.
    std::string_view name;
    /// The field of `Record` that holds the value.
    T Record::*field;
};

/// A table entry for `field` named `name`.
template <class Record, class T>
constexpr SavedMember<Record, T> Member(std::string_view name, T Record::*field)
{
    return {name, field};
}

/// The members of one ownership entry, in file order.
inline constexpr auto kUnlockableContentDataMembers = std::tuple{
    Member("currentUnlockableContentID", &UnlockableContentData::currentUnlockableContentID),
    Member("unlockedContentList", &UnlockableContentData::unlockedContentList),
};

/// The members of the saved record, in file order (which is SavedDatas' field order).
inline constexpr auto kSavedDatasMembers = std::tuple{
    Member("lastApplicationLaunchTime", &SavedDatas::lastApplicationLaunchTime),
    Member("consecutiveDaysLaunches", &SavedDatas::consecutiveDaysLaunches),
    Member("lastApplicationQuitTime", &SavedDatas::lastApplicationQuitTime),
    Member("firstApplicationLaunchTime", &SavedDatas::firstApplicationLaunchTime),
    Member("sessionCount", &SavedDatas::sessionCount),
    Member("noAds", &SavedDatas::noAds),
    Member("subscribed", &SavedDatas::subscribed),
    Member("lifeTimeCollect", &SavedDatas::lifeTimeCollect),
    Member("rateboxShown", &SavedDatas::rateboxShown),
    Member("fakeRVRetryUsed", &SavedDatas::fakeRVRetryUsed),
    Member("fakeRVclaimMultiplierUsed", &SavedDatas::fakeRVclaimMultiplierUsed),
    Member("playerName", &SavedDatas::playerName),
    Member("softCurrency", &SavedDatas::softCurrency),
    Member("hardCurrency", &SavedDatas::hardCurrency),
    Member("keyCount", &SavedDatas::keyCount),
    Member("levelGiftProgression", &SavedDatas::levelGiftProgression),
    Member("haveGotFirstChestSkin", &SavedDatas::haveGotFirstChestSkin),
    Member("lastDailyGiftDate", &SavedDatas::lastDailyGiftDate),
    Member("levelProgression", &SavedDatas::levelProgression),
    Member("postGameLevelDoneCount", &SavedDatas::postGameLevelDoneCount),
    Member("totalLevelDoneCount", &SavedDatas::totalLevelDoneCount),
    Member("haveCompleteTutorial", &SavedDatas::haveCompleteTutorial),
    Member("unlockableContentDataList", &SavedDatas::unlockableContentDataList),
};

/// The members written only while they differ from their defaults, after the others.
inline constexpr auto kSavedDatasOptionalMembers = std::tuple{
    Member("pendingLevelCoins", &SavedDatas::pendingLevelCoins),
    Member("chestRoom", &SavedDatas::chestRoom),
    Member("levelStars", &SavedDatas::levelStars),
};

/// The members of a saved chest room, in file order.
inline constexpr auto kChestRoomSaveMembers = std::tuple{
    Member("remainingKeys", &ChestRoomSave::remainingKeys),
    Member("usedKeys", &ChestRoomSave::usedKeys),
    Member("chests", &ChestRoomSave::chests),
};

/// The members of one saved chest, in file order.
inline constexpr auto kSavedChestMembers = std::tuple{
    Member("rewardType", &SavedChest::rewardType),
    Member("coins", &SavedChest::coins),
    Member("skinType", &SavedChest::skinType),
    Member("skinIndex", &SavedChest::skinIndex),
    Member("best", &SavedChest::best),
    Member("opened", &SavedChest::opened),
};

/// The members of one level's best stars, in file order.
inline constexpr auto kSavedLevelStarsMembers = std::tuple{
    Member("level", &SavedLevelStars::level),
    Member("stars", &SavedLevelStars::stars),
};

} // namespace Orvane
