// The skin ownership operations of GameDatas on a small catalogue made here.
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameAssets.h"
#include "game/app/GameConfig.h"
#include "game/data/GameDatas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

using namespace Orvane;

namespace
{
// The enum values double as positions in the saved array: Own casts a type straight to an index,
// and the tests read T2's record at [1] and T3's at [2], so the three constants count 0, 1, 2.
constexpr auto T1 = UnlockableContentType::TYPE1;
constexpr auto T2 = UnlockableContentType::TYPE2;
constexpr auto T3 = UnlockableContentType::TYPE3;

// Builds one type's entry, where the position in claims becomes the item's index. Names repeat
// between types ("item 4" exists in all three), so the type stored in the item is what tells such
// items apart when one is looked up by its contents.
UnlockableContentInfo Catalogue(UnlockableContentType type, std::vector<ClaimType> claims,
                                std::int32_t firstPrice = 250, std::int32_t classicPrice = 500)
{
    UnlockableContentInfo info;
    info.unlockableContentType = type;
    info.firstBuyPrice = firstPrice;
    info.classicBuyPrice = classicPrice;
    for (std::size_t i = 0; i < claims.size(); ++i)
    {
        UnlockableContent item;
        item.unlockableContentType = type;
        item.claimType = claims[i];
        item.name = "item " + std::to_string(i);
        item.contentToLoad = item.name;
        info.unlockableContentArray.push_back(item);
    }
    return info;
}

/// Every type has the five items Shop, RV, Shop, Shop, VIP unless a test says otherwise.
class OwnershipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using enum ClaimType;
        // Pushed in the order of the enum values, so that a type's entry sits at its own number;
        // the uniform draw test relies on this when it replaces entry [1] to change T2.
        for (const UnlockableContentType type : {T1, T2, T3})
        {
            m_assets.unlockableContentInfoArray.push_back(Catalogue(type, {Shop, RV, Shop, Shop, VIP}));
        }
        // Hands over the address of the array and a callback that captures the fixture, not
        // copies. A test can therefore edit the catalogue or the config after SetUp, and both must
        // outlive their use by m_datas.
        m_datas.SetContentCatalogue(&m_assets.unlockableContentInfoArray,
                                    [this](UnlockableContentType type, int index)
                                    {
                                        // Both the type and the index must match. With the config
                                        // at 1 and 4, item 4 of T2 is the chest skin and item 4 of
                                        // T1 is not.
                                        return static_cast<std::int32_t>(type) ==
                                                   m_config.ui.firstChestItemTypeIndex &&
                                               index == m_config.ui.firstChestItemIndex;
                                    });
        // Three default records, one per type: each owns item 0 and wears it, which is why the
        // tests start with item 0 already unlocked.
        m_datas.SetUnlockableContentDataArray(std::vector<UnlockableContentData>(3));
        m_datas.dirty = false;
        // A fixed seed makes the sequence of this generator the same in each run, so a failing
        // draw can be repeated.
        Engine::Random::Seed(20240601u);
    }

    // Replaces the owned list of one type and keeps the equipped index and the other types as they
    // are. The flag is cleared last, so that a test which then finds it set knows that its own
    // call did it. The type must be one of T1 to T3, as the index is not checked.
    void Own(UnlockableContentType type, std::vector<std::int32_t> owned)
    {
        std::vector<UnlockableContentData> list = m_datas.unlockableContentDataArray();
        list[static_cast<std::size_t>(type)].unlockedContentList = std::move(owned);
        m_datas.SetUnlockableContentDataArray(std::move(list));
        m_datas.dirty = false;
    }
    /// The indices that many draws from `type` with `n` give.
    std::set<int> DrawnIndices(UnlockableContentType type, int n)
    {
        // A set, because only the indices that can come up matter, not how often. With two equally
        // likely items, 200 draws miss one of them with a chance of about 2 in 2^200, so the
        // result can be compared exactly.
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw)
        {
            const std::optional<DrawnContent> drawn = m_datas.SelectRandomUnlockableContent(type, n);
            if (!drawn)
            {
                // No item on the first draw gives the empty set that the "nothing drawable" case
                // expects.
                return seen;
            }
            EXPECT_EQ(drawn->content, m_datas.GetUnlockableContent(type, drawn->index));
            seen.insert(drawn->index);
        }
        return seen;
    }

    /// The world the equip event is raised in; a new one each test.
    Engine::Runtime m_runtime;
    // Declared before m_datas and so destroyed after it, because m_datas holds a pointer into the
    // assets and a callback that reads the config.
    GameAssets m_assets;
    GameConfig m_config;
    GameDatas m_datas;
};

