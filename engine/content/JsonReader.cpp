/*
 * Reads typed values out of a parsed JSON tree, and reports a bad value with its file and JSON
 * pointer. A JsonReader stands on one object or array, hands out readers for its children, and
 * each step extends the JsonLocation that errors print. The ReadJsonValue overloads check and
 * convert a single value, and throw through JsonLocation::Fail. Readers point into the tree
 * without owning it, so the document must outlive them and stay unchanged. An object's reader also
 * notes which members were asked for, and its destructor warns of the rest, which catches misspelt
 * names.
 */
#include "engine/content/JsonReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace Engine
{
namespace
{
// Static, because a reader keeps a pointer to its value: the one that Object() returns for a
// missing member must have something lasting to point at.
const nlohmann::json& EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& EmptyArray()
{
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// One integer reader for every width, so that the full unsigned 64-bit range never goes through a
// double: nlohmann keeps non-negative literals as uint64 and negative ones as int64.
template <class T> T ReadInteger(const nlohmann::json& value, const JsonLocation& at, const char* typeName)
{
    using Limits = std::numeric_limits<T>;
    const std::string range = std::string(" is out of range for ") + typeName + " [" +
                              std::to_string(Limits::min()) + ", " + std::to_string(Limits::max()) + "]";
    // This test has to come first: is_number_integer() is true for unsigned values too, and
    // reading 18446744073709551615 as int64 would turn it into -1.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        // in_range compares by value across signed and unsigned types, where a plain comparison
        // would convert one side first.
        if (!std::in_range<T>(number))
        {
            at.Fail(value.dump() + range);
        }
        return static_cast<T>(number);
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        // A negative number for an unsigned target is caught here: -1 is outside the range of
        // uint32, so it fails instead of wrapping to 4294967295.
        if (!std::in_range<T>(number))
        {
            at.Fail(value.dump() + range);
        }
        return static_cast<T>(number);
    }
    if (value.is_number_float())
    {
        // Literals beyond 64 bits arrive as doubles; call those what they are. The upper bound is
        // max + 1 because a 64-bit max rounds up to 2^64 (or 2^63) as a double.
        const double number = value.get<double>();
        // Tells a number that is too big from one that is no integer: 1e20 for an int64 is
        // reported as out of range, 1.5 as not an integer. A literal such as 3.0 is refused as
        // well, although its value is whole.
        const bool whole = std::trunc(number) == number;
        if (whole && (number < static_cast<double>(Limits::min()) ||
                      number >= static_cast<double>(Limits::max()) + 1.0))
        {
            at.Fail(value.dump() + range);
        }
        at.Fail("expected an integer, got " + value.dump());
    }
    at.Fail("expected an integer, got " + JsonTypeName(value));
}

// Integers are accepted too, so a designer may write 1 for 1.0. Those beyond 2^53 may be rounded
// to the nearest double.
double ReadNumber(const nlohmann::json& value, const JsonLocation& at)
{
    if (!value.is_number())
    {
        at.Fail("expected a number, got " + JsonTypeName(value));
    }
    return value.get<double>();
}

// JSON pointers separate names with '/' and escape with '~', so both need replacing inside a name:
// "a/b~c" becomes "a~1b~0c". Going through the source once keeps the '~' of a new "~1" from being
// escaped again.
std::string EscapePointerToken(std::string_view name)
{
    std::string token;
    token.reserve(name.size());
    for (const char c : name)
    {
        if (c == '~')
        {
            token += "~0";
        }
        else if (c == '/')
        {
            token += "~1";
        }
        else
        {
            token += c;
        }
    }
    return token;
}
} // namespace

// The root's path is empty, so its member "application" gets "/application". A new location is
// returned and this one stays as it is, so one parent can serve many children.
JsonLocation JsonLocation::Member(std::string_view name) const
{
    return {file, path + "/" + EscapePointerToken(name)};
}

JsonLocation JsonLocation::Element(std::size_t index) const
{
    return {file, path + "/" + std::to_string(index)};
}

// Never returns normally. Callers depend on that: they go on after a failed check without a
// return, and ReadInteger ends with this call.
void JsonLocation::Fail(std::string reason) const
{
    throw ContentError(file, path, std::move(reason));
}

// The words carry their article so that they fit straight after "got " in the messages.
std::string JsonTypeName(const nlohmann::json& value)
{
    switch (value.type())
    {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    default:
        return "an unsupported value";
    }
}

void ReadJsonValue(const nlohmann::json& value, bool& out, const JsonLocation& at)
{
    if (!value.is_boolean())
    {
        at.Fail("expected true or false, got " + JsonTypeName(value));
    }
    out = value.get<bool>();
}

void ReadJsonValue(const nlohmann::json& value, std::int32_t& out, const JsonLocation& at)
{
    out = ReadInteger<std::int32_t>(value, at, "a 32-bit integer");
}

void ReadJsonValue(const nlohmann::json& value, std::uint32_t& out, const JsonLocation& at)
{
    out = ReadInteger<std::uint32_t>(value, at, "an unsigned 32-bit integer");
}

void ReadJsonValue(const nlohmann::json& value, std::int64_t& out, const JsonLocation& at)
{
    out = ReadInteger<std::int64_t>(value, at, "a 64-bit integer");
}

void ReadJsonValue(const nlohmann::json& value, std::uint64_t& out, const JsonLocation& at)
{
    out = ReadInteger<std::uint64_t>(value, at, "an unsigned 64-bit integer");
}

void ReadJsonValue(const nlohmann::json& value, float& out, const JsonLocation& at)
{
    const double number = ReadNumber(value, at);
    // Checked before the cast, because converting a double outside float's range is undefined.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        at.Fail(value.dump() + " is out of range for a 32-bit float");
    }
    out = static_cast<float>(number);
}

