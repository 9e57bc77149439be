/*
 * Checks how the player's data behaves in a booted application: what a first launch holds, how
 * sound settings reach the mixer, when a save is written, and what becomes of a failed write or a
 * damaged file. A test that needs stored state writes the save or the preferences first and calls
 * BootAndLoad afterwards, since loading picks them up. From then on it changes values through
 * Datas() and compares them with the mixer, the preferences or the file on disk. The dirty flag
 * links these steps, as it decides whether SaveDatas writes. The star records need no application
 * and are tested on a bare GameDatas.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/platform/StoredPreferences.h"
#include "game/data/GameDatas.h"
#include "game/data/PlayerPrefDatas.h"
#include "game/support/AppFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Orvane;
using namespace Orvane::Testing;

namespace
{
class GameDatasTest : public AppFixture
{
};

float Decibels(const char* parameter)
{
    // A start value far from any level expected here, so a read that fails cannot pass for a real
    // one. The failure names the parameter and the test goes on.
    float value = 1234.0f;
    EXPECT_TRUE(Engine::AudioMixer::Main().ReadDecibels(parameter, value)) << parameter;
    return value;
}
} // namespace

TEST_F(GameDatasTest, FirstLaunchHasTheDefaults)
{
    BootAndLoad();
    EXPECT_EQ(Datas().playerName(), "PLAYER");
    EXPECT_EQ(Datas().softCurrency(), 0u);
    EXPECT_EQ(Datas().hardCurrency(), 0u);
    ASSERT_EQ(Datas().unlockableContentDataArray().size(), 3u);
    for (const UnlockableContentData& entry : Datas().unlockableContentDataArray())
    {
        EXPECT_EQ(entry.currentUnlockableContentID, 0);
        EXPECT_EQ(entry.unlockedContentList, (std::vector<std::int32_t>{0}));
    }
    // An identity of 0 stands for no file, so loading the defaults must not create one.
    EXPECT_EQ(SaveFileIdentity(), 0u) << "nothing is written until the first save";
}

TEST_F(GameDatasTest, SoundSettingsDriveTheMixer)
{
    BootAndLoad();
    struct Case
    {
        // The volume maps to decibels in a straight line, 80 * volume - 80: 0.25 gives -60 and 0.5
        // gives -40.
        float volume;
        float decibels;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -40.0f}, {0.25f, -60.0f}, {0.0f, -80.0f}};
    for (const Case& c : cases)
    {
        Datas().SetMusicVolume(c.volume);
        Datas().SetSfxVolume(c.volume);
        EXPECT_FLOAT_EQ(Decibels("Music"), c.decibels);
        EXPECT_FLOAT_EQ(Decibels("Sfx"), c.decibels);
    }
    Datas().SetIsSoundActive(false);
    EXPECT_FLOAT_EQ(Decibels("Master"), -80.0f);
    // The setting outranks the temporary mute: with sound switched off, UnMuteSound leaves the
    // master at -80, and only after the setting is back on does it return to 0.
    ApplicationManager::UnMuteSound();
    EXPECT_FLOAT_EQ(Decibels("Master"), -80.0f) << "unmute respects the setting";
    Datas().SetIsSoundActive(true);
    ApplicationManager::MuteSound();
    EXPECT_FLOAT_EQ(Decibels("Master"), -80.0f);
    ApplicationManager::UnMuteSound();
    EXPECT_FLOAT_EQ(Decibels("Master"), 0.0f);
}

TEST_F(GameDatasTest, StoredSettingsAreAppliedAtLoadAndAllSixKeysAreWritten)
{
    Engine::StoredPreferences::WriteFloat(PlayerPrefDatas::kMusicVolumeKey, 0.25f);
    Engine::StoredPreferences::WriteInt(PlayerPrefDatas::kSoundActiveKey, 0);
    // The values must be in the preferences file before the boot, so that the levels below come
    // from stored settings and not from a setter.
    ASSERT_TRUE(Engine::StoredPreferences::Flush());
    BootAndLoad();
    EXPECT_FLOAT_EQ(Decibels("Music"), -60.0f);
    EXPECT_FLOAT_EQ(Decibels("Master"), -80.0f);

    Datas().SetEnableOENotifications(true);
    Datas().SaveDatas();
    Engine::StoredPreferences::Reset(m_folder); // read back from the file
    for (const char* key :
         {PlayerPrefDatas::kSoundActiveKey, PlayerPrefDatas::kVibrationActiveKey,
          PlayerPrefDatas::kSfxVolumeKey, PlayerPrefDatas::kMusicVolumeKey,
          PlayerPrefDatas::kEnableOENotificationsKey, PlayerPrefDatas::kFirstTimeOEPopupKey})
    {
        EXPECT_TRUE(Engine::StoredPreferences::Has(key)) << key;
    }
    // The fallback values passed to these reads, 0 and 1.0, differ from the expected ones, so a
    // missing key cannot pass as a stored value.
    EXPECT_EQ(Engine::StoredPreferences::ReadInt(PlayerPrefDatas::kEnableOENotificationsKey, 0), 1);
    EXPECT_FLOAT_EQ(Engine::StoredPreferences::ReadFloat(PlayerPrefDatas::kMusicVolumeKey, 1.0f), 0.25f);
}

TEST_F(GameDatasTest, SavingWhileCleanTouchesNothing)
{
    BootAndLoad();
    Datas().SetKeyCount(1);
    Datas().SaveDatas();
    // A save replaces the file through an atomic write, which gives it a new identity. The same
    // identity after the second SaveDatas therefore means that nothing was written, which equal
    // contents could not prove.
    const ino_t written = SaveFileIdentity();
    ASSERT_NE(written, 0u);
    EXPECT_FALSE(Datas().dirty);
    Datas().SaveDatas();
    EXPECT_EQ(SaveFileIdentity(), written);
}

TEST_F(GameDatasTest, FailedWriteKeepsTheDataDirtyAndThePreviousFile)
{
    BootAndLoad();
    Datas().SetKeyCount(1);
    Datas().SaveDatas();
    ASSERT_EQ(ReadSave().keyCount, 1);

    // A data folder that cannot exist (a file stands in its way): the write must fail and say so.
    const std::string blocker = m_folder + "/blocker";
    // The stream is a temporary and closes at the end of the statement, so the blocking file is in
    // place before the folder is redirected.
    std::ofstream(blocker) << "x";
    Engine::DataFolder::SetOverride(blocker + "/data");
    Datas().SetKeyCount(2);
    Datas().SaveDatas();
    EXPECT_TRUE(Datas().dirty) << "the next save request retries";

    Engine::DataFolder::SetOverride(m_folder);
    EXPECT_EQ(ReadSave().keyCount, 1) << "the previous save is intact";
    // No setter runs between the failed save and this one, so key count 2 reaches the file only
    // because the flag stayed set.
    Datas().SaveDatas();
    EXPECT_FALSE(Datas().dirty);
    EXPECT_EQ(ReadSave().keyCount, 2);
}

TEST_F(GameDatasTest, HandMadeSaveLoadsByNameAndKeepsDefaultsForMissingMembers)
{
    // Written by hand: keyCount missing, an unknown member, the largest coin count, an empty name.
    const std::string text =
        R"({"sessionCount":4,"softCurrency":18446744073709551615,"playerName":"","levelProgression":6,)"
        R"("someFutureMember":{"a":[1,2]},"unlockableContentDataList":[{"currentUnlockableContentID":2,)"
        R"("unlockedContentList":[0,2]}]})";
    // The length 22 is given because the bytes contain zeros; without it the string would end at
    // the first one.
    std::string bytes(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    // The text length goes in front in groups of seven bits, lowest first, with the high bit set
    // while more follow. The 213 bytes here become D5 01: 213 is 85 + 1 * 128.
    std::size_t length = text.size();
    do
    {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        bytes.push_back(static_cast<char>(length ? (low | 0x80) : low));
    } while (length);
    bytes += text;
    bytes.push_back('\x0B');
    ASSERT_TRUE(Engine::WriteFileAtomically(SavePath(), bytes));

    BootAndLoad();
    EXPECT_EQ(Datas().keyCount(), 0);
    EXPECT_EQ(Datas().softCurrency(), UINT64_MAX);
    EXPECT_EQ(Datas().playerName(), "PLAYER");
    EXPECT_EQ(Datas().levelProgression(), 6);
    // The stored 4 plus this launch. The damaged save below gives 1 for the same reason, as it
    // starts again from 0.
    EXPECT_EQ(Datas().sessionCount(), 5u);
    // The file holds one record; loading adds the other types and keeps the stored one in first
    // place.
    ASSERT_EQ(Datas().unlockableContentDataArray().size(), 3u);
    EXPECT_EQ(Datas().unlockableContentDataArray()[0].currentUnlockableContentID, 2);
}

TEST_F(GameDatasTest, DamagedSaveIsMovedAsideAndTheDefaultsUsed)
{
    const std::string garbage = "definitely not a save file";
    ASSERT_TRUE(Engine::WriteFileAtomically(SavePath(), garbage));
    BootAndLoad();
    EXPECT_EQ(Datas().sessionCount(), 1u);
    std::string kept;
    ASSERT_TRUE(Engine::ReadFileLimited(SavePath() + ".damaged", 1 << 20, kept));
    EXPECT_EQ(kept, garbage) << "the damaged file is kept for inspection, not deleted";
}

// A level's best stars only ever go up: a worse or equal run leaves the record and the dirty flag alone.
TEST(GameDatasStars, TheBestStarsOfEachLevelAreKeptAndAWorseRunDoesNotLowerThem)
{
    GameDatas datas;
    EXPECT_EQ(datas.BestStars("level_01"), 0);
    EXPECT_TRUE(datas.RecordStars("level_01", 2));
    EXPECT_TRUE(datas.dirty);
    // Cleared so that the two refused runs, one worse and one equal, can be seen to leave it
    // alone.
    datas.dirty = false;
    EXPECT_FALSE(datas.RecordStars("level_01", 1));
    EXPECT_FALSE(datas.RecordStars("level_01", 2));
    EXPECT_FALSE(datas.dirty);
    EXPECT_EQ(datas.BestStars("level_01"), 2);
    EXPECT_TRUE(datas.RecordStars("level_02", 1));
    EXPECT_TRUE(datas.RecordStars("level_01", 3));
    EXPECT_FALSE(datas.RecordStars("", 3)) << "a level without a key is not recorded";
    // Raising level_01 to 3 after level_02 was added changes its entry in place, so the list keeps
    // the order in which levels were first recorded.
    EXPECT_EQ(datas.levelStars(), (std::vector<SavedLevelStars>{{"level_01", 3}, {"level_02", 1}}));
}
