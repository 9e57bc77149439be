#include "engine/platform/Haptics.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Orvane;
using namespace Orvane::Testing;

// The arguments are the template count, the progression, the levels done after the first pass, and
// the skip. Below the template count the progression is the index itself; from there on the index
// is skip + done % (templates - skip).
TEST(LevelChoiceTest, FirstPassInOrderThenLoopsPastTheOnboardingLevels)
{
    // 20 templates, 3 onboarding levels: 0..19 first, then 3..19 over and over.
    for (int progression = 0; progression < 20; ++progression)
    {
        EXPECT_EQ(GameManager::ChooseLevelIndex(20, progression, 0, 3), progression);
    }
    // With 20 - 3 = 17 levels in the loop, 16 done gives 3 + 16 = 19, the last template, and 17
    // done wraps to 3 + 0 = 3.
    const int expectedAfterPass[] = {3, 4, 5, 19, 3, 4};
    const int doneCounts[] = {0, 1, 2, 16, 17, 18};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(GameManager::ChooseLevelIndex(20, 20, doneCounts[i], 3), expectedAfterPass[i])
            << doneCounts[i];
    }
    // A skip not below the number of templates is treated as 0: the loop covers all 20.
    EXPECT_EQ(GameManager::ChooseLevelIndex(20, 20, 0, 25), 0);
    EXPECT_EQ(GameManager::ChooseLevelIndex(20, 20, 19, 25), 19);
    EXPECT_EQ(GameManager::ChooseLevelIndex(20, 20, 20, 25), 0);
    // Without templates no index is valid: the answer is -1, and callers must not index with it.
    EXPECT_EQ(GameManager::ChooseLevelIndex(0, 0, 0, 0), -1);
}

namespace
{
class GameManagerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad(
            [](ApplicationManager& app)
            {
                app.m_gameAssets.gameLevels.resize(5);
                app.m_gameConfig.meta.onBoardingGameLevelToSkipCount = 2;
            });
        auto* object = Engine::SceneObject::Create("GameManager", nullptr, false);
        game = object->Add<GameManager>();
        game->m_levelBuilder = [this](int index)
        {
            built.push_back(index);
            auto* root = Engine::SceneObject::Create("Level" + std::to_string(index));
            auto* level = root->Add<Level>();
            level->m_levelKey = "level_" + std::to_string(index);
            level->m_parSeconds = parSeconds;
            return level;
        };
        GameManager::onLevelLoaded().AddOwned(game, [this] { ++loaded; });
        GameManager::onLevelEnd().AddOwned(game, [this](bool win) { ends.push_back(win); });
        object->SetActive(true);
    }
    GameManager* game = nullptr;
    /// The par of every level built (0: none).
    float parSeconds = 0.0f;
    std::vector<int> built;
    std::vector<bool> ends;
    int loaded = 0;
};
} // namespace

TEST_F(GameManagerTest, LevelIsCreatedOverThreeFramesAndTheStateWaitsForStart)
{
    Frames(1); // OnStart: the old level (none) is removed
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(game->inLoading());
    Frames(1);
    EXPECT_EQ(built, (std::vector<int>{0}));
    // The build and its announcement are a frame apart: the level exists after the second frame,
    // but listeners hear of it only in the third.
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(game->inLoading());
    EXPECT_EQ(game->gameState(), GameState::InMenu);
    EXPECT_EQ(game->level()->displayedName(), "LEVEL 0");

    game->SetTargetLevelAndLoadLevel();
    game->SetTargetLevelAndLoadLevel(); // ignored while a load runs
    Frames(3);
    EXPECT_EQ(built, (std::vector<int>{0, 0}));
    // The two roots are the manager and the current level; a first level left behind would make
    // three.
    EXPECT_EQ(m_runtime->ActiveScene()->roots().size(), 2u) << "the old level was destroyed";
}

TEST_F(GameManagerTest, CountersMoveByOutcomeAndOnlyTheFirstEndCounts)
{
    Frames(3);
    Engine::Haptics::ClearRecord();
    game->StartGame();
    EXPECT_EQ(game->gameState(), GameState::InGame);
    // The first call settles the outcome. The failure and the second win after it raise no event,
    // move no counter and play no haptic.
    game->LevelWon();
    game->LevelFailed();
    game->LevelWon();
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    EXPECT_EQ(Datas().levelProgression(), 1);
    EXPECT_EQ(Datas().postGameLevelDoneCount(), 0);
    EXPECT_EQ(Datas().totalLevelDoneCount(), 1);
    ASSERT_EQ(Engine::Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Recorded()[0].type, Engine::HapticType::Success);

    // A loss changes no counter; a revive then a win counts once.
    game->SetTargetLevelAndLoadLevel();
    Frames(3);
    EXPECT_EQ(game->currentLevelIndex(), 1);
    game->StartGame();
    game->LevelFailed();
    EXPECT_EQ(Datas().totalLevelDoneCount(), 1);
    // Reviving takes the game back to InGame and lets the level end again, so this level reports
    // both a loss and a win.
    game->Revive();
    EXPECT_EQ(game->gameState(), GameState::InGame);
    game->LevelWon();
    EXPECT_EQ(ends, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Datas().levelProgression(), 2);

    // Replaying an older level after the first pass raises only the post-game count.
    Datas().SetLevelProgression(5);
    // Progression 5 equals the template count, so the first pass is over and the index becomes 2 +
    // 0 % 3 = 2.
    game->SetTargetLevelAndLoadLevel();
    Frames(3);
    EXPECT_EQ(game->currentLevelIndex(), 2) << "skip 2, done count 0";
    game->StartGame();
    game->LevelWon();
    EXPECT_EQ(Datas().levelProgression(), 5);
    EXPECT_EQ(Datas().postGameLevelDoneCount(), 1);
    EXPECT_EQ(Datas().totalLevelDoneCount(), 3);

    // Skipping from the lose popup counts as a win, with no event and no haptic.
    const std::size_t haptics = Engine::Haptics::Recorded().size();
    game->IncreaseLevelDoneCount();
    EXPECT_EQ(Datas().postGameLevelDoneCount(), 2);
    // Still the four ends from before: win, loss, win, win.
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(Engine::Haptics::Recorded().size(), haptics);
}

