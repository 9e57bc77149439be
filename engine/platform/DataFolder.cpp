/*
 * Works out where persistent data is kept and creates that folder on request. Path() takes the
 * override if there is one, then the environment, then the password database, and last a folder
 * relative to the working directory. FilePath() and EnsureExists() both start from Path(), so a
 * changed override or environment shows in their next call. Only EnsureExists() touches the disk,
 * through MakeDirectories().
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
const std::string& FolderName()
{
    return Application::identity().dataFolderName;
}

struct DataFolderChoice
{
    std::string path;
};

std::string& OverridePath()
{
    return Runtime::CurrentExtension<DataFolderChoice>().path;
}

// Only an absolute value counts: the XDG rules say a relative one is invalid and must be ignored,
// and it would otherwise move the saves with the working directory.
const char* AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

// An unset or relative HOME falls through to the password database, whose entry must be absolute
// too. An empty result tells Path() that there is no home.
std::string HomeFolder()
{
    if (const char* home = AbsoluteEnv("HOME"))
    {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
    {
        return entry->pw_dir;
    }
    return {};
}

std::string WithoutTrailingSlashes(std::string path)
{
    // Stops at one character so that the root folder stays "/" and does not become empty.
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}

// Uses stat, which follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

std::string DataFolder::Path()
{
    // The override is used without adding FolderName(), and unlike the environment values it may
    // be relative.
    if (!OverridePath().empty())
    {
        return WithoutTrailingSlashes(OverridePath());
    }
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME"))
    {
        return WithoutTrailingSlashes(xdg) + "/" + FolderName();
    }
    if (const std::string home = HomeFolder(); !home.empty())
    {
        return WithoutTrailingSlashes(home) + "/.local/share/" + FolderName();
    }
    // No home at all (a bare container): keep the data beside the program rather than refuse to run.
    return "./" + FolderName() + "-data";
}

std::string DataFolder::FilePath(std::string_view fileName)
{
    std::string path = Path();
    // The root is the one path that still ends in a slash here; adding another would give
    // "//name".
    if (path != "/")
    {
        path += '/';
    }
    path += fileName;
    return path;
}

bool DataFolder::EnsureExists(std::string* error)
{
    // Taken once, so the folder that is created is the one Path() named at this moment.
    const std::string path = Path();
    std::string why;
    if (MakeDirectories(path, &why))
    {
        return true;
    }
    Log::Error("DataFolder - cannot create the data folder " + why);
    if (error)
    {
        *error = why;
    }
    return false;
}

void DataFolder::SetOverride(std::string path)
{
    OverridePath() = std::move(path);
}

void DataFolder::ClearOverride()
{
    OverridePath().clear();
}

bool MakeDirectories(const std::string& path, std::string* error)
{
    if (path.empty())
    {
        if (error)
        {
            *error = "empty folder path";
        }
        return false;
    }
    // Walk the parents first so that each mkdir only has to make one level.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        // For "/a/b" the search starts after the leading slash, so the prefixes are "/a" and then,
        // with no slash left, the whole path.
        const std::string prefix = slash == std::string::npos ? path : path.substr(0, slash);
        // A prefix that ends in a slash comes from a doubled or trailing slash, or is the root,
        // and needs no mkdir of its own. EEXIST is accepted because parents usually exist already.
        if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
        {
            if (error)
            {
                *error = prefix + ": " + std::strerror(errno);
            }
            return false;
        }
        if (slash == std::string::npos)
        {
            break;
        }
    }
    // EEXIST is also reported for a plain file, so the loop alone does not prove that the last
    // part is a folder.
    if (!IsFolder(path))
    {
        if (error)
        {
            *error = path + ": exists and is not a folder";
        }
        return false;
    }
    return true;
}

} // namespace Engine
