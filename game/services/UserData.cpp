#include "game/services/UserData.h"

#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

namespace Skelvane {

std::string UserData::ToJson() const {
    nlohmann::ordered_json doc;
    doc["SkelvaneId"] = SkelvaneId;
    doc["token"] = token;
    doc["installDate"] = installDate;
    doc["sessionCount"] = sessionCount;
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<UserData> UserData::FromJson(std::string_view text) {
    const nlohmann::json doc = engine::ParseJson(text);
    if (!doc.is_object()) return std::nullopt;
    UserData data;
    auto readText = [&](const char* key, std::string& out) {
        if (auto it = doc.find(key); it != doc.end() && it->is_string())
            out = it->get<std::string>();
    };
    readText("SkelvaneId", data.SkelvaneId);
    readText("token", data.token);
    readText("installDate", data.installDate);
    if (auto it = doc.find("sessionCount"); it != doc.end())
        data.sessionCount = engine::JsonInt(*it).value_or(0);
    return data;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text from `at` on with leading blanks left out.
std::string_view SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return text.substr(std::min(at, text.size()));
}

// "yyyy-MM-dd" followed by a closing quote, at the start of `text`.
bool StartsWithDate(std::string_view text) {
    constexpr std::string_view kPattern = "dddd-dd-dd\"";
    if (text.size() < kPattern.size()) return false;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const char c = text[i];
        if (kPattern[i] == 'd' ? (c < '0' || c > '9') : c != kPattern[i]) return false;
    }
    return true;
}

}  // namespace

// A hand scan, once over the text: stored text may be damaged in any way (a run of a
// million blanks included), and the launch must still be counted.
std::optional<std::string> UserData::SalvageInstallDate(std::string_view text) {
    constexpr std::string_view kKey = "\"installDate\"";
    for (std::size_t at = text.find(kKey); at != std::string_view::npos;
         at = text.find(kKey, at + 1)) {
        std::string_view rest = SkipBlanks(text, at + kKey.size());
        if (rest.empty() || rest.front() != ':') continue;
        rest = SkipBlanks(rest, 1);
        if (rest.empty() || rest.front() != '"') continue;
        rest.remove_prefix(1);
        if (StartsWithDate(rest)) return std::string(rest.substr(0, 10));
    }
    return std::nullopt;
}

}  // namespace Skelvane
