/*
 * Turns a SavedDatas record into the bytes of the save file and back without touching the disk.
 * Both directions walk the same member tables, and the type of each field picks the WriteValue,
 * Read or ReadValue overload, so the two sides must stay in step when a field type is added.
 * Encoding appends JSON to one string and then frames it. Decoding unframes the bytes, bounds the
 * nesting, parses, and lets a MemberReader fill a default record. Damage to the frame or the JSON
 * as a whole fails the decode, while a bad member only adds a warning to the list that nested
 * readers share.
 */
#include "game/data/SaveFileCodec.h"

#include "game/data/SaveJsonWriter.h"
#include "game/data/SaveRecordStream.h"
#include "game/data/SavedDatasMembers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Orvane
{
namespace
{
using Json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Writing: one overload per field type, then a record is its table's members in order. Every overload
// is declared before WriteRecord, which finds them when it is instantiated.

template <typename Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) void WriteValue(CompactJsonWriter& json,
                                                                                Int value)
{
    // The writer takes 64-bit values, so the signedness of the field decides which call widens it
    // without changing its value.
    if constexpr (std::is_unsigned_v<Int>)
    {
        json.Unsigned(value);
    }
    else
    {
        json.Signed(value);
    }
}

void WriteValue(CompactJsonWriter& json, bool value)
{
    json.Bool(value);
}
void WriteValue(CompactJsonWriter& json, float value)
{
    json.Float(value);
}
void WriteValue(CompactJsonWriter& json, const std::string& value)
{
    json.String(value);
}
void WriteValue(CompactJsonWriter& json, const std::vector<std::int32_t>& ids);
void WriteValue(CompactJsonWriter& json, const std::vector<UnlockableContentData>& entries);
void WriteValue(CompactJsonWriter& json, const std::vector<SavedChest>& chests);
void WriteValue(CompactJsonWriter& json, const std::optional<ChestRoomSave>& room);
void WriteValue(CompactJsonWriter& json, const std::vector<SavedLevelStars>& levels);

// The comma fold runs left to right, so each name is directly followed by its value and the
// table's order is the order in the file. It opens no object itself, which lets EncodeSaveText put
// two tables into the same one.
template <class Record, class Table>
void WriteMembers(CompactJsonWriter& json, const Record& record, const Table& table)
{
    std::apply([&](const auto&... member)
               { ((json.Key(member.name), WriteValue(json, record.*member.field)), ...); },
               table);
}

// Members that only say something when set: left out while they hold their default.
template <class Record, class Table>
void WriteMembersThatAreSet(CompactJsonWriter& json, const Record& record, const Table& table)
{
    std::apply(
        [&](const auto&... member)
        {
            (
                [&]
                {
                    using Field = std::remove_cvref_t<decltype(record.*member.field)>;
                    // The comparison is with the type's own empty value, such as 0, an empty list
                    // or an empty optional, not with the record's initialiser. A field belongs in
                    // such a table only if its initialiser is that same value, since a member left
                    // out here comes back as the initialiser.
                    if (!(record.*member.field == Field{}))
                    {
                        json.Key(member.name);
                        WriteValue(json, record.*member.field);
                    }
                }(),
                ...);
        },
        table);
}

template <class Record, class Table>
void WriteRecord(CompactJsonWriter& json, const Record& record, const Table& table)
{
    json.BeginObject();
    WriteMembers(json, record, table);
    json.EndObject();
}

void WriteValue(CompactJsonWriter& json, const std::vector<std::int32_t>& ids)
{
    json.BeginArray();
    for (const std::int32_t id : ids)
    {
        json.Signed(id);
    }
    json.EndArray();
}

template <class Record, class Table>
void WriteList(CompactJsonWriter& json, const std::vector<Record>& records, const Table& table)
{
    json.BeginArray();
    for (const Record& record : records)
    {
        WriteRecord(json, record, table);
    }
    json.EndArray();
}

void WriteValue(CompactJsonWriter& json, const std::vector<UnlockableContentData>& entries)
{
    WriteList(json, entries, kUnlockableContentDataMembers);
}

void WriteValue(CompactJsonWriter& json, const std::vector<SavedChest>& chests)
{
    WriteList(json, chests, kSavedChestMembers);
}

void WriteValue(CompactJsonWriter& json, const std::optional<ChestRoomSave>& room)
{
    // The name is already written when this runs, so an empty optional would leave a key with no
    // value and break the JSON. Such a field has to go through WriteMembersThatAreSet, which skips
    // it before its key.
    if (room)
    {
        WriteRecord(json, *room, kChestRoomSaveMembers);
    }
}

void WriteValue(CompactJsonWriter& json, const std::vector<SavedLevelStars>& levels)
{
    WriteList(json, levels, kSavedLevelStarsMembers);
}

// ---------------------------------------------------------------------------------------------
// Reading

// The parser is iterative, but the tree it builds is not what we want to pay for when a hostile file
// nests a million arrays; a well-formed save never goes past 3 levels.
bool NestsDeeperThan(std::string_view text, int maxDepth)
{
    // Counts open brackets in one pass with no allocation. Text inside strings is skipped, so a
    // player name such as "[[[[" adds no depth. Whether the brackets match is left to the parser.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            // The character after a backslash is taken as plain text, so the quote in \" does not
            // end the string, while in \\" the second backslash is used up and the quote does.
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
            // With a limit of 64, the 64th open bracket still passes and the 65th stops the scan.
            if (++depth > maxDepth)
            {
                return true;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            // The count stays at zero or above, so stray closing brackets cannot earn extra depth
            // for the ones that follow.
            --depth;
        }
    }
    return false;
}

