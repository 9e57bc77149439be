#pragma once
// Stored preferences: small integer, float and string values by key, kept in memory and written as one
// file, "prefs.json", in the data folder.
//
//   if (Engine::PlayerPrefs::HasKey("volume")) { volume = Engine::PlayerPrefs::GetFloat("volume", 1.0f); }
//   Engine::PlayerPrefs::SetInt("sound", 1);
//   Engine::PlayerPrefs::Save();                                // atomic: the old file or the new one
//
// The file is read lazily on first use. A file that cannot be read back is moved aside to
// "prefs.json.damaged" (warning logged) and the store starts empty; nothing throws. Floats are written
// so that they read back bit for bit. A getter asked for another type than the one stored returns its
// default. PlayerPrefs is the process-wide store; PlayerPrefStore is the same thing as a value for tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace Engine
{

/// One stored value.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// A preferences store backed by `<folder>/prefs.json`. Main thread only.
class PlayerPrefStore
{
public:
    /// The file's name inside the folder.
    static constexpr const char* kFileName = "prefs.json";
    /// A file larger than this is taken as damaged rather than read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// A store over `folder`; an empty folder means DataFolder::Path() as it is at first use.
    explicit PlayerPrefStore(std::string folder = {});

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key);
    /// The integer under `key`, or `defaultValue` when absent or not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    /// The float under `key`, or `defaultValue` when absent or not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// The string under `key`, or `defaultValue` when absent or not a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Stores an integer under `key`, replacing any value of any type. Written by the next Save().
    void SetInt(std::string_view key, std::int32_t value);
    /// Stores a float under `key` (NaN and infinities included).
    void SetFloat(std::string_view key, float value);
    /// Stores a string under `key`. Text that is not valid UTF-8 is written with U+FFFD replacements.
    void SetString(std::string_view key, std::string_view value);
    /// Removes `key`; nothing when absent.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();

    /// Writes every value to the file atomically (creating the folder when needed). False, with an
    /// error logged, when the file could not be written; the previous file is then left as it was.
    bool Save();
    /// (Re)reads the file, dropping unsaved changes. False when the file was damaged and moved aside
    /// (the store is then empty); true when it was read or does not exist.
    bool Load();

    /// The full path of the file (resolves the folder when not done yet).
    std::string FilePath();
    /// The values in the file's own JSON layout (the state dump uses it).
    nlohmann::json ToJson();

private:
    void EnsureLoaded();
    const PrefValue* Find(std::string_view key);

    std::string m_folder;
    std::map<std::string, PrefValue, std::less<>> m_values;
    bool m_loaded = false;
};

/// The process-wide preferences, a PlayerPrefStore over the data folder.
class PlayerPrefs
{
public:
    /// The calls below forward to Shared(); each has the contract of the PlayerPrefStore method.
    static bool HasKey(std::string_view key) { return Shared().HasKey(key); }
    /// Integer under `key`, else `defaultValue`.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0)
    {
        return Shared().GetInt(key, defaultValue);
    }
    /// Float under `key`, else `defaultValue`.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f)
    {
        return Shared().GetFloat(key, defaultValue);
    }
    /// String under `key`, else `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {})
    {
        return Shared().GetString(key, defaultValue);
    }
    /// Stores an integer (written by the next Save()).
    static void SetInt(std::string_view key, std::int32_t value) { Shared().SetInt(key, value); }
    /// Stores a float (written by the next Save()).
    static void SetFloat(std::string_view key, float value) { Shared().SetFloat(key, value); }
    /// Stores a string (written by the next Save()).
    static void SetString(std::string_view key, std::string_view value) { Shared().SetString(key, value); }
    /// Removes `key`.
    static void DeleteKey(std::string_view key) { Shared().DeleteKey(key); }
    /// Removes every key.
    static void DeleteAll() { Shared().DeleteAll(); }
    /// Writes the file atomically; false when it failed.
    static bool Save() { return Shared().Save(); }
    /// Rereads the file; false when it was damaged and moved aside.
    static bool Load() { return Shared().Load(); }
    /// The values in the file's JSON layout.
    static nlohmann::json ToJson() { return Shared().ToJson(); }

    /// Replaces the process-wide store with a fresh, unloaded one over `folder` (empty: the data
    /// folder at first use). Unsaved values are dropped. Tests point it at a temporary folder.
    static void Reset(std::string folder = {});
    /// The process-wide store itself.
    static PlayerPrefStore& Shared();
};

} // namespace Engine
