/*
 * Records each line in a bounded in-memory tail and, while the echo is on, copies it to stderr.
 * All three severities go through Write.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine
{
namespace
{
std::deque<LogLine>& TailLines()
{
    // Built on first use, so logging works even during static initialisation.
    static std::deque<LogLine> lines;
    return lines;
}
bool g_echo = true;
} // namespace

void Log::Info(std::string_view text)
{
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text)
{
    Write(LogLevel::Error, text);
}

std::vector<LogLine> Log::Tail()
{
    const auto& lines = TailLines();
    return {lines.begin(), lines.end()};
}

void Log::ClearTail()
{
    TailLines().clear();
}
void Log::SetEchoToStderr(bool echo)
{
    g_echo = echo;
}

void Log::Write(LogLevel level, std::string_view text)
{
    auto& lines = TailLines();
    lines.push_back({level, std::string(text)});
    // One line is added per call, so dropping one is enough: the 201st pushes out the first.
    if (lines.size() > TailCapacity())
    {
        lines.pop_front();
    }
    if (g_echo)
    {
        const char* prefix = level == LogLevel::Error     ? "Error: "
                             : level == LogLevel::Warning ? "Warning: "
                                                          : "";
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

} // namespace Engine
