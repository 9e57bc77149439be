/*
 * Loads JSON files from a temporary folder and checks the document, or the ContentError that a bad
 * file gives. The fixture points the static ContentFolder at that folder before each test and
 * resets it afterwards, so that the setting does not leak into other tests. Errors and documents
 * name a file by its display name under content/, while the missing-file message also holds the
 * real path on disk.
 */
#include "engine/content/ContentFolder.h"

#include "engine/content/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A throw-away content folder named "content" (like the real one) inside a fresh temp directory.
class ContentFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvane-content-XXXXXX";
        // mkdtemp writes the real name over the X's, so the array must be writable and is of use
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_folder = m_root / "content";
        std::filesystem::create_directory(m_folder);
        Engine::ContentFolder::SetOverride(m_folder.string());
    }
    void TearDown() override
    {
        // Reset before the deletion, so that the override does not name a folder that is gone.
        Engine::ContentFolder::SetOverride("");
        std::filesystem::remove_all(m_root);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
};

TEST_F(ContentFolderTest, MissingFileIsAnErrorNamingTheFile)
{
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
        // In the third line the brace follows two spaces, the quoted b, a colon and a space, which
        // makes it character 8.
        EXPECT_THAT(error.what(), StartsWith("content/Broken.json: malformed JSON at line 3, column 8: "));
        EXPECT_THAT(error.Reason(), HasSubstr("'}'"));
        // The JSON library's own exception tag must not reach the message.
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

TEST(ContentFolder, DefaultsToTheBuildsContentFolder)
{
    // A plain TEST, since the fixture's override would hide the default folder.
    Engine::ContentFolder::SetOverride("");
    EXPECT_EQ(Engine::ContentFolder::Path(), ENGINE_CONTENT_DIR);
    EXPECT_EQ(Engine::ContentFolder::DisplayName("GameConfig.json"), "content/GameConfig.json");
}

} // namespace
