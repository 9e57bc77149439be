#pragma once
// The save file's outer layout: one string record of the .NET binary record stream. A fixed 22-byte
// header (serialisation header, then a string record with object id 1), the text's length in 7-bit
// groups (low group first, the high bit set on all but the last), the text, and the message end record.
//
//   std::string bytes = Orvane::FrameSaveText(R"({"keyCount":3})");
//   std::string_view text;
//   std::string error;
//   if (!Orvane::UnframeSaveText(bytes, text, error)) { /* damaged: error says where */ }

#include <string>
#include <string_view>

namespace Orvane
{

/// The complete file bytes carrying `text`.
std::string FrameSaveText(std::string_view text);

/// Checks `bytes` byte for byte; on success `text` views the carried text inside `bytes`. False with
/// `error` saying what differs otherwise (`text` is then left as it was).
bool UnframeSaveText(std::string_view bytes, std::string_view& text, std::string& error);

} // namespace Orvane
