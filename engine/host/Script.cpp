/*
 * Splits a script into commands line by line, checking the shape, time and command name of each
 * and stopping at the first bad line.
 */
#include "engine/host/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Engine
{

// Commands are appended to `commands`, which is not cleared first; after a failure it still holds
// the lines before the bad one.
bool ParseScript(const std::string& text, const std::string& fileName,
                 const std::function<bool(const std::string&)>& isKnown, std::vector<ScriptCommand>& commands,
                 std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double previous = 0.0;
    while (std::getline(lines, line))
    {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
        {
            tokens.push_back(word);
        }
        // Only a '#' at the start of the first word makes a comment; later in a line it is an
        // ordinary argument.
        if (tokens.empty() || tokens[0][0] == '#')
        {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        if (tokens[0] != "at" || tokens.size() < 3)
        {
            error = where + "expected 'at SECONDS COMMAND ARGS...'";
            return false;
        }
        ScriptCommand command;
        const std::string& seconds = tokens[1];
        const auto [end, status] =
            std::from_chars(seconds.data(), seconds.data() + seconds.size(), command.atSeconds);
        // The whole word must be a number, so "2s" fails. The isfinite test also catches "nan",
        // which the comparison with zero would let through.
        if (status != std::errc() || end != seconds.data() + seconds.size() ||
            !std::isfinite(command.atSeconds) || command.atSeconds < 0.0)
        {
            error = where + "'" + seconds + "' is not a time in seconds";
            return false;
        }
        // Equal times are allowed and keep their file order.
        if (command.atSeconds < previous)
        {
            error = where + "time " + seconds + " is earlier than the line before";
            return false;
        }
        previous = command.atSeconds;
        command.name = tokens[2];
        if (!isKnown(command.name))
        {
            error = where + "unknown command '" + command.name + "'";
            return false;
        }
        // At least three words were checked above, so begin() + 3 is valid; "at 0.5 pause" simply
        // gets no arguments.
        command.args.assign(tokens.begin() + 3, tokens.end());
        command.line = number;
        commands.push_back(std::move(command));
    }
    return true;
}

} // namespace Engine
