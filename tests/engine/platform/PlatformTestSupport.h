#pragma once
// Helpers shared by the platform tests: a scratch folder under /tmp, scoped environment changes and a
// watch on a named pipe.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Engine::PlatformTest
{

/// A fresh folder under /tmp, removed with everything in it at the end of the scope.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = "/tmp/orvane-platform-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            m_path = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    /// The names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

/// Sets (or, with nullopt, unsets) an environment variable and puts the old value back at scope end.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
        {
            m_old = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
        {
            ::setenv(m_name.c_str(), value->c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

/// Runs `read` on a thread while playing the writer of the named pipe at `path`. A reader that opens a
/// pipe waits there until a writer comes (a launch would hang on it): the watch sets such a reader free
/// and returns true. Anything at `path` that is not a pipe never lets the watch open it.
inline bool ReadOpenedThePipe(const std::string& path, const std::function<void()>& read)
{
    std::atomic<bool> done{false};
    std::thread reader(
        [&]
        {
            read();
            done = true;
        });
    bool opened = false;
    while (!done)
    {
        // Succeeds only while someone has the pipe open for reading.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
        {
            opened = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.join();
    return opened;
}

} // namespace Engine::PlatformTest
