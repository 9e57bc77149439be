#pragma once
// Reading designer-authored JSON into records whose defaults live in the code.
//
//   Engine::ContentDocument doc = Engine::LoadJsonFile("GameConfig.json");
//   Engine::JsonReader root(doc);
//   Engine::JsonReader app = root.Object("application");
//   app.Read("targetFrameRate", config.targetFrameRate);   // left out of the file: keeps the code's 60
//   app.ReadInRange("splashScreenDuration", config.splashScreenDuration, 0, 30);
//   root.ForEach("themes", [&](Engine::JsonReader& theme, std::size_t) { theme.Require("name", name); });
//
// A member left out keeps the value the code gave it; a member of the wrong type, out of range or
// otherwise unusable throws a ContentError naming the file, the JSON pointer and the reason. When a
// reader is destroyed it logs a warning for every member nobody asked about, so that a designer's typo
// ("enableShopp") shows up instead of silently keeping a default.
//
// New value types join by declaring `void ReadJsonValue(const nlohmann::json&, T&, const JsonLocation&)`
// in T's namespace (found by argument-dependent lookup).

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

/// Where a value sits: the file's display name and the value's JSON pointer.
struct JsonLocation
{
    /// The file's display name, e.g. "content/GameConfig.json".
    std::string file;
    /// JSON pointer of the value; empty for the whole document.
    std::string path;

    /// The location of member `name` of the object here ('~' and '/' escaped as JSON pointers want).
    JsonLocation Member(std::string_view name) const;
    /// The location of element `index` of the array here.
    JsonLocation Element(std::size_t index) const;
    /// Throws a ContentError at this location.
    [[noreturn]] void Fail(std::string reason) const;
};

/// "a string", "an array", "null"... for reasons such as "expected an integer, got a string".
std::string JsonTypeName(const nlohmann::json& value);

/// Value readers: each takes the JSON value as it is and throws a ContentError at `at` when the value
/// does not fit the type. Integers must be written as integers (no fraction, no exponent) and within
/// the type's range; unsigned 64-bit values are read exactly up to 18446744073709551615.
void ReadJsonValue(const nlohmann::json& value, bool& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, std::int32_t& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, std::uint32_t& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, std::int64_t& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, std::uint64_t& out, const JsonLocation& at);
/// Any JSON number that fits a 32-bit float (precision is rounded, magnitude is checked).
void ReadJsonValue(const nlohmann::json& value, float& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, double& out, const JsonLocation& at);
void ReadJsonValue(const nlohmann::json& value, std::string& out, const JsonLocation& at);
/// A colour written as hex text "RRGGBB" / "RRGGBBAA" (optional '#') or as [r, g, b] / [r, g, b, a]
/// with channels in [0, 1]; alpha is 1 when left out.
void ReadJsonValue(const nlohmann::json& value, Color& out, const JsonLocation& at);
/// A point or direction written as [x, y].
void ReadJsonValue(const nlohmann::json& value, Vector2& out, const JsonLocation& at);
/// A point or direction written as [x, y, z].
void ReadJsonValue(const nlohmann::json& value, Vector3& out, const JsonLocation& at);
/// A gradient written as keys [{"time": 0, "color": "RRGGBBAA"}, ...]: each key gives a colour key and
/// an alpha key at its time, times in [0, 1].
void ReadJsonValue(const nlohmann::json& value, Gradient& out, const JsonLocation& at);

/// A JSON array read element by element; the file's list replaces the code's list as a whole.
template <class T>
void ReadJsonValue(const nlohmann::json& value, std::vector<T>& out, const JsonLocation& at)
{
    if (!value.is_array())
    {
        at.Fail("expected an array, got " + JsonTypeName(value));
    }
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        ReadJsonValue(value[i], items[i], at.Element(i));
    }
    out = std::move(items);
}

/// One entry of an enum's name table, e.g. {"Bottom", Banner::Bottom}.
template <class E> struct EnumName
{
    /// The spelling in content files.
    std::string_view name;
    /// The value it stands for.
    E value;
};

/// A cursor on one JSON value of a content file. It refers to the document's memory: the document must
/// outlive the reader. Move-only, so that each object's unknown members are reported once.
class JsonReader
{
public:
    /// A reader on the whole document.
    explicit JsonReader(const ContentDocument& document);
    /// A reader on `value`, which sits at `path` in the file called `fileName`.
    JsonReader(const nlohmann::json& value, std::string fileName, std::string path = {});
    /// Takes over the cursor and its record of known members; `other` then warns about nothing.
    JsonReader(JsonReader&& other) noexcept;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    JsonReader& operator=(JsonReader&&) = delete;
    /// Logs "FILE: PATH: unknown member NAME (ignored)" for each member never asked about (not while an
    /// exception unwinds: the error says more than the warnings would).
    ~JsonReader();

    /// The value under the cursor.
    const nlohmann::json& Value() const { return *m_value; }
    /// The file name and the JSON pointer of the value under the cursor.
    const JsonLocation& Location() const { return m_at; }

    /// True when the object has member `name` (which then counts as known). Throws when the value under
    /// the cursor is not an object.
    bool Has(std::string_view name);
    /// Marks `name` as known without reading it, so it draws no warning.
    void Ignore(std::string_view name);

    /// Reads member `name` into `out` when present (returns true); when absent `out` keeps its value.
    template <class T> bool Read(std::string_view name, T& out)
    {
        const nlohmann::json* member = Find(name);
        if (member == nullptr)
        {
            return false;
        }
        ReadJsonValue(*member, out, m_at.Member(name));
        return true;
    }

