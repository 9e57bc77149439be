/*
 * Checks the bonus card screen at two levels: the dealing function is called directly many times
 * and compared with expected odds, and the panel is driven through its buttons while frames are
 * stepped by hand. Build comes first in each test; it boots the game, builds the screens and
 * leaves the panel open with three cards face down. Choose then taps a card and waits out the
 * zoom, and Get takes the selected card, so the checks on panel, cards and player data come after
 * the animations. A fixed seed or an item drop rate of 0 or 1 keeps the draws predictable.
 */
#include "game/screens/BonusCardsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/art/GameArt.h"
#include "game/scenes/MainSceneScreens.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/ScreenComponentReaders.h"
#include "game/support/AppFixture.h"
#include "game/ui/ScreenLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

using namespace Orvane;
using Reward = BonusCard::ECardRewardType;

namespace
{
// One amount per list, and two different ones, so a coin card's value alone tells which list it
// came from.
constexpr std::int32_t kSmall = 40;
constexpr std::int32_t kBig = 300;

/// A booted game with the shipped screens (built from content/ui) and a hull catalogue of three shop
/// skins of which the first is owned, so a skin can be drawn.
class BonusCardsTest : public Testing::AppFixture
{
protected:
    // Boots, builds the screens and opens the panel. A test may call it again; ui, panel and
    // m_screens are then replaced, so cards or skins fetched from the earlier build must not be
    // used afterwards.
    void Build(const std::function<void(ApplicationManager&)>& tune = {})
    {
        BootAndLoad(
            [tune](ApplicationManager& app)
            {
                auto& settings = app.m_gameConfig.ui;
                settings.bonusCardGemSmallRewardAvailableArray = {kSmall};
                settings.bonusCardGemBigRewardAvailableArray = {kBig};
                app.m_gameConfig.application.enableAds = true;
                auto& hulls = app.m_gameAssets.unlockableContentInfoArray[0].unlockableContentArray;
                for (const char* name : {"Classic", "Coast Guard", "Tiger"})
                {
                    UnlockableContent& item = hulls.emplace_back();
                    item.name = name;
                    item.icon = name;
                }
                if (tune)
                {
                    // Runs after the defaults above, so a test can override or clear what was just
                    // set, such as one of the amount lists.
                    tune(app);
                }
            });
        RegisterGameArt();
        m_screens =
            std::make_unique<ScreenLayouts>(ScreenLayouts::LoadFromContent(RegisterScreenComponentReaders));
        // The canvas starts inactive and is switched on only when its components and the screens
        // are in place, so nothing wakes up half built.
        auto* canvas = Engine::SceneObject::Create("Canvas", nullptr, false);
        canvas->Add<Engine::RectTransform>();
        canvas->Add<Engine::Canvas>();
        canvas->Add<Engine::CanvasScaling>();
        ui = BuildMainSceneScreens(*m_screens, *canvas);
        canvas->SetActive(true);
        Frames(2, kDt);
        panel = ui->OpenPanel<BonusCardsPanel>({.closeAndOpenSimultaneous = false});
        panel->Init();
        Frames(30, kDt); // shown, the cards bobbing
    }
    // Converts to whole frames, plus one because the cast cuts off the fraction: 0.7f / kDt comes
    // out just under 21 and is cut to 20, and the extra frame brings it back to 21.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt) + 1, kDt); }
    BonusCard& Card(int i) { return *panel->m_bonusCardArray[static_cast<std::size_t>(i)]; }
    // A missing component counts as not active, so a check that something is hidden also passes
    // when the reference is null.
    static bool Active(const Engine::Component* component)
    {
        return component && component->sceneObject().IsActive();
    }
    /// Taps card `i` face down and waits for the zoom to end.
    void Choose(int i)
    {
        Card(i).m_mainCardPushBtn->InvokeOnClick();
        Seconds(2.2f);
    }
    // Takes the selected card and gives it two seconds to fly off. Needs an earlier Choose, since
    // the get button belongs to the card that is selected.
    void Get()
    {
        panel->m_getBtn->InvokeOnClick();
        Seconds(2.0f);
    }

