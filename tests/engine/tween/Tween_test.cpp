#include "engine/tween/Tween.h"

#include "engine/math/Curve.h"
#include "tests/engine/tween/TweenTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using Engine::TweenTest::TweenFixture;

namespace
{
/// A float property with a count of writes, for tweens that must stop writing.
struct Value
{
    float value = 0.0f;
    // Goes up even when the value written equals the old one, so a stray write cannot hide.
    int writes = 0;

    // The closure keeps `this`, so the Value must stay where it is while the tween can still step.
    std::function<float()> Getter()
    {
        return [this] { return value; };
    }
    TweenSetter<float> Setter()
    {
        return [this](float v)
        {
            value = v;
            ++writes;
        };
    }
};

/// Callback counters.
struct Calls
{
    int start = 0;
    int update = 0;
    int stepComplete = 0;
    int complete = 0;
    int cancel = 0;

    TweenHandle Watch(TweenHandle tween)
    {
        return tween.OnStart([this] { ++start; })
            .OnStep([this] { ++update; })
            .WhenLoopDone([this] { ++stepComplete; })
            .WhenDone([this] { ++complete; })
            .WhenCancelled([this] { ++cancel; });
    }
};

class Tweens : public TweenFixture
{
};

TEST_F(Tweens, WaitsForItsDelayThenReadsTheStartAndEasesOutQuad)
{
    Value x{10.0f};
    Calls calls;
    TweenHandle tween = calls.Watch(Tween::To(x.Getter(), x.Setter(), 20.0f, 1.0f).Delay(0.5f));

    Step(0.25f);
    EXPECT_EQ(x.writes, 0);
    x.value = 12.0f; // changed during the delay: the tween must start from here
    Step(0.25f);     // the delay ends exactly now
    EXPECT_EQ(calls.start, 1);
    EXPECT_FLOAT_EQ(x.value, 12.0f);

    Step(0.5f);
    EXPECT_FLOAT_EQ(x.value, 12.0f + 8.0f * 0.75f); // OutQuad(0.5)
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    EXPECT_EQ(calls.complete, 0);

    Step(0.5f);
    EXPECT_EQ(x.value, 20.0f);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.cancel, 1);
    EXPECT_FALSE(tween.IsActive());

    const int writes = x.writes;
    Step(0.5f, 4);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

struct LoopCase
{
    const char* name;
    LoopStyle type;
    Easing ease;
    int loops;
    // Needs at least two entries per loop, or the tween would not be complete when the case ends.
    // Entries beyond that check that the value then holds still.
    std::vector<float> expected; ///< value after each 0.5 s step of a 1 s tween from 0 to 1
};

TEST_F(Tweens, LoopsFromStartBackAndForthAndOnward)
{
    const LoopCase cases[] = {
        {"from start", LoopStyle::FromStart, Easing::Linear, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"yoyo", LoopStyle::BackAndForth, Easing::Linear, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"yoyo even ends at start",
         LoopStyle::BackAndForth,
         Easing::Linear,
         2,
         {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        // The way back mirrors the curve in time: at 0.5 s into it, OutQuad(0.5) still.
        {"yoyo eased", LoopStyle::BackAndForth, Easing::OutQuad, 2, {0.75f, 1.0f, 0.75f, 0.0f}},
        {"onward", LoopStyle::Onward, Easing::Linear, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value x;
        Calls calls;
        TweenHandle tween =
            calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).Ease(c.ease).Loop(c.loops, c.type));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
        {
            Step(0.5f);
            EXPECT_NEAR(x.value, c.expected[i], 1e-6f) << "after step " << i + 1;
            const int loopsDone = std::min(static_cast<int>(i + 1) / 2, c.loops);
            EXPECT_EQ(calls.stepComplete, loopsDone) << "after step " << i + 1;
        }
        EXPECT_EQ(calls.complete, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(Tweens, OneBigStepPassesSeveralLoops)
{
    Value x;
    Calls calls;
    calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).Ease(Easing::Linear).Loop(5));
    // Three whole loops and half of the fourth: the loop callback runs for each loop passed, but
    // OnStep once per step and not once per loop.
    Step(3.5f);
    EXPECT_EQ(calls.stepComplete, 3);
    EXPECT_EQ(calls.update, 1);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    // Far more time than is left; the surplus must not be counted as further loops.
    Step(100.0f);
    EXPECT_EQ(calls.stepComplete, 5);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(x.value, 1.0f);
}

TEST_F(Tweens, EndlessLoopNeverCompletes)
{
    Value x;
    Calls calls;
    TweenHandle tween =
        calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 0.4f).Loop(-1, LoopStyle::BackAndForth));
    Step(0.1f, 1000);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(calls.complete, 0);
    // 1000 steps of 0.1 s make 100 s, or 250 loops of 0.4 s. Neither number is exact in binary, so
    // the sum may fall just to either side of a loop's end.
    EXPECT_NEAR(calls.stepComplete, 250, 1);
    EXPECT_EQ(tween.CompletedLoops(), calls.stepComplete);
    // By default the duration covers all loops, which is infinite here; with false it is that of a
    // single loop.
    EXPECT_TRUE(std::isinf(tween.Duration()));
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.4f);
}

