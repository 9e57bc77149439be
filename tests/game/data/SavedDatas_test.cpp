/*
 * Checks that UpdateSaveDatas repairs a save in place: the content list is padded up to the given
 * count but never cut, an empty owned list gains item 0, and an empty player name becomes a
 * default.
 */
#include "game/data/SavedDatas.h"

#include <gtest/gtest.h>

namespace Orvane
{
namespace
{

struct NormaliseCase
{
    const char* name;
    std::vector<UnlockableContentData> before;
    std::vector<UnlockableContentData> after;
};

TEST(SavedDatasNormalise, FillsOwnershipToTheCatalogueAndKeepsExtraEntries)
{
    const UnlockableContentData fresh; // item 0 owned and equipped
    // Cases run with a count of 3, so one stored entry gains two fresh ones, while five stay five
    // and the empty list at index 3 still becomes {0}.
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
    data.UpdateSaveDatas(0);
    EXPECT_EQ(data.playerName, "PLAYER");
    EXPECT_TRUE(data.unlockableContentDataList.empty());

    // A single space is not empty, so it must survive.
    data.playerName = " ";
    data.UpdateSaveDatas(0);
    EXPECT_EQ(data.playerName, " ");
}

} // namespace
} // namespace Orvane
