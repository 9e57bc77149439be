/*
 * Reads small level files from a scratch folder and checks what the loader makes of them. The
 * fixture points the content folder at a temporary directory, writes a JSON file there and loads
 * it by its relative path, so the override has to be in place before a load. One test follows good
 * mines and currents into the template, one checks that faulty members raise an error naming file
 * and field, and one covers the par.
 */
#include "game/gameplay/LevelTemplate.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Orvane;

namespace
{
/// A scratch content folder holding one level file, written from the members given.
class LevelFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of one another's files.
        m_folder = std::filesystem::temp_directory_path() / ("orvane-level-file-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder / "levels");
        Engine::ContentFolder::SetOverride(m_folder.string());
    }
    void TearDown() override
    {
        // The override is replaced first, so the content folder no longer points at the directory
        // being deleted.
        Engine::ContentFolder::SetOverride("");
        std::filesystem::remove_all(m_folder);
    }
    /// A level with an island of four for a home boat of four, plus `members` (JSON, comma-led).
    LevelTemplate Load(const std::string& members)
    {
        return LoadFile("test.json",
                        R"({"name": "Test", "parSeconds": 40, "playerBoat": {"position": [0, -12]},
                  "homeBoat": {"position": [0, 17], "capacity": 4},
                  "islands": [{"position": [5, 3], "survivors": 4}])" +
                            members + "}");
    }
    /// The level file levels/`name` holding `text`, read.
    LevelTemplate LoadFile(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the loader opens the file. Writing the same name again replaces the earlier
        // content.
        std::ofstream(m_folder / "levels" / name) << text;
        return LoadLevelTemplate("levels/" + name);
    }
    std::filesystem::path m_folder;
};

TEST_F(LevelFileTest, PlainMinesStayPutBesideMovingOnesAndCurrentsAreRead)
{
    // A bare pair goes to the plain mines and an object to the moving ones, each list keeping the
    // file's order: entries 0 and 2 become mines 0 and 1. Pairs are x and z, with y set to 0.
    const LevelTemplate level = Load(R"(,
        "mines": [[1, 2], {"position": [-6, 4], "patrol": [[6, 4]], "speed": 1.2},
                  [3, -4], {"position": [0, 8], "drift": 1.5, "speed": 0.4},
                  {"position": [0, 0], "patrol": [[4, 0], [4, 4]], "speed": 2, "loop": true}],
        "currents": [{"from": [-10, 5], "to": [10, 5], "width": 6, "speed": 1.5}])");
    EXPECT_FLOAT_EQ(level.parSeconds, 40.0f);
    ASSERT_EQ(level.mines.size(), 2u);
    EXPECT_EQ(level.mines[0], Engine::Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(level.mines[1], Engine::Vector3(3.0f, 0.0f, -4.0f));
    ASSERT_EQ(level.movingMines.size(), 3u);
    // The route starts at the mine's own position and the patrol points follow it.
    EXPECT_EQ(level.movingMines[0].route,
              (std::vector<Engine::Vector3>{{-6.0f, 0.0f, 4.0f}, {6.0f, 0.0f, 4.0f}}));
    EXPECT_FLOAT_EQ(level.movingMines[0].speed, 1.2f);
    EXPECT_FALSE(level.movingMines[0].loop);
    // A drifting mine has no patrol, so its route is its position alone.
    EXPECT_EQ(level.movingMines[1].route.size(), 1u);
    EXPECT_FLOAT_EQ(level.movingMines[1].driftRadius, 1.5f);
    EXPECT_TRUE(level.movingMines[2].loop);
    EXPECT_EQ(level.movingMines[2].route.size(), 3u);
    ASSERT_EQ(level.currents.size(), 1u);
    EXPECT_EQ(level.currents[0].to, Engine::Vector3(10.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(level.currents[0].width, 6.0f);
}

TEST_F(LevelFileTest, AMalformedMovingMineOrCurrentIsAContentErrorNamingTheFileAndTheField)
{
    struct Case
    {
        const char* members;
        // Where in the JSON the error must point, as a slash-separated path with array indexes.
        const char* path;
    };
    // A mine object needs either a patrol or a drift; with neither or both, the error names the
    // whole mine. A loop is refused on a route of two points, and a current whose ends lie 0.5
    // apart is refused as too short.
    const Case cases[] = {
        {R"(, "mines": [{"position": [0, 0], "speed": 1}])", "/mines/0"},
        {R"(, "mines": [{"position": [0, 0], "patrol": [[1, 1]], "drift": 2, "speed": 1}])", "/mines/0"},
        {R"(, "mines": [{"position": [0, 0], "patrol": [], "speed": 1}])", "/mines/0/patrol"},
        {R"(, "mines": [{"position": [0, 0], "patrol": [[1, 1]]}])", "/mines/0/speed"},
        {R"(, "mines": [[0, 0], {"position": [0, 0], "patrol": [[1, "x"]], "speed": 1}])",
         "/mines/1/patrol/0/1"},
        {R"(, "mines": [{"position": [0, 0], "patrol": [[1, 1]], "speed": 1, "loop": true}])",
         "/mines/0/loop"},
        {R"(, "mines": [{"patrol": [[1, 1]], "speed": 1}])", "/mines/0/position"},
        {R"(, "mines": [[0]])", "/mines/0"},
        {R"(, "currents": [{"from": [0, 0], "to": [0, 8], "speed": 1}])", "/currents/0/width"},
        {R"(, "currents": [{"from": [0, 0], "to": [0, 8], "width": 4, "speed": -1}])", "/currents/0/speed"},
        {R"(, "currents": [{"from": [2, 2], "to": [2, 2.5], "width": 4, "speed": 1}])", "/currents/0/to"},
        {R"(, "currents": [{"to": [0, 8], "width": 4, "speed": 1}])", "/currents/0/from"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members);
        try
        {
            Load(c.members);
            // Reached only when the load did not throw.
            ADD_FAILURE() << "a faulty level loaded";
        }
        catch (const Engine::ContentError& error)
        {
            EXPECT_NE(error.File().find("levels/test.json"), std::string::npos) << error.File();
            EXPECT_EQ(error.Path(), c.path) << error.what();
        }
    }
}
} // namespace

// The par is read under its name, and under the name older files gave it; with both, the par wins.
TEST_F(LevelFileTest, TheParIsReadFromParSecondsOrFromAnOlderFilesTimeLimit)
{
    // Load() writes a parSeconds of its own, so this smaller level leaves it out to let the
    // members under test decide.
    const auto load = [this](const std::string& members)
    {
        return LoadFile("level_07.json",
                        R"({"name": "Reef", "homeBoat": {"capacity": 1}, "floatingSurvivors": [[0, 4]])" +
                            members + "}");
    };
    EXPECT_EQ(load(R"(, "parSeconds": 42)").parSeconds, 42.0f);
    EXPECT_EQ(load(R"(, "timeLimitSeconds": 75)").parSeconds, 75.0f);
    EXPECT_EQ(load(R"(, "parSeconds": 50, "timeLimitSeconds": 75)").parSeconds, 50.0f);
    EXPECT_EQ(load("").parSeconds, 90.0f) << "a level without a par keeps the default";
    // 2 is below the accepted range and 5000 above it; the older name is held to limits as well.
    EXPECT_THROW(load(R"(, "parSeconds": 2)"), Engine::ContentError);
    EXPECT_THROW(load(R"(, "timeLimitSeconds": 5000)"), Engine::ContentError);
    // The key is the file name without its folder and extension.
    EXPECT_EQ(load("").Key(), "level_07");
}
