#pragma once
// The save file: one string record of the .NET binary record stream, carrying the compact JSON text
// of SavedDatas. Encoding and decoding are pure; only LoadSaveFile and WriteSaveFile touch the disk.
//
//   Orvane::SaveFileLoad load = Orvane::LoadSaveFile(folder + "/product.sav", contentTypeCount);
//   ... play ...
//   std::string error;
//   if (!Orvane::WriteSaveFile(folder + "/product.sav", load.data, &error)) { /* try again later */ }
//
// The reader treats the file as untrusted: every length is checked against the bytes present, the JSON
// nesting is bounded, and a member of the wrong type keeps its default instead of failing the load.

#include "game/data/SavedDatas.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane
{

/// Largest save file the reader accepts; a real one is well under a kilobyte.
inline constexpr std::size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;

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

/// The compact JSON text of `data`: the 23 members in field order. Always valid UTF-8 JSON: invalid
/// UTF-8 in the name becomes U+FFFD, and a non-finite levelGiftProgression is written as 0.
std::string EncodeSaveText(const SavedDatas& data);

/// The complete save file bytes: stream header, length-prefixed text, end record.
std::string EncodeSaveFile(const SavedDatas& data);

/// Applies a JSON text onto a raw default record. Fails unless the text is one JSON object.
SaveDecodeResult DecodeSaveText(std::string_view json);

/// Checks the record stream layout byte for byte and decodes the text it carries.
SaveDecodeResult DecodeSaveFile(std::string_view bytes);

/// Outcome of loading the save file at start.
struct SaveFileLoad
{
    /// The loaded record (or the defaults), always normalised.
    SavedDatas data;
    /// A file (or something else) was present at the path.
    bool fileExisted = false;
    /// The file could not be read or decoded; it was moved to `path + ".damaged"`, defaults are used.
    bool damaged = false;
    /// The record decoded but writing it back failed; the data is kept and the file left in place.
    bool writeBackFailed = false;
    /// Why the file was damaged or the write-back failed; empty otherwise.
    std::string error;
    /// Members that kept their defaults because of a wrong type (also logged).
    std::vector<std::string> warnings;
};

/// Reads, decodes and rewrites the save file at `path`, then normalises for `contentTypeCount` types.
/// A missing file writes nothing; a damaged one replaces any older `path + ".damaged"`.
SaveFileLoad LoadSaveFile(const std::string& path, std::size_t contentTypeCount);

/// Writes the save file atomically: the previous file survives any failure. False with `error` set then.
bool WriteSaveFile(const std::string& path, const SavedDatas& data, std::string* error = nullptr);

} // namespace Orvane