// A whole JSON number as sign and magnitude. Integral floats (5.0, 1e3) count; fractions do not.
bool ToWhole(const Json& value, bool& negative, std::uint64_t& magnitude)
{
    // Must come before the signed test, because the library's is_number_integer() is also true for
    // unsigned values, and one above the signed 64-bit maximum would not survive
    // get<std::int64_t>().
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
        // The negation is done in unsigned arithmetic, which wraps by definition: -5 gives 5, and
        // the lowest 64-bit value gives 2^63, which a signed negation could not hold.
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
        // A fraction has been refused by now, so the cast is exact: -3.0 becomes negative with
        // magnitude 3. Negative zero compares as not negative and so reads as plain 0, even for an
        // unsigned field.
        negative = number < 0;
        magnitude = static_cast<std::uint64_t>(std::fabs(number));
        return true;
    }
    return false;
}

// Gets sign and magnitude from ToWhole and then checks them against the range of the field's own
// type. The field is assigned only on success, and this is what keeps the default in place when
// MemberReader reports a bad value.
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
        // The magnitude of the lowest value is one more than that of the highest. For a 32-bit
        // field 2147483648 is accepted here and becomes -2147483648, while 2147483649 is refused.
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
    // Only true and false count; a 0 or 1 is a wrong type here and leaves the field alone.
    if (!value.is_boolean())
    {
        return false;
    }
    field = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, float& field)
{
    // Whole numbers are accepted too, so 1 reads the same as 1.0.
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
    // The type name alone would not explain a refused number, since its type may be right and only
    // its size wrong, such as 5000000000 for a 32-bit field.
    return value.is_number() ? "a number out of range or not whole" : value.type_name();
}

// Matches members by name; absent ones keep the field's default, ill-typed ones too, with a warning.
class MemberReader
{
public:
    // Keeps references to the object and the warning list, so both must outlive the reader. The
    // prefix is the path to the object, ending in a dot when nested, and goes in front of each
    // name in a warning.
    MemberReader(const Json& object, std::string prefix, std::vector<std::string>& warnings)
        : m_object(object), m_prefix(std::move(prefix)), m_warnings(warnings)
    {
    }

    template <typename T> void Read(std::string_view name, T& field)
    {
        const auto it = m_object.find(std::string(name));
        // An absent member is silent, but one present as null goes to ReadValue and is reported as
        // a wrong type.
        if (it != m_object.end() && !ReadValue(*it, field))
        {
            Warn(std::string(name), *it);
        }
    }

    void Read(std::string_view name, std::vector<std::int32_t>& field)
    {
        const auto it = m_object.find(std::string(name));
        if (it == m_object.end())
        {
            return;
        }
        if (!it->is_array())
        {
            Warn(std::string(name), *it);
            return;
        }
        // A bad element is dropped alone so that one damaged index does not cost the player every
        // other owned item.
        field.clear();
        // The list [1, "x", 3] gives 1 and 3 plus a warning for index 1. An empty array gives an
        // empty list, which the repairs in SavedDatas later fill with item 0.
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

    void Read(std::string_view name, std::vector<UnlockableContentData>& field);
    void Read(std::string_view name, std::vector<SavedChest>& field);
    void Read(std::string_view name, std::optional<ChestRoomSave>& field);
    void Read(std::string_view name, std::vector<SavedLevelStars>& field);

private:
    /// An array of records: each element read by `table`, one that is not an object kept as `placeholder`.
    template <class Record, class Table>
    void ReadList(std::string_view name, std::vector<Record>& field, const Table& table,
                  const Record& placeholder);

    void Warn(const std::string& name, const Json& value)
    {
        m_warnings.push_back(m_prefix + name + ": wrong type or range (" + Describe(value) +
                             "), default kept");
    }

    const Json& m_object;
    std::string m_prefix;
    std::vector<std::string>& m_warnings;
};

// Asks the reader for each name in the table, so the order in the text does not matter and names
// the table does not know are ignored.
template <class Record, class Table> void ReadRecord(MemberReader& reader, Record& record, const Table& table)
{
    std::apply([&](const auto&... member) { (reader.Read(member.name, record.*member.field), ...); }, table);
}

template <class Record, class Table>
void MemberReader::ReadList(std::string_view name, std::vector<Record>& field, const Table& table,
                            const Record& placeholder)
{
    const auto it = m_object.find(std::string(name));
    if (it == m_object.end())
    {
        return;
    }
    if (!it->is_array())
    {
        Warn(std::string(name), *it);
        return;
    }
    // The defaults are cleared only once the value is known to be an array, so an absent or
    // ill-typed list keeps them.
    field.clear();
    field.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        const Json& element = (*it)[i];
        const std::string elementName = m_prefix + std::string(name) + "[" + std::to_string(i) + "]";
        // The entry is added before its element is checked, so element i lands at place i whatever
        // it holds. The reference stays valid because nothing else is appended to this list while
        // it is in use.
        Record& entry = field.emplace_back();
        if (!element.is_object())
        {
            m_warnings.push_back(elementName + ": expected an object, found " + Describe(element));
            entry = placeholder;
            continue;
        }
        // The longer prefix makes a warning name the exact place, as in "levelStars[2].stars", and
        // the warnings go to the same list as the outer reader's.
        MemberReader entryReader(element, elementName + ".", m_warnings);
        ReadRecord(entryReader, entry, table);
    }
}

