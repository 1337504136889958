/*
 * Holds the game's shared state in one static object and works out level texts, content addresses
 * and the next level to play from it. The two text setters read the current level and player
 * record, so these must be assigned first; with a precondition unmet, the earlier text stays.
 */
#include "game/state/StaticData.h"

#include <algorithm>

#include "platform/AppSettings.h"

namespace game {
namespace {

// Prefixes one "0" for each limit the value does not exceed: the padding of event names.
std::string PaddedByLimits(int value, std::initializer_list<int> limits) {
    std::string padded;
    // With limits 999, 99 and 9, the value 42 passes the first two and becomes "0042".
    for (int limit : limits)
        if (value <= limit) padded += '0';
    return padded + std::to_string(value);
}

}  // namespace

StaticData::Values::Values() {
    for (int id = 25; id <= 335; id += 10) bonusLevels.push_back(id);
    SetBaseAddress(platform::kDefaultContentBaseUrl);
}

void StaticData::Values::SetBaseAddress(std::string_view contentBaseUrl) {
    while (contentBaseUrl.ends_with('/')) contentBaseUrl.remove_suffix(1);
    const std::string base(contentBaseUrl);
    baseDailyUrl = base + "/diff/daily/";
    baseUrl = base + "/diff/levels/";
    maxLevelURL = base + "/diff/max_level";
}

void StaticData::SetLevelString() {
    if (!currentLevel || currentLevel->IsDaily()) return;
    levelString = PaddedByLimits(currentLevel->id, {999, 99, 9});
}

void StaticData::SetLevelPlayedString() {
    if (!currentLevel || currentLevel->IsDaily() || !playerData) return;
    levelPlayedString = PaddedByLimits(playerData->levelPlayed, {9999, 999, 99, 9});
}

void StaticData::SetBaseAddress(std::string_view contentBaseUrl) {
    values_.SetBaseAddress(contentBaseUrl);
}

bool StaticData::IsBonusLevel(int id) {
    return std::find(bonusLevels.begin(), bonusLevels.end(), id) != bonusLevels.end();
}

std::shared_ptr<Level> StaticData::NextUnfinishedLevel(int id, bool passOverLockedBonus) {
    if (!playerData) return nullptr;
    // The search starts strictly after `id`, and ascending map order lets it stop at the first
    // level above the unlocked maximum. Empty records are skipped.
    for (auto it = unfinishedLevelData.upper_bound(std::max(id, 0));
         it != unfinishedLevelData.end() && it->first <= playerData->maxUnlockedLevel; ++it)
        if (it->second && !(passOverLockedBonus && it->second->LockedBehindAdvert()))
            return it->second;
    return nullptr;
}

void StaticData::Reset() {
    // Assigning into the existing object keeps the public references in the header bound to its
    // members.
    values_ = Values();
}

}  // namespace game