// Drawable means of claim type Shop and not owned. With item 0 owned, the five items leave 2 and
// 3, and n keeps only the first n of these in catalogue order: n = 1 gives item 2 alone.
TEST_F(OwnershipTest, DrawsOnlyUnownedShopItemsInCatalogueOrderAndChangesNothing)
{
    struct Case
    {
        std::vector<std::int32_t> owned;
        int n;
        std::set<int> drawn;
        // Counts everything drawable whatever n is: the rows with n = 1 and n = 9 both expect 2.
        int remaining;
    };
    const Case cases[] = {
        {{0}, 1, {2}, 2},      // k = 0 is the first drawable item
        {{0}, 2, {2, 3}, 2},   // k = 1 the second
        {{0}, 0, {2, 3}, 2},   // 0: all drawable items
        {{0}, 9, {2, 3}, 2},   // more than there are: never past the catalogue
        {{0, 2}, 0, {3}, 1},   // the only one left
        {{0, 2, 3}, 0, {}, 0}, // nothing drawable: no item
        {{3, 0}, 1, {2}, 1},   // order of ownership does not matter
    };
    for (const Case& c : cases)
    {
        Own(T1, c.owned);
        EXPECT_EQ(DrawnIndices(T1, c.n), c.drawn) << "owned " << c.owned.size() << ", n " << c.n;
        EXPECT_EQ(m_datas.RandomUnlockableContentRemainingCount(T1), c.remaining);
        EXPECT_EQ(m_datas.GetUnlockableContentSaveArray(T1), c.owned) << "a draw unlocks nothing";
        EXPECT_FALSE(m_datas.dirty);
    }
}

