// The player record's JSON form and its loading from the preference store.
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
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

// The stored record as text. The game stores a string; any other value (a hand-edited or
// damaged store) is taken as its JSON text, and only an object may still be a record.
struct StoredRecord {
    std::string text;
    bool asWritten = true;  // a string, as the game writes it
    bool mayBeARecord = true;
};

StoredRecord ReadStoredRecord() {
    const std::optional<nlohmann::json> value =
        engine::Preferences::GetValue(PlayerData::kPreferenceKey);
    if (!value) return {};
    if (value->is_string()) return {value->get<std::string>()};
    return {value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), false,
            value->is_object()};
}

// The record in the store's previous version, when it reads in full there.
std::optional<PlayerData> PreviousRecord() {
    const std::optional<nlohmann::json> value =
        engine::Preferences::GetPreviousValue(PlayerData::kPreferenceKey);
    if (!value || !value->is_string()) return std::nullopt;
    bool complete = true;
    std::optional<PlayerData> record = PlayerData::FromJson(value->get<std::string>(), &complete);
    if (!complete) return std::nullopt;
    return record;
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
    const nlohmann::json doc = engine::ParseJson(text);
    if (!doc.is_object()) return std::nullopt;

    PlayerData record;
    bool usable = true;
    // A count outside 0..most is brought into it; a value that is no integer stays 0.
    const auto readInt = [&](const char* key, int& field, int most) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        bool clamped = false;
        const std::optional<int> value = engine::JsonIntWithin(*it, 0, most, &clamped);
        if (value) field = *value;
        usable = usable && value && !clamped;
    };
    const auto readBool = [&](const char* key, bool& field) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            usable = false;
    };
    readInt("hints", record.hints, kMostCount);
    readInt("maxUnlockedLevel", record.maxUnlockedLevel, kMostLevels);
    readInt("rewardCount", record.rewardCount, kMostCount);
    readBool("tutoDone", record.tutoDone);
    readBool("lifeTutoDone", record.lifeTutoDone);
    readInt("levelPlayed", record.levelPlayed, kMostCount);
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
    const StoredRecord stored = ReadStoredRecord();
    bool complete = true;
    std::optional<PlayerData> record;
    if (!stored.text.empty() && stored.mayBeARecord) record = FromJson(stored.text, &complete);
    // A damaged record (a flipped bit in a file that still parses) may be whole in the
    // store's previous version: that one save lost is far less than the whole player.
    bool restored = false;
    if ((!record || !complete) && !stored.text.empty())
        if (std::optional<PlayerData> previous = PreviousRecord()) {
            KeepUnreadableCopy(stored.text);
            record = std::move(previous);
            complete = restored = true;
        }
    if (!record && !stored.text.empty()) KeepUnreadableCopy(stored.text);
    if (!record) {
        StaticData::playerData = std::make_shared<PlayerData>();
        Initialize();
        return;
    }
    StaticData::playerData = std::make_shared<PlayerData>(std::move(*record));
    const bool tablesComplete = LoadData();
    if (restored) {
        Save();
    } else if (!complete || !tablesComplete || !stored.asWritten) {
        KeepUnreadableCopy(stored.text);
        Save();
    }
}

}  // namespace game
