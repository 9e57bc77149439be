#include "game/data/SaveFileCodec.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Orvane
{
namespace
{
using Json = nlohmann::json;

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
constexpr std::size_t kRootRecordTypeOffset = 17;
constexpr unsigned char kMessageEndRecord = 0x0B;
constexpr int kMaxLengthPrefixBytes = 5;

// ---------------------------------------------------------------------------------------------
// Writing

void AppendUnsigned(std::string& out, std::uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendSigned(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendBool(std::string& out, bool value)
{
    out += value ? "true" : "false";
}

// The JSON reader parses every number as a double and we narrow it to float, which rounds twice. The
// shortest float form misses its float through that double rounding for a few values (7.038531e-26 is
// one), so such a value is written with the digits of its exact double instead.
void AppendFloat(std::string& out, float value)
{
    if (!std::isfinite(value))
    {
        value = 0.0f;
    }
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double reread = 0.0;
    std::from_chars(buffer, result.ptr, reread);
    if (static_cast<float>(reread) != value)
    {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    }
    out.append(buffer, result.ptr);
}

// Length of the well-formed UTF-8 sequence at `text[i]`, or 0 with `consumed` = the bytes of its
// longest valid beginning (at least 1), which are replaced together by one U+FFFD.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, std::size_t& consumed)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80)
    {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    }
    else
    {
        consumed = 1;
        return 0;
    }
    std::size_t matched = 1;
    for (; matched < length && i + matched < text.size(); ++matched)
    {
        const auto byte = static_cast<unsigned char>(text[i + matched]);
        const unsigned char low = matched == 1 ? secondLow : 0x80;
        const unsigned char high = matched == 1 ? secondHigh : 0xBF;
        if (byte < low || byte > high)
        {
            break;
        }
    }
    if (matched == length)
    {
        return length;
    }
    consumed = matched;
    return 0;
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
        {
            std::size_t consumed = 1;
            const std::size_t length = Utf8SequenceLength(text, i, consumed);
            if (length == 0)
            {
                out += "\xEF\xBF\xBD";
                i += consumed;
            }
            else
            {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (byte)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20)
            {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            }
            else
            {
                out += static_cast<char>(byte);
            }
        }
        ++i;
    }
    out += '"';
}

void AppendKey(std::string& out, std::string_view name, bool first = false)
{
    if (!first)
    {
        out += ',';
    }
    out += '"';
    out += name;
    out += "\":";
}

void AppendContentData(std::string& out, const UnlockableContentData& entry)
{
    out += '{';
    AppendKey(out, "currentUnlockableContentID", true);
    AppendSigned(out, entry.currentUnlockableContentID);
    AppendKey(out, "unlockedContentList");
    out += '[';
    for (std::size_t i = 0; i < entry.unlockedContentList.size(); ++i)
    {
        if (i > 0)
        {
            out += ',';
        }
        AppendSigned(out, entry.unlockedContentList[i]);
    }
    out += "]}";
}

// ---------------------------------------------------------------------------------------------
// Reading

// The parser is iterative, but the tree it builds is not what we want to pay for when a hostile file
// nests a million arrays; a well-formed save never goes past 3 levels.
bool NestsDeeperThan(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
            {
                escaped = false;
            }
            else if (c == '\\')
            {
                escaped = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
            {
                return true;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return false;
}

// A whole JSON number as sign and magnitude. Integral floats (5.0, 1e3) count; fractions do not.
bool ToWhole(const Json& value, bool& negative, std::uint64_t& magnitude)
{
    if (value.is_number_unsigned())
    {
        negative = false;
        magnitude = value.get<std::uint64_t>();
        return true;
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        negative = number < 0;
        magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
        return true;
    }
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        // 2^64 is exact as a double; from there on the cast below would overflow.
        if (!std::isfinite(number) || std::trunc(number) != number ||
            std::fabs(number) >= 18446744073709551616.0)
        {
            return false;
        }
        negative = number < 0;
        magnitude = static_cast<std::uint64_t>(std::fabs(number));
        return true;
    }
    return false;
}

template <typename Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) bool ReadValue(const Json& value, Int& field)
{
    static_assert(std::is_unsigned_v<Int> || sizeof(Int) < sizeof(std::int64_t),
                  "negation below needs headroom");
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ToWhole(value, negative, magnitude))
    {
        return false;
    }
    if (!negative)
    {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
        {
            return false;
        }
        field = static_cast<Int>(magnitude);
        return true;
    }
    if constexpr (std::is_unsigned_v<Int>)
    {
        return false;
    }
    else
    {
        const auto lowest = static_cast<std::int64_t>(std::numeric_limits<Int>::min());
        if (magnitude > static_cast<std::uint64_t>(-lowest))
        {
            return false;
        }
        field = static_cast<Int>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
}

bool ReadValue(const Json& value, bool& field)
{
    if (!value.is_boolean())
    {
        return false;
    }
    field = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, float& field)
{
    if (!value.is_number())
    {
        return false;
    }
    const double number = value.get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite float; at or above it the cast would overflow.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (!std::isfinite(number) || std::fabs(number) >= kFloatOverflow)
    {
        return false;
    }
    field = static_cast<float>(number);
    return true;
}

bool ReadValue(const Json& value, std::string& field)
{
    if (!value.is_string())
    {
        return false;
    }
    field = value.get<std::string>();
    return true;
}

std::string Describe(const Json& value)
{
    return value.is_number() ? "a number out of range or not whole" : value.type_name();
}

// Matches members by name; absent ones keep the field's default, ill-typed ones too, with a warning.
class MemberReader
{
public:
    MemberReader(const Json& object, std::string prefix, std::vector<std::string>& warnings)
        : m_object(object), m_prefix(std::move(prefix)), m_warnings(warnings)
    {
    }

    template <typename T> void Read(const char* name, T& field)
    {
        const auto it = m_object.find(name);
        if (it != m_object.end() && !ReadValue(*it, field))
        {
            Warn(name, *it);
        }
    }

    void ReadIdList(const char* name, std::vector<std::int32_t>& field)
    {
        const auto it = m_object.find(name);
        if (it == m_object.end())
        {
            return;
        }
        if (!it->is_array())
        {
            Warn(name, *it);
            return;
        }
        // A bad element is dropped alone so that one damaged index does not cost the player every
        // other owned item.
        field.clear();
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            std::int32_t id = 0;
            if (ReadValue((*it)[i], id))
            {
                field.push_back(id);
            }
            else
            {
                Warn(std::string(name) + "[" + std::to_string(i) + "]", (*it)[i]);
            }
        }
    }

    void ReadContentList(const char* name, std::vector<UnlockableContentData>& field)
    {
        const auto it = m_object.find(name);
        if (it == m_object.end())
        {
            return;
        }
        if (!it->is_array())
        {
            Warn(name, *it);
            return;
        }
        field.clear();
        field.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const Json& element = (*it)[i];
            const std::string elementName = m_prefix + name + "[" + std::to_string(i) + "]";
            // Entry i belongs to content type i, so a bad entry still takes its place, as a default.
            UnlockableContentData& entry = field.emplace_back();
            if (!element.is_object())
            {
                m_warnings.push_back(elementName + ": expected an object, found " + Describe(element));
                continue;
            }
            MemberReader entryReader(element, elementName + ".", m_warnings);
            entryReader.Read("currentUnlockableContentID", entry.currentUnlockableContentID);
            entryReader.ReadIdList("unlockedContentList", entry.unlockedContentList);
        }
    }

private:
    void Warn(const std::string& name, const Json& value)
    {
        m_warnings.push_back(m_prefix + name + ": wrong type or range (" + Describe(value) +
                             "), default kept");
    }

    const Json& m_object;
    std::string m_prefix;
    std::vector<std::string>& m_warnings;
};