TEST_F(Tweens, CancelLeavesTheValueAndCallsNoWhenDone)
{
    Value x;
    Calls calls;
    TweenHandle tween = calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).Ease(Easing::Linear));
    Step(0.25f);
    tween.Cancel();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    const int writes = x.writes;
    Step(0.25f, 8);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.cancel, 1);
    tween.Cancel(true); // a dead handle does nothing
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.cancel, 1);
}

TEST_F(Tweens, CancelToTheEndJumpsThereOnce)
{
    struct Case
    {
        const char* name;
        int loops;
        LoopStyle type;
        float expected;
    };
    const Case cases[] = {
        {"once", 1, LoopStyle::FromStart, 5.0f},
        {"yoyo twice ends back at the start", 2, LoopStyle::BackAndForth, 0.0f},
        {"endless finishes its loop", -1, LoopStyle::FromStart, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value x;
        Calls calls;
        TweenHandle tween =
            calls.Watch(Tween::To(x.Getter(), x.Setter(), 5.0f, 1.0f).Loop(c.loops, c.type).Delay(0.2f));
        Step(0.5f);
        tween.Cancel(true);
        EXPECT_EQ(x.value, c.expected);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.cancel, 1);
        EXPECT_FALSE(tween.IsActive());
        Step(0.5f, 3);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.cancel, 1);
    }

    // Completing a tween still in its delay reads its start first.
    Value y{2.0f};
    Tween::To(y.Getter(), y.Setter(), 4.0f, 1.0f).Delay(10.0f).Cancel(true);
    EXPECT_EQ(y.value, 4.0f);
}

TEST_F(Tweens, PauseFreezesAndPlayResumes)
{
    Value x;
    TweenHandle tween = Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).Ease(Easing::Linear);
    Step(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // 2.5 s pass while paused, more than the whole tween needs.
    Step(0.25f, 10);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    tween.Play();
    Step(0.25f);
    // Goes on from 0.25 by one step; the paused time is not made up.
    EXPECT_FLOAT_EQ(x.value, 0.5f);
}

TEST_F(Tweens, RealTimeTweensRunWhileGameTimeIsFrozen)
{
    Value game;
    Value real;
    Tween::To(game.Getter(), game.Setter(), 1.0f, 1.0f).Ease(Easing::Linear);
    Tween::To(real.Getter(), real.Setter(), 1.0f, 1.0f).Ease(Easing::Linear).InRealTime(true);
    for (int i = 0; i < 3; ++i)
    {
        runner.Advance(0.0f, 0.25f); // gameSpeed 0
    }
    EXPECT_FLOAT_EQ(real.value, 0.75f);
    EXPECT_EQ(game.value, 0.0f);
    runner.Advance(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(game.value, 0.5f);
    EXPECT_FLOAT_EQ(real.value, 0.75f);
}

TEST_F(Tweens, DiesWithItsTargetWithoutCompleting)
{
    auto target = std::make_unique<Object>("target");
    Value x;
    Calls calls;
    TweenHandle tween = calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).BindTo(*target));
    Step(0.25f);
    const int writes = x.writes;
    target.reset();
    Step(0.25f, 8);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.cancel, 0); // its closures may point into the dead object
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);

    // A target destroyed before the first step: the getter is never called either.
    auto other = std::make_unique<Object>();
    int reads = 0;
    Tween::To([&] { return static_cast<float>(++reads); }, x.Setter(), 1.0f, 1.0f).BindTo(*other);
    other.reset();
    Step(0.25f);
    EXPECT_EQ(reads, 0);
}

// An object with plain getter and setter pairs, to be handed to the tween as member pointers.
class Gauge : public Object
{
public:
    float fill() const { return m_fill; }
    void SetFill(float fill) { m_fill = fill; }
    Vector3 scale() const { return m_scale; }
    void SetScale(const Vector3& scale) { m_scale = scale; }

private:
    float m_fill = 0.0f;
    // Starts at one because a punch swings around the value it finds.
    Vector3 m_scale = Vector3::One();
};

