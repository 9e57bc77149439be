#include "engine/animation/Animator.h"

#include "engine/core/Time.h"
#include "tests/engine/animation/AnimationTestSupport.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using Engine::AnimationTest::AnimationFixture;

namespace
{
// Clips: "Beats" (1 s, events at 0, 0.5 and 1), "Ticks" (1 s looped, events at 0.2 and 0.9), "Dark" and
// "Light" (the popup's alpha held at 0 / 1, the spark off / on, and "Light" alone moves the panel's fill).
constexpr const char* kMachine = R"({
  "clips": {
    "Beats": {"length": 1, "events": [{"time": 0, "handler": "Beat", "string": "a"},
                                      {"time": 0.5, "handler": "Beat", "string": "b", "float": 2},
                                      {"time": 1, "handler": "Beat", "string": "c"}]},
    "Ticks": {"length": 1, "loop": true, "events": [{"time": 0.2, "handler": "Beat", "string": "x"},
                                                    {"time": 0.9, "handler": "Beat", "string": "y"}]},
    "Dark": {"length": 1, "tracks": [
      {"path": "", "property": "alpha", "keys": [[0, 0]]},
      {"path": "Panel/Spark", "property": "active", "keys": [[0, false]]}]},
    "Light": {"length": 1, "tracks": [
      {"path": "", "property": "alpha", "keys": [[0, 1]]},
      {"path": "Panel/Spark", "property": "active", "keys": [[0, true]]},
      {"path": "Panel", "property": "fillFraction", "keys": [[0, 0]]}]}
  },
  "controllers": {
    "machine": {
      "default": "idle",
      "states": [{"name": "idle"}, {"name": "beats", "clip": "Beats"}, {"name": "ticks", "clip": "Ticks"},
                 {"name": "dark", "clip": "Dark"}, {"name": "light", "clip": "Light"},
                 {"name": "open"}, {"name": "moving"}, {"name": "reversing"}],
      "transitions": [
        {"from": "idle", "to": "open", "conditions": [{"bool": "Open", "equals": true}]},
        {"from": "idle", "to": "moving", "conditions": [{"float": "Speed", "greater": 0.1}]},
        {"from": "idle", "to": "reversing", "conditions": [{"float": "Speed", "less": 0}]},
        {"from": "*", "to": "light", "conditions": [{"trigger": "Light"}], "blend": 0.2},
        {"from": "beats", "to": "ticks", "exitTime": 0.75},
        {"from": "ticks", "to": "idle", "exitTime": 2.5, "conditions": [{"trigger": "Stop"}]}
      ]
    }
  }
})";

class Animators : public AnimationFixture
{
protected:
    Animators()
    {
        library = ReadLibrary(kMachine);
        animator = popup->Add<Animator>();
        animator->SetController(library.Controller("machine"));
        animator->AddEventHandler("Beat", [this](const AnimationEventArgs& args)
                                  { beats.push_back(args.stringArgument + "@" + args.state); });
    }

    AnimationLibrary library;
    Animator* animator = nullptr;
    std::vector<std::string> beats;
};

using Beats = std::vector<std::string>;

TEST_F(Animators, EventsFireOnceEachWhenPlaybackCrossesThem)
{
    ASSERT_TRUE(animator->JumpTo("beats"));
    animator->Advance(0.25f);
    EXPECT_EQ(beats, Beats{"a@beats"}); // an event at the very start fires too
    animator->Advance(0.25f);           // lands exactly on 0.5
    animator->Advance(0.0f);
    EXPECT_EQ(beats, (Beats{"a@beats", "b@beats"}));

    beats.clear();
    animator->JumpTo("beats");
    animator->Advance(5.0f); // one long frame passes all three, in order, once
    EXPECT_EQ(beats, (Beats{"a@beats", "b@beats", "c@beats"}));
}

