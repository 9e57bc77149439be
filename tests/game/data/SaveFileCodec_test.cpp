/*
 * Tests the save format in three layers: the JSON text of a record, the binary frame around that
 * text, and the loading of a file from disk. The encoding tests compare the encoder with a second,
 * separate framing written here, and most of them decode the result and expect an equal record.
 * The decoding tests separate two kinds of trouble: a member of the wrong type costs only that
 * member and leaves a warning, while a broken frame or unreadable JSON rejects the whole file and
 * leaves the defaults. The loading tests use a temporary folder for each test and check what stays
 * on disk as well as what is returned. Loading also brings values into range and fills gaps, which
 * plain decoding does not, so expected records there go through ClampToRanges and UpdateSaveDatas.
 */
#include "game/data/SaveFileCodec.h"

#include "game/data/SavedDatasMembers.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <tuple>

namespace Orvane
{
namespace
{
namespace fs = std::filesystem;

// The length is given because the bytes include zeros, where a plain literal would end. Tests
// below change single bytes of it by position (5, 17 and 18), so its layout matters to them too.
const std::string
    kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);

// Our own framing of a text, written independently of the encoder.
std::string WrapText(std::string_view text)
{
    std::string out = kHeader;
    std::size_t n = text.size();
    // The body runs at least once, so an empty text still gets its one length byte, 00. For 300
    // the first pass emits 300 & 0x7F = 2C with the high bit set, AC, and the second emits the
    // remaining 2 as 02.
    do
    {
        unsigned char b = n & 0x7F;
        n >>= 7;
        out += static_cast<char>(n ? (b | 0x80) : b);
    } while (n);
    out += text;
    out += '\x0B';
    return out;
}

// Frames hold zeros and control bytes that print badly in a failure message. Equal hex means equal
// bytes, so comparing this form loses nothing.
std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes)
    {
        // Without the cast a byte from 80 up could be a negative char, and the shift would give a
        // negative index into digits.
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

// A record with values at the ends of their types and some outside the ranges of play, such as a
// key count of -3. Encoding and decoding must keep them exactly; a test that loads it from disk
// must first put the expected record through ClampToRanges.
SavedDatas ExtremeRecord()
{
    SavedDatas d;
    d.lastApplicationLaunchTime = std::numeric_limits<std::uint32_t>::max();
    d.consecutiveDaysLaunches = 1;
    d.lastApplicationQuitTime = 4000000000u;
    d.firstApplicationLaunchTime = 1700000000u;
    d.sessionCount = std::numeric_limits<std::uint32_t>::max() - 1;
    d.noAds = true;
    d.subscribed = false;
    d.lifeTimeCollect = 12345;
    d.rateboxShown = std::numeric_limits<std::int32_t>::min();
    d.fakeRVRetryUsed = true;
    d.fakeRVclaimMultiplierUsed = true;
    // Mixes characters that JSON must escape with a zero byte and multi-byte UTF-8. The zero is
    // added as a counted string, because inside the literal it would end the text early.
    d.playerName =
        std::string("q\"b\\s/n\nt\tc\x01\x1F\x7F nul") + std::string(1, '\0') + "\xF0\x9F\x9A\xA4 \xC3\xA9";
    d.softCurrency = std::numeric_limits<std::uint64_t>::max();
    d.hardCurrency = 9007199254740993ull; // not representable as a double
    d.keyCount = -3;
    // The largest float below 1, which a writer with too few digits would turn into 1.
    d.levelGiftProgression = 0.99999994f;
    d.haveGotFirstChestSkin = true;
    d.lastDailyGiftDate = 86400;
    d.levelProgression = std::numeric_limits<std::int32_t>::max();
    d.postGameLevelDoneCount = -1;
    d.totalLevelDoneCount = 250;
    d.haveCompleteTutorial = true;
    // The entries {0, {}} and {} are not the same: the first owns nothing, the second is the
    // default record that owns item 0. Both must survive as they are.
    d.unlockableContentDataList = {
        {3, {0, 3, 7}}, {0, {}}, {-1, {std::numeric_limits<std::int32_t>::min()}}, {}};
    return d;
}

// ---------------------------------------------------------------------------------------------

TEST(SaveFileEncoding, StreamHeaderLengthAndEndRecord)
{
    const SavedDatas data = ExtremeRecord();
    const std::string text = EncodeSaveText(data);
    const std::string file = EncodeSaveFile(data);
    // Compared separately from the whole file, so that a wrong header shows up as readable hex.
    EXPECT_EQ(Hex(file.substr(0, 22)), Hex(kHeader));
    EXPECT_EQ(file, WrapText(text));
}

// The smallest record text is longer than 300 bytes, so the short boundaries are read, not written.
TEST(SaveFileEncoding, LengthPrefixGroupsOfSevenBits)
{
    const struct
    {
        // The lengths lie on both sides of 2^7 and 2^14 and at 2^21, where the prefix grows by a
        // byte: 16383 still fits FF 7F, and 16384 needs 80 80 01.
        std::size_t textLength;
        std::string prefix;
    } cases[] = {
        {127, "\x7F"},       {128, "\x80\x01"},       {300, "\xAC\x02"},
        {16383, "\xFF\x7F"}, {16384, "\x80\x80\x01"}, {2097152, std::string("\x80\x80\x80\x01")},
    };
    // With an empty name the text has its base length, and every 'x' then adds exactly one byte
    // because it needs no escape. That lets the loop reach any larger length exactly.
    SavedDatas probe;
    probe.playerName.clear();
    const std::size_t baseLength = EncodeSaveText(probe).size();
    for (const auto& c : cases)
    {
        // Two braces and spaces between them make valid JSON of exactly the wanted length, so
        // short prefixes can be read although the encoder cannot produce them.
        const std::string padded = "{" + std::string(c.textLength - 2, ' ') + "}";
        const SaveDecodeResult read = DecodeSaveFile(kHeader + c.prefix + padded + "\x0B");
        EXPECT_TRUE(read.ok) << c.textLength << ": " << read.error;
        if (c.textLength < baseLength)
        {
            continue;
        }
        SavedDatas data;
        data.playerName.assign(c.textLength - baseLength, 'x');
        const std::string file = EncodeSaveFile(data);
        ASSERT_EQ(EncodeSaveText(data).size(), c.textLength);
        EXPECT_EQ(Hex(file.substr(22, c.prefix.size())), Hex(c.prefix)) << c.textLength;
        // The text must start right behind the prefix; a surplus length byte would push the brace
        // along.
        EXPECT_EQ(file[22 + c.prefix.size()], '{') << c.textLength;
        const SaveDecodeResult back = DecodeSaveFile(file);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.data, data);
    }
}

