/*
 * Finds the English name of the device's language and offers the ICU cultures that say how numbers
 * are written. SystemLanguage() returns the override or passes the first set locale variable to
 * LanguageOfLocale(). The resulting name can go to Cultures::ChooseCulture(), which searches the
 * culture names for it. The culture list is static and sorted once, and both the binary search in
 * Find() and the first-match rule in ChooseCulture() depend on that order. The override, by
 * contrast, belongs to the current runtime.
 */
#include "engine/platform/Device.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdlib>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine
{
namespace
{
struct LanguageChoice
{
    std::optional<std::string> language;
};

std::optional<std::string>& LanguageOverride()
{
    return Runtime::CurrentExtension<LanguageChoice>().language;
}

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// ICU may hold an empty symbol for a locale; the fallback then stands in, so a separator is not
// left blank.
std::string Symbol(const icu::DecimalFormatSymbols& symbols,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which, const char* fallback)
{
    std::string text = ToUtf8(symbols.getSymbol(which));
    return text.empty() ? std::string(fallback) : text;
}

// Returns a culture with an empty name when ICU cannot form a language tag;
// BuildSpecificCultures() drops those.
Culture MakeCulture(const icu::Locale& locale)
{
    Culture culture;
    UErrorCode status = U_ZERO_ERROR;
    culture.name = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status))
    {
        culture.name.clear();
        return culture;
    }
    icu::UnicodeString display;
    culture.englishName = ToUtf8(locale.getDisplayName(icu::Locale::getEnglish(), display));
    // ICU functions do nothing when handed a failed status, so each step starts from a fresh one.
    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    // U_SUCCESS also accepts ICU's warnings, such as data taken from a parent or default locale,
    // so the plain separators below are for real errors only.
    if (U_SUCCESS(status))
    {
        culture.decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, ".");
        culture.groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, ",");
    }
    else
    {
        culture.decimalSeparator = ".";
        culture.groupSeparator = ",";
    }
    return culture;
}

std::vector<Culture> BuildSpecificCultures()
{
    std::int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    std::vector<Culture> cultures;
    // The count is signed; a negative one cast to size_t would ask for an enormous reservation.
    cultures.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const icu::Locale& locale = locales[i];
        // Skips language-only entries such as "fr" and entries with a variant. A script is no
        // obstacle, so one language and region may appear once per script.
        if (locale.getCountry()[0] == '\0' || locale.getVariant()[0] != '\0')
        {
            continue;
        }
        Culture culture = MakeCulture(locale);
        if (!culture.name.empty())
        {
            cultures.push_back(std::move(culture));
        }
    }
    // Find() does a binary search with this same comparison by name, so the two must change
    // together.
    std::sort(cultures.begin(), cultures.end(),
              [](const Culture& a, const Culture& b) { return a.name < b.name; });
    return cultures;
}

const char* FirstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so an empty LC_ALL lets LANG through.
        if (value != nullptr && value[0] != '\0')
        {
            return value;
        }
    }
    return "";
}
} // namespace

std::string Device::SystemLanguage()
{
    if (LanguageOverride())
    {
        return *LanguageOverride();
    }
    // With no variable set the argument is empty, which LanguageOfLocale() reports as English.
    return LanguageOfLocale(FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string Device::LanguageOfLocale(std::string_view posixLocale)
{
    // "language[_territory][.codeset][@modifier]": only the language and territory concern ICU.
    const std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    // Compared after the codeset is cut off, so "C.UTF-8" is recognised as "C" too.
    if (base.empty() || base == "C" || base == "POSIX")
    {
        return "English";
    }
    // ICU needs a terminated string, which a string_view does not promise, hence the copy.
    // "fr_FR.UTF-8" arrives here as "fr_FR" and yields the code "fr".
    const icu::Locale locale(std::string(base).c_str());
    const std::string code = locale.getLanguage();
    if (locale.isBogus() || code.empty())
    {
        return "Unknown";
    }
    icu::UnicodeString display;
    const std::string name =
        ToUtf8(icu::Locale(code.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), display));
    // ICU echoes the code back when it has no name for the language.
    return name.empty() || name == code ? std::string("Unknown") : name;
}

void Device::SetLanguageOverride(std::optional<std::string> englishName)
{
    LanguageOverride() = std::move(englishName);
}

const std::vector<Culture>& Cultures::Specific()
{
    static const std::vector<Culture> cultures = BuildSpecificCultures();
    return cultures;
}

const Culture* Cultures::Find(std::string_view name)
{
    const auto& cultures = Specific();
    const auto found =
        std::lower_bound(cultures.begin(), cultures.end(), name,
                         [](const Culture& culture, std::string_view n) { return culture.name < n; });
    // lower_bound gives the first name not less than the one sought, so "fr-ZZ" would land on a
    // neighbour; the equality test turns that into nullptr.
    return found != cultures.end() && found->name == name ? &*found : nullptr;
}

const Culture& Cultures::ChooseCulture(std::string_view englishLanguageName)
{
    const auto& cultures = Specific();
    const auto containing = [&](std::string_view text)
    {
        // A case-sensitive substring search in name order: "French" matches "French (Belgium)"
        // before "French (France)", since "fr-BE" sorts before "fr-FR".
        return std::find_if(cultures.begin(), cultures.end(),
                            [text](const Culture& culture)
                            { return culture.englishName.find(text) != std::string::npos; });
    };
    if (auto found = containing(englishLanguageName); found != cultures.end())
    {
        // Refers into the static list, so the caller may keep the reference.
        return *found;
    }
    if (auto found = containing("English"); found != cultures.end())
    {
        return *found;
    }
    return Invariant();
}

const Culture& Cultures::Invariant()
{
    static const Culture invariant{"", "Invariant Language (Invariant Country)", ".", ","};
    return invariant;
}

} // namespace Engine
