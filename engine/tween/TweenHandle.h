#pragma once
// Handles to tweens. A tween is owned by its TweenRunner; user code keeps a handle, a checked id
// {runner, slot, generation}. Once the tween has finished, been cancelled, or its runner is gone, the
// handle is inert: setters and controls do nothing and queries answer "not active". Handles are small
// values: copy them freely and keep them across frames.
//
//   m_fadeTween.Cancel();                                 // safe whether or not it still runs
//   m_fadeTween = Engine::Tween::To(getAlpha, setAlpha, 0.0f, 0.3f)
//                     .Ease(Engine::Easing::Linear)
//                     .Delay(0.5f)
//                     .WhenDone([this] { m_hidden = true; });

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>

namespace Engine
{

class Curve;
class TweenHandle;
class SequenceHandle;

/// How a tween with several loops starts each new loop.
enum class LoopStyle
{
    FromStart,    ///< jumps back to the start value
    BackAndForth, ///< plays backwards, then forwards again (the curve is mirrored in time)
    Onward        ///< continues from where the last loop ended, adding the change each loop
};

/// Identity of a tween: its runner, slot index + 1 (0 is null) and the slot's generation.
struct TweenId
{
    std::uint32_t runner = 0;
    std::uint32_t index1 = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index1 == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// Settings, callbacks, controls and queries shared by tweens and sequences. Setters return the handle
/// so that calls chain; on an inert handle they do nothing. Callbacks run on the main thread inside
/// TweenRunner::Advance (or inside the control that caused them); an exception thrown by one is logged
/// and abandons that callback only.
template <typename Self> class TweenControls
{
public:
    /// Seconds to wait before the tween starts (start values are read when it ends). Set before start.
    Self Delay(float seconds) const;
    /// Number of loops (1 = play once, -1 = endless; 0 counts as 1) and how each loop begins.
    Self Loop(int count, LoopStyle style = LoopStyle::FromStart) const;
    /// true: advances with real time, so it runs on while gameSpeed is 0.
    Self InRealTime(bool realTime) const;
    /// Binds the tween to an object: it dies, without completing and without callbacks, once the object
    /// is destroyed (checked before every step). Runner::Cancel(target) finds it by this id.
    Self BindTo(ObjectId target) const;
    /// Same as BindTo(target.Id()).
    Self BindTo(const Object& target) const { return BindTo(target.Id()); }
    /// false: stays alive (and replayable) after completing, until cancelled. Default true.
    Self DieWhenDone(bool dieWhenDone) const;
    /// Called once, when the tween first starts (after its delay).
    Self OnStart(std::function<void()> callback) const;
    /// Called after every step that moved the tween.
    Self OnStep(std::function<void()> callback) const;
    /// Called each time a loop ends (also the last one).
    Self WhenLoopDone(std::function<void()> callback) const;
    /// Called once when the last loop ends, or by RunToEnd / Cancel(true).
    Self WhenDone(std::function<void()> callback) const;
    /// Called when the tween is cancelled, including the automatic cancel after completing; not called when
    /// it dies because its target was destroyed or by TweenRunner::Clear.
    Self WhenCancelled(std::function<void()> callback) const;

    /// Removes the tween. runToEnd = true first jumps to the end value and calls WhenDone (an endless
    /// tween ends its current loop). Ignored for a tween inside a sequence (the sequence drives it).
    void Cancel(bool runToEnd = false) const;
    /// Freezes the tween where it is.
    void Pause() const;
    /// Resumes a paused tween.
    void Play() const;
    /// Rewinds to the start values, delay included, and plays. Needs DieWhenDone(false) once complete.
    void Replay() const;
    /// Jumps to the end (as Cancel(true) does, but cancelled only when DieWhenDone is on, the default).
    void RunToEnd() const;
    /// Jumps to `seconds` after the delay (loops included), without callbacks; reaching the end
    /// completes the tween as RunToEnd() does.
    void JumpTo(float seconds) const;

    /// True until the tween is cancelled or removed.
    bool IsActive() const;
    /// True while active, not paused and not complete.
    bool IsPlaying() const;
    /// True once the last loop ended (only observable with DieWhenDone(false) or from WhenDone).
    bool IsComplete() const;
    /// Seconds played since the delay ended; with includeLoops = false, seconds into the current loop.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of all loops (infinity when endless), or of one loop; the delay is not included.
    float Duration(bool includeLoops = true) const;
    /// Number of loops finished so far.
    int CompletedLoops() const;

    /// The checked id (null for a default-constructed handle).
    TweenId Id() const { return m_id; }
    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.m_id == b.m_id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : m_id(id) {}
    Self This() const { return static_cast<const Self&>(*this); }

    TweenId m_id;
};

/// A handle to a tween (or, through conversion, a sequence).
class TweenHandle : public TweenControls<TweenHandle>
{
public:
    /// A null handle: inert until assigned.
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControls(id) {}

    /// The easing of each loop (default OutQuad). Ignored by sequences.
    TweenHandle Ease(Easing ease) const;
    /// A named easing with a shape (EaseMath::Evaluate with amplitude and period), e.g.
    /// Ease(Easing::OutElastic, 1.3f, 0.3f). Curves without a shape ignore both. Ignored by sequences.
    TweenHandle Ease(Easing ease, float amplitude, float period) const;
    /// An authored curve as the easing; the curve is copied. Ignored by sequences.
    TweenHandle Ease(const Curve& curve) const;
    /// Any function of t in [0, 1] as the easing. Ignored by sequences.
    TweenHandle Ease(std::function<float(float)> curve) const;
    /// true: the end value is an offset from the start value read when the tween starts.
    TweenHandle Relative(bool relative = true) const;
};

} // namespace Engine
