// Writes the seed files of the save reader's fuzz corpus into the folder given as argument:
//   ./save_seed_maker tests/fuzz/corpus/save_reader

#include "game/data/SaveFileCodec.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
bool WriteSeed(const std::string& folder, const char* name, const Orvane::SavedDatas& data)
{
    std::string error;
    // The codec fills in the error text on failure; it is printed here, so main only needs the
    // result.
    if (!Orvane::WriteSaveFile(folder + "/" + name, data, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    Orvane::SavedDatas first;
    first.UpdateSaveDatas(3);

    Orvane::SavedDatas played = first;
    played.lastApplicationLaunchTime = 1718000000u;
    played.firstApplicationLaunchTime = 1717000000u;
    played.sessionCount = 42;
    played.noAds = true;
    // Mixes two-byte and four-byte UTF-8 characters with quotes and a line break, which JSON text
    // has to escape.
    played.playerName = "Ren\xC3\xA9 \"the\" captain\n\xF0\x9F\x9A\xA4";
    // The largest 64-bit value cannot be held exactly by a double, so a reader that goes through
    // one would change it.
    played.softCurrency = std::numeric_limits<std::uint64_t>::max();
    played.keyCount = 2;
    played.levelGiftProgression = 0.35f;
    played.levelProgression = 17;
    played.totalLevelDoneCount = 120;
    played.unlockableContentDataList = {{3, {0, 3, 1}}, {0, {0}}, {2, {0, 2}}, {1, {0, 1}}};

    Orvane::SavedDatas extremes = played;
    extremes.rateboxShown = std::numeric_limits<std::int32_t>::min();
    extremes.sessionCount = std::numeric_limits<std::uint32_t>::max();
    extremes.levelGiftProgression = 1e-7f;
    // Two hundred opening brackets inside a string are plain text and must not count as nested
    // arrays.
    extremes.playerName.assign(200, '[');

    // The && chain stops at the first seed that cannot be written, and the program then exits with
    // 1.
    const bool ok = WriteSeed(folder, "first_launch.sav", first) && WriteSeed(folder, "played.sav", played) &&
                    WriteSeed(folder, "extremes.sav", extremes);
    return ok ? 0 : 1;
}
