#pragma once
// The program's command line: the host's own options, the flags and options the game adds, and the
// checks that refuse what a run cannot use (a time that is not a finite number, a limit past what the
// frame counter is meant to count), each with a short message and the usage exit code.
//
//   Engine::CommandLine commandLine("Crate Hopper: stack the crates.");
//   commandLine.AddFlag("--autoplay", "let a bot play", &autoplay);
//   Engine::HostOptions options;
//   if (const int code = commandLine.Parse(argc, argv, options, std::cout, std::cerr); code >= 0) { return
//   code; }

#include "engine/platform/Store.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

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
    /// The store, from --store (inert or sandbox) and --store-fail (ids the sandbox fails).
    StoreSettings store;

    /// Frames a headless run may play: the nearer of --frames and --seconds (in frames of --dt), or -1
    /// when neither is given.
    long long HeadlessFrameLimit() const;
};

/// The command line's parser.
class CommandLine
{
public:
    /// The exit code of every argument error.
    static constexpr int kUsageExitCode = 2;
    /// The most frames a run may be asked to play (--frames, or --seconds in frames of --dt): about 193
    /// days at 60 frames a second, far below where the frame counter or the clocks lose precision.
    static constexpr long long kMaxFrames = 1'000'000'000LL;

    /// `description` heads the --help text.
    explicit CommandLine(std::string description);

    /// Adds a flag; `target` must outlive Parse.
    void AddFlag(const std::string& name, const std::string& help, bool* target);
    /// Adds an option with a value; `target` must outlive Parse.
    void AddOption(const std::string& name, const std::string& help, std::string* target);

    /// Reads `argv` into `options` and the added targets. Returns -1 when the program should run;
    /// otherwise the exit code, after writing the help on `out` (0) or one line of error on `err`
    /// (kUsageExitCode).
    int Parse(int argc, const char* const* argv, HostOptions& options, std::ostream& out,
              std::ostream& err) const;

private:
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
    std::string m_description;
    std::vector<Flag> m_flags;
    std::vector<Option> m_options;
};

} // namespace Engine
