/*
 * Plays won levels through the win panel and checks how the gauge fills, what progress reaches the
 * save, and how a full gauge hands out its prize. Fill drives one complete win, from the opening
 * panel back to the menu, and returns what it saw. The prize tests stop halfway instead, at the
 * popup, and answer it themselves. Labels and looks are read from the screens, while ReadSave
 * reads the file, so a value that is right in memory but not written is caught. A game must be
 * built before any win, and Wipe keeps one case's progress out of the next.
 */
#include "game/screens/ItemUnlockGauge.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace Orvane;

namespace
{
class ItemUnlockGaugeTest : public Testing::WinScreensFixture
{
protected:
    struct Win
    {
        // Label texts at the start of the fill and after it. The numbers beside them are the
        // progress kept in the data once the fill is over and the flag the finish action passed.
        std::string before, after;
        float saved;
        bool completed;
    };
    /// One won level: the win panel sets the gauge up, fills it, and the plain collect goes on to the
    /// menu.
    Win Fill()
    {
        Win result{};
        // A list rather than a single flag, so that a finish reported twice in one win fails the
        // size check below.
        std::vector<bool> finished;
        // Subscribed before the panel opens, so the finish cannot come before anyone listens.
        ItemUnlockGauge::onAnimationFinishAction().AddOwned(gauge, [&finished](bool done)
                                                            { finished.push_back(done); });
        OpenWin();
        EXPECT_TRUE(gauge->sceneObject().IsSelfActive());
        // The preview is the icon of the very item the gauge leads to.
        const UnlockableContent* preview = gauge->m_perviewImg->content();
        EXPECT_TRUE(preview && win->currentGaugeUnlockableReward() &&
                    preview->name == win->currentGaugeUnlockableReward()->name);
        result.before = gauge->m_completionPercentTxt->text;
        EXPECT_TRUE(RunUntil([&finished] { return !finished.empty(); }, 10.0));
        // The handler holds a reference to the local list, so it has to go before Fill returns;
        // left in place, the next win's finish would write to a destroyed vector.
        ItemUnlockGauge::onAnimationFinishAction().RemoveAll(gauge);
        EXPECT_EQ(finished.size(), 1u);
        result.after = gauge->m_completionPercentTxt->text;
        result.saved = Datas().levelGiftProgression();
        // A failed EXPECT does not stop the function, so after a timeout the list may be empty,
        // and front() on an empty vector is undefined.
        result.completed = !finished.empty() && finished.front();
        // Both looks are sampled before the collect leaves the win panel. They stay in the fixture
        // until the next Fill overwrites them, so a test must compare them right after the win
        // they belong to.
        completedLook = gauge->m_completedGOArray.front()->IsSelfActive();
        incompleteLook = gauge->m_notCompleteGOArray.front()->IsSelfActive();
        EXPECT_TRUE(RunUntilButtons());
        win->m_normalCollectBtn->InvokeOnClick();
        EXPECT_TRUE(RunUntil([this] { return ui->currentPanel() == ui->GetPanel<MainPanel>(); }, 10.0));
        EXPECT_EQ(ReadSave().levelGiftProgression, result.saved) << "saved";
        return result;
    }
    bool completedLook = false;
    bool incompleteLook = false;
};
} // namespace

