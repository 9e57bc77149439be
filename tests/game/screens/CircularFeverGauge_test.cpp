/*
 * Drives a fever gauge through filling, fever and draining, and checks the shown fill, the target
 * fill, the effects' alpha and the fever events. SetUp builds the gauge by hand inside a booted
 * game; the tests then set the game state, add steps and run frames. A step moves the target at
 * once, while the shown fill follows over several frames unless the step is instant. Fever starts
 * in a frame's update and not in the step itself, so a test runs at least one frame after filling
 * the gauge before it expects fever.
 */
#include "game/screens/CircularFeverGauge.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/GameManager.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane;

namespace
{
// Twenty frames make a second, so the half-second fill of a step takes 10 frames and the 2 s fever
// set in SetUp takes 40.
constexpr double kDt = 0.05;

/// A booted game with a game manager (for the state) and a fever gauge with its fill, its fever
/// images and texts; the fever events it raises are recorded.
class CircularFeverGaugeTest : public Testing::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndLoad();
        game = Engine::SceneObject::Create("GameManager")->Add<GameManager>();
        // Created inactive so that the images, texts and duration are in place before
        // SetActive(true) below wakes the gauge.
        auto* root = Engine::SceneObject::Create("Gauge", nullptr, false);
        root->Add<Engine::RectTransform>();
        gauge = root->Add<CircularFeverGauge>();
        auto part = [root](const char* name)
        { return Engine::SceneObject::Create(name, &root->transform()); };
        fill = part("Fill")->Add<Engine::Image>();
        fill->type = Engine::Image::Type::Filled;
        fill->fillShape = Engine::FillShape::Radial360;
        gauge->m_fillMaskImg = fill;
        gauge->m_feverfillImg = part("Glow")->Add<Engine::Image>();
        gauge->m_feverIconRawImg = part("FeverIcon")->Add<Engine::Image>();
        gauge->m_iconBackImg = part("IconBack")->Add<Engine::Image>();
        gauge->m_feverTitle = part("Title")->Add<Engine::Text>();
        gauge->m_feverAddTxt = part("Bonus")->Add<Engine::Text>();
        gauge->m_feverDuration = 2.0f;
        // The event is reached through the class and not through this gauge, and the callback
        // writes into the fixture, so it must not be called once the test object is gone.
        CircularFeverGauge::OnFeverStatusChangeAction().AddOwned(game,
                                                                 [this](bool on) { events.push_back(on); });
        root->SetActive(true);
        gauge->ResetAll();
    }
    void Play() { game->SetGameState(GameState::InGame); }
    void Steps(int count, bool instant)
    {
        for (int i = 0; i < count; ++i)
        {
            // The -1 selects the default step, feverIncreaseValue(), so four calls raise the
            // target by 4 * 0.2 = 0.8.
            gauge->UpdateGaugeFill(-1.0f, instant, true);
        }
    }
    /// Frames until fever starts or `limit` frames have run; returns the frames run.
    int FramesUntilFever(int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frames(1, kDt);
            if (gauge->feverModeActive())
            {
                return i;
            }
        }
        // One past the limit means that fever never came, so a caller's upper bound fails too: 41
        // is not <= 12.
        return limit + 1;
    }

    GameManager* game = nullptr;
    CircularFeverGauge* gauge = nullptr;
    Engine::Image* fill = nullptr;
    std::vector<bool> events;
};
} // namespace

TEST_F(CircularFeverGaugeTest, TheFifthStepFillsTheGaugeAndFeverStartsOnceTheShownFillIsFull)
{
    Play();
    EXPECT_FLOAT_EQ(gauge->feverIncreaseValue(), 0.2f);
    // All four steps come before any frame runs, so they must add up on the target; adding to the
    // shown fill, still 0, would end at 0.2.
    Steps(4, false);
    Frames(40, kDt);
    EXPECT_NEAR(fill->fillFraction, 0.8f, 1e-4f);
    EXPECT_FALSE(gauge->feverModeActive()) << "four steps of five";

    Steps(1, false);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 1.0f);
    EXPECT_LT(fill->fillFraction, 0.99f) << "the fill is still animating";
    EXPECT_TRUE(events.empty());
    // Ten frames cover the fill; the other two leave room for the frame that notices the full
    // gauge.
    EXPECT_LE(FramesUntilFever(40), 12) << "half a second of fill, then the next frame";
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_LT(gauge->m_feverfillImg->color.a, 1.0f) << "the glow fades in";

    // The fill drains over the fever's length; then fever ends, the gauge empty and its effects off.
    Frames(20, kDt);
    EXPECT_GT(gauge->feverRemainingSeconds(), 0.0f);
    EXPECT_LT(fill->fillFraction, 1.0f);
    // With the 20 frames above this makes 2.5 s, past the 2 s fever.
    Frames(30, kDt);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(fill->fillFraction, 0.0f);
    EXPECT_FLOAT_EQ(gauge->m_feverfillImg->color.a, 0.0f);
    EXPECT_FLOAT_EQ(gauge->m_iconBackImg->color.a, 1.0f);
    EXPECT_FLOAT_EQ(gauge->feverRemainingSeconds(), 0.0f);

    // And it fills again from empty.
    Steps(1, true);
    EXPECT_FLOAT_EQ(fill->fillFraction, 0.2f);
}

