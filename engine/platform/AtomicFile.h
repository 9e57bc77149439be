#pragma once
// Writing a file so that a crash or a full disk never leaves a half-written one behind, and reading one
// without ever waiting on something that is not a file (a named pipe, a device).

#include <string>
#include <string_view>

namespace Engine
{

/// Writes `bytes` to a temporary file beside `path` (`path` + ".tmp"), flushes it to disk, then renames
/// it over `path`. Whatever lies at the temporary path (a stale file, a link, a named pipe) is removed
/// first and never written through: the temporary is always a new file of our own. Returns false (and
/// leaves any previous file untouched) when any step fails; `error` then says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Reads a whole file into `bytes`, refusing files larger than `maxBytes` and anything that is not a
/// regular file (a link to one is read), which is never even opened. False when it cannot be read.
bool ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string* error = nullptr);

/// True when `path` is absent or a regular file (a link to one included). Otherwise false with `error`
/// saying what is there instead ("... is a named pipe, not a regular file") or why it cannot be looked
/// at (a link that loops or leads nowhere).
bool IsRegularFileOrAbsent(const std::string& path, std::string* error = nullptr);

} // namespace Engine
