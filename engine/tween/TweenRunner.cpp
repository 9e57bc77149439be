#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Engine
{
using TweenDetail::LoopPoint;
using TweenDetail::TweenCallbacks;

namespace
{
std::vector<TweenRunner*>& Registry()
{
    static std::vector<TweenRunner*> runners;
    return runners;
}

std::uint32_t s_nextSerial = 1;
TweenRunner* s_current = nullptr;

double NonNegative(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }
} // namespace

TweenRunner::TweenRunner() : m_serial(s_nextSerial++) { Registry().push_back(this); }

TweenRunner::~TweenRunner()
{
    std::erase(Registry(), this);
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

TweenRunner& TweenRunner::Current()
{
    if (s_current)
    {
        return *s_current;
    }
    static TweenRunner fallback;
    return fallback;
}

void TweenRunner::SetCurrent(TweenRunner* runner) { s_current = runner; }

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
    if (!state || state->killed)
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
    const std::uint32_t generation = state.generation + 1;
    state = State();
    state.index1 = index + 1;
    state.generation = generation;
    state.inUse = true;
    m_active.push_back(index);
    return state;
}

TweenId TweenRunner::IdOf(const State& state) const { return {m_serial, state.index1, state.generation}; }

TweenId TweenRunner::CreateTween(std::unique_ptr<TweenDetail::TweenDriver> driver, float seconds, Ease ease)
{
    State& state = Allocate();
    state.driver = std::move(driver);
    state.durationSeconds = NonNegative(seconds);
    state.ease = ease;
    return IdOf(state);
}

TweenId TweenDetail::CreateTween(TweenRunner& runner, std::unique_ptr<TweenDriver> driver, float seconds, Ease ease)
{
    return runner.CreateTween(std::move(driver), seconds, ease);
}

TweenId TweenDetail::CreateSequence(TweenRunner& runner) { return runner.CreateSequence(); }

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
    state.index1 = index1;
    state.generation = generation;
    m_free.push_back(index1 - 1);
}

void TweenRunner::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds)
{
    if (m_depth > 0)
    {
        return;
    }
    const double gameSeconds = NonNegative(scaledDeltaSeconds);
    const double realSeconds = NonNegative(unscaledDeltaSeconds);
    ++m_depth;
    // Tweens created by callbacks during this pass are appended beyond `count`: they wait for the next one.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (state.killed || state.parent1 != 0 || !state.playing || state.complete || !TargetAlive(state))
        {
            continue;
        }
        try
        {
            Seek(state, state.time + (state.realTime ? realSeconds : gameSeconds), true);
        }
        catch (const std::exception& error)
        {
            // A throwing getter, setter or ease would throw again every frame.
            Log::Error(std::string("Tween stopped by an exception: ") + error.what());
            KillState(state, false);
        }
        catch (...)
        {
            Log::Error("Tween stopped by an unknown exception");
            KillState(state, false);
        }
    }
    --m_depth;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (!state.inUse || state.parent1 != 0)
        {
            continue; // freed with its sequence, or now driven by one
        }
        if (state.killed)
        {
            Free(state);
            continue;
        }
        m_active[kept++] = m_active[i];
    }
    m_active.resize(kept);
}

void TweenRunner::KillAll(bool complete)
{
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (state.inUse && !state.killed && state.parent1 == 0)
        {
            KillOrComplete(state, complete);
        }
    }
}

void TweenRunner::Kill(ObjectId target, bool complete)
{
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        State& state = *m_slots[m_active[i]];
        if (state.inUse && !state.killed && state.parent1 == 0 && state.hasTarget && state.target == target)
        {
            KillOrComplete(state, complete);
        }
    }
    // Nested tweens of the target stop too, so that a sequence does not keep animating it.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        State& state = *m_slots[i];
        if (state.inUse && !state.killed && state.parent1 != 0 && state.hasTarget && state.target == target)
        {
            KillState(state, true);
        }
    }
}