TEST_F(Animators, ALoopedStateFiresItsEventsOnEveryLoopAcrossTheWrap)
{
    animator->JumpTo("ticks");
    animator->Advance(0.5f); // 0.5: x
    animator->Advance(0.6f); // 1.1: y, across the wrap
    animator->Advance(0.2f); // 1.3: x of the second loop
    EXPECT_EQ(beats, (Beats{"x@ticks", "y@ticks", "x@ticks"}));
    beats.clear();
    animator->Advance(2.0f); // 3.3: y x y x
    EXPECT_EQ(beats, (Beats{"y@ticks", "x@ticks", "y@ticks", "x@ticks"}));

    // Thousands of loops in one frame: a bounded number of calls, and the clock, brought back to
    // keep its precision, still fires each event once afterwards.
    beats.clear();
    animator->Advance(3000.0f);
    EXPECT_GT(beats.size(), 10u);
    EXPECT_LT(beats.size(), 200u);
    beats.clear();
    animator->Advance(0.2f); // .3 to .5 of a loop: nothing
    animator->Advance(0.5f); // to the wrap: y
    animator->Advance(0.3f); // to .3 of the next loop: x
    EXPECT_EQ(beats, (Beats{"y@ticks", "x@ticks"}));
}

TEST_F(Animators, PlayingFromANormalizedTimeSkipsTheEventsBeforeIt)
{
    // A looped idle started part way through, so that several objects idle out of step.
    ASSERT_TRUE(animator->JumpTo("ticks", 0.5f));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    animator->Advance(0.45f); // 0.5 to 0.95: y only, x at 0.2 lay before the start
    EXPECT_EQ(beats, Beats{"y@ticks"});
    beats.clear();
    animator->JumpTo("beats", 0.6f); // past "a" and "b": only the closing event is left
    animator->Advance(0.5f);
    EXPECT_EQ(beats, Beats{"c@beats"});
    animator->JumpTo("beats", 7.0f); // clamped to the end
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(Animators, ATriggerFiresItsTransitionOnceAndIsConsumed)
{
    animator->Advance(0.1f);
    EXPECT_EQ(animator->state, "idle");
    animator->Trigger("Light");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->state, "light");
    EXPECT_FALSE(animator->IsTriggerSet("Light"));
    EXPECT_EQ(animator->TriggerCount("Light"), 1);

    // From any state into the state it is in: nothing restarts, and the trigger does not linger.
    animator->Advance(0.5f);
    animator->Trigger("Light");
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->StateSeconds(), 0.7f, 1e-5f);
    EXPECT_FALSE(animator->IsTriggerSet("Light"));
}

TEST_F(Animators, BoolAndFloatConditionsChooseTheTransition)
{
    struct Case
    {
        const char* label;
        bool open;
        float speed;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing holds", false, 0.05f, "idle"},
        {"bool equals", true, 0.0f, "open"},
        {"float greater", false, 0.5f, "moving"},
        {"float exactly at the threshold is not greater", false, 0.1f, "idle"},
        {"float less", false, -1.0f, "reversing"},
        {"the first transition that holds wins", true, 0.5f, "open"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        animator->JumpTo("idle");
        animator->SetBoolParameter("Open", c.open);
        animator->SetFloatParameter("Speed", c.speed);
        animator->Advance(0.1f);
        EXPECT_EQ(animator->state, c.expected);
    }
}

TEST_F(Animators, ExitTimeHoldsATransitionBackUntilTheStateHasPlayedThatFar)
{
    animator->JumpTo("beats");
    animator->Advance(0.7f);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->state, "beats");
    animator->Advance(0.1f); // normalised 0.8 now; the transition fires at the next advance
    animator->Advance(0.0f);
    EXPECT_EQ(animator->state, "ticks");

    // With a trigger too: set early, it waits for the exit time and is consumed only then.
    animator->Trigger("Stop");
    animator->Advance(2.0f);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->state, "ticks");
    EXPECT_TRUE(animator->IsTriggerSet("Stop"));
    animator->Advance(0.6f);
    animator->Advance(0.0f);
    EXPECT_EQ(animator->state, "idle");
    EXPECT_FALSE(animator->IsTriggerSet("Stop"));
}

