/*
 * Turns argv into HostOptions in two passes. CLI11 first splits the arguments and stores numbers,
 * size and store settings as plain text; ReadValues and ReadStore then convert and range-check
 * that text, reporting through one error string. Parse joins the passes and answers -1 to go on or
 * an exit code to stop. The order inside ReadValues matters, because --seconds is bounded in
 * frames of --dt. HeadlessFrameLimit later folds the frame and time limits into one tick count.
 */
#include "engine/host/CommandLine.h"

#include "engine/host/Screenshot.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

namespace Engine
{
namespace
{
// Both bounds are allowed values. The lower one being above zero also keeps the divisions by
// dtSeconds, here and in HeadlessFrameLimit, away from zero.
constexpr double kMinDtSeconds = 1e-4;
constexpr double kMaxDtSeconds = 1.0;

/// Reads the whole of `text` as an integer; false with `error` set ("not a whole number", "too large").
template <typename Integer> bool ReadInteger(const std::string& text, Integer& value, std::string& error)
{
    // from_chars takes no leading space or plus sign, and a minus sign only for signed types, so
    // "-1" read into the unsigned seed is not a whole number rather than a wrapped value.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Callers compare this exact text to swap in their own bound, so changing the wording here
    // changes which message they print.
    if (status == std::errc::result_out_of_range)
    {
        error = "out of range";
        return false;
    }
    // For "12x" the parse succeeds with 12 but stops at the x; comparing `end` with the end of the
    // text is what refuses it.
    if (status != std::errc() || end != text.data() + text.size() || text.empty())
    {
        error = "not a whole number";
        return false;
    }
    return true;
}

/// Reads the whole of `text` as a finite number; false with `error` set.
bool ReadFinite(const std::string& text, double& value, std::string& error)
{
    // `value` may already be overwritten when the text is refused: "1.5s" leaves 1.5 behind and
    // returns false. Callers must not use it after a failure.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    {
        // from_chars reads "nan" and "inf", and a number past the double's range is out of range:
        // none of them is a time a run can stop at.
        error = status == std::errc::result_out_of_range ? "out of range" : "not a number";
        return false;
    }
    return true;
}

/// Reads --store and --store-fail; false with `error` set.
bool ReadStore(const std::string& store, const std::string& storeFail, StoreSettings& settings,
               std::string& error)
{
    // Empty text means the option was not given, which selects the same store as "inert".
    if (store.empty() || store == "inert")
    {
        settings.mode = StoreMode::Inert;
    }
    else if (store == "sandbox")
    {
        settings.mode = StoreMode::Sandbox;
    }
    else
    {
        error = "--store: must be 'inert' or 'sandbox', not '" + store + "'";
        return false;
    }
    if (storeFail.empty())
    {
        return true;
    }
    // Refused rather than ignored, so that a run meant to test failing purchases cannot quietly go
    // without them.
    if (settings.mode != StoreMode::Sandbox)
    {
        error = "--store-fail: only the sandbox store (--store sandbox) can be told to fail";
        return false;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing comma is noticed. For "a,b" the ids are "a" and "b", and
    // start ends at 4, past size 3. For "a," start becomes 2, equal to the size, so one more turn
    // finds an empty id and refuses the list.
    while (start <= storeFail.size())
    {
        const std::size_t comma = std::min(storeFail.find(',', start), storeFail.size());
        const std::string id = storeFail.substr(start, comma - start);
        if (id.empty())
        {
            error = "--store-fail: an empty product id in '" + storeFail + "'";
            return false;
        }
        // Ids are kept exactly as typed: spaces around a comma stay part of the id, and repeats
        // are stored again.
        settings.failingProductIds.push_back(id);
        start = comma + 1;
    }
    return true;
}

/// Checks every value that came as text and stores it in `options`; false with `error` set to
/// "--NAME: reason".
bool ReadValues(const std::string& dt, const std::string& frames, const std::string& seconds,
                const std::string& seed, const std::string& now, const std::string& size,
                HostOptions& options, std::string& error)
{
    std::string reason;
    // Here and below, empty text means the option was absent, and the default in `options` stays.
    // This value is written straight into `options` before its range check, so `options` is fit
    // for use only when the whole function returns true.
    if (!dt.empty())
    {
        if (!ReadFinite(dt, options.dtSeconds, reason))
        {
            error = "--dt: " + reason;
            return false;
        }
        if (options.dtSeconds < kMinDtSeconds || options.dtSeconds > kMaxDtSeconds)
        {
            error = "--dt: must be from 0.0001 to 1 second";
            return false;
        }
    }
    const std::string framesBound = "at most " + std::to_string(CommandLine::kMaxFrames) + " frames";
    if (!frames.empty())
    {
        // 2000000000 fits a long long and is refused by the range check below; a 20-digit number
        // already fails in ReadInteger. Both end in the same message about the most frames.
        long long value = 0;
        if (!ReadInteger(frames, value, reason))
        {
            error = "--frames: " + (reason == "out of range" ? framesBound : reason);
            return false;
        }
        if (value < 1 || value > CommandLine::kMaxFrames)
        {
            error = "--frames: " + (value < 1 ? std::string("must be at least 1") : framesBound);
            return false;
        }
        options.frames = value;
    }
    if (!seconds.empty())
    {
        double value = 0.0;
        if (!ReadFinite(seconds, value, reason))
        {
            error = "--seconds: " + (reason == "out of range" ? framesBound + " of --dt" : reason);
            return false;
        }
        if (value <= 0.0)
        {
            error = "--seconds: must be above 0";
            return false;
        }
        // Needs dtSeconds to be final and checked. The division stays in double, so a huge time is
        // compared without overflowing an integer. At the default 1/60 the longest time allowed is
        // about 16.7 million seconds.
        if (value / options.dtSeconds > static_cast<double>(CommandLine::kMaxFrames))
        {
            error = "--seconds: " + framesBound + " of --dt";
            return false;
        }
        options.seconds = value;
    }
    if (!seed.empty())
    {
        // The 32-bit type does the range check itself: 4294967296 comes back as out of range.
        std::uint32_t value = 0;
        if (!ReadInteger(seed, value, reason))
        {
            error = "--seed: " +
                    (reason == "out of range" ? std::string("must be from 0 to 4294967295") : reason);
            return false;
        }
        options.seed = value;
    }
    if (!now.empty())
    {
        std::int64_t value = 0;
        // `reason` is still empty when the number parses but lies outside the range, since an
        // earlier failure would have returned already. That is how the message below picks the
        // range text for "-5" and the parse text for "5x".
        if (!ReadInteger(now, value, reason) || value < 0 || value > 4294967295LL)
        {
            error = "--now: " +
                    (reason == "not a whole number" ? reason : std::string("must be from 0 to 4294967295"));
            return false;
        }
        options.nowEpochSeconds = value;
    }
    // The size's own message names the option.
    return size.empty() || ParsePictureSize(size, options.pictureWidth, options.pictureHeight, error);
}
} // namespace

long long HostOptions::HeadlessFrameLimit() const
{
    // -1 stands for "no limit" throughout, so it must be told apart from a real count before
    // taking a minimum.
    long long limit = frames.value_or(-1);
    // A part of a frame counts as a whole one: 1 second at a dt of 0.3 is 3.33 frames, so 4. The
    // small amount taken off before rounding up absorbs division error, so a quotient a hair above
    // 30 gives 30 frames and not 31.
    if (seconds)
    {
        // Both values are bounded by the command line, so the product stays far inside a long long.
        const auto fromSeconds = static_cast<long long>(std::ceil(*seconds / dtSeconds - 1e-9));
        // With --frames 100 and --seconds 1 at 1/60, the limit is min(100, 60) = 60. A plain
        // minimum with -1 would lose the time limit.
        limit = limit < 0 ? fromSeconds : std::min(limit, fromSeconds);
    }
    return limit;
}

CommandLine::CommandLine(std::string description) : m_description(std::move(description)) {}

// Only records the request; Parse writes through `target` when the flag is given. Otherwise the
// target keeps its value, so what the caller put there is the default.
void CommandLine::AddFlag(const std::string& name, const std::string& help, bool* target)
{
    m_flags.push_back({name, help, target});
}

void CommandLine::AddOption(const std::string& name, const std::string& help, std::string* target)
{
    m_options.push_back({name, help, target});
}

int CommandLine::Parse(int argc, const char* const* argv, HostOptions& options, std::ostream& out,
                       std::ostream& err) const
{
    // Numbers come in as text and are checked here, so every refusal has one shape and one exit code.
    std::string dt, frames, seconds, seed, now, size, store, storeFail;
    // CLI11 keeps references to the bound variables and writes them during app.parse, so they have
    // to stay in scope until that call is done.
    CLI::App app{m_description};
    app.add_flag("--headless", options.headless, "Run without a window; frames advance by --dt");
    app.add_option("--dt", dt, "Seconds per headless frame, from 0.0001 to 1 (default 1/60)");
    app.add_option("--frames", frames,
                   "Stop after N frames (at most " + std::to_string(kMaxFrames) +
                       "), then quit as a player would");
    app.add_option(
        "--seconds", seconds,
        "Stop after S seconds (at most " + std::to_string(kMaxFrames) +
            " frames of --dt), then quit as a player would; with --frames, the nearer limit stops");
    app.add_option("--data-dir", options.dataDir, "Folder of the save file and the preferences");
    app.add_option("--seed", seed, "Seed of the random source (0 to 4294967295)");
    app.add_option("--now", now, "Launch time as UTC seconds since 1970 (0 to 4294967295)");
    // The file check runs as part of parsing, so a missing script ends as a usage error before
    // anything else is set up.
    app.add_option("--script", options.scriptPath, "Timed input: lines of 'at SECONDS COMMAND ARGS...'")
        ->check(CLI::ExistingFile);
    app.add_option("--dump-state", options.dumpStatePath, "Write the state of the run as JSON at exit");
    app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame at exit");
    app.add_option("--store", store,
                   "The in-app store: 'inert' (default: no store, every purchase fails) or 'sandbox' (a "
                   "local test store: prices, purchases and restores answered after about a second, "
                   "bought products remembered in the data folder)");
    app.add_option("--store-fail", storeFail,
                   "With --store sandbox: product ids, comma-separated, whose purchases fail");
    app.add_option("--size", size, "Picture and screen size in pixels, WIDTHxHEIGHT (default 540x960)");
    // Names must differ from the host's own and from each other: CLI11 throws on a repeated name,
    // and as this is ahead of the try block the exception leaves Parse.
    for (const Flag& flag : m_flags)
    {
        app.add_flag(flag.name, *flag.target, flag.help);
    }
    for (const Option& option : m_options)
    {
        app.add_option(option.name, *option.target, option.help);
    }
    app.footer(
        "Exit codes: 0 done, 1 a failure during the run (a file that cannot be written, a script command "
        "that fails), 2 a wrong command line or script, 3 a content error, 128+N stopped by signal N.");
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // print as an error with exit code 2.
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        out << app.help();
        return 0;
    }
    catch (const CLI::ParseError& error)
    {
        err << error.what() << " (--help lists the options)\n";
        return kUsageExitCode;
    }
    std::string error;
    if (!ReadValues(dt, frames, seconds, seed, now, size, options, error) ||
        !ReadStore(store, storeFail, options.store, error))
    {
        err << error << "\n";
        return kUsageExitCode;
    }
    // HeadlessFrameLimit would be -1 here and no script could ask to quit, so the loop would have
    // no end of its own. Only the presence of a script is tested, not that it quits.
    if (options.headless && !options.frames && !options.seconds && options.scriptPath.empty())
    {
        err << "--headless needs --frames, --seconds or a --script that quits.\n";
        return kUsageExitCode;
    }
    // Negative because 0 already means "help was printed, stop".
    return -1;
}

} // namespace Engine
