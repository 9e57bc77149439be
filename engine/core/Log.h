#pragma once
// Plain log lines: every line goes to stderr and to an in-memory tail that the state dump shows.
//
//   Engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
//   Engine::Log::Error("ApplicationManager - Unrecognized product id");

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// Severity of a log line; errors and warnings are prefixed in the tail and on stderr.
enum class LogLevel
{
    Info,
    Warning,
    Error
};

/// One captured log line.
struct LogLine
{
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The process-wide log. Not thread-safe: everything runs on the main thread.
class Log
{
public:
    /// Writes an informational line.
    static void Info(std::string_view text);
    /// Writes a warning line.
    static void Warning(std::string_view text);
    /// Writes an error line.
    static void Error(std::string_view text);

    /// The last lines written, oldest first (at most TailCapacity()).
    static std::vector<LogLine> Tail();
    /// How many lines the tail keeps.
    static std::size_t TailCapacity() { return 200; }
    /// Forgets the tail (tests).
    static void ClearTail();
    /// Turns the stderr copy on or off (tests keep their output quiet); the tail always records.
    static void SetEchoToStderr(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace Engine
