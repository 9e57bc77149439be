#pragma once
// What runs the frames: a back end plays the session's frames (headless by a fixed duration, or in the
// game's window by the wall clock) with the script, until a limit, a quit, a stop signal or a failing
// script line. The quit itself (the picture, the quit save, the state dump) is the host's, the same
// for every back end.

#include <functional>
#include <string>

namespace Engine
{

class FrameDrawer;
class ScriptPlayer;
class Session;
struct HostOptions;

/// What a back end drives; everything outlives the back end's Run.
struct HostLoop
{
    Session& session;
    ScriptPlayer& script;
    const HostOptions& options;
    FrameDrawer& drawer;
    /// Presses a key the game cares about ("back", "confirm").
    std::function<void(const std::string& key)> pressKey;
    /// For a back end whose frames outlive Run (the browser's): the quit once the frames end (`ok`
    /// false with `error` when a script line failed); returns the run's exit code.
    std::function<int(bool ok, const std::string& error)> finish;
    /// The state dump as JSON text, for a page to read while the game runs.
    std::function<std::string()> dumpState;
};

/// A way to run the frames.
class HostBackEnd
{
public:
    virtual ~HostBackEnd() = default;
    /// Plays frames until a limit, a quit or a stop signal (true), or until it cannot start or a script
    /// line fails (false, with `error` set). The session has started; the quit is left to the caller.
    virtual bool Run(HostLoop& loop, std::string& error) = 0;
    /// Releases what Run opened, once the quit is done.
    virtual void Close() {}
};

} // namespace Engine
