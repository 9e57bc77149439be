#pragma once
// Sequences: one timeline that drives several tweens, waits and callbacks. A tween added to a sequence
// leaves the runner's top-level list; from then on only the sequence moves it, and its own Cancel, Pause,
// Play, Replay, RunToEnd and JumpTo are ignored (its settings and callbacks still apply). Starting values of
// the nested tweens are read when the timeline first reaches them.
//
//   Engine::SequenceHandle bounce = Engine::Tween::Sequence()
//       .AddAfter(Engine::Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 0.6f))
//       .AddWaitAfter(2.0f)
//       .Loop(-1);
//
// Build the timeline before it starts playing (before the next TweenRunner::Advance, or within its delay):
// additions to a sequence that has started are refused with a warning, and so are tweens that have
// started or already belong to a sequence. A nested tween's delay and loops count in its length; an
// endless nested tween plays once. Sequences have no easing, and their Onward loops play as FromStart.
// Each loop of a FromStart sequence rewinds its tweens to their start values; a BackAndForth loop plays them
// back.

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Engine
{

/// A handle to a sequence; inert once the sequence is gone. Converts to a TweenHandle, so a sequence can
/// be stored as one or nested in another sequence.
class SequenceHandle : public TweenControls<SequenceHandle>
{
public:
    /// A null handle: inert until assigned.
    SequenceHandle() = default;
    explicit SequenceHandle(TweenId id) : TweenControls(id) {}
    /// The same sequence as a tween handle (controls, queries, nesting).
    operator TweenHandle() const { return TweenHandle(m_id); }

    /// Adds `tween` at the end of the timeline (after every tween and interval so far).
    SequenceHandle AddAfter(TweenHandle tween) const;
    /// Adds `tween` at the start time of the last tween, interval or callback added, so that they run
    /// together (at 0 on an empty sequence).
    SequenceHandle AddWith(TweenHandle tween) const;
    /// Adds `tween` at `atSeconds` from the start of the timeline.
    SequenceHandle AddAt(float atSeconds, TweenHandle tween) const;
    /// Adds `tween` at the start, moving everything else later by its length.
    SequenceHandle AddBefore(TweenHandle tween) const;
    /// Adds a wait at the end of the timeline.
    SequenceHandle AddWaitAfter(float seconds) const;
    /// Adds a wait at the start, moving everything else later.
    SequenceHandle AddWaitBefore(float seconds) const;
    /// Calls `callback` when the timeline reaches its current end.
    SequenceHandle AddCallAfter(std::function<void()> callback) const;
    /// Calls `callback` when the timeline passes `atSeconds`; once per pass, even when one big step jumps
    /// over it (and over others: they run in timeline order).
    SequenceHandle AddCallAt(float atSeconds, std::function<void()> callback) const;
};

} // namespace Engine
