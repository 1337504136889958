/*
 * Answers three questions for the engine: which language the device speaks, what a culture calls
 * its months, and what day it is. The language and the date each have a process-wide override that
 * wins over the environment or the clock while it is set. Locale names, from the override or from
 * the environment, are reduced by LanguageOfLocale, so both give the same form of code. Input that
 * cannot be used gives an empty string or an empty optional, not an exception.
 */
#include "engine/locale/Culture.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {
std::string& Override() {
    static std::string code;
    return code;
}
std::optional<Culture::Date>& DateOverride() {
    static std::optional<Culture::Date> date;
    return date;
}
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be 1 to 12; February of a leap year is
    // answered before the table is read. 2000 is a leap year (divisible by 400), 1900 is not.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}
// Exactly `digits` decimal digits.
std::optional<int> ReadDigits(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        // Signs and spaces are refused too, so "+7" is not a number here.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

void Culture::SetSystemLanguageOverride(std::string_view code) {
    // Stored already reduced: "pt-BR" is kept as "pt". A name without a language, such as "C",
    // leaves the override empty, which SystemLanguage reads as not set.
    Override() = LanguageOfLocale(code);
}

std::string Culture::LanguageOfLocale(std::string_view localeName) {
    // Drop the encoding and the modifier: "de_DE.UTF-8@euro" -> "de_DE".
    std::string name(localeName.substr(0, localeName.find_first_of(".@")));
    // Tested after the cut, so "C.UTF-8" counts as "C" and ".UTF-8" as empty.
    if (name.empty() || name == "C" || name == "POSIX") return {};
    // ICU reads both "pt_BR" and "pt-BR", and maps retired codes ("iw") to current ones.
    const icu::Locale locale = icu::Locale::createCanonical(name.c_str());
    if (locale.isBogus()) return {};
    std::string language = locale.getLanguage();
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return language;
}

std::string Culture::LanguageFromEnvironment(const Environment& env) {
    const Environment getenv = env ? env : [](const char* n) { return std::getenv(n); };
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // An empty variable is skipped as if unset, but the first non-empty one decides alone:
        // LC_ALL=C with LANG=fr_FR gives "", not "fr".
        if (value && *value) return LanguageOfLocale(value);
    }
    return {};
}

std::string Culture::SystemLanguage() {
    if (!Override().empty()) return Override();
    return LanguageFromEnvironment();
}

std::optional<std::array<std::string, 12>> Culture::StandaloneMonthNames(
    std::string_view cultureName) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(std::string(cultureName).c_str(), status);
    if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty())
        return std::nullopt;
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return std::nullopt;
    // For a language it has no data for, ICU falls back to its root data (numbered months).
    UErrorCode actualStatus = U_ZERO_ERROR;
    // Only the languages are compared, so "fr-FR" served from the data of plain "fr" still passes.
    const icu::Locale actual = symbols.getLocale(ULOC_ACTUAL_LOCALE, actualStatus);
    if (U_FAILURE(actualStatus) ||
        std::string_view(actual.getLanguage()) != std::string_view(locale.getLanguage()))
        return std::nullopt;
    int32_t count = 0;
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    if (!months || count < 12) return std::nullopt;
    std::array<std::string, 12> names;
    for (int i = 0; i < 12; ++i) months[i].toUTF8String(names[static_cast<std::size_t>(i)]);
    return names;
}

void Culture::SetDateOverride(std::optional<Date> date) {
    DateOverride() = date;
}

std::optional<Culture::Date> Culture::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = ReadDigits(text.substr(0, 4), 4);
    const auto month = ReadDigits(text.substr(5, 2), 2);
    const auto day = ReadDigits(text.substr(8, 2), 2);
    // The checks run left to right: the month's range is settled before DaysInMonth indexes with
    // it. "2027-02-29" fails here, since February 2027 has 28 days.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month))
        return std::nullopt;
    return Date{*year, *month, *day};
}

Culture::Date Culture::LocalDate() {
    if (DateOverride()) return *DateOverride();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
