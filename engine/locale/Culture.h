#pragma once
// Culture data the phone keeps for itself: the device's language, month names per culture,
// today's local date. Month names come from ICU, so every culture ICU knows is served.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    using Environment = std::function<const char*(const char* name)>;

    // The device's language as a lower-case ISO 639 code ("fr", "ja"), or "" when the
    // device says nothing usable. The override (a command-line flag) wins; otherwise, as on
    // every POSIX system, the first set of LC_ALL, LC_MESSAGES and LANG names it
    // ("fr_FR.UTF-8", "pt-BR", "de_DE@euro"). "C" and "POSIX" name no language.
    static std::string SystemLanguage();
    static void SetSystemLanguageOverride(std::string_view code);  // "" removes it
    // The language a locale name speaks: "fr_FR.UTF-8" -> "fr"; "" for none.
    static std::string LanguageOfLocale(std::string_view localeName);
    // Reads the locale variables through `env` (std::getenv unless given).
    static std::string LanguageFromEnvironment(const Environment& env = {});

    // The twelve full month names of a culture ("fr-FR", "zh-hk", "en-US"), January first,
    // in the form used when the month stands alone ("mars", not "de mars"). Nothing when
    // ICU does not know the culture's language.
    static std::optional<std::array<std::string, 12>> StandaloneMonthNames(
        std::string_view cultureName);

    struct Date {
        int year, month, day;  // month and day from 1
    };
    // Today on the device's clock, in its time zone; the stand-in date when one is set.
    static Date LocalDate();
    // A fixed day that stands in for today (a command-line flag, a test), so that runs
    // that depend on the day repeat; nothing returns to the clock.
    static void SetDateOverride(std::optional<Date> date);
    // "2027-03-07": a day that exists in the Gregorian calendar; nothing for any other text.
    static std::optional<Date> ParseDate(std::string_view text);
};

}  // namespace engine
