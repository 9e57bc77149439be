#pragma once
// Resumable routines: C++20 coroutines owned by a component, resumed by the runtime once a frame.
//
//   Engine::Routine ShowThenHide()
//   {
//       Open();
//       co_await Engine::Seconds{2.0f};     // game time; paused by gameSpeed 0
//       co_await Engine::RealSeconds{1.0f};
//       co_await Engine::NextFrame{};
//       co_await FadeOut();                         // another routine: runs now, we go on when it ends
//       Close();
//   }
//   StartRoutine(ShowThenHide());                   // runs at once up to its first wait
//
// A routine starts lazily and suspends at its end, so its owner controls its lifetime: stopping it
// destroys the frame (locals' destructors run). Waits are conditions on the clock, sampled once a frame,
// and a wait never ends in the frame it began (except EndOfFrame, which ends later that frame).
// Prepared waits are plain values: `static const Seconds kHalf{0.5f}; co_await kHalf;`.
// A routine whose step (or wait condition) throws is logged and ends, with the routines awaiting it;
// its owner's other routines go on.

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine
{

/// What a suspended routine is waiting for.
enum class WaitKind : std::uint8_t
{
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    Until,
    While
};

/// A suspended routine's wait, set by the awaitables below.
struct RoutineWait
{
    WaitKind kind = WaitKind::None;
    long long frame = 0; ///< frame in which the wait began
    double until = 0.0;  ///< game or real time at which a timed wait ends
    std::function<bool()> condition;
};

/// The return type of a routine coroutine. Move-only; owns its frame until handed to a scheduler.
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        RoutineWait wait;
        Handle child{};                   ///< routine being awaited, owned by this frame
        std::coroutine_handle<> parent{}; ///< routine awaiting this one, resumed when it ends
        bool faulted = false;

        ~promise_type()
        {
            if (child)
            {
                child.destroy();
            }
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept
            {
                auto awaiting = self.promise().parent;
                return awaiting ? awaiting : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// True when this holds a coroutine frame.
    bool Valid() const { return static_cast<bool>(m_handle); }
    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }

    /// Awaiting a routine runs it at once; the awaiting routine goes on when it has ended.
    struct ChildAwaiter
    {
        Handle child;
        Handle parent{};
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept
        {
            parent = awaiting;
            awaiting.promise().child = child;
            child.promise().parent = awaiting;
            return child;
        }
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Destroy()
    {
        if (m_handle)
        {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle{};
};

/// Resumes after `seconds` of game time (scaled; stands still while gameSpeed is 0).
struct Seconds
{
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of real time, whatever the time scale.
struct RealSeconds
{
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after OnLateFrame.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) in which `condition` returns true.
struct Until
{
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) in which `condition` returns false.
struct While
{
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

/// A started routine; null when the routine ended during its first run or could not start.
struct RoutineHandle
{
    std::uint32_t id = 0;
    bool IsNull() const { return id == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

/// Runs the routines of one runtime. Components reach it through StartRoutine and friends.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes the routine, runs it up to its first wait and keeps it while it waits.
    RoutineHandle Launch(ObjectId owner, Routine routine);
    /// Stops one routine; a routine stopping itself ends when its current run returns.
    void Stop(RoutineHandle handle);
    /// Stops every routine of an owner.
    void StopAll(ObjectId owner);
    /// True while the routine has not ended or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over (the pass after OnFrame).
    void ResumeFramePass();
    /// Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFramePass();
    /// Number of routines kept.
    std::size_t Count() const;
    /// Destroys every routine.
    void Clear();

private:
    struct Entry
    {
        Routine::Handle handle;
        ObjectId owner;
        std::uint32_t id = 0;
        bool killed = false;
        bool running = false;
    };
    void Resume(std::size_t index);
    void Compact();

    std::vector<Entry> m_entries;
    std::uint32_t m_nextId = 1;
    int m_passDepth = 0;
};

} // namespace Engine
