#include "game/gameplay/LevelTemplate.h"

#include "engine/content/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Orvane;

namespace
{
// A content folder of its own holding one level file, read by its relative path.
class LevelTemplateFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            std::filesystem::temp_directory_path() /
            ("orvane-level-template-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder / "levels");
        Engine::ContentFolder::SetOverride(m_folder.string());
    }
    void TearDown() override
    {
        Engine::ContentFolder::SetOverride("");
        std::filesystem::remove_all(m_folder);
    }
    LevelTemplate Load(const std::string& members)
    {
        std::ofstream(m_folder / "levels" / "level_07.json")
            << R"({"name": "Reef", "homeBoat": {"capacity": 1}, "floatingSurvivors": [[0, 4]])" << members
            << "}";
        return LoadLevelTemplate("levels/level_07.json");
    }
    std::filesystem::path m_folder;
};
} // namespace

// The par is read under its name, and under the name older files gave it; with both, the par wins.
TEST_F(LevelTemplateFileTest, TheParIsReadFromParSecondsOrFromAnOlderFilesTimeLimit)
{
    EXPECT_EQ(Load(R"(, "parSeconds": 42)").parSeconds, 42.0f);
    EXPECT_EQ(Load(R"(, "timeLimitSeconds": 75)").parSeconds, 75.0f);
    EXPECT_EQ(Load(R"(, "parSeconds": 50, "timeLimitSeconds": 75)").parSeconds, 50.0f);
    EXPECT_EQ(Load("").parSeconds, 90.0f) << "a level without a par keeps the default";
    EXPECT_THROW(Load(R"(, "parSeconds": 2)"), Engine::ContentError);
    EXPECT_THROW(Load(R"(, "timeLimitSeconds": 5000)"), Engine::ContentError);
    EXPECT_EQ(Load("").Key(), "level_07");
}