TEST(SaveFileEncoding, CompactTextWithMembersInFieldOrder)
{
    SavedDatas data;
    data.unlockableContentDataList = {{1, {0, 1}}, {}};
    const std::string text = EncodeSaveText(data);
    // The default name contains no blanks either, so any white space found would be layout.
    EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos) << text;

    // The ordered variant keeps the members as they stand in the text; plain nlohmann::json would
    // sort them by name and hide a wrong order.
    const auto parsed = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : parsed.items())
    {
        keys.push_back(item.key());
    }
    // A new, renamed or moved member that is written by default must be entered here in its place,
    // since the comparison covers names, order and count.
    const std::vector<std::string> expected = {"lastApplicationLaunchTime",
                                               "consecutiveDaysLaunches",
                                               "lastApplicationQuitTime",
                                               "firstApplicationLaunchTime",
                                               "sessionCount",
                                               "noAds",
                                               "subscribed",
                                               "lifeTimeCollect",
                                               "rateboxShown",
                                               "fakeRVRetryUsed",
                                               "fakeRVclaimMultiplierUsed",
                                               "playerName",
                                               "softCurrency",
                                               "hardCurrency",
                                               "keyCount",
                                               "levelGiftProgression",
                                               "haveGotFirstChestSkin",
                                               "lastDailyGiftDate",
                                               "levelProgression",
                                               "postGameLevelDoneCount",
                                               "totalLevelDoneCount",
                                               "haveCompleteTutorial",
                                               "unlockableContentDataList"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(parsed["noAds"], false);
    EXPECT_EQ(parsed["playerName"], "PLAYER");
    // The pattern runs to the closing brackets of the text, so the list must also be the last
    // member. Its second entry shows the default record written out in full rather than left
    // empty.
    EXPECT_NE(
        text.find(
            R"("unlockableContentDataList":[{"currentUnlockableContentID":1,"unlockedContentList":[0,1]},)"
            R"({"currentUnlockableContentID":0,"unlockedContentList":[0]}]})"),
        std::string::npos)
        << text;
}

TEST(SaveFileEncoding, ExtremeRecordRoundTripsExactly)
{
    const SavedDatas data = ExtremeRecord();
    const std::string text = EncodeSaveText(data);
    // Both amounts must appear as plain integer digits. Passing through a double would change
    // them: 9007199254740993 is 2^53 + 1 and would become 9007199254740992.
    EXPECT_NE(text.find("\"softCurrency\":18446744073709551615,"), std::string::npos);
    EXPECT_NE(text.find("\"hardCurrency\":9007199254740993,"), std::string::npos);
    EXPECT_NE(text.find(R"("playerName":"q\"b\\s/n\nt\tc\u0001\u001f)"), std::string::npos) << text;

    const SaveDecodeResult back = DecodeSaveFile(EncodeSaveFile(data));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(back.data, data);
}

