#pragma once
// Writing a file so that a crash or a full disk never leaves a half-written one behind.

#include <string>
#include <string_view>

namespace Engine
{

/// Writes `bytes` to a temporary file beside `path`, flushes it to disk, then renames it over `path`.
/// Returns false (and leaves any previous file untouched) when any step fails; `error` then says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Reads a whole file into `bytes`, refusing files larger than `maxBytes`. False when it cannot be read.
bool ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string* error = nullptr);

} // namespace Engine
