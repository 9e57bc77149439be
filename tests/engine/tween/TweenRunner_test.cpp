#include "engine/tween/TweenRunner.h"

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using Engine::TweenTest::TweenFixture;

namespace
{
class Runner : public TweenFixture
{
protected:
    // Over `seconds` the value runs linearly from its start to 1, so from 0 it equals elapsed /
    // seconds. Both references are captured, so the caller's variables must outlive every step of
    // the tween.
    static TweenHandle Counting(float& value, int& writes, float seconds)
    {
        return Tween::To([&value] { return value; },
                         [&value, &writes](float v)
                         {
                             value = v;
                             ++writes;
                         },
                         1.0f, seconds)
            .Ease(Easing::Linear);
    }
};

TEST_F(Runner, TweensMadeInsideACallbackStepFromTheNextUpdate)
{
    float x = 0.0f;
    float y = 0.0f;
    int xWrites = 0;
    int yWrites = 0;
    TweenHandle made;
    Counting(x, xWrites, 0.5f).WhenDone([&] { made = Counting(y, yWrites, 1.0f); });
    Step(0.5f);
    EXPECT_TRUE(made.IsActive());
    // The step that ended the first tween must not also step the one made in its callback.
    EXPECT_EQ(yWrites, 0);
    Step(0.25f);
    EXPECT_EQ(yWrites, 1);
    // One step of 0.25 s out of 1 s; any time credited from the earlier step would show up here as
    // a larger value.
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(Runner, TweensCancelledInsideACallbackNeverStepAgain)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    int aWrites = 0;
    int bWrites = 0;
    int cWrites = 0;
    TweenHandle later;
    TweenHandle self;
    // The first tween cancels one that comes after it in the same pass, then itself.
    self = Counting(a, aWrites, 1.0f)
               .OnStep(
                   [&]
                   {
                       later.Cancel();
                       self.Cancel();
                   });
    later = Counting(b, bWrites, 1.0f);
    Counting(c, cWrites, 1.0f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(aWrites, 1);
    EXPECT_EQ(bWrites, 0);
    EXPECT_EQ(cWrites, 2);
    EXPECT_EQ(runner.ActiveCount(), 1);
}

TEST_F(Runner, CallbacksMaySetCallbacksOfTheirOwnTween)
{
    float x = 0.0f;
    int writes = 0;
    int updates = 0;
    int replacements = 0;
    int completes = 0;
    TweenHandle tween;
    tween = Counting(x, writes, 1.0f)
                .OnStep(
                    [&]
                    {
                        ++updates;
                        // This runs on all four steps, yet completes ends at 1: setting the
                        // callback again replaces it instead of adding another.
                        tween.WhenDone([&] { ++completes; }); // another callback of the same tween
                    });
    TweenHandle swapping;
    swapping = Counting(x, writes, 1.0f)
                   .OnStep(
                       [&]
                       {
                           swapping.OnStep([&] { ++replacements; }); // replaces itself while running
                       });
    Step(0.25f, 4);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    // The first of the four steps runs the original closure, which swaps itself out; the remaining
    // three run the replacement.
    EXPECT_EQ(replacements, 3);
}

TEST_F(Runner, ClearFromInsideACallbackIsSafe)
{
    float a = 0.0f;
    float b = 0.0f;
    int aWrites = 0;
    int bWrites = 0;
    int cancels = 0;
    Counting(a, aWrites, 1.0f).OnStep([&] { runner.Clear(); }).WhenCancelled([&] { ++cancels; });
    TweenHandle second = Counting(b, bWrites, 1.0f);
    Step(0.25f);
    EXPECT_EQ(bWrites, 0);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
    EXPECT_EQ(cancels, 0);
    Step(0.25f);
    EXPECT_EQ(aWrites, 1);
}

TEST_F(Runner, CancelByTargetReachesNestedTweensAndSparesOthers)
{
    auto button = std::make_unique<Object>("button");
    float own = 0.0f;
    float nested = 0.0f;
    float other = 0.0f;
    int ownWrites = 0;
    int nestedWrites = 0;
    int otherWrites = 0;
    int ownCompletes = 0;
    Counting(own, ownWrites, 1.0f).BindTo(*button).WhenDone([&] { ++ownCompletes; });
    SequenceHandle sequence =
        Tween::Sequence().AddAfter(Counting(nested, nestedWrites, 1.0f).BindTo(*button));
    Counting(other, otherWrites, 1.0f);
    Step(0.25f);
    EXPECT_TRUE(runner.IsTweening(button->Id()));

    runner.Cancel(button->Id(), true);
    EXPECT_EQ(own, 1.0f);
    EXPECT_EQ(ownCompletes, 1);
    EXPECT_FALSE(runner.IsTweening(button->Id()));
    const int nestedBefore = nestedWrites;
    Step(0.25f);
    EXPECT_EQ(nestedWrites, nestedBefore);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(Runner, CancelAllPauseAllAndPlayAll)
{
    float a = 0.0f;
    float b = 0.0f;
    int aWrites = 0;
    int bWrites = 0;
    int completes = 0;
    Counting(a, aWrites, 1.0f).WhenDone([&] { ++completes; });
    Counting(b, bWrites, 1.0f).WhenDone([&] { ++completes; });
    Step(0.25f);
    runner.PauseAll();
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(a, 0.25f);
    runner.PlayAll();
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(runner.ActiveCount(), 2);
    runner.CancelAll(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(Runner, SlotsAreReusedWithoutReachingOldHandles)
{
    float x = 0.0f;
    int writes = 0;
    std::vector<TweenHandle> old;
    for (int round = 0; round < 3; ++round)
    {
        std::vector<TweenHandle> fresh;
        for (int i = 0; i < 50; ++i)
        {
            fresh.push_back(Counting(x, writes, 0.1f));
        }
        for (const TweenHandle& handle : old)
        {
            handle.Cancel();
            EXPECT_FALSE(handle.IsActive());
        }
        EXPECT_EQ(runner.ActiveCount(), 50);
        Step(0.2f);
        EXPECT_EQ(runner.ActiveCount(), 0);
        old = fresh;
    }
}

} // namespace