TEST(SaveFileEncoding, GaugeFloatReadsBackBitForBit)
{
    // Reading the decimal text as a double and then narrowing it rounds twice and can end on the
    // neighbouring float. The value is built from its bits, so that its literal plays no part.
    std::uint32_t doubleRoundingTrap = 0x15ae43fd; // 7.038531e-26f: its shortest form misses via double
    float trap = 0;
    std::memcpy(&trap, &doubleRoundingTrap, sizeof trap);
    // Covers zero, the smallest and largest values, subnormals such as 1e-40f, and numbers close
    // to 1. A float cannot hold 16777217, so that case is really 16777216.
    const float cases[] = {
        0.0f,     0.1f,        1.0f / 3.0f, 1e-7f, FLT_MIN, std::numeric_limits<float>::denorm_min(),
        1e-40f,   0.99999994f, 1.0f,        0.5f,  -0.25f,  FLT_MAX,
        -FLT_MAX, 16777217.0f, trap,        -trap};
    for (const float value : cases)
    {
        SavedDatas data;
        data.levelGiftProgression = value;
        const std::string text = EncodeSaveText(data);
        ASSERT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << text;
        const SaveDecodeResult back = DecodeSaveText(text);
        ASSERT_TRUE(back.ok) << back.error;
        // The bits are compared through memcpy, which leaves no room for a value that is merely
        // close.
        std::uint32_t want = 0, got = 0;
        std::memcpy(&want, &value, 4);
        std::memcpy(&got, &back.data.levelGiftProgression, 4);
        EXPECT_EQ(got, want) << text;
    }
    SavedDatas data;
    data.levelGiftProgression = 0.1f;
    // The shortest form that reads back is wanted: 0.1 and not the longer digits of the float's
    // exact value.
    EXPECT_NE(EncodeSaveText(data).find("\"levelGiftProgression\":0.1,"), std::string::npos);
}

// JSON has no form for infinity or NaN. Written as they are they would make the text unreadable,
// and the decoder would then reject the whole save because of one gauge.
TEST(SaveFileEncoding, NonFiniteGaugeIsWrittenAsZero)
{
    for (const float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()})
    {
        SavedDatas data;
        data.levelGiftProgression = value;
        const SaveDecodeResult back = DecodeSaveText(EncodeSaveText(data));
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.data.levelGiftProgression, 0.0f);
    }
}

