#pragma once
// Compact JSON text as the save file holds it: no spaces, members in the order written, numbers with
// the exact digits that read back to the same value, strings always valid UTF-8.
//
//   std::string text;
//   Orvane::CompactJsonWriter json(text);
//   json.BeginObject();
//   json.Key("keyCount");
//   json.Signed(3);
//   json.EndObject();   // text == {"keyCount":3}

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane
{

/// Appends JSON to a string it does not own; the string must outlive the writer. The caller keeps the
/// structure balanced and gives a Key before each value inside an object.
class CompactJsonWriter
{
public:
    /// Writes after whatever `out` already holds.
    explicit CompactJsonWriter(std::string& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// The name of the next object member.
    void Key(std::string_view name);

    void Unsigned(std::uint64_t value);
    void Signed(std::int64_t value);
    void Bool(bool value);
    /// The shortest digits that read back, through a double, to `value`; a non-finite value is written 0.
    void Float(float value);
    /// A quoted string; invalid UTF-8 becomes U+FFFD, one per maximal invalid sequence.
    void String(std::string_view text);

private:
    void Separate();

    std::string& m_out;
    bool m_needComma = false;
};

} // namespace Orvane
