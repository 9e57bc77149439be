/*
 * Checks that preferences survive being written to prefs.json and read back, and what happens when
 * the file is damaged or cannot be written. Most tests set values in one PlayerPrefStore, save,
 * and read them through a second store on the same folder, so the values must have passed through
 * the file. A store reads its file at first use and writes it on Save. The last test covers the
 * process-wide store, which takes its folder from DataFolder when Reset is given none.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine
{
namespace
{
using PlatformTest::TempFolder;

// The bit pattern of a float. Comparing bits tells -0.0 from 0.0, which == treats as equal.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reverse of Bits, for naming a float by its exact pattern.
float FromBits(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Replaces the whole file without translating line ends. The stream is a temporary that closes at
// the end of the statement, so the text is in the file before a store opens it.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool TailHasWarningContaining(const std::string& needle)
{
    for (const auto& line : Log::Tail())
    {
        if (line.level == LogLevel::Warning && line.text.find(needle) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

class PlayerPrefsTest : public ::testing::Test
{
protected:
    // The log tail is shared by the whole process, so it is cleared to keep a warning from an
    // earlier test from satisfying a later check.
    void SetUp() override
    {
        Log::SetEchoToStderr(false);
        Log::ClearTail();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    TempFolder m_folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveTheFileBitForBit)
{
    // 16777217 is 2^24 + 1, which a float cannot hold, so that entry is really 16777216. Infinity
    // and NaN have no JSON number form and need a special one in the file.
    const std::vector<float> floats = {
        0.1f, 1.0f / 3.0f, -0.0f, 1.0f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        // The shortest decimal of this one reads back as its neighbour when it goes through a double.
        FromBits(0x15ae43fdu), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The length 8 counts the three letters, the zero byte and the four letters after it. Without
    // it the string would end at the zero byte.
    const std::vector<std::string> strings = {"", "say \"hi\"\\ \n\t", "été 漢字 😀",
                                              std::string("nul\0byte", 8)};
    {
        PlayerPrefStore store(m_folder.Path());
        store.SetInt("int max", std::numeric_limits<std::int32_t>::max());
        store.SetInt("int min", std::numeric_limits<std::int32_t>::min());
        for (std::size_t i = 0; i < floats.size(); ++i)
        {
            store.SetFloat("float " + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i)
        {
            store.SetString("string " + std::to_string(i), strings[i]);
        }
        store.SetInt("../\"odd\" key/é", 42); // keys are JSON keys, never paths
        ASSERT_TRUE(store.Save());
    }

    PlayerPrefStore reread(m_folder.Path());
    EXPECT_EQ(reread.GetInt("int max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reread.GetInt("int min"), std::numeric_limits<std::int32_t>::min());
    for (std::size_t i = 0; i < floats.size(); ++i)
    {
        // The default is a value that is not in the list, so a lost entry shows as a mismatch.
        const float value = reread.GetFloat("float " + std::to_string(i), 12345.0f);
        // NaN is not equal even to itself, so the check is that a NaN comes back, not which bits
        // it has.
        if (std::isnan(floats[i]))
        {
            EXPECT_TRUE(std::isnan(value)) << "float " << i;
        }
        else
        {
            EXPECT_EQ(Bits(value), Bits(floats[i])) << "float " << i << " = " << floats[i];
        }
    }
    for (std::size_t i = 0; i < strings.size(); ++i)
    {
        EXPECT_EQ(reread.GetString("string " + std::to_string(i), "default"), strings[i]) << "string " << i;
    }
    EXPECT_EQ(reread.GetInt("../\"odd\" key/é"), 42);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
}

TEST_F(PlayerPrefsTest, FileIsAJsonObjectOfTypedEntries)
{
    PlayerPrefStore store(m_folder.Path());
    store.SetInt("sound", 1);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ann");
    ASSERT_TRUE(store.Save());

    // Both sides are parsed before comparing, so spacing and key order in the file do not matter.
    const auto root = nlohmann::json::parse(ReadText(m_folder / "prefs.json"));
    EXPECT_EQ(root, nlohmann::json::parse(R"({"sound":{"type":"int","value":1},
                                              "volume":{"type":"float","value":0.5},
                                              "name":{"type":"string","value":"Ann"}})"));
}

TEST_F(PlayerPrefsTest, AbsentKeysAndOtherTypesGiveTheDefault)
{
    PlayerPrefStore store(m_folder.Path());
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");

    // The key exists, yet a getter of another type returns its default. Nothing is converted, not
    // even the int 3 to a float.
    EXPECT_TRUE(store.HasKey("f"));
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetString("f", "d"), "d");

    store.SetString("i", "now text"); // a set replaces the value whatever its type
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFile)
{
    PlayerPrefStore store(m_folder.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting an absent key does no harm, and the save that follows still succeeds.
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Save());
    PlayerPrefStore afterDelete(m_folder.Path());
    EXPECT_FALSE(afterDelete.HasKey("a"));
    EXPECT_EQ(afterDelete.GetInt("b"), 2);

    afterDelete.DeleteAll();
    ASSERT_TRUE(afterDelete.Save());
    EXPECT_EQ(PlayerPrefStore(m_folder.Path()).ToJson(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, FirstUseReadsTheFileSoASaveKeepsEarlierKeys)
{
    {
        PlayerPrefStore earlier(m_folder.Path());
        earlier.SetInt("kept", 9);
        ASSERT_TRUE(earlier.Save());
    }
    PlayerPrefStore store(m_folder.Path());
    store.SetInt("added", 1); // the very first call is a set, not a get
    // If SetInt had not read the file first, this save would write only "added" and lose "kept".
    ASSERT_TRUE(store.Save());
    PlayerPrefStore reread(m_folder.Path());
    EXPECT_EQ(reread.GetInt("kept"), 9);
    EXPECT_EQ(reread.GetInt("added"), 1);
}

TEST_F(PlayerPrefsTest, LoadDropsUnsavedChanges)
{
    PlayerPrefStore store(m_folder.Path());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    // Load reads the file again and replaces the values in memory, so the unsaved 2 gives way to
    // the saved 1.
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndDefaultsAreUsed)
{
    // The rows fail at different depths: broken JSON, a root that is not an object, an entry
    // without type or value, and a value that does not fit its type. 2147483648 is one above the
    // largest 32-bit int, and 1e300 fits a double but not a float. The last row has a good entry
    // beside a bad one.
    const std::vector<std::string> damaged = {
        "",
        "{\"a\":{\"type\":\"int\",\"value\":1}", // cut short
        "\x89PNG\r\n\x1a\n garbage",
        "[1,2,3]",
        "{\"a\":5}",
        "{\"a\":{\"type\":\"int\"}}",
        "{\"a\":{\"type\":\"int\",\"value\":1.5}}",
        "{\"a\":{\"type\":\"int\",\"value\":2147483648}}",
        "{\"a\":{\"type\":\"int\",\"value\":\"1\"}}",
        "{\"a\":{\"type\":\"float\",\"value\":1e300}}",
        "{\"a\":{\"type\":\"float\",\"value\":3.4028236e38}}", // rounds to infinity
        "{\"a\":{\"type\":\"float\",\"value\":null}}",
        "{\"a\":{\"type\":\"string\",\"value\":3}}",
        "{\"a\":{\"type\":\"bool\",\"value\":true}}",
        "{\"ok\":{\"type\":\"int\",\"value\":1},\"a\":{\"type\":3,\"value\":1}}",
    };
    for (const std::string& text : damaged)
    {
        SCOPED_TRACE(text);
        Log::ClearTail();
        WriteText(m_folder / "prefs.json", text);

        PlayerPrefStore store(m_folder.Path());
        // This first use triggers the reading and the move, so it has to come before the log and
        // folder checks.
        EXPECT_EQ(store.GetInt("a", 77), 77);
        // One bad entry rejects the whole file: "ok" is not kept from the last row.
        EXPECT_FALSE(store.HasKey("ok"));
        EXPECT_TRUE(TailHasWarningContaining("prefs.json.damaged"));
        // The copy left by the previous row is replaced, so there is still exactly one entry.
        EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"prefs.json.damaged"});
        EXPECT_EQ(ReadText(m_folder / "prefs.json.damaged"), text);

        store.SetInt("a", 1); // and the store goes on working
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PlayerPrefStore(m_folder.Path()).GetInt("a"), 1);
    }
}

TEST_F(PlayerPrefsTest, HandWrittenNumbersAreAccepted)
{
    // A whole number is accepted for a float, NaN is written as a string, and an extra member such
    // as "note" is ignored. -2147483648 is the lowest 32-bit int and still fits.
    WriteText(m_folder / "prefs.json", R"({"f":{"type":"float","value":1},"n":{"type":"float","value":"NaN"},
                                           "i":{"type":"int","value":-2147483648},"x":{"type":"int","value":0,"note":"?"}})");
    PlayerPrefStore store(m_folder.Path());
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetFloat("f"), 1.0f);
    EXPECT_TRUE(std::isnan(store.GetFloat("n")));
    EXPECT_EQ(store.GetInt("i"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(store.HasKey("x"));
}

TEST_F(PlayerPrefsTest, FailedSaveReportsFalseAndKeepsThePreviousFile)
{
    // A plain file stands where a parent folder is needed, so the folder cannot be created and
    // Save must report it.
    WriteText(m_folder / "not-a-folder", "x");
    PlayerPrefStore blocked(m_folder / "not-a-folder/sub");
    blocked.SetInt("a", 1);
    EXPECT_FALSE(blocked.Save());

    PlayerPrefStore store(m_folder.Path());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // A folder squatting on the temporary file's name makes the write fail half-way.
    std::filesystem::create_directory(m_folder / "prefs.json.tmp/");
    // With something inside, the folder can neither be opened as a file nor be removed as an empty
    // one.
    WriteText(m_folder / "prefs.json.tmp/keep", "x");
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    // The saved 1 is still there because the new text goes to the temporary file before prefs.json
    // is touched.
    EXPECT_EQ(PlayerPrefStore(m_folder.Path()).GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, MissingFolderIsCreatedOnSave)
{
    PlayerPrefStore store(m_folder / "deeper/still");
    // Reading from a folder that does not exist is no error: the store is simply empty.
    EXPECT_FALSE(store.HasKey("a"));
    store.SetFloat("a", 0.75f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PlayerPrefStore(m_folder / "deeper/still").GetFloat("a"), 0.75f);
}

TEST_F(PlayerPrefsTest, ProcessWideStoreFollowsTheDataFolder)
{
    // The override has to be set before Reset, which then points the shared store at the new data
    // folder.
    DataFolder::SetOverride(m_folder / "data");
    PlayerPrefs::Reset();
    PlayerPrefs::SetInt("shared", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Shared().FilePath(), m_folder / "data/prefs.json");
    EXPECT_EQ(PlayerPrefStore(m_folder / "data").GetInt("shared"), 5);

    // An explicit folder takes precedence over the override, and the value held in memory is gone.
    PlayerPrefs::Reset(m_folder / "elsewhere");
    EXPECT_FALSE(PlayerPrefs::HasKey("shared"));
    // The override is cleared before Reset, so the shared store does not keep pointing into the
    // scratch folder, which is deleted after the test.
    DataFolder::ClearOverride();
    PlayerPrefs::Reset();
}

} // namespace
} // namespace Engine
