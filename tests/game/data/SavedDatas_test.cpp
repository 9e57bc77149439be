/*
 * Checks how a loaded save record is brought back into a usable state. UpdateSaveDatas fills in
 * what is absent, such as a name or ownership entries, while ClampToRanges corrects values that
 * are present but out of bounds and returns a note of what it changed. Most checks run from
 * tables: a record is built, put through one of the two calls and compared as a whole with the
 * expected one, so an unintended change to another compared field fails too.
 */
#include "game/data/SavedDatas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace Orvane
{
namespace
{

// One row for UpdateSaveDatas(3): the ownership list as loaded and as it must look afterwards. The
// entries are positional, so a row also fixes their order.
struct NormaliseCase
{
    const char* name;
    std::vector<UnlockableContentData> before;
    std::vector<UnlockableContentData> after;
};

TEST(SavedDatasNormalise, FillsOwnershipToTheCatalogueAndKeepsExtraEntries)
{
    const UnlockableContentData fresh; // item 0 owned and equipped
    // With a count of 3, a list of one entry keeps that entry and gains two fresh ones, while a
    // list of five is not cut back. An entry that owns nothing is given item 0 wherever it stands,
    // even at index 3, past the count. Its equipped id is left alone here: {1, {}} becomes {1,
    // {0}}, and an equipped item that is not owned is dealt with by ClampToRanges.
    const std::vector<NormaliseCase> cases = {
        {"absent list", {}, {fresh, fresh, fresh}},
        {"older catalogue", {{2, {0, 2}}}, {{2, {0, 2}}, fresh, fresh}},
        {"empty owned list", {{1, {}}, {0, {0, 3}}, {0, {}}}, {{1, {0}}, {0, {0, 3}}, {0, {0}}}},
        {"newer catalogue",
         {{0, {0}}, {0, {0}}, {0, {0}}, {4, {}}, {5, {5}}},
         {{0, {0}}, {0, {0}}, {0, {0}}, {4, {0}}, {5, {5}}}},
    };
    for (const NormaliseCase& c : cases)
    {
        SavedDatas data;
        data.unlockableContentDataList = c.before;
        data.UpdateSaveDatas(3);
        EXPECT_EQ(data.unlockableContentDataList, c.after) << c.name;
    }
}

TEST(SavedDatasNormalise, EmptyNameBecomesPlayerOtherNamesStay)
{
    SavedDatas data;
    data.playerName = "";
    // A count of 0 asks for no ownership entries, so the list must stay empty while the name is
    // still filled in.
    data.UpdateSaveDatas(0);
    EXPECT_EQ(data.playerName, "PLAYER");
    EXPECT_TRUE(data.unlockableContentDataList.empty());

    // A single space is not empty, so it must survive; names are not trimmed before the test for
    // emptiness.
    data.playerName = " ";
    data.UpdateSaveDatas(0);
    EXPECT_EQ(data.playerName, " ");
}

// One row for ClampToRanges. Both functions start from their own fresh GoodRecord, so a row states
// just the difference it makes, and an empty expect means the mended record must equal the good
// one again.
struct RangeCase
{
    const char* name;
    std::function<void(SavedDatas&)> damage;
    std::function<void(SavedDatas&)> expect; // applied to a good record to give what the load keeps
    const char* note;                        // a word the log line must hold
};

// The baseline for the range rows. Its values must all pass ClampToRanges with catalogues of 8 and
// 4 items, because the rows rely on their own damage being the sole reason for a note.
SavedDatas GoodRecord()
{
    SavedDatas data;
    data.keyCount = 2;
    data.totalLevelDoneCount = 40;
    data.levelGiftProgression = 0.5f;
    data.unlockableContentDataList = {{2, {0, 2, 5}}, {0, {0}}};
    ChestRoomSave room;
    room.remainingKeys = 2;
    room.usedKeys = 1;
    // The second chest is the room's one best chest, which is why marking the first one as best as
    // well makes the room invalid. In the rows below, a single bad value in a room discards the
    // whole room instead of being corrected.
    room.chests = {{2, 50, -1, -1, false, true}, {1, 0, 0, 3, true, false}, {2, 80, -1, -1, false, false}};
    data.chestRoom = room;
    data.levelStars = {{"level_01", 3}, {"level_04", 1}};
    return data;
}

// Values a hand-edited or damaged file may hold: each comes back into the game's range with one log line,
// and nothing else in the record changes.
TEST(SavedDatasRanges, OutOfRangeValuesAreClampedOrDroppedWithANote)
{
    // Being constexpr, this can be read inside the lambdas without a capture. The largest count
    // kept is kMax - 1, which leaves room to add one more without overflow.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Items per ownership entry: entry 0 may hold ids 0 to 7 and entry 1 ids 0 to 3.
    const std::vector<std::size_t> itemCounts = {8, 4};
    const std::vector<RangeCase> cases = {
        {"negative keys", [](SavedDatas& d) { d.keyCount = -5; }, [](SavedDatas& d) { d.keyCount = 0; },
         "keyCount"},
        {"too many keys", [](SavedDatas& d) { d.keyCount = 7; }, [](SavedDatas& d) { d.keyCount = 3; },
         "keyCount"},
        {"level count at its largest", [](SavedDatas& d) { d.totalLevelDoneCount = kMax; },
         [](SavedDatas& d) { d.totalLevelDoneCount = kMax - 1; }, "totalLevelDoneCount"},
        {"negative progression", [](SavedDatas& d) { d.levelProgression = -2; },
         [](SavedDatas& d) { d.levelProgression = 0; }, "levelProgression"},
        {"gauge above full", [](SavedDatas& d) { d.levelGiftProgression = 3.0f; },
         [](SavedDatas& d) { d.levelGiftProgression = 1.0f; }, "levelGiftProgression"},
        {"negative pending payout", [](SavedDatas& d) { d.pendingLevelCoins = -40; },
         [](SavedDatas& d) { d.pendingLevelCoins = 0; }, "pendingLevelCoins"},
        {"owned item past the catalogue",
         [](SavedDatas& d) {
             // Dropping 999 leaves {0, 2, 5} in its old order, which is the good record, so
             // nothing is left for expect to change.
             d.unlockableContentDataList[0].unlockedContentList = {0, 2, 999, 5};
         },
         [](SavedDatas&) {}, "999"},
        {"negative owned item",
         [](SavedDatas& d) {
             d.unlockableContentDataList[1].unlockedContentList = {-1, 0};
         },
         [](SavedDatas&) {}, "-1"},
        {"owned item listed twice",
         [](SavedDatas& d) {
             // The first occurrence of an id is the one that stays: {0, 2, 2, 5, 0} shrinks to {0,
             // 2, 5}.
             d.unlockableContentDataList[0].unlockedContentList = {0, 2, 2, 5, 0};
         },
         [](SavedDatas&) {}, "twice"},
        {"equipped item not owned",
         [](SavedDatas& d) { d.unlockableContentDataList[0].currentUnlockableContentID = 4; },
         [](SavedDatas& d) { d.unlockableContentDataList[0].currentUnlockableContentID = 0; }, "equipped"},
        {"nothing owned but a bad item",
         [](SavedDatas& d) {
             // Several repairs follow from one another: 77 is past the 4 items and goes, the
             // emptied list is given item 0, and equipped item 3, now not owned, falls back to 0.
             // The first note must be the one about 77.
             d.unlockableContentDataList[1] = {3, {77}};
         },
         [](SavedDatas& d) {
             d.unlockableContentDataList[1] = {0, {0}};
         },
         "77"},
        {"room with negative keys", [](SavedDatas& d) { d.chestRoom->remainingKeys = -1; },
         [](SavedDatas& d) { d.chestRoom.reset(); }, "chestRoom"},
        {"room with two best chests", [](SavedDatas& d) { d.chestRoom->chests[0].best = true; },
         [](SavedDatas& d) { d.chestRoom.reset(); }, "chestRoom"},
        {"room with a skin past the catalogue", [](SavedDatas& d) { d.chestRoom->chests[1].skinIndex = 8; },
         [](SavedDatas& d) { d.chestRoom.reset(); }, "chestRoom"},
        {"room with a chest of no kind", [](SavedDatas& d) { d.chestRoom->chests[2].rewardType = 0; },
         [](SavedDatas& d) { d.chestRoom.reset(); }, "chestRoom"},
        {"more stars than a win gives",
         [](SavedDatas& d) {
             d.levelStars = {{"level_01", 2}, {"level_02", 9}};
         },
         [](SavedDatas& d) {
             d.levelStars = {{"level_01", 2}, {"level_02", 3}};
         },
         "levelStars[level_02]"},
        {"negative stars",
         [](SavedDatas& d) {
             // A bad star count is clamped, not removed, so the level keeps its entry with 0
             // stars.
             d.levelStars = {{"level_03", -4}};
         },
         [](SavedDatas& d) {
             d.levelStars = {{"level_03", 0}};
         },
         "levelStars[level_03]"},
        {"a level listed twice keeps its best",
         [](SavedDatas& d) {
             // The two entries for level_01 merge into one holding the higher count, 3, and it
             // stays ahead of level_02.
             d.levelStars = {{"level_01", 1}, {"level_02", 2}, {"level_01", 3}};
         },
         [](SavedDatas& d) {
             d.levelStars = {{"level_01", 3}, {"level_02", 2}};
         },
         "twice"},
    };
    SavedDatas good = GoodRecord();
    // The baseline must yield no notes; otherwise the rows below could pass on a note unrelated to
    // their damage.
    ASSERT_TRUE(good.ClampToRanges(itemCounts).empty());
    for (const RangeCase& c : cases)
    {
        SavedDatas data = GoodRecord();
        c.damage(data);
        const std::vector<std::string> notes = data.ClampToRanges(itemCounts);
        SavedDatas expected = GoodRecord();
        c.expect(expected);
        EXPECT_EQ(data, expected) << c.name;
        // This has to be an ASSERT, since calling front() on an empty vector is undefined. Just
        // the first note is searched for the row's word.
        ASSERT_FALSE(notes.empty()) << c.name;
        EXPECT_NE(notes.front().find(c.note), std::string::npos) << c.name << ": " << notes.front();
        // A second pass finds nothing left to mend.
        EXPECT_TRUE(data.ClampToRanges(itemCounts).empty()) << c.name;
    }
}

TEST(SavedDatasRanges, UnknownCatalogueSizesDropOnlyNegativeItems)
{
    SavedDatas data;
    // With no catalogue sizes given there is no upper bound to test against, so 999 stays both
    // owned and equipped, while -4 is wrong for a catalogue of whatever size.
    data.unlockableContentDataList = {{999, {0, 999, -4}}};
    data.ClampToRanges({});
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(data.unlockableContentDataList, (std::vector<UnlockableContentData>{{999, {0, 999}}}));
}

} // namespace
} // namespace Orvane
