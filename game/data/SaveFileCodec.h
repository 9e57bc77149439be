#pragma once
// The save file: one string record of the .NET binary record stream (SaveRecordStream.h), carrying the
// compact JSON text (SaveJsonWriter.h) of SavedDatas, whose members are listed once in
// SavedDatasMembers.h. Encoding and decoding are pure; only LoadSaveFile and WriteSaveFile (SaveFile.h,
// included here for callers) touch the disk.
//
//   Orvane::SaveFileLoad load = Orvane::LoadSaveFile(folder + "/product.sav", contentTypeCount);
//   ... play ...
//   std::string error;
//   if (!Orvane::WriteSaveFile(folder + "/product.sav", load.data, &error)) { /* try again later */ }
//
// The reader treats the file as untrusted: every length is checked against the bytes present, the JSON
// nesting is bounded, and a member of the wrong type keeps its default instead of failing the load.

#include "game/data/SaveFile.h"
#include "game/data/SavedDatas.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane
{

/// Deepest JSON nesting the reader accepts; the record itself needs 3 levels.
inline constexpr int kMaxSaveJsonDepth = 64;

/// What decoding produced. When `ok` is false, `data` is a raw default record and `error` says why.
struct SaveDecodeResult
{
    bool ok = false;
    std::string error;
    /// Raw, not normalised: members absent from the text keep the raw defaults (an empty list).
    SavedDatas data;
    /// One line per member that was present with a value of the wrong type or range (it kept its default).
    std::vector<std::string> warnings;
};

/// The compact JSON text of `data`: the 23 members in field order, then the pending payout, the
/// chest room and the levels' stars only while they hold something (a record without them is written
/// as it always was).
/// Always valid UTF-8 JSON: invalid UTF-8 in the name becomes U+FFFD, and a non-finite
/// levelGiftProgression is written as 0.
std::string EncodeSaveText(const SavedDatas& data);

/// The complete save file bytes: stream header, length-prefixed text, end record.
std::string EncodeSaveFile(const SavedDatas& data);

/// Applies a JSON text onto a raw default record. Fails unless the text is one JSON object.
SaveDecodeResult DecodeSaveText(std::string_view json);

/// Checks the record stream layout byte for byte and decodes the text it carries.
SaveDecodeResult DecodeSaveFile(std::string_view bytes);

} // namespace Orvane
