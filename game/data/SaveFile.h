#pragma once
// The save file on disk: loading it at start (a damaged file is moved aside, never lost), and writing it
// atomically so that the previous file survives any failure. The bytes come from SaveFileCodec.h.
//
//   Orvane::SaveFileLoad load = Orvane::LoadSaveFile(folder + "/product.sav", contentTypeCount);
//   ... play ...
//   std::string error;
//   if (!Orvane::WriteSaveFile(folder + "/product.sav", load.data, &error)) { /* try again later */ }

#include "game/data/SavedDatas.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvane
{

/// Largest save file the reader accepts; a real one is well under a kilobyte.
inline constexpr std::size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;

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
    /// Members that kept their defaults because of a wrong type, and values brought back into range
    /// (also logged).
    std::vector<std::string> warnings;
};

/// Reads, decodes, brings out-of-range values back into range (SavedDatas::ClampToRanges, with
/// `itemCounts[type]` the size of each skin catalogue, logged) and rewrites the save file at `path`,
/// then normalises for `contentTypeCount` types. A missing file writes nothing; a damaged one replaces
/// any older `path + ".damaged"`.
SaveFileLoad LoadSaveFile(const std::string& path, std::size_t contentTypeCount,
                          const std::vector<std::size_t>& itemCounts = {});

/// Writes the save file atomically: the previous file survives any failure. False with `error` set then.
bool WriteSaveFile(const std::string& path, const SavedDatas& data, std::string* error = nullptr);

} // namespace Orvane
