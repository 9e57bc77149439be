#include "engine/platform/Device.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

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

std::string Symbol(const icu::DecimalFormatSymbols& symbols,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which, const char* fallback)
{
    std::string text = ToUtf8(symbols.getSymbol(which));
    return text.empty() ? std::string(fallback) : text;
}

/// Every specific culture (language and region, no variant), sorted by name, with its number format
/// read from ICU only when first asked for: a start-up needs one culture, and the format is the costly
/// part. The list is made once and never resized, so every reference into it stays valid.
struct CultureTable
{
    std::vector<Culture> cultures;
    std::vector<const icu::Locale*> locales; ///< beside each culture
    std::vector<bool> numbersRead;
};

CultureTable& Table()
{
    static CultureTable table = []
    {
        CultureTable made;
        std::int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        std::vector<std::pair<Culture, const icu::Locale*>> list;
        list.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t i = 0; i < count; ++i)
        {
            const icu::Locale& locale = locales[i];
            if (locale.getCountry()[0] == '\0' || locale.getVariant()[0] != '\0')
            {
                continue;
            }
            UErrorCode status = U_ZERO_ERROR;
            Culture culture;
            culture.name = locale.toLanguageTag<std::string>(status);
            if (U_FAILURE(status) || culture.name.empty())
            {
                continue;
            }
            icu::UnicodeString display;
            culture.englishName = ToUtf8(locale.getDisplayName(icu::Locale::getEnglish(), display));
            list.emplace_back(std::move(culture), &locale);
        }
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first.name < b.first.name; });
        for (auto& [culture, locale] : list)
        {
            made.cultures.push_back(std::move(culture));
            made.locales.push_back(locale);
        }
        made.numbersRead.assign(made.cultures.size(), false);
        return made;
    }();
    return table;
}

/// The culture at `index` of the table, its number format read now if not yet.
const Culture& CultureAt(CultureTable& table, std::size_t index)
{
    static std::mutex guard;
    const std::lock_guard lock(guard);
    Culture& culture = table.cultures[index];
    if (!table.numbersRead[index])
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::DecimalFormatSymbols symbols(*table.locales[index], status);
        if (U_SUCCESS(status))
        {
            culture.decimalSeparator =
                Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, ".");
            culture.groupSeparator =
                Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, ",");
        }
        else
        {
            culture.decimalSeparator = ".";
            culture.groupSeparator = ",";
        }
        table.numbersRead[index] = true;
    }
    return culture;
}

const char* FirstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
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
    return LanguageOfLocale(FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string Device::LanguageOfLocale(std::string_view posixLocale)
{
    // "language[_territory][.codeset][@modifier]": only the language and territory concern ICU.
    const std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
    {
        return "English";
    }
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
    CultureTable& table = Table();
    for (std::size_t i = 0; i < table.cultures.size(); ++i)
    {
        CultureAt(table, i);
    }
    return table.cultures;
}

const Culture* Cultures::Find(std::string_view name)
{
    CultureTable& table = Table();
    const auto& cultures = table.cultures;
    const auto found =
        std::lower_bound(cultures.begin(), cultures.end(), name,
                         [](const Culture& culture, std::string_view n) { return culture.name < n; });
    if (found == cultures.end() || found->name != name)
    {
        return nullptr;
    }
    return &CultureAt(table, static_cast<std::size_t>(found - cultures.begin()));
}

const Culture& Cultures::ChooseCulture(std::string_view englishLanguageName)
{
    CultureTable& table = Table();
    const auto& cultures = table.cultures;
    const auto containing = [&](std::string_view text)
    {
        return std::find_if(cultures.begin(), cultures.end(),
                            [text](const Culture& culture)
                            { return culture.englishName.find(text) != std::string::npos; });
    };
    if (auto found = containing(englishLanguageName); found != cultures.end())
    {
        return CultureAt(table, static_cast<std::size_t>(found - cultures.begin()));
    }
    if (auto found = containing("English"); found != cultures.end())
    {
        return CultureAt(table, static_cast<std::size_t>(found - cultures.begin()));
    }
    return Invariant();
}

const Culture& Cultures::Invariant()
{
    static const Culture invariant{"", "Invariant Language (Invariant Country)", ".", ","};
    return invariant;
}

} // namespace Engine
