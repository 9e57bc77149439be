// The skin ownership operations of GameDatas: the catalogue comes from the assets handed over by the
// application object, ownership from the saved record's unlockableContentDataList.

#include "engine/runtime/Random.h"
#include "game/data/GameDatas.h"

#include <algorithm>

namespace Orvane
{
namespace
{
// The catalogue and the ownership list share this index, so both must keep their entries in
// enumerator order.
std::size_t TypeIndex(UnlockableContentType type)
{
    return static_cast<std::size_t>(static_cast<std::int32_t>(type));
}

bool Contains(const std::vector<std::int32_t>& owned, int index)
{
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

// What an absent ownership entry stands for: item 0 owned and equipped, as every type starts.
const UnlockableContentData kStartingOwnership{};
} // namespace

// The pointer leads into the catalogue vector handed over by the application object, so it holds
// only while that vector is neither resized nor destroyed.
const UnlockableContentInfo* GameDatas::Catalogue(UnlockableContentType type) const
{
    // A negative enumerator wraps to a huge index and fails the same check.
    if (m_catalogue == nullptr || TypeIndex(type) >= m_catalogue->size())
    {
        return nullptr;
    }
    return &(*m_catalogue)[TypeIndex(type)];
}

// Reading never grows the record: with four catalogue types and two saved entries, type 3 is
// answered from kStartingOwnership. A pointer into the list goes stale once MutableOwnershipEntry
// adds entries.
const UnlockableContentData* GameDatas::OwnershipEntry(UnlockableContentType type) const
{
    const std::vector<UnlockableContentData>& list = m_savedDatas.unlockableContentDataList;
    if (Catalogue(type) == nullptr)
    {
        return nullptr;
    }
    return TypeIndex(type) < list.size() ? &list[TypeIndex(type)] : &kStartingOwnership;
}

// The type must already be known to be in the catalogue, as both callers check through
// GetUnlockableContent; a negative one would make the loop grow the list without a useful end.
// With one entry saved, asking for type 3 adds three, so the types in between get their defaults
// too.
UnlockableContentData& GameDatas::MutableOwnershipEntry(UnlockableContentType type)
{
    std::vector<UnlockableContentData>& list = m_savedDatas.unlockableContentDataList;
    while (list.size() <= TypeIndex(type))
    {
        list.emplace_back();
    }
    return list[TypeIndex(type)];
}

const UnlockableContent* GameDatas::GetUnlockableContent(UnlockableContentType type, int index) const
{
    const UnlockableContentInfo* catalogue = Catalogue(type);
    if (catalogue == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= catalogue->unlockableContentArray.size())
    {
        return nullptr;
    }
    return &catalogue->unlockableContentArray[static_cast<std::size_t>(index)];
}

const std::vector<UnlockableContent>& GameDatas::GetUnlockableContentArray(UnlockableContentType type) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<UnlockableContent> kNone;
    const UnlockableContentInfo* catalogue = Catalogue(type);
    return catalogue ? catalogue->unlockableContentArray : kNone;
}

int GameDatas::GetContentIndex(const UnlockableContent& content) const
{
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(content.unlockableContentType);
    // Comparing addresses first tells equal items apart: if items 2 and 5 have the same contents,
    // a reference to item 5 gives 5, while a copy of it gives 2.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (&items[i] == &content)
        {
            return static_cast<int>(i);
        }
    }
    // A copy of an item (a screen may keep one) is found by its contents.
    const auto it = std::find(items.begin(), items.end(), content);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

const UnlockableContent* GameDatas::GetCurrentUnlockableContent(UnlockableContentType type) const
{
    const UnlockableContentData* entry = OwnershipEntry(type);
    if (entry == nullptr)
    {
        return nullptr;
    }
    // A save made with a longer catalogue may name an item that is gone: wear the first one instead.
    const UnlockableContent* current = GetUnlockableContent(type, entry->currentUnlockableContentID);
    // Still nullptr when the catalogue of this type has no items at all.
    return current ? current : GetUnlockableContent(type, 0);
}

void GameDatas::SetCurrentUnlockableContent(UnlockableContentType type, int index)
{
    const UnlockableContent* content = GetUnlockableContent(type, index);
    if (content == nullptr)
    {
        return;
    }
    // The index is stored before the event is raised, so a listener that asks for the current item
    // already gets the new one. Growing the ownership list cannot disturb `content`, which points
    // into the catalogue.
    MutableOwnershipEntry(type).currentUnlockableContentID = index;
    dirty = true;
    onEquipUnlockableContent().Raise(*content);
}

void GameDatas::SetCurrentUnlockableContent(const UnlockableContent& content)
{
    const int index = GetContentIndex(content);
    if (index >= 0)
    {
        SetCurrentUnlockableContent(content.unlockableContentType, index);
    }
}

std::vector<std::int32_t> GameDatas::GetUnlockableContentSaveArray(UnlockableContentType type) const
{
    const UnlockableContentData* entry = OwnershipEntry(type);
    return entry ? entry->unlockedContentList : std::vector<std::int32_t>{};
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index, ClaimType) const
{
    return IsContentUnlocked(type, index);
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index) const
{
    const UnlockableContentData* entry = OwnershipEntry(type);
    // The catalogue is checked as well as the list: an owned index whose item is gone counts as
    // locked, though it stays in the record. This also turns the -1 of an unknown item into false.
    return entry != nullptr && GetUnlockableContent(type, index) != nullptr &&
           Contains(entry->unlockedContentList, index);
}

bool GameDatas::IsContentUnlocked(const UnlockableContent& content) const
{
    return IsContentUnlocked(content.unlockableContentType, GetContentIndex(content));
}

// The single test behind both counting and drawing; the walk in SelectRandomUnlockableContent
// stays in bounds only while the two agree.
bool GameDatas::IsDrawable(UnlockableContentType type, const UnlockableContent& content, int index) const
{
    return content.claimType == ClaimType::Shop && !IsContentUnlocked(type, index);
}

int GameDatas::RandomUnlockableContentRemainingCount(UnlockableContentType type) const
{
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    int count = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        count += IsDrawable(type, items[i], static_cast<int>(i)) ? 1 : 0;
    }
    return count;
}