    static constexpr double kDt = 1.0 / 30.0;
    std::unique_ptr<ScreenLayouts> m_screens;
    MainSceneUIManager* ui = nullptr;
    BonusCardsPanel* panel = nullptr;
};

// ---- Dealing ---------------------------------------------------------------------------------------

struct DealCase
{
    const char* what;
    bool skinsLeft;
    /// Expected share of each kind on the tapped card: ITEM, SMALL_SOFT, BIG_SOFT.
    std::array<double, 3> tapped;
};

// Each deal is first checked exactly, for one of each kind with the right amounts, and only then
// counted. The shares over all deals are compared with the odds at the end. The case without skins
// has to come last, because its unlocks stay in the player data.
TEST_F(BonusCardsTest, DealsOneOfEachKindWithTheDesignedOddsOverManySeededDeals)
{
    Build();
    // Both rows add up to 1. When no skin is left, the skin's 0.2 goes to the big amount, 0.32 +
    // 0.2 = 0.52, while the small share stays at 0.48.
    const DealCase cases[] = {
        {"skins left", true, {0.2, 0.48, 0.32}},
        {"nothing left to unlock: a second big amount", false, {0.0, 0.48, 0.52}},
    };
    constexpr int kDeals = 20000;
    // The widest spread is at a share of one half: sqrt(0.25 / 20000) is about 0.0035, and 0.015
    // is a little over four times that.
    constexpr double kTolerance = 0.015; // over four standard deviations at this count
    for (const DealCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.skinsLeft)
        {
            // Hull 0 is owned from the start, so unlocking 1 and 2 empties the pool of skins to
            // draw.
            Datas().UnlockContent(UnlockableContentType::TYPE1, 1);
            Datas().UnlockContent(UnlockableContentType::TYPE1, 2);
        }
        Engine::Random::Seed(20240611u);
        std::array<int, 3> tappedKinds{};
        int bigOnLowerOther = 0;
        for (int n = 0; n < kDeals; ++n)
        {
            // Cycles through the three positions, so the odds are shown to follow the tapped card
            // and not a fixed place on the table.
            const int tapped = n % 3;
            const BonusCardDeal deal = DealBonusCards(tapped, ApplicationManager::config().ui, Datas());
            ASSERT_EQ(deal.item != nullptr, c.skinsLeft);
            std::map<Reward, int> kinds;
            for (const BonusCardValue& card : deal.cards)
            {
                // The map's operator[] starts a missing kind at 0, so the check for no ITEM
                // further down works even when none was dealt.
                ++kinds[card.rewardType];
                const std::int32_t expected = card.rewardType == Reward::ITEM       ? 0
                                              : card.rewardType == Reward::BIG_SOFT ? kBig
                                                                                    : kSmall;
                ASSERT_EQ(card.gemValue, expected);
            }
            ASSERT_EQ(kinds[Reward::SMALL_SOFT], 1);
            ASSERT_EQ(kinds[Reward::ITEM], c.skinsLeft ? 1 : 0);
            ASSERT_EQ(kinds[Reward::BIG_SOFT], c.skinsLeft ? 1 : 2);
            // The kind's enum value is the array index here, so the order ITEM, SMALL_SOFT,
            // BIG_SOFT in DealCase::tapped must match the enum.
            ++tappedKinds[static_cast<std::size_t>(deal.cards[static_cast<std::size_t>(tapped)].rewardType)];
            // The lower-numbered of the two untapped cards: 1 when card 0 is tapped, otherwise 0.
            // Tracking a single position is enough to show whether the remaining kinds are
            // shuffled.
            const std::size_t lowerOther = tapped == 0 ? 1 : 0;
            bigOnLowerOther += deal.cards[lowerOther].rewardType == Reward::BIG_SOFT ? 1 : 0;
            if (c.skinsLeft && deal.cards[static_cast<std::size_t>(tapped)].rewardType == Reward::ITEM)
            {
                ASSERT_FALSE(Datas().IsContentUnlocked(*deal.item)) << "only a skin not yet owned is dealt";
            }
        }
        for (std::size_t kind = 0; kind < 3; ++kind)
        {
            EXPECT_NEAR(tappedKinds[kind] / double(kDeals), c.tapped[kind], kTolerance) << "kind " << kind;
        }
        // Either of the other two cards gets the second kind alike: with skins left, a big amount lies
        // there half the time unless the tapped card is the big one; with none left, always when the
        // tapped card is small (both others are big), else half the time.
        const double expectedBigLower =
            c.skinsLeft ? 0.5 * (c.tapped[0] + c.tapped[1]) : c.tapped[1] + 0.5 * c.tapped[2];
        // With the figures above this expects 0.5 * (0.2 + 0.48) = 0.34 while skins are left, and
        // 0.48 + 0.5 * 0.52 = 0.74 when none are.
        EXPECT_NEAR(bigOnLowerOther / double(kDeals), expectedBigLower, kTolerance);
    }
}

TEST_F(BonusCardsTest, AnEmptyAmountListTakesItsAmountsFromTheOtherList)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardGemSmallRewardAvailableArray.clear(); });
    Engine::Random::Seed(7u);
    for (int n = 0; n < 50; ++n)
    {
        for (const BonusCardValue& card :
             DealBonusCards(n % 3, ApplicationManager::config().ui, Datas()).cards)
        {
            // With the small list empty, a small card is worth 300 as well, so each coin card must
            // show kBig whatever its kind.
            EXPECT_EQ(card.gemValue, card.rewardType == Reward::ITEM ? 0 : kBig);
        }
    }
}

