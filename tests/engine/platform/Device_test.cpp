/*
 * Checks how the system's locale settings become a language name, and how that name picks a
 * culture with its number separators. The language comes from an override or from the environment
 * variables. The culture table is checked as a whole against ICU, then by single lookups, then
 * through the choice by language, which falls back to English. The tests compare addresses as well
 * as values, since lookups are expected to return entries of one shared table.
 */
#include "engine/platform/Device.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <set>

namespace Engine
{
namespace
{
using PlatformTest::ScopedEnv;

// Region, encoding and modifier don't affect the result: "de_DE@euro" is German. "C", "POSIX" and
// an empty name count as English, while a well-formed name with an unknown language gives
// "Unknown".
TEST(DeviceTest, LanguageOfLocaleNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"}, {"de_DE@euro", "German"},      {"en_US", "English"},
        {"es", "Spanish"},         {"pt_BR.UTF-8", "Portuguese"}, {"ja_JP.eucJP", "Japanese"},
        {"C", "English"},          {"POSIX", "English"},          {"C.UTF-8", "English"},
        {"", "English"},           {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, language] : cases)
    {
        EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
    }
}

TEST(DeviceTest, SystemLanguageReadsLcAllThenLcMessagesThenLang)
{
    struct Case
    {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* expected;
    };
    // The first variable that is set and not empty decides alone. In the last case LC_ALL is "C",
    // so the answer is English although both other variables say French.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "German"},
        {std::nullopt, "fr_FR.UTF-8", "it_IT.UTF-8", "French"},
        {"", "", "it_IT.UTF-8", "Italian"}, // empty counts as unset
        {std::nullopt, std::nullopt, "nl_NL", "Dutch"},
        {std::nullopt, std::nullopt, std::nullopt, "English"},
        {"C", "fr_FR.UTF-8", "fr_FR.UTF-8", "English"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::SystemLanguage(), c.expected);
        Device::SetLanguageOverride("Korean");
        EXPECT_EQ(Device::SystemLanguage(), "Korean");
        // The override outlives the loop's scoped variables. If it stayed set, the next case would
        // read "Korean" whatever its environment says.
        Device::SetLanguageOverride(std::nullopt);
    }
}

TEST(CulturesTest, SpecificCulturesAreSortedRegionalAndComplete)
{
    const auto& cultures = Cultures::Specific();
    ASSERT_GT(cultures.size(), 100u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < cultures.size(); ++i)
    {
        const Culture& culture = cultures[i];
        EXPECT_NE(culture.name.find('-'), std::string::npos) << culture.name << " has no region";
        EXPECT_FALSE(culture.englishName.empty()) << culture.name;
        EXPECT_FALSE(culture.decimalSeparator.empty()) << culture.name;
        // insert() reports false in second when the name is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(names.insert(culture.name).second) << culture.name << " twice";
        // The name is the tag ICU itself gives that locale (the table builds it without asking ICU).
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(culture.name, status);
        // ICU functions do nothing when handed a status that already holds an error, so the second
        // call gets its own and the two are checked together.
        UErrorCode again = U_ZERO_ERROR;
        EXPECT_EQ(locale.toLanguageTag<std::string>(again), culture.name);
        EXPECT_TRUE(U_SUCCESS(status) && U_SUCCESS(again)) << culture.name;
        if (i > 0)
        {
            // Strictly less, in plain byte order of the names, so equal neighbours fail too.
            EXPECT_LT(cultures[i - 1].name, culture.name);
        }
    }
    // The same address on a second call shows that the table isn't rebuilt, which pointers to its
    // entries depend on.
    EXPECT_EQ(&Cultures::Specific(), &cultures) << "built once";
}

TEST(CulturesTest, FindGivesNamesAndSeparators)
{
    struct Case
    {
        const char* name;
        const char* englishName;
        const char* decimal;
        const char* group;
    };
    // German swaps the two separators of English. French groups digits with U+202F, a narrow
    // no-break space, which is several bytes long in UTF-8, so a separator can't be held in a
    // single char.
    const Case cases[] = {
        {"en-US", "English (United States)", ".", ","},
        {"de-DE", "German (Germany)", ",", "."},
        {"fr-FR", "French (France)", ",", "\u202f"},
    };
    for (const Case& c : cases)
    {
        const Culture* culture = Cultures::Find(c.name);
        // Stops the test on null, because the lines below dereference the pointer.
        ASSERT_NE(culture, nullptr) << c.name;
        EXPECT_EQ(culture->englishName, c.englishName);
        EXPECT_EQ(culture->decimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(culture->groupSeparator, c.group) << c.name;
    }
    EXPECT_EQ(Cultures::Find("fr"), nullptr) << "a neutral culture is not specific";
    EXPECT_EQ(Cultures::Find("xx-YY"), nullptr);
}

TEST(CulturesTest, ChooseCultureTakesTheFirstNameContainingTheLanguage)
{
    // A plain search in table order that serves as the expected answer. It returns a pointer into
    // the table, so the checks below can require the very same entry and not just an equal one.
    const auto firstContaining = [](const std::string& text) -> const Culture*
    {
        for (const Culture& culture : Cultures::Specific())
        {
            if (culture.englishName.find(text) != std::string::npos)
            {
                return &culture;
            }
        }
        return nullptr;
    };

    const Culture& french = Cultures::ChooseCulture("French");
    // rfind with position 0 matches only at the start, so the name must begin with the language
    // and not merely contain it.
    EXPECT_EQ(french.englishName.rfind("French (", 0), 0u) << french.englishName;
    EXPECT_EQ(&french, firstContaining("French"));
    EXPECT_EQ(french.decimalSeparator, ",");

    EXPECT_EQ(Cultures::ChooseCulture("German").englishName.rfind("German (", 0), 0u);

    const Culture& fallback = Cultures::ChooseCulture("Klingon");
    EXPECT_EQ(&fallback, firstContaining("English"));
    EXPECT_EQ(fallback.decimalSeparator, ".");
    // "Unknown" is what LanguageOfLocale() gives for a language it can't name, so a system with
    // such a locale ends up with the same English culture.
    EXPECT_EQ(&Cultures::ChooseCulture("Unknown"), &fallback);
}

} // namespace
} // namespace Engine
