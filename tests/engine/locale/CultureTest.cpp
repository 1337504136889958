/*
 * Checks how engine::Culture finds the user's language, names the months of a culture and reads or
 * replaces today's date. Most checks run over tables of input and expected output, and print the
 * input when one fails. The language and date overrides are static state shared by the whole
 * process, so a test that sets one removes it again before it ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/locale/Culture.h"

namespace {

using engine::Culture;

// The language is what stands before the region, encoding or modifier, in lower case: "EN_us"
// gives "en". The old code "iw" becomes "he", and the C and POSIX locales name no language, so
// they give an empty string.
TEST(CultureTest, TheLanguageOfALocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"de_DE@euro", "de"},  {"pt-BR", "pt"},
        {"pt_BR", "pt"},       {"zh_TW.UTF-8", "zh"}, {"ja", "ja"},
        {"EN_us", "en"},       {"iw_IL", "he"},       {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},       {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Culture::LanguageOfLocale(locale), language) << locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG; the third case sets all three and expects
// "ko".
TEST(CultureTest, TheLocaleVariablesAreReadInPosixOrder) {
    const struct {
        std::map<std::string, std::string> env;
        const char* language;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "ko_KR.UTF-8"}}, "ko"},
        {{{"LC_ALL", ""}, {"LANG", "it_IT"}}, "it"},  // an empty variable is not set
        {{{"LANG", "C"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Behaves like getenv: null for a variable that is not set, else a pointer into the
        // table's own string, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Culture::LanguageFromEnvironment(env), c.language);
    }
}

TEST(CultureTest, TheOverrideWinsUntilRemoved) {
    Culture::SetSystemLanguageOverride("tr_TR");
    EXPECT_EQ(Culture::SystemLanguage(), "tr");
    // An empty name removes the override, after which the real environment decides again.
    Culture::SetSystemLanguageOverride("");
    EXPECT_EQ(Culture::SystemLanguage(), Culture::LanguageFromEnvironment());
}

// The names are those used without a day beside them. Cultures are given with a region, as a bare
// language and in lower case.
TEST(CultureTest, StandaloneMonthNamesComeFromTheCulturesOwnData) {
    const struct {
        const char* culture;
        const char* january;
        const char* march;
    } cases[] = {
        {"en-US", "January", "March"}, {"fr-FR", "janvier", "mars"},
        {"de-DE", "Januar", "März"},   {"es-ES", "enero", "marzo"},
        {"pt-BR", "janeiro", "março"}, {"ru", "январь", "март"},  // not the genitive "марта"
        {"tr", "Ocak", "Mart"},        {"ja", "1月", "3月"},
        {"ko", "1월", "3월"},          {"zh-hk", "1月", "3月"},
    };
    for (const auto& c : cases) {
        const auto months = Culture::StandaloneMonthNames(c.culture);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(months) << c.culture;
        EXPECT_EQ((*months)[0], c.january) << c.culture;
        EXPECT_EQ((*months)[2], c.march) << c.culture;
    }
    // An unknown or empty culture gives no names rather than English ones.
    EXPECT_FALSE(Culture::StandaloneMonthNames("qq-QQ"));
    EXPECT_FALSE(Culture::StandaloneMonthNames(""));
}

TEST(CultureTest, TheLocalDateIsAPlausibleDay) {
    const Culture::Date today = Culture::LocalDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}

TEST(CultureTest, ADateStandsInForTodayUntilRemoved) {
    const Culture::Date clock = Culture::LocalDate();
    Culture::SetDateOverride(Culture::Date{2027, 3, 7});
    EXPECT_EQ(Culture::LocalDate().day, 7);
    EXPECT_EQ(Culture::LocalDate().month, 3);
    EXPECT_EQ(Culture::LocalDate().year, 2027);
    Culture::SetDateOverride(std::nullopt);
    // Compares the month, which a midnight between the two readings changes only at the end of a
    // month.
    EXPECT_EQ(Culture::LocalDate().month, clock.month);
}

// Wants four, two and two digits with hyphens and nothing more: "+027-03-07" has the right length
// but a sign for a digit. Leap years follow the Gregorian rule, so 2000 has a 29 February and 1900
// has none.
TEST(CultureTest, OnlyADayOfTheCalendarReadsAsADate) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2027-03-07", true},  {"2028-02-29", true},   {"2000-02-29", true},  {"2027-12-31", true},
        {"2027-02-29", false}, {"1900-02-29", false},  {"2027-04-31", false}, {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-03-00", false},  {"2027-3-7", false},   {"27-03-07", false},
        {"2027/03/07", false}, {"2027-03-07 ", false}, {"+027-03-07", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::ParseDate(c.text).has_value(), c.valid) << c.text;
    const auto date = Culture::ParseDate("2027-03-07");
    ASSERT_TRUE(date);
    // Packs the parts into one number, 2027 * 10000 + 3 * 100 + 7, so swapped parts would show.
    EXPECT_EQ(date->year * 10000 + date->month * 100 + date->day, 20270307);
}

}  // namespace
