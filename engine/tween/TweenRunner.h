#pragma once
// The owner of all tweens. Each runtime keeps one and advances it once a frame after the routines;
// Tween::To and friends create their tweens in the current runtime's runner. Tests may make their own:
//
//   Engine::TweenRunner runner;
//   Engine::TweenRunner::SetCurrent(&runner);       // undone when the runner is destroyed
//   Engine::Tween::To(get, set, 1.0f, 0.5f);
//   runner.Advance(1.0f / 60.0f, 1.0f / 60.0f);       // game-time and real-time tweens advance
//
// Inside Advance every active top-level tween steps once; callbacks may create and cancel tweens freely:
// new tweens first step on the next Advance, cancelled ones never step again, and finished tweens are
// removed after the pass.

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

/// Owns and advances tweens. Not copyable; single-threaded like the rest of the engine.
class TweenRunner;

/// How the current runner is found. The runtime installs its own, which answers per runtime; without one
/// (tests of tweens alone) the runner chosen with SetCurrent, else a process-wide fallback, is current.
struct TweenRunnerSource
{
    /// The current runtime's chosen runner, else its own; nullptr when no runtime is alive.
    TweenRunner* (*current)() = nullptr;
    /// Chooses `runner` for the current runtime; false when no runtime is alive.
    bool (*choose)(TweenRunner* runner) = nullptr;
    /// Forgets `runner` wherever it was chosen (it is being destroyed).
    void (*forget)(TweenRunner* runner) = nullptr;
};

class TweenRunner
{
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner new tweens go to: the one set by SetCurrent for the current runtime, else the current
    /// runtime's own (Runtime::Tweens()); with no runtime alive, a process-wide fallback that nothing
    /// advances unless someone calls its Advance.
    static TweenRunner& Current();
    /// Makes `runner` current for the current runtime (or, with none, outside any runtime); nullptr goes
    /// back to the default. The choice dies with that runtime; destroying the chosen runner resets it.
    static void SetCurrent(TweenRunner* runner);
    /// Installs the way to the current runner (the runtime does, once).
    static void SetSource(const TweenRunnerSource& source);

    /// Advances every playing top-level tween once: real-time tweens by realFrameSeconds, the others
    /// by gameFrameSeconds (negative deltas count as 0). Ignored when called from a tween callback.
    void Advance(float gameFrameSeconds, float realFrameSeconds);
    /// Cancels every tween; runToEnd = true runs each to its end first (WhenDone called).
    void CancelAll(bool runToEnd = false);
    /// Cancels every tween whose target is `target`, nested ones included (those are never completed).
    void Cancel(ObjectId target, bool runToEnd = false);
    /// True while some tween of `target` is alive (playing or paused).
    bool IsTweening(ObjectId target) const;
    /// Number of live top-level tweens and sequences (nested tweens are counted in their sequence).
    int ActiveCount() const;
    /// Pauses every top-level tween.
    void PauseAll();
    /// Resumes every top-level tween.
    void PlayAll();
    /// Removes every tween at once, without WhenDone or WhenCancelled. Handles turn inert.
    void Clear();

private:
    friend TweenId TweenDetail::CreateTween(TweenRunner&, std::unique_ptr<TweenDetail::TweenDriver>, float,
                                            Easing);
    friend TweenId TweenDetail::CreateSequence(TweenRunner&);
    friend class TweenHandle;
    friend class SequenceHandle;
    template <typename Self> friend class TweenControls;

    using State = TweenDetail::TweenState;

    /// The runner with this serial, or nullptr once it is destroyed.
    static TweenRunner* Find(std::uint32_t serial);
    /// The state behind `id` when it names a live (not cancelled) tween of some runner.
    static State* ResolveLive(TweenId id, TweenRunner** runner);
    /// The state behind `id` when it names a live sequence.
    static State* ResolveSequence(TweenId id, TweenRunner** runner);
    /// The state behind `id`, cancelled ones included (queries).
    static const State* ResolveAny(TweenId id);

    State& Allocate();
    TweenId IdOf(const State& state) const;
    TweenId CreateTween(std::unique_ptr<TweenDetail::TweenDriver> driver, float seconds, Easing ease);
    TweenId CreateSequence();
    State& Slot(std::uint32_t index1) { return *m_slots[index1 - 1]; }
    void Free(State& state);
    void Release(State& state);

    // The timeline (TweenTimeline.cpp for tweens, Sequence.cpp for sequences).
    void Seek(State& state, double time, bool callbacks);
    void SeekTween(State& state, double time, bool callbacks);
    bool Render(State& state, int loop, double loopSeconds);
    void SeekSequence(State& state, double time, bool callbacks);
    void SeekSequenceForward(State& state, double time, bool callbacks);
    void MovePlayhead(State& state, double to, bool callbacks);
    void RewindSequence(State& state);
    void FreezeSequence(State& state);
    bool AddToSequence(State& sequence, TweenId childId, double atSeconds, bool prepend);
    static bool AcceptsItems(const State& sequence);
    static void InsertItem(State& sequence, TweenDetail::SequenceItem item);

    // Controls behind the handles (TweenTimeline.cpp).
    void RunToEndState(State& state);
    void CancelState(State& state, bool callbacks);
    void CancelOrRunToEnd(State& state, bool runToEnd);
    void ReplayState(State& state);
    void JumpToState(State& state, double seconds);
    void FinishIfEnded(State& state, bool wasComplete, bool callbacks);
    bool TargetAlive(State& state);
    void Fire(State& state, TweenDetail::TweenEvent event);
    /// Runs a callback of `state`; an exception is logged (naming the tween's target) and goes no further.
    void Call(const State& state, std::function<void()>& callback);

    static double LoopSeconds(const State& state);
    static int EffectiveLoops(const State& state);
    static double TotalSeconds(const State& state);
    static double SpanSeconds(const State& state);
    static double ElapsedSeconds(const State& state, bool includeLoops);
    static TweenDetail::LoopPoint Locate(const State& state, double time);
    static double PlayheadFor(const State& state, const TweenDetail::LoopPoint& point);

    std::uint32_t m_serial = 0;
    std::vector<std::unique_ptr<State>> m_slots; ///< stable addresses: callbacks may grow the pool
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active; ///< slot indices of top-level tweens, creation order
    int m_depth = 0;                     ///< > 0 while running callbacks or Advance
};

} // namespace Engine
