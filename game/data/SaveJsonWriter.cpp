/*
 * Builds JSON text by appending straight to the caller's string, with no tree in between. A single
 * flag, m_needComma, decides where commas go: each value or closing bracket sets it, and each key
 * or opening bracket clears it. Numbers are formatted with to_chars, which ignores the locale, so
 * the decimal separator is always a point. Strings are checked as UTF-8 and escaped byte by byte.
 */
#include "game/data/SaveJsonWriter.h"

#include <charconv>
#include <cmath>

namespace Orvane
{
namespace
{
// The JSON reader parses every number as a double and we narrow it to float, which rounds twice. The
// shortest float form misses its float through that double rounding for a few values (7.038531e-26 is
// one), so such a value is written with the digits of its exact double instead.
void AppendFloat(std::string& out, float value)
{
    // JSON has no spelling for NaN or infinity, and to_chars would write "nan" or "inf", which a
    // parser rejects.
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
        // Widening a float to double is exact, so these digits read back to that same double and
        // narrow to the original value.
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
    // C0 and C1 are left out because they could only begin overlong forms. They fall to the last
    // branch with stray continuation bytes and F5 to FF.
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
    // For E2 82 41 the loop accepts 82 and stops at 41, so consumed is 2: one U+FFFD is written
    // and the 41 is then read as "A". For ED A0 80 the second byte already fails, so each of the
    // three bytes is replaced separately.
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
        // Where char is signed, bytes from 0x80 up would be negative and miss the test below
        // without this cast.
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

} // namespace

void CompactJsonWriter::Separate()
{
    // Writing [1,2] shows the flag at work: the bracket clears it, 1 goes out bare and sets it,
    // and 2 then gets its comma.
    if (m_needComma)
    {
        m_out += ',';
    }
}

void CompactJsonWriter::BeginObject()
{
    Separate();
    m_out += '{';
    m_needComma = false;
}

void CompactJsonWriter::EndObject()
{
    m_out += '}';
    // A closed object is itself a finished value of whatever surrounds it, even when empty, so no
    // stack of levels is needed.
    m_needComma = true;
}

void CompactJsonWriter::BeginArray()
{
    Separate();
    m_out += '[';
    m_needComma = false;
}

void CompactJsonWriter::EndArray()
{
    m_out += ']';
    m_needComma = true;
}

void CompactJsonWriter::Key(std::string_view name)
{
    Separate();
    m_out += '"';
    // The name is copied without escaping, so it must hold no quotes, backslashes or control
    // characters.
    m_out += name;
    m_out += "\":";
    m_needComma = false;
}

void CompactJsonWriter::Unsigned(std::uint64_t value)
{
    Separate();
    // Enough for the longest value, the 20 digits of 2^64 - 1.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    m_needComma = true;
}

void CompactJsonWriter::Signed(std::int64_t value)
{
    Separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
    m_needComma = true;
}

void CompactJsonWriter::Bool(bool value)
{
    Separate();
    m_out += value ? "true" : "false";
    m_needComma = true;
}

void CompactJsonWriter::Float(float value)
{
    Separate();
    AppendFloat(m_out, value);
    m_needComma = true;
}

void CompactJsonWriter::String(std::string_view text)
{
    Separate();
    AppendJsonString(m_out, text);
    m_needComma = true;
}

} // namespace Orvane
