/*
 * Keeps tweens in a pool of reusable slots, steps the active ones and answers which runner new
 * tweens go to. An id joins a runner serial, a slot index plus one and a generation, so a stale id
 * fails a check instead of reaching another tween. Cancelling only sets flags; the slot stays
 * occupied until the sweep at the end of Advance, because a callback of that tween may still be
 * running. Nested tweens are stepped and freed through their sequence, not through m_active.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Contained.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::vector<TweenRunner*>& Registry()
{
    // Function-local so that it exists before any runner finishes constructing; static objects are
    // destroyed in reverse order, so it also outlives static runners such as the fallback, whose
    // destructor still erases from it.
    static std::vector<TweenRunner*> runners;
    return runners;
}

// Serials only name runners so that a handle can tell its runner is gone; they carry no world state.
std::uint32_t s_nextSerial = 1;

/// The runtime's way to the current runner (installed by the runtime, which sits above this layer).
TweenRunnerSource s_source;
/// The runner chosen while no runtime is alive.
TweenRunner* s_chosenOutside = nullptr;

double NonNegative(float seconds)
{
    // The comparison is false for NaN as well, so such a delta or duration becomes 0 instead of
    // spreading into the stored times.
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}
} // namespace

TweenRunner::TweenRunner() : m_serial(s_nextSerial++)
{
    Registry().push_back(this);
}

TweenRunner::~TweenRunner()
{
    std::erase(Registry(), this);
    if (s_source.forget)
    {
        s_source.forget(this);
    }
    if (s_chosenOutside == this)
    {
        s_chosenOutside = nullptr;
    }
}

void TweenRunner::SetSource(const TweenRunnerSource& source)
{
    s_source = source;
}

TweenRunner& TweenRunner::Current()
{
    if (s_source.current)
    {
        if (TweenRunner* runner = s_source.current())
        {
            return *runner;
        }
    }
    if (s_chosenOutside)
    {
        return *s_chosenOutside;
    }
    static TweenRunner fallback;
    return fallback;
}

void TweenRunner::SetCurrent(TweenRunner* runner)
{
    // A missing or refusing choose leaves the choice to s_chosenOutside; when choose accepts,
    // s_chosenOutside stays as it was.
    if (!s_source.choose || !s_source.choose(runner))
    {
        s_chosenOutside = runner;
    }
}

TweenRunner* TweenRunner::Find(std::uint32_t serial)
{
    for (TweenRunner* runner : Registry())
    {
        if (runner->m_serial == serial)
        {
            return runner;
        }
    }
    return nullptr;
}

const TweenRunner::State* TweenRunner::ResolveAny(TweenId id)
{
    if (id.IsNull())
    {
        return nullptr;
    }
    TweenRunner* runner = Find(id.runner);
    // index1 counts from one, so with 3 slots the value 3 is the last valid one and 4 is rejected.
    if (!runner || id.index1 > runner->m_slots.size())
    {
        return nullptr;
    }
    const State& state = runner->Slot(id.index1);
    return state.inUse && state.generation == id.generation ? &state : nullptr;
}

TweenRunner::State* TweenRunner::ResolveLive(TweenId id, TweenRunner** runner)
{
    const State* state = ResolveAny(id);
    if (!state || state->cancelled)
    {
        return nullptr;
    }
    if (runner)
    {
        *runner = Find(id.runner);
    }
    return const_cast<State*>(state);
}

TweenRunner::State& TweenRunner::Allocate()
{
    std::uint32_t index;
    if (!m_free.empty())
    {
        index = m_free.back();
        m_free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back(std::make_unique<State>());
    }
    State& state = *m_slots[index];
    // The generation survives the reset and grows by one per use: a new slot's first tween gets 1
    // and the next one 2, so an id holding 1 no longer matches.
    const std::uint32_t generation = state.generation + 1;
    state = State();
    state.index1 = index + 1;
    state.generation = generation;
    state.inUse = true;
    m_active.push_back(index);
    return state;
}

TweenId TweenRunner::IdOf(const State& state) const
{
    return {m_serial, state.index1, state.generation};
}

TweenId TweenRunner::CreateTween(std::unique_ptr<TweenDetail::TweenDriver> driver, float seconds, Easing ease)
{
    State& state = Allocate();
    state.driver = std::move(driver);
    state.durationSeconds = NonNegative(seconds);
    state.ease = ease;
    return IdOf(state);
}

TweenId TweenDetail::CreateTween(TweenRunner& runner, std::unique_ptr<TweenDriver> driver, float seconds,
                                 Easing ease)
{
    return runner.CreateTween(std::move(driver), seconds, ease);
}

TweenId TweenDetail::CreateSequence(TweenRunner& runner)
{
    return runner.CreateSequence();
}

void TweenRunner::Free(State& state)
{
    if (state.sequence)
    {
        for (const TweenDetail::SequenceItem& item : state.sequence->items)
        {
            if (item.child1 != 0 && Slot(item.child1).inUse)
            {
                Free(Slot(item.child1));
            }
        }
    }
    Release(state);
}

void TweenRunner::Release(State& state)
{
    const std::uint32_t index1 = state.index1;
    const std::uint32_t generation = state.generation;
    // Dropping the user's closures here, never while one of them runs: frees happen only outside callbacks.
    state = State();
    // Without the kept generation, Allocate would start again at 1 and old ids would match a new
    // tween.
    state.index1 = index1;
    state.generation = generation;
    m_free.push_back(index1 - 1);
}

void TweenRunner::Advance(float gameFrameSeconds, float realFrameSeconds)
{
    // A nested pass would sweep and free states whose callbacks are still on the stack.
    if (m_depth > 0)
    {
        return;
    }
    const double gameSeconds = NonNegative(gameFrameSeconds);
    const double realSeconds = NonNegative(realFrameSeconds);
    ++m_depth;
    // Tweens created by callbacks during this pass are appended beyond `count`: they wait for the next one.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        // TargetAlive stands last because it cancels the state when the target is gone; tweens
        // skipped by the earlier tests do not have their target checked.
        if (state.cancelled || state.parent1 != 0 || !state.playing || state.complete || !TargetAlive(state))
        {
            continue;
        }
        try
        {
            Seek(state, state.time + (state.realTime ? realSeconds : gameSeconds), true);
        }
        catch (...)
        {
            // A throwing getter, setter or ease would throw again every frame: the tween stops.
            LogEscapedException("A tween step", state.target);
            CancelState(state, false);
        }
    }
    --m_depth;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i)
    {
        State& state = *m_slots[m_active[i]];
        // inUse must be tested as well as parent1, because Release resets parent1 to 0 in a child
        // freed earlier in this sweep.
        if (!state.inUse || state.parent1 != 0)
        {
            continue; // freed with its sequence, or now driven by one
        }
        if (state.cancelled)
        {
            Free(state);
            continue;
        }
        // Compacts in place and keeps creation order: [4, 7, 2] with 7 cancelled becomes [4, 2].
        m_active[kept++] = m_active[i];
    }
    m_active.resize(kept);
}

void TweenRunner::CancelAll(bool runToEnd)
{
    // Taking the count first leaves out tweens that callbacks create meanwhile. A callback cannot
    // shrink m_active, as Advance and Clear do not touch it while m_depth is above zero.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (state.inUse && !state.cancelled && state.parent1 == 0)
        {
            CancelOrRunToEnd(state, runToEnd);
        }
    }
}

void TweenRunner::Cancel(ObjectId target, bool runToEnd)
{
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (state.inUse && !state.cancelled && state.parent1 == 0 && state.hasTarget &&
            state.target == target)
        {
            CancelOrRunToEnd(state, runToEnd);
        }
    }
    // Nested tweens of the target stop too, so that a sequence does not keep animating it.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        State& state = *m_slots[i];
        // Searches all slots because the sweep in Advance drops nested tweens from m_active.
        if (state.inUse && !state.cancelled && state.parent1 != 0 && state.hasTarget &&
            state.target == target)
        {
            CancelState(state, true);
        }
    }
}

bool TweenRunner::IsTweening(ObjectId target) const
{
    for (const std::unique_ptr<State>& slot : m_slots)
    {
        // A tween that finished but was not set to die still counts, and so do nested ones.
        if (slot->inUse && !slot->cancelled && slot->hasTarget && slot->target == target)
        {
            return true;
        }
    }
    return false;
}

int TweenRunner::ActiveCount() const
{
    int count = 0;
    for (std::uint32_t index : m_active)
    {
        const State& state = *m_slots[index];
        count += state.inUse && !state.cancelled && state.parent1 == 0 ? 1 : 0;
    }
    return count;
}

void TweenRunner::PauseAll()
{
    for (std::uint32_t index : m_active)
    {
        m_slots[index]->playing = false;
    }
}

void TweenRunner::PlayAll()
{
    for (std::uint32_t index : m_active)
    {
        // Cancelled or complete states may get the flag too; Advance tests those conditions
        // separately and still skips them.
        m_slots[index]->playing = true;
    }
}

void TweenRunner::Clear()
{
    if (m_depth > 0)
    {
        // A callback is running: its tween must stay in memory until the pass ends.
        for (const std::unique_ptr<State>& slot : m_slots)
        {
            // Marked states are freed by the next sweep, either that of the running Advance or
            // that of a later one.
            slot->cancelled = slot->cancelled || slot->inUse;
            slot->playing = false;
        }
        return;
    }
    for (const std::unique_ptr<State>& slot : m_slots)
    {
        if (slot->inUse)
        {
            Release(*slot);
        }
    }
    m_active.clear();
}

} // namespace Engine
