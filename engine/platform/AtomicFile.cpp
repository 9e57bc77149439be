#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// What a stat mode is, in words, for the files we refuse to read.
const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "a named pipe";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "a device";
    }
    return "something else";
}

bool FailNotRegular(std::string* error, const std::string& path, mode_t mode)
{
    if (error)
    {
        *error = path + " is " + KindOf(mode) + ", not a regular file";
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
    // A folder, a named pipe or a device in the way is not ours to replace.
    if (!IsRegularFileOrAbsent(path, error))
    {
        return false;
    }
    const std::string temp = path + ".tmp";
    // Whatever is already at the temporary path (left by a run that died before its rename, or planted)
    // goes first: writing through it would follow a link to its target or wait on a named pipe forever.
    // O_EXCL and O_NOFOLLOW then make sure the bytes go into a new file of our own.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
    {
        return Fail(error, "cannot remove the old " + temp);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
        written += static_cast<std::size_t>(n);
    }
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
#ifdef __EMSCRIPTEN__
    // In a page the files live in memory until copied to the browser's storage: the file's write to
    // it starts now, before this returns, so that a tab closed right after a save loses nothing.
    EM_ASM(
        {
            if (Module['orvaneFlushStorage'])
            {
                Module['orvaneFlushStorage'](UTF8ToString($0));
            }
        },
        path.c_str());
#endif
    return true;
}

bool ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* error)
{
    // Only a regular file is opened at all: opening a named pipe waits for a writer (the launch would
    // hang), and opening a device can do things of its own.
    if (!IsRegularFileOrAbsent(path, error))
    {
        return false;
    }
    // O_NONBLOCK in case it was swapped for a pipe since the look; it changes nothing for a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
        return FailNotRegular(error, path, info.st_mode);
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
    bytes.resize(got);
    return true;
}

bool IsRegularFileOrAbsent(const std::string& path, std::string* error)
{
    struct stat entry
    {
    };
    if (::lstat(path.c_str(), &entry) != 0)
    {
        return errno == ENOENT ? true : Fail(error, "cannot look at " + path);
    }
    struct stat target
    {
    };
    if (::stat(path.c_str(), &target) != 0)
    {
        return Fail(error, path + " is a link that cannot be followed");
    }
    return S_ISREG(target.st_mode) ? true : FailNotRegular(error, path, target.st_mode);
}

} // namespace Engine
