#include "engine/routine/Routine.h"

#include "engine/core/Contained.h"
#include "engine/core/Time.h"

namespace Engine
{
namespace
{
/// Thrown into an awaiting routine when the routine it awaited failed; already logged.
struct RoutineFault
{
};

/// The owner of the routine being resumed, so that a failure can name it.
ObjectId g_resumingOwner;

Routine::Handle Leaf(Routine::Handle handle)
{
    while (handle.promise().child)
    {
        handle = handle.promise().child;
    }
    return handle;
}

void SetWait(Routine::Handle routine, WaitKind kind, double until, std::function<bool()> condition = {})
{
    RoutineWait& wait = routine.promise().wait;
    wait.kind = kind;
    wait.frame = Time::frameIndex();
    wait.until = until;
    wait.condition = std::move(condition);
}

/// Where a routine's wait stands in this frame's routine pass.
enum class WaitState : std::uint8_t
{
    Waiting,
    Over,
    AskCondition, ///< an Until or While wait whose condition decides
    Failed        ///< its condition threw (already logged)
};

WaitState FramePassState(const RoutineWait& wait)
{
    if (wait.kind == WaitKind::EndOfFrame || Time::frameIndex() <= wait.frame)
    {
        return WaitState::Waiting;
    }
    switch (wait.kind)
    {
    case WaitKind::GameSeconds:
        return Time::seconds() >= wait.until ? WaitState::Over : WaitState::Waiting;
    case WaitKind::RealSeconds:
        return Time::realSecondsSinceLaunch() >= wait.until ? WaitState::Over : WaitState::Waiting;
    case WaitKind::Until:
    case WaitKind::While:
        return wait.condition ? WaitState::AskCondition : WaitState::Over;
    default:
        return WaitState::Over;
    }
}

/// The state of an Until or While wait by its condition, which may throw (kept apart from the
/// common waits, which cannot).
WaitState ConditionState(const RoutineWait& wait, ObjectId owner)
{
    WaitState state = WaitState::Failed;
    RunContained("A routine's wait condition", owner,
                 [&]
                 {
                     const bool over = wait.condition() == (wait.kind == WaitKind::Until);
                     state = over ? WaitState::Over : WaitState::Waiting;
                 });
    return state;
}
} // namespace

void Routine::promise_type::unhandled_exception()
{
    // The routine ends here (and with it the routines awaiting it); its owner's others go on.
    faulted = true;
    try
    {
        throw;
    }
    catch (const RoutineFault&)
    {
    }
    catch (...)
    {
        LogEscapedException("A routine step", g_resumingOwner);
    }
}

void Routine::ChildAwaiter::await_resume()
{
    if (!parent)
    {
        return;
    }
    Handle finished = parent.promise().child;
    parent.promise().child = {};
    const bool faulted = finished && finished.promise().faulted;
    if (finished)
    {
        finished.destroy();
    }
    if (faulted)
    {
        throw RoutineFault{};
    }
}

void Seconds::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::GameSeconds, static_cast<double>(Time::seconds()) + seconds);
}
void RealSeconds::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::RealSeconds, Time::realSecondsSinceLaunch() + seconds);
}
void EndOfFrame::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::EndOfFrame, 0.0);
}
void NextFrame::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::NextFrame, 0.0);
}
void Until::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::Until, 0.0, condition);
}
void While::await_suspend(Routine::Handle routine) const
{
    SetWait(routine, WaitKind::While, 0.0, condition);
}

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

RoutineHandle RoutineScheduler::Launch(ObjectId owner, Routine routine)
{
    if (!routine.Valid())
    {
        return {};
    }
    const std::uint32_t id = m_nextId++;
    if (m_nextId == 0)
    {
        m_nextId = 1;
    }
    m_entries.push_back({routine.Release(), owner, id, false, false});
    const std::size_t index = m_entries.size() - 1;
    ++m_passDepth;
    Resume(index);
    --m_passDepth;
    const bool alive = !m_entries[index].killed;
    Compact();
    return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(std::size_t index)
{
    Routine::Handle leaf = Leaf(m_entries[index].handle);
    leaf.promise().wait.kind = WaitKind::None;
    m_entries[index].running = true;
    // Saved and put back: a routine may start another, which runs at once inside this resume.
    const ObjectId resuming = std::exchange(g_resumingOwner, m_entries[index].owner);
    leaf.resume();
    g_resumingOwner = resuming;
    // The run may have started routines: the list may have moved, so index again.
    Entry& entry = m_entries[index];
    entry.running = false;
    if (entry.handle.done())
    {
        entry.killed = true;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    for (Entry& entry : m_entries)
    {
        if (entry.id == handle.id && !entry.killed)
        {
            entry.killed = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    for (Entry& entry : m_entries)
    {
        if (entry.owner == owner)
        {
            entry.killed = true;
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    for (const Entry& entry : m_entries)
    {
        if (entry.id == handle.id)
        {
            return !entry.killed;
        }
    }
    return false;
}

void RoutineScheduler::ResumeFramePass()
{
    ++m_passDepth;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (m_entries[i].killed || !ObjectTable::IsAlive(m_entries[i].owner))
        {
            m_entries[i].killed = true;
            continue;
        }
        const RoutineWait& wait = Leaf(m_entries[i].handle).promise().wait;
        WaitState state = FramePassState(wait);
        if (state == WaitState::AskCondition)
        {
            state = ConditionState(wait, m_entries[i].owner);
        }
        if (state == WaitState::Over)
        {
            Resume(i);
        }
        else if (state == WaitState::Failed)
        {
            m_entries[i].killed = true; // it would throw again every frame
        }
    }
    --m_passDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePass()
{
    ++m_passDepth;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (m_entries[i].killed)
        {
            continue;
        }
        if (Leaf(m_entries[i].handle).promise().wait.kind == WaitKind::EndOfFrame)
        {
            Resume(i);
        }
    }
    --m_passDepth;
    Compact();
}

std::size_t RoutineScheduler::Count() const
{
    std::size_t n = 0;
    for (const Entry& entry : m_entries)
    {
        n += entry.killed ? 0 : 1;
    }
    return n;
}

void RoutineScheduler::Clear()
{
    for (Entry& entry : m_entries)
    {
        entry.killed = true;
    }
    Compact();
}

void RoutineScheduler::Compact()
{
    // A routine being run cannot be destroyed under its own feet; it goes at the end of its run.
    if (m_passDepth > 0)
    {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        Entry& entry = m_entries[i];
        if (entry.killed && !entry.running)
        {
            entry.handle.destroy();
            continue;
        }
        if (kept != i)
        {
            m_entries[kept] = entry;
        }
        ++kept;
    }
    m_entries.resize(kept);
}

} // namespace Engine