// Item 0 is owned from the start, so T2 has items 2 and 3 to give. Two unlocks use them up, the
// third returns null, and the saved list ends with three entries.
TEST_F(OwnershipTest, UnlockingRandomlyOwnsTheDrawnItemAndStopsWhenNoneIsLeft)
{
    const UnlockableContent* first = m_datas.UnlockRandomUnlockableContent(T2, 0);
    const UnlockableContent* second = m_datas.UnlockRandomUnlockableContent(T2, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(m_datas.IsContentUnlocked(*first));
    EXPECT_TRUE(m_datas.IsContentUnlocked(*second));
    EXPECT_EQ(m_datas.UnlockRandomUnlockableContent(T2, 0), nullptr);
    EXPECT_EQ(m_datas.GetUnlockableContentSaveArray(T2).size(), 3u);
}

TEST_F(OwnershipTest, UnlockContentAppendsNewItemsOnlyAndMarksTheFirstChestSkin)
{
    // Set after SetUp, which works because the callback reads the config when it is called. Type
    // index 1 is T2.
    m_config.ui.firstChestItemTypeIndex = 1;
    m_config.ui.firstChestItemIndex = 4;

    EXPECT_FALSE(m_datas.UnlockContent(T1, 0)) << "item 0 is owned from the start";
    EXPECT_FALSE(m_datas.dirty);
    EXPECT_TRUE(m_datas.UnlockContent(T1, 3));
    EXPECT_TRUE(m_datas.dirty);
    // The overload that takes an item reaches the same record: item 3 was unlocked just before, so
    // it is refused as a duplicate.
    EXPECT_FALSE(m_datas.UnlockContent(*m_datas.GetUnlockableContent(T1, 3)));
    EXPECT_EQ(m_datas.GetUnlockableContentSaveArray(T1), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(m_datas.GetCurrentUnlockableContent(T1), m_datas.GetUnlockableContent(T1, 0))
        << "unlocking does not equip";

    // Item 4 is a VIP item and still unlocks: the claim type limits what can be drawn, not what
    // UnlockContent accepts.
    EXPECT_TRUE(m_datas.UnlockContent(T1, 4));
    EXPECT_FALSE(m_datas.haveGotFirstChestSkin()) << "item 4 of the wrong type";
    EXPECT_TRUE(m_datas.UnlockContent(T2, 4));
    EXPECT_TRUE(m_datas.haveGotFirstChestSkin());
}

TEST_F(OwnershipTest, EquippingRaisesTheEventOnceWithTheItem)
{
    std::vector<const UnlockableContent*> heard;
    // Keeps the addresses of the items heard, so the test can check that the event passes the
    // catalogue's own item and not a copy. The event is given a plain pointer to this local, which
    // must outlive the equips below.
    struct Listener
    {
        std::vector<const UnlockableContent*>* heard;
        void Heard(const UnlockableContent& content) { heard->push_back(&content); }
    } listener{&heard};
    GameDatas::onEquipUnlockableContent().Add<&Listener::Heard>(&listener);

    // T3 owns only item 0 here, so equipping item 2 shows that SetCurrentUnlockableContent does
    // not ask for ownership.
    m_datas.SetCurrentUnlockableContent(T3, 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], m_datas.GetUnlockableContent(T3, 2));
    EXPECT_EQ(m_datas.GetCurrentUnlockableContent(T3), heard[0]);
    EXPECT_EQ(m_datas.unlockableContentDataArray()[2].currentUnlockableContentID, 2);
    EXPECT_TRUE(m_datas.dirty);

    // The item form finds a copy by its contents.
    const UnlockableContent copy = *m_datas.GetUnlockableContent(T3, 4);
    // The copy has another address, so the lookup must go by its contents, and the type inside it
    // selects T3's record.
    m_datas.SetCurrentUnlockableContent(copy);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(m_datas.GetContentIndex(copy), 4);
    EXPECT_EQ(m_datas.unlockableContentDataArray()[2].currentUnlockableContentID, 4);
}

// Two conditions must hold: something is left to draw, and the balance covers 250 while one item
// is owned or 500 from two on. A balance of 499 with two owned fails although it would pay the
// first price. Read as a signed 32-bit number, 3'000'000'000 would turn negative and pay for
// nothing.
TEST_F(OwnershipTest, ShopPurchaseIsAvailableWhenTheBalancePaysThePriceThatApplies)
{
    struct Case
    {
        std::uint64_t balance;
        std::vector<std::int32_t> owned;
        bool available;
    };
    // First price 250, classic 500; with owned [0, 2, 3] nothing is drawable.
    const Case cases[] = {
        {3'000'000'000ull, {0}, true}, // a balance past 32 bits is not cut down
        {500, {0, 2}, true},           // classic price with an item to draw
        {499, {0, 2}, false},          // two owned: the first price no longer applies
        {250, {0}, true},              // first price while one item is owned
        {249, {0}, false},
        {std::numeric_limits<std::uint64_t>::max(), {0, 2, 3}, false}, // two+ owned, nothing to draw
    };
    for (const Case& c : cases)
    {
        Own(T1, c.owned);
        // T2 and T3 get nothing drawable, so the form without a type can only be true because of
        // T1 and must give the same answer.
        Own(T2, {0, 2, 3});
        Own(T3, {0, 2, 3});
        m_datas.SetSoftCurrency(c.balance);
        EXPECT_EQ(m_datas.HasShopPurchaseAvailable(T1), c.available) << c.balance;
        EXPECT_EQ(m_datas.HasShopPurchaseAvailable(), c.available) << c.balance;
    }
}

TEST_F(OwnershipTest, RandomTypeIsChosenUniformlyWhateverItHasLeft)
{
    // Type 1 has one drawable item, type 2 nine, type 3 none.
    using enum ClaimType;
    // T2 now has ten Shop items with item 0 owned, which leaves nine. If the draw were weighted by
    // items, T1 would come up about one time in ten instead of one in two.
    m_assets.unlockableContentInfoArray[1] =
        Catalogue(T2, {Shop, Shop, Shop, Shop, Shop, Shop, Shop, Shop, Shop, Shop});
    Own(T1, {0, 2});
    Own(T3, {0, 2, 3});
    constexpr int kDraws = 4000;
    int fromFirst = 0;
    for (int draw = 0; draw < kDraws; ++draw)
    {
        const UnlockableContent* drawn = m_datas.SelectRandomUnlockableContent();
        // Asserted because the next lines read through the pointer. A null here would mean that
        // the empty T3 had been picked, although the other two types still have items.
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->unlockableContentType, T3);
        fromFirst += drawn->unlockableContentType == T1 ? 1 : 0;
    }
    // A fair coin over 4000 throws stays within 0.05 of a half with near certainty (6 sigma).
    EXPECT_NEAR(static_cast<double>(fromFirst) / kDraws, 0.5, 0.05);

    // Takes T1's last item, and the list below gives T2 all ten, so no type has anything left.
    Own(T1, {0, 2, 3});
    std::vector<UnlockableContentData> list = m_datas.unlockableContentDataArray();
    list[1].unlockedContentList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    m_datas.SetUnlockableContentDataArray(list);
    EXPECT_FALSE(m_datas.HasRandomUnlockableContentRemaining());
    EXPECT_EQ(m_datas.SelectRandomUnlockableContent(), nullptr) << "nothing drawable: no item";
}

// Covers the values next to the valid ranges and far from them: index 5 follows the last item 4,
// and type 3 follows T3. Queries answer null, false, zero or empty, and changes do nothing.
TEST_F(OwnershipTest, TypesAndIndicesOutsideTheCatalogueAreAnsweredAsAbsent)
{
    std::vector<const UnlockableContent*> heard;
    struct Listener
    {
        std::vector<const UnlockableContent*>* heard;
        void Heard(const UnlockableContent& content) { heard->push_back(&content); }
    } listener{&heard};
    GameDatas::onEquipUnlockableContent().Add<&Listener::Heard>(&listener);
    // A snapshot for the end of the test: SetCurrentUnlockableContent returns nothing, so a
    // refused equip shows only in unchanged records, no event and a clear dirty flag.
    const std::vector<UnlockableContentData> before = m_datas.unlockableContentDataArray();

    struct Case
    {
        int type;
        int index;
    };
    for (const Case c : {Case{0, -1}, Case{0, 5}, Case{0, 1 << 30}, Case{3, 0}, Case{-1, 0}, Case{99, 2}})
    {
        const auto type = static_cast<UnlockableContentType>(c.type);
        EXPECT_EQ(m_datas.GetUnlockableContent(type, c.index), nullptr) << c.type << "/" << c.index;
        EXPECT_FALSE(m_datas.IsContentUnlocked(type, c.index, ClaimType::Shop));
        EXPECT_FALSE(m_datas.UnlockContent(type, c.index));
        m_datas.SetCurrentUnlockableContent(type, c.index);
    }
    for (const int type : {3, -1, 99})
    {
        const auto outside = static_cast<UnlockableContentType>(type);
        EXPECT_TRUE(m_datas.GetUnlockableContentArray(outside).empty());
        EXPECT_EQ(m_datas.GetCurrentUnlockableContent(outside), nullptr);
        EXPECT_EQ(m_datas.RandomUnlockableContentRemainingCount(outside), 0);
        EXPECT_FALSE(m_datas.SelectRandomUnlockableContent(outside, 0).has_value());
        EXPECT_EQ(m_datas.UnlockRandomUnlockableContent(outside, 0), nullptr);
        EXPECT_FALSE(m_datas.HasShopPurchaseAvailable(outside));
    }
    UnlockableContent stranger;
    stranger.name = "not in the catalogue";
    EXPECT_EQ(m_datas.GetContentIndex(stranger), -1);
    EXPECT_FALSE(m_datas.UnlockContent(stranger));
    m_datas.SetCurrentUnlockableContent(stranger);

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(m_datas.unlockableContentDataArray(), before);
    EXPECT_FALSE(m_datas.dirty);
}

// The catalogue ends at index 4, so the stored 12 points past it. The reader gets item 0 rather
// than null, unlike an unknown type, which gives null.
TEST_F(OwnershipTest, EquippedIndexLeftByALongerCatalogueWearsTheFirstItem)
{
    std::vector<UnlockableContentData> list = m_datas.unlockableContentDataArray();
    list[0].currentUnlockableContentID = 12;
    m_datas.SetUnlockableContentDataArray(list);
    EXPECT_EQ(m_datas.GetCurrentUnlockableContent(T1), m_datas.GetUnlockableContent(T1, 0));
}

TEST(OwnershipWithoutCatalogue, AnswersNothingAndDrawsNothing)
{
    GameDatas datas;
    // Plenty of money, so that a refused purchase comes from the absent catalogue and not from the
    // price.
    datas.SetSoftCurrency(1'000'000);
    EXPECT_EQ(datas.GetUnlockableContent(T1, 0), nullptr);
    EXPECT_FALSE(datas.HasRandomUnlockableContentRemaining());
    EXPECT_EQ(datas.SelectRandomUnlockableContent(), nullptr);
    EXPECT_FALSE(datas.HasShopPurchaseAvailable());
    EXPECT_FALSE(datas.HasWeeklyVIPUnlockableContentRemaining());
}
} // namespace
