#include "engine/tween/Sequence.h"

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Engine::TweenTest::TweenFixture;

namespace
{
class Sequences : public TweenFixture
{
protected:
    /// A linear tween of `value` to `end`.
    static TweenHandle Linear(float& value, float end, float seconds)
    {
        // Both lambdas hold a reference to the caller's float, so it has to outlive any step that
        // advances the tween. The start value is read through the getter, which lets a later tween
        // pick up where an earlier one stopped.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
            .Ease(Easing::Linear);
    }
};

TEST_F(Sequences, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline)
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    int completes = 0;
    SequenceHandle sequence = Tween::Sequence()
                                  .AddAfter(Linear(x, 1.0f, 1.0f))     // 0 .. 1
                                  .AddWith(Linear(y, 1.0f, 1.0f))      // 0 .. 1
                                  .AddAt(0.25f, Linear(z, 1.0f, 0.5f)) // 0.25 .. 0.75
                                  .AddWaitAfter(0.5f)                  // 1 .. 1.5
                                  .AddAfter(Linear(x, 3.0f, 1.0f))     // 1.5 .. 2.5, starts from x = 1
                                  .AddWith(Linear(w, 1.0f, 0.5f))      // 1.5 .. 2
                                  .WhenDone([&] { ++completes; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    EXPECT_EQ(runner.ActiveCount(), 1); // the nested tweens belong to the sequence

    struct Sample
    {
        float x, y, z, w;
    };
    const Sample expected[] = {
        {0.5f, 0.5f, 0.5f, 0.0f}, // 0.5
        {1.0f, 1.0f, 1.0f, 0.0f}, // 1.0
        {1.0f, 1.0f, 1.0f, 0.0f}, // 1.5: the interval
        {2.0f, 1.0f, 1.0f, 1.0f}, // 2.0
        {3.0f, 1.0f, 1.0f, 1.0f}, // 2.5: the end
    };
    for (const Sample& s : expected)
    {
        Step(0.5f);
        EXPECT_FLOAT_EQ(x, s.x);
        EXPECT_FLOAT_EQ(y, s.y);
        EXPECT_FLOAT_EQ(z, s.z);
        EXPECT_FLOAT_EQ(w, s.w);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(Sequences, PrependMovesEverythingLater)
{
    float x = 0.0f;
    float y = 0.0f;
    SequenceHandle sequence = Tween::Sequence()
                                  .AddAfter(Linear(x, 1.0f, 1.0f))
                                  .AddWaitBefore(1.0f)
                                  .AddBefore(Linear(y, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    Step(1.0f);
    EXPECT_EQ(x, 0.0f); // still in the interval
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(Sequences, CallbacksFireOnceEachInOrderEvenWhenOneStepJumpsOverThem)
{
    std::vector<std::string> heard;
    float x = 0.0f;
    Tween::Sequence()
        .AddCallAfter([&] { heard.push_back("start"); })
        .AddAfter(Linear(x, 1.0f, 1.0f))
        .AddCallAt(0.6f, [&] { heard.push_back("0.6"); })
        .AddCallAt(0.2f, [&] { heard.push_back("0.2"); })
        .AddCallAfter([&] { heard.push_back("end"); })
        .WhenDone([&] { heard.push_back("complete"); });
    Step(10.0f);
    Step(10.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "0.2", "0.6", "end", "complete"}));
    EXPECT_EQ(x, 1.0f);
}

TEST_F(Sequences, CallbacksFireOncePerPassOfALoopingTimeline)
{
    int atStart = 0;
    int atMiddle = 0;
    int atEnd = 0;
    int steps = 0;
    Tween::Sequence()
        .AddCallAfter([&] { ++atStart; })
        .AddWaitAfter(1.0f)
        .AddCallAt(0.5f, [&] { ++atMiddle; })
        .AddCallAfter([&] { ++atEnd; })
        .Loop(3, LoopStyle::BackAndForth)
        .WhenLoopDone([&] { ++steps; });
    for (int i = 0; i < 6; ++i)
    {
        Step(0.5f);
    }
    // Forward, back, forward: each turning point is passed once, the middle three times.
    EXPECT_EQ(atMiddle, 3);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
    EXPECT_EQ(steps, 3);

    int restarts = 0;
    Tween::Sequence().AddCallAfter([&] { ++restarts; }).AddWaitAfter(0.25f).Loop(4);
    Step(0.1f, 20);
    EXPECT_EQ(restarts, 4);
}

TEST_F(Sequences, BackAndForthTimelinePlaysItsTweensBackAndForth)
{
    float fill = 0.2f;
    float icon = 0.2f;
    int completes = 0;
    Tween::Sequence()
        .AddAfter(Linear(fill, 1.0f, 0.35f))
        .AddWith(Linear(icon, 1.0f, 0.35f))
        .Loop(2, LoopStyle::BackAndForth)
        .WhenDone([&] { ++completes; });
    Step(0.35f);
    EXPECT_FLOAT_EQ(fill, 1.0f);
    Step(0.175f);
    EXPECT_FLOAT_EQ(fill, 0.6f);
    EXPECT_FLOAT_EQ(icon, 0.6f);
    Step(0.175f);
    EXPECT_EQ(fill, 0.2f);
    EXPECT_EQ(icon, 0.2f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, FromStartLoopsRewindTweensOfTheSameProperty)
{
    float x = 0.0f;
    SequenceHandle sequence = Tween::Sequence()
                                  .AddAfter(Linear(x, 1.0f, 1.0f))
                                  .AddAfter(Linear(x, 2.0f, 1.0f))
                                  .Loop(2)
                                  .DieWhenDone(false);
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 1.5f);
    Step(1.0f); // 2.5: second loop, back through the start
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1.5f);
    EXPECT_EQ(x, 2.0f);
    EXPECT_TRUE(sequence.IsComplete());
    sequence.Replay();
    EXPECT_EQ(x, 0.0f);
    Step(1.25f);
    EXPECT_FLOAT_EQ(x, 1.25f);
}

TEST_F(Sequences, EndlessBounceCancelledToTheEndSettlesAtRest)
{
    Vector3 scale = Vector3::One();
    int completes = 0;
    int punches = 0;
    SequenceHandle bounce =
        Tween::Sequence()
            .AddAfter(Tween::PunchValue([&] { return scale; }, [&](const Vector3& s) { scale = s; },
                                        Vector3(0.1f, 0.1f, 0.1f), 0.5f, 10, 0.6f)
                          .OnStart([&] { ++punches; }))
            .AddWaitAfter(2.0f)
            .Loop(-1)
            .WhenDone([&] { ++completes; });
    float highest = 0.0f;
    for (int i = 0; i < 600; ++i) // 10 s: four loops and a bit
    {
        Step(1.0f / 60.0f);
        highest = std::max(highest, scale.x);
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_EQ(punches, 1); // a nested tween starts once; later loops replay it
    EXPECT_EQ(bounce.CompletedLoops(), 4);
    EXPECT_TRUE(bounce.IsActive());
    Step(0.1f); // inside a punch
    EXPECT_NE(scale.x, 1.0f);
    bounce.Cancel(true);
    EXPECT_EQ(scale, Vector3::One());
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(bounce.IsActive());
}

TEST_F(Sequences, NestedTweensObeyOnlyTheirSequence)
{
    float x = 0.0f;
    TweenHandle inner = Linear(x, 1.0f, 1.0f);
    SequenceHandle sequence = Tween::Sequence().AddAfter(inner);
    inner.Cancel();
    inner.Pause();
    EXPECT_TRUE(inner.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);

    // A started sequence refuses additions, and a tween cannot be in two sequences.
    float y = 0.0f;
    TweenHandle late = Linear(y, 1.0f, 1.0f);
    sequence.AddAfter(late).AddWaitAfter(5.0f);
    Tween::Sequence().AddAfter(inner);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Step(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(late.IsActive()); // still a tween of its own
}

TEST_F(Sequences, CancellingTheSequenceStopsItsTweens)
{
    float x = 0.0f;
    int innerCancels = 0;
    SequenceHandle sequence = Tween::Sequence()
                                  .AddAfter(Linear(x, 1.0f, 1.0f).WhenCancelled([&] { ++innerCancels; }))
                                  .AddAfter(Linear(x, 0.0f, 1.0f));
    Step(0.5f);
    sequence.Cancel();
    Step(0.5f, 4);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(innerCancels, 1);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(Sequences, ANestedTweenDiesWithItsTargetAndTheRestPlaysOn)
{
    auto target = std::make_unique<Object>();
    float x = 0.0f;
    float y = 0.0f;
    int completes = 0;
    int xWrites = 0;
    TweenHandle doomed = Tween::To([&] { return x; },
                                   [&](float v)
                                   {
                                       x = v;
                                       ++xWrites;
                                   },
                                   1.0f, 1.0f)
                             .BindTo(*target);
    Tween::Sequence().AddAfter(doomed).AddWith(Linear(y, 1.0f, 1.0f)).WhenDone([&] { ++completes; });
    Step(0.25f);
    target.reset();
    const int writes = xWrites;
    Step(0.25f, 4);
    EXPECT_EQ(xWrites, writes);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, ACallbackThatCancelsItsSequenceStopsTheRest)
{
    int late = 0;
    SequenceHandle sequence;
    sequence = Tween::Sequence()
                   .AddCallAt(0.1f, [&] { sequence.Cancel(); })
                   .AddCallAt(0.2f, [&] { ++late; })
                   .AddWaitAfter(1.0f);
    Step(5.0f);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, NestedSequencesAndRealTime)
{
    float x = 0.0f;
    float y = 0.0f;
    SequenceHandle inner = Tween::Sequence().AddWaitAfter(0.5f).AddAfter(Linear(x, 1.0f, 0.5f));
    Tween::Sequence().AddAfter(inner).AddAfter(Linear(y, 1.0f, 1.0f)).InRealTime(true);
    runner.Advance(0.0f, 0.75f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    runner.Advance(0.0f, 0.75f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

} // namespace