void ReadJsonValue(const nlohmann::json& value, double& out, const JsonLocation& at)
{
    out = ReadNumber(value, at);
}

void ReadJsonValue(const nlohmann::json& value, std::string& out, const JsonLocation& at)
{
    if (!value.is_string())
    {
        at.Fail("expected a string, got " + JsonTypeName(value));
    }
    out = value.get<std::string>();
}

void ReadJsonValue(const nlohmann::json& value, Color& out, const JsonLocation& at)
{
    const char* expected = "expected a colour (\"RRGGBBAA\" or [r, g, b, a]), got ";
    if (value.is_string())
    {
        // The text is dumped in the error with its quotes, so that an empty or padded string can
        // be seen.
        if (!Color::FromHex(value.get<std::string>(), out))
        {
            at.Fail(expected + value.dump());
        }
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    {
        at.Fail(expected +
                (value.is_array() ? "an array of " + std::to_string(value.size()) : JsonTypeName(value)));
    }
    // Alpha starts at 1, so a list of three channels gives an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // Each channel has its own location, so a bad green value in "/fogColor" is reported at
        // "/fogColor/1".
        const JsonLocation channel = at.Element(i);
        ReadJsonValue(value[i], channels[i], channel);
        // Byte values (255) are the usual slip; they would silently read as over-bright white.
        if (channels[i] < 0.0f || channels[i] > 1.0f)
        {
            channel.Fail(value[i].dump() + " is outside [0, 1] (write byte colours as hex text)");
        }
    }
    // Assigned once all channels have passed, so a bad list leaves the caller's colour as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
}

namespace
{
// N comes from the caller's array, so the expected length cannot drift from the storage. Two
// numbers for a Vector3 fail with "expected [x, y, z], got an array of 2".
template <std::size_t N>
void ReadFloats(const nlohmann::json& value, float (&out)[N], const JsonLocation& at, const char* shape)
{
    if (!value.is_array() || value.size() != N)
    {
        at.Fail(std::string("expected ") + shape + ", got " +
                (value.is_array() ? "an array of " + std::to_string(value.size()) : JsonTypeName(value)));
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        ReadJsonValue(value[i], out[i], at.Element(i));
    }
}
} // namespace

void ReadJsonValue(const nlohmann::json& value, Vector2& out, const JsonLocation& at)
{
    float xy[2];
    ReadFloats(value, xy, at, "[x, y]");
    out = Vector2(xy[0], xy[1]);
}

