#pragma once
// Plays an input script in either loop: every line is checked when the script loads (its command is
// known and its arguments are right), then each line's prepared action runs when its time comes. A
// command that fails while running is reported with its line, and ends the script.
//
//   ScriptPlayer player;
//   player.AddCommand("offline", [](const ScriptCommand& command, std::string& error) -> ScriptAction {
//       if (!command.args.empty()) { error = "'offline' takes no arguments"; return {}; }
//       return [](std::string&) { Network::SetOverride(false); return true; };
//   });
//   if (!player.Load("flow.txt", error)) { ... }
//   switch (player.RunDue(secondsSinceStart, error)) { ... }

#include "engine/host/Script.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{

/// A checked script line, ready to run; false with `error` set when it fails (a file it cannot write).
using ScriptAction = std::function<bool(std::string& error)>;
/// Checks a line's arguments when the script loads: returns its action, or an empty one with `error` set.
using CommandParser = std::function<ScriptAction(const ScriptCommand& command, std::string& error)>;

/// Fails with "'NAME' takes N argument(s)" unless `command` has exactly `count` arguments.
bool ExpectArguments(const ScriptCommand& command, std::size_t count, std::string& error);

/// An input script being played.
class ScriptPlayer
{
public:
    /// Where a script stands after RunDue.
    enum class Progress
    {
        Playing, ///< the due lines ran; more may come
        Quit,    ///< a 'quit' line came
        Failed,  ///< a line failed; `error` says which
    };

    /// Adds a command (replacing one of the same name). "quit", with no arguments, is always known.
    void AddCommand(const std::string& name, CommandParser parser);
    /// Reads the script at `path` (at most 4 MiB) and checks every line; false with `error` set to
    /// "FILE:LINE: reason" (or the reason the file cannot be read). Replaces what was loaded before.
    bool Load(const std::string& path, std::string& error);
    /// As Load, from text; `fileName` names it in messages.
    bool LoadText(const std::string& text, const std::string& fileName, std::string& error);
    /// Runs, in order, every line due at `seconds` that has not run yet; stops at a 'quit' line or a
    /// failing one (`error` = "FILE:LINE: reason"), which ends the script: later calls run nothing.
    Progress RunDue(double seconds, std::string& error);
    /// True when a loaded line uses the command `name`.
    bool Uses(const std::string& name) const;
    /// Calls `step` with the time at the start of every RunDue, before its due lines, even once the
    /// lines have all run: the work of a line that spans frames (a drag) goes on there.
    void OnEachRun(std::function<void(double seconds)> step) { m_eachRun.push_back(std::move(step)); }

private:
    struct Line
    {
        ScriptCommand command;
        ScriptAction action; ///< empty for 'quit'
    };
    std::map<std::string, CommandParser> m_parsers;
    std::vector<Line> m_lines;
    std::string m_fileName;
    std::size_t m_next = 0;
    std::vector<std::function<void(double seconds)>> m_eachRun;
};

} // namespace Engine
