/*
 * Feeds argument lists to the command line parser and checks the code it returns, the two texts it
 * prints and the options it leaves behind. Every test goes through Parse, which builds a fresh
 * parser and fresh options, so the cases share no state and need no order. The returned code tells
 * the outcomes apart: -1 lets the run go on, 0 follows the help text, and the usage code marks a
 * refusal whose message is on the error stream.
 */
#include "engine/host/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
struct Parsed
{
    int code;
    std::string out, err;
    HostOptions options;
};

Parsed Parse(std::vector<std::string> args)
{
    // The program name must go in before the loop below: inserting it later could move the strings
    // and leave argv pointing at freed text.
    args.insert(args.begin(), "orvane");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
    {
        argv.push_back(arg.c_str());
    }
    CommandLine commandLine("test program");
    // Only there so that --autoplay is accepted and listed in the help; its value is dropped on
    // return.
    bool autoplay = false;
    commandLine.AddFlag("--autoplay", "a game flag", &autoplay);
    Parsed parsed;
    std::ostringstream out, err;
    parsed.code = commandLine.Parse(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}
} // namespace

TEST(CommandLine, RefusesWhatARunCannotUseWithTheUsageCodeAndAShortMessage)
{
    // Several rows sit just past a limit: 4294967296 is one above the largest unsigned 32-bit
    // value, and 1e999 is too large for a double yet must be reported as too many frames, not as
    // something that is no number.
    const struct
    {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--seconds", "nan"}, "--seconds: not a number"},
        {{"--headless", "--seconds", "-nan"}, "--seconds: not a number"},
        {{"--headless", "--seconds", "inf"}, "--seconds: not a number"},
        {{"--headless", "--dt", "nan", "--frames", "5"}, "--dt: not a number"},
        {{"--headless", "--dt", "abc", "--frames", "5"}, "--dt: not a number"},
        {{"--headless", "--dt", "2", "--frames", "5"}, "--dt: must be from"},
        {{"--headless", "--seconds", "1e12"}, "--seconds: at most 1000000000 frames of --dt"},
        {{"--headless", "--seconds", "1e308"}, "--seconds: at most 1000000000 frames of --dt"},
        {{"--headless", "--seconds", "1e999"}, "--seconds: at most 1000000000 frames of --dt"},
        {{"--headless", "--seconds", "0"}, "--seconds: must be above 0"},
        {{"--headless", "--frames", "9223372036854775807"}, "--frames: at most 1000000000 frames"},
        {{"--headless", "--frames", "99999999999999999999999"}, "--frames: at most 1000000000 frames"},
        {{"--headless", "--frames", "0"}, "--frames: must be at least 1"},
        {{"--headless", "--frames", "2.5"}, "--frames: not a whole number"},
        {{"--headless", "--frames", "5", "--seed", "-1"}, "--seed: not a whole number"},
        {{"--headless", "--frames", "5", "--seed", "4294967296"}, "--seed: must be from 0 to 4294967295"},
        {{"--headless", "--frames", "5", "--now", "4294967296"}, "--now: must be from 0 to 4294967295"},
        {{"--headless", "--frames", "5", "--size", "0x10"}, "--size must be WIDTHxHEIGHT"},
        {{"--headless", "--frames", "5", "--bogus"}, "--bogus"},
        {{"--headless", "--frames", "5", "--script", "/no/such/script.txt"}, "--script"},
        {{"--headless"}, "--headless needs --frames, --seconds or a --script"},
        {{"--frames", "5", "--store", "real"}, "--store: must be 'inert' or 'sandbox', not 'real'"},
        {{"--frames", "5", "--store-fail", "com.x.vip"}, "--store-fail: only the sandbox store"},
        {{"--frames", "5", "--store", "sandbox", "--store-fail", "a,,b"},
         "--store-fail: an empty product id"},
    };
    for (const auto& testCase : cases)
    {
        const Parsed parsed = Parse(testCase.args);
        EXPECT_EQ(parsed.code, CommandLine::kUsageExitCode) << testCase.message;
        // This search also rules out an empty message, which the newline check below would let
        // through, since npos equals 0 - 1 in an unsigned size.
        EXPECT_NE(parsed.err.find(testCase.message), std::string::npos) << parsed.err;
        // One line, never a parser's own long bounds.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
        EXPECT_LT(parsed.err.size(), 120u) << parsed.err;
    }
}

TEST(CommandLine, TheNearerOfFramesAndSecondsStopsAHeadlessRun)
{
    // At the default step 10 seconds make 600 frames, so a limit of 30 is nearer and one of 3000
    // is not. With a step of 0.1, 1 second gives 10 frames, and 0.05 seconds, half a frame, still
    // gives 1. A script alone sets no limit, shown as -1.
    const struct
    {
        std::vector<std::string> args;
        long long limit;
    } cases[] = {
        {{"--headless", "--frames", "30", "--seconds", "10"}, 30},
        {{"--headless", "--frames", "3000", "--seconds", "10"}, 600},
        {{"--headless", "--seconds", "1", "--dt", "0.1"}, 10},
        {{"--headless", "--seconds", "0.05", "--dt", "0.1"}, 1},
        {{"--headless", "--frames", "1000000000"}, 1000000000},
        {{"--script", "/dev/null"}, -1},
    };
    for (const auto& testCase : cases)
    {
        const Parsed parsed = Parse(testCase.args);
        ASSERT_EQ(parsed.code, -1) << parsed.err;
        EXPECT_EQ(parsed.options.HeadlessFrameLimit(), testCase.limit) << testCase.args[2];
    }
}

TEST(CommandLine, ReadsEveryValueAndNamesTheBoundsInTheHelp)
{
    const Parsed parsed = Parse({"--headless", "--dt", "0.02", "--frames", "7", "--seed", "42", "--now",
                                 "1741608000", "--size", "270x480", "--data-dir", "/tmp/x", "--autoplay"});
    ASSERT_EQ(parsed.code, -1) << parsed.err;
    EXPECT_DOUBLE_EQ(parsed.options.dtSeconds, 0.02);
    EXPECT_EQ(parsed.options.frames, 7);
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_EQ(parsed.options.nowEpochSeconds, 1741608000);
    EXPECT_EQ(parsed.options.pictureWidth, 270);
    EXPECT_EQ(parsed.options.pictureHeight, 480);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");

    // Help returns 0 and prints to the output stream, unlike a refusal, and it must list the flag
    // added by the game too.
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("at most 1000000000"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    EXPECT_NE(help.out.find("Exit codes"), std::string::npos);
}

TEST(CommandLine, TheStoreIsInertUnlessTheSandboxIsAskedFor)
{
    EXPECT_EQ(Parse({"--frames", "5"}).options.store.mode, StoreMode::Inert);
    EXPECT_EQ(Parse({"--frames", "5", "--store", "inert"}).options.store.mode, StoreMode::Inert);
    const Parsed sandbox =
        Parse({"--frames", "5", "--store", "sandbox", "--store-fail", "com.x.vip,com.x.noads"});
    ASSERT_EQ(sandbox.code, -1) << sandbox.err;
    EXPECT_EQ(sandbox.options.store.mode, StoreMode::Sandbox);
    // The comma-separated value becomes one entry per product, in the order given; an empty entry
    // is refused, as the first test shows.
    EXPECT_EQ(sandbox.options.store.failingProductIds,
              (std::vector<std::string>{"com.x.vip", "com.x.noads"}));
}