void ReadJsonValue(const nlohmann::json& value, Vector3& out, const JsonLocation& at)
{
    float xyz[3];
    ReadFloats(value, xyz, at, "[x, y, z]");
    out = Vector3(xyz[0], xyz[1], xyz[2]);
}

// One list of keys feeds two tracks: each key's colour gives a colour stop and its alpha an alpha
// stop at the same time. Whether times rise from key to key is not checked here.
void ReadJsonValue(const nlohmann::json& value, Gradient& out, const JsonLocation& at)
{
    if (!value.is_array() || value.empty())
    {
        at.Fail("expected a list of gradient keys [{\"time\": t, \"color\": \"RRGGBBAA\"}, ...], got " +
                JsonTypeName(value));
    }
    std::vector<Gradient::ColorStop> colors;
    std::vector<Gradient::AlphaStop> alphas;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // A reader for each key means that a misspelt member in it gets the usual warning when the
        // reader goes at the end of the pass.
        JsonReader key(value[i], at.file, at.Element(i).path);
        float time = 0.0f;
        Color color = Color::White();
        key.Require("time", time);
        key.Require("color", color);
        if (time < 0.0f || time > 1.0f)
        {
            key.Fail("time", "gradient key times lie in [0, 1]");
        }
        colors.push_back({color, time});
        alphas.push_back({color.a, time});
    }
    out.SetKeys(colors, alphas);
}

// Keeps a pointer to document.root, so the document must be a variable that outlives the reader,
// not a temporary.
JsonReader::JsonReader(const ContentDocument& document) : JsonReader(document.root, document.fileName) {}

// The count of exceptions in flight is stored so that the destructor can tell whether a new one is
// unwinding this reader.
JsonReader::JsonReader(const nlohmann::json& value, std::string fileName, std::string path)
    : m_value(&value), m_at{std::move(fileName), std::move(path)},
      m_uncaughtAtStart(std::uncaught_exceptions())
{
}

// Clearing the source's pointer silences its destructor; otherwise both readers would check the
// same object, the emptied one warning of members that were read. The key pointers in m_known stay
// valid, since they point into the tree and not into the reader. A moved-from reader must not be
// read from again.
JsonReader::JsonReader(JsonReader&& other) noexcept
    : m_value(std::exchange(other.m_value, nullptr)), m_at(std::move(other.m_at)),
      m_known(std::move(other.m_known)), m_uncaughtAtStart(other.m_uncaughtAtStart)
{
}

JsonReader::~JsonReader()
{
    // When an error cuts reading short, members not yet reached would be wrongly called unknown,
    // so nothing is reported. Comparing with the starting count, not with zero, lets a reader made
    // and finished during some other unwinding still do its check.
    if (m_value == nullptr || !m_value->is_object() || std::uncaught_exceptions() > m_uncaughtAtStart)
    {
        return;
    }
    for (auto member = m_value->begin(); member != m_value->end(); ++member)
    {
        // Compares addresses, not text: m_known holds pointers to the tree's own keys, which stay
        // put while the document is unchanged. With members "a" and "b" and only "a" asked for,
        // "b" is reported.
        if (std::find(m_known.begin(), m_known.end(), &member.key()) == m_known.end())
        {
            const std::string where =
                m_at.path.empty() ? m_at.file + ": " : m_at.file + ": " + m_at.path + ": ";
            Log::Warning(where + "unknown member " + member.key() + " (ignored)");
        }
    }
}

// Asking also marks the member as known, so one that is tested for but never read brings no
// warning.
bool JsonReader::Has(std::string_view name)
{
    return Find(name) != nullptr;
}

// Marks a member as expected without reading it. Unlike the reading calls, it does nothing on a
// value that is not an object instead of failing.
void JsonReader::Ignore(std::string_view name)
{
    if (m_value != nullptr && m_value->is_object())
    {
        if (const auto found = m_value->find(name); found != m_value->end())
        {
            MarkKnown(found.key());
        }
    }
}

// The address is stored, so `name` must be the key inside the tree; a temporary string would leave
// a dangling pointer that matches no member.
void JsonReader::MarkKnown(const std::string& name)
{
    if (std::find(m_known.begin(), m_known.end(), &name) == m_known.end())
    {
        m_known.push_back(&name);
    }
}

