/*
 * Builds timelines of nested tweens, waits and callbacks, and moves a playhead along them. The
 * SequenceHandle methods resolve their id and add items, kept sorted by start time, while the
 * sequence has not started. Playback enters at SeekSequence, which goes forwards loop by loop,
 * moves back within the current loop, or rewinds and replays silently; each route that moves
 * anything ends in MovePlayhead, which seeks the nested tweens and runs the callbacks. User
 * callbacks may cancel the sequence, so `cancelled` is tested again after them.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace Engine
{
using TweenDetail::LoopPoint;
using TweenDetail::SequenceData;
using TweenDetail::SequenceItem;
using TweenDetail::TweenEvent;
using TweenDetail::TweenState;

namespace
{
// Negative values and NaN both fail the comparison and become 0.
double NonNegative(float seconds)
{
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

// Moving every item by the same amount keeps the list sorted. lastStartSeconds is left to the
// callers, which set it afterwards.
void ShiftItems(SequenceData& data, double seconds)
{
    for (SequenceItem& item : data.items)
    {
        item.startSeconds += seconds;
    }
    data.endSeconds += seconds;
}
} // namespace

// ---- building ----------------------------------------------------------------------------------

TweenState* TweenRunner::ResolveSequence(TweenId id, TweenRunner** runner)
{
    // Gives null for a live tween that is not a sequence, which turns the handle methods below
    // into no-ops.
    TweenState* state = ResolveLive(id, runner);
    return state && state->sequence ? state : nullptr;
}

TweenId TweenRunner::CreateSequence()
{
    State& state = Allocate();
    state.isSequence = true;
    state.sequence = std::make_unique<SequenceData>();
    return IdOf(state);
}

// `started` is set when the delay has passed, so additions during the delay are still accepted.
// MovePlayhead relies on this refusal: it holds references into the item list while callbacks run.
bool TweenRunner::AcceptsItems(const State& sequence)
{
    if (sequence.started)
    {
        Log::Warning("Tween - a sequence cannot change once it has started playing");
        return false;
    }
    return true;
}

// Callers must update endSeconds, lastStartSeconds and durationSeconds themselves. The order among
// equal times matters because MovePlayhead applies items in list order: with items at 0, 1 and 2,
// a new one at 1 goes just before the 2.
void TweenRunner::InsertItem(State& sequence, SequenceItem item)
{
    std::vector<SequenceItem>& items = sequence.sequence->items;
    // After every item that starts at the same time: equal times keep the order they were added in.
    const auto place =
        std::upper_bound(items.begin(), items.end(), item.startSeconds,
                         [](double at, const SequenceItem& other) { return at < other.startSeconds; });
    items.insert(place, std::move(item));
}

// Checks everything before changing anything, so a refused tween leaves the timeline as it was.
// With `prepend`, atSeconds is ignored and the existing items move later by the child's length.
bool TweenRunner::AddToSequence(State& sequence, TweenId childId, double atSeconds, bool prepend)
{
    if (!AcceptsItems(sequence))
    {
        return false;
    }
    TweenRunner* owner = nullptr;
    State* child = ResolveLive(childId, &owner);
    // The child is stored as a slot index, which means something only within its own runner. A
    // parent1 of 0 stands for no parent.
    bool valid = child && owner == this && child != &sequence && child->parent1 == 0 && !child->started;
    // A sequence may not end up inside itself.
    for (std::uint32_t up = sequence.parent1; valid && up != 0; up = Slot(up).parent1)
    {
        // The parent1 test above misses this case, since the outermost sequence has no parent;
        // walking up from the target finds it.
        valid = &Slot(up) != child;
    }
    if (!valid)
    {
        Log::Warning("Tween - only a live tween of the same runner that has not started and is in no other "
                     "sequence can join a sequence");
        return false;
    }
    SequenceData& data = *sequence.sequence;
    child->parent1 = sequence.index1;
    // Set even if the tween was paused before, because its own Play has no effect once it is
    // nested.
    child->playing = true;
    if (child->loops < 0)
    {
        child->loops = 1; // an endless tween would hold the timeline forever
    }
    // Measured after the loop count is made finite, so that the span is finite too.
    const double span = SpanSeconds(*child);
    if (prepend)
    {
        ShiftItems(data, span);
        atSeconds = 0.0;
    }
    InsertItem(sequence, SequenceItem{atSeconds, child->index1, {}});
    // An item placed inside the timeline must not shorten it: with the end at 3, a tween of 0.5 s
    // added at 2 leaves it at 3.
    data.endSeconds = std::max(data.endSeconds, atSeconds + span);
    data.lastStartSeconds = atSeconds;
    sequence.durationSeconds = data.endSeconds;
    return true;
}

SequenceHandle SequenceHandle::AddAfter(TweenHandle tween) const
{
    TweenRunner* runner = nullptr;
    if (TweenState* state = TweenRunner::ResolveSequence(m_id, &runner))
    {
        runner->AddToSequence(*state, tween.Id(), state->sequence->endSeconds, false);
    }
    return *this;
}

SequenceHandle SequenceHandle::AddWith(TweenHandle tween) const
{
    TweenRunner* runner = nullptr;
    if (TweenState* state = TweenRunner::ResolveSequence(m_id, &runner))
    {
        runner->AddToSequence(*state, tween.Id(), state->sequence->lastStartSeconds, false);
    }
    return *this;
}

SequenceHandle SequenceHandle::AddAt(float atSeconds, TweenHandle tween) const
{
    TweenRunner* runner = nullptr;
    if (TweenState* state = TweenRunner::ResolveSequence(m_id, &runner))
    {
        runner->AddToSequence(*state, tween.Id(), NonNegative(atSeconds), false);
    }
    return *this;
}

SequenceHandle SequenceHandle::AddBefore(TweenHandle tween) const
{
    TweenRunner* runner = nullptr;
    if (TweenState* state = TweenRunner::ResolveSequence(m_id, &runner))
    {
        runner->AddToSequence(*state, tween.Id(), 0.0, true);
    }
    return *this;
}

// A wait is not stored as an item, only as a later end. With the end at 3, a wait of 2 s makes it
// 5 and sets the last start to 3, so a following AddWith runs alongside the wait.
SequenceHandle SequenceHandle::AddWaitAfter(float seconds) const
{
    TweenState* state = TweenRunner::ResolveSequence(m_id, nullptr);
    if (state && TweenRunner::AcceptsItems(*state))
    {
        SequenceData& data = *state->sequence;
        data.lastStartSeconds = data.endSeconds;
        data.endSeconds += NonNegative(seconds);
        state->durationSeconds = data.endSeconds;
    }
    return *this;
}

SequenceHandle SequenceHandle::AddWaitBefore(float seconds) const
{
    TweenState* state = TweenRunner::ResolveSequence(m_id, nullptr);
    if (state && TweenRunner::AcceptsItems(*state))
    {
        ShiftItems(*state->sequence, NonNegative(seconds));
        // The wait now counts as the last thing added, so AddWith after it starts at 0.
        state->sequence->lastStartSeconds = 0.0;
        state->durationSeconds = state->sequence->endSeconds;
    }
    return *this;
}

// Only looks up the current end; AddCallAt does the started check and gives the warning.
SequenceHandle SequenceHandle::AddCallAfter(std::function<void()> callback) const
{
    if (TweenState* state = TweenRunner::ResolveSequence(m_id, nullptr))
    {
        AddCallAt(static_cast<float>(state->sequence->endSeconds), std::move(callback));
    }
    return *this;
}

SequenceHandle SequenceHandle::AddCallAt(float atSeconds, std::function<void()> callback) const
{
    TweenState* state = TweenRunner::ResolveSequence(m_id, nullptr);
    if (state && TweenRunner::AcceptsItems(*state))
    {
        SequenceData& data = *state->sequence;
        const double at = NonNegative(atSeconds);
        // A child1 of 0 marks the item as a callback; MovePlayhead and FreezeSequence tell the two
        // kinds apart by it.
        TweenRunner::InsertItem(*state, SequenceItem{at, 0, std::move(callback)});
        // A callback beyond the current end lengthens the timeline, so that the playhead can reach
        // it.
        data.endSeconds = std::max(data.endSeconds, at);
        data.lastStartSeconds = at;
        state->durationSeconds = data.endSeconds;
    }
    return *this;
}

// ---- timeline ----------------------------------------------------------------------------------

void TweenRunner::FreezeSequence(State& state)
{
    // Only the end grows; start times stay put. If a 1 s tween at 0 gains a 1 s delay after being
    // added, it ends at 2 and overlaps whatever was placed at 1.
    SequenceData& data = *state.sequence;
    // Nested tweens may have been given loops or delays after they were added: measure them now.
    for (const SequenceItem& item : data.items)
    {
        if (item.child1 == 0)
        {
            continue;
        }
        State& child = Slot(item.child1);
        // Loop(-1) may have been set after the tween was added, past the check in AddToSequence.
        child.loops = std::max(child.loops, 1);
        if (child.isSequence && !child.started)
        {
            // Inner sequences first, so that their own length is current when it is measured
            // below.
            FreezeSequence(child);
        }
        data.endSeconds = std::max(data.endSeconds, item.startSeconds + SpanSeconds(child));
    }
    state.durationSeconds = data.endSeconds;
}

void TweenRunner::SeekSequence(State& state, double time, bool callbacks)
{
    if (!TargetAlive(state))
    {
        return;
    }
    time = std::clamp(time, 0.0, TotalSeconds(state));
    // An equal time counts as forwards, so a seek to 0 can still start a sequence that has no
    // delay.
    if (time >= state.time)
    {
        SeekSequenceForward(state, time, callbacks);
        return;
    }
    // Backwards: a parent sequence rewinding or playing back, or JumpTo. No callbacks of our own.
    SequenceData& data = *state.sequence;
    state.complete = false;
    const LoopPoint at = Locate(state, time);
    // Within one loop the playhead can simply move back. With 2 s loops and no delay, going from 5
    // to 4.5 stays in loop 2, while going from 5 to 1 takes the rewind below.
    if (state.started && time >= state.delaySeconds && at.loop == data.loop)
    {
        state.time = time;
        state.completedLoops = at.completed;
        MovePlayhead(state, PlayheadFor(state, at), callbacks);
        return;
    }
    // Another loop, or a time inside the delay: return everything to the start, then run forwards
    // to the target with callbacks off.
    RewindSequence(state);
    state.time = 0.0;
    state.completedLoops = 0;
    SeekSequenceForward(state, time, false);
}

void TweenRunner::SeekSequenceForward(State& state, double time, bool callbacks)
{
    state.time = time;
    // Within the delay only the time is recorded; nothing starts and the timeline stays open to
    // additions.
    if (time < state.delaySeconds)
    {
        return;
    }
    SequenceData& data = *state.sequence;
    if (!state.started)
    {
        // Set before Begin fires, so a callback there can no longer add items.
        state.started = true;
        FreezeSequence(state);
        data.loop = 0;
        data.playhead = 0.0;
        data.fresh = true;
        Fire(state, TweenEvent::Begin);
        if (state.cancelled)
        {
            return;
        }
        time = std::min(time, TotalSeconds(state)); // the length may have grown on freezing
    }
    const bool wasComplete = state.complete;
    const LoopPoint at = Locate(state, time);
    const int loops = EffectiveLoops(state);
    const double loopSeconds = LoopSeconds(state);
    // Plays each crossed loop to its end instead of jumping, so nested callbacks run once per
    // pass. From 1 to 5 with 2 s loops, this finishes loops 0 and 1 and the move after it goes to
    // 1 in loop 2. The atEnd part also plays out the final loop, which has no later loop to step
    // into.
    while (data.loop < at.loop || (at.atEnd && state.completedLoops < at.completed))
    {
        // Odd loops of BackAndForth end at 0; the other styles, Onward included, run every loop
        // from 0 to the end.
        const bool backwards = state.loopStyle == LoopStyle::BackAndForth && (data.loop & 1) != 0;
        MovePlayhead(state, backwards ? 0.0 : loopSeconds, callbacks);
        if (state.cancelled)
        {
            return;
        }
        ++state.completedLoops;
        if (callbacks)
        {
            Fire(state, TweenEvent::LoopDone);
            if (state.cancelled)
            {
                return;
            }
        }
        // Leaves before data.loop is raised, so it still names the last loop when SeekSequence
        // compares it on the way back.
        if (loops > 0 && state.completedLoops >= loops)
        {
            break;
        }
        ++data.loop;
        if (state.loopStyle != LoopStyle::BackAndForth)
        {
            // Back to the start without passing anything: the next pass begins at 0 again.
            MovePlayhead(state, 0.0, false);
            // Must follow the move, which clears the flag. BackAndForth skips this: its next pass
            // begins where the last one ended, and setting the flag would run a callback at the
            // turn twice.
            data.fresh = true;
        }
    }
    if (!at.atEnd)
    {
        MovePlayhead(state, PlayheadFor(state, at), callbacks);
        if (state.cancelled)
        {
            return;
        }
    }
    state.complete = at.atEnd;
    if (callbacks)
    {
        // Once per seek, however many loops were crossed, unlike LoopDone.
        Fire(state, TweenEvent::Step);
        if (state.cancelled)
        {
            return;
        }
    }
    FinishIfEnded(state, wasComplete, callbacks);
}

// Silent, and leaves time and completedLoops to the caller. `fresh` is set last because
// MovePlayhead clears it.
void TweenRunner::RewindSequence(State& state)
{
    SequenceData& data = *state.sequence;
    MovePlayhead(state, 0.0, false);
    data.loop = 0;
    data.fresh = true;
}

// Forwards covers the times after `from` up to and including `to`; backwards covers `to` up to but
// not including `from`. A callback exactly at a turning point therefore runs once. `fresh` adds
// the starting point itself, without which a callback at 0 would be missed on a new pass.
void TweenRunner::MovePlayhead(State& state, double to, bool callbacks)
{
    SequenceData& data = *state.sequence;
    const double from = data.playhead;
    const bool fresh = data.fresh;
    data.fresh = false;
    data.playhead = to;
    // Items cannot be added once the sequence has started, so indices stay valid through callbacks.
    std::vector<SequenceItem>& items = data.items;
    if (to > from || (fresh && to == from))
    {
        // Forwards in timeline order, so that later tweens of a property win and read the earlier ones'
        // end values as their start.
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            SequenceItem& item = items[i];
            const double at = item.startSeconds;
            if (item.child1 == 0)
            {
                if (callbacks && item.callback && (at > from || (fresh && at == from)) && at <= to)
                {
                    Call(state, item.callback);
                }
            }
            else
            {
                State& child = Slot(item.child1);
                if (child.cancelled || to < at)
                {
                    continue;
                }
                // Capped at the child's length, so a tween the playhead has passed lands on its
                // end: starting at 1 with a span of 2, a move to 5 seeks it to 2.
                const double local = std::min(to - at, SpanSeconds(child));
                // A child reached for the first time may already have a time equal to `local`, at
                // 0 for instance, and must still be sought once to start; later, equal times mean
                // there is nothing to do.
                if (child.entered && local == child.time)
                {
                    continue;
                }
                child.entered = true;
                Seek(child, local, callbacks);
            }
            if (state.cancelled)
            {
                return;
            }
        }
    }
    else if (to < from)
    {
        // Backwards in reverse order, so that the earliest tween of a property restores the first value.
        for (std::size_t i = items.size(); i-- > 0;)
        {
            SequenceItem& item = items[i];
            const double at = item.startSeconds;
            if (item.child1 == 0)
            {
                if (callbacks && item.callback && at >= to && at < from)
                {
                    Call(state, item.callback);
                }
            }
            else
            {
                State& child = Slot(item.child1);
                // A child never reached has changed nothing, so there is nothing to restore.
                if (child.cancelled || !child.entered)
                {
                    continue;
                }
                // Once the playhead is before the child's start the difference is negative and
                // becomes 0: starting at 3, a move back to 1 returns it to its beginning.
                const double local = std::clamp(to - at, 0.0, SpanSeconds(child));
                if (local == child.time)
                {
                    continue;
                }
                Seek(child, local, callbacks);
            }
            if (state.cancelled)
            {
                return;
            }
        }
    }
}

} // namespace Engine
