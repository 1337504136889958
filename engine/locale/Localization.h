#pragma once
// The text tables: one JSON object per language in the built-in resources, entry name to
// text ("Texts/en", "Texts/fr", ...), and "Texts/languages", the list of the languages that
// have a table. One language is current; English is the fallback for any missing text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "en";

    // The languages listed in "Texts/languages" (ISO 639 codes).
    static std::vector<std::string> AvailableLanguages();
    static bool IsAvailable(std::string_view code);

    static const std::string& CurrentLanguage();  // "en" until one is chosen
    // Makes `code` current and reads its table (and the English one) from the running
    // engine's resources. Returns false, changing nothing, when `code` is not available.
    static bool SetCurrentLanguage(std::string_view code);

    // The entry's text in the current language, else in English, else the entry's own name
    // (a missing text then shows on screen instead of leaving a blank).
    static std::string Get(std::string_view entry);
    // The entry's text in one language only; "" when that table lacks it.
    static std::string GetIn(std::string_view code, std::string_view entry);

    // Forgets the tables read and the current language (a new engine, or a test).
    static void Reset();
};

// A named entry of the text tables; reading it gives its text in the current language.
struct LocalizedString {
    std::string entry;

    std::string text() const { return Localization::Get(entry); }
    operator std::string() const { return text(); }
};

}  // namespace engine