void ApplyMembers(const Json& root, SavedDatas& data, std::vector<std::string>& warnings)
{
    MemberReader reader(root, "", warnings);
    reader.Read("lastApplicationLaunchTime", data.lastApplicationLaunchTime);
    reader.Read("consecutiveDaysLaunches", data.consecutiveDaysLaunches);
    reader.Read("lastApplicationQuitTime", data.lastApplicationQuitTime);
    reader.Read("firstApplicationLaunchTime", data.firstApplicationLaunchTime);
    reader.Read("sessionCount", data.sessionCount);
    reader.Read("noAds", data.noAds);
    reader.Read("subscribed", data.subscribed);
    reader.Read("lifeTimeCollect", data.lifeTimeCollect);
    reader.Read("rateboxShown", data.rateboxShown);
    reader.Read("fakeRVRetryUsed", data.fakeRVRetryUsed);
    reader.Read("fakeRVclaimMultiplierUsed", data.fakeRVclaimMultiplierUsed);
    reader.Read("playerName", data.playerName);
    reader.Read("softCurrency", data.softCurrency);
    reader.Read("hardCurrency", data.hardCurrency);
    reader.Read("keyCount", data.keyCount);
    reader.Read("levelGiftProgression", data.levelGiftProgression);
    reader.Read("haveGotFirstChestSkin", data.haveGotFirstChestSkin);
    reader.Read("lastDailyGiftDate", data.lastDailyGiftDate);
    reader.Read("levelProgression", data.levelProgression);
    reader.Read("postGameLevelDoneCount", data.postGameLevelDoneCount);
    reader.Read("totalLevelDoneCount", data.totalLevelDoneCount);
    reader.Read("haveCompleteTutorial", data.haveCompleteTutorial);
    reader.ReadContentList("unlockableContentDataList", data.unlockableContentDataList);
}

