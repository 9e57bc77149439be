#pragma once
// The persistent data folder: where the save file and the preferences live.
//
//   Engine::DataFolder::SetOverride(cli.dataDir);            // host, from --data-dir, before any use
//   if (Engine::DataFolder::EnsureExists()) { save(Engine::DataFolder::FilePath("product.sav")); }
//
// Precedence: the override, else $XDG_DATA_HOME/NAME, else $HOME/.local/share/NAME (the password
// database's home when HOME is unset), NAME being the program's Application::identity().dataFolderName. The
// path is worked out on every call, so it follows the environment; callers that need a stable path take it
// once.

#include <string>
#include <string_view>

namespace Engine
{

/// The data folder of the current runtime (with no runtime alive, one process-wide choice); main thread only.
class DataFolder
{
public:
    /// The folder's path, without a trailing slash. Never empty (falls back to "./NAME-data").
    static std::string Path();
    /// Path() + "/" + fileName. `fileName` is used as given: callers pass their own fixed names.
    static std::string FilePath(std::string_view fileName);
    /// Creates the folder and its parents when missing. False (with a logged error and `error` set)
    /// when it cannot be created or something that is not a folder is in the way.
    static bool EnsureExists(std::string* error = nullptr);

    /// Makes Path() return `path` from now on (the host's --data-dir). An empty path clears it.
    static void SetOverride(std::string path);
    /// Forgets the override (tests).
    static void ClearOverride();
};

/// mkdir -p: creates `path` and its missing parents (mode 0755). True when `path` is a folder at the
/// end; false with `error` set otherwise.
bool MakeDirectories(const std::string& path, std::string* error = nullptr);

} // namespace Engine
