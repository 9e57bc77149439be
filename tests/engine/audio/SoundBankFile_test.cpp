/*
 * Encodes clips to bytes and decodes them again in memory, then hands the decoder bytes, stamps
 * and name lists that do not fit together. The decoder answers with the clips in file order, or
 * with an empty vector when something is wrong: it never hands back the good part of a bad file. A
 * clip's key must be among the bank's names, and the keys must follow the bank's order, though
 * names may be left out.
 */
#include "engine/audio/SoundBankFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// The key is the name in the bank, while the second argument is the clip's own name; the two may
// differ.
KeptClip Clip(const char* key, const char* name, std::vector<float> samples)
{
    return {key, AudioClip::Make(name, std::move(samples))};
}

const std::vector<std::string> kNames = {"Bell", "Horn", "Drum"};
} // namespace

TEST(SoundBankFileTest, ClipsComeBackAsWrittenAllOrSomeInTheBanksOrder)
{
    // Bell's key differs from its clip's name, so both must be stored, and Horn has no samples, so
    // an empty clip must survive the trip.
    const std::vector<KeptClip> all = {Clip("Bell", "bell-clip", {0.5f, -0.25f, 1.0f}),
                                       Clip("Horn", "Horn", {}), Clip("Drum", "Drum", {-1.0f, 0.125f})};
    const std::vector<std::vector<KeptClip>> cases = {all, {all[0], all[2]}, {all[2]}};
    for (const std::vector<KeptClip>& clips : cases)
    {
        SCOPED_TRACE(clips.size());
        const std::vector<KeptClip> read =
            DecodeSoundBankFile(EncodeSoundBankFile("build-1", clips), "build-1", kNames);
        // Stops the test on a wrong count, since the loop below indexes the decoded clips by the
        // number written.
        ASSERT_EQ(read.size(), clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i)
        {
            EXPECT_EQ(read[i].first, clips[i].first);
            EXPECT_EQ(read[i].second->name(), clips[i].second->name());
            EXPECT_EQ(read[i].second->samples(), clips[i].second->samples());
        }
    }
}

TEST(SoundBankFileTest, ADamagedCutForeignOrStaleFileReadsAsNothing)
{
    const std::vector<KeptClip> clips = {Clip("Bell", "Bell", std::vector<float>(64, 0.5f)),
                                         Clip("Drum", "Drum", std::vector<float>(32, -0.5f))};
    const std::string good = EncodeSoundBankFile("build-1", clips);
    // Shows that the unchanged bytes decode, so a refusal below comes from what its row changed.
    ASSERT_EQ(DecodeSoundBankFile(good, "build-1", kNames).size(), 2u);

    std::string flipped = good;
    // The size stays the same and the altered float is still finite, so neither a length check nor
    // a number check would notice; the contents themselves must be verified.
    flipped[good.size() / 2] ^= 0x10; // one bit of a sample
    std::string headerFlipped = good;
    headerFlipped[9] ^= 0x01; // the format version
    std::string longer = good;
    longer.push_back('\0');
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string stamp;
        std::vector<std::string> names;
    };
    // The rows with a repeated clip and with a non-number come from the encoder, not from altered
    // bytes, so the decoder has to refuse them for what they hold.
    const Case cases[] = {
        {"empty", "", "build-1", kNames},
        {"cut by a byte", good.substr(0, good.size() - 1), "build-1", kNames},
        {"cut in half", good.substr(0, good.size() / 2), "build-1", kNames},
        {"a byte more", longer, "build-1", kNames},
        {"a flipped sample bit", flipped, "build-1", kNames},
        {"a flipped header bit", headerFlipped, "build-1", kNames},
        {"another build's", good, "build-2", kNames},
        {"clips in another order than the bank's", good, "build-1", {"Drum", "Bell"}},
        {"a clip the bank no longer has", good, "build-1", {"Bell", "Horn"}},
        {"the same clip twice", EncodeSoundBankFile("build-1", {clips[0], clips[0]}), "build-1", kNames},
        {"a sample that is not a number", EncodeSoundBankFile("build-1", {Clip("Bell", "Bell", {0.1f, nan})}),
         "build-1", kNames},
        {"text", std::string(200, 'x'), "build-1", kNames},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(DecodeSoundBankFile(c.bytes, c.stamp, c.names).empty()) << c.what;
    }
}

TEST(SoundBankFileTest, EveryCutOfAFileIsRefusedWithoutReadingPastIt)
{
    // Each prefix of a real file (under the address sanitizer this also shows no read beyond it).
    const std::string good = EncodeSoundBankFile("b", {Clip("Bell", "Bell", {0.5f, 0.25f})});
    // Stops one byte short of the full size, because the whole file would decode.
    for (std::size_t length = 0; length < good.size(); ++length)
    {
        // A string of its own, so that a read past the cut does not quietly land in the remaining
        // bytes of the full file.
        const std::string cut = good.substr(0, length);
        EXPECT_TRUE(DecodeSoundBankFile(cut, "b", kNames).empty()) << length;
    }
}
