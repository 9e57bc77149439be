#include "game/screens/RewardGaugeMultiplier.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane;

namespace
{
/// The win panel with the free multiplied collect on offer, so the needle sweeps as soon as the
/// buttons are in; frames of 1/20 s.
class NeedleTest : public Testing::WinScreensFixture
{
protected:
    void SetUp() override
    {
        WinScreensFixture::SetUp();
        Build(
            [](ApplicationManager& app)
            {
                app.m_gameConfig.application.enableAds = true;
                app.m_gameConfig.application.enableFakeRV = true;
                app.m_gameConfig.ui.gaugeMultiplierRVLoopDuration = 0.9f;
            });
        OpenWin();
        ASSERT_TRUE(RunUntil([this] { return needle->isLooping(); }));
        ASSERT_TRUE(RunUntil([this] { return Moved(); }, 1.0)) << "the needle sweeps";
    }
    bool Moved() const
    {
        return std::abs(needle->m_cursorRectTfm->anchorOffset.x - needle->m_xLocalPoses.x) > 0.01f;
    }
};
} // namespace

TEST_F(NeedleTest, TheMultiplierIsTheZoneOfTheDrawnNeedleAtEveryFrameOfTheSweep)
{
    // The authored bar: thresholds 0.15 0.35 0.65 0.85 over zones x2 x3 x5 x3 x2, swept from the x2
    // end in 0.9 s. Seconds since the needle left its start (sampled between frames of 1/20 s, away
    // from the zone edges), and the zone it is in.
    struct Sample
    {
        double at;
        int multiplier;
    };
    const Sample table[] = {{0.05, 2}, {0.20, 3}, {0.45, 5}, {0.70, 3}, {0.85, 2},
                            {1.00, 2}, {1.20, 3}, {1.40, 5}, {1.65, 3}, {1.75, 2}};
    double elapsed = 0.05; // the first frame of movement
    int changes = 0;
    win->m_RVMultiplierManager->onMultiplierUpdateAction.AddOwned(win, [&changes] { ++changes; });
    int zoneChanges = 0;
    int lastZone = ZoneUnderNeedle();
    for (const Sample& sample : table)
    {
        while (elapsed + 1e-6 < sample.at)
        {
            Frames(1, 0.05);
            elapsed += 0.05;
            if (ZoneUnderNeedle() != lastZone)
            {
                lastZone = ZoneUnderNeedle();
                ++zoneChanges;
            }
            // What the player sees and what a tap would pay agree on every frame.
            ASSERT_EQ(needle->currentMultiplier, ZoneUnderNeedle())
                << "at " << elapsed << " s, needle x " << needle->m_cursorRectTfm->anchorOffset.x;
        }
        SCOPED_TRACE(sample.at);
        EXPECT_EQ(ZoneUnderNeedle(), sample.multiplier);
        EXPECT_EQ(needle->currentMultiplier, sample.multiplier);
        // The buttons show the coins times the zone.
        EXPECT_EQ(win->m_FakeRVMultiplyCollectBtn->Text(), std::to_string(coins * sample.multiplier));
    }
    EXPECT_EQ(changes, zoneChanges) << "one update per zone change";
}

TEST_F(NeedleTest, ATapPaysTheZoneTheNeedleStopsInAndTheNeedleStaysStopped)
{
    // Into the middle zone, then tap on the frame the needle is drawn there.
    ASSERT_TRUE(RunUntil([this] { return ZoneUnderNeedle() == 5; }, 2.0));
    const std::uint64_t before = Datas().softCurrency();
    win->m_FakeRVMultiplyCollectBtn->InvokeOnClick();
    const float restX = needle->m_cursorRectTfm->anchorOffset.x;
    EXPECT_FALSE(needle->isLooping());
    EXPECT_TRUE(needle->alreadyClicked);
    Frames(10, 0.05);
    EXPECT_EQ(needle->m_cursorRectTfm->anchorOffset.x, restX) << "stopped where it was";
    EXPECT_EQ(Datas().softCurrency(), before + static_cast<std::uint64_t>(coins) * 5u);
    // The button turning pressable again after the collect does not restart the needle.
    needle->OnRVMultiplyInteractableChange(true);
    Frames(4, 0.05);
    EXPECT_EQ(needle->m_cursorRectTfm->anchorOffset.x, restX);
}

TEST_F(NeedleTest, ANeedleWaitingForAnUnpressableVideoButtonRestsUnderItsVeil)
{
    // The free collect taken: the video collect gates the needle.
    win->m_FakeRVMultiplyCollectBtn->InvokeOnClick();
    ASSERT_TRUE(RunUntil([this] { return ui->currentPanel() != win; }, 10.0));
    ASSERT_TRUE(Datas().fakeRVclaimMultiplierUsed());
    win->m_RVMultiplyCollectBtn->SetIsInteractable(false);
    OpenWin();
    ASSERT_TRUE(RunUntilButtons());
    Frames(10, 0.05);
    EXPECT_FALSE(needle->isLooping()) << "waits for a pressable button";
    EXPECT_TRUE(needle->m_blackVeilGO->IsSelfActive());
    win->m_RVMultiplyCollectBtn->SetIsInteractable(true);
    Frames(3, 0.05);
    EXPECT_TRUE(needle->isLooping());
    EXPECT_FALSE(needle->m_blackVeilGO->IsSelfActive());
}
