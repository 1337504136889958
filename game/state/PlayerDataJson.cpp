// The player record's JSON form and its loading from the preference store.
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/Preferences.h"
#include "game/state/PlayerData.h"
#include "game/state/StaticData.h"

namespace game {
namespace {

// Keeps a stored record that could not be read in full. An earlier, different copy is
// never overwritten: the next free numbered key takes the new one.
void KeepUnreadableCopy(const std::string& text) {
    const std::string base(PlayerData::kBackupKey);
    std::string key = base;
    for (int n = 2; engine::Preferences::HasKey(key) && engine::Preferences::GetString(key) != text;
         ++n)
        key = base + "_" + std::to_string(n);
    engine::Preferences::SetString(key, text);
}

}  // namespace

std::string PlayerData::ToJson() const {
    nlohmann::ordered_json doc;
    doc["hints"] = hints;
    doc["maxUnlockedLevel"] = maxUnlockedLevel;
    doc["unfinishedLevels"] = unfinishedLevels;
    doc["rewardCount"] = rewardCount;
    doc["tutoDone"] = tutoDone;
    doc["lifeTutoDone"] = lifeTutoDone;
    doc["levelPlayed"] = levelPlayed;
    return doc.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, bool* complete) {
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;

    PlayerData record;
    bool usable = true;
    const auto readInt = [&](const char* key, int& field) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        if (it->is_number_unsigned() &&
            it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()})
            field = static_cast<int>(it->get<std::uint64_t>());
        else if (it->is_number_integer() && !it->is_number_unsigned() &&
                 it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                 it->get<std::int64_t>() <= std::numeric_limits<int>::max())
            field = static_cast<int>(it->get<std::int64_t>());
        else
            usable = false;
    };
    const auto readBool = [&](const char* key, bool& field) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            usable = false;
    };
    readInt("hints", record.hints);
    readInt("maxUnlockedLevel", record.maxUnlockedLevel);
    readInt("rewardCount", record.rewardCount);
    readBool("tutoDone", record.tutoDone);
    readBool("lifeTutoDone", record.lifeTutoDone);
    readInt("levelPlayed", record.levelPlayed);
    if (const auto it = doc.find("unfinishedLevels"); it != doc.end()) {
        if (!it->is_array()) usable = false;
        for (const nlohmann::json& entry : it->is_array() ? *it : nlohmann::json::array()) {
            if (entry.is_string())
                record.unfinishedLevels.push_back(entry.get<std::string>());
            else
                usable = false;
        }
    }
    if (complete) *complete = usable;
    return record;
}

void PlayerData::LoadPlayerData() {
    if (StaticData::playerData) return;
    const std::string text = engine::Preferences::GetString(kPreferenceKey);
    bool complete = true;
    std::optional<PlayerData> record;
    if (!text.empty()) {
        record = FromJson(text, &complete);
        if (!record) KeepUnreadableCopy(text);
    }
    if (!record) {
        StaticData::playerData = std::make_shared<PlayerData>();
        Initialize();
        return;
    }
    StaticData::playerData = std::make_shared<PlayerData>(std::move(*record));
    const bool tablesComplete = LoadData();
    if (!complete || !tablesComplete) {
        KeepUnreadableCopy(text);
        Save();
    }
}

}  // namespace game
