/*
 * Checks how the program's data folder is chosen and created. The choice falls from an explicit
 * override to XDG_DATA_HOME, then HOME, then the password database, and the program's folder name
 * is appended to all but the override. Each test sets the environment and the program identity
 * through scoped objects that put the old values back, because both are shared by the whole
 * process.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pwd.h>
#include <sys/stat.h>

namespace Engine
{
namespace
{
using PlatformTest::ScopedEnv;
using PlatformTest::TempFolder;

// For the two variables, nullopt means unset and an empty string means set but empty. An empty
// override means there is none.
struct FolderCase
{
    const char* override;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* expected;
};

/// Names the data folder after a program called "crates" for one test.
class ScopedProgram
{
public:
    // The old identity is copied in the initializer, before the body replaces it. The destructor
    // depends on that order.
    ScopedProgram() : m_saved(Application::identity())
    {
        Application::SetIdentity(
            {.name = "Crates", .description = "", .dataFolderName = "crates", .dataFileNames = {}});
    }
    ~ScopedProgram() { Application::SetIdentity(m_saved); }

private:
    ProgramIdentity m_saved;
};

TEST(DataFolderTest, OverrideThenXdgThenHome)
{
    const ScopedProgram program; // the folder is named after the program
    Runtime runtime;
    // An override is used as given, even a relative one, apart from a trailing slash: "/data/dir/"
    // becomes "/data/dir". An empty XDG_DATA_HOME counts as unset, so that case ends under
    // /home/ann/.local/share.
    const std::vector<FolderCase> cases = {
        {"/data/dir", "/xdg", "/home/ann", "/data/dir"},
        {"/data/dir/", "/xdg", "/home/ann", "/data/dir"},
        {"relative/dir", "/xdg", "/home/ann", "relative/dir"},
        {"", "/xdg", "/home/ann", "/xdg/crates"},
        {"", "/xdg/", "/home/ann", "/xdg/crates"},
        {"", std::nullopt, "/home/ann", "/home/ann/.local/share/crates"},
        {"", "", "/home/ann", "/home/ann/.local/share/crates"},
        // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
        {"", "xdg-relative", "/home/ann/", "/home/ann/.local/share/crates"},
    };
    for (const FolderCase& c : cases)
    {
        SCOPED_TRACE(std::string("override=") + c.override + " xdg=" + c.xdg.value_or("(unset)") +
                     " home=" + c.home.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // Set in every case, also when empty, so that the override of the case before doesn't
        // carry over.
        DataFolder::SetOverride(c.override);
        EXPECT_EQ(DataFolder::Path(), c.expected);
    }
}

TEST(DataFolderTest, WithoutHomeThePasswordDatabaseIsUsed)
{
    Runtime runtime;
    const passwd* entry = ::getpwuid(::getuid());
    // The expected path is built from this entry, so without an absolute home there is nothing to
    // compare with.
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/')
    {
        GTEST_SKIP() << "this user has no home in the password database";
    }
    const ScopedProgram program;
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    // Copied because a later getpwuid call may overwrite the entry it returned.
    const std::string pwHome = entry->pw_dir;
    // A home of "/" is turned into an empty string, which gives "/.local/share/crates" and not a
    // path with two leading slashes.
    EXPECT_EQ(DataFolder::Path(), (pwHome == "/" ? std::string() : pwHome) + "/.local/share/crates");
}

TEST(DataFolderTest, EnsureExistsMakesTheWholePathOrSaysWhyNot)
{
    Runtime runtime;
    Log::SetEchoToStderr(false);
    TempFolder temp;
    // The doubled slash checks that an empty path component doesn't stop the folders from being
    // made. FilePath() is expected to keep it as written.
    DataFolder::SetOverride(temp / "a/b//c");
    std::string error;
    EXPECT_TRUE(DataFolder::EnsureExists(&error)) << error;
    EXPECT_TRUE(DataFolder::EnsureExists()) << "an existing folder is fine";
    struct stat info
    {
    };
    ASSERT_EQ(::stat((temp / "a/b/c").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(DataFolder::FilePath("product.sav"), temp / "a/b//c/product.sav");

    std::ofstream(temp / "file") << "x";
    // A regular file blocks the path in two places: as the folder itself, and as a parent of the
    // folder. Both errors must contain the file's path.
    for (const std::string& blocked : {temp / "file", temp / "file/below"})
    {
        DataFolder::SetOverride(blocked);
        // Emptied so that the message of the first blocked path can't pass for that of the second.
        error.clear();
        EXPECT_FALSE(DataFolder::EnsureExists(&error)) << blocked;
        EXPECT_NE(error.find(temp / "file"), std::string::npos) << error;
    }
    Log::SetEchoToStderr(true);
}

} // namespace
} // namespace Engine
