#include "game/screens/ItemUnlockGauge.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace
{
class ItemUnlockGaugeTest : public Testing::WinScreensFixture
{
protected:
    struct Win
    {
        std::string before, after;
        float saved;
        bool completed;
    };
    /// One won level: the win panel sets the gauge up, fills it, and the plain collect goes on to the
    /// menu.
    Win Fill()
    {
        Win result{};
        std::vector<bool> finished;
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
        ItemUnlockGauge::onAnimationFinishAction().RemoveAll(gauge);
        EXPECT_EQ(finished.size(), 1u);
        result.after = gauge->m_completionPercentTxt->text;
        result.saved = Datas().levelGiftProgression();
        result.completed = !finished.empty() && finished.front();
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
        Wipe();
        Build([&c](ApplicationManager& app) { app.m_gameConfig.meta.levelCountToUnlockBonus = c.levels; });
        for (std::size_t i = 0; i < c.wins.size(); ++i)
        {
            SCOPED_TRACE(i + 1);
            const Win got = Fill();
            EXPECT_EQ(got.before, c.wins[i].before);
            EXPECT_EQ(got.after, c.wins[i].after);
            EXPECT_FLOAT_EQ(got.saved, c.wins[i].saved);
            EXPECT_EQ(got.completed, c.wins[i].completed);
            EXPECT_EQ(completedLook, c.wins[i].completed);
            EXPECT_NE(incompleteLook, c.wins[i].completed);
        }
    }
}

TEST_F(ItemUnlockGaugeTest, TwelveTwelfthsSummedInFloatsStillCompleteTheGauge)
{
    Build([](ApplicationManager& app) { app.m_gameConfig.meta.levelCountToUnlockBonus = 12; });
    for (int level = 1; level < 12; ++level)
    {
        ASSERT_FALSE(Fill().completed) << level;
    }
    const Win last = Fill();
    EXPECT_TRUE(last.completed);
    EXPECT_EQ(last.after, "100%");
    EXPECT_EQ(last.saved, 0.0f);
    EXPECT_EQ(Fill().after, "8%") << "the next win starts from 0";
}

TEST_F(ItemUnlockGaugeTest, AWinPanelWithoutTheGaugeLeavesTheSavedProgressAlone)
{
    Build([](ApplicationManager& app)
          { app.m_gameConfig.application.enableWinPanelUnlockItemGauge = false; });
    Datas().SetLevelGiftProgression(0.5f);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    EXPECT_FALSE(gauge->sceneObject().IsSelfActive());
    EXPECT_EQ(Datas().levelGiftProgression(), 0.5f);
}