// ---- The visit ---------------------------------------------------------------------------------------

TEST_F(BonusCardsTest, TheChosenCardOpensTheOthersTurnOverAndTakingItCreditsItsCoins)
{
    // A drop rate of 0 keeps the skin off the tapped card only. Skins are still left, so one of
    // the other two cards holds it.
    Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardItemDropRate = 0.0f; });
    Datas().SetSoftCurrency(100);
    Choose(1);

    ASSERT_EQ(panel->currentCardSelected(), &Card(1));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const BonusCard& card = Card(i);
        for (std::size_t face = 0; face < 3; ++face)
        {
            // Exactly one face may be on, the one whose index equals the reward type. Checking all
            // three cards shows that the two untapped ones were dealt and turned over too.
            EXPECT_EQ(card.m_frontFaceGOArray[face]->IsSelfActive(),
                      face == static_cast<std::size_t>(card.rewardType));
        }
        for (const auto& text : card.m_gemValueTxtArray)
        {
            // Holds for the skin card as well: its gemValue is 0, so its amount text reads +0
            // although that face is not the one shown.
            EXPECT_EQ(text->text, "+" + std::to_string(card.gemValue));
        }
    }
    EXPECT_NE(Card(1).rewardType, Reward::ITEM);
    EXPECT_TRUE(Active(panel->m_getBtn.Get()));
    EXPECT_FALSE(Active(panel->m_autoEquipBtn.Get())) << "the equip toggle is for a skin only";
    EXPECT_TRUE(panel->CanClick());

    // Read before taking the card, so the expected balance rests on the amount the player saw: 100
    // + 40 or 100 + 300.
    const std::int32_t amount = Card(1).gemValue;
    Get();
    EXPECT_EQ(Datas().softCurrency(), 100u + static_cast<std::uint64_t>(amount));
    EXPECT_TRUE(Card(1).isClaimed);
    // With ads on the other two are offered, through their own buttons, and the player may leave.
    EXPECT_TRUE(Active(Card(0).m_AnotherCardFreeRVBtn.Get()));
    EXPECT_TRUE(Active(Card(2).m_AnotherCardFreeRVBtn.Get()));
    EXPECT_FALSE(Active(Card(1).m_AnotherCardFreeRVBtn.Get()));
    EXPECT_TRUE(Active(panel->m_continueBtn.Get()));
    EXPECT_FALSE(panel->isLeaving());

    // Tapping a face-up card again deals nothing new.
    const BonusCardValue before{Card(0).rewardType, Card(0).gemValue};
    // Calls the handler directly, because the point is what the card itself does with a second
    // reveal, not whether its button is still reachable.
    Card(0).OnClickToReveal();
    Frames(2, kDt);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ((BonusCardValue{Card(0).rewardType, Card(0).gemValue}), before);
}

TEST_F(BonusCardsTest, TakingAllThreeLeavesWithoutContinueAndGrantsEveryCard)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardItemDropRate = 0.0f; });
    // Starting from zero lets the final balance be compared with the plain sum of the three cards:
    // 40 + 300, with the skin card adding 0.
    Datas().SetSoftCurrency(0);
    Choose(0);
    std::uint64_t coins = 0;
    for (int i = 0; i < 3; ++i)
    {
        coins += static_cast<std::uint64_t>(Card(i).gemValue);
    }
    // Each pass takes the card in hand and then asks for the next one through its own button. Card
    // 1 is therefore still in hand after the loop, and the Get below takes it as the third.
    for (int next : {2, 1})
    {
        SCOPED_TRACE(next);
        Get();
        EXPECT_FALSE(panel->isLeaving());
        Card(next).m_AnotherCardFreeRVBtn->InvokeOnClick();
        Seconds(1.3f);
        ASSERT_EQ(panel->currentCardSelected(), &Card(next));
        EXPECT_TRUE(Active(panel->m_getBtn.Get()));
    }
    Get();
    EXPECT_TRUE(panel->isLeaving());
    EXPECT_EQ(Datas().softCurrency(), coins);
    // One of the two others held the skin (skins are left): it is owned now, beside the first hull.
    EXPECT_EQ(Datas().GetUnlockableContentSaveArray(UnlockableContentType::TYPE1).size(), 2u);
}

