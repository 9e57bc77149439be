/*
 * Plays a small level through the game manager and watches how its finisher, fever and progress
 * respond. The fixture boots the app with those features on, gives the manager a builder for a
 * two-boat level and records the play events; the tests then put survivors on boats, raise events
 * or end and revive the level, and compare state, camera, speed and coins. Boats belong to the
 * live level, so they are looked up again after a replay. A last test checks the menu camera's
 * framing on plain values.
 */
#include "game/gameplay/Level.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/BoatSkin.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HomeBoatFinisher.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/LevelTemplate.h"
#include "game/gameplay/PickupRigs.h"
#include "game/gameplay/Pickups.h"
#include "game/gameplay/Templates.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace
{
constexpr double kDt = 1.0 / 60.0;

/// A booted game with fever, the finisher and the level's progress switched on, playing a level built
/// from the shipped object templates: the player's boat, a home boat for three, nothing else. The
/// play events are recorded.
class LevelPlayTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad(
            [](ApplicationManager& app)
            {
                // One slot is enough, since the builder below ignores the index and returns the
                // same level.
                app.m_gameAssets.gameLevels.resize(1);
                app.m_gameConfig.application.enableFeverGauge = true;
                app.m_gameConfig.application.enableFinisher = true;
                app.m_gameConfig.application.enableLevelProgressGauge = true;
                app.m_gameConfig.game.feverCoinMultiplier = 2;
                app.m_gameConfig.game.feverSpeedMultiplier = 1.25f;
            });
        Engine::Time::SetStepSeconds(static_cast<float>(kDt));
        // Loaded before the manager wakes, because the builder reads these templates.
        templates = LoadObjectTemplates();
        // Created inactive, so that the builder and the listeners are in place before the manager
        // first runs.
        auto* object = Engine::SceneObject::Create("GameManager", nullptr, false);
        game = object->Add<GameManager>();
        game->m_levelBuilder = [this](int)
        {
            LevelTemplate plan;
            plan.name = "Test";
            plan.playerBoatPosition = {0.0f, 0.0f, -10.0f};
            plan.homeBoatPosition = {0.0f, 0.0f, 14.0f};
            // Three seats keep the sums small: the finisher is due once aboard and delivered
            // together make three.
            plan.homeBoatCapacity = 3;
            plan.finisherCamera.followPlayer = false;
            plan.finisherCamera.frameHome = true;
            return BuildLevel(plan, templates);
        };
        LevelPlay::onFinisherStarted().AddOwned(game, [this] { ++finishers; });
        LevelPlay::onSurvivorBoarded().AddOwned(game, [this] { ++boarded; });
        LevelPlay::onHomeBoatLoaded().AddOwned(
            game, [this](int delivered, int capacity)
            { loads.push_back(std::to_string(delivered) + "/" + std::to_string(capacity)); });
        LevelPlay::onFeverStatusChange().AddOwned(game, [this](bool on) { fevers.push_back(on); });
        object->SetActive(true);
        Frames(3, kDt);
        // Stops here if no level was built, as the helpers below dereference it unchecked.
        ASSERT_NE(Live(), nullptr);
        game->StartGame();
        Frames(1, kDt);
    }
    Level* Live() const { return game->level(); }
    Boat& Player() const { return *Live()->mainBoat; }
    Boat& Home() const { return *Live()->homeBoat; }
    // Null when the level's finisher is of another kind.
    HomeBoatFinisher* Beacon() const { return dynamic_cast<HomeBoatFinisher*>(Live()->finisher()); }
    /// Puts `count` survivors on `boat` as they land there.
    void Land(Boat& boat, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Goes straight to AddCharacter, skipping the swim, the touch and the jump, so the
            // boat's count rises at once.
            boat.AddCharacter(Engine::SceneObject::Create("Survivor", nullptr, false)->Add<CollectDummy>());
        }
    }
    /// A fresh level, started.
    void Replay()
    {
        game->LoadLevelWithIndex(0);
        Frames(3, kDt);
        game->StartGame();
        Frames(1, kDt);
        // Cleared after the start, so events raised while the level was loading and starting do
        // not count in the test.
        finishers = boarded = 0;
        loads.clear();
        fevers.clear();
    }

    ObjectTemplates templates;
    GameManager* game = nullptr;
    int finishers = 0;
    int boarded = 0;
    // One entry per load event, as delivered/capacity, such as "2/3".
    std::vector<std::string> loads;
    std::vector<bool> fevers;
};
} // namespace

