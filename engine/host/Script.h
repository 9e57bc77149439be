#pragma once
// Timed input scripts: one command a line, "at SECONDS COMMAND ARGS...". Blank lines and lines
// starting with '#' are ignored. Times are seconds of real time since start and must not go back.
//
//   at 0.5 pause
//   at 2.0 resume
//   at 3 dump out/state.json

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

/// One scripted command.
struct ScriptCommand
{
    double atSeconds = 0.0;
    std::string name;
    std::vector<std::string> args;
    int line = 0; ///< 1-based line in the script file
};

/// Parses a script text; on failure returns false and sets `error` to "FILE:LINE: reason".
/// `isKnown` tells which command names exist; their arguments are for the caller to check.
bool ParseScript(const std::string& text, const std::string& fileName,
                 const std::function<bool(const std::string&)>& isKnown, std::vector<ScriptCommand>& commands,
                 std::string& error);

} // namespace Engine
