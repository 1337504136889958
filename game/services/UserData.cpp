#include "game/services/UserData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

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
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    UserData data;
    auto readText = [&](const char* key, std::string& out) {
        if (auto it = doc.find(key); it != doc.end() && it->is_string())
            out = it->get<std::string>();
    };
    readText("SkelvaneId", data.SkelvaneId);
    readText("token", data.token);
    readText("installDate", data.installDate);
    if (auto it = doc.find("sessionCount"); it != doc.end() && it->is_number_integer()) {
        const long long count = it->get<long long>();
        if (count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max())
            data.sessionCount = static_cast<int>(count);
    }
    return data;
}

std::optional<std::string> UserData::SalvageInstallDate(std::string_view text) {
    static const std::regex pattern(R"re("installDate"\s*:\s*"(\d{4}-\d{2}-\d{2})")re");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, pattern)) return std::nullopt;
    return match[1].str();
}

}  // namespace Skelvane
