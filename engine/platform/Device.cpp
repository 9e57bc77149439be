#include "engine/platform/Device.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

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

/// The language tag of an ICU locale name made only of letters and digits between underscores
/// ("zh_Hans_CN" is "zh-Hans-CN"), which is what ICU's own conversion gives for those, without its cost
/// (half of the table's); "" for any other name (keywords, odd characters), which ICU converts.
std::string PlainTag(std::string_view name)
{
    std::string tag(name);
    for (char& c : tag)
    {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c == '_')
        {
            c = '-';
        }
        else if (!alphanumeric)
        {
            return {};
        }
    }
    if (tag.empty() || tag.front() == '-' || tag.back() == '-' || tag.find("--") != std::string::npos)
    {
        return {};
    }
    return tag;
}

/// Every specific culture (language and region, no variant), sorted by name, with its English name and
/// number format read from ICU only when first asked for: a start-up needs one culture, and the names
/// and formats of the hundreds of others were most of a launch's time. The list is made once and never
/// resized, so every reference into it stays valid.
struct CultureTable
{
    std::vector<Culture> cultures;
    std::vector<const icu::Locale*> locales; ///< beside each culture
    std::vector<bool> namesRead;
    std::vector<bool> numbersRead;
};

/// Guards the lazily read parts of the table.
std::mutex& TableGuard()
{
    static std::mutex guard;
    return guard;
}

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
            Culture culture;
            culture.name = PlainTag(locale.getName());
            if (culture.name.empty())
            {
                UErrorCode status = U_ZERO_ERROR;
                culture.name = locale.toLanguageTag<std::string>(status);
                if (U_FAILURE(status) || culture.name.empty())
                {
                    continue;
                }
            }
            list.emplace_back(std::move(culture), &locale);
        }
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.first.name < b.first.name; });
        for (auto& [culture, locale] : list)
        {
            made.cultures.push_back(std::move(culture));
            made.locales.push_back(locale);
        }
        made.namesRead.assign(made.cultures.size(), false);
        made.numbersRead.assign(made.cultures.size(), false);
        return made;
    }();
    return table;
}

/// The English name of the culture at `index`, read now if not yet; the table's guard is held.
const std::string& EnglishNameLocked(CultureTable& table, std::size_t index)
{
    Culture& culture = table.cultures[index];
    if (!table.namesRead[index])
    {
        icu::UnicodeString display;
        culture.englishName =
            ToUtf8(table.locales[index]->getDisplayName(icu::Locale::getEnglish(), display));
        table.namesRead[index] = true;
    }
    return culture.englishName;
}

/// The culture at `index` of the table, its name and number format read now if not yet.
const Culture& CultureAt(CultureTable& table, std::size_t index)
{
    const std::lock_guard lock(TableGuard());
    EnglishNameLocked(table, index);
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

/// The index of the first culture whose English name contains `text`, reading names only up to it.
std::optional<std::size_t> FirstNamed(CultureTable& table, std::string_view text)
{
    const std::lock_guard lock(TableGuard());
    for (std::size_t i = 0; i < table.cultures.size(); ++i)
    {
        if (EnglishNameLocked(table, i).find(text) != std::string::npos)
        {
            return i;
        }
    }
    return std::nullopt;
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
    if (const std::optional<std::size_t> found = FirstNamed(table, englishLanguageName))
    {
        return CultureAt(table, *found);
    }
    if (const std::optional<std::size_t> found = FirstNamed(table, "English"))
    {
        return CultureAt(table, *found);
    }
    return Invariant();
}

const Culture& Cultures::Invariant()
{
    static const Culture invariant{"", "Invariant Language (Invariant Country)", ".", ","};
    return invariant;
}

} // namespace Engine
