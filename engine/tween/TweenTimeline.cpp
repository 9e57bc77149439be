/*
 * Maps a time that includes the delay to a loop and an eased value, and builds the controls and
 * callbacks on that. Seek hands sequences to their own code; for a tween, SeekTween clamps the
 * time, has the driver capture its start value once the delay is over, lets Locate find the loop
 * and Render write the value, then updates the counters and fires callbacks. A callback may cancel
 * or replay the state, so the steps that follow one read the flags again.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Contained.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

// The timeline of one tween (loops, delay, completion) and the controls and callbacks shared with
// sequences; the timeline of a sequence is in Sequence.cpp.

namespace Engine
{
using TweenDetail::LoopPoint;
using TweenDetail::TweenCallbacks;
using TweenDetail::TweenEvent;

// ---- timeline ----------------------------------------------------------------------------------

double TweenRunner::LoopSeconds(const State& state)
{
    return state.durationSeconds;
}

int TweenRunner::EffectiveLoops(const State& state)
{
    // An endless loop of nothing would never end a step; it plays once.
    if (state.loops < 0)
    {
        return LoopSeconds(state) > 0.0 ? -1 : 1;
    }
    return std::max(state.loops, 1);
}

double TweenRunner::TotalSeconds(const State& state)
{
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. For endless
    // tweens, infinity leaves the clamp in SeekTween without an upper bound.
    const int loops = EffectiveLoops(state);
    return loops < 0 ? std::numeric_limits<double>::infinity()
                     : state.delaySeconds + LoopSeconds(state) * static_cast<double>(loops);
}

double TweenRunner::SpanSeconds(const State& state)
{
    return state.delaySeconds + LoopSeconds(state) * static_cast<double>(std::max(state.loops, 1));
}

double TweenRunner::ElapsedSeconds(const State& state, bool includeLoops)
{
    if (!includeLoops)
    {
        return state.time < state.delaySeconds ? 0.0 : Locate(state, state.time).seconds;
    }
    return std::max(0.0, state.time - state.delaySeconds);
}

LoopPoint TweenRunner::Locate(const State& state, double time)
{
    const double loopSeconds = LoopSeconds(state);
    const int loops = EffectiveLoops(state);
    const double played = std::max(0.0, time - state.delaySeconds);
    if (loops > 0 && (loopSeconds <= 0.0 || played >= loopSeconds * loops))
    {
        // The end is reported as the last moment of the last loop, not the start of another: 3
        // loops of 2 seconds give loop 2, 2 seconds, 3 completed.
        return {loops - 1, loopSeconds, loops, true};
    }
    if (played < loopSeconds)
    {
        return {0, played, 0, false}; // the common case, without the division
    }
    const double whole = std::floor(played / loopSeconds);
    // Capped before the cast, since converting a double beyond the int range is undefined;
    // stopping at INT_MAX - 1 leaves RunToEndState room to add one.
    int loop = whole >= static_cast<double>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(whole);
    if (loops > 0 && loop >= loops)
    {
        loop = loops - 1; // rounding just below the end
    }
    const double seconds = std::clamp(played - loop * loopSeconds, 0.0, loopSeconds);
    return {loop, seconds, loop, false};
}

double TweenRunner::PlayheadFor(const State& state, const LoopPoint& point)
{
    const bool backwards = state.loopStyle == LoopStyle::BackAndForth && (point.loop & 1) != 0;
    // Odd loops run mirrored: 0.5 seconds into loop 1 of a 2-second timeline puts the playhead at
    // 1.5.
    return backwards ? LoopSeconds(state) - point.seconds : point.seconds;
}

void TweenRunner::Seek(State& state, double time, bool callbacks)
{
    if (state.isSequence)
    {
        SeekSequence(state, time, callbacks);
    }
    else
    {
        SeekTween(state, time, callbacks);
    }
}

void TweenRunner::SeekTween(State& state, double time, bool callbacks)
{
    const double previous = state.time;
    state.time = std::clamp(time, 0.0, TotalSeconds(state));
    if (state.time < state.delaySeconds)
    {
        if (state.started && state.time < previous)
        {
            state.completedLoops = 0;
            state.complete = false;
            Render(state, 0, 0.0);
        }
        return;
    }
    if (!state.started)
    {
        if (!TargetAlive(state))
        {
            return;
        }
        // Runs once, as started stays set through rewinds and replays. Begin fires after it, so
        // the start value is the one from before that callback.
        state.driver->Capture(state.relative);
        state.started = true;
        Fire(state, TweenEvent::Begin);
        if (state.cancelled)
        {
            return;
        }
    }
    const bool wasComplete = state.complete;
    const LoopPoint at = Locate(state, state.time);
    if (!Render(state, at.loop, at.seconds))
    {
        return;
    }
    // Negative after a backward seek, so no LoopDone fires; a long step from 1 to 3 completed
    // loops gives 2.
    const int passed = at.completed - state.completedLoops;
    state.completedLoops = at.completed;
    state.complete = at.atEnd;
    // The counters above are written even with callbacks off, so loops skipped by a silent jump
    // are not announced later.
    if (!callbacks)
    {
        return;
    }
    Fire(state, TweenEvent::Step);
    for (int i = 0; i < passed && !state.cancelled; ++i)
    {
        Fire(state, TweenEvent::LoopDone);
    }
    if (!state.cancelled)
    {
        FinishIfEnded(state, wasComplete, callbacks);
    }
}

bool TweenRunner::Render(State& state, int loop, double loopSeconds)
{
    if (!TargetAlive(state))
    {
        return false;
    }
    const double duration = LoopSeconds(state);
    // A tween without length has no fraction to compute and shows its end value.
    float t = duration > 0.0 ? static_cast<float>(loopSeconds / duration) : 1.0f;
    if (state.loopStyle == LoopStyle::BackAndForth && (loop & 1) != 0)
    {
        // Mirrored before easing, so the way back retraces the same curve.
        t = 1.0f - t;
    }
    const float eased = state.customEase ? (*state.customEase)(t) : EaseMath::Evaluate(state.ease, t);
    state.driver->Apply(eased, state.loopStyle == LoopStyle::Onward ? loop : 0);
    return true;
}

void TweenRunner::FinishIfEnded(State& state, bool wasComplete, bool callbacks)
{
    if (!state.complete || wasComplete)
    {
        return;
    }
    if (callbacks)
    {
        Fire(state, TweenEvent::Done);
    }
    // complete is read again because a Done callback may replay the tween, which then lives on.
    // Ending through CancelState means that Cancel fires after Done; nested tweens are left to
    // their sequence.
    if (!state.cancelled && state.complete && state.dieWhenDone && state.parent1 == 0)
    {
        CancelState(state, true);
    }
}

// ---- controls ----------------------------------------------------------------------------------

bool TweenRunner::TargetAlive(State& state)
{
    if (!state.hasTarget || ObjectTable::IsAlive(state.target))
    {
        return true;
    }
    // No WhenCancelled: its closure most likely points into the object that is gone.
    CancelState(state, false);
    return false;
}

void TweenRunner::CancelState(State& state, bool callbacks)
{
    if (state.cancelled)
    {
        return;
    }
    // Set before anything else runs, so a callback that cancels again returns at once and Cancel
    // fires at most once.
    state.cancelled = true;
    state.playing = false;
    if (state.sequence)
    {
        // By index: a WhenCancelled callback below may not add items (the sequence is dead); stay safe.
        for (std::size_t i = 0; i < state.sequence->items.size(); ++i)
        {
            const std::uint32_t child1 = state.sequence->items[i].child1;
            if (child1 != 0)
            {
                CancelState(Slot(child1), callbacks);
            }
        }
    }
    if (callbacks)
    {
        Fire(state, TweenEvent::Cancel);
    }
}

void TweenRunner::RunToEndState(State& state)
{
    if (state.cancelled || state.complete)
    {
        return;
    }
    // TotalSeconds would be infinite, so loops becomes finite first: at 5 seconds into 2-second
    // loops without delay, loop 2 is current, loops becomes 3 and the seek goes to 6.
    if (EffectiveLoops(state) < 0)
    {
        // Completing an endless tween finishes the loop it is in.
        state.loops = (state.started ? Locate(state, state.time).loop : 0) + 1;
    }
    Seek(state, TotalSeconds(state), true);
}

void TweenRunner::CancelOrRunToEnd(State& state, bool runToEnd)
{
    if (runToEnd)
    {
        RunToEndState(state);
    }
    CancelState(state, true);
}

void TweenRunner::ReplayState(State& state)
{
    if (state.cancelled)
    {
        return;
    }
    state.time = 0.0;
    state.complete = false;
    state.completedLoops = 0;
    // Set before the render below, which cancels a state whose target is gone and must have the
    // last word on playing.
    state.playing = true;
    if (!state.started)
    {
        return;
    }
    if (state.isSequence)
    {
        RewindSequence(state);
    }
    else
    {
        Render(state, 0, 0.0);
    }
}

void TweenRunner::JumpToState(State& state, double seconds)
{
    if (state.cancelled)
    {
        return;
    }
    const double time = state.delaySeconds + std::max(0.0, seconds);
    if (EffectiveLoops(state) > 0 && time >= TotalSeconds(state))
    {
        RunToEndState(state);
        return;
    }
    Seek(state, time, false);
}

void TweenRunner::Fire(State& state, TweenEvent event)
{
    const auto index = static_cast<std::size_t>(event);
    if (!state.callbacks || !state.callbacks->functions[index])
    {
        return;
    }
    // The callbacks stay allocated while this runs: slots are freed only outside callbacks.
    TweenCallbacks& callbacks = *state.callbacks;
    // Moved out while it runs, so that the callback may replace itself (or be replaced) safely.
    const std::uint32_t version = callbacks.versions[index];
    std::function<void()> running = std::move(callbacks.functions[index]);
    // A moved-from function has unspecified content, so it is emptied; the same event raised
    // inside the callback then finds nothing to run.
    callbacks.functions[index] = nullptr;
    Call(state, running);
    if (callbacks.versions[index] == version)
    {
        callbacks.functions[index] = std::move(running);
    }
}

void TweenRunner::Call(const State& state, std::function<void()>& callback)
{
    ++m_depth;
    // RunContained must keep exceptions in, or the decrement would be skipped and Advance would
    // ignore later calls.
    RunContained("A tween callback", state.target, [&] { callback(); });
    --m_depth;
}

} // namespace Engine
