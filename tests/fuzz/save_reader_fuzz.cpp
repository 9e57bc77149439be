// libFuzzer target for the save file reader. Feeds the input both as a whole file and as a bare JSON
// text (the stream header is a hurdle the fuzzer would otherwise spend most of its time on), and checks
// that whatever decodes is written back in a form that decodes to the very same record.
//
//   cp -r tests/fuzz/corpus/save_reader build/fuzz/corpus/     # a scratch copy: finds are written there
//   build/fuzz/tests/fuzz/save_reader_fuzz build/fuzz/corpus/save_reader -dict=tests/fuzz/save_reader.dict

#include "game/data/SaveFileCodec.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
void CheckRoundTrip(const Orvane::SaveDecodeResult& decoded, const char* path)
{
    if (!decoded.ok)
    {
        if (decoded.error.empty() || !(decoded.data == Orvane::SavedDatas{}))
        {
            std::fprintf(stderr, "%s: a failure must come with a reason and the defaults\n", path);
            std::abort();
        }
        return;
    }
    Orvane::SavedDatas record = decoded.data;
    for (int pass = 0; pass < 2; ++pass)
    {
        const Orvane::SaveDecodeResult again = Orvane::DecodeSaveFile(Orvane::EncodeSaveFile(record));
        if (!again.ok || !again.warnings.empty() || !(again.data == record))
        {
            std::fprintf(stderr, "%s pass %d: re-encoded record does not read back: %s\n", path, pass,
                         again.error.c_str());
            std::abort();
        }
        // The normalised record is what the game writes later; it must survive the same trip.
        record.UpdateSaveDatas(3);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(Orvane::DecodeSaveFile(bytes), "file");
    CheckRoundTrip(Orvane::DecodeSaveText(bytes), "text");
    return 0;
}
