/*
 * Finds the running program's GNU build id by walking the note segments of its loaded image and
 * keeps it as hex text for later calls; off Linux, or without such a note, the text is empty.
 */
#include "engine/platform/BuildStamp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace Engine
{
namespace
{
#if defined(__linux__)
/// The GNU build-id note of the first object dl_iterate_phdr reports: the program itself.
int ReadBuildId(dl_phdr_info* info, std::size_t, void* data)
{
    auto* out = static_cast<std::string*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE)
        {
            continue;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end)
        {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            // Name and descriptor are each padded to a multiple of 4: a 5-byte name takes 8 bytes.
            const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
            // Must precede any read of name or desc; an overrunning note ends this segment only,
            // and later headers are still tried.
            if (next > end)
            {
                break;
            }
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
            {
                static constexpr char kHex[] = "0123456789abcdef";
                for (ElfW(Word) k = 0; k < note.n_descsz; ++k)
                {
                    // High half first: byte 0xa7 becomes "a7".
                    out->push_back(kHex[desc[k] >> 4]);
                    out->push_back(kHex[desc[k] & 15]);
                }
                // Nonzero stops dl_iterate_phdr.
                return 1;
            }
            at = next;
        }
    }
    return 1; // only the program itself counts, never a library's id
}
#endif

std::string ReadStamp()
{
    std::string stamp;
#if defined(__linux__)
    dl_iterate_phdr(&ReadBuildId, &stamp);
#endif
    return stamp;
}
} // namespace

const std::string& ProgramBuildStamp()
{
    // Initialised once, even when several threads make the first call together.
    static const std::string stamp = ReadStamp();
    return stamp;
}

} // namespace Engine
