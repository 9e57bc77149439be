/*
 * Packs clips into one checksummed string of bytes and takes them out again, or yields nothing
 * when a single check fails. The encoder appends fields through Put and PutText, and the decoder
 * takes them through Cursor in the same order: magic, version, byte order, sample rate, stamp,
 * clip count, clips, checksum. The checksum is compared before any length is believed, and the
 * lengths are still bounded after that. A change to one side needs the same change to the other
 * and a new kFormatVersion.
 */
#include "engine/audio/SoundBankFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Engine
{
namespace
{
// Eight characters without a terminating zero, so sizeof is exactly what is written and compared.
constexpr char kMagic[8] = {'S', 'N', 'D', 'B', 'A', 'N', 'K', '\n'};
/// Raised whenever the layout below changes.
constexpr std::uint32_t kFormatVersion = 1;
/// Written in the machine's order: a file from a machine of the other order reads as foreign.
constexpr std::uint32_t kByteOrder = 0x01020304u;
/// Bounds that no real bank comes near, so that a damaged length never asks for a huge allocation.
constexpr std::uint32_t kMaxClips = 4096;
// One name over this limit makes the whole file read as nothing, not just its clip.
constexpr std::uint32_t kMaxNameBytes = 256;
constexpr std::uint32_t kMaxStampBytes = 1024;

/// FNV-1a over 8-byte words (then the odd bytes): a megabyte of samples hashes in a fraction of a
/// millisecond.
std::uint64_t Checksum(std::string_view bytes)
{
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t))
    {
        std::uint64_t word = 0;
        // Copied rather than read through a cast pointer, since the text may start at an address
        // not aligned for a word.
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < bytes.size(); ++at)
    {
        // Through unsigned char, or a byte such as 0xFF could be sign-extended and change all the
        // high bits of the hash.
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    }
    return hash;
}

// Appends the value's bytes in the machine's own order, so T must be trivially copyable and of the
// same width in the matching Take.
template <class T> void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void PutText(std::string& out, std::string_view text)
{
    Put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

/// Reads forward through the bytes; every read checks that the bytes are there.
class Cursor
{
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}
    template <class T> std::optional<T> Take()
    {
        // m_at never passes the size, so this subtraction cannot wrap; testing m_at plus a huge
        // count instead could.
        if (m_bytes.size() - m_at < sizeof(T))
        {
            return std::nullopt;
        }
        T value;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    std::optional<std::string_view> TakeBytes(std::size_t count)
    {
        if (m_bytes.size() - m_at < count)
        {
            return std::nullopt;
        }
        const std::string_view taken = m_bytes.substr(m_at, count);
        m_at += count;
        return taken;
    }
    std::optional<std::string_view> TakeText(std::uint32_t maxBytes)
    {
        const std::optional<std::uint32_t> length = Take<std::uint32_t>();
        if (!length || *length > maxBytes)
        {
            return std::nullopt;
        }
        return TakeBytes(*length);
    }
    std::size_t left() const { return m_bytes.size() - m_at; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};
} // namespace

std::string EncodeSoundBankFile(std::string_view stamp, const std::vector<KeptClip>& clips)
{
    // An upper estimate, so that appending never reallocates: the fixed fields take 36 bytes of
    // the 64, and each clip's two lengths and sample count take 16 of the 24.
    std::size_t size = 64 + stamp.size();
    for (const auto& [key, clip] : clips)
    {
        size += 24 + key.size() + clip->name().size() + clip->sampleCount() * sizeof(float);
    }
    std::string out;
    out.reserve(size);
    out.append(kMagic, sizeof kMagic);
    Put(out, kFormatVersion);
    Put(out, kByteOrder);
    Put(out, static_cast<std::uint32_t>(AudioClip::kSampleRate));
    PutText(out, stamp);
    Put(out, static_cast<std::uint32_t>(clips.size()));
    for (const auto& [key, clip] : clips)
    {
        PutText(out, key);
        PutText(out, clip->name());
        Put(out, static_cast<std::uint64_t>(clip->sampleCount()));
        out.append(reinterpret_cast<const char*>(clip->samples().data()),
                   clip->sampleCount() * sizeof(float));
    }
    // The argument is computed before Put appends, so the checksum covers everything in front of
    // it, the magic included.
    Put(out, Checksum(out));
    return out;
}

std::vector<KeptClip> DecodeSoundBankFile(std::string_view bytes, std::string_view stamp,
                                          const std::vector<std::string>& names)
{
    // At least 16 bytes are needed; testing this first keeps memcmp within the bytes and the
    // length of the body from wrapping.
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    {
        return {};
    }
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(std::uint64_t));
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
    if (checksum != Checksum(body))
    {
        return {};
    }
    Cursor cursor(body.substr(sizeof kMagic));
    // The operands run left to right, which is what reads the fields in file order. A field that
    // is cut short comes back as nullopt, which equals no value, so it is refused like a wrong
    // one.
    if (cursor.Take<std::uint32_t>() != kFormatVersion || cursor.Take<std::uint32_t>() != kByteOrder ||
        cursor.Take<std::uint32_t>() != static_cast<std::uint32_t>(AudioClip::kSampleRate) ||
        cursor.TakeText(kMaxStampBytes) != stamp)
    {
        return {};
    }
    const std::optional<std::uint32_t> count = cursor.Take<std::uint32_t>();
    // Each name can match once, so more clips than names can never be valid; this also bounds the
    // reserve below.
    if (!count || *count > kMaxClips || *count > names.size())
    {
        return {};
    }
    std::vector<KeptClip> clips;
    clips.reserve(*count);
    std::size_t next = 0; // in `names`: where the next clip's name may be found
    for (std::uint32_t i = 0; i < *count; ++i)
    {
        const std::optional<std::string_view> name = cursor.TakeText(kMaxNameBytes);
        const std::optional<std::string_view> clipName = cursor.TakeText(kMaxNameBytes);
        const std::optional<std::uint64_t> samples = cursor.Take<std::uint64_t>();
        // Dividing what is left avoids the overflow that multiplying a huge count would bring, and
        // refuses it before the vector is allocated: with 10 bytes left, at most 2 samples pass.
        if (!name || !clipName || !samples || *samples > cursor.left() / sizeof(float))
        {
            return {};
        }
        // The search only moves forward. With names A, B, C and clips A, C it skips B and ends at
        // 3; a B after the C would find nothing.
        while (next < names.size() && names[next] != *name)
        {
            ++next;
        }
        if (next == names.size())
        {
            return {}; // a clip the bank does not have, twice, or out of order
        }
        const std::string& expected = names[next++];
        std::vector<float> data(static_cast<std::size_t>(*samples));
        // Cannot come back empty: the sample count was checked against the same remaining bytes
        // above.
        const std::optional<std::string_view> raw = cursor.TakeBytes(data.size() * sizeof(float));
        if (!data.empty())
        {
            std::memcpy(data.data(), raw->data(), raw->size());
        }
        // A matching checksum only shows that the bytes are as written, so a NaN or infinity
        // stored by the writer is still caught here.
        for (const float sample : data)
        {
            if (!std::isfinite(sample))
            {
                return {};
            }
        }
        clips.emplace_back(expected, AudioClip::Make(std::string(*clipName), std::move(data)));
    }
    // Bytes after the last clip mean that the count and the content disagree.
    if (cursor.left() != 0)
    {
        return {};
    }
    return clips;
}

} // namespace Engine
