/*
 * Exercises the scoring of a race and how its outcome is decided when a level is won. The fixture
 * gives the game manager a builder that makes a level with three boats and a race, and records the
 * score and level-end events in vectors. Tests land survivors on the home boat, each tagged with
 * the boat that delivered it, then compare the race's scores with those events. The last test
 * stands apart: it builds both rescue boats from the loaded templates in its own runtime and
 * checks their collision layers.
 */
#include "game/gameplay/Race.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatRig.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Templates.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
/// A game manager whose levels are races: a player's boat, a rival's boat and a home boat, bare.
class RaceTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad([](ApplicationManager& app) { app.m_gameAssets.gameLevels.resize(2); });
        // Created inactive, so that the builder and both listeners are in place before
        // SetActive(true) below brings the manager to life.
        auto* object = Engine::SceneObject::Create("GameManager", nullptr, false);
        game = object->Add<GameManager>();
        // Runs again for a later level load and overwrites `level` and `race`, so tests must read
        // both after a load and not keep boats from the level before it.
        game->m_levelBuilder = [this](int)
        {
            auto* root = Engine::SceneObject::Create("Race Level", nullptr, false);
            level = root->Add<Level>();
            level->mainBoat = MakeBoat(*root, "PlayerBoat");
            level->homeBoat = MakeBoat(*root, "HomeBoat");
            race = root->Add<Race>();
            race->m_rivalBoat = MakeBoat(*root, "RivalBoat");
            root->SetActive(true);
            return level;
        };
        GameManager::onLevelEnd().AddOwned(game, [this](bool win) { ends.push_back(win); });
        Race::onScoreChanged().AddOwned(game, [this](bool isPlayer, int inc)
                                        { scored.emplace_back(isPlayer, inc); });
        object->SetActive(true);
        // `level` and `race` stay null until the builder has run, so these frames must pass before
        // a test touches either.
        Frames(4);
        game->StartGame();
    }

    static Boat* MakeBoat(Engine::SceneObject& root, const char* name)
    {
        auto* boat = Engine::SceneObject::Create(name, &root.transform())->Add<Boat>();
        // The largest cases land five survivors on the home boat (3 + 2 or 1 + 4), so a capacity
        // of 10 is never reached and the tests decide when the level is won.
        boat->m_maxCapacity = 10;
        return boat;
    }

    /// A survivor handed over by `from` lands on the home boat.
    void Deliver(Boat* from)
    {
        auto* object = Engine::SceneObject::Create("Survivor", &level->homeBoat->transform());
        auto* dummy = object->Add<CollectDummy>();
        dummy->m_animator = object->Add<Engine::Animator>();
        // Must be set before AddCharacter: the score is counted during that call, as the tests
        // read it without running a frame in between.
        dummy->m_deliveredBy = from;
        level->homeBoat->AddCharacter(dummy);
    }

    GameManager* game = nullptr;
    Level* level = nullptr;
    Race* race = nullptr;
    std::vector<bool> ends;
    std::vector<std::pair<bool, int>> scored;
};
} // namespace

TEST_F(RaceTest, EachLandingScoresOneForTheBoatThatBroughtIt)
{
    Deliver(level->mainBoat.Get());
    Deliver(race->m_rivalBoat.Get());
    Deliver(race->m_rivalBoat.Get());
    Deliver(nullptr); // not handed over by a boat of the race: nobody scores
    EXPECT_EQ(race->playerScore(), 1);
    EXPECT_EQ(race->rivalScore(), 2);
    // Comparing the whole vector also checks the order of the events, and that the fourth landing
    // raised none.
    EXPECT_EQ(scored, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 1}, {false, 1}}));
}

TEST_F(RaceTest, AFullHomeBoatWinsOnlyForThePlayerAhead)
{
    struct Case
    {
        const char* name;
        int player, rival;
        bool won;
    };
    for (const Case& c : {Case{"player ahead", 3, 2, true}, Case{"tie", 2, 2, false},
                          Case{"rival ahead", 1, 4, false}, Case{"nothing delivered", 0, 0, false}})
    {
        SCOPED_TRACE(c.name);
        // The listener outlives each case, so an earlier result would otherwise remain in the
        // vector and break the one-element comparison below.
        ends.clear();
        game->SetTargetLevelAndLoadLevel();
        Frames(3);
        game->StartGame();
        for (int i = 0; i < c.player; ++i)
        {
            Deliver(level->mainBoat.Get());
        }
        for (int i = 0; i < c.rival; ++i)
        {
            Deliver(race->m_rivalBoat.Get());
        }
        // Read before LevelWon because a win raises it: the first case moves it from n to n + 1,
        // and the three losses after it must leave it there.
        const int progression = Datas().levelProgression();
        game->LevelWon(); // what a full home boat calls
        EXPECT_EQ(ends, (std::vector<bool>{c.won}));
        // A tie goes to the rival, even at 0 to 0, because the player has to be strictly ahead.
        EXPECT_EQ(race->rivalWon(), !c.won);
        EXPECT_EQ(game->gameState(), GameState::EndGame);
        EXPECT_EQ(Datas().levelProgression(), progression + (c.won ? 1 : 0))
            << "a rival win counts as a loss";
    }
}

TEST_F(RaceTest, TheRivalSinkingOrFillingUpEndsNothing)
{
    race->m_rivalBoat->SinkBoat(true);
    // Gives an end that is raised a frame or two late the chance to show up before the checks.
    Frames(2);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(game->gameState(), GameState::InGame);
}

// The rival's collect range was left on the default layer, which survivors' triggers do not meet as
// shipped: it sat on a floating survivor for good and never delivered anyone.
TEST(RaceBoatsTest, BothRescueBoatsCollectOnALayerTheShippedSurvivorsMeet)
{
    Engine::Log::SetEchoToStderr(false);
    Engine::Runtime runtime;
    runtime.RegisterScene("Sea", [](Engine::Scene&) {});
    runtime.LoadScene("Sea");
    runtime.FlushSceneLoad();
    const std::uint32_t meets = GameConfig::LoadFromContent().game.survivorTriggerMeets;
    const BoatTemplate rig = LoadObjectTemplates().playerBoat;
    Boat* boats[] = {BuildPlayerBoat(rig, nullptr, {}, 0.0f),
                     BuildRivalBoat(rig, nullptr, {4.0f, 0.0f, 0.0f}, 0.0f, Engine::Color::White())};
    for (Boat* boat : boats)
    {
        SCOPED_TRACE(boat->sceneObject().Name());
        Engine::Transform* range = boat->transform().FindChild("CollectRange");
        ASSERT_NE(range, nullptr);
        const int layer = range->sceneObject().layer();
        // Bit n of the mask stands for layer n: for layer 3 the mask is shifted right by three,
        // and the lowest bit left must be 1.
        EXPECT_NE((meets >> layer) & 1u, 0u) << "layer " << layer;
    }
    Engine::Log::SetEchoToStderr(true);
}