TEST_F(BonusCardsTest, WithAdsOffThePanelLeavesRightAfterTheFirstCard)
{
    Build(
        [](ApplicationManager& app)
        {
            app.m_gameConfig.application.enableAds = false;
            app.m_gameConfig.ui.bonusCardItemDropRate = 0.0f;
        });
    Choose(2);
    // Clicked directly and not through Get, whose two second wait would run past the moment when
    // the panel must not be leaving yet.
    panel->m_getBtn->InvokeOnClick();
    Seconds(0.7f);
    EXPECT_FALSE(panel->isLeaving()) << "the card first flies away";
    // Ten more frames after the first 21, so the panel has to start leaving between about 0.7 and
    // 1.03 seconds after the tap.
    Seconds(0.3f);
    EXPECT_TRUE(panel->isLeaving());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(Active(Card(i).m_AnotherCardFreeRVBtn.Get())) << i;
    }
}

struct SkinCase
{
    const char* what;
    bool untick;
    bool equipped;
};

TEST_F(BonusCardsTest, ASkinCardUnlocksTheSkinAndEquipsItWhileTheToggleIsTicked)
{
    // The second visit boots again on the first one's save, so it draws another skin.
    const SkinCase cases[] = {{"ticked: worn at once", false, true}, {"unticked: only owned", true, false}};
    for (const SkinCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A drop rate of 1 puts a skin on the tapped card as long as one is left. Three hulls with
        // one owned allow exactly two such visits, so a third case would need another hull in
        // Build.
        Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardItemDropRate = 1.0f; });
        Choose(0);
        ASSERT_EQ(Card(0).rewardType, Reward::ITEM);
        const UnlockableContent* skin = panel->currentItemReward();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(Card(0).m_itemNameTxt->text, skin->name);
        const UnlockableContent* shown = Card(0).m_itemIcon->content();
        EXPECT_TRUE(shown && shown->icon == skin->icon) << "the card's face shows the dealt skin's own icon";
        EXPECT_TRUE(Active(panel->m_autoEquipBtn.Get()));
        EXPECT_TRUE(panel->m_autoEquipTickGO->IsSelfActive());
        if (c.untick)
        {
            panel->m_autoEquipBtn->InvokeOnClick();
            EXPECT_FALSE(panel->m_autoEquipTickGO->IsSelfActive());
        }
        // The skin pointer belongs to the running game, so its index is worked out before Quit.
        // The worn hull is likewise read before Get can change it.
        const int index = Datas().GetContentIndex(*skin);
        const int wornBefore =
            Datas().savedDatas().unlockableContentDataList.at(0).currentUnlockableContentID;
        Get();
        Quit();
        // Checks what reached the save, not what the game held in memory. In the unticked case the
        // worn hull must still be the one from before the card was taken.
        const SavedDatas saved = ReadSave();
        const UnlockableContentData& hulls = saved.unlockableContentDataList.at(0);
        EXPECT_NE(std::find(hulls.unlockedContentList.begin(), hulls.unlockedContentList.end(), index),
                  hulls.unlockedContentList.end());
        EXPECT_EQ(hulls.currentUnlockableContentID, c.equipped ? index : wornBefore);
    }
}

TEST_F(BonusCardsTest, CoinsStopAtTheLargestTotalInsteadOfWrapping)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardItemDropRate = 0.0f; });
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Both possible amounts overflow from here: adding 40 would wrap round to 29, and adding 300
    // to 289.
    Datas().SetSoftCurrency(kMax - 10);
    Choose(1);
    Get();
    EXPECT_EQ(Datas().softCurrency(), kMax);
}

TEST_F(BonusCardsTest, EveryVisitStartsFaceDownWithNothingDealt)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.ui.bonusCardItemDropRate = 0.0f; });
    Choose(1);
    // Taking the card first moves it away from its place and marks it claimed, so the new visit
    // has real state to undo.
    Get();
    // Switching the object off and on without calling Init shows that activation alone resets the
    // visit.
    panel->sceneObject().SetActive(false);
    panel->sceneObject().SetActive(true);
    Frames(2, kDt);
    EXPECT_EQ(panel->currentCardSelected(), nullptr);
    EXPECT_FALSE(Active(panel->m_continueBtn.Get()));
    EXPECT_FALSE(Active(panel->m_zoomModal.Get()));
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Card(i).isClaimed);
        EXPECT_TRUE(Active(Card(i).m_mainCardPushBtn.Get()));
        EXPECT_FALSE(Active(Card(i).m_AnotherCardFreeRVBtn.Get()));
        EXPECT_EQ(Card(i).m_cardTfm->transform().parent(), &Card(i).m_cardParentRect->transform())
            << "the taken card is back on the table";
    }
    // A fresh tap must still work after the reset, on a different card from the one taken before.
    Choose(2);
    EXPECT_EQ(panel->currentCardSelected(), &Card(2));
}

} // namespace
