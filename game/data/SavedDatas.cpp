/*
 * Brings a loaded SavedDatas record into a state the game can play from. ClampToRanges mends or
 * drops values that are out of range and returns a note for what it corrects, and UpdateSaveDatas
 * then fills in what is missing, without notes. LoadSaveFile calls the first before it writes the
 * record back, and the second at the end of every load, also when only defaults are left. The
 * chest room is judged as a whole and dropped on any fault, while lists are mended entry by entry.
 */
#include "game/data/SavedDatas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane
{
namespace
{
/// The most keys the player holds; three open the chest room.
constexpr std::int32_t kMaxKeys = 3;
/// A win earns one to three stars.
constexpr std::int32_t kMaxStars = 3;
/// A room gives three keys, and three more once.
constexpr std::int32_t kMaxChestRoomKeysUsed = 6;

/// Clamps `value` into [low, high], noting the change under `name`.
void Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, const char* name,
           std::vector<std::string>& notes)
{
    // A value already in range, bounds included, leaves no note. A keyCount of 5 becomes 3 and is
    // noted as "keyCount 5 out of range, set to 3".
    const std::int32_t clamped = std::clamp(value, low, high);
    if (clamped != value)
    {
        notes.push_back(std::string(name) + " " + std::to_string(value) + " out of range, set to " +
                        std::to_string(clamped));
        value = clamped;
    }
}

bool NamesAnItem(std::int32_t id, std::size_t type, const std::vector<std::size_t>& itemCounts)
{
    if (id < 0)
    {
        return false;
    }
    // A type beyond the list, or one with a count of 0, has an unknown size, and then any id from
    // 0 up is accepted. With a count of 5 the valid ids are 0 to 4.
    const std::size_t count = type < itemCounts.size() ? itemCounts[type] : 0;
    return count == 0 || static_cast<std::size_t>(id) < count;
}

/// Why the game could not have dealt `room`, or empty when it could have.
std::string RoomFault(const ChestRoomSave& room, const std::vector<std::size_t>& itemCounts)
{
    if (room.remainingKeys < 0 || room.remainingKeys > kMaxKeys || room.usedKeys < 0 ||
        room.usedKeys > kMaxChestRoomKeysUsed)
    {
        return "keys out of range";
    }
    int best = 0;
    for (const SavedChest& chest : room.chests)
    {
        // Counted over all chests, because a room needs exactly one best chest: none or two are
        // refused after the loop.
        best += chest.best ? 1 : 0;
        if (chest.rewardType == 2)
        {
            if (chest.coins < 0)
            {
                return "a chest with negative coins";
            }
        }
        else if (chest.rewardType == 1)
        {
            // The sign is tested first because a negative type cast to an unsigned index would
            // become huge. The last test is needed since NamesAnItem accepts a type it has no
            // count for: with 3 catalogues, type 3 is refused here. With no counts at all, only
            // negative numbers are refused.
            if (chest.skinType < 0 ||
                !NamesAnItem(chest.skinIndex, static_cast<std::size_t>(chest.skinType), itemCounts) ||
                (!itemCounts.empty() && static_cast<std::size_t>(chest.skinType) >= itemCounts.size()))
            {
                return "a chest with a skin that does not exist";
            }
        }
        else
        {
            return "a chest of unknown kind";
        }
    }
    if (room.chests.empty() || best != 1)
    {
        return "not one best chest";
    }
    return {};
}
} // namespace

// Only adds and never removes, so entries beyond contentTypeCount are kept, and a second call
// changes nothing.
void SavedDatas::UpdateSaveDatas(std::size_t contentTypeCount)
{
    if (playerName.empty())
    {
        playerName = "PLAYER";
    }
    // A save written for a smaller catalogue gains the new types with item 0 owned and equipped.
    while (unlockableContentDataList.size() < contentTypeCount)
    {
        unlockableContentDataList.emplace_back();
    }
    for (UnlockableContentData& entry : unlockableContentDataList)
    {
        // Covers both the entries just added and loaded ones whose list came out empty, so every
        // type owns at least one item afterwards.
        if (entry.unlockedContentList.empty())
        {
            entry.unlockedContentList = {0};
        }
    }
}

