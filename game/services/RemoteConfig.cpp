/*
 * Fetches a remote value as text through SkelvaneManager and writes the caller's setting only once
 * the whole text has passed the checks.
 */
#include "game/services/RemoteConfig.h"

#include <charconv>
#include <string>

#include "game/services/SkelvaneManager.h"

namespace game {

void ApplyRemoteInt(std::string_view key, int& setting, int least, int most) {
    const std::string text = SkelvaneManager::GetRemoteConfig(key);
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12.5" gives 12 with `stop` at the
    // dot, so `stop == end` refuses it.
    if (!text.empty() && error == std::errc() && stop == end && value >= least && value <= most)
        setting = value;
}

void ApplyRemoteBool(std::string_view key, bool& setting) {
    std::string text = SkelvaneManager::GetRemoteConfig(key);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") setting = true;
    if (text == "false") setting = false;
}

}  // namespace game