TEST_F(Animators, ABlendMixesTheTwoStatesByWeightAndSwitchesAtOnce)
{
    panelImage->fillFraction = 0.8f;
    animator->JumpTo("dark");
    animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(spark->IsSelfActive());

    animator->Trigger("Light");
    animator->Advance(0.1f); // halfway through the 0.2 s blend
    EXPECT_TRUE(animator->IsBlending());
    EXPECT_NEAR(animator->BlendWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(spark->IsSelfActive());                 // switches take the new value at once
    EXPECT_NEAR(panelImage->fillFraction, 0.4f, 1e-5f); // only the new state moves it: from where it stood

    animator->Advance(0.1f);
    EXPECT_FALSE(animator->IsBlending());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panelImage->fillFraction, 0.0f);
}

class Listener : public Component
{
public:
    void OnBeat(const AnimationEventArgs& args)
    {
        heard.push_back(args.stringArgument + std::to_string(args.floatArgument));
    }
    std::vector<std::string> heard;
};

TEST_F(Animators, MemberHandlersStopWithTheirTargetAndAThrowingHandlerHarmsNoOther)
{
    auto* listener = SceneObject::Create("Listener")->Add<Listener>();
    animator->AddEventHandler<&Listener::OnBeat>("Beat", listener);
    animator->AddEventHandler("Beat", [](const AnimationEventArgs&) { throw std::runtime_error("boom"); });
    animator->JumpTo("beats");
    animator->Advance(0.6f);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1], "b" + std::to_string(2.0f));
    EXPECT_EQ(beats.size(), 2u);
    EXPECT_EQ(LogLinesWith("threw: boom"), 2);

    Destroy(&listener->sceneObject());
    runtime.Frame(0.0);
    animator->Advance(1.0f); // "c": the destroyed listener is skipped
    EXPECT_EQ(beats.size(), 3u);
}

TEST_F(Animators, TheRuntimePassUsesGameTimeOrRealTimeTimesSpeed)
{
    auto* realTime = SceneObject::Create("Clock")->Add<Animator>();
    realTime->SetController(library.Controller("machine"));
    realTime->useRealTime = true;
    realTime->JumpTo("ticks");
    animator->JumpTo("ticks");
    animator->speed = 2.0f;

    runtime.Frame(0.1);
    EXPECT_NEAR(animator->StateSeconds(), 0.2f, 1e-5f);
    EXPECT_NEAR(realTime->StateSeconds(), 0.1f, 1e-5f);

    Time::SetGameSpeed(0.0f);
    runtime.Frame(0.1);
    EXPECT_NEAR(animator->StateSeconds(), 0.2f, 1e-5f); // game time stood still
    EXPECT_NEAR(realTime->StateSeconds(), 0.2f, 1e-5f);
    Time::SetGameSpeed(1.0f);

    popup->SetActive(false); // an inactive animator is not advanced
    runtime.Frame(0.1);
    EXPECT_NEAR(animator->StateSeconds(), 0.2f, 1e-5f);
    EXPECT_FALSE(animator->JumpTo("nowhere"));
}

TEST_F(Animators, WithoutAControllerTheAnimatorOnlyKeepsParameters)
{
    auto* plain = SceneObject::Create("Figure")->Add<Animator>();
    plain->state = "Dance";
    plain->Trigger("Jump");
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    EXPECT_EQ(plain->state, "Dance");
    EXPECT_TRUE(plain->IsTriggerSet("Jump"));
    EXPECT_TRUE(plain->ConsumeTrigger("Jump"));
    EXPECT_FALSE(plain->ConsumeTrigger("Jump"));
}

} // namespace
