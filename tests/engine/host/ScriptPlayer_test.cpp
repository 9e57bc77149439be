/*
 * Checks that a ScriptPlayer reads timed command lines, refuses bad ones at load and runs good
 * ones once their time has come. The Fixture registers three small commands whose actions append
 * to a shared list, which shows what ran and in which order. A command works in two steps: the
 * registered function checks the arguments as the script loads and returns an action, and RunDue
 * calls that action later. The quit command is not registered here; the player knows it already.
 */
#include "engine/host/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A player with a command of each shape: no arguments, one number, and one whose action can fail.
struct Fixture
{
    ScriptPlayer player;
    std::vector<std::string> ran;
    bool writeFails = false;

    // The commands and their actions hold this object's address, so a Fixture must stay where it
    // was built and outlive its last RunDue.
    Fixture()
    {
        player.AddCommand("wave",
                          [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                          {
                              if (!ExpectArguments(command, 0, error))
                              {
                                  // An empty action is the refusal; the reason is in error, and
                                  // the player puts the file and line in front of it.
                                  return {};
                              }
                              return [this](std::string&)
                              {
                                  ran.push_back("wave");
                                  return true;
                              };
                          });
        player.AddCommand("speed",
                          [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                          {
                              double value = 0.0;
                              // The conditional yields a temporary copy, and binding it to a const
                              // reference keeps it alive to the end of this function. The action
                              // below captures its own copy of the text.
                              const std::string& text =
                                  command.args.empty() ? std::string() : command.args[0];
                              const auto [end, status] =
                                  std::from_chars(text.data(), text.data() + text.size(), value);
                              // The whole text must be a number: with 0.5x the parse would stop at
                              // the x, short of the end. Empty text fails too, since from_chars
                              // finds no digits.
                              if (command.args.size() != 1 || status != std::errc() ||
                                  end != text.data() + text.size() || value > 1.0)
                              {
                                  error = "'speed' takes a number up to 1";
                                  return {};
                              }
                              return [this, text](std::string&)
                              {
                                  ran.push_back("speed " + text);
                                  return true;
                              };
                          });
        player.AddCommand("write",
                          [this](const ScriptCommand& command, std::string& error) -> ScriptAction
                          {
                              if (!ExpectArguments(command, 1, error))
                              {
                                  return {};
                              }
                              return [this](std::string& failure)
                              {
                                  // Noted before the result is known, so a failed write still
                                  // shows in ran.
                                  ran.push_back("write");
                                  failure = "cannot write it";
                                  return !writeFails;
                              };
                          });
    }
};
} // namespace

TEST(ScriptPlayer, ChecksEveryLinesArgumentsWhenTheScriptLoads)
{
    // The first case puts its bad line at 200 seconds to show that the check does not wait for the
    // line's time. Times may not go backwards from line to line, though equal times are accepted,
    // as the next test shows.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 0 wave\nat 200 speed 5\n", "s.txt:2: 'speed' takes a number up to 1"},
        {"at 1 speed\n", "s.txt:1: 'speed' takes a number up to 1"},
        {"at 1 wave now\n", "s.txt:1: 'wave' takes no arguments"},
        {"at 1 quit now\n", "s.txt:1: 'quit' takes no arguments"},
        {"at 1 write\n", "s.txt:1: 'write' takes 1 argument"},
        {"at 1 jump\n", "s.txt:1: unknown command 'jump'"},
        {"at 2 wave\nat 1 wave\n", "s.txt:2: time 1 is earlier"},
        {"wave\n", "s.txt:1: expected 'at SECONDS COMMAND ARGS...'"},
    };
    for (const auto& testCase : cases)
    {
        Fixture fixture;
        std::string error;
        EXPECT_FALSE(fixture.player.LoadText(testCase.text, "s.txt", error)) << testCase.text;
        EXPECT_EQ(error.rfind(testCase.error, 0), 0u) << error;
        // Nothing of a refused script is kept to run.
        EXPECT_EQ(fixture.player.RunDue(1e9, error), ScriptPlayer::Progress::Playing);
        EXPECT_TRUE(fixture.ran.empty());
    }
}

TEST(ScriptPlayer, RunsDueLinesInOrderAndEndsAtQuit)
{
    Fixture fixture;
    std::string error;
    ASSERT_TRUE(fixture.player.LoadText(
        "# comment\n\nat 0 wave\nat 1.5 speed 0.5\nat 1.5 wave\nat 3 quit\nat 4 wave\n", "s.txt", error))
        << error;
    EXPECT_EQ(fixture.player.RunDue(0.0, error), ScriptPlayer::Progress::Playing);
    EXPECT_EQ(fixture.ran, (std::vector<std::string>{"wave"}));
    EXPECT_EQ(fixture.player.RunDue(1.0, error), ScriptPlayer::Progress::Playing);
    EXPECT_EQ(fixture.ran.size(), 1u);
    // Both lines at 1.5 seconds are due in this one call and run in file order.
    EXPECT_EQ(fixture.player.RunDue(2.0, error), ScriptPlayer::Progress::Playing);
    EXPECT_EQ(fixture.ran, (std::vector<std::string>{"wave", "speed 0.5", "wave"}));
    EXPECT_EQ(fixture.player.RunDue(10.0, error), ScriptPlayer::Progress::Quit);
    EXPECT_EQ(fixture.ran.size(), 3u) << "a line after quit never runs";
    // Quit is reported once; the script is over by then, so this later call returns Playing and
    // runs nothing.
    EXPECT_EQ(fixture.player.RunDue(20.0, error), ScriptPlayer::Progress::Playing);
    EXPECT_EQ(fixture.ran.size(), 3u);
}

TEST(ScriptPlayer, AFailingLineIsReportedWithItsLineAndEndsTheScript)
{
    Fixture fixture;
    fixture.writeFails = true;
    std::string error;
    ASSERT_TRUE(fixture.player.LoadText("at 0 wave\n\nat 1 write out.json\nat 2 wave\n", "flow.txt", error));
    EXPECT_EQ(fixture.player.RunDue(5.0, error), ScriptPlayer::Progress::Failed);
    EXPECT_EQ(error, "flow.txt:3: cannot write it");
    EXPECT_EQ(fixture.ran, (std::vector<std::string>{"wave", "write"}));
    EXPECT_EQ(fixture.player.RunDue(5.0, error), ScriptPlayer::Progress::Playing);
    EXPECT_EQ(fixture.ran.size(), 2u);
}