TEST_F(ItemUnlockGaugeTest, EachWinFillsOneShareSavedUntilTheGaugeCompletesAndStartsAgain)
{
    struct Case
    {
        int levels;
        std::vector<Win> wins;
    };
    // A win adds 1 / levels. With 4 levels the progress goes 0.25, 0.5, 0.75, and the fourth win
    // shows 100% but leaves 0 in the data, so the fifth starts again from 0%.
    const Case cases[] = {
        {4,
         {{"0%", "25%", 0.25f, false},
          {"25%", "50%", 0.5f, false},
          {"50%", "75%", 0.75f, false},
          {"75%", "100%", 0.0f, true},
          {"0%", "25%", 0.25f, false}}},
        // The starting text is not rounded; the fill's is.
        {3,
         {{"0%", "33%", 1.0f / 3.0f, false},
          {"33.333336%", "67%", 2.0f / 3.0f, false},
          {"66.66667%", "100%", 0.0f, true},
          {"0%", "33%", 1.0f / 3.0f, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levels);
        // The first case ends with 0.25 saved; without a fresh start the three-level case would
        // open at 25% instead of 0%.
        Wipe();
        Build([&c](ApplicationManager& app) { app.m_gameConfig.meta.levelCountToUnlockBonus = c.levels; });
        for (std::size_t i = 0; i < c.wins.size(); ++i)
        {
            SCOPED_TRACE(i + 1);
            const Win got = Fill();
            EXPECT_EQ(got.before, c.wins[i].before);
            EXPECT_EQ(got.after, c.wins[i].after);
            // Thirds have no exact float value and the progress is a running sum, so the
            // comparison allows a few units of rounding.
            EXPECT_FLOAT_EQ(got.saved, c.wins[i].saved);
            EXPECT_EQ(got.completed, c.wins[i].completed);
            EXPECT_EQ(completedLook, c.wins[i].completed);
            // The two looks exclude each other: the not-complete one must be on exactly when the
            // win did not complete the gauge.
            EXPECT_NE(incompleteLook, c.wins[i].completed);
        }
    }
}

TEST_F(ItemUnlockGaugeTest, TwelveTwelfthsSummedInFloatsStillCompleteTheGauge)
{
    // A twelfth has no exact float value, so twelve of them added up need not give exactly 1. A
    // gauge that waited for an exact 1 could need a thirteenth win.
    Build([](ApplicationManager& app) { app.m_gameConfig.meta.levelCountToUnlockBonus = 12; });
    for (int level = 1; level < 12; ++level)
    {
        ASSERT_FALSE(Fill().completed) << level;
    }
    const Win last = Fill();
    EXPECT_TRUE(last.completed);
    EXPECT_EQ(last.after, "100%");
    // Compared exactly: the gauge restarts from a true zero and carries no rounding remainder
    // over. The next win then shows one share, 1 / 12 = 8.33 %, rounded to 8%.
    EXPECT_EQ(last.saved, 0.0f);
    EXPECT_EQ(Fill().after, "8%") << "the next win starts from 0";
}

TEST_F(ItemUnlockGaugeTest, AWinPanelWithoutTheGaugeLeavesTheSavedProgressAlone)
{
    Build([](ApplicationManager& app)
          { app.m_gameConfig.application.enableWinPanelUnlockItemGauge = false; });
    Datas().SetLevelGiftProgression(0.5f);
    OpenWin();
    // The buttons must still come in with the gauge switched off, so the panel may not wait for a
    // fill that never runs.
    ASSERT_TRUE(RunUntilButtons());
    EXPECT_FALSE(gauge->sceneObject().IsSelfActive());
    EXPECT_EQ(Datas().levelGiftProgression(), 0.5f);
}

// --- The full gauge's prize ------------------------------------------------------------------------------

namespace
{
class GaugePrizeTest : public ItemUnlockGaugeTest
{
protected:
    void BuildWithPrize(bool ads)
    {
        Build(
            [ads](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableUnlockGaugeReward = true;
                app.m_gameConfig.application.enableAds = ads;
            });
    }
    /// Wins from a gauge at 75 % until the popup offers the prize; the previewed skin, or null.
    const UnlockableContent* WinUntilOffered()
    {
        // One win has to fill the gauge from here, so the default level count must give a share of
        // at least a quarter, that is, four levels or fewer.
        Datas().SetLevelGiftProgression(0.75f);
        OpenWin();
        // Kept before the prize is answered, because after a claim the panel leads towards another
        // skin.
        const UnlockableContent* preview = win->currentGaugeUnlockableReward();
        EXPECT_NE(preview, nullptr);
        EXPECT_TRUE(RunUntil([this] { return ui->activePopup() == popup; }, 10.0)) << "the prize is offered";
        EXPECT_FALSE(win->m_btnContainerMove->IsVisible()) << "the collect waits for the popup";
        return preview;
    }
    /// The saved record of `content`'s type: whether it owns `content` and whether it wears it.
    std::pair<bool, bool> SavedOwnership(const UnlockableContent& content) const
    {
        // Read from the file and not from the running game, so the answer is what a restart would
        // find. The lists hold an item's index within its type, not its name, and at() throws
        // should the save have no record for that type.
        const SavedDatas saved = ReadSave();
        const int index = Datas().GetContentIndex(content);
        const UnlockableContentData& record =
            saved.unlockableContentDataList.at(static_cast<std::size_t>(content.unlockableContentType));
        const bool owned = std::find(record.unlockedContentList.begin(), record.unlockedContentList.end(),
                                     index) != record.unlockedContentList.end();
        return {owned, record.currentUnlockableContentID == index};
    }
};
} // namespace

TEST_F(GaugePrizeTest, AClaimOwnsAndWearsThePreviewedSkinInTheSaveAtOnceAndTheWinGoesOn)
{
    struct Case
    {
        const char* what;
        bool ads;
    };
    for (const Case& c : {Case{"no ads: the plain claim", false}, Case{"ads: the video claim", true}})
    {
        SCOPED_TRACE(c.what);
        Wipe();
        BuildWithPrize(c.ads);
        const UnlockableContent* preview = WinUntilOffered();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(popup->unlockItemType(), preview->unlockableContentType);
        EXPECT_EQ(popup->unlockableContentId(), Datas().GetContentIndex(*preview));
        // While the popup is unanswered the file must keep the high progress. A 0 here would mean
        // that a restart forgets the prize, since the gauge would look paid.
        EXPECT_GT(ReadSave().levelGiftProgression, 0.5f) << "a kill now leaves the prize owed";
        const Engine::Ref<PushButton>& claim = c.ads ? popup->m_claimRVBtn : popup->m_simpleClaimBtn;
        ASSERT_TRUE(Shown(claim));
        claim->InvokeOnClick();
        claim->InvokeOnClick(); // a double tap pays once
        // What a kill right after the claim leaves: the file, with no frame run since.
        EXPECT_EQ(SavedOwnership(*preview), (std::pair{true, true})) << "owned and worn";
        EXPECT_EQ(ReadSave().levelGiftProgression, 0.0f) << "the prize is paid";
        ASSERT_TRUE(RunUntilButtons()) << "the collect comes in once the popup has closed";
        EXPECT_EQ(ui->activePopup(), nullptr);
        win->m_normalCollectBtn->InvokeOnClick();
        ASSERT_TRUE(RunUntil([this] { return ui->currentPanel() == ui->GetPanel<MainPanel>(); }, 10.0));
        // A whole further win, started from the menu reached above. Its reward must be a skin not
        // yet owned, which shows that the claimed one is no longer the target.
        const Win next = Fill();
        EXPECT_EQ(next.before, "0%") << "the next gauge starts afresh";
        EXPECT_FALSE(Datas().IsContentUnlocked(*win->currentGaugeUnlockableReward())) << "towards a new skin";
    }
}

TEST_F(GaugePrizeTest, LosingThePrizeLeavesTheSkinLockedAndTheGaugeEmpty)
{
    BuildWithPrize(true);
    const UnlockableContent* preview = WinUntilOffered();
    ASSERT_NE(preview, nullptr);
    // The lose-it button is not there at once beside the video claim; it comes in after a delay.
    ASSERT_TRUE(RunUntil([this] { return Shown(popup->m_loseItBtn); }, 10.0));
    popup->m_loseItBtn->InvokeOnClick();
    popup->m_claimRVBtn->InvokeOnClick(); // too late
    EXPECT_EQ(SavedOwnership(*preview), (std::pair{false, false}));
    EXPECT_EQ(ReadSave().levelGiftProgression, 0.0f);
    EXPECT_TRUE(RunUntilButtons());
}

TEST_F(GaugePrizeTest, AGameKilledBeforeTheAnswerOffersThePrizeAgainAtTheNextWin)
{
    BuildWithPrize(false);
    ASSERT_NE(WinUntilOffered(), nullptr);
    // Killed with the popup up: the file as it is now is all the next launch finds.
    std::string bytes;
    // The bytes are copied out before Wipe and put back after it, so the second game starts from
    // exactly what was on disk while the popup was up.
    ASSERT_TRUE(Engine::ReadFileLimited(SavePath(), 1 << 20, bytes));
    Wipe();
    {
        // The inner scope closes the stream, which flushes it before the next game reads the file.
        // Binary mode keeps the bytes unchanged.
        std::ofstream file(SavePath(), std::ios::binary);
        file << bytes;
    }
    BuildWithPrize(false);
    OpenWin();
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "100%") << "still full, no further";
    const UnlockableContent* preview = win->currentGaugeUnlockableReward();
    ASSERT_TRUE(RunUntil([this] { return ui->activePopup() == popup; }, 10.0));
    popup->m_simpleClaimBtn->InvokeOnClick();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(SavedOwnership(*preview), (std::pair{true, true}));
}

TEST_F(GaugePrizeTest, WithTheSwitchOffAFullGaugeGivesNothingAndStartsAgain)
{
    // The prize switch keeps its default here. The gauge still fills from 0.75 and goes back to 0,
    // but no popup comes between the fill and the buttons.
    Build();
    Datas().SetLevelGiftProgression(0.75f);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_EQ(Datas().levelGiftProgression(), 0.0f);
}
