/*
 * Checks the rival's side of a versus race: the names drawn from a text list, the ranks given to
 * player and rival, and the plates and gauge that show them. The name and rank tests call plain
 * functions, without the game fixture. The display tests boot the game, build a small scene tree,
 * bind a component to its root, activate it and call Init. Updates follow, and then frames,
 * because the plates and the bar move over time.
 */
#include "game/screens/VsPlayerDisplay.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "game/screens/NicknameGenerator.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;

TEST(NicknameListTest, LinesBecomeNamesWithoutLineEndsOrEmptyNames)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    };
    // In the blank-line case the spaces after CaptainPebble are cut, and lines holding nothing but
    // spaces or a lone carriage return are dropped, which leaves two names.
    const Case cases[] = {
        {"line feeds", "WaveRider77\nCaptainPebble\n", {"WaveRider77", "CaptainPebble"}},
        {"Windows line ends", "WaveRider77\r\nCaptainPebble\r\n", {"WaveRider77", "CaptainPebble"}},
        {"no last line end", "WaveRider77\nCaptainPebble", {"WaveRider77", "CaptainPebble"}},
        {"blank and empty lines",
         "\n  \nWaveRider77\n\r\n\nCaptainPebble  \n\n",
         {"WaveRider77", "CaptainPebble"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(NicknameGenerator::SplitNicknames(c.text), c.names) << c.name;
    }
}

TEST(NicknameListTest, TheShippedListIsLongFriendlyAndClean)
{
    // The shipped content folder, whatever an earlier test pointed it at.
    const std::string before = Engine::ContentFolder::Path();
    Engine::ContentFolder::SetOverride("");
    NicknameGenerator generator;
    // The list and the draw are both taken while the override is changed; the strings are copies,
    // so they stay valid after it is put back.
    const std::vector<std::string> names = generator.NickNames();
    const std::string drawn = generator.GetRandomNickname();
    // Restored before the first assertion, since a fatal failure ends the test and would leave
    // later tests with the wrong folder.
    Engine::ContentFolder::SetOverride(before);
    ASSERT_GE(names.size(), 200u);
    for (const std::string& name : names)
    {
        EXPECT_FALSE(name.empty());
        // White space inside a name fails too, so a name has to be a single word.
        EXPECT_EQ(name.find_first_of(" \t\r\n"), std::string::npos) << name;
        EXPECT_LE(name.size(), 16u) << name << " does not fit a name plate";
    }
    // A drawn name must be one of the listed ones, not a changed or made-up one.
    EXPECT_NE(std::find(names.begin(), names.end(), drawn), names.end());
}

TEST(VsRivalTest, RanksAroundThePlayers)
{
    // The player's number counts from 0 and the text from 1, hence 11 gives "Rank 12".
    EXPECT_EQ(VsRival::PlayerRankText(0), "Rank 1");
    EXPECT_EQ(VsRival::PlayerRankText(11), "Rank 12");
    // A new player's rival is raised to rank 1 at least: ranks 1 to 4 for rolls -2..4.
    EXPECT_EQ(VsRival::RivalRank(0, -2), 1);
    EXPECT_EQ(VsRival::RivalRank(0, 0), 1);
    EXPECT_EQ(VsRival::RivalRank(0, 4), 4);
    // The roll is added to the first argument and the sum held at 1 or more: 10 - 2 = 8, while 0 -
    // 2 = -2 becomes 1.
    EXPECT_EQ(VsRival::RivalRank(10, -2), 8);
}

namespace
{
class VsDisplayTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
    }
    /// Plates "Player" and "Rival" with their texts, and a track with a bar, under one root.
    Engine::SceneObject* MakeDisplay()
    {
        // Left inactive so that a test can add its component and bind it before activating the
        // root. Bind gets nothing but this root, so the parts it needs must be found in the tree
        // built here.
        auto* root = Engine::SceneObject::Create("Versus", nullptr, false);
        root->Add<Engine::RectTransform>();
        for (const char* side : {"Player", "Rival"})
        {
            auto* plate = Engine::SceneObject::Create(side, &root->transform());
            // The resting place of both plates. It is not 0, so the slide test can tell a return
            // to the layout's position from a return to the origin.
            plate->Add<Engine::RectTransform>()->anchorOffset.x = 100.0f;
            for (const char* text : {"Name", "Rank"})
            {
                Engine::SceneObject::Create(text, &plate->transform())->Add<Engine::Text>();
            }
            auto* score = Engine::SceneObject::Create("Score", &plate->transform());
            Engine::SceneObject::Create("Value", &score->transform())->Add<Engine::Text>();
        }
        auto* track = Engine::SceneObject::Create("Track", &root->transform());
        track->Add<Engine::RectTransform>();
        Engine::SceneObject::Create("Bar", &track->transform())->Add<Engine::RectTransform>();
        return root;
    }
};
} // namespace