TEST_F(Tweens, PropertyTweensAreOneLinersBoundToTheirObject)
{
    auto gauge = std::make_unique<Gauge>();
    TweenHandle fill = Tween::To(*gauge, &Gauge::fill, &Gauge::SetFill, 1.0f, 1.0f).Ease(Easing::Linear);
    TweenHandle punch =
        Tween::Punch(*gauge, &Gauge::scale, &Gauge::SetScale, Vector3(0.2f, 0.2f, 0.2f), 1.0f, 5);
    Step(0.5f);
    EXPECT_FLOAT_EQ(gauge->fill(), 0.5f);
    EXPECT_TRUE(runner.IsTweening(gauge->Id()));
    // Both tweens are halfway and would write through the object on the next step. Giving the
    // object as the first argument must be enough to bind them, without BindTo.
    gauge.reset();
    Step(0.5f);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(Tweens, TypedValuesBlendComponentWiseAndLandExactly)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    Tween::To([&] { return v; }, [&](const Vector3& n) { v = n; }, Vector3(3.0f, 2.0f, -1.0f), 1.0f)
        .Ease(Easing::Linear);
    Color c(0.1f, 0.2f, 0.3f, 1.0f);
    const Color cEnd(0.7f, 0.9f, 0.35f, 0.0f);
    Tween::To([&] { return c; }, [&](const Color& n) { c = n; }, cEnd, 1.0f).Ease(Easing::Linear);
    Quaternion q = Quaternion::Identity();
    Tween::To([&] { return q; }, [&](const Quaternion& n) { q = n; },
              Quaternion::FromEuler(0.0f, 90.0f, 0.0f), 1.0f)
        .Ease(Easing::Linear);
    Vector2 seen;
    // There is no getter in this form: the start is passed in, and the callback receives each
    // blended value.
    Tween::Value(Vector2(0.0f, 10.0f), Vector2(10.0f, 0.0f), 1.0f, [&](const Vector2& n) { seen = n; })
        .Ease(Easing::Linear);

    Step(0.5f);
    // Halfway each component is the mean of its ends: (1 + 3) / 2 = 2, (2 + 2) / 2 = 2 and (3 - 1)
    // / 2 = 1.
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.55f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_TRUE(Quaternion::NearlyEqual(q, Quaternion::FromEuler(0.0f, 45.0f, 0.0f)));
    EXPECT_FLOAT_EQ(seen.x, 5.0f);
    EXPECT_FLOAT_EQ(seen.y, 5.0f);

    Step(0.5f);
    EXPECT_EQ(v, Vector3(3.0f, 2.0f, -1.0f));
    EXPECT_EQ(c.r, cEnd.r);
    EXPECT_EQ(c.g, cEnd.g);
    EXPECT_EQ(c.b, cEnd.b);
    EXPECT_EQ(c.a, cEnd.a);
    // The rotation is compared within a tolerance, unlike the vectors and the colour, which must
    // match exactly.
    EXPECT_TRUE(Quaternion::NearlyEqual(q, Quaternion::FromEuler(0.0f, 90.0f, 0.0f), 1e-3f));
    EXPECT_EQ(seen, Vector2(10.0f, 0.0f));
}

TEST_F(Tweens, EndsExactlyOnAwkwardValues)
{
    // start + (end - start) * 1 is not always end in floating point; a tween must still land on it.
    Value x{7.1f};
    Tween::To(x.Getter(), x.Setter(), 0.3f, 0.3f);
    Vector3 v(100.3f, 1.3f, 0.7f);
    Tween::To([&] { return v; }, [&](const Vector3& n) { v = n; }, Vector3(0.1f, 0.2f, 0.1f), 0.3f);
    // 30 frames make 0.5 s, well past the 0.3 s duration, and no frame needs to hit the end
    // exactly.
    Step(1.0f / 60.0f, 30);
    EXPECT_EQ(x.value, 0.3f);
    EXPECT_EQ(v, Vector3(0.1f, 0.2f, 0.1f));
}

TEST_F(Tweens, RelativeEndIsAnOffsetFromTheStart)
{
    Value x{3.0f};
    // The offset counts from the value read when the delay ends: 4 + 2 = 6, not the 5 that the
    // value at creation would give.
    Tween::To(x.Getter(), x.Setter(), 2.0f, 1.0f).Relative().Delay(0.5f);
    x.value = 4.0f;
    // A single step covers the delay and the whole tween.
    Step(2.0f);
    EXPECT_EQ(x.value, 6.0f);
}

TEST_F(Tweens, AuthoredCurveDrivesTheProgress)
{
    Value x;
    // A curve that overshoots to 2 at the middle and comes back to 1.
    const Curve curve{CurveKey{0.0f, 0.0f}, CurveKey{0.5f, 2.0f}, CurveKey{1.0f, 1.0f}};
    Tween::To(x.Getter(), x.Setter(), 10.0f, 1.0f).Ease(curve);
    Step(0.5f);
    // The curve gives 2 here, so the value is 10 * 2 = 20: progress beyond 1 must not be clamped.
    EXPECT_FLOAT_EQ(x.value, 20.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x.value, 10.0f);
}