TEST_F(GameManagerTest, AWonLevelAndWhatIsCreditedAfterItReachTheFileASecondLater)
{
    Frames(3);
    game->StartGame();
    game->LevelWon();
    Frames(
        4); // half a second on the end screen: keys credited through the setter alone join the pending write
    // Half a second after the win. Finding these 2 keys in the file shows that the values are
    // taken when it is written, not when the save is requested.
    Datas().SetKeyCount(Datas().keyCount() + 2);
    Frames(3); // 0.875 s after the win: the request is still pending
    // A file without the win may already be there, so its absence is not required; the exists
    // check comes first so that ReadSave only runs on a real file.
    EXPECT_FALSE(std::filesystem::exists(SavePath()) && ReadSave().levelProgression == 1);
    Frames(2); // 1.125 s, with no quit, pause or other request
    ASSERT_TRUE(std::filesystem::exists(SavePath())) << "no save after the win";
    const SavedDatas saved = ReadSave();
    EXPECT_EQ(saved.levelProgression, 1);
    EXPECT_EQ(saved.totalLevelDoneCount, 1);
    EXPECT_EQ(saved.keyCount, 2);
}

TEST_F(GameManagerTest, LevelAfterLevelTheHapticRecordStopsGrowing)
{
    Frames(3);
    // Plays levels with alternating win and loss. Each end plays one haptic, and the three frames
    // let the next load finish before the following StartGame.
    auto playLevels = [this](std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            game->StartGame();
            if (i % 2 == 0)
            {
                game->LevelWon();
            }
            else
            {
                game->LevelFailed();
            }
            game->SetTargetLevelAndLoadLevel();
            game->SetGameState(GameState::InMenu);
            Frames(3);
        }
    };
    // Goes 20 past the capacity so that the record is already full when its size is noted; the 200
    // levels after that must leave it unchanged.
    playLevels(Engine::Haptics::kRecordCapacity + 20);
    const std::size_t kept = Engine::Haptics::Recorded().size();
    const std::size_t played = Engine::Haptics::PlayedCount();
    playLevels(200);
    EXPECT_EQ(Engine::Haptics::Recorded().size(), kept) << "every level adds to the record for good";
    EXPECT_EQ(Engine::Haptics::PlayedCount(), played + 200);
    // 1 first level + (capacity + 20) + 200 = capacity + 221.
    EXPECT_EQ(built.size(), Engine::Haptics::kRecordCapacity + 221)
        << "the first level and every load after it";
}

TEST_F(GameManagerTest, CameraPriorityPassesFromCameraToCamera)
{
    auto* a = Engine::SceneObject::Create("A")->Add<Engine::VirtualCamera>();
    auto* b = Engine::SceneObject::Create("B")->Add<Engine::VirtualCamera>();
    game->SetCurrentVirtualCamera(a);
    EXPECT_EQ(Engine::VirtualCamera::Live(), a);
    game->SetCurrentVirtualCamera(b);
    // The camera handed over from drops back to 0; left at 10 it would tie with the new one.
    EXPECT_EQ(a->priority, 0);
    EXPECT_EQ(b->priority, 10);
    EXPECT_EQ(Engine::VirtualCamera::Live(), b);
}

// A win is scored once, against the seconds of play: the menu before the start and the lose popup
// before a revive do not count. Its payout waits in the save as the pending coins, and the level's best
// stars are kept (a slower replay does not lower them).
TEST_F(GameManagerTest, AWinIsScoredOnItsPlayTimeAndBanksItsPayoutAndTheLevelsBestStars)
{
    ApplicationManager::config().meta.levelEarning = 100;
    ApplicationManager::config().meta.starBonusPerStar = 10;
    parSeconds = 4.0f;
    game->SetTargetLevelAndLoadLevel();
    Frames(3);
    Frames(40); // 5 s on the menu
    game->StartGame();
    Frames(24); // 3 s of play
    game->level()->softCurrencyCollected = 15;
    game->LevelFailed();
    Frames(80); // 10 s in the lose popup
    game->Revive();
    Frames(8); // 1 s more
    game->LevelWon();
    ASSERT_TRUE(game->level()->result());
    const LevelResult first = *game->level()->result();
    EXPECT_NEAR(first.playSeconds, 4.0f, 0.2f);
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(first.payout.Total(), 100 + 15 + 30);
    EXPECT_EQ(Datas().pendingLevelCoins(), 145);
    EXPECT_EQ(Datas().BestStars("level_0"), 3);
    Frames(40);
    EXPECT_EQ(game->level()->result()->playSeconds, first.playSeconds) << "the clock stops at the win";

    // The same level again (a lost level retried), slower: one star, the best stays.
    Datas().SetPendingLevelCoins(0);
    game->LoadLevelWithIndex(0);
    Frames(3);
    game->StartGame();
    Frames(56); // 7 s: past one and a half times the par
    game->LevelWon();
    ASSERT_TRUE(game->level()->result());
    EXPECT_EQ(game->level()->result()->stars, 1);
    EXPECT_EQ(game->level()->result()->previousBestStars, 3);
    EXPECT_EQ(Datas().pendingLevelCoins(), 110);
    EXPECT_EQ(Datas().BestStars("level_0"), 3);
}