TEST_F(LevelPlayTest, TheFinisherStartsWhenTheSurvivorsAboardAndOnTheHomeBoatWouldFillIt)
{
    struct Case
    {
        const char* name;
        int aboard;
        int delivered; // by the player or another boat: the home boat's whole load counts
        bool finisher;
    };
    // It takes someone aboard and a sum of at least three: 1 aboard + 2 delivered starts it, 2 + 0
    // falls short, 0 + 2 has nobody to bring. With 0 + 3 the home boat is full already and the
    // finisher is not entered.
    for (const Case& c :
         {Case{"all aboard", 3, 0, true}, Case{"one short", 2, 0, false},
          Case{"some already delivered", 1, 2, true}, Case{"delivered, none aboard", 0, 2, false},
          Case{"the home boat full on its own: that wins", 0, 3, false}})
    {
        SCOPED_TRACE(c.name);
        Replay();
        // The delivered ones land first, so the last survivor stepping onto the player's boat
        // completes the sum.
        Land(Home(), c.delivered);
        Land(Player(), c.aboard);
        EXPECT_EQ(game->gameState() == GameState::InFinisher, c.finisher);
        EXPECT_EQ(finishers, c.finisher ? 1 : 0);
        EXPECT_EQ(Beacon()->shown(), c.finisher);
        // The finisher's camera must be live exactly when the finisher runs.
        EXPECT_EQ(Engine::VirtualCamera::Live() == Live()->m_finisherVirtualCamera.Get(), c.finisher);
        EXPECT_EQ(boarded, c.aboard) << "each survivor taken aboard is a fever step";
    }
}

TEST_F(LevelPlayTest, TheFinisherEndsLikePlayAndAReviveReturnsToIt)
{
    // Outside play nothing starts it.
    game->SetGameState(GameState::InMenu);
    Land(Player(), 3);
    EXPECT_EQ(game->gameState(), GameState::InMenu);
    EXPECT_EQ(boarded, 0) << "no fever step outside play";

    Replay();
    Land(Player(), 3);
    ASSERT_EQ(game->gameState(), GameState::InFinisher);
    // A second call while the finisher runs must not raise the event again.
    Live()->StartFinisher();
    EXPECT_EQ(finishers, 1) << "entered once";

    // Lost from the finisher, then revived with the home boat's share still aboard.
    game->LevelFailed();
    // Losing hides the beacon, and the call below must not bring it back once the level has ended.
    EXPECT_EQ(game->gameState(), GameState::EndGame);
    EXPECT_FALSE(Beacon()->shown());
    Live()->StartFinisher();
    EXPECT_EQ(game->gameState(), GameState::EndGame) << "an ended level stays ended";
    game->Revive();
    // The three survivors are still aboard, so the revive goes back to the finisher and not to
    // plain play.
    EXPECT_EQ(game->gameState(), GameState::InFinisher);
    EXPECT_TRUE(Beacon()->shown());

    // Won from the finisher: the home boat fills.
    Land(Home(), 3);
    Frames(2, kDt);
    EXPECT_EQ(game->gameState(), GameState::EndGame);
    EXPECT_FALSE(Beacon()->shown());
    // The replay emptied the list, so these are the three landings on the home boat alone; the
    // player's own load raised none.
    EXPECT_EQ(loads, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    EXPECT_FLOAT_EQ(Live()->deliveredProgress(), 1.0f);
}

TEST_F(LevelPlayTest, FeverDoublesCoinsThroughTheCoinPathAndSpeedsTheBoatUntilTheLevelEnds)
{
    // Raising the event is the switch itself: the level listens to it and turns fever on or off.
    LevelPlay::onFeverStatusChange().Raise(true);
    ASSERT_TRUE(Live()->feverActive());
    EXPECT_FLOAT_EQ(Player().m_speedFactor, 1.25f);
    BoatSkin* skin = Player().sceneObject().Find<BoatSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->feverGlow());
    EXPECT_EQ(skin->trailLook(), TrailLook{}) << "the equipped trail is kept for after the glow";

    // A coin touched during fever and a barrel: both counted double by the level, as raised.
    std::vector<int> raised;
    CollectibleSoftCurrency::onSoftCurrencyCollected().AddOwned(game,
                                                                [&raised](int n) { raised.push_back(n); });
    // The coin lies on the boat and is taken by touch, while the barrel far away is collected by a
    // direct call.
    BuildCoin(&Live()->transform(), Player().transform().position());
    BuildBarrel(&Live()->transform(), {30.0f, 0.0f, 30.0f})->CollectAction(&Player());
    Frames(30, kDt);
    // The barrel pays at once, 10 x 2 = 20; the coin's 1 x 2 = 2 follows after its delay. The
    // level adds the raised amounts as they are, so 22 and not 44.
    EXPECT_EQ(raised, (std::vector<int>{20, 2}));
    EXPECT_EQ(Live()->softCurrencyCollected, 22);

    // The win ends fever at once: nothing doubled or faster carried into the win screen.
    game->LevelWon();
    EXPECT_FALSE(Live()->feverActive());
    EXPECT_FLOAT_EQ(Player().m_speedFactor, 1.0f);
    EXPECT_FALSE(skin->feverGlow());
    // With fever over, the amount passes through unchanged.
    EXPECT_EQ(Live()->FeverCoins(1), 1);
    LevelPlay::onFeverStatusChange().Raise(true);
    EXPECT_FALSE(Live()->feverActive()) << "fever does not start outside play";
}

