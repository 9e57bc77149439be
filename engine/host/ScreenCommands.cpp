/*
 * Turns the script lines 'tap', 'drag' and 'back' into pointer events and key presses. Each parser
 * checks its arguments while the script loads and returns a closure that does the work when the
 * line comes due; the runtime is fetched only then. A tap presses and releases within one call. A
 * drag spans frames: its line puts the finger down and stores the drag in a DragState shared with
 * the step given to OnEachRun, which moves the finger and finally lifts it. That step runs before
 * the due lines, so a drag line reads a clock already set for the current run.
 */
#include "engine/host/ScreenCommands.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace Engine
{
namespace
{
// Accepts the text only if all of it is one finite number: "12px" stops early and fails, and "inf"
// or "nan" parse but are refused by isfinite.
bool ParseNumber(const std::string& text, double& value)
{
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

/// A drag in progress: the finger went down at `from` when the script clock read `startSeconds`.
struct Drag
{
    bool active = false;
    Vector2 from;
    Vector2 to;
    // The point last sent to the router, where the finger lifts if another drag replaces this one.
    Vector2 last;
    double seconds = 0.0;
    double startSeconds = 0.0;
};

/// What the drag lines share: the script clock of the current run and the drag in progress.
struct DragState
{
    // Set at the start of every RunDue, whether or not a drag is active.
    double now = 0.0;
    Drag drag;
};

/// One move a frame along the line, then the lift once its time is up.
void AdvanceDrag(DragState& state, Runtime& runtime)
{
    Drag& drag = state.drag;
    // The finger moves only once the clock has passed the press, so even a drag of 0 seconds is
    // lifted in a later run than the one that pressed it.
    if (!drag.active || state.now <= drag.startSeconds)
    {
        return;
    }
    // The share of the drag's time that has passed. For "drag 540 400 540 1400 0.5" started at
    // 2.0, a run at 2.25 gives t = 0.5 and the point (540, 900). A zero duration skips the
    // division and counts as finished.
    const double t = drag.seconds > 0.0 ? (state.now - drag.startSeconds) / drag.seconds : 1.0;
    const Vector2 where = Vector2::Lerp(drag.from, drag.to, static_cast<float>(t));
    PointerRouter& pointers = PointerRouter::Of(runtime);
    pointers.PointerMove(kScriptDragFinger, where);
    drag.last = where;
    if (t >= 1.0)
    {
        // The lift goes to `to` itself, not to the interpolated point, so the end is exact even
        // when the last frame comes late.
        drag.active = false;
        pointers.PointerUp(kScriptDragFinger, drag.to);
    }
}

ScriptAction ParseDrag(const ScriptCommand& command, const std::shared_ptr<DragState>& state,
                       const std::function<Runtime&()>& runtime, std::string& error)
{
    double values[5] = {};
    bool ok = command.args.size() == 5;
    // A wrong argument count leaves `ok` false, so the loop never indexes past the arguments.
    for (std::size_t i = 0; ok && i < 5; ++i)
    {
        ok = ParseNumber(command.args[i], values[i]);
    }
    if (!ok || values[4] < 0.0)
    {
        error = "'drag' takes X0 Y0 X1 Y1 in screen pixels, then SECONDS (0 or more)";
        return {};
    }
    Drag drag;
    drag.active = true;
    // `last` starts at the press point, so a drag replaced before its first move is lifted where
    // it went down.
    drag.from = drag.last = {static_cast<float>(values[0]), static_cast<float>(values[1])};
    drag.to = {static_cast<float>(values[2]), static_cast<float>(values[3])};
    drag.seconds = values[4];
    // Mutable because the start time is filled into the captured copy of the drag when the line
    // runs.
    return [state, runtime, drag](std::string&) mutable
    {
        PointerRouter& pointers = PointerRouter::Of(runtime());
        // A drag still going when the next one starts is lifted where it is.
        if (state->drag.active)
        {
            pointers.PointerUp(kScriptDragFinger, state->drag.last);
        }
        // Timed from the run that presses, not from the time written in the script: a half-second
        // line due at 2.0 but run at 2.01 ends at 2.51, keeping its full length.
        drag.startSeconds = state->now;
        state->drag = drag;
        pointers.PointerDown(kScriptDragFinger, drag.from);
        return true;
    };
}

/// "ELEMENT's handler HANDLER", or where the press landed when no handler took it.
std::string DescribeLastPress(const PointerRouter& pointers)
{
    const SceneObject* hit = pointers.lastPressHit();
    if (!hit)
    {
        return "landed on no element";
    }
    const Component* handler = pointers.lastPressHandler();
    if (!handler)
    {
        return "landed on " + CanvasPath(*hit) + ", which has no handler";
    }
    return "taken by " + CanvasPath(*hit) + "'s handler " + CanvasPath(handler->sceneObject());
}

// The path is looked up when the line runs, not when the script loads, so it may name an element
// that does not exist yet. A missing, hidden or rectangle-less element fails the line and with it
// the script.
ScriptAction ParseTap(const ScriptCommand& command, const std::function<Runtime&()>& runtime,
                      std::string& error)
{
    if (command.args.size() != 1)
    {
        error = "'tap' takes the path of a canvas element (e.g. MainPanel/m_startBtn)";
        return {};
    }
    return [runtime, path = command.args[0]](std::string& failure)
    {
        Runtime& target = runtime();
        const SceneObject* element = FindCanvasElement(target, path);
        if (!element)
        {
            failure = "no canvas element at '" + path + "'";
            return false;
        }
        if (!element->IsActive())
        {
            failure = "the canvas element '" + path + "' is not shown";
            return false;
        }
        const RectTransform* rect = element->FindAbove<RectTransform>();
        if (!rect)
        {
            failure = "the canvas element '" + path + "' has no rectangle";
            return false;
        }
        const Vector2 centre = rect->ScreenRect().center();
        PointerRouter& pointers = PointerRouter::Of(target);
        // Taps have their own finger id, so one that comes due during a drag does not lift or move
        // the dragging finger.
        pointers.PointerDown(kScriptTapFinger, centre);
        // Put into words before the release: the router returns plain pointers, and the text no
        // longer depends on them if the release changes the scene.
        const std::string taken = DescribeLastPress(pointers);
        pointers.PointerUp(kScriptTapFinger, centre);
        Log::Info("tap " + path + ": " + taken);
        return true;
    };
}
} // namespace

void AddScreenCommands(ScriptPlayer& player, std::function<Runtime&()> runtime,
                       std::function<void(const std::string& key)> pressKey)
{
    // Shared by the step, the 'drag' parser and every action it returns, so it lives as long as
    // the player holds one of them.
    auto state = std::make_shared<DragState>();
    player.OnEachRun(
        [state, runtime](double seconds)
        {
            state->now = seconds;
            // The runtime is asked for only while a drag is active, so idle runs never call
            // `runtime`.
            if (state->drag.active)
            {
                AdvanceDrag(*state, runtime());
            }
        });
    player.AddCommand("drag", [state, runtime](const ScriptCommand& command, std::string& error)
                      { return ParseDrag(command, state, runtime, error); });
    player.AddCommand("tap", [runtime](const ScriptCommand& command, std::string& error)
                      { return ParseTap(command, runtime, error); });
    player.AddCommand("back",
                      [pressKey](const ScriptCommand& command, std::string& error) -> ScriptAction
                      {
                          if (!ExpectArguments(command, 0, error))
                          {
                              return {};
                          }
                          return [pressKey](std::string&)
                          {
                              pressKey("back");
                              return true;
                          };
                      });
}

} // namespace Engine
