/*
 * Loads a script into lines paired with ready-made actions, then runs them as the caller's clock
 * reaches them. Loading asks the parser registered for each command to check its arguments and
 * build the action, so commands must be added before Load. RunDue first calls the per-run steps,
 * then walks forward through the lines with `m_next`, which never goes back until another load.
 */
#include "engine/host/ScriptPlayer.h"

#include "engine/platform/AtomicFile.h"

namespace Engine
{

bool ExpectArguments(const ScriptCommand& command, std::size_t count, std::string& error)
{
    if (command.args.size() == count)
    {
        return true;
    }
    error = "'" + command.name + "' takes " + (count == 0 ? std::string("no") : std::to_string(count)) +
            " argument" + (count == 1 ? "" : "s");
    return false;
}

void ScriptPlayer::AddCommand(const std::string& name, CommandParser parser)
{
    // Replacing a parser affects later loads only; lines already loaded keep the actions they were
    // given.
    m_parsers[name] = std::move(parser);
}

bool ScriptPlayer::Load(const std::string& path, std::string& error)
{
    std::string text;
    if (!ReadFileLimited(path, 4u << 20, text, &error))
    {
        return false;
    }
    return LoadText(text, path, error);
}

bool ScriptPlayer::LoadText(const std::string& text, const std::string& fileName, std::string& error)
{
    m_lines.clear();
    m_next = 0;
    m_fileName = fileName;
    // 'quit' has no parser, so it has to be named here to pass as a known command.
    auto known = [this](const std::string& name) { return name == "quit" || m_parsers.count(name) != 0; };
    std::vector<ScriptCommand> commands;
    if (!ParseScript(text, fileName, known, commands, error))
    {
        return false;
    }
    for (ScriptCommand& command : commands)
    {
        Line line{std::move(command), {}};
        std::string reason;
        // Any other name was accepted by `known`, so its parser exists and at() finds it.
        if (line.command.name == "quit")
        {
            if (!ExpectArguments(line.command, 0, reason))
            {
                error = fileName + ":" + std::to_string(line.command.line) + ": " + reason;
                m_lines.clear();
                return false;
            }
        }
        else if (line.action = m_parsers.at(line.command.name)(line.command, reason); !line.action)
        {
            error = fileName + ":" + std::to_string(line.command.line) + ": " +
                    (reason.empty() ? "wrong arguments for '" + line.command.name + "'" : reason);
            // Lines accepted so far are dropped, so a script with one bad line plays nothing.
            m_lines.clear();
            return false;
        }
        m_lines.push_back(std::move(line));
    }
    return true;
}

ScriptPlayer::Progress ScriptPlayer::RunDue(double seconds, std::string& error)
{
    for (const auto& step : m_eachRun)
    {
        step(seconds);
    }
    // The small allowance covers rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and a line at 1.0 must still run then.
    while (m_next < m_lines.size() && m_lines[m_next].command.atSeconds <= seconds + 1e-9)
    {
        // Advanced before the action runs, so a line is never run twice. `line` refers into
        // `m_lines`, so an action must not load another script into this player.
        const Line& line = m_lines[m_next++];
        // An empty action can only mean 'quit', because loading refuses one from any parser.
        if (!line.action)
        {
            m_next = m_lines.size();
            return Progress::Quit;
        }
        std::string reason;
        if (!line.action(reason))
        {
            error = m_fileName + ":" + std::to_string(line.command.line) + ": " + reason;
            m_next = m_lines.size();
            return Progress::Failed;
        }
    }
    return Progress::Playing;
}

bool ScriptPlayer::Uses(const std::string& name) const
{
    // Looks at all loaded lines, including those that have already run.
    for (const Line& line : m_lines)
    {
        if (line.command.name == name)
        {
            return true;
        }
    }
    return false;
}

} // namespace Engine