// The decoder refuses a text with invalid UTF-8, so the encoder must repair the name or the save
// could not be read again. A valid beginning that is cut off counts once, so E2 82 gives one
// replacement; bytes that cannot form a sequence count one by one, so C0 AF gives two.
TEST(SaveFileEncoding, InvalidUtf8InNameBecomesReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const struct
    {
        // In the first row the name is split into two literals because the letter b would
        // otherwise be taken as a further digit of the hex escape.
        std::string name;
        std::string expected;
    } cases[] = {
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"cut\xE2\x82", "cut" + fffd},                   // truncated 3-byte sequence: one replacement
        {"\xC0\xAF", fffd + fffd},                       // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},            // UTF-16 surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"\x80", fffd},
        {"ok \xE2\x82\xAC \xF0\x9F\x98\x80", "ok \xE2\x82\xAC \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
    {
        SavedDatas data;
        data.playerName = c.name;
        const SaveDecodeResult back = DecodeSaveFile(EncodeSaveFile(data));
        ASSERT_TRUE(back.ok) << Hex(c.name) << ": " << back.error;
        EXPECT_EQ(Hex(back.data.playerName), Hex(c.expected)) << Hex(c.name);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(SaveFileDecoding, MembersAreMatchedByName)
{
    SaveDecodeResult r = DecodeSaveFile(WrapText(
        R"({ "unknownMember": {"deep": [1, 2]}, "softCurrency": 18446744073709551615, "levelProgression": 12,)"
        R"( "playerName": "Ann", "noAds": true, "levelGiftProgression": 1,)"
        R"( "unlockableContentDataList": [{"unlockedContentList": [0, 2]}, {"currentUnlockableContentID": 4}] })"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    SavedDatas expected;
    expected.softCurrency = std::numeric_limits<std::uint64_t>::max();
    expected.levelProgression = 12;
    expected.playerName = "Ann";
    expected.noAds = true;
    expected.levelGiftProgression = 1.0f;
    // A record fills its own gaps: the first entry lacks the equipped index and gets 0, the second
    // lacks the list and gets item 0.
    expected.unlockableContentDataList = {{0, {0, 2}}, {4, {0}}};
    EXPECT_EQ(r.data, expected); // keyCount and every other absent member at its default

    r = DecodeSaveText(R"({"playerName":""})");
    ASSERT_TRUE(r.ok);
    // Decoding leaves the empty name as stored; replacing it is the work of UpdateSaveDatas, so a
    // caller that only decodes must call this too.
    r.data.UpdateSaveDatas(1);
    EXPECT_EQ(r.data.playerName, "PLAYER");
}

TEST(SaveFileDecoding, WrongTypedMemberKeepsItsDefaultWithAWarning)
{
    const struct
    {
        // One JSON fragment with a fault, to be placed between two good members.
        std::string member;
        // The path that the warning must start with, down to the list index where the fault is
        // inside a list.
        std::string warned;
        // A plain function pointer is enough because the lambdas capture nothing.
        bool (*keptDefault)(const SavedDatas&);
    } cases[] = {
        {R"("keyCount":"5")", "keyCount", [](const SavedDatas& d) { return d.keyCount == 0; }},
        {R"("keyCount":2147483648)", "keyCount", [](const SavedDatas& d) { return d.keyCount == 0; }},
        {R"("keyCount":-2147483649)", "keyCount", [](const SavedDatas& d) { return d.keyCount == 0; }},
        {R"("sessionCount":-1)", "sessionCount", [](const SavedDatas& d) { return d.sessionCount == 0; }},
        {R"("sessionCount":1.5)", "sessionCount", [](const SavedDatas& d) { return d.sessionCount == 0; }},
        {R"("sessionCount":4294967296)", "sessionCount",
         [](const SavedDatas& d) { return d.sessionCount == 0; }},
        {R"("softCurrency":18446744073709551616)", "softCurrency",
         [](const SavedDatas& d) { return d.softCurrency == 0; }},
        {R"("hardCurrency":-5)", "hardCurrency", [](const SavedDatas& d) { return d.hardCurrency == 0; }},
        {R"("noAds":1)", "noAds", [](const SavedDatas& d) { return !d.noAds; }},
        {R"("playerName":null)", "playerName", [](const SavedDatas& d) { return d.playerName == "PLAYER"; }},
        {R"("levelGiftProgression":"0.5")", "levelGiftProgression",
         [](const SavedDatas& d) { return d.levelGiftProgression == 0.0f; }},
        {R"("levelGiftProgression":1e39)", "levelGiftProgression",
         [](const SavedDatas& d) { return d.levelGiftProgression == 0.0f; }},
        {R"("unlockableContentDataList":{"a":1})", "unlockableContentDataList",
         [](const SavedDatas& d) { return d.unlockableContentDataList.empty(); }},
        {R"("unlockableContentDataList":[{"currentUnlockableContentID":2},7])",
         "unlockableContentDataList[1]",
         [](const SavedDatas& d) {
             // The bad entry 7 becomes a default record instead of vanishing. Records belong to
             // their type by position, so dropping one would move those behind it to the wrong
             // type.
             return d.unlockableContentDataList == std::vector<UnlockableContentData>{{2, {0}}, {}};
         }},
        {R"("unlockableContentDataList":[{"currentUnlockableContentID":"x","unlockedContentList":[0,1]}])",
         "unlockableContentDataList[0].currentUnlockableContentID",
         [](const SavedDatas& d) {
             // Only the equipped index falls back to 0; the owned list beside it is kept.
             return d.unlockableContentDataList == std::vector<UnlockableContentData>{{0, {0, 1}}};
         }},
        // One bad index is dropped alone: the other owned items survive.
        {R"("unlockableContentDataList":[{"unlockedContentList":[0,"a",3,4294967296]}])",
         "unlockableContentDataList[0].unlockedContentList[1]",
         [](const SavedDatas& d) {
             // Owned indices have no meaning by position, so here the bad ones are removed: "a"
             // and 4294967296, which exceeds 32 bits, go, and 0 and 3 stay.
             return d.unlockableContentDataList == std::vector<UnlockableContentData>{{0, {0, 3}}};
         }},
    };
    for (const auto& c : cases)
    {
        // Good members stand before and after the bad one, so the checks below show that reading
        // neither stops at the fault nor loses what came earlier.
        const std::string text = R"({"levelProgression":7,)" + c.member + R"(,"totalLevelDoneCount":9})";
        const SaveDecodeResult r = DecodeSaveFile(WrapText(text));
        ASSERT_TRUE(r.ok) << text << ": " << r.error;
        EXPECT_TRUE(c.keptDefault(r.data)) << text;
        EXPECT_EQ(r.data.levelProgression, 7) << text;
        EXPECT_EQ(r.data.totalLevelDoneCount, 9) << text;
        ASSERT_FALSE(r.warnings.empty()) << text;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for a prefix. The colon keeps a longer path from matching a shorter one.
        EXPECT_EQ(r.warnings.front().rfind(c.warned + ":", 0), 0u) << r.warnings.front();
    }
}

// A value unlike the raw default of each member type.
void SetDistinct(bool& field)
{
    field = true;
}
void SetDistinct(float& field)
{
    // A sum of powers of two, so it is exact as a float.
    field = 0.625f;
}
void SetDistinct(std::string& field)
{
    field = "Zo\xC3\xA9";
}
void SetDistinct(std::vector<UnlockableContentData>& field)
{
    // The second entry has an empty list, so it also checks that nothing owned is not read back as
    // the default {0}.
    field = {{2, {0, 2}}, {0, {}}};
}
// Takes the integer members. For bool, float, string and the list the plain overloads above match
// just as well and win over a template.
template <typename Int> void SetDistinct(Int& field)
{
    // Close to the upper limit on purpose: for 64 bits this is 18446744073709551612, which a
    // detour through a double would change.
    field = static_cast<Int>(std::numeric_limits<Int>::max() - 3);
}

// Each member of the table alone: written under its name, read back into the same field, and a value of
// the wrong type under that name warns with the name and changes nothing else.
TEST(SaveFileMembers, EachMemberIsWrittenAndReadUnderItsOwnName)
{
    // Unpacks the member table and runs the checks on one member after another, so a member added
    // to the table is tested without further work here, provided SetDistinct has an overload for
    // its type. The inner lambda gives every member its own function to leave, so a failed ASSERT
    // skips the rest of that member only.
    std::apply(
        [](const auto&... member)
        {
            (
                [&]
                {
                    const std::string name(member.name);
                    SavedDatas data;
                    SetDistinct(data.*member.field);
                    // Guards the test itself: if the distinct value equalled the default, the
                    // round trip below would prove nothing.
                    ASSERT_NE(data, SavedDatas()) << name;
                    const std::string text = EncodeSaveText(data);
                    const nlohmann::json parsed = nlohmann::json::parse(text);
                    EXPECT_TRUE(parsed.contains(name)) << text;

                    const SaveDecodeResult back = DecodeSaveFile(EncodeSaveFile(data));
                    ASSERT_TRUE(back.ok) << name << ": " << back.error;
                    EXPECT_TRUE(back.warnings.empty()) << name;
                    EXPECT_EQ(back.data, data) << name;

                    // An object is the wrong type for every member of the table, so one text
                    // serves them all.
                    const SaveDecodeResult wrong = DecodeSaveText("{\"" + name + "\":{\"x\":1}}");
                    ASSERT_TRUE(wrong.ok) << name;
                    EXPECT_EQ(wrong.data, SavedDatas()) << name;
                    ASSERT_EQ(wrong.warnings.size(), 1u) << name;
                    EXPECT_EQ(wrong.warnings.front().rfind(name + ":", 0), 0u) << wrong.warnings.front();
                }(),
                ...);
        },
        kSavedDatasMembers);
}

// The pending payout and the chest room appear in the text only while they hold something, after the
// 23 members; they read back exactly, and a file without them reads as nothing pending.
TEST(SaveFileMembers, PendingPayoutAndChestRoomAreWrittenOnlyWhileSet)
{
    SavedDatas data;
    const std::string plain = EncodeSaveText(data);
    EXPECT_EQ(plain.find("pendingLevelCoins"), std::string::npos);
    EXPECT_EQ(plain.find("chestRoom"), std::string::npos);

    data.pendingLevelCoins = 137;
    ChestRoomSave room;
    room.remainingKeys = 1;
    room.usedKeys = 5;
    // A coin chest with no skin, both skin numbers at -1, and a skin chest without coins. The text
    // check below spells out the first one; the round trip covers both.
    room.chests = {{2, 50, -1, -1, false, true}, {1, 0, 2, 7, true, false}};
    data.chestRoom = room;
    const std::string text = EncodeSaveText(data);
    EXPECT_NE(
        text.find(R"(,"pendingLevelCoins":137,"chestRoom":{"remainingKeys":1,"usedKeys":5,"chests":[)"
                  R"({"rewardType":2,"coins":50,"skinType":-1,"skinIndex":-1,"best":false,"opened":true},)"),
        std::string::npos)
        << text;
    // The plain text without its closing brace must be the exact beginning of the longer text, so
    // setting the extra members disturbs nothing before them.
    EXPECT_EQ(text.rfind(plain.substr(0, plain.size() - 1), 0), 0u) << "the 23 members come first";

    const SaveDecodeResult back = DecodeSaveFile(EncodeSaveFile(data));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(back.data, data);

    // A string in place of a number and an array in place of an object: both members stay unset,
    // with one warning for each.
    const SaveDecodeResult wrong = DecodeSaveText(R"({"pendingLevelCoins":"lots","chestRoom":[1,2]})");
    ASSERT_TRUE(wrong.ok);
    EXPECT_EQ(wrong.data, SavedDatas());
    EXPECT_EQ(wrong.warnings.size(), 2u);
}

// The levels' best stars: written last and only once a level has some, so that a record without them
// is the text older versions wrote and read, and older readers, which skip members they do not know,
// find every member they know unchanged in front of it.
TEST(SaveFileMembers, LevelStarsAreWrittenLastOnlyWhileSetAndReadBackExactly)
{
    SavedDatas data;
    // Set so that an optional member is already present, which shows that the stars come even
    // after that one.
    data.pendingLevelCoins = 140;
    const std::string before = EncodeSaveText(data);
    EXPECT_EQ(before.find("levelStars"), std::string::npos);

    // Deliberately out of alphabetical order, as the list must be written and read in its own
    // order and not sorted.
    data.levelStars = {{"level_02", 3}, {"level_01", 1}};
    const std::string text = EncodeSaveText(data);
    EXPECT_EQ(text, before.substr(0, before.size() - 1) +
                        R"(,"levelStars":[{"level":"level_02","stars":3},{"level":"level_01","stars":1}]})");
    const SaveDecodeResult back = DecodeSaveFile(EncodeSaveFile(data));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_EQ(back.data, data);

    // A save from before the stars loads with none, everything else as stored.
    const SaveDecodeResult old = DecodeSaveText(R"({"keyCount":2,"totalLevelDoneCount":7})");
    ASSERT_TRUE(old.ok);
    EXPECT_TRUE(old.data.levelStars.empty());
    EXPECT_EQ(old.data.totalLevelDoneCount, 7);

    // A damaged entry is dropped alone; the others keep their stars. A list that is not one keeps none.
    const SaveDecodeResult damaged = DecodeSaveText(
        R"({"levelStars":[{"level":"level_01","stars":2},7,{"stars":3},{"level":"level_05","stars":"x"}]})");
    ASSERT_TRUE(damaged.ok);
    // Of the four entries two remain: 7 is not an object and {"stars":3} names no level, whereas
    // level_05 is known by its key and stays with 0 stars in place of the unreadable "x".
    EXPECT_EQ(damaged.data.levelStars, (std::vector<SavedLevelStars>{{"level_01", 2}, {"level_05", 0}}));
    EXPECT_EQ(damaged.warnings.size(), 2u);
    const SaveDecodeResult wrong = DecodeSaveText(R"({"levelStars":{"level_01":3}})");
    ASSERT_TRUE(wrong.ok);
    EXPECT_TRUE(wrong.data.levelStars.empty());
    EXPECT_EQ(wrong.warnings.size(), 1u);
}

// JSON does not separate whole numbers from fractions, so -4.0 and 1e3 are valid ways to write
// integers. What counts is whether the value is whole and fits the member; 1.5 is refused in the
// test of wrong types.
TEST(SaveFileDecoding, WholeNumbersInAnyJsonFormAreAccepted)
{
    const SaveDecodeResult r = DecodeSaveText(
        R"({"keyCount":-4.0,"sessionCount":1e3,"softCurrency":1.8446744073709550e19,"rateboxShown":-0})");
    ASSERT_TRUE(r.ok) << r.error;
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_EQ(r.data.keyCount, -4);
    EXPECT_EQ(r.data.sessionCount, 1000u);
    // The text has an exponent, so it is read as a double. Doubles of this size lie 2048 apart,
    // and the nearest to 18446744073709550000 is 2^64 - 2048, the number here.
    EXPECT_EQ(r.data.softCurrency, 18446744073709549568ull);
    EXPECT_EQ(r.data.rateboxShown, 0);
}

TEST(SaveFileDecoding, DamagedInputsFailCleanly)
{
    const std::string good = EncodeSaveFile(ExtremeRecord());
    // The standard fixes the output of mt19937 for a given seed, so the noise is the same in every
    // run.
    std::mt19937 random(1234);
    std::string noise(2000, '\0');
    for (char& c : noise)
    {
        c = static_cast<char>(random());
    }
    // Each variant differs from the good file in a single byte, so the error can only come from
    // that byte.
    std::string rootNotString = good;
    rootNotString[17] = '\x11';
    std::string wrongEnd = good;
    wrongEnd.back() = '\x0C';
    const std::string text = EncodeSaveText(ExtremeRecord());

    // The length rows go through separate checks. A fifth group of 40 adds 64 * 2^28 = 2^34 and
    // breaks the limit of 31 bits, while 2^31 - 1 is within it and is then refused because the
    // buffer is shorter. The 100000 brackets would exhaust the stack of a parser that recurses for
    // each level, so the depth has to be limited before that.
    const struct
    {
        const char* name;
        std::string bytes;
        // A part of the expected message, so that a case cannot pass by failing for some other
        // reason.
        const char* error;
    } cases[] = {
        {"random bytes", noise, "header"},
        {"empty file", "", "shorter"},
        {"header only", kHeader, "cut off"},
        {"bad header id", std::string(good).replace(5, 1, "\xFE"), "header"},
        {"root is not a string", rootNotString, "not a string"},
        {"bad object id", std::string(good).replace(18, 1, "\x02"), "header"},
        {"length claims 2^34", kHeader + std::string("\x80\x80\x80\x80\x40", 5) + "{}\x0B", "31 bits"},
        {"length of six groups", kHeader + std::string("\x80\x80\x80\x80\x81\x01", 6) + "{}\x0B", "31 bits"},
        {"length 2^31-1, few bytes", kHeader + std::string("\xFF\xFF\xFF\xFF\x07", 5) + "{}\x0B", "exceeds"},
        {"length beyond the buffer", kHeader + std::string("\x05", 1) + "{}\x0B", "exceeds"},
        {"no end record", kHeader + std::string("\x02", 1) + "{}", "missing"},
        {"wrong end record", wrongEnd, "record type 12"},
        {"garbage after end", good + "x", "follow"},
        {"JSON array", WrapText("[1,2]"), "not an object"},
        {"JSON string", WrapText("\"abc\""), "not an object"},
        {"JSON number", WrapText("3"), "not an object"},
        {"not JSON", WrapText("{\"keyCount\":}"), "cannot be read"},
        {"two JSON values", WrapText("{}{}"), "cannot be read"},
        {"empty text", WrapText(""), "cannot be read"},
        {"invalid UTF-8 in a string", WrapText("{\"playerName\":\"\xFF\"}"), "cannot be read"},
        {"lone surrogate escape", WrapText(R"({"playerName":"\ud800"})"), "cannot be read"},
        {"deep nesting", WrapText("{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "deeper"},
        {"text cut short", WrapText(text.substr(0, text.size() - 1)), "cannot be read"},
    };
    for (const auto& c : cases)
    {
        const SaveDecodeResult r = DecodeSaveFile(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        // A failed decode must hand back plain defaults and nothing half read, even when the fault
        // is at the very end of a good file.
        EXPECT_EQ(r.data, SavedDatas{}) << c.name;
    }
}

TEST(SaveFileDecoding, EveryTruncationFailsCleanly)
{
    SavedDatas data = ExtremeRecord();
    data.playerName.assign(150, 'n'); // a two-byte length prefix
    const std::string good = EncodeSaveFile(data);
    ASSERT_TRUE(DecodeSaveFile(good).ok);
    // Stops one byte short of the full file, so the cuts fall in the header, in the length, all
    // through the text and just before the end record.
    for (std::size_t length = 0; length < good.size(); ++length)
    {
        const SaveDecodeResult r = DecodeSaveFile(std::string_view(good).substr(0, length));
        EXPECT_FALSE(r.ok) << length;
        EXPECT_FALSE(r.error.empty()) << length;
    }
}

TEST(SaveFileDecoding, NestingLimitCountsOnlyStructure)
{
    const auto nested = [](int depth)
    {
        // The outer object is the first level, so depth 3 gives {"a":[[]]} with two arrays inside.
        const auto inner = static_cast<std::size_t>(depth - 1);
        return "{\"a\":" + std::string(inner, '[') + std::string(inner, ']') + "}";
    };
    EXPECT_TRUE(DecodeSaveText(nested(kMaxSaveJsonDepth)).ok);
    EXPECT_FALSE(DecodeSaveText(nested(kMaxSaveJsonDepth + 1)).ok);

    // Brackets inside strings, escaped quotes included, are text.
    const std::string name = "\\\"" + std::string(200, '[') + "{";
    const SaveDecodeResult r = DecodeSaveText("{\"playerName\":\"" + name + "\"}");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.playerName, "\"" + std::string(200, '[') + "{");
}

// ---------------------------------------------------------------------------------------------

class SaveFileLoading : public ::testing::Test
{
protected:
    // Echoing is off because these tests provoke warnings on purpose, and the tail is emptied so
    // that LogMentions finds only lines of the current test. The test's name and a random number
    // keep folders apart when several runs share the temporary directory.
    void SetUp() override
    {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearTail();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("orvane_save_" + std::string(info->name()) + "_" +
                                                std::to_string(std::random_device{}()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_path = (m_folder / "product.sav").string();
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
        // The echo setting belongs to the log and not to this fixture, so it is put back for tests
        // that run later.
        Engine::Log::SetEchoToStderr(true);
    }

    void WriteRaw(const std::string& path, const std::string& bytes)
    {
        // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
        // statement, so the file is complete before the loader opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with expected
    // contents fails rather than stops.
    std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Looks at warnings only; the same words logged at another level do not count.
    bool LogMentions(const std::string& what)
    {
        for (const Engine::LogLine& line : Engine::Log::Tail())
        {
            if (line.level == Engine::LogLevel::Warning && line.text.find(what) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
    // Listing the whole folder also reveals leftovers such as a temporary file. Directory
    // iteration has no fixed order, so the names are sorted for comparison.
    std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
    std::string m_path;
};

TEST_F(SaveFileLoading, FirstLaunchUsesNormalisedDefaultsAndWritesNothing)
{
    const SaveFileLoad load = LoadSaveFile(m_path, 3);
    EXPECT_FALSE(load.fileExisted);
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.data.playerName, "PLAYER");
    EXPECT_EQ(load.data.softCurrency, 0u);
    EXPECT_EQ(load.data.hardCurrency, 0u);
    // The second argument of the load is the number of types: 3 gives three records, each wearing
    // and owning item 0.
    EXPECT_EQ(load.data.unlockableContentDataList, std::vector<UnlockableContentData>(3, {0, {0}}));
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SaveFileLoading, DamagedFileIsMovedAsideOverAnOlderOne)
{
    // The save in front of the added bytes is complete and readable, yet the file counts as
    // damaged: nothing may follow the end record.
    const std::string damaged = EncodeSaveFile(ExtremeRecord()) + "junk";
    WriteRaw(m_path, damaged);
    WriteRaw(m_path + ".damaged", "older damage");

    const SaveFileLoad load = LoadSaveFile(m_path, 3);
    EXPECT_TRUE(load.fileExisted);
    EXPECT_TRUE(load.damaged);
    EXPECT_NE(load.error.find("follow"), std::string::npos) << load.error;
    SavedDatas defaults;
    defaults.UpdateSaveDatas(3);
    EXPECT_EQ(load.data, defaults);
    // Only the moved file is left, so no save with defaults is written in its place. Its contents,
    // checked next, show that the newer damage replaces the older.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"product.sav.damaged"});
    EXPECT_EQ(ReadRaw(m_path + ".damaged"), damaged);
    EXPECT_TRUE(LogMentions(m_path));
}

// What is not a file at the save's path is neither read (a pipe would wait for ever) nor moved aside as a
// damaged save: it stays, and the defaults are played.
TEST_F(SaveFileLoading, WhatIsNotAFileIsLeftWhereItIs)
{
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to nothing", [](const std::string& path) { fs::create_symlink(path + ".gone", path); }},
    };
    for (const auto& [name, make] : cases)
    {
        fs::remove_all(m_path);
        make(m_path);
        const SaveFileLoad load = LoadSaveFile(m_path, 2);
        EXPECT_FALSE(load.damaged) << name;
        EXPECT_EQ(load.data.playerName, "PLAYER") << name;
        // symlink_status looks at the link itself. Following it, as exists does, would report the
        // link to nothing as absent although it is still there.
        EXPECT_TRUE(fs::symlink_status(m_path).type() != fs::file_type::not_found) << name;
        EXPECT_FALSE(fs::exists(m_path + ".damaged")) << name;
        fs::remove_all(m_path);
    }
}

TEST_F(SaveFileLoading, OversizedFileIsDamaged)
{
    WriteRaw(m_path, EncodeSaveFile(SavedDatas{}));
    // One byte over the limit, so this sits directly at the boundary. The file starts as a good
    // save, and growing it appends zeros.
    fs::resize_file(m_path, kMaxSaveFileBytes + 1); // sparse: costs no disk
    const SaveFileLoad load = LoadSaveFile(m_path, 1);
    EXPECT_TRUE(load.damaged);
    EXPECT_FALSE(fs::exists(m_path));
    EXPECT_TRUE(fs::exists(m_path + ".damaged"));
}

TEST_F(SaveFileLoading, GoodFileIsRewrittenCompactAndNormalised)
{
    const std::string original = WrapText(
        R"({ "keyCount": 5, "extra": true, "playerName": "", "unlockableContentDataList": [ {"unlockedContentList": []} ] })");
    WriteRaw(m_path, original);

    // Two types are asked for, but the file has one record with an empty list. That record gets
    // item 0 back and a second one is added.
    const SaveFileLoad load = LoadSaveFile(m_path, 2);
    EXPECT_TRUE(load.fileExisted);
    EXPECT_FALSE(load.damaged);
    EXPECT_FALSE(load.writeBackFailed);
    EXPECT_EQ(load.data.keyCount, 3); // brought back into range before the rewrite
    EXPECT_EQ(load.data.playerName, "PLAYER");
    EXPECT_EQ(load.data.unlockableContentDataList, std::vector<UnlockableContentData>(2, {0, {0}}));

    const std::string rewritten = ReadRaw(m_path);
    // The expected file is built by decoding and ClampToRanges alone. UpdateSaveDatas is left out,
    // so the test ties the bytes on disk to the clamped record, while the checks above cover the
    // filled-in one in memory.
    SavedDatas expected = DecodeSaveFile(original).data;
    expected.ClampToRanges({});
    EXPECT_EQ(rewritten, EncodeSaveFile(expected));
    // Nothing else may remain in the folder, neither a temporary file nor a ".damaged" copy.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"product.sav"});
}

TEST_F(SaveFileLoading, WrongTypedMemberIsLoggedAndTheRestLoads)
{
    WriteRaw(m_path, WrapText(R"({"keyCount":"many","softCurrency":40})"));
    const SaveFileLoad load = LoadSaveFile(m_path, 1);
    // A single bad member does not make the file damaged: the coins load, the keys fall back to 0,
    // and the problem is reported both in the result and in the log.
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.data.softCurrency, 40u);
    EXPECT_EQ(load.data.keyCount, 0);
    ASSERT_EQ(load.warnings.size(), 1u);
    EXPECT_TRUE(LogMentions("keyCount"));
}

TEST_F(SaveFileLoading, FailedWriteBackKeepsTheDataAndTheFile)
{
    const SavedDatas stored = ExtremeRecord();
    const std::string bytes = EncodeSaveFile(stored);
    WriteRaw(m_path, bytes);
    // A folder takes the name of the temporary file. The save itself can still be read, so only
    // the writing half of the load fails.
    fs::create_directory(m_path + ".tmp"); // the atomic write cannot create its temporary file

    const SaveFileLoad load = LoadSaveFile(m_path, 0);
    EXPECT_FALSE(load.damaged);
    EXPECT_TRUE(load.writeBackFailed);
    EXPECT_FALSE(load.error.empty());
    SavedDatas expected = stored;
    // In memory the record is still brought into range and filled up, although that could not be
    // stored.
    expected.ClampToRanges({});
    expected.UpdateSaveDatas(0);
    EXPECT_EQ(load.data, expected);
    // The file keeps its original bytes, with the values not yet in range, so a later load starts
    // from the same data.
    EXPECT_EQ(ReadRaw(m_path), bytes);
    EXPECT_FALSE(fs::exists(m_path + ".damaged"));
    EXPECT_TRUE(LogMentions(m_path));
}

TEST_F(SaveFileLoading, WriteThenLoadAndAFailedWriteLeavesThePreviousFile)
{
    SavedDatas data = ExtremeRecord();
    data.ClampToRanges({}); // what a load keeps of it
    data.UpdateSaveDatas(3);
    std::string error;
    ASSERT_TRUE(WriteSaveFile(m_path, data, &error)) << error;
    // The record is already in range and complete, so loading must return it unchanged: applying
    // both steps a second time has no effect.
    EXPECT_EQ(LoadSaveFile(m_path, 3).data, data);

    // Created only after the load above, because a load writes the file back and needs the
    // temporary name for that.
    fs::create_directory(m_path + ".tmp");
    SavedDatas changed = data;
    changed.keyCount = 99;
    EXPECT_FALSE(WriteSaveFile(m_path, changed, &error));
    EXPECT_FALSE(error.empty());
    // Decodes the raw file instead of loading it, so that clamping cannot hide a change: the 99
    // must not have reached the disk.
    EXPECT_EQ(DecodeSaveFile(ReadRaw(m_path)).data, data);
}

} // namespace
} // namespace Orvane
