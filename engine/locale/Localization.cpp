/*
 * Finds texts by entry name in per-language tables, each parsed from a JSON resource at the first
 * lookup in that language and then kept. One function-local state holds the tables and the current
 * language. A lookup tries the current language's table, then the fallback's, and ends at the
 * entry's own name. Choosing a language or resetting empties the tables, so the next lookup reads
 * from whichever resource store is then installed.
 */
#include "engine/locale/Localization.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Drawn.h"
#include "engine/media/Resources.h"

namespace engine {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::string current{Localization::kFallbackLanguage};
    std::map<std::string, Table, std::less<>> tables;  // read on demand, by language
};

State& state() {
    static State s;
    return s;
}

// Parsing runs without exceptions: malformed text gives a discarded value, which ends as nothing,
// just like a missing store or resource.
std::optional<nlohmann::json> ReadJson(std::string_view resource) {
    const ResourceStore* resources = Resources::store();
    if (!resources) return std::nullopt;
    const std::optional<std::string> text = resources->LoadText(resource);
    if (!text) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// A table that cannot be read is empty: its texts fall back to English.
const Table& TableOf(std::string_view code) {
    auto& tables = state().tables;
    if (auto it = tables.find(code); it != tables.end()) return it->second;
    Table table;
    if (auto doc = ReadJson("Texts/" + std::string(code)); doc && doc->is_object())
        for (const auto& [entry, text] : doc->items())
            if (text.is_string()) table.emplace(entry, text.get<std::string>());
    // An empty table is stored too, so a failed read is not repeated until the tables are cleared.
    // Adding other languages leaves the returned reference valid; clearing does not.
    return tables.emplace(std::string(code), std::move(table)).first->second;
}

}  // namespace

std::vector<std::string> Localization::AvailableLanguages() {
    std::vector<std::string> codes;
    if (auto doc = ReadJson("Texts/languages"); doc && doc->is_array())
        for (const auto& code : *doc)
            if (code.is_string()) codes.push_back(code.get<std::string>());
    return codes;
}

bool Localization::IsAvailable(std::string_view code) {
    if (code.empty()) return false;
    for (const std::string& c : AvailableLanguages())
        if (c == code) return true;
    return false;
}

const std::string& Localization::CurrentLanguage() {
    return state().current;
}

bool Localization::SetCurrentLanguage(std::string_view code) {
    if (!IsAvailable(code)) return false;
    state().tables.clear();  // read again from the running engine's resources
    state().current = std::string(code);
    MarkSceneChanged();  // labels break their lines by the language's rules
    return true;
}

std::string Localization::GetIn(std::string_view code, std::string_view entry) {
    const Table& table = TableOf(code);
    auto it = table.find(entry);
    return it == table.end() ? std::string() : it->second;
}

std::string Localization::Get(std::string_view entry) {
    // An empty text counts as missing: with "fr" current and an entry set to "" there, the English
    // text is given.
    if (std::string text = GetIn(state().current, entry); !text.empty()) return text;
    if (std::string text = GetIn(kFallbackLanguage, entry); !text.empty()) return text;
    return std::string(entry);
}

void Localization::Reset() {
    state() = State{};
}

}  // namespace engine