SaveDecodeResult Failure(std::string error)
{
    SaveDecodeResult result;
    result.error = std::move(error);
    return result;
}

void MoveAside(const std::string& path, SaveFileLoad& load)
{
    const std::string aside = path + ".damaged";
    // rename() replaces an older copy in one step; the damaged bytes are kept for a later look.
    if (std::rename(path.c_str(), aside.c_str()) == 0)
    {
        Engine::Log::Warning("SavedDatas - damaged save " + path + " (" + load.error + "), moved to " +
                             aside + "; starting from defaults");
    }
    else
    {
        std::error_code code(errno, std::generic_category());
        Engine::Log::Warning("SavedDatas - damaged save " + path + " (" + load.error +
                             "); cannot move it aside: " + code.message() + "; starting from defaults");
    }
}

} // namespace

std::string EncodeSaveText(const SavedDatas& data)
{
    std::string out;
    out.reserve(640 + data.playerName.size() + 48 * data.unlockableContentDataList.size());
    out += '{';
    AppendKey(out, "lastApplicationLaunchTime", true);
    AppendUnsigned(out, data.lastApplicationLaunchTime);
    AppendKey(out, "consecutiveDaysLaunches");
    AppendUnsigned(out, data.consecutiveDaysLaunches);
    AppendKey(out, "lastApplicationQuitTime");
    AppendUnsigned(out, data.lastApplicationQuitTime);
    AppendKey(out, "firstApplicationLaunchTime");
    AppendUnsigned(out, data.firstApplicationLaunchTime);
    AppendKey(out, "sessionCount");
    AppendUnsigned(out, data.sessionCount);
    AppendKey(out, "noAds");
    AppendBool(out, data.noAds);
    AppendKey(out, "subscribed");
    AppendBool(out, data.subscribed);
    AppendKey(out, "lifeTimeCollect");
    AppendUnsigned(out, data.lifeTimeCollect);
    AppendKey(out, "rateboxShown");
    AppendSigned(out, data.rateboxShown);
    AppendKey(out, "fakeRVRetryUsed");
    AppendBool(out, data.fakeRVRetryUsed);
    AppendKey(out, "fakeRVclaimMultiplierUsed");
    AppendBool(out, data.fakeRVclaimMultiplierUsed);
    AppendKey(out, "playerName");
    AppendJsonString(out, data.playerName);
    AppendKey(out, "softCurrency");
    AppendUnsigned(out, data.softCurrency);
    AppendKey(out, "hardCurrency");
    AppendUnsigned(out, data.hardCurrency);
    AppendKey(out, "keyCount");
    AppendSigned(out, data.keyCount);
    AppendKey(out, "levelGiftProgression");
    AppendFloat(out, data.levelGiftProgression);
    AppendKey(out, "haveGotFirstChestSkin");
    AppendBool(out, data.haveGotFirstChestSkin);
    AppendKey(out, "lastDailyGiftDate");
    AppendUnsigned(out, data.lastDailyGiftDate);
    AppendKey(out, "levelProgression");
    AppendSigned(out, data.levelProgression);
    AppendKey(out, "postGameLevelDoneCount");
    AppendSigned(out, data.postGameLevelDoneCount);
    AppendKey(out, "totalLevelDoneCount");
    AppendSigned(out, data.totalLevelDoneCount);
    AppendKey(out, "haveCompleteTutorial");
    AppendBool(out, data.haveCompleteTutorial);
    AppendKey(out, "unlockableContentDataList");
    out += '[';
    for (std::size_t i = 0; i < data.unlockableContentDataList.size(); ++i)
    {
        if (i > 0)
        {
            out += ',';
        }
        AppendContentData(out, data.unlockableContentDataList[i]);
    }
    out += "]}";
    return out;
}