TEST_F(Tweens, RunToEndReplayAndJumpToWithoutDieWhenDone)
{
    Value x;
    Calls calls;
    TweenHandle tween =
        calls.Watch(Tween::To(x.Getter(), x.Setter(), 1.0f, 1.0f).Ease(Easing::Linear).DieWhenDone(false));
    tween.JumpTo(0.25f);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    EXPECT_EQ(calls.update, 0); // a seek runs no step callbacks
    tween.RunToEnd();
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.cancel, 0);
    Step(0.5f);
    EXPECT_EQ(calls.complete, 1);

    tween.Replay();
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    tween.JumpTo(5.0f); // past the end: completes
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(calls.complete, 2);
    EXPECT_EQ(calls.start, 1);
    tween.Cancel();
    EXPECT_EQ(calls.cancel, 1);
}

TEST_F(Tweens, StaleAndNullHandlesAreInert)
{
    Value a;
    TweenHandle first = Tween::To(a.Getter(), a.Setter(), 1.0f, 0.1f);
    Step(0.2f); // completes and is removed
    Value b;
    TweenHandle second = Tween::To(b.Getter(), b.Setter(), 1.0f, 1.0f); // may reuse the slot
    first.Cancel();
    first.Pause();
    first.Delay(10.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    Step(0.5f);
    EXPECT_GT(b.value, 0.0f);

    TweenHandle null;
    null.Cancel(true);
    null.Loop(3).Ease(Easing::InBack).Play();
    EXPECT_FALSE(null.IsActive());
    EXPECT_EQ(null.Elapsed(), 0.0f);

    // A tween without a setter is never created.
    EXPECT_FALSE(Tween::To(a.Getter(), nullptr, 1.0f, 1.0f).IsActive());

    TweenHandle orphan;
    {
        TweenRunner other;
        TweenRunner::SetCurrent(&other);
        orphan = Tween::To(a.Getter(), a.Setter(), 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    TweenRunner::SetCurrent(&runner);
    EXPECT_FALSE(orphan.IsActive());
    orphan.Cancel(true);
}

TEST_F(Tweens, ThrowingCallbacksAreLoggedAndAbandoned)
{
    Value x;
    Value y;
    int completes = 0;
    Tween::To(x.Getter(), x.Setter(), 1.0f, 0.5f).WhenDone([] { throw std::runtime_error("boom"); });
    // Ends in the same step, after the throwing tween, so it shows that the pass carries on past
    // an exception.
    Tween::To(y.Getter(), y.Setter(), 1.0f, 0.5f).WhenDone([&] { ++completes; });
    // A throwing setter stops its own tween only.
    TweenHandle broken = Tween::To(
        x.Getter(), [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    // Empties the log so that only errors from the step below are counted.
    Log::ClearTail();
    Step(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(y.value, 1.0f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
    int errors = 0;
    for (const LogLine& line : Log::Tail())
    {
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    // One from the throwing WhenDone and one from the setter. The setter's tween had half its time
    // left, but was dropped at its first throw.
    EXPECT_EQ(errors, 2);
}

struct PunchCase
{
    int shakeCount;
    float elasticity;
    int minCrossings;
    int maxCrossings;
    bool swingsBack;
};

TEST_F(Tweens, PunchOscillatesAroundTheStartAndEndsOnIt)
{
    const PunchCase cases[] = {
        {10, 1.0f, 8, 10, true},
        {3, 0.3f, 2, 3, true},
        {5, 0.0f, 0, 0, false},
        {0, 0.3f, 0, 0, false},
    };
    for (const PunchCase& c : cases)
    {
        SCOPED_TRACE("shakeCount " + std::to_string(c.shakeCount));
        Vector3 scale(1.0f, 1.0f, 1.0f);
        std::vector<float> xs;
        Tween::PunchValue([&] { return scale; },
                          [&](const Vector3& s)
                          {
                              scale = s;
                              xs.push_back(s.x);
                          },
                          Vector3(0.2f, 0.2f, 0.2f), 0.5f, c.shakeCount, c.elasticity);
        Step(1.0f / 600.0f, 400);
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(scale, Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1.2f, 0.002f);
        const float lowest = *std::min_element(xs.begin(), xs.end());
        if (c.swingsBack)
        {
            EXPECT_LT(lowest, 0.99f);
        }
        else
        {
            EXPECT_GE(lowest, 1.0f);
        }
        int crossings = 0;
        for (std::size_t i = 1; i < xs.size(); ++i)
        {
            crossings += (xs[i - 1] > 1.0f + 1e-6f && xs[i] < 1.0f - 1e-6f) ||
                                 (xs[i - 1] < 1.0f - 1e-6f && xs[i] > 1.0f + 1e-6f)
                             ? 1
                             : 0;
        }
        EXPECT_GE(crossings, c.minCrossings);
        EXPECT_LE(crossings, c.maxCrossings);
    }
}

} // namespace
