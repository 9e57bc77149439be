#include "engine/host/Host.h"

#include "engine/core/Component.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"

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
    static inline std::string path;

protected:
    void OnAppQuit() override { std::ofstream(path) << "saved\n"; }
};

struct HostRun
{
    int code = 0;
    std::string err;
};

HostRun RunHost(const std::filesystem::path& folder, const std::string& scriptText,
                const std::function<void(Host&)>& addCommands)
{
    const std::string script = (folder / "flow.txt").string();
    std::ofstream(script) << scriptText;
    QuitSaver::path = (folder / "quit.txt").string();
    Host host;
    addCommands(host);
    std::vector<std::string> args = {
        "orvane",        "--headless", "--frames", "30",           "--data-dir",
        folder.string(), "--script",   script,     "--dump-state", (folder / "dump.json").string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    testing::internal::CaptureStderr();
    HostRun run;
    run.code = host.Run(
        static_cast<int>(argv.size()), argv.data(),
        [](Runtime& runtime, const HostOptions&)
        { runtime.RegisterScene("S", [](Scene&) { SceneObject::Create("Saver")->Add<QuitSaver>(); }); },
        "S");
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

class HostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("orvane-host-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};
} // namespace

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
        std::filesystem::remove(m_folder / "quit.txt");
        std::filesystem::remove(m_folder / "dump.json");
        const HostRun run =
            RunHost(m_folder, "at 0.2 explode\n",
                    [&](Host& host)
                    {
                        host.RegisterCommand("explode",
                                             [&](const ScriptCommand&, std::string&) -> ScriptAction
                                             {
                                                 return [&](std::string&) -> bool
                                                 {
                                                     testCase.raise();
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
    const HostRun run = RunHost(
        m_folder, "at 0.1 dump " + (m_folder / "no/such/folder/mid.json").string() + "\n", [](Host&) {});
    EXPECT_EQ(run.code, Host::kRunFailedExitCode);
    EXPECT_NE(run.err.find("flow.txt:1: "), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(m_folder / "quit.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "dump.json"));
}
