/*
 * Replaces a file as a whole, and reads a regular file up to a size limit. A write fills a
 * temporary file beside the target, flushes it and renames it over the target, so opening the path
 * gives either the old content or the new. Failures return false and, when the caller passes a
 * string, a message ending in the errno text.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
bool Fail(std::string* error, const std::string& what)
{
    // Reads errno, so callers with a descriptor to clean up call this before close or unlink can
    // overwrite it.
    if (error)
    {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "a" gives ".", "/a" gives "/" and "data/a" gives "data".
    return slash == std::string::npos ? std::string(".")
                                      : (slash == 0 ? std::string("/") : path.substr(0, slash));
}
} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    // Sharing the target's folder normally keeps both names on one filesystem, which rename
    // requires.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return Fail(error, "cannot create " + temp);
    }
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            Fail(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // A write may take fewer bytes than asked: 4 of 10 leaves 6 for the next pass.
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the final name on incomplete data.
    if (::fsync(fd) != 0)
    {
        Fail(error, "cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        Fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return Fail(error, "cannot open " + path);
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        // A directory passes fstat without setting errno, so the message needs a value here.
        errno = EINVAL;
        return Fail(error, path + " is not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    {
        ::close(fd);
        errno = EFBIG;
        return Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts the zero filler left when the file shrank after fstat.
    bytes.resize(got);
    return true;
}

} // namespace Engine
