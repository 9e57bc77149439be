/*
 * Keeps one held flag and one key handler per runtime: Hold sets both, Release clears both, and
 * TakeKey runs the handler while the flag is set.
 */
#include "engine/platform/FrameHold.h"

#include "engine/runtime/Runtime.h"

#include <utility>

namespace Engine
{
namespace
{
struct HoldState
{
    bool held = false;
    std::function<void()> onKey;
};

HoldState& State()
{
    return Runtime::CurrentExtension<HoldState>();
}
} // namespace

void FrameHold::Hold(std::function<void()> onKey)
{
    HoldState& state = State();
    state.held = true;
    state.onKey = std::move(onKey);
}

void FrameHold::Release()
{
    HoldState& state = State();
    state.held = false;
    state.onKey = nullptr;
}

bool FrameHold::IsHeld()
{
    return State().held;
}

bool FrameHold::TakeKey()
{
    HoldState& state = State();
    if (!state.held)
    {
        return false;
    }
    // Copied first: the handler usually releases the hold, which clears the stored one.
    const std::function<void()> onKey = state.onKey;
    if (onKey)
    {
        onKey();
    }
    // True even when the handler is empty, so a key pressed during a hold is still swallowed.
    return true;
}

} // namespace Engine
