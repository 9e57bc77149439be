#pragma once
// The program: reads the command line, starts the session, plays its frames through a back end
// (headless: a fixed duration each, so runs repeat exactly; or the game's window), plays the input
// script, quits as a player would and writes the state dump. The game adds its own script commands,
// dump sections and flags before Run.
//
//   Engine::Host host;
//   host.AddFlag("--autoplay", "let a bot play", &autoplay);
//   host.RegisterCommand("start", [](const Engine::ScriptCommand& command, std::string& error) ->
//   Engine::ScriptAction {
//       if (!command.args.empty()) { error = "'start' takes no arguments"; return {}; }
//       return [](std::string&) { ...; return true; };
//   });
//   host.RegisterDumpSection("level", [] { return nlohmann::json{...}; });
//   return host.Run(argc, argv, [](Engine::Runtime& runtime, const Engine::HostOptions&) {
//   RegisterScenes(runtime); }, "InitScene");

#include "engine/host/CommandLine.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/Session.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{

class Runtime;

/// When a member of the state dump written at exit is computed.
enum class DumpSectionTiming
{
    /// Right after the quit is sent, with the scene still up (screens, the level, the clock).
    Live,
    /// Once the scene is torn down, for what the game writes as it goes (a save file): what teardown
    /// adds to it is in the dump. Dumps asked for by a script line compute it with the others.
    AfterTeardown
};

/// The game program's host.
class Host
{
public:
    /// The exit code of a run that failed after it started (a file that cannot be written, a script
    /// line that fails, an exception that reached the top).
    static constexpr int kRunFailedExitCode = 1;
    /// The exit code of a content error.
    static constexpr int kContentErrorExitCode = 3;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Adds a script command, checked by `parser` when the script loads (the host's own are pause,
    /// resume, offline, online, dump, screenshot, touch, tap, drag, back and quit, and they take
    /// precedence).
    void RegisterCommand(const std::string& name, CommandParser parser);
    /// Adds a member of the state dump, computed when the dump is written (at exit, as `timing` says).
    void RegisterDumpSection(const std::string& name, std::function<nlohmann::json()> section,
                             DumpSectionTiming timing = DumpSectionTiming::Live);
    /// Adds a command-line flag; `target` must outlive Run.
    void AddFlag(const std::string& name, const std::string& help, bool* target);
    /// Calls `handler` when the window's player presses a key the game cares about: "back" (Escape, the
    /// device's back key), "confirm" (Space, Enter, a gamepad's A or its menu button) or
    /// "hideInterface" (H, a developer's switch for clean pictures).
    void OnKey(const std::string& key, std::function<void()> handler)
    {
        m_keyHandlers[key] = std::move(handler);
    }
    /// Adds a command-line option with a value; `target` must outlive Run.
    void AddOption(const std::string& name, const std::string& help, std::string* target);

    /// Runs the program; returns the process exit code. `setup` runs once the options are known and
    /// before the first scene loads; content errors thrown there end the run with a message. Anything
    /// thrown once the game runs ends it as a player quitting would, with a message and a failure code.
    int Run(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
            const std::string& firstScene);

    /// The state dump as JSON (also what --dump-state writes at exit).
    nlohmann::json DumpState(const Runtime& runtime) const;
    /// What the command line asked for; filled in by Run.
    const HostOptions& options() const { return m_options; }

private:
    void AddHostCommands();
    int RunUnguarded(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
                     const std::string& firstScene);
    int Play(const std::function<void(Runtime&, const HostOptions&)>& setup, const std::string& firstScene);
    int QuitAsPlayer(int exitCode);
    void QuitAfterFailure();
    void PressKey(const std::string& key);
    bool WriteDump(const Runtime& runtime, const std::string& path, std::string& error) const;
    /// At exit: the whole dump, written while the scene is up; kept in `dump` for the rewrite.
    bool WriteExitDump(nlohmann::json& dump, std::string& error) const;
    /// At exit, after teardown: `dump` with its after-teardown sections read again, written over the
    /// first (nothing to do when there are none).
    bool RewriteExitDumpAfterTeardown(nlohmann::json& dump, std::string& error) const;
    /// The dump with the sections of one timing only (the host's own go with the live ones).
    nlohmann::json DumpSections(const Runtime& runtime, DumpSectionTiming timing) const;
    static bool WriteDumpText(const nlohmann::json& dump, const std::string& path, std::string& error);

    struct DumpSection
    {
        std::string name;
        std::function<nlohmann::json()> make;
        DumpSectionTiming timing = DumpSectionTiming::Live;
    };

    HostOptions m_options;
    CommandLine m_commandLine;
    std::map<std::string, CommandParser> m_gameCommands;
    std::map<std::string, std::function<void()>> m_keyHandlers;
    std::vector<DumpSection> m_dumpSections;
    ScriptPlayer m_script;
    // The drawer outlives the session: the runtime's render event points at it.
    FrameDrawer m_drawer;
    Session m_session;
    bool m_playing = false;
};

} // namespace Engine
