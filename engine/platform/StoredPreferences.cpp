/*
 * Keeps typed key-value preferences in memory and stores them as one JSON object with a type and a
 * value for each key. The first access loads the file through EnsureLoaded; reads and writes then
 * touch only the map, and changes reach the disk when Flush rewrites the whole file. Loading is
 * all or nothing: a damaged file is moved aside and the store starts empty, so reads give their
 * defaults. StoredPreferences offers one shared PreferenceFile for each runtime.
 */
#include "engine/platform/StoredPreferences.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace Engine
{
namespace
{
// These names are part of the file format. Renaming one makes existing files unreadable, because
// an unknown type fails the whole file.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";
// JSON has no NaN or infinities; these strings stand for them so such a value cannot make the whole
// file unreadable.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// Compares bits because == calls 0.0 and -0.0 equal, and the sign of zero must survive saving too.
bool SameBits(float a, float b)
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Picks a JSON value that FloatFromJson turns back into the same float, apart from the payload of
// a NaN.
nlohmann::json FloatToJson(float value)
{
    if (std::isnan(value))
    {
        return kNaN;
    }
    if (std::isinf(value))
    {
        return value > 0.0f ? kInfinity : kMinusInfinity;
    }
    // The shortest decimal of the float reads well ("0.1"), but the reader goes through a double, and
    // for a few floats that double rounding lands on a neighbour; those are written as the exact double.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(text, printed.ptr, shortest);
    // Accepted only if the way back gives the same float: 0.1f prints as "0.1", parses to the
    // double 0.1 and narrows to 0.1f again, so the file says 0.1 and not 0.10000000149011612.
    if (printed.ec == std::errc() && parsed.ec == std::errc() &&
        SameBits(static_cast<float>(shortest), value))
    {
        return shortest;
    }
    // A double holds every float exactly, so narrowing it back loses nothing.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const nlohmann::json& value)
{
    // Only the three special spellings are accepted as text; a number in quotes such as "1.5" is a
    // bad value.
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        if (text == kNaN)
        {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == kInfinity)
        {
            return std::numeric_limits<float>::infinity();
        }
        if (text == kMinusInfinity)
        {
            return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    if (!value.is_number())
    {
        return std::nullopt;
    }
    // Past half an ulp above the largest float a number would round to infinity; the shortest
    // decimal of the largest float itself ("3.4028235e+38") lies just above it and must be accepted.
    constexpr double kFirstRoundingToInfinity = 0x1.ffffffp127;
    // Whole numbers are accepted too, so a hand-written 1 reads as 1.0f. The range is checked
    // before the cast: 3.4028235e38 passes and becomes the largest float, 3.4028236e38 is refused.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) >= kFirstRoundingToInfinity)
    {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<std::int32_t> IntFromJson(const nlohmann::json& value)
{
    // Unsigned values are tested first because is_number_integer() is true for them as well, and
    // reading 18446744073709551615 as a signed number would turn it into -1 and pass the range
    // check. 2147483647 is accepted, 2147483648 is not.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    // Reached by negative numbers, down to -2147483648. A number with a fraction part, even 5.0,
    // is neither kind and is refused.
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
        {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// The stated type decides how the value is read; nothing is converted between types. A missing
// member, an unknown type or a value out of range gives nullopt, which makes ParseFile reject the
// file. Further members are ignored.
std::optional<PrefValue> EntryFromJson(const nlohmann::json& entry)
{
    if (!entry.is_object())
    {
        return std::nullopt;
    }
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string())
    {
        return std::nullopt;
    }
    const auto& typeName = type->get_ref<const std::string&>();
    if (typeName == kTypeInt)
    {
        if (auto number = IntFromJson(*value))
        {
            return PrefValue(*number);
        }
    }
    else if (typeName == kTypeFloat)
    {
        if (auto number = FloatFromJson(*value))
        {
            return PrefValue(*number);
        }
    }
    else if (typeName == kTypeString && value->is_string())
    {
        return PrefValue(value->get<std::string>());
    }
    return std::nullopt;
}

// The counterpart of EntryFromJson: both must know the same types, and a type added to PrefValue
// would end up in the string branch, where std::get throws.
nlohmann::json EntryToJson(const PrefValue& value)
{
    nlohmann::json entry = nlohmann::json::object();
    if (const auto* number = std::get_if<std::int32_t>(&value))
    {
        entry["type"] = kTypeInt;
        entry["value"] = *number;
    }
    else if (const auto* real = std::get_if<float>(&value))
    {
        entry["type"] = kTypeFloat;
        entry["value"] = FloatToJson(*real);
    }
    else
    {
        entry["type"] = kTypeString;
        entry["value"] = std::get<std::string>(value);
    }
    return entry;
}

// Reads the whole file or nothing: a file we cannot trust entirely is kept aside for inspection
// instead of being half-used and then overwritten by the next save.
bool ParseFile(const std::string& text, std::map<std::string, PrefValue, std::less<>>& values,
               std::string& why)
{
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded())
    {
        why = "not valid JSON";
        return false;
    }
    if (!root.is_object())
    {
        why = "not a JSON object";
        return false;
    }
    for (const auto& [key, entry] : root.items())
    {
        // The first bad entry ends the parse with `values` partly filled, so the caller must pass
        // a scratch map and drop it on failure.
        auto value = EntryFromJson(entry);
        if (!value)
        {
            why = "bad entry \"" + key + "\"";
            return false;
        }
        values.insert_or_assign(key, std::move(*value));
    }
    return true;
}
} // namespace

// Touches no disk. An empty folder means the data folder, looked up on first use.
PreferenceFile::PreferenceFile(std::string folder) : m_folder(std::move(folder)) {}

bool PreferenceFile::Has(std::string_view key)
{
    return Find(key) != nullptr;
}

// A key stored with another type counts as missing: after WriteFloat("n", 3.0f), ReadInt("n", 7)
// gives 7, although Has("n") is true.
std::int32_t PreferenceFile::ReadInt(std::string_view key, std::int32_t defaultValue)
{
    const PrefValue* value = Find(key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceFile::ReadFloat(std::string_view key, float defaultValue)
{
    const PrefValue* value = Find(key);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceFile::ReadString(std::string_view key, std::string_view defaultValue)
{
    const PrefValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

// Loading comes first in this and the other writers, because a later first load would clear the
// map and lose the new value. An existing entry is replaced together with its type.
void PreferenceFile::WriteInt(std::string_view key, std::int32_t value)
{
    EnsureLoaded();
    m_values.insert_or_assign(std::string(key), PrefValue(value));
}

void PreferenceFile::WriteFloat(std::string_view key, float value)
{
    EnsureLoaded();
    m_values.insert_or_assign(std::string(key), PrefValue(value));
}

void PreferenceFile::WriteString(std::string_view key, std::string_view value)
{
    EnsureLoaded();
    m_values.insert_or_assign(std::string(key), PrefValue(std::string(value)));
}

void PreferenceFile::Erase(std::string_view key)
{
    EnsureLoaded();
    if (const auto found = m_values.find(key); found != m_values.end())
    {
        m_values.erase(found);
    }
}

// Loads first although the values are thrown away: otherwise the next read would load the old
// entries back from the file.
void PreferenceFile::EraseAll()
{
    EnsureLoaded();
    m_values.clear();
}

// Loads before saving, so a Flush without any earlier access writes the stored values back instead
// of an empty object.
bool PreferenceFile::Flush()
{
    EnsureLoaded();
    // Must come before MakeDirectories: FilePath fills in an empty m_folder.
    const std::string path = FilePath();
    std::string why;
    if (!MakeDirectories(m_folder, &why))
    {
        Log::Error("StoredPreferences - cannot save, " + why);
        return false;
    }
    // Replacing invalid UTF-8 keeps one odd key from making the whole store unwritable.
    const std::string text = ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteFileAtomically(path, text, &why))
    {
        Log::Error("StoredPreferences - cannot save, " + why);
        return false;
    }
    return true;
}

// Drops unsaved changes and reads the file again. A missing file is a success with no values;
// false means that something was there but could not be used, and the map is then empty.
bool PreferenceFile::Reload()
{
    // Set before the outcome is known, so a failed load is not repeated, and logged again, on each
    // later access.
    m_loaded = true;
    m_values.clear();
    const std::string path = FilePath();
    std::string why;
    struct stat info
    {
    };
    // Only ENOENT means there is no file. Other errors go on to the checks below, which report
    // them.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
    {
        return true;
    }
    // Something that is not a file holds no preferences to keep aside, and moving it would replace an
    // earlier damaged file that does: it stays where it is.
    if (!IsRegularFileOrAbsent(path, &why))
    {
        Log::Error("StoredPreferences - " + why + "; left as it is, using defaults");
        return false;
    }
    std::string text;
    // Parsed into a local map so that m_values never shows part of a damaged file.
    std::map<std::string, PrefValue, std::less<>> values;
    if (ReadFileLimited(path, kMaxFileBytes, text, &why) && ParseFile(text, values, why))
    {
        m_values = std::move(values);
        return true;
    }
    // Moving the file away keeps its content from being overwritten by the next Flush. If the move
    // fails, the store still works with defaults.
    const std::string aside = path + ".damaged";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
    {
        Log::Warning("StoredPreferences - damaged preferences (" + why + ") moved to " + aside +
                     "; using defaults");
    }
    else
    {
        Log::Warning("StoredPreferences - damaged preferences (" + why + ") could not be moved aside (" +
                     std::strerror(errno) + "); using defaults");
    }
    return false;
}

// Does not load anything, which lets Reload use it. The looked-up folder is kept, so later calls
// stay with the same path.
std::string PreferenceFile::FilePath()
{
    if (m_folder.empty())
    {
        m_folder = DataFolder::Path();
    }
    return m_folder + "/" + kFileName;
}

nlohmann::json PreferenceFile::ToJson()
{
    EnsureLoaded();
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : m_values)
    {
        root[key] = EntryToJson(value);
    }
    return root;
}

void PreferenceFile::EnsureLoaded()
{
    if (!m_loaded)
    {
        Reload();
    }
}

// The pointer leads into m_values: it holds until the entry is erased or the map is cleared or
// reloaded, so the readers copy the value out at once.
const PrefValue* PreferenceFile::Find(std::string_view key)
{
    EnsureLoaded();
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

// Assigns over the shared object in place, so references from Shared() stay valid and then see the
// new folder. Nothing is flushed here first.
void StoredPreferences::Reset(std::string folder)
{
    Shared() = PreferenceFile(std::move(folder));
}

PreferenceFile& StoredPreferences::Shared()
{
    return Runtime::CurrentExtension<PreferenceFile>();
}

} // namespace Engine