    /// Reads member `name` into `out`; an absent member is a ContentError.
    template <class T> void Require(std::string_view name, T& out)
    {
        if (!Read(name, out))
        {
            m_at.Member(name).Fail("missing required member");
        }
    }

    /// Like Read, and a present value outside [min, max] is a ContentError. An absent member keeps the
    /// code's value unchecked.
    template <class T> bool ReadInRange(std::string_view name, T& out, const T& min, const T& max)
    {
        T value = out;
        if (!Read(name, value))
        {
            return false;
        }
        if (value < min || max < value)
        {
            m_at.Member(name).Fail(Dump(value) + " is out of range [" + Dump(min) + ", " + Dump(max) + "]");
        }
        out = value;
        return true;
    }

    /// Like ReadInRange, and an absent member is a ContentError.
    template <class T> void RequireInRange(std::string_view name, T& out, const T& min, const T& max)
    {
        if (!ReadInRange(name, out, min, max))
        {
            m_at.Member(name).Fail("missing required member");
        }
    }

    /// Like Read for an [x, y, z] member, and a component outside [min, max] is a ContentError at that
    /// component. An absent member keeps the code's value unchecked.
    bool ReadInRange(std::string_view name, Vector3& out, float min, float max);

    /// Reads member array `name`, which must be present with at least `minCount` elements, each within
    /// [min, max]; a fault is a ContentError at the array or at the element.
    template <class T>
    void RequireListInRange(std::string_view name, std::vector<T>& out, std::size_t minCount, const T& min,
                            const T& max)
    {
        std::vector<T> items;
        if (!Read(name, items))
        {
            m_at.Member(name).Fail("missing required member");
        }
        if (items.size() < minCount)
        {
            m_at.Member(name).Fail("needs at least " + std::to_string(minCount) + " elements, found " +
                                   std::to_string(items.size()));
        }
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (items[i] < min || max < items[i])
            {
                m_at.Member(name).Element(i).Fail(Dump(items[i]) + " is out of range [" + Dump(min) + ", " +
                                                  Dump(max) + "]");
            }
        }
        out = std::move(items);
    }

    /// Reads member string `name`, which must be present and, unless `mayBeEmpty`, not empty.
    void RequireText(std::string_view name, std::string& out, bool mayBeEmpty = false);

    /// Like ReadEnum, and an absent member is a ContentError.
    template <class E>
    void RequireEnum(std::string_view name, E& out, std::span<const EnumName<std::type_identity_t<E>>> names)
    {
        if (!ReadEnum(name, out, names))
        {
            m_at.Member(name).Fail("missing required member");
        }
    }

    /// Reads member `name` as one of the names of `names` (exact spelling). An unknown name is a
    /// ContentError listing the accepted names.
    template <class E>
    bool ReadEnum(std::string_view name, E& out, std::span<const EnumName<std::type_identity_t<E>>> names)
    {
        std::string text;
        if (!Read(name, text))
        {
            return false;
        }
        for (const EnumName<E>& entry : names)
        {
            if (entry.name == text)
            {
                out = entry.value;
                return true;
            }
        }
        std::string accepted;
        for (const EnumName<E>& entry : names)
        {
            accepted += (accepted.empty() ? "" : ", ") + std::string(entry.name);
        }
        m_at.Member(name).Fail("unknown value \"" + text + "\" (expected one of " + accepted + ")");
    }

    /// A reader on member object `name`; when absent, a reader on an empty object (everything inside
    /// keeps its default). A member that is not an object is a ContentError.
    JsonReader Object(std::string_view name);
    /// A reader on member array `name`; when absent, a reader on an empty array.
    JsonReader Array(std::string_view name);
    /// Number of elements of the array under the cursor (ContentError when it is not an array).
    std::size_t Size() const;
    /// A reader on element `index` of the array under the cursor (index must be below Size()).
    JsonReader At(std::size_t index) const;
    /// Calls `fn(JsonReader& element, std::size_t index)` for each element of member array `name`.
    template <class Fn> void ForEach(std::string_view name, Fn&& fn)
    {
        JsonReader array = Array(name);
        for (std::size_t i = 0, n = array.Size(); i < n; ++i)
        {
            JsonReader element = array.At(i);
            fn(element, i);
        }
    }
    /// Reads the value under the cursor itself (e.g. an array element) into `out`.
    template <class T> void Get(T& out) const { ReadJsonValue(*m_value, out, m_at); }

    /// Throws a ContentError at the value under the cursor.
    [[noreturn]] void Fail(std::string reason) const { m_at.Fail(std::move(reason)); }
    /// Throws a ContentError at member `name` (present or not), e.g. for a check across fields.
    [[noreturn]] void Fail(std::string_view name, std::string reason) const
    {
        m_at.Member(name).Fail(std::move(reason));
    }

private:
    const nlohmann::json* Find(std::string_view name);
    void MarkKnown(const std::string& name);
    const nlohmann::json& ObjectValue() const;
    template <class T> static std::string Dump(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            return ShortestText(static_cast<double>(value), sizeof(T) == sizeof(float));
        }
        else
        {
            return nlohmann::json(value).dump();
        }
    }
    static std::string ShortestText(double value, bool asFloat);

    const nlohmann::json* m_value;
    JsonLocation m_at;
    /// The members read or ignored so far: their names in the object itself (which outlives the reader),
    /// so that marking one costs no copy. An object has few members: a list beats a tree.
    std::vector<const std::string*> m_known;
    int m_uncaughtAtStart;
};

} // namespace Engine
