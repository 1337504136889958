// The player record's operations on the level tables of StaticData.
#include "game/state/PlayerData.h"

#include <algorithm>
#include <limits>

#include "engine/io/Preferences.h"
#include "game/state/StaticData.h"

namespace game {
namespace {

std::string FreshLevelString(int id) {
    return PlayerData::CreateLevelString(id, 0, 0, 0, StaticData::IsBonusLevel(id) ? 1 : 0, {});
}

// Brings the counts the game adds to into bounds; false when one was out.
bool KeepsCountsInBounds(Level& level) {
    bool within = true;
    for (int* count : {&level.target, &level.mistakes}) {
        const int bounded = std::clamp(*count, 0, PlayerData::kMostCount);
        within = within && bounded == *count;
        *count = bounded;
    }
    level.progress =
        level.target > 0 ? static_cast<float>(level.founds.size()) / level.target : 0.f;
    return within;
}

}  // namespace

bool PlayerData::LoadData() {
    StaticData::unfinishedLevelProgress = {};
    StaticData::unfinishedLevelData = {};
    if (!StaticData::playerData) return true;
    PlayerData& record = *StaticData::playerData;

    bool complete = true;
    std::vector<Level> levels;
    levels.reserve(record.unfinishedLevels.size());
    int highestId = 0;
    for (const std::string& text : record.unfinishedLevels) {
        bool repeatedFounds = false;
        std::optional<Level> level = ReadLevelString(text, &repeatedFounds);
        if (!level) {
            complete = false;
            continue;
        }
        const bool inBounds = KeepsCountsInBounds(*level);
        complete = complete && !repeatedFounds && inBounds;
        highestId = std::max(highestId, level->id);
        levels.push_back(std::move(*level));
    }
    // Without a usable highest unlocked level no level could be played: every player has
    // at least a new player's levels, and every level read is unlocked.
    if (record.maxUnlockedLevel < 1) {
        record.maxUnlockedLevel = std::clamp(highestId, kNewPlayerUnlockedLevels, kMostLevels);
        complete = false;
    }
    for (Level& level : levels) {
        if (level.id < 1 || level.id > record.maxUnlockedLevel ||
            StaticData::unfinishedLevelData.contains(level.id)) {
            complete = false;
            continue;
        }
        StaticData::unfinishedLevelProgress[level.id] = level.progress;
        StaticData::unfinishedLevelData[level.id] = std::make_shared<Level>(std::move(level));
    }
    return complete;
}

void PlayerData::Initialize() {
    if (!StaticData::playerData) StaticData::playerData = std::make_shared<PlayerData>();
    PlayerData& record = *StaticData::playerData;
    record = PlayerData();
    record.hints = kNewPlayerHints;
    record.maxUnlockedLevel = kNewPlayerUnlockedLevels;
    for (int id = 1; id <= record.maxUnlockedLevel; ++id)
        record.unfinishedLevels.push_back(FreshLevelString(id));
    LoadData();
    Save();
}

void PlayerData::Save() {
    if (!StaticData::playerData) return;
    PlayerData& record = *StaticData::playerData;
    const std::shared_ptr<Level>& current = StaticData::currentLevel;
    auto& table = StaticData::unfinishedLevelData;

    record.unfinishedLevels.clear();
    // The table is ordered by id, so this walks ids 1..maxUnlockedLevel ascending without
    // visiting the ids it does not hold.
    for (auto it = table.lower_bound(1); it != table.end() && it->first <= record.maxUnlockedLevel;
         ++it) {
        if (current && current->id == it->first) {
            if (current->target > 0) {
                current->progress = static_cast<float>(current->founds.size()) / current->target;
                StaticData::unfinishedLevelProgress[it->first] = current->progress;
            }
            it->second = current;
        }
        if (!it->second) continue;  // left by a careless table lookup; nothing to store
        const Level& level = *it->second;
        // A bonus level needs its advert only before its first opening.
        const int special = level.LockedBehindAdvert() ? 1 : 0;
        record.unfinishedLevels.push_back(CreateLevelString(level.id, level.countWon, level.target,
                                                            level.mistakes, special, level.founds));
    }
    engine::Preferences::SetString(kPreferenceKey, record.ToJson());
}

void PlayerData::GiveHints(int amount) {
    const int room = std::numeric_limits<int>::max() - hints;
    hints += std::min(amount, room);
}

std::optional<int> PlayerData::Win(const Level& level) {
    const int id = level.id;  // `level` may be the table's own record, released below
    if (!StaticData::playerData || !StaticData::unfinishedLevelData.contains(id)) return {};
    PlayerData& record = *StaticData::playerData;
    StaticData::unfinishedLevelData.erase(id);
    StaticData::unfinishedLevelProgress.erase(id);
    if (record.maxUnlockedLevel >= kMostLevels) return {};  // the last level there can be

    const int newId = ++record.maxUnlockedLevel;
    std::string text = FreshLevelString(newId);
    std::shared_ptr<Level> unlocked = parseLevel(text);
    record.unfinishedLevels.push_back(std::move(text));
    StaticData::unfinishedLevelProgress[newId] = unlocked->progress;
    StaticData::unfinishedLevelData[newId] = std::move(unlocked);
    return newId;
}

}  // namespace game