std::vector<std::string> SavedDatas::ClampToRanges(const std::vector<std::size_t>& itemCounts)
{
    std::vector<std::string> notes;
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    Clamp(keyCount, 0, kMaxKeys, "keyCount", notes);
    // One below the largest value, so that the next won level still counts up without overflowing.
    Clamp(levelProgression, 0, kIntMax - 1, "levelProgression", notes);
    Clamp(postGameLevelDoneCount, 0, kIntMax - 1, "postGameLevelDoneCount", notes);
    Clamp(totalLevelDoneCount, 0, kIntMax - 1, "totalLevelDoneCount", notes);
    Clamp(rateboxShown, 0, kIntMax - 1, "rateboxShown", notes);
    // Only a negative value can change here, since the upper bound is the largest the type can
    // hold.
    Clamp(pendingLevelCoins, 0, kIntMax, "pendingLevelCoins", notes);
    // Written as a negated range test so that NaN, for which every comparison is false, also
    // enters the branch. It needs its own case below because std::clamp would hand NaN back: NaN
    // becomes 0 and 1.7 becomes 1.
    if (!(levelGiftProgression >= 0.0f && levelGiftProgression <= 1.0f))
    {
        const float clamped =
            std::isnan(levelGiftProgression) ? 0.0f : std::clamp(levelGiftProgression, 0.0f, 1.0f);
        notes.push_back("levelGiftProgression " + std::to_string(levelGiftProgression) +
                        " out of range, set to " + std::to_string(clamped));
        levelGiftProgression = clamped;
    }

    for (std::size_t type = 0; type < unlockableContentDataList.size(); ++type)
    {
        UnlockableContentData& entry = unlockableContentDataList[type];
        const std::string name = "unlockableContentDataList[" + std::to_string(type) + "]";
        // Built apart in the order of first appearance. With a catalogue of 5, the list 2, 2, 9,
        // -1 ends as just 2, with one note for each id left out.
        std::vector<std::int32_t> kept;
        for (const std::int32_t id : entry.unlockedContentList)
        {
            if (!NamesAnItem(id, type, itemCounts))
            {
                notes.push_back(name + ": owned item " + std::to_string(id) + " does not exist, dropped");
            }
            else if (std::find(kept.begin(), kept.end(), id) != kept.end())
            {
                notes.push_back(name + ": owned item " + std::to_string(id) + " listed twice, kept once");
            }
            else
            {
                kept.push_back(id);
            }
        }
        if (kept.empty())
        {
            kept = {0}; // item 0 is every player's from the start
        }
        entry.unlockedContentList = std::move(kept);
        const auto& owned = entry.unlockedContentList;
        // Checked against the mended list, so an equipped item that was just dropped as
        // non-existent is replaced too.
        if (std::find(owned.begin(), owned.end(), entry.currentUnlockableContentID) == owned.end())
        {
            // Item 0 is preferred when owned, otherwise the first owned one: with 4 and 2 owned
            // and 7 equipped, 4 is equipped. front() is valid because the list was given item 0 if
            // it was empty.
            const std::int32_t wear =
                std::find(owned.begin(), owned.end(), 0) != owned.end() ? 0 : owned.front();
            notes.push_back(name + ": equipped item " + std::to_string(entry.currentUnlockableContentID) +
                            " is not owned, item " + std::to_string(wear) + " equipped");
            entry.currentUnlockableContentID = wear;
        }
    }

    // One entry per level, its best kept: a file edited by hand may list a level twice.
    std::vector<SavedLevelStars> levels;
    for (SavedLevelStars& entry : levelStars)
    {
        // Copied before the entry may be moved into the new list, as the notes still need the
        // level's name.
        const std::string name = "levelStars[" + entry.level + "]";
        // Clamped before the merge below, so that a stored 9 counts as 3 and cannot win as 9.
        Clamp(entry.stars, 0, kMaxStars, name.c_str(), notes);
        const auto same =
            std::find_if(levels.begin(), levels.end(),
                         [&](const SavedLevelStars& kept) { return kept.level == entry.level; });
        if (same == levels.end())
        {
            levels.push_back(std::move(entry));
            continue;
        }
        notes.push_back(name + " listed twice, the best kept");
        // The level keeps the place of its first entry and takes the higher count, so 2 and then 3
        // stars give 3.
        same->stars = std::max(same->stars, entry.stars);
    }
    levelStars = std::move(levels);

    if (chestRoom)
    {
        // A faulty room is not mended, since changed keys or chests would make up a deal the
        // player never had. Once reset, it is left out of the text when the record is written.
        const std::string fault = RoomFault(*chestRoom, itemCounts);
        if (!fault.empty())
        {
            notes.push_back("chestRoom: " + fault + ", the room is dropped");
            chestRoom.reset();
        }
    }
    return notes;
}

} // namespace Orvane
