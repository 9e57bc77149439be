/*
 * Checks how animation JSON becomes clips and controllers, and how the shipped popup controller
 * behaves once frames run. The first two tests pass inline JSON to ReadLibrary: one inspects the
 * tracks, events and states that come out, the other expects a ContentError for each faulty
 * document. The last two put a shipped controller on the fixture's popup, set triggers and step
 * the runtime, then read the popup's scale, the group's alpha and the counters raised by event
 * handlers. A trigger only takes effect when a frame runs, so the popup tests step the runtime
 * before they check the state.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "tests/engine/animation/AnimationTestSupport.h"

#include <string>

using namespace Engine;
using Engine::AnimationTest::AnimationFixture;

namespace
{
using Library = AnimationFixture;

// The document mixes both key forms, the [time, value] pair and the object with its own
// interpolation, and leaves out optional members such as the controller's default state, so the
// fallbacks are covered too.
TEST_F(Library, ReadsClipsKeysCurvesEventsAndControllers)
{
    const AnimationLibrary library = ReadLibrary(R"({
      "clips": {
        "Pop": {
          "tracks": [
            {"path": "Panel", "property": "scale", "ease": "OutElastic", "amplitude": 1.3, "period": 0.4,
             "keys": [[0, 0.5], {"time": 0.4, "value": [1, 2, 1], "interpolation": "stepped"}, [0.6, 1]]},
            {"path": "", "property": "color", "keys": [[0, "FF000080"]]},
            {"path": "", "property": "rotation", "keys": [[0, 45]]}
          ],
          "events": [{"time": 0.7, "handler": "Done", "string": "pop", "float": 3}]
        }
      },
      "controllers": {
        "c": {"states": [{"name": "a", "clip": "Pop", "speed": 2}, {"name": "b", "loop": true}],
              "transitions": [{"from": "*", "to": "b", "conditions": [{"trigger": "Go"}], "blend": 0.25}]}
      }
    })");
    const auto pop = library.Clip("Pop");
    ASSERT_TRUE(pop);
    EXPECT_FLOAT_EQ(pop->Length(), 0.7f); // the last event, after the last key
    const AnimationTrack& scale = pop->tracks[0];
    // The track names an ease but no interpolation, so giving an ease is enough to select eased
    // keys.
    EXPECT_EQ(scale.curve.interpolation, KeyInterpolation::Eased);
    EXPECT_EQ(scale.curve.ease, Easing::OutElastic);
    EXPECT_FLOAT_EQ(scale.curve.amplitude, 1.3f);
    EXPECT_FLOAT_EQ(scale.curve.period, 0.4f);
    EXPECT_FLOAT_EQ(scale.keys[0].value.z, 0.5f); // one number: uniform
    EXPECT_TRUE(scale.keys[1].hasCurve);
    // Time 0.5 is midway between the keys at 0.4 and 0.6, where a linear blend from 2 to 1 would
    // give 1.5.
    EXPECT_FLOAT_EQ(scale.Evaluate(0.5f).y, 2.0f); // stepped from the second key on
    // The last two hex digits are alpha: 80 is 128, stored in w as a fraction of 255.
    EXPECT_FLOAT_EQ(pop->tracks[1].keys[0].value.w, 128.0f / 255.0f);
    // A lone number for rotation lands in z.
    EXPECT_FLOAT_EQ(pop->tracks[2].keys[0].value.z, 45.0f);
    EXPECT_EQ(pop->events[0].stringArgument, "pop");

    const auto controller = library.Controller("c");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->DefaultState()->name, "a"); // no default: the first state
    // The clip name in the state is already resolved to the clip the library hands out.
    EXPECT_EQ(controller->DefaultState()->clip, pop);
    EXPECT_TRUE(controller->FindState("b")->loop);
    EXPECT_EQ(controller->transitions[0].from, "*");
    // Looking up an unknown name gives an empty result instead of throwing.
    EXPECT_FALSE(library.Clip("Nope"));
}

TEST_F(Library, FaultsNameTheFileThePathAndTheReason)
{
    struct Case
    {
        const char* json;
        const char* path;
        // Matched as a substring, while the path must be equal in full, so the message around the
        // reason may be reworded.
        const char* reason;
    };
    // Paths count array items from 0, so /clips/A/tracks/0/keys/0/1 is the value, the second item,
    // of the first key in the first track. A missing member is reported at the path where it would
    // have stood.
    const Case cases[] = {
        {R"({"clips": {"A": {"tracks": [{"path": "", "property": "size", "keys": [[0, 1]]}]}}})",
         "/clips/A/tracks/0/property", "unknown value \"size\""},
        {R"({"clips": {"A": {"tracks": [{"path": "", "property": "alpha", "ease": "OutWobble", "keys": [[0, 1]]}]}}})",
         "/clips/A/tracks/0/ease", "unknown easing \"OutWobble\""},
        {R"({"clips": {"A": {"tracks": [{"path": "", "property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}})",
         "/clips/A/tracks/0/keys/1", "keys out of time order"},
        {R"({"clips": {"A": {"tracks": [{"property": "alpha", "keys": [[0, 1]]}]}}})",
         "/clips/A/tracks/0/path", "missing required member"},
        {R"({"clips": {"A": {"loop": "yes"}}})", "/clips/A/loop", "expected true or false"},
        {R"({"clips": {"A": {"tracks": [{"path": "", "property": "scale", "keys": [[0, [1, 2]]]}]}}})",
         "/clips/A/tracks/0/keys/0/1", "expected a number or [x, y, z] for scale"},
        {R"({"clips": {"A": {"tracks": [{"path": "", "property": "alpha", "keys": [{"time": 0}]}]}}})",
         "/clips/A/tracks/0/keys/0/value", "missing required member"},
        {R"({"clips": {"A": {"events": [{"time": 0.1}]}}})", "/clips/A/events/0/handler",
         "missing required member"},
        {R"({"controllers": {"c": {"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]}}})",
         "/controllers/c/transitions/0/to", "unknown state \"b\""},
        {R"({"controllers": {"c": {"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]}}})",
         "/controllers/c/transitions/0", "needs conditions or an exit time"},
        {R"({"controllers": {"c": {"states": [{"name": "a", "clip": "Gone"}]}}})",
         "/controllers/c/states/0/clip", "no clip called \"Gone\""},
        {R"({"controllers": {"c": {"default": "z", "states": [{"name": "a"}]}}})", "/controllers/c/default",
         "no state called \"z\""},
        {R"({"controllers": {"c": {"states": [{"name": "a"}, {"name": "a"}]}}})",
         "/controllers/c/states/1/name", "a second state"},
        {R"({"controllers": {"c": {"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
             "conditions": [{"float": "Speed", "greater": 1, "less": 2}]}]}}})",
         "/controllers/c/transitions/0/conditions/0", "exactly one of"},
        {R"({"controllers": {"c": {"states": []}}})", "/controllers/c/states", "at least one state"},
    };
    for (const Case& c : cases)
    {
        // All cases share the checks below, so the trace is what tells which document failed.
        SCOPED_TRACE(c.json);
        try
        {
            ReadLibrary(c.json);
            // Reached only when nothing was thrown; without it a faulty document that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no ContentError";
        }
        catch (const ContentError& error)
        {
            EXPECT_EQ(error.File(), "test.json");
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
        }
    }
}

// Sets up the shipped popup controller and counts the calls to its two event handlers. The base
// constructor has run by then, so popup already exists when the Animator is added to it.
class ShippedPopup : public AnimationFixture
{
protected:
    ShippedPopup()
    {
        // Reads the real content file, so changing its state names, triggers, timing or end poses
        // can break the tests below.
        library = LoadAnimationLibrary("ui/animations/common.json");
        animator = popup->Add<Animator>();
        animator->SetController(library.Controller("popup"));
        animator->AddEventHandler("OnShown", [this](const AnimationEventArgs&) { ++shown; });
        animator->AddEventHandler("OnHidden", [this](const AnimationEventArgs&) { ++hidden; });
    }
    AnimationLibrary library;
    Animator* animator = nullptr;
    int shown = 0;
    int hidden = 0;
};

TEST_F(ShippedPopup, ShowsWithAnOvershootAndHidesByFadingOut)
{
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(animator->state, "idle");
    animator->Trigger("Show");
    float largest = 0.0f;
    // 30 frames are half a second, by which time the show must be over. The largest scale is kept
    // along the way because the overshoot has settled back to 1 by the last frame.
    for (int i = 0; i < 30; ++i)
    {
        runtime.Frame(1.0 / 60.0);
        largest = std::max(largest, popup->transform().localScale().x);
    }
    EXPECT_EQ(animator->state, "shown");
    EXPECT_GT(largest, 1.02f); // the pop past full size
    EXPECT_LT(largest, 1.1f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(shown, 1);

    animator->Trigger("Hide");
    // 20 frames give the hide a third of a second to finish.
    for (int i = 0; i < 20; ++i)
    {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(animator->state, "hidden");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The hidden pose only shrinks to 0.8; it is the alpha of 0 that makes the popup vanish.
    EXPECT_FLOAT_EQ(popup->transform().localScale().y, 0.8f);
    EXPECT_EQ(hidden, 1);
}

// One frame of 1/60 s at speed 100 covers about 1.67 s of animation, well over the half second
// allowed above. The transition, the end pose and the event must all come out of that single
// frame.
TEST_F(ShippedPopup, SpeedAHundredFinishesAShowInOneFrame)
{
    // Starts transparent, so the alpha of 1 below has to come from the show itself.
    group->alpha = 0.0f;
    animator->speed = 100.0f;
    animator->Trigger("Show");
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(animator->state, "shown");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(shown, 1);
    // A further frame in the finished state must not fire OnShown again.
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(shown, 1);
}

} // namespace