JsonReader JsonReader::Object(std::string_view name)
{
    const nlohmann::json* member = Find(name);
    if (member == nullptr)
    {
        // An absent object reads as an empty one, so callers need no special case. It still has
        // the path the member would have had, so a fault found inside it names the right place.
        return JsonReader(EmptyObject(), m_at.file, m_at.Member(name).path);
    }
    // A member written as null is present, so it fails here and is not treated as missing.
    if (!member->is_object())
    {
        m_at.Member(name).Fail("expected an object, got " + JsonTypeName(*member));
    }
    return JsonReader(*member, m_at.file, m_at.Member(name).path);
}

JsonReader JsonReader::Array(std::string_view name)
{
    const nlohmann::json* member = Find(name);
    if (member == nullptr)
    {
        // A missing list has size 0, so a loop over it makes no passes.
        return JsonReader(EmptyArray(), m_at.file, m_at.Member(name).path);
    }
    if (!member->is_array())
    {
        m_at.Member(name).Fail("expected an array, got " + JsonTypeName(*member));
    }
    return JsonReader(*member, m_at.file, m_at.Member(name).path);
}

std::size_t JsonReader::Size() const
{
    // Needed because nlohmann's size() also answers for other types: it counts an object's members
    // and gives 1 for a plain number or string.
    if (!m_value->is_array())
    {
        Fail("expected an array, got " + JsonTypeName(*m_value));
    }
    return m_value->size();
}

JsonReader JsonReader::At(std::size_t index) const
{
    // Size() checks the type as well, so this one test covers both faults. It must come before the
    // lookup, as nlohmann's const operator[] does not check the index.
    if (index >= Size())
    {
        Fail("no element " + std::to_string(index) + " (the array has " + std::to_string(Size()) + ")");
    }
    return JsonReader((*m_value)[index], m_at.file, m_at.Element(index).path);
}

bool JsonReader::ReadInRange(std::string_view name, Vector3& out, float min, float max)
{
    // Works on a copy so that a vector with one bad component leaves `out` untouched.
    Vector3 value = out;
    if (!Read(name, value))
    {
        return false;
    }
    const float components[3] = {value.x, value.y, value.z};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Both ends belong to the range. With limits [-1, 1], the value [0, 5, 0] fails at element
        // 1.
        if (components[i] < min || max < components[i])
        {
            m_at.Member(name).Element(i).Fail(Dump(components[i]) + " is out of range [" + Dump(min) + ", " +
                                              Dump(max) + "]");
        }
    }
    out = value;
    return true;
}

void JsonReader::RequireText(std::string_view name, std::string& out, bool mayBeEmpty)
{
    std::string text;
    // Absent and empty are separate faults: mayBeEmpty allows "" but does not make the member
    // optional.
    if (!Read(name, text))
    {
        m_at.Member(name).Fail("missing required member");
    }
    if (text.empty() && !mayBeEmpty)
    {
        m_at.Member(name).Fail("must not be empty");
    }
    out = std::move(text);
}

// The returned pointer leads into the tree and lives as long as the document. Null means absent,
// while a member holding JSON null gives a valid pointer.
const nlohmann::json* JsonReader::Find(std::string_view name)
{
    const nlohmann::json& object = ObjectValue();
    // A member that is not there needs no mark: only the object's own members are checked at the end.
    const auto found = object.find(name);
    if (found == object.end())
    {
        return nullptr;
    }
    MarkKnown(found.key());
    return &*found;
}

const nlohmann::json& JsonReader::ObjectValue() const
{
    // Without this check, nlohmann's find() on an array or number would simply find nothing, and a
    // value of the wrong type would pass for an object with its members left out.
    if (!m_value->is_object())
    {
        Fail("expected an object, got " + JsonTypeName(*m_value));
    }
    return *m_value;
}

std::string JsonReader::ShortestText(double value, bool asFloat)
{
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same value. A float must be
    // narrowed again first: 0.1f held in a double would print as 0.10000000149011612 instead of
    // 0.1.
    const auto result = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                                : std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from result.ptr. The shortest form of
    // a double needs at most 24 characters, so 64 is enough.
    return std::string(buffer, result.ptr);
}

} // namespace Engine
