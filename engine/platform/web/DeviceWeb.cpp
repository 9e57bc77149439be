// The device's language and the cultures in a web page: the browser's own (navigator.language and
// Intl) name them and format their numbers, as ICU does on the desktop.

#include "engine/platform/Device.h"

#include "engine/runtime/Runtime.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace Engine
{
namespace
{
// Kept as an extension of the current runtime rather than as a static of its own, so the override
// is looked up through that runtime. An empty optional means no override: the browser is asked.
struct LanguageChoice
{
    std::optional<std::string> language;
};

std::optional<std::string>& LanguageOverride()
{
    return Runtime::CurrentExtension<LanguageChoice>().language;
}

// The English name of a language tag's language ("fr-BE" gives "French"), or "" when the browser has
// none. The string is the caller's to free.
EM_JS(char*, EnglishLanguageName, (const char* tag), {
    var name = "";
    try
    {
        // Only the language part of the tag is kept. A malformed tag makes Intl.Locale throw, and
        // the catch leaves the name empty.
        var code = new Intl.Locale(UTF8ToString(tag)).language;
        // With fallback "none" an unknown code gives undefined instead of the code itself, so the
        // caller can tell "no name" from a name.
        var named = new Intl
                        .DisplayNames(["en"],
                                      {
                                          type:
                                              "language", fallback : "none"
                                      })
                        .of(code);
        if (named && named != code)
            name = named;
    }
    catch (e)
    {
    }
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});

// The first preferred language wins, then navigator.language, then "en". The buffer comes from
// _malloc, so the result must go through Take().
EM_JS(char*, BrowserLanguage, (), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    var size = lengthBytesUTF8(tag) + 1;
    var text = _malloc(size);
    stringToUTF8(tag, text, size);
    return text;
});

// Every culture of `tags` (JSON array) the browser knows, as JSON [[tag, English name, decimal, group]].
EM_JS(char*, DescribeCultures, (const char* tags), {
    var out = [];
    var names;
    try
    {
        // Names follow the region too, so "fr-BE" gives a name that contains "French", which is
        // what ChooseCulture searches for.
        names = new Intl.DisplayNames(["en"],
                                      {
                                          type:
                                              "language"
                                      });
    }
    catch (e)
    {
        // Without display names each tag stands in for its English name. ChooseCulture("French")
        // then matches nothing and ends at Invariant().
        names = null;
    }
    JSON.parse(UTF8ToString(tags)).forEach(function(tag) {
        // Caught per tag, so a tag that throws is left out and the others are still described.
        try
        {
            // The sample has seven integer digits and a fraction, so both separators show up even
            // in locales that leave four-digit numbers ungrouped. For "de-DE" the parts give ","
            // as decimal and "." as group.
            var parts = new Intl.NumberFormat(tag).formatToParts(1234567.5);
            var decimal = ".";
            var group = ",";
            parts.forEach(function(part) {
                if (part.type == "decimal")
                    decimal = part.value;
                if (part.type == "group")
                    group = part.value;
            });
            var english = names ? names.of(tag) : tag;
            out.push([ tag, english, decimal, group ]);
        }
        catch (e)
        {
        }
    });
    var json = JSON.stringify(out);
    var size = lengthBytesUTF8(json) + 1;
    var text = _malloc(size);
    stringToUTF8(json, text, size);
    return text;
});

// Takes ownership of a _malloc'ed string from the JavaScript functions above: copies it, then
// frees it, so each pointer may be passed only once. Null gives an empty string.
std::string Take(char* text)
{
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

// The specific cultures offered: the languages and regions phones are commonly set to.
constexpr const char* kCultureTags[] = {
    "ar-EG", "ar-SA", "bg-BG", "bn-BD", "ca-ES",  "cs-CZ", "da-DK", "de-AT", "de-CH", "de-DE", "el-GR",
    "en-AU", "en-CA", "en-GB", "en-IE", "en-IN",  "en-NZ", "en-US", "en-ZA", "es-AR", "es-ES", "es-MX",
    "es-US", "et-EE", "fa-IR", "fi-FI", "fil-PH", "fr-BE", "fr-CA", "fr-CH", "fr-FR", "he-IL", "hi-IN",
    "hr-HR", "hu-HU", "id-ID", "it-CH", "it-IT",  "ja-JP", "ko-KR", "lt-LT", "lv-LV", "ms-MY", "nb-NO",
    "nl-BE", "nl-NL", "pl-PL", "pt-BR", "pt-PT",  "ro-RO", "ru-RU", "sk-SK", "sl-SI", "sr-RS", "sv-SE",
    "sw-KE", "ta-IN", "th-TH", "tr-TR", "uk-UA",  "ur-PK", "vi-VN", "zh-CN", "zh-HK", "zh-TW"};

// Built at the first call and unchanged afterwards, so references and pointers into it stay valid.
// It must stay sorted by name, since Find() does a binary search.
const std::vector<Culture>& Table()
{
    static const std::vector<Culture> table = []
    {
        nlohmann::json tags = nlohmann::json::array();
        for (const char* tag : kCultureTags)
        {
            tags.push_back(tag);
        }
        std::vector<Culture> made;
        // Parsing with exceptions off turns bad JSON into a value that is not an array, which
        // leaves the table empty.
        const nlohmann::json described =
            nlohmann::json::parse(Take(DescribeCultures(tags.dump().c_str())), nullptr, false);
        if (described.is_array())
        {
            for (const auto& entry : described)
            {
                // The indices follow the order in which DescribeCultures pushes its four fields.
                made.push_back({entry[0].get<std::string>(), entry[1].get<std::string>(),
                                entry[2].get<std::string>(), entry[3].get<std::string>()});
            }
        }
        std::sort(made.begin(), made.end(),
                  [](const Culture& a, const Culture& b) { return a.name < b.name; });
        return made;
    }();
    return table;
}
} // namespace

// An override is returned as it is, with no check against known languages. Otherwise the browser's
// tag is put in POSIX form for LanguageOfLocale: "fr-BE" becomes "fr_BE" and ends as "French".
std::string Device::SystemLanguage()
{
    if (LanguageOverride())
    {
        return *LanguageOverride();
    }
    const std::string tag = Take(BrowserLanguage());
    std::string posix = tag;
    std::replace(posix.begin(), posix.end(), '-', '_');
    return LanguageOfLocale(posix);
}

std::string Device::LanguageOfLocale(std::string_view posixLocale)
{
    // Encoding and modifier are cut off: "de_AT.UTF-8@euro" leaves "de_AT", and "C.UTF-8" leaves
    // "C", which counts as English below.
    const std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
    {
        return "English";
    }
    std::string tag(base);
    std::replace(tag.begin(), tag.end(), '_', '-');
    const std::string name = Take(EnglishLanguageName(tag.c_str()));
    return name.empty() ? std::string("Unknown") : name;
}

// Passing nullopt removes the override, and SystemLanguage() asks the browser again.
void Device::SetLanguageOverride(std::optional<std::string> englishName)
{
    LanguageOverride() = std::move(englishName);
}

const std::vector<Culture>& Cultures::Specific()
{
    return Table();
}

// Exact, case-sensitive match on the tag. lower_bound gives the first name not less than the one
// asked, so equality is still checked. Null when absent.
const Culture* Cultures::Find(std::string_view name)
{
    const auto& cultures = Table();
    const auto found =
        std::lower_bound(cultures.begin(), cultures.end(), name,
                         [](const Culture& culture, std::string_view n) { return culture.name < n; });
    return found == cultures.end() || found->name != name ? nullptr : &*found;
}

// Takes the first culture in tag order whose English name contains the text, then the first
// containing "English", then the invariant one, so there is an answer even with an empty table.
const Culture& Cultures::ChooseCulture(std::string_view englishLanguageName)
{
    const auto& cultures = Table();
    const auto containing = [&](std::string_view text)
    {
        return std::find_if(cultures.begin(), cultures.end(),
                            [text](const Culture& culture)
                            { return culture.englishName.find(text) != std::string::npos; });
    };
    if (auto found = containing(englishLanguageName); found != cultures.end())
    {
        return *found;
    }
    if (auto found = containing("English"); found != cultures.end())
    {
        return *found;
    }
    return Invariant();
}

// Lives outside Table(), so Specific() and Find() do not hand it out.
const Culture& Cultures::Invariant()
{
    static const Culture invariant{"", "Invariant Language (Invariant Country)", ".", ","};
    return invariant;
}

} // namespace Engine