bool GameDatas::HasRandomUnlockableContentRemaining() const
{
    const std::size_t types = m_catalogue ? m_catalogue->size() : 0;
    for (std::size_t t = 0; t < types; ++t)
    {
        if (RandomUnlockableContentRemainingCount(static_cast<UnlockableContentType>(t)) > 0)
        {
            return true;
        }
    }
    return false;
}

// Two draws, first a type and then an item. With one item left in type A and nine in type B, A's
// item comes up half the time and each of B's once in eighteen.
const UnlockableContent* GameDatas::SelectRandomUnlockableContent() const
{
    std::vector<UnlockableContentType> candidates;
    const std::size_t types = m_catalogue ? m_catalogue->size() : 0;
    for (std::size_t t = 0; t < types; ++t)
    {
        const auto type = static_cast<UnlockableContentType>(t);
        if (RandomUnlockableContentRemainingCount(type) > 0)
        {
            candidates.push_back(type);
        }
    }
    if (candidates.empty())
    {
        return nullptr;
    }
    // Relies on Between leaving out its upper bound, since a pick equal to the size would index
    // past the candidates.
    const int pick = Engine::Random::Between(0, static_cast<int>(candidates.size()));
    const std::optional<DrawnContent> drawn =
        SelectRandomUnlockableContent(candidates[static_cast<std::size_t>(pick)], 0);
    return drawn ? drawn->content : nullptr;
}

