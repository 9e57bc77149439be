/*
 * Runs the host from end to end, headless, on short scripts written to a temporary folder, then
 * checks the exit code, the text on stderr and the files left on disk. The tests go through
 * RunHost, which writes the script, lets the test add commands, builds an argument list and runs a
 * program with one scene. Two small components write a file when the engine calls them, so a test
 * can tell from the disk whether the quit or the teardown was heard. Their paths are static and
 * have to be set before the run starts.
 */
#include "engine/host/Host.h"

#include "engine/host/CommandLine.h"

#include "engine/core/Component.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Stands for the game's quit save: writes a file when the game hears it quits.
class QuitSaver : public Component
{
public:
    // Static, because the component is made by the scene builder inside the run, where the test
    // has no instance to set up. RunHost fills it before each run.
    static inline std::string path;

protected:
    // The stream is a temporary, so the file is flushed and closed before this call returns.
    void OnAppQuit() override { std::ofstream(path) << "saved\n"; }
};

// Stands for a screen that still credits, and saves, as the scene is torn down.
class TeardownSaver : public Component
{
public:
    // RunHost does not set this one; the test that adds the component does.
    static inline std::string path;

protected:
    void OnDestroy() override { std::ofstream(path) << "torn down\n"; }
};

// What a run leaves in memory. What it leaves on disk is checked through the test's folder.
struct HostRun
{
    int code = 0;
    std::string err;
};

