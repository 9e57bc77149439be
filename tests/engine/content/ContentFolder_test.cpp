/*
 * Points the content folder at a temporary directory, plants files and other entries there, and
 * checks what loading, listing and parsing return or throw. Failures must arrive as a ContentError
 * that names the file by its display name, "content/" and the relative path, with the reason after
 * it. The override is shared by the whole process, so the fixture sets it before a test and resets
 * it afterwards. The final test works without the fixture and therefore resets it itself before
 * reading the default.
 */
#include "engine/content/ContentFolder.h"

#include "engine/content/ContentError.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using Engine::PlatformTest::ReadOpenedThePipe;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A throw-away content folder named "content" (like the real one) inside a fresh temp directory.
class ContentFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvane-content-XXXXXX";
        // The array holds the real path only after this call. A fatal failure in SetUp also keeps
        // the test body from running against a folder that was not made.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_folder = m_root / "content";
        std::filesystem::create_directory(m_folder);
        Engine::ContentFolder::SetOverride(m_folder.string());
    }
    void TearDown() override
    {
        // Reset before the directory goes, so the override does not point at a deleted folder.
        Engine::ContentFolder::SetOverride("");
        std::filesystem::remove_all(m_root);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next call loads it. It creates no folders: a name such as "ui/Panel.json" needs "ui" to
    // exist first.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
};

TEST_F(ContentFolderTest, MissingFileIsAnErrorNamingTheFile)
{
    // Only a ContentError is caught here; another type of exception would escape the handler and
    // fail the test.
    try
    {
        Engine::LoadJsonFile("Missing.json");
        FAIL() << "expected a ContentError";
    }
    catch (const Engine::ContentError& error)
    {
        EXPECT_EQ(error.File(), "content/Missing.json");
        EXPECT_EQ(error.Path(), "");
        EXPECT_THAT(error.what(), StartsWith("content/Missing.json: cannot read the file"));
        // The display name leads the message, and the full path on disk appears further on to show
        // where the file was looked for.
        EXPECT_THAT(error.what(), HasSubstr((m_folder / "Missing.json").string()));
    }
}

TEST_F(ContentFolderTest, MalformedJsonGivesLineAndColumn)
{
    Write("Broken.json", "{\n  \"a\": 1,\n  \"b\": }\n");
    try
    {
        Engine::LoadJsonFile("Broken.json");
        FAIL() << "expected a ContentError";
    }
    catch (const Engine::ContentError& error)
    {
        EXPECT_THAT(error.what(), StartsWith("content/Broken.json: malformed JSON at line 3, column 8: "));
        EXPECT_THAT(error.Reason(), HasSubstr("'}'"));
        // The JSON library's own exception tag must be stripped from the reason.
        EXPECT_THAT(error.Reason(), ::testing::Not(HasSubstr("json.exception")));
    }
}

TEST_F(ContentFolderTest, TruncatedFileReportsItsEnd)
{
    Write("Short.json", "{\n  \"a\": [1, 2");
    try
    {
        Engine::LoadJsonFile("Short.json");
        FAIL() << "expected a ContentError";
    }
    catch (const Engine::ContentError& error)
    {
        EXPECT_THAT(error.what(), StartsWith("content/Short.json: malformed JSON at line 2, column "));
    }
}

TEST_F(ContentFolderTest, LoadsFromTheOverrideAndNamesTheDocument)
{
    Write("Good.json", R"({"targetFrameRate": 30})");
    const Engine::ContentDocument document = Engine::LoadJsonFile("Good.json");
    EXPECT_EQ(document.fileName, "content/Good.json");
    EXPECT_EQ(document.root.at("targetFrameRate"), 30);
}

