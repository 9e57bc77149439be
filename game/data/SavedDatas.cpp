#include "game/data/SavedDatas.h"

namespace Orvane
{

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
        if (entry.unlockedContentList.empty())
        {
            entry.unlockedContentList = {0};
        }
    }
}

} // namespace Orvane