TEST_F(VsDisplayTest, InitShowsBothSidesAndScoresFollowUpdates)
{
    Engine::SceneObject* root = MakeDisplay();
    auto* info = root->Add<VsPlayerInfo>();
    info->Bind(*root);
    root->SetActive(true);
    // Gives the player 7 points before Init, so that the zero checked below proves Init clears an
    // old score.
    info->UpdateValues(0, 7);
    info->Init("SAM", VsRival{"WAVERIDER77", 3, 0});
    EXPECT_EQ(info->shownName(0), "SAM");
    EXPECT_EQ(info->shownName(1), "WAVERIDER77");
    EXPECT_EQ(info->shownRank(0), "Rank 1");
    EXPECT_EQ(info->shownRank(1), "Rank 3");
    EXPECT_EQ(info->score(0), 0) << "a new race starts from nothing";
    EXPECT_EQ(info->m_scoreTextArray[0]->text, "0");
    info->UpdateValues(1, 2);
    EXPECT_EQ(info->m_scoreTextArray[1]->text, "2");
    EXPECT_EQ(info->score(1), 2);
    // Sides are 0 for the player and 1 for the rival; any other index must leave both scores
    // alone.
    info->UpdateValues(5, 9); // no such side
    EXPECT_EQ(info->score(0), 0);
    EXPECT_EQ(info->score(1), 2);

    // The plates wait off screen on their own sides, then slide in to where the layout put them.
    EXPECT_LT(info->m_playerInfoRectTfmArray[0]->anchorOffset.x, -500.0f);
    EXPECT_GT(info->m_playerInfoRectTfmArray[1]->anchorOffset.x, 500.0f);
    // Enough frames for the slide to end, after which both plates stand at the 100 set in
    // MakeDisplay.
    Frames(20);
    EXPECT_FLOAT_EQ(info->m_playerInfoRectTfmArray[0]->anchorOffset.x, 100.0f);
    EXPECT_FLOAT_EQ(info->m_playerInfoRectTfmArray[1]->anchorOffset.x, 100.0f);
}

// The player's share of the total is the bar's right anchor, from 0 to 1. The target changes at
// once with an update, and the bar follows over the next frames.
TEST_F(VsDisplayTest, TheGaugeLeansToWhoeverLeads)
{
    Engine::SceneObject* root = MakeDisplay();
    auto* gauge = root->Add<VsPlayerGauge>();
    gauge->Bind(*root);
    root->SetActive(true);
    gauge->Init("SAM", VsRival{"WAVERIDER77", 3, 0});
    EXPECT_FLOAT_EQ(gauge->m_playerGaugeRctTfm->anchorHigh.x, 0.5f) << "even at the start";
    struct Case
    {
        float player, total, share;
    };
    // 3 of 4 gives 0.75 and 2 of 2 fills the bar. With a total of 0 there is nothing to divide by,
    // so the share is the even 0.5. The cases share one gauge, so the bar moves on from where the
    // last case left it.
    for (const Case& c : {Case{3, 4, 0.75f}, Case{1, 4, 0.25f}, Case{0, 0, 0.5f}, Case{2, 2, 1.0f}})
    {
        gauge->UpdateValues(0, static_cast<int>(c.player), c.player, c.total);
        EXPECT_FLOAT_EQ(gauge->targetShare(), c.share) << c.player << " of " << c.total;
        Frames(12);
        // The bar is compared with a tolerance because it is moved towards its target, while the
        // target itself is checked as an exact share.
        EXPECT_NEAR(gauge->m_playerGaugeRctTfm->anchorHigh.x, c.share, 1e-3f)
            << c.player << " of " << c.total;
    }
}