TEST_F(ContentFolderTest, AnEntryThatIsNotAFileIsAnErrorNamingIt)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        const char* why;
    };
    // The entries all end in .json, so the listing cannot pass over them by extension. The last is
    // a link to itself, which never resolves to a file.
    const Case cases[] = {
        {"Pipe.json", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "is a named pipe, not a regular file"},
        {"Folder.json", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "is a folder, not a regular file"},
        {"Loop.json", [](const std::filesystem::path& path) { std::filesystem::create_symlink(path, path); },
         "is a link that cannot be followed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case and removed at its end, since an entry left over from an earlier
        // case would also make the listing fail.
        std::filesystem::create_directory(m_folder / "ui");
        c.plant(m_folder / "ui" / c.name);
        // A sound neighbour: the listing must report the bad entry rather than skip it and return
        // this file.
        Write("ui/Panel.json", "{}");
        const std::string expectedFile = std::string("content/ui/") + c.name;
        // Listing the folder and loading the file both say what is in the way, and neither waits on a
        // pipe: a pipe opened for reading would wait for a writer forever (the watch plays one).
        for (const auto& load :
             std::vector<std::function<void()>>{[] { Engine::ListContentFiles("ui", ".json"); },
                                                [&] { Engine::LoadJsonFile(std::string("ui/") + c.name); }})
        {
            // Stays empty if nothing is thrown, and then the check for the reason below fails.
            std::string what;
            // The callback handles the exceptions itself, so the watch on the pipe can finish and
            // give its answer even though the load fails.
            EXPECT_FALSE(ReadOpenedThePipe((m_folder / "ui" / c.name).string(),
                                           [&]
                                           {
                                               try
                                               {
                                                   load();
                                               }
                                               catch (const Engine::ContentError& error)
                                               {
                                                   EXPECT_EQ(error.File(), expectedFile);
                                                   what = error.what();
                                               }
                                               catch (const std::exception& other)
                                               {
                                                   ADD_FAILURE() << "not a content error: " << other.what();
                                               }
                                           }))
                << "the pipe was opened";
            EXPECT_THAT(what, HasSubstr(c.why));
        }
        std::filesystem::remove_all(m_folder / "ui");
    }
}

TEST_F(ContentFolderTest, ListsTheFilesOfOneKindSortedAndAMissingFolderHasNone)
{
    std::filesystem::create_directories(m_folder / "ui" / "animations");
    Write("ui/WinPanel.json", "{}");
    Write("ui/MainPanel.json", "{}");
    Write("ui/notes.txt", "");
    Write("ui/animations/common.json", "{}");
    // A link that leads to a regular file is listed under its own name, unlike the looping link
    // above.
    std::filesystem::create_symlink(m_folder / "ui" / "MainPanel.json", m_folder / "ui" / "Linked.json");
    // The text file is left out by its extension and common.json because it sits in a subfolder.
    // WinPanel was written first, so the expected order comes from sorting.
    EXPECT_EQ(Engine::ListContentFiles("ui", ".json"),
              (std::vector<std::string>{"ui/Linked.json", "ui/MainPanel.json", "ui/WinPanel.json"}));
    EXPECT_TRUE(Engine::ListContentFiles("levels", ".json").empty());
}

TEST_F(ContentFolderTest, NestingBeyondTheLimitIsAnErrorWithItsPlace)
{
    // Wraps the inner text in that many arrays: nested(2, "1") gives [[1]].
    const auto nested = [](int depth, const std::string& inside)
    {
        return std::string(static_cast<std::size_t>(depth), '[') + inside +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    const int limit = Engine::kMaxContentNesting;
    struct Case
    {
        const char* name;
        std::string text;
        bool parses;
    };
    // Depth counts arrays and objects together: the third text has limit arrays plus an outer and
    // an inner object, so limit + 2. The fourth has limit - 1 real levels and nine brackets inside
    // a string, which would pass the limit if counted; its escaped quote checks that the string is
    // not taken to end there. The last is deep enough to exhaust the stack of a parser that
    // recursed without a limit.
    const Case cases[] = {
        {"at the limit", nested(limit, "1"), true},
        {"one past it", nested(limit + 1, "1"), false},
        {"objects count too", "{\"a\":" + nested(limit, "{}") + "}", false},
        {"brackets in strings do not", nested(limit - 1, "\"[[[{{{\\\"[[[\""), true},
        {"a hundred thousand deep", "{\"children\":" + nested(100000, "{}") + "}", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            Engine::ParseJsonContent(c.text, "content/ui/Deep.json");
            // Reached when parsing succeeds, so a text that should have been refused fails here.
            EXPECT_TRUE(c.parses);
        }
        catch (const Engine::ContentError& error)
        {
            EXPECT_FALSE(c.parses) << error.what();
            EXPECT_THAT(error.what(),
                        StartsWith("content/ui/Deep.json: arrays and objects nest deeper than " +
                                   std::to_string(limit) + " levels at line 1, column "));
        }
    }
}

TEST(ContentFolder, DefaultsToTheBuildsContentFolder)
{
    Engine::ContentFolder::SetOverride("");
    // The default is a path fixed when the tests are compiled.
    EXPECT_EQ(Engine::ContentFolder::Path(), ENGINE_CONTENT_DIR);
    EXPECT_EQ(Engine::ContentFolder::DisplayName("GameConfig.json"), "content/GameConfig.json");
}

} // namespace