/// Runs the host headless for 30 frames with the script; `buildScene` adds to the scene (a canvas, say).
HostRun RunHost(const std::filesystem::path& folder, const std::string& scriptText,
                const std::function<void(Host&)>& addCommands, std::function<void()> buildScene = {})
{
    // The file name matters: the tests look for it in error messages, as in "flow.txt:1: ".
    const std::string script = (folder / "flow.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the host opens it.
    std::ofstream(script) << scriptText;
    QuitSaver::path = (folder / "quit.txt").string();
    Host host;
    // Commands and dump sections have to be known before Run, which reads the script that uses
    // them.
    addCommands(host);
    // The 30 frames must reach past the latest step a script uses, which is at 0.35 in the typing
    // test.
    std::vector<std::string> args = {
        "orvane",        "--headless", "--frames", "30",           "--data-dir",
        folder.string(), "--script",   script,     "--dump-state", (folder / "dump.json").string()};
    // Run takes writable char pointers as main does. They point into the strings of `args`, so
    // `args` must not change or go away until Run returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    // GoogleTest allows one open stderr capture at a time, so each run closes its own before it
    // returns.
    testing::internal::CaptureStderr();
    HostRun run;
    run.code = host.Run(
        static_cast<int>(argv.size()), argv.data(),
        [&buildScene](Runtime& runtime, const HostOptions&)
        {
            // The scene builder holds its own copy of `buildScene`, so it does not depend on how
            // long the runtime keeps it.
            runtime.RegisterScene("S",
                                  [buildScene](Scene&)
                                  {
                                      SceneObject::Create("Saver")->Add<QuitSaver>();
                                      // Calling an empty std::function throws, and `buildScene` is
                                      // empty by default.
                                      if (buildScene)
                                      {
                                          buildScene();
                                      }
                                  });
        },
        "S");
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// Gives each test a folder named after the random seed and the test, so two tests do not read or
// delete each other's files.
class HostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("orvane-host-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left; a stale quit.txt would make
        // a check pass wrongly.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};
} // namespace

// Both kinds of exception must give the failure code and a message, and still let the quit save
// and the exit dump happen. Something like `throw 42` carries no text of its own, so the host has
// to supply the words.
TEST_F(HostTest, AnExceptionThatEscapesEndsTheRunAsAQuitWithAMessage)
{
    const struct
    {
        const char* name;
        std::function<void()> raise;
        const char* message;
    } cases[] = {
        {"std::exception", [] { throw std::runtime_error("the boat sank the host"); },
         "the boat sank the host"},
        {"anything else", [] { throw 42; }, "not a std::exception"},
    };
    for (const auto& testCase : cases)
    {
        // The two cases share a folder, so the first one's files would satisfy the second one's
        // checks.
        std::filesystem::remove(m_folder / "quit.txt");
        std::filesystem::remove(m_folder / "dump.json");
        const HostRun run =
            RunHost(m_folder, "at 0.2 explode\n",
                    [&](Host& host)
                    {
                        host.RegisterCommand("explode",
                                             [&](const ScriptCommand&, std::string&) -> ScriptAction
                                             {
                                                 // The outer function turns the script line into an
                                                 // action and the inner one is that action. Throwing
                                                 // from the inner one makes the exception escape
                                                 // while the script plays, not while the line is
                                                 // read.
                                                 return [&](std::string&) -> bool
                                                 {
                                                     testCase.raise();
                                                     // Not reached, since both `raise` functions throw.
                                                     return true;
                                                 };
                                             });
                    });
        EXPECT_EQ(run.code, Host::kRunFailedExitCode) << testCase.name;
        EXPECT_NE(run.err.find(testCase.message), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::exists(m_folder / "quit.txt")) << testCase.name << ": no quit save";
        EXPECT_TRUE(std::filesystem::exists(m_folder / "dump.json")) << testCase.name << ": no state dump";
    }
}

TEST_F(HostTest, AStateDumpThatCannotBeWrittenFailsTheRunAfterTheQuitSave)
{
    // SetUp emptied the folder, so "no/such/folder" does not exist and mid.json cannot be opened.
    // The exit dump has a good path of its own and must still be written.
    const HostRun run = RunHost(
        m_folder, "at 0.1 dump " + (m_folder / "no/such/folder/mid.json").string() + "\n", [](Host&) {});
    EXPECT_EQ(run.code, Host::kRunFailedExitCode);
    EXPECT_NE(run.err.find("flow.txt:1: "), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(m_folder / "quit.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "dump.json"));
}

TEST_F(HostTest, ScriptedTypingGoesIntoTheTappedFieldAndItsErrorsNameTheLine)
{
    // Filled by reference from inside the runs, so it is declared before the builder that captures
    // it.
    std::vector<std::string> submitted;
    // A field over the whole screen: the scripted touch lands on it.
    auto buildField = [&submitted]
    {
        auto* canvas = SceneObject::Create("Canvas");
        canvas->Add<Canvas>();
        auto* object = SceneObject::Create("Name", &canvas->transform());
        object->Add<RectTransform>()->Stretch();
        object->Add<Image>();
        auto* field = object->Add<TextField>();
        field->upperCase = true;
        field->onSubmit.AddOwned(nullptr,
                                 [&submitted](const std::string& text) { submitted.push_back(text); });
    };
    // The touch comes first because typing needs a focused field. The words are joined again with
    // one space, giving "CAPTAIN NEMO"; backspace leaves "CAPTAIN NEM"; the bytes C3 B1, a small n
    // with a tilde, become the capital C3 91. Upper case therefore has to work beyond ASCII.
    const HostRun typed = RunHost(
        m_folder,
        "at 0.1 touch down 270 480\n"
        "at 0.1 touch up 270 480\n"
        "at 0.2 type Captain  Nemo\n"
        "at 0.25 key backspace\n"
        "at 0.3 type \xC3\xB1\n"
        "at 0.35 key enter\n",
        [](Host&) {}, buildField);
    EXPECT_EQ(typed.code, 0) << typed.err;
    EXPECT_EQ(submitted, (std::vector<std::string>{"CAPTAIN NEM\xC3\x91"}));

    struct Case
    {
        const char* what;
        const char* script;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"typing with no field focused", "at 0.1 type hello\n", Host::kRunFailedExitCode,
         "flow.txt:1: 'type': no text field has the focus"},
        {"a key with no field focused",
         "at 0.1 touch down 270 480\nat 0.1 touch up 270 480\nat 0.2 key enter\n"
         "at 0.3 key enter\n",
         Host::kRunFailedExitCode, "flow.txt:4: 'key': no text field has the focus"},
        {"nothing to type", "at 0.1 type\n", CommandLine::kUsageExitCode, "'type' takes the text to type"},
        {"an unknown key", "at 0.1 key escape\n", CommandLine::kUsageExitCode,
         "'key' takes enter or backspace"},
    };
    for (const Case& c : cases)
    {
        const HostRun run = RunHost(
            m_folder, c.script, [](Host&) {}, buildField);
        EXPECT_EQ(run.code, c.code) << c.what << ": " << run.err;
        // Searched for, not compared whole, as stderr may hold other output too.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
}

// Two sections share one reader and differ in timing alone. The file it reads appears when the
// scene is torn down, so "live" must find nothing and "late" must find the line. This has to hold
// after a plain quit and after a failure.
TEST_F(HostTest, TheExitDumpReadsAfterTeardownSectionsOnceTheSceneIsDown)
{
    const struct
    {
        const char* name;
        const char* script;
        int code;
    } cases[] = {
        {"a plain quit", "at 0.1 pause\nat 0.2 resume\n", 0},
        {"a quit after a failure", "at 0.2 explode\n", Host::kRunFailedExitCode},
    };
    TeardownSaver::path = (m_folder / "late.txt").string();
    // If the file is missing, getline leaves the string empty, so reading too early shows up as ""
    // and not as an error.
    const auto firstLine = []
    {
        std::ifstream in(TeardownSaver::path);
        std::string line;
        std::getline(in, line);
        return line;
    };
    for (const auto& testCase : cases)
    {
        // A file left by the first case would give "live" a value in the second.
        std::filesystem::remove(TeardownSaver::path);
        std::filesystem::remove(m_folder / "dump.json");
        const HostRun run = RunHost(
            m_folder, testCase.script,
            [&](Host& host)
            {
                host.RegisterDumpSection("live", firstLine);
                host.RegisterDumpSection("late", firstLine, DumpSectionTiming::AfterTeardown);
                host.RegisterCommand("explode",
                                     [](const ScriptCommand&, std::string&) -> ScriptAction {
                                         return [](std::string&) -> bool
                                         { throw std::runtime_error("the boat sank the host"); };
                                     });
            },
            [] { SceneObject::Create("Teardown")->Add<TeardownSaver>(); });
        EXPECT_EQ(run.code, testCase.code) << testCase.name << ": " << run.err;
        std::ifstream in(m_folder / "dump.json");
        // With the last argument false, bad JSON gives a discarded value instead of an exception.
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        // ASSERT ends the test here, because indexing a value that is not an object would throw.
        ASSERT_TRUE(dump.is_object()) << testCase.name;
        EXPECT_EQ(dump["live"], "") << testCase.name << ": read with the scene up";
        EXPECT_EQ(dump["late"], "torn down") << testCase.name << ": read once the scene is down";
        EXPECT_TRUE(dump.contains("frame") && dump.contains("log")) << testCase.name;
    }
}
