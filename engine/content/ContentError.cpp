/*
 * Joins file, path and reason into the exception text.
 */
#include "engine/content/ContentError.h"

#include <utility>

namespace Engine
{
namespace
{
std::string FormatMessage(const std::string& file, const std::string& path, const std::string& reason)
{
    return path.empty() ? file + ": " + reason : file + ": " + path + ": " + reason;
}
} // namespace

// The base class is initialised first, so the message is formatted before the strings are moved
// into the members.
ContentError::ContentError(std::string file, std::string path, std::string reason)
    : std::runtime_error(FormatMessage(file, path, reason)), m_file(std::move(file)), m_path(std::move(path)),
      m_reason(std::move(reason))
{
}

} // namespace Engine
