#pragma once
// Stored preferences: small integer, float and string values by key, kept in memory and written as one
// file, "prefs.json", in the data folder.
//
//   if (Engine::StoredPreferences::Has("volume")) { volume =
//   Engine::StoredPreferences::ReadFloat("volume", 1.0f); } Engine::StoredPreferences::WriteInt("sound", 1);
//   Engine::StoredPreferences::Flush();                                // atomic: the old file or the new one
//
// The file is read lazily on first use. A file that cannot be read back is moved aside to
// "prefs.json.damaged" (warning logged) and the store starts empty; nothing throws. Floats are written
// so that they read back bit for bit. A getter asked for another type than the one stored returns its
// default. StoredPreferences is the current runtime's store; PreferenceFile is the same thing as a value for
// tests.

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
class PreferenceFile
{
public:
    /// The file's name inside the folder.
    static constexpr const char* kFileName = "prefs.json";
    /// A file larger than this is taken as damaged rather than read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// A store over `folder`; an empty folder means DataFolder::Path() as it is at first use.
    explicit PreferenceFile(std::string folder = {});

    /// True when `key` holds a value of any type.
    bool Has(std::string_view key);
    /// The integer under `key`, or `defaultValue` when absent or not an integer.
    std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue = 0);
    /// The float under `key`, or `defaultValue` when absent or not a float.
    float ReadFloat(std::string_view key, float defaultValue = 0.0f);
    /// The string under `key`, or `defaultValue` when absent or not a string.
    std::string ReadString(std::string_view key, std::string_view defaultValue = {});
    /// Stores an integer under `key`, replacing any value of any type. Written by the next Flush().
    void WriteInt(std::string_view key, std::int32_t value);
    /// Stores a float under `key` (NaN and infinities included).
    void WriteFloat(std::string_view key, float value);
    /// Stores a string under `key`. Text that is not valid UTF-8 is written with U+FFFD replacements.
    void WriteString(std::string_view key, std::string_view value);
    /// Removes `key`; nothing when absent.
    void Erase(std::string_view key);
    /// Removes every key.
    void EraseAll();

    /// Writes every value to the file atomically (creating the folder when needed). False, with an
    /// error logged, when the file could not be written; the previous file is then left as it was.
    bool Flush();
    /// (Re)reads the file, dropping unsaved changes. False when the file was damaged and moved aside
    /// (the store is then empty); true when it was read or does not exist.
    bool Reload();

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

/// The current runtime's preferences, a PreferenceFile over the data folder (made at first use, dropped
/// with the runtime); with no runtime alive, one process-wide store.
class StoredPreferences
{
public:
    /// The calls below forward to Shared(); each has the contract of the PreferenceFile method.
    static bool Has(std::string_view key) { return Shared().Has(key); }
    /// Integer under `key`, else `defaultValue`.
    static std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue = 0)
    {
        return Shared().ReadInt(key, defaultValue);
    }
    /// Float under `key`, else `defaultValue`.
    static float ReadFloat(std::string_view key, float defaultValue = 0.0f)
    {
        return Shared().ReadFloat(key, defaultValue);
    }
    /// String under `key`, else `defaultValue`.
    static std::string ReadString(std::string_view key, std::string_view defaultValue = {})
    {
        return Shared().ReadString(key, defaultValue);
    }
    /// Stores an integer (written by the next Flush()).
    static void WriteInt(std::string_view key, std::int32_t value) { Shared().WriteInt(key, value); }
    /// Stores a float (written by the next Flush()).
    static void WriteFloat(std::string_view key, float value) { Shared().WriteFloat(key, value); }
    /// Stores a string (written by the next Flush()).
    static void WriteString(std::string_view key, std::string_view value)
    {
        Shared().WriteString(key, value);
    }
    /// Removes `key`.
    static void Erase(std::string_view key) { Shared().Erase(key); }
    /// Removes every key.
    static void EraseAll() { Shared().EraseAll(); }
    /// Writes the file atomically; false when it failed.
    static bool Flush() { return Shared().Flush(); }
    /// Rereads the file; false when it was damaged and moved aside.
    static bool Reload() { return Shared().Reload(); }
    /// The values in the file's JSON layout.
    static nlohmann::json ToJson() { return Shared().ToJson(); }

    /// Replaces the current store with a fresh, unloaded one over `folder` (empty: the data folder at
    /// first use). Unsaved values are dropped. The host and tests point it at their folder.
    static void Reset(std::string folder = {});
    /// The current store itself.
    static PreferenceFile& Shared();
};

} // namespace Engine
