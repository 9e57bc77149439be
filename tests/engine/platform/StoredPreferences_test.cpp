/*
 * Exercises a key-value preference store that lives in prefs.json inside a given folder. Values
 * are set in memory, reach the disk on Flush, and are then read back through a second
 * PreferenceFile on the same folder, so that the answer comes from the file and not from the first
 * object's memory. Other tests write the file's text by hand to see what is accepted or put aside,
 * or block the save to see what is left. The last test goes through the static StoredPreferences
 * calls, whose shared store takes its folder from DataFolder.
 */
#include "engine/platform/StoredPreferences.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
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

// Copies the float's raw bytes so that two values can be compared exactly. Plain == would call
// -0.0f and 0.0f equal, although their sign bits differ.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The inverse of Bits: it builds a float from an exact pattern, so the test doesn't depend on how
// a decimal literal is rounded.
float FromBits(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Binary mode keeps the bytes as given, so line endings in the damaged samples aren't translated.
// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller opens it.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Level and text must match on the same line: an error that has the needle, or a warning without
// it, doesn't count.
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

class StoredPreferencesTest : public ::testing::Test
{
protected:
    // The log is shared by the whole process. Clearing its tail stops a warning from an earlier
    // test from satisfying TailHasWarningContaining, and the echo switched off here is turned on
    // again in TearDown for the tests that follow.
    void SetUp() override
    {
        Log::SetEchoToStderr(false);
        Log::ClearTail();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    TempFolder m_folder;
};

TEST_F(StoredPreferencesTest, ValuesSurviveTheFileBitForBit)
{
    const std::vector<float> floats = {
        0.1f, 1.0f / 3.0f, -0.0f, 1.0f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        // The shortest decimal of this one reads back as its neighbour when it goes through a double.
        FromBits(0x15ae43fdu), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The last string is built with an explicit length of 8 (3 + 1 + 4 bytes). Without it the
    // constructor would stop at the embedded zero and test just "nul".
    const std::vector<std::string> strings = {"", "say \"hi\"\\ \n\t", "été 漢字 😀",
                                              std::string("nul\0byte", 8)};
    {
        PreferenceFile store(m_folder.Path());
        store.WriteInt("int max", std::numeric_limits<std::int32_t>::max());
        store.WriteInt("int min", std::numeric_limits<std::int32_t>::min());
        for (std::size_t i = 0; i < floats.size(); ++i)
        {
            store.WriteFloat("float " + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i)
        {
            store.WriteString("string " + std::to_string(i), strings[i]);
        }
        store.WriteInt("../\"odd\" key/é", 42); // keys are JSON keys, never paths
        ASSERT_TRUE(store.Flush());
    }

    PreferenceFile reread(m_folder.Path());
    EXPECT_EQ(reread.ReadInt("int max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reread.ReadInt("int min"), std::numeric_limits<std::int32_t>::min());
    for (std::size_t i = 0; i < floats.size(); ++i)
    {
        // The default 12345 is not among the samples, so a key that failed to load shows up as a
        // mismatch.
        const float value = reread.ReadFloat("float " + std::to_string(i), 12345.0f);
        // NaN is compared by kind and not by bits, since it goes through the file as a name and
        // its exact pattern need not survive.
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
        EXPECT_EQ(reread.ReadString("string " + std::to_string(i), "default"), strings[i]) << "string " << i;
    }
    EXPECT_EQ(reread.ReadInt("../\"odd\" key/é"), 42);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
}

TEST_F(StoredPreferencesTest, FileIsAJsonObjectOfTypedEntries)
{
    PreferenceFile store(m_folder.Path());
    store.WriteInt("sound", 1);
    store.WriteFloat("volume", 0.5f);
    store.WriteString("name", "Ann");
    ASSERT_TRUE(store.Flush());

    // Both sides are parsed before the comparison, so key order and white space in the file don't
    // matter. 0.5 is exact in binary, so the float compares equal to the JSON number without a
    // tolerance.
    const auto root = nlohmann::json::parse(ReadText(m_folder / "prefs.json"));
    EXPECT_EQ(root, nlohmann::json::parse(R"({"sound":{"type":"int","value":1},
                                              "volume":{"type":"float","value":0.5},
                                              "name":{"type":"string","value":"Ann"}})"));
}

TEST_F(StoredPreferencesTest, AbsentKeysAndOtherTypesGiveTheDefault)
{
    PreferenceFile store(m_folder.Path());
    store.WriteInt("i", 3);
    store.WriteFloat("f", 2.5f);
    store.WriteString("s", "text");

    EXPECT_FALSE(store.Has("missing"));
    EXPECT_EQ(store.ReadInt("missing", -7), -7);
    EXPECT_EQ(store.ReadFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store.ReadString("missing", "dflt"), "dflt");

    // Has looks at the key alone, while the typed reads also need the stored type to match. There
    // is no conversion: the int 3 read as a float gives -1.0f, not 3.0f.
    EXPECT_TRUE(store.Has("f"));
    EXPECT_EQ(store.ReadInt("f", -1), -1);
    EXPECT_EQ(store.ReadInt("s", -1), -1);
    EXPECT_EQ(store.ReadFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.ReadFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.ReadString("i", "d"), "d");
    EXPECT_EQ(store.ReadString("f", "d"), "d");

    store.WriteString("i", "now text"); // a set replaces the value whatever its type
    EXPECT_EQ(store.ReadInt("i", -1), -1);
    EXPECT_EQ(store.ReadString("i"), "now text");
}

TEST_F(StoredPreferencesTest, DeletionsReachTheFile)
{
    PreferenceFile store(m_folder.Path());
    store.WriteInt("a", 1);
    store.WriteInt("b", 2);
    store.Erase("a");
    // Erasing an absent key must be harmless and leave the rest alone, which the read of "b" below
    // confirms.
    store.Erase("never there");
    ASSERT_TRUE(store.Flush());
    PreferenceFile afterDelete(m_folder.Path());
    EXPECT_FALSE(afterDelete.Has("a"));
    EXPECT_EQ(afterDelete.ReadInt("b"), 2);

    afterDelete.EraseAll();
    ASSERT_TRUE(afterDelete.Flush());
    // An emptied store still saves a valid file, an object without entries, and a fresh reader
    // sees exactly that.
    EXPECT_EQ(PreferenceFile(m_folder.Path()).ToJson(), nlohmann::json::object());
}

TEST_F(StoredPreferencesTest, FirstUseReadsTheFileSoASaveKeepsEarlierKeys)
{
    {
        PreferenceFile earlier(m_folder.Path());
        earlier.WriteInt("kept", 9);
        ASSERT_TRUE(earlier.Flush());
    }
    // If this store wrote without first loading the file, its Flush would replace the file with
    // "added" alone and "kept" would be lost.
    PreferenceFile store(m_folder.Path());
    store.WriteInt("added", 1); // the very first call is a set, not a get
    ASSERT_TRUE(store.Flush());
    PreferenceFile reread(m_folder.Path());
    EXPECT_EQ(reread.ReadInt("kept"), 9);
    EXPECT_EQ(reread.ReadInt("added"), 1);
}

TEST_F(StoredPreferencesTest, LoadDropsUnsavedChanges)
{
    PreferenceFile store(m_folder.Path());
    store.WriteInt("a", 1);
    ASSERT_TRUE(store.Flush());
    store.WriteInt("a", 2);
    // Memory holds 2 and the file holds 1 at this point. Reload discards the memory side, so the
    // read below gives 1.
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(store.ReadInt("a"), 1);
}

TEST_F(StoredPreferencesTest, DamagedFileIsMovedAsideAndDefaultsAreUsed)
{
    // One bad entry is enough to reject the whole file. The samples cover text that isn't JSON, a
    // root that isn't an object, entries without the type and value pair, values that don't fit
    // their type (2147483648 is one above the largest 32-bit int), and unknown type names.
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

        PreferenceFile store(m_folder.Path());
        // The file is loaded by this first read, and the move and the warning checked below have
        // happened by the time it returns.
        EXPECT_EQ(store.ReadInt("a", 77), 77);
        // In the last sample "ok" is a valid entry beside a bad one. It must be absent too,
        // because a damaged file is not loaded in part.
        EXPECT_FALSE(store.Has("ok"));
        EXPECT_TRUE(TailHasWarningContaining("prefs.json.damaged"));
        // The damaged file is renamed and not copied, so prefs.json is gone. From the second round
        // on, a prefs.json.damaged from the round before already exists, and the new one has to
        // replace it: the list still has one name and the text is the current sample.
        EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"prefs.json.damaged"});
        EXPECT_EQ(ReadText(m_folder / "prefs.json.damaged"), text);

        store.WriteInt("a", 1); // and the store goes on working
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceFile(m_folder.Path()).ReadInt("a"), 1);
    }
}

TEST_F(StoredPreferencesTest, HandWrittenNumbersAreAccepted)
{
    // These forms differ from what the store might write itself: a float given as the whole number
    // 1, NaN as a string, the lowest 32-bit int, and an extra "note" field that is ignored and
    // doesn't make the entry damaged.
    WriteText(m_folder / "prefs.json", R"({"f":{"type":"float","value":1},"n":{"type":"float","value":"NaN"},
                                           "i":{"type":"int","value":-2147483648},"x":{"type":"int","value":0,"note":"?"}})");
    PreferenceFile store(m_folder.Path());
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(store.ReadFloat("f"), 1.0f);
    EXPECT_TRUE(std::isnan(store.ReadFloat("n")));
    EXPECT_EQ(store.ReadInt("i"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(store.Has("x"));
}

TEST_F(StoredPreferencesTest, FailedSaveReportsFalseAndKeepsThePreviousFile)
{
    WriteText(m_folder / "not-a-folder", "x");
    // The parent in this path is an ordinary file, so the folder can't be created and Flush has
    // nowhere to write.
    PreferenceFile blocked(m_folder / "not-a-folder/sub");
    blocked.WriteInt("a", 1);
    EXPECT_FALSE(blocked.Flush());

    PreferenceFile store(m_folder.Path());
    store.WriteInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // A folder squatting on the temporary file's name makes the write fail half-way.
    std::filesystem::create_directory(m_folder / "prefs.json.tmp/");
    // With a file inside, the folder is not empty, so it can't simply be removed to make room for
    // the temporary file.
    WriteText(m_folder / "prefs.json.tmp/keep", "x");
    store.WriteInt("a", 2);
    EXPECT_FALSE(store.Flush());
    // The failed save had 2 in memory, but the file must still hold the 1 from the earlier Flush.
    // A save that wrote straight into prefs.json would risk losing it.
    EXPECT_EQ(PreferenceFile(m_folder.Path()).ReadInt("a"), 1);
}

TEST_F(StoredPreferencesTest, MissingFolderIsCreatedOnFlush)
{
    PreferenceFile store(m_folder / "deeper/still");
    // Reading from a folder that doesn't exist is no error: the store is just empty. Flush then
    // has to create both levels, "deeper" and "still".
    EXPECT_FALSE(store.Has("a"));
    store.WriteFloat("a", 0.75f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceFile(m_folder / "deeper/still").ReadFloat("a"), 0.75f);
}

TEST_F(StoredPreferencesTest, RuntimeStoreFollowsTheDataFolder)
{
    Runtime runtime;
    // The override comes before the first call on the shared store, and the path check below shows
    // that the store took its folder from it.
    DataFolder::SetOverride(m_folder / "data");
    StoredPreferences::WriteInt("shared", 5);
    ASSERT_TRUE(StoredPreferences::Flush());
    EXPECT_EQ(StoredPreferences::Shared().FilePath(), m_folder / "data/prefs.json");
    EXPECT_EQ(PreferenceFile(m_folder / "data").ReadInt("shared"), 5);

    // Reset points the shared store at another folder. That one has no file, so the key saved
    // under "data" must no longer be visible.
    StoredPreferences::Reset(m_folder / "elsewhere");
    EXPECT_FALSE(StoredPreferences::Has("shared"));
}

} // namespace
} // namespace Engine
