/*
 * Builds the settings in layers: Load starts from the defaults, applies the file, then the
 * environment, and passes each text value through Set. Set finds the key in one table, has the
 * value checked and normalised, and stores it through the row's member pointer. A refused value
 * adds a warning and leaves the earlier one in place, so a bad variable does not undo a good file
 * entry.
 */
#include "platform/AppSettings.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace platform {
namespace {

// The unsigned type matters: as a signed char, a byte of a UTF-8 letter would be negative and
// count as a control character.
bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The normal form of a value, or an empty string when it is refused.
std::string Normalised(const SettingInfo& info, std::string_view value) {
    if (info.field == &AppSettings::contentBaseUrl) {
        while (!value.empty() && value.back() == '/') value.remove_suffix(1);
        const std::size_t scheme = value.starts_with("https://")  ? 8
                                   : value.starts_with("http://") ? 7
                                                                  : 0;
        if (scheme == 0 || value.size() == scheme || value[scheme] == '/' ||
            HasSpaceOrControl(value))
            return {};
        return std::string(value);
    }
    // A port passes, as in "host:8080"; a path, query, fragment or user part does not.
    if (info.field == &AppSettings::webHost) {
        if (value.empty() || HasSpaceOrControl(value) ||
            value.find_first_of("/?#@") != std::string_view::npos)
            return {};
        return std::string(value);
    }
    // Empty comes back both for a refused secret and for an empty one; Set tells them apart by
    // looking at the value it was given.
    return HasSpaceOrControl(value) ? std::string() : std::string(value);
}

const SettingInfo* Find(std::string_view key) {
    for (const SettingInfo& info : AllSettings())
        if (info.key == key) return &info;
    return nullptr;
}

}  // namespace

const std::vector<SettingInfo>& AllSettings() {
    // A new row is enough for the file, the environment and Describe to know a setting. Its value
    // gets only the space and control check unless Normalised has a branch for its field.
    static const std::vector<SettingInfo> all = {
        {"contentBaseUrl", "SECONDLOOK_CONTENT_URL", false, &AppSettings::contentBaseUrl},
        {"webHost", "SECONDLOOK_WEB_HOST", false, &AppSettings::webHost},
        {"trackingCode", "SECONDLOOK_TRACKING_CODE", true, &AppSettings::trackingCode},
        {"analyticsGameKey", "SECONDLOOK_ANALYTICS_GAME_KEY", true, &AppSettings::analyticsGameKey},
        {"analyticsSecretKey", "SECONDLOOK_ANALYTICS_SECRET_KEY", true,
         &AppSettings::analyticsSecretKey},
    };
    return all;
}

bool AppSettings::Set(std::string_view key, std::string_view value) {
    const SettingInfo* info = Find(key);
    if (!info) {
        warnings.push_back("unknown setting \"" + std::string(key) + "\"");
        return false;
    }
    std::string normal = Normalised(*info, value);
    // An empty secret means "not set"; any other empty result is a refused value.
    if (normal.empty() && !(info->secret && value.empty())) {
        warnings.push_back(
            "setting \"" + std::string(key) + "\" refused: " +
            (info->secret ? std::string("invalid value") : "\"" + std::string(value) + "\""));
        return false;
    }
    this->*(info->field) = std::move(normal);
    return true;
}

AppSettings AppSettings::Load(const std::filesystem::path& file, const Environment& env) {
    AppSettings settings;
    if (!file.empty()) {
        const std::optional<std::string> text = engine::files::ReadText(file);
        const nlohmann::json doc = text ? engine::ParseJson(*text) : nlohmann::json();
        // Tested first because an unreadable file also leaves doc null, which would otherwise be
        // reported as not being an object.
        if (!text) {
            settings.warnings.push_back("settings file " + file.string() + " cannot be read");
        } else if (!doc.is_object()) {
            settings.warnings.push_back("settings file " + file.string() + " is not a JSON object");
        } else {
            for (const auto& [key, value] : doc.items()) {
                if (value.is_string())
                    settings.Set(key, value.get<std::string>());
                else
                    settings.warnings.push_back("setting \"" + key + "\" is not a string");
            }
        }
    }
    const Environment getenv = env ? env : [](const char* name) { return std::getenv(name); };
    for (const SettingInfo& info : AllSettings()) {
        const char* value = getenv(std::string(info.environmentVariable).c_str());
        // An empty variable counts as unset, so it cannot clear a secret that the file gave.
        if (value && *value) settings.Set(info.key, value);
    }
    return settings;
}

std::vector<std::pair<std::string, std::string>> AppSettings::Describe() const {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const SettingInfo& info : AllSettings()) {
        const std::string& value = this->*(info.field);
        shown.emplace_back(info.key, !info.secret ? value : value.empty() ? "(not set)" : "(set)");
    }
    return shown;
}

}  // namespace platform
