/*
 * Checks that loading the object templates rejects bad values with an exact message and accepts
 * the shipped files without complaints about unknown members. For each bad value the fixture
 * copies the shipped templates to a temporary folder, edits one value in one JSON file and points
 * the content folder at the copy. The load must then throw a ContentError naming the file, the
 * place in it and the reason. The second test loads without any edit and scans the log.
 */
#include "game/gameplay/Templates.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A copy of the shipped templates in a fresh "content" folder, so that one case can break one file.
class TemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Log::SetEchoToStderr(false);
        // A writable array and not a string literal, because mkdtemp replaces the X characters in
        // place with the name it made.
        char pattern[] = "/tmp/orvane-templates-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        // Taken before a test sets an override, so that it keeps naming the shipped folder while
        // the content path points at a copy.
        m_shipped = fs::path(Engine::ContentFolder::Path()) / "templates";
    }
    void TearDown() override
    {
        Engine::ContentFolder::SetOverride("");
        fs::remove_all(m_root);
        Engine::Log::SetEchoToStderr(true);
    }
    // Fresh copies of every template, then `file`'s value at `pointer` replaced (removed when discarded).
    void UseTemplatesWith(const std::string& file, const std::string& pointer, const nlohmann::json& value)
    {
        Engine::ContentFolder::SetOverride("");
        // Without this, the edit made for the case before would still be there, and its error
        // could be reported in place of the new one.
        fs::remove_all(m_root / "content");
        // The recursive copy creates the "templates" folder itself but not its parent, so
        // "content" has to exist first.
        fs::create_directories(m_root / "content");
        fs::copy(m_shipped, m_root / "content" / "templates", fs::copy_options::recursive);
        const fs::path path = m_root / "content" / "templates" / file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        const nlohmann::json::json_pointer at(pointer);
        if (value.is_discarded())
        {
            // Erasing goes through the parent: for "/floaters/1/position" that is the second
            // floater, which loses its "position" member.
            json.at(at.parent_pointer()).erase(at.back());
        }
        else
        {
            json[at] = value;
        }
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before a load reads it.
        std::ofstream(path, std::ios::trunc) << json.dump(2);
        Engine::ContentFolder::SetOverride((m_root / "content").string());
    }

    fs::path m_root;
    fs::path m_shipped;
};

TEST_F(TemplatesTest, ValuesOutsideWhatTheirMeaningAllowsStopTheLoad)
{
    // A discarded value marks a member to remove, which keeps it distinct from every real JSON
    // value, null included.
    const nlohmann::json removed = nlohmann::json::value_t::discarded;
    const struct
    {
        const char* file;
        const char* path;
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"player_boat.json", "/capacity", 0, "/capacity: 0 is out of range [1, 500]"},
        {"home_boat.json", "/capacity", -10, "/capacity: -10 is out of range [1, 500]"},
        {"player_boat.json", "/speed", 0, "/speed: 0 is out of range [0.1, 100]"},
        {"home_boat.json", "/speed", -1, "/speed: -1 is out of range [0, 100]"},
        {"player_boat.json", "/spaceBetweenDummies", 0, "/spaceBetweenDummies: 0 is out of range [0.01, 10]"},
        {"player_boat.json", "/lowestTargetY", -50, "/lowestTargetY: -50 is out of range [-10, 10]"},
        {"player_boat.json", "/hullSize/1", 0, "/hullSize/1: 0 is out of range [0.05, 100]"},
        {"home_boat.json", "/hullSize/2", -9, "/hullSize/2: -9 is out of range [0.05, 100]"},
        {"home_boat.json", "/motor/2", -400, "/motor/2: -400 is out of range [-100, 100]"},
        {"player_boat.json", "/floaters/0/position/2", 500,
         "/floaters/0/position/2: 500 is out of range [-100, 100]"},
        {"player_boat.json", "/floaters/1/position", removed,
         "/floaters/1/position: missing required member"},
        {"survivor.json", "/speed", 0, "/speed: 0 is out of range [0.1, 100]"},
        {"survivor.json", "/lerpOffset/1", 20, "/lerpOffset/1: 20 is out of range [-10, 10]"},
        {"coin.json", "/radius", 0, "/radius: 0 is out of range [0.1, 5]"},
        {"island.json", "/rangeMargin", -1, "/rangeMargin: -1 is out of range [0, 50]"},
    };
    for (const auto& c : cases)
    {
        UseTemplatesWith(c.file, c.path, c.value);
        try
        {
            Orvane::LoadObjectTemplates();
            // Reached when the load returns normally. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.file << " " << c.path << " = " << c.value.dump();
        }
        catch (const Engine::ContentError& error)
        {
            // The whole text is compared, limits included, so changing a range means changing its
            // case here; a zero coin radius must give "content/templates/coin.json: /radius: 0 is
            // out of range [0.1, 5]".
            EXPECT_EQ(error.what(), std::string("content/templates/") + c.file + ": " + c.message);
        }
    }
}

// The mine's file was read twice, each reader warning about the members the other one reads, so every
// launch warned of four "unknown" members in a file that is fine.
TEST_F(TemplatesTest, TheShippedTemplatesLoadWithoutAWarning)
{
    // Drops lines logged earlier, so that a match found below comes from this load.
    Engine::Log::ClearTail();
    Orvane::LoadObjectTemplates();
    for (const Engine::LogLine& line : Engine::Log::Tail())
    {
        EXPECT_EQ(line.text.find("unknown member"), std::string::npos) << line.text;
    }
}

} // namespace
