#pragma once
// Private to engine/tween: the state of one tween or sequence as the runner keeps it. Code outside this
// folder uses TweenHandle / SequenceHandle and never includes this header.

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::TweenDetail
{

/// The typed part of a tween: reads the start value and writes eased values.
class TweenDriver
{
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value (once, when the tween starts); relative turns the end into an offset.
    virtual void Capture(bool relative) = 0;
    /// Writes the value for an eased fraction; `increment` is the number of whole changes to add
    /// (onward loops), 0 otherwise.
    virtual void Apply(float eased, int increment) = 0;
};

/// The callbacks a tween can have.
enum class TweenEvent
{
    Begin,
    Step,
    LoopDone,
    Done,
    Cancel,
    Count
};

/// User callbacks, allocated only for tweens that have some.
struct TweenCallbacks
{
    std::array<std::function<void()>, static_cast<std::size_t>(TweenEvent::Count)> functions;
    /// Bumped by each Set, so that a callback replaced while it runs is not put back afterwards.
    std::array<std::uint32_t, static_cast<std::size_t>(TweenEvent::Count)> versions{};

    void Set(TweenEvent event, std::function<void()> function)
    {
        const auto index = static_cast<std::size_t>(event);
        functions[index] = std::move(function);
        ++versions[index];
    }
};

/// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem
{
    double startSeconds = 0.0;
    std::uint32_t child1 = 0; ///< slot index + 1 of the nested tween; 0 for a callback
    std::function<void()> callback;
};

/// The timeline of a sequence.
struct SequenceData
{
    std::vector<SequenceItem> items; ///< sorted by startSeconds, insertion order among equals
    double endSeconds = 0.0;         ///< length of one loop as built so far
    double lastStartSeconds = 0.0;   ///< where AddWith places the next tween
    double playhead = 0.0;           ///< timeline position of the children as last rendered
    int loop = 0;                    ///< index of the loop the playhead is in
    bool fresh = true;               ///< the playhead sits at a loop start not yet rendered
};

/// Where a timeline position falls: the loop, the seconds into it, loops finished, and the end.
struct LoopPoint
{
    int loop = 0;
    double seconds = 0.0;
    int completed = 0;
    bool atEnd = false;
};

/// One slot of the runner's pool. Fields used every step come first.
struct TweenState
{
    std::uint32_t index1 = 0; ///< own slot index + 1
    std::uint32_t generation = 0;
    bool inUse = false;
    bool cancelled = false;
    bool playing = true;
    bool started = false; ///< delay over, start values read, OnStart called
    bool complete = false;
    bool realTime = false;
    bool dieWhenDone = true;
    bool relative = false;
    bool hasTarget = false;
    bool entered = false; ///< inside a sequence: the timeline has reached this tween
    bool isSequence = false;
    Easing ease = Easing::OutQuad;
    LoopStyle loopStyle = LoopStyle::FromStart;
    int loops = 1; ///< -1 = endless
    int completedLoops = 0;
    double durationSeconds = 0.0; ///< one loop
    double delaySeconds = 0.0;
    double time = 0.0; ///< position on the whole timeline, delay included
    ObjectId target;
    std::uint32_t parent1 = 0; ///< slot index + 1 of the sequence that drives this tween
    std::unique_ptr<TweenDriver> driver;
    std::unique_ptr<std::function<float(float)>> customEase;
    std::unique_ptr<TweenCallbacks> callbacks;
    std::unique_ptr<SequenceData> sequence;

    TweenCallbacks& Callbacks()
    {
        if (!callbacks)
        {
            callbacks = std::make_unique<TweenCallbacks>();
        }
        return *callbacks;
    }
};

} // namespace Engine::TweenDetail

namespace Engine
{
class TweenRunner;

namespace TweenDetail
{
/// A new tween of `driver` in `runner`, playing, with its delay still to come.
TweenId CreateTween(TweenRunner& runner, std::unique_ptr<TweenDriver> driver, float seconds, Easing ease);
/// A new empty sequence in `runner`.
TweenId CreateSequence(TweenRunner& runner);
} // namespace TweenDetail
} // namespace Engine