TEST_F(CircularFeverGaugeTest, AStepDuringFeverDoesNothing)
{
    Play();
    Steps(5, true);
    // The instant steps fill the gauge without a frame, but fever needs this update to start.
    Frames(1, kDt);
    ASSERT_TRUE(gauge->feverModeActive());
    Frames(4, kDt);
    const float draining = fill->fillFraction;
    Steps(3, false);
    // Even an instant step of a whole gauge is refused, and the target checked below shows that
    // nothing is stored for after the fever.
    gauge->UpdateGaugeFill(1.0f, true, false);
    EXPECT_FLOAT_EQ(fill->fillFraction, draining);
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0.0f);
    Frames(1, kDt);
    EXPECT_LT(fill->fillFraction, draining) << "still draining";
    EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(CircularFeverGaugeTest, AFullGaugeOutsidePlayWaitsForPlayToStartFever)
{
    struct Case
    {
        const char* name;
        GameState waitingIn;
    };
    for (const Case& c : {Case{"menu", GameState::InMenu}, Case{"level ended", GameState::EndGame}})
    {
        SCOPED_TRACE(c.name);
        game->SetGameState(c.waitingIn);
        gauge->ResetAll();
        // Drops the false event that EndFever raised at the end of the previous case.
        events.clear();
        Steps(5, true);
        Frames(10, kDt);
        EXPECT_FALSE(gauge->feverModeActive());
        EXPECT_TRUE(events.empty());
        EXPECT_FLOAT_EQ(fill->fillFraction, 1.0f) << "kept full";
        Play();
        Frames(1, kDt);
        EXPECT_TRUE(gauge->feverModeActive()) << "the first frame in play";
        EXPECT_EQ(events, std::vector<bool>{true});
        gauge->EndFever();
    }
    // The finisher is play too.
    game->SetGameState(GameState::InFinisher);
    gauge->ResetAll();
    Steps(5, true);
    Frames(1, kDt);
    EXPECT_TRUE(gauge->feverModeActive());
}

TEST_F(CircularFeverGaugeTest, DrainingPausesWhileAStepFills)
{
    Play();
    gauge->m_gaugeDecreaseOnTime = true;
    gauge->m_gaugeDecreaseSpeed = 0.2f;
    Steps(2, true);
    Frames(5, kDt);
    // Five frames are 0.25 s, which at 0.2 per second takes 0.05 off: 0.4 becomes 0.35.
    EXPECT_NEAR(fill->fillFraction, 0.4f - 0.2f * 5 * kDt, 1e-4f) << "draining at rest";

    const float before = fill->fillFraction;
    Steps(1, false);
    const float target = gauge->targetFillAmount();
    // The step builds on the drained fill, 0.35 + 0.2 = 0.55, not on the earlier target of 0.4.
    EXPECT_NEAR(target, before + 0.2f, 1e-4f);
    Frames(12, kDt); // past the half second of the step's fill
    EXPECT_LE(fill->fillFraction, target);
    // A frame of draining costs 0.01. Of the 12 frames 10 go to the fill, so at most about two
    // drain, within the 0.03 allowed here; draining all along would cost far more.
    EXPECT_GT(fill->fillFraction, target - 0.2f * 3 * kDt)
        << "the step reached its target before draining again";
    Frames(5, kDt);
    EXPECT_LT(fill->fillFraction, target - 0.2f * 3 * kDt) << "and drains once it is over";
}

TEST_F(CircularFeverGaugeTest, EndingFeverAtTheLevelsEndTurnsItOffOnceAndOnlyWhenItRuns)
{
    gauge->EndFever();
    EXPECT_TRUE(events.empty()) << "no fever, nothing to end";
    Play();
    Steps(5, true);
    Frames(1, kDt);
    ASSERT_TRUE(gauge->feverModeActive());
    game->SetGameState(GameState::EndGame);
    gauge->EndFever();
    // The second call finds no fever running, so false is recorded once.
    gauge->EndFever();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_FLOAT_EQ(fill->fillFraction, 0.0f);
    EXPECT_FLOAT_EQ(gauge->m_feverIconRawImg->color.a, 0.0f);
    // Three seconds outlast the 2 s fever, so a drain left running would have reached its end and
    // raised another event.
    Frames(60, kDt);
    EXPECT_EQ(events.size(), 2u) << "the stopped drain raises nothing later";

    // Put away mid-fever (the panel hidden on the way home): the fever ends with it.
    Play();
    Steps(5, true);
    Frames(1, kDt);
    ASSERT_TRUE(gauge->feverModeActive());
    // No frame runs before the check, so the event must be raised during the deactivation itself.
    gauge->sceneObject().SetActive(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false}));
}