bool TweenRunner::IsTweening(ObjectId target) const
{
    for (const std::unique_ptr<State>& slot : m_slots)
    {
        if (slot->inUse && !slot->killed && slot->hasTarget && slot->target == target)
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
        count += state.inUse && !state.killed && state.parent1 == 0 ? 1 : 0;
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
            slot->killed = slot->killed || slot->inUse;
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

// ---- timeline ----------------------------------------------------------------------------------

double TweenRunner::LoopSeconds(const State& state) { return state.durationSeconds; }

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
        return {loops - 1, loopSeconds, loops, true};
    }
    if (played < loopSeconds)
    {
        return {0, played, 0, false}; // the common case, without the division
    }
    const double whole = std::floor(played / loopSeconds);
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
    const bool backwards = state.loopType == LoopType::Yoyo && (point.loop & 1) != 0;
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
        state.driver->Capture(state.relative);
        state.started = true;
        Fire(state, &TweenCallbacks::onStart);
        if (state.killed)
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
    const int passed = at.completed - state.completedLoops;
    state.completedLoops = at.completed;
    state.complete = at.atEnd;
    if (!callbacks)
    {
        return;
    }
    Fire(state, &TweenCallbacks::onUpdate);
    for (int i = 0; i < passed && !state.killed; ++i)
    {
        Fire(state, &TweenCallbacks::onStepComplete);
    }
    if (!state.killed)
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
    float t = duration > 0.0 ? static_cast<float>(loopSeconds / duration) : 1.0f;
    if (state.loopType == LoopType::Yoyo && (loop & 1) != 0)
    {
        t = 1.0f - t;
    }
    const float eased = state.customEase ? (*state.customEase)(t) : Easing::Evaluate(state.ease, t);
    state.driver->Apply(eased, state.loopType == LoopType::Incremental ? loop : 0);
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
        Fire(state, &TweenCallbacks::onComplete);
    }
    if (!state.killed && state.complete && state.autoKill && state.parent1 == 0)
    {
        KillState(state, true);
    }
}

// ---- controls ----------------------------------------------------------------------------------

bool TweenRunner::TargetAlive(State& state)
{
    if (!state.hasTarget || ObjectTable::IsAlive(state.target))
    {
        return true;
    }
    // No OnKill: its closure most likely points into the object that is gone.
    KillState(state, false);
    return false;
}

void TweenRunner::KillState(State& state, bool callbacks)
{
    if (state.killed)
    {
        return;
    }
    state.killed = true;
    state.playing = false;
    if (state.sequence)
    {
        // By index: an OnKill below may not add items (the sequence is dead), but stay safe anyway.
        for (std::size_t i = 0; i < state.sequence->items.size(); ++i)
        {
            const std::uint32_t child1 = state.sequence->items[i].child1;
            if (child1 != 0)
            {
                KillState(Slot(child1), callbacks);
            }
        }
    }
    if (callbacks)
    {
        Fire(state, &TweenCallbacks::onKill);
    }
}

void TweenRunner::CompleteState(State& state)
{
    if (state.killed || state.complete)
    {
        return;
    }
    if (EffectiveLoops(state) < 0)
    {
        // Completing an endless tween finishes the loop it is in.
        state.loops = (state.started ? Locate(state, state.time).loop : 0) + 1;
    }
    Seek(state, TotalSeconds(state), true);
}

void TweenRunner::KillOrComplete(State& state, bool complete)
{
    if (complete)
    {
        CompleteState(state);
    }
    KillState(state, true);
}

void TweenRunner::RestartState(State& state)
{
    if (state.killed)
    {
        return;
    }
    state.time = 0.0;
    state.complete = false;
    state.completedLoops = 0;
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

void TweenRunner::GotoState(State& state, double seconds)
{
    if (state.killed)
    {
        return;
    }
    const double time = state.delaySeconds + std::max(0.0, seconds);
    if (EffectiveLoops(state) > 0 && time >= TotalSeconds(state))
    {
        CompleteState(state);
        return;
    }
    Seek(state, time, false);
}

void TweenRunner::Fire(State& state, std::function<void()> TweenCallbacks::*which)
{
    if (!state.callbacks || !(state.callbacks.get()->*which))
    {
        return;
    }
    TweenCallbacks& callbacks = *state.callbacks;
    std::function<void()>& slot = callbacks.*which;
    // Moved out while it runs, so that the callback may replace itself (or be replaced) safely.
    const std::uint32_t version = callbacks.version;
    std::function<void()> running = std::move(slot);
    slot = nullptr;
    Call(running);
    if (callbacks.version == version)
    {
        slot = std::move(running);
    }
}

void TweenRunner::Call(std::function<void()>& callback)
{
    ++m_depth;
    try
    {
        callback();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("Tween callback abandoned by an exception: ") + error.what());
    }
    catch (...)
    {
        Log::Error("Tween callback abandoned by an unknown exception");
    }
    --m_depth;
}

} // namespace Engine
