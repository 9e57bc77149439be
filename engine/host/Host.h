#pragma once
// The program: parses the command line, builds the runtime, runs frames (headless: a fixed duration
// each, so runs repeat exactly), plays the input script, quits as a player would and writes the state
// dump. The game adds its own script commands, dump sections and flags before Run.
//
//   Engine::Host host;
//   host.AddFlag("--autoplay", "let a bot play", &autoplay);
//   host.RegisterCommand("start", [](const Engine::ScriptCommand&, std::string& error) { ...; return true; });
//   host.RegisterDumpSection("level", [] { return nlohmann::json{...}; });
//   return host.Run(argc, argv, [](Engine::Runtime& runtime) { RegisterScenes(runtime); }, "InitScene");

#include "engine/host/Script.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

class Runtime;
class GlContext;
class GlRenderer;

/// What the command line asked for.
struct HostOptions
{
    bool headless = false;
    double dtSeconds = 1.0 / 60.0;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> nowEpochSeconds;
    std::string scriptPath;
    std::string dumpStatePath;
    std::string screenshotPath;
    /// Size of the picture (and of the screen the game sees), from --size.
    int pictureWidth = 540;
    int pictureHeight = 960;
};

/// The game program's host.
class Host
{
public:
    /// A script command handler; returns false with `error` set when its arguments are wrong.
    using CommandHandler = std::function<bool(const ScriptCommand& command, std::string& error)>;

    Host();
    ~Host();

    /// Adds a script command (the host's own are pause, resume, offline, online, dump, screenshot, touch
    /// and quit).
    void RegisterCommand(const std::string& name, CommandHandler handler);
    /// Adds a member of the state dump, computed when the dump is written.
    void RegisterDumpSection(const std::string& name, std::function<nlohmann::json()> section);
    /// Adds a command-line flag.
    void AddFlag(const std::string& name, const std::string& help, bool* target);
    /// Calls `handler` when the window's player presses a key the game cares about: "back" (Escape, the
    /// device's back key) or "confirm" (Space, Enter, a gamepad's A or its menu button).
    void OnKey(const std::string& key, std::function<void()> handler) { m_keyHandlers[key] = std::move(handler); }
    /// Adds a command-line option with a value.
    void AddOption(const std::string& name, const std::string& help, std::string* target);

    /// Runs the program; returns the process exit code. `setup` runs once the options are known and
    /// before the first scene loads; content errors thrown there or later end the run with a message.
    int Run(int argc, char** argv, const std::function<void(Runtime&, const HostOptions&)>& setup,
            const std::string& firstScene);

    /// The state dump as JSON (also what --dump-state writes at exit).
    nlohmann::json DumpState(const Runtime& runtime) const;
    const HostOptions& options() const { return m_options; }

private:
    int RunHeadless(Runtime& runtime);
    int RunWindow(Runtime& runtime);
    void PressKey(const std::string& key);
    bool LoadScript(std::string& error);
    bool Execute(Runtime& runtime, const ScriptCommand& command, std::string& error);
    bool Touch(Runtime& runtime, const ScriptCommand& command, std::string& error);
    bool WriteDump(const Runtime& runtime, const std::string& path, std::string& error) const;
    void QuitAsPlayer(Runtime& runtime);
    bool WantsPictures() const;
    void StartDrawing(Runtime& runtime);
    void DrawFrame(const Runtime& runtime);
    bool SaveScreenshot(const Runtime& runtime, const std::string& path, std::string& error);

    HostOptions m_options;
    std::map<std::string, CommandHandler> m_commands;
    std::map<std::string, std::function<void()>> m_keyHandlers;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> m_dumpSections;
    struct Flag
    {
        std::string name, help;
        bool* target;
    };
    struct Option
    {
        std::string name, help;
        std::string* target;
    };
    std::vector<Flag> m_flags;
    std::vector<Option> m_extraOptions;
    std::vector<ScriptCommand> m_script;
    bool m_paused = false;
    std::unique_ptr<GlContext> m_gl;
    std::unique_ptr<GlRenderer> m_renderer;
    bool m_frameDrawn = false;
};

} // namespace Engine