std::string EncodeSaveFile(const SavedDatas& data)
{
    const std::string text = EncodeSaveText(data);
    std::string out(reinterpret_cast<const char*>(kStreamHeader.data()), kStreamHeader.size());
    out.reserve(kStreamHeader.size() + kMaxLengthPrefixBytes + text.size() + 1);
    std::uint64_t length = text.size();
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

SaveDecodeResult DecodeSaveText(std::string_view json)
{
    if (NestsDeeperThan(json, kMaxSaveJsonDepth))
    {
        return Failure("JSON text nests deeper than " + std::to_string(kMaxSaveJsonDepth) + " levels");
    }
    Json root;
    try
    {
        root = Json::parse(json.begin(), json.end(), nullptr, false);
    }
    catch (const std::exception& e)
    {
        return Failure(std::string("JSON text cannot be read: ") + e.what());
    }
    if (root.is_discarded())
    {
        return Failure("JSON text cannot be read");
    }
    if (!root.is_object())
    {
        return Failure(std::string("JSON text is ") + root.type_name() + ", not an object");
    }
    SaveDecodeResult result;
    ApplyMembers(root, result.data, result.warnings);
    result.ok = true;
    return result;
}

SaveDecodeResult DecodeSaveFile(std::string_view bytes)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < kStreamHeader.size())
    {
        return Failure("file of " + std::to_string(bytes.size()) +
                       " bytes is shorter than the stream header");
    }
    for (std::size_t i = 0; i < kRootRecordTypeOffset; ++i)
    {
        if (byteAt(i) != kStreamHeader[i])
        {
            return Failure("stream header differs at byte " + std::to_string(i));
        }
    }
    if (byteAt(kRootRecordTypeOffset) != kStreamHeader[kRootRecordTypeOffset])
    {
        return Failure("root record is not a string (record type " +
                       std::to_string(byteAt(kRootRecordTypeOffset)) + ")");
    }
    for (std::size_t i = kRootRecordTypeOffset + 1; i < kStreamHeader.size(); ++i)
    {
        if (byteAt(i) != kStreamHeader[i])
        {
            return Failure("string record header differs at byte " + std::to_string(i));
        }
    }

    std::size_t position = kStreamHeader.size();
    std::uint32_t length = 0;
    for (int group = 0;; ++group)
    {
        if (position >= bytes.size())
        {
            return Failure("text length is cut off");
        }
        const unsigned char byte = byteAt(position++);
        // The fifth group holds bits 28 to 34; a length is a non-negative 32-bit integer, so only
        // its three low bits may be set (and never the continuation bit).
        if (group == kMaxLengthPrefixBytes - 1 && byte > 0x07)
        {
            return Failure("text length does not fit in 31 bits");
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0)
        {
            break;
        }
    }
    const std::size_t remaining = bytes.size() - position;
    if (length > remaining)
    {
        return Failure("text length " + std::to_string(length) + " exceeds the " + std::to_string(remaining) +
                       " bytes left");
    }
    const std::string_view text = bytes.substr(position, length);
    position += length;
    if (position == bytes.size())
    {
        return Failure("message end record is missing");
    }
    if (byteAt(position) != kMessageEndRecord)
    {
        return Failure("record type " + std::to_string(byteAt(position)) + " found where the message ends");
    }
    if (position + 1 != bytes.size())
    {
        return Failure(std::to_string(bytes.size() - position - 1) + " bytes follow the message end");
    }
    return DecodeSaveText(text);
}

SaveFileLoad LoadSaveFile(const std::string& path, std::size_t contentTypeCount)
{
    SaveFileLoad load;
    std::error_code statError;
    const auto status = std::filesystem::symlink_status(path, statError);
    if (status.type() != std::filesystem::file_type::not_found)
    {
        load.fileExisted = true;
        std::string bytes;
        std::string readError;
        SaveDecodeResult decoded;
        if (Engine::ReadFileLimited(path, kMaxSaveFileBytes, bytes, &readError))
        {
            decoded = DecodeSaveFile(bytes);
        }
        else
        {
            decoded.error = readError;
        }

        if (!decoded.ok)
        {
            load.damaged = true;
            load.error = decoded.error;
            MoveAside(path, load);
        }
        else
        {
            for (const std::string& warning : decoded.warnings)
            {
                Engine::Log::Warning("SavedDatas - " + path + ": " + warning);
            }
            load.data = std::move(decoded.data);
            load.warnings = std::move(decoded.warnings);
            // The file still holds everything the player had, so a failed rewrite keeps both the data
            // and the file; moving it aside would throw the player's progress away over a full disk.
            std::string writeError;
            if (!WriteSaveFile(path, load.data, &writeError))
            {
                load.writeBackFailed = true;
                load.error = writeError;
                Engine::Log::Warning("SavedDatas - cannot rewrite " + path + " (" + writeError +
                                     "); keeping the loaded data and the file as it is");
            }
        }
    }
    load.data.UpdateSaveDatas(contentTypeCount);
    return load;
}

bool WriteSaveFile(const std::string& path, const SavedDatas& data, std::string* error)
{
    const std::string bytes = EncodeSaveFile(data);
    // Never replace a readable file with one the reader would refuse as too large.
    if (bytes.size() > kMaxSaveFileBytes)
    {
        if (error)
        {
            *error = "record of " + std::to_string(bytes.size()) + " bytes exceeds the save file limit";
        }
        return false;
    }
    return Engine::WriteFileAtomically(path, bytes, error);
}

} // namespace Orvane
