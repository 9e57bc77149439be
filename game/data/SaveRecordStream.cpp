/*
 * Wraps a text in a fixed binary envelope and unwraps it again, with no state kept between calls.
 * Writing appends header, length, text and end byte in that order; reading moves one position
 * through the same order and stops at the first mismatch with a reason. Both directions use the
 * same header array, so changing a byte there makes files already written unreadable.
 */
#include "game/data/SaveRecordStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Orvane
{
namespace
{
// Serialisation header (record 0: root id 1, header id -1, version 1.0), then record 6 (a string) with
// object id 1. Everything up to the text's length prefix is fixed.
constexpr std::array<unsigned char, 22> kStreamHeader = {
    0x00,                   // serialisation header
    0x01, 0x00, 0x00, 0x00, // root id 1
    0xFF, 0xFF, 0xFF, 0xFF, // header id -1
    0x01, 0x00, 0x00, 0x00, // major version 1
    0x00, 0x00, 0x00, 0x00, // minor version 0
    0x06,                   // object string
    0x01, 0x00, 0x00, 0x00, // object id 1
};
// Index of the 0x06 byte: 1 + 4 * 4 = 17 bytes come before it. It is compared separately so that a
// different root record gets its own message.
constexpr std::size_t kRootRecordTypeOffset = 17;
constexpr unsigned char kMessageEndRecord = 0x0B;
constexpr int kMaxLengthPrefixBytes = 5;

bool Fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}
} // namespace

std::string FrameSaveText(std::string_view text)
{
    std::string out(reinterpret_cast<const char*>(kStreamHeader.data()), kStreamHeader.size());
    out.reserve(kStreamHeader.size() + kMaxLengthPrefixBytes + text.size() + 1);
    std::uint64_t length = text.size();
    // The body runs at least once, so an empty text still gets its one length byte, 0x00. A length
    // of 300 gives 0xAC (44 plus the high bit), then 0x02.
    do
    {
        unsigned char group = length & 0x7F;
        length >>= 7;
        if (length != 0)
        {
            group |= 0x80;
        }
        out += static_cast<char>(group);
    } while (length != 0);
    out += text;
    out += static_cast<char>(kMessageEndRecord);
    return out;
}

bool UnframeSaveText(std::string_view bytes, std::string_view& text, std::string& error)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The header loops below index without bounds checks and rely on this test.
    if (bytes.size() < kStreamHeader.size())
    {
        return Fail(error,
                    "file of " + std::to_string(bytes.size()) + " bytes is shorter than the stream header");
    }
    for (std::size_t i = 0; i < kRootRecordTypeOffset; ++i)
    {
        if (byteAt(i) != kStreamHeader[i])
        {
            return Fail(error, "stream header differs at byte " + std::to_string(i));
        }
    }
    if (byteAt(kRootRecordTypeOffset) != kStreamHeader[kRootRecordTypeOffset])
    {
        return Fail(error, "root record is not a string (record type " +
                               std::to_string(byteAt(kRootRecordTypeOffset)) + ")");
    }
    for (std::size_t i = kRootRecordTypeOffset + 1; i < kStreamHeader.size(); ++i)
    {
        if (byteAt(i) != kStreamHeader[i])
        {
            return Fail(error, "string record header differs at byte " + std::to_string(i));
        }
    }

    std::size_t position = kStreamHeader.size();
    std::uint32_t length = 0;
    // Ends by the fifth group at the latest: a byte there either fails the range check or has its
    // high bit clear.
    for (int group = 0;; ++group)
    {
        if (position >= bytes.size())
        {
            return Fail(error, "text length is cut off");
        }
        const unsigned char byte = byteAt(position++);
        // The fifth group holds bits 28 to 34; a length is a non-negative 32-bit integer, so only
        // its three low bits may be set (and never the continuation bit).
        if (group == kMaxLengthPrefixBytes - 1 && byte > 0x07)
        {
            return Fail(error, "text length does not fit in 31 bits");
        }
        // Low group first: 0xAC, 0x02 gives 44 | (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0)
        {
            break;
        }
    }
    const std::size_t remaining = bytes.size() - position;
    // Needed before substr, which would silently shorten the text instead of reporting the damage.
    if (length > remaining)
    {
        return Fail(error, "text length " + std::to_string(length) + " exceeds the " +
                               std::to_string(remaining) + " bytes left");
    }
    const std::string_view carried = bytes.substr(position, length);
    position += length;
    // Must come before the end byte is read, as position may now be one past the last byte.
    if (position == bytes.size())
    {
        return Fail(error, "message end record is missing");
    }
    if (byteAt(position) != kMessageEndRecord)
    {
        return Fail(error,
                    "record type " + std::to_string(byteAt(position)) + " found where the message ends");
    }
    if (position + 1 != bytes.size())
    {
        return Fail(error, std::to_string(bytes.size() - position - 1) + " bytes follow the message end");
    }
    // Assigned only after the trailing checks, which can still fail once the text has been
    // located.
    text = carried;
    return true;
}

} // namespace Orvane