TEST_F(LevelPlayTest, ALostLevelEndsFeverAndTheReviveStartsWithout)
{
    LevelPlay::onFeverStatusChange().Raise(true);
    ASSERT_TRUE(Live()->feverActive());
    game->LevelFailed();
    EXPECT_FALSE(Live()->feverActive());
    // The revive resumes the level, yet fever stays off and the boat's speed factor is back at 1.
    game->Revive();
    EXPECT_FALSE(Live()->feverActive());
    EXPECT_FLOAT_EQ(Player().m_speedFactor, 1.0f);
    EXPECT_EQ(Live()->FeverCoins(10), 10);
}

TEST_F(LevelPlayTest, TheBoatPushesHarderDuringFever)
{
    // The same stick from rest, for the same time, without and with fever.
    auto speedAfterPush = [this](bool fever)
    {
        // Each run gets a fresh level, so both start from rest at the same place.
        Replay();
        if (fever)
        {
            LevelPlay::onFeverStatusChange().Raise(true);
        }
        Player().SetDirection(Engine::Vector2{0.0f, 1.0f});
        Frames(60, kDt);
        // Vertical speed is left out, so the comparison rests on movement across the water.
        const Engine::Vector3 velocity = Player().rb()->velocity();
        return Engine::Vector3{velocity.x, 0.0f, velocity.z}.Length();
    };
    const float plain = speedAfterPush(false);
    const float boosted = speedAfterPush(true);
    // Guards the ratio, which would mean little for a boat that hardly moved. The bounds below lie
    // around the configured 1.25, leaving room because the physics need not follow the factor
    // exactly.
    ASSERT_GT(plain, 0.5f);
    EXPECT_GT(boosted, plain * 1.15f);
    EXPECT_LT(boosted, plain * 1.35f);
}

// The menu looks at the player's boat from the authored direction and distance, wherever the level puts
// the boat; a menu camera that follows the boat is left as it is.
TEST(MenuCameraTest, TheMenuCameraAimsAtThePlayersBoatFromTheAuthoredDirection)
{
    CameraPlacement menu;
    menu.position = {0.0f, 26.0f, -22.0f};
    menu.lookAt = {0.0f, 0.0f, 2.0f};
    menu.fieldOfView = 55.0f;
    const Engine::Vector3 boats[] = {{0.0f, 0.0f, -12.0f}, {9.0f, 0.4f, 3.0f}, {-20.0f, 0.0f, 15.0f}};
    for (const Engine::Vector3& boat : boats)
    {
        // The authored offset from target to camera is (0, 26, -24). For the boat at (9, 0.4, 3)
        // the target becomes (9, 0, 3), its height dropped, and the camera stands at (9, 26, -21).
        const CameraPlacement framed = MenuCameraOnPlayer(menu, boat);
        EXPECT_EQ(framed.lookAt, (Engine::Vector3{boat.x, 0.0f, boat.z}));
        EXPECT_EQ(framed.position - framed.lookAt, menu.position - menu.lookAt);
        EXPECT_EQ(framed.fieldOfView, 55.0f);
    }
    // A following camera must come back with its authored position, whatever boat is passed.
    CameraPlacement following = menu;
    following.followPlayer = true;
    EXPECT_EQ(MenuCameraOnPlayer(following, boats[1]).position, following.position);
}