void MemberReader::Read(std::string_view name, std::vector<UnlockableContentData>& field)
{
    // Entry i belongs to content type i, so a bad entry still takes its place, as a default.
    ReadList(name, field, kUnlockableContentDataMembers, UnlockableContentData{});
}

void MemberReader::Read(std::string_view name, std::vector<SavedChest>& field)
{
    // Chest i is the chest at place i of the grid, so a bad one still takes its place, of no kind: the
    // room's own check then refuses a deal it could not have made.
    SavedChest none;
    // RoomFault knows only the kinds 1 and 2, so a single 0 makes ClampToRanges drop the whole
    // room.
    none.rewardType = 0;
    ReadList(name, field, kSavedChestMembers, none);
}

void MemberReader::Read(std::string_view name, std::optional<ChestRoomSave>& field)
{
    const auto it = m_object.find(std::string(name));
    if (it == m_object.end())
    {
        return;
    }
    if (!it->is_object())
    {
        Warn(std::string(name), *it);
        return;
    }
    // The room is filled apart and handed over at the end. An object with missing members still
    // yields a room, holding defaults, and ClampToRanges decides whether it can stay.
    ChestRoomSave room;
    MemberReader roomReader(*it, m_prefix + std::string(name) + ".", m_warnings);
    ReadRecord(roomReader, room, kChestRoomSaveMembers);
    field = std::move(room);
}

void MemberReader::Read(std::string_view name, std::vector<SavedLevelStars>& field)
{
    // An entry names its level, so a bad one is dropped alone (as nameless) and the others keep theirs.
    ReadList(name, field, kSavedLevelStarsMembers, SavedLevelStars{});
    // This also removes an object whose level name is empty, because stars without a level cannot
    // be matched to anything.
    std::erase_if(field, [](const SavedLevelStars& entry) { return entry.level.empty(); });
}

SaveDecodeResult Failure(std::string error)
{
    SaveDecodeResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

std::string EncodeSaveText(const SavedDatas& data)
{
    std::string out;
    // The size is only an estimate that saves reallocations; a longer text still grows the string.
    out.reserve(640 + data.playerName.size() + 48 * data.unlockableContentDataList.size());
    CompactJsonWriter json(out);
    json.BeginObject();
    WriteMembers(json, data, kSavedDatasMembers);
    WriteMembersThatAreSet(json, data, kSavedDatasOptionalMembers);
    json.EndObject();
    return out;
}

std::string EncodeSaveFile(const SavedDatas& data)
{
    return FrameSaveText(EncodeSaveText(data));
}

SaveDecodeResult DecodeSaveText(std::string_view json)
{
    // Has to run before the parse, which would already have built the whole tree.
    if (NestsDeeperThan(json, kMaxSaveJsonDepth))
    {
        return Failure("JSON text nests deeper than " + std::to_string(kMaxSaveJsonDepth) + " levels");
    }
    Json root;
    try
    {
        // The last argument makes a syntax error come back as a discarded value instead of an
        // exception. The catch is for what can still be thrown, such as a failed allocation.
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
    // The reader writes straight into result.warnings while the records below fill result.data, so
    // root and result must both live until the two passes are done.
    MemberReader reader(root, "", result.warnings);
    ReadRecord(reader, result.data, kSavedDatasMembers);
    ReadRecord(reader, result.data, kSavedDatasOptionalMembers);
    // Success means that the text was one JSON object, not that its members were good: {} decodes
    // to the raw defaults with no warnings.
    result.ok = true;
    return result;
}

SaveDecodeResult DecodeSaveFile(std::string_view bytes)
{
    std::string_view text;
    std::string error;
    if (!UnframeSaveText(bytes, text, error))
    {
        return Failure(std::move(error));
    }
    // The text is a view into the caller's bytes. Decoding copies what it keeps, so the result
    // does not depend on them afterwards.
    return DecodeSaveText(text);
}

} // namespace Orvane