std::optional<DrawnContent>
GameDatas::SelectRandomUnlockableContent(UnlockableContentType type,
                                         int randomUnlockableContentRemainingCount) const
{
    const int remaining = RandomUnlockableContentRemainingCount(type);
    if (remaining == 0)
    {
        return std::nullopt;
    }
    // More than there are would walk past the catalogue's end.
    int n = randomUnlockableContentRemainingCount;
    if (n <= 0 || n > remaining)
    {
        n = remaining;
    }
    int k = Engine::Random::Between(0, n);
    // Item k is the (k + 1)-th drawable item: every item that is not drawable up to it pushes it on.
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    // Both k and the loop's end move as items are skipped. Take owned, drawable, owned, drawable
    // with k = 1: item 0 makes k 2, item 2 makes it 3, and the walk ends on item 3. Because n is
    // at most the remaining count, k always lands on a drawable item.
    for (int i = 0; i <= k && static_cast<std::size_t>(i) < items.size(); ++i)
    {
        if (!IsDrawable(type, items[static_cast<std::size_t>(i)], i))
        {
            ++k;
        }
    }
    return DrawnContent{&items[static_cast<std::size_t>(k)], k};
}

const UnlockableContent* GameDatas::UnlockRandomUnlockableContent(UnlockableContentType type,
                                                                  int randomUnlockableContentRemainingCount)
{
    const std::optional<DrawnContent> drawn =
        SelectRandomUnlockableContent(type, randomUnlockableContentRemainingCount);
    if (!drawn)
    {
        return nullptr;
    }
    // The result needs no check, since a drawn item is in the catalogue and not yet owned. Passing
    // the index avoids a second search for the item.
    UnlockContent(type, drawn->index);
    return drawn->content;
}

bool GameDatas::UnlockContent(UnlockableContentType type, int index)
{
    // This keeps the owned list free of duplicates and also guarantees the valid type that
    // MutableOwnershipEntry needs.
    if (GetUnlockableContent(type, index) == nullptr || IsContentUnlocked(type, index))
    {
        return false;
    }
    MutableOwnershipEntry(type).unlockedContentList.push_back(index);
    dirty = true;
    // The test is optional, and calling an empty std::function would throw. The flag is written
    // directly because dirty is already set.
    if (m_isFirstChestSkin && m_isFirstChestSkin(type, index))
    {
        m_savedDatas.haveGotFirstChestSkin = true;
    }
    return true;
}

bool GameDatas::UnlockContent(const UnlockableContent& content)
{
    return UnlockContent(content.unlockableContentType, GetContentIndex(content));
}

bool GameDatas::HasShopPurchaseAvailable() const
{
    const std::size_t types = m_catalogue ? m_catalogue->size() : 0;
    for (std::size_t t = 0; t < types; ++t)
    {
        if (HasShopPurchaseAvailable(static_cast<UnlockableContentType>(t)))
        {
            return true;
        }
    }
    return false;
}

bool GameDatas::HasShopPurchaseAvailable(UnlockableContentType type) const
{
    const UnlockableContentInfo* catalogue = Catalogue(type);
    if (catalogue == nullptr)
    {
        return false;
    }
    // Prices are signed in the catalogue; a negative one would wrap to a huge unsigned price, so it is
    // compared as the signed value it is.
    const std::uint64_t balance = m_savedDatas.softCurrency;
    // A price of 500 needs a balance of at least 500, while 0 or -50 is affordable even with no
    // coins.
    auto affords = [balance](std::int32_t price)
    { return price <= 0 || balance >= static_cast<std::uint64_t>(price); };
    if (affords(catalogue->classicBuyPrice) && RandomUnlockableContentRemainingCount(type) > 0)
    {
        return true;
    }
    // The starting item counts as owned, so this price applies until a second one is. With prices
    // of 500 and 100, a balance of 200 and one item owned, the classic test fails and this one
    // succeeds.
    return affords(catalogue->firstBuyPrice) && GetUnlockableContentSaveArray(type).size() < 2;
}

} // namespace Orvane
