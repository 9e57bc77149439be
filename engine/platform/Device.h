#pragma once
// The device's language and the cultures used to format numbers for display.
//
//   const std::string language = Engine::Device::SystemLanguage();        // "French"
//   const Engine::Culture& culture = Engine::Cultures::ChooseCulture(language);
//   // culture.name == "fr-BE", culture.decimalSeparator == ","
//
// The culture names come from ICU and are listed once, on first use; a culture's number format is read
// only when that culture is asked for (Specific() reads them all). Keep these calls out of per-frame
// code anyway (SystemLanguage reads the environment each time).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// A culture: a language with a region, and how it writes numbers.
struct Culture
{
    std::string name;             ///< language tag, "fr-FR"
    std::string englishName;      ///< "French (France)"
    std::string decimalSeparator; ///< UTF-8, "," for fr-FR
    std::string groupSeparator;   ///< UTF-8, may be a (narrow) no-break space
};

/// The device's language.
class Device
{
public:
    /// English name of the device language ("English", "French", "German", ...): the override when
    /// set, else from LC_ALL, else LC_MESSAGES, else LANG (first one set and not empty).
    static std::string SystemLanguage();
    /// English name of the language of a POSIX locale name ("fr_FR.UTF-8" gives "French"); "C",
    /// "POSIX" and "" give "English"; a language ICU cannot name gives "Unknown".
    static std::string LanguageOfLocale(std::string_view posixLocale);
    /// Makes SystemLanguage() return `englishName`; nullopt goes back to the environment.
    static void SetLanguageOverride(std::optional<std::string> englishName);
};

/// The cultures known to the platform.
class Cultures
{
public:
    /// Every specific culture (language and region, no variant), sorted by name. Built once; the
    /// references stay valid for the whole run.
    static const std::vector<Culture>& Specific();
    /// The specific culture named `name` ("fr-FR"), or nullptr.
    static const Culture* Find(std::string_view name);
    /// The first specific culture whose English name contains `englishLanguageName`, else the first
    /// whose English name contains "English", else Invariant().
    static const Culture& ChooseCulture(std::string_view englishLanguageName);
    /// The culture-neutral format: "." and ",".
    static const Culture& Invariant();
};

} // namespace Engine
