/*
 * Picks the language of the text tables when the component is created, and writes numbers into the
 * level texts in place of "[]".
 */
#include "game/services/LanguageManager.h"

#include "engine/locale/Culture.h"

namespace game {

void LanguageManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    const std::string device = engine::Culture::SystemLanguage();
    if (!engine::Localization::SetCurrentLanguage(device))
        engine::Localization::SetCurrentLanguage(engine::Localization::kFallbackLanguage);
}

std::string LanguageManager::Replace(const Entry& text, std::optional<std::string_view> replace,
                                     std::optional<std::string_view> by) {
    std::string result = text.text();
    // An empty `replace` matches at every position, so the loop below would never end.
    if (!replace || !by || replace->empty()) return result;
    // Each search resumes behind the inserted text, so a `by` that contains `replace` is not
    // expanded again: "a" by "aa" turns "aba" into "aabaa".
    for (std::size_t at = result.find(*replace); at != std::string::npos;
         at = result.find(*replace, at + by->size()))
        result.replace(at, replace->size(), *by);
    return result;
}

std::string LanguageManager::Level(int i) const {
    return Replace(level, kPlaceholder, std::to_string(i));
}

std::string LanguageManager::SkipLevel(int i) const {
    return Replace(skipLevel, kPlaceholder, std::to_string(i));
}

void LanguageManager::SetBoard(BoardManager&) {}

}  // namespace game
