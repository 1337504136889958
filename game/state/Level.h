#pragma once
// One level's progress record. Every unlocked level not won yet (and every replay in
// progress) has one; the player record stores it as a level progress string
// (PlayerData::CreateLevelString). The daily level's record has id -1 (IsDaily): no unlock,
// daily event names, level strings unchanged.
#include <vector>

namespace game {

struct Level {
    static constexpr int kDailyId = -1;

    int id = 0;          // level number, from 1; kDailyId for the daily level
    int trackingId = 0;  // the level file's own "id", 0 when it has none; not stored
    int mistakes = 0;    // wrong taps in the current attempt
    // Difference indices (0-based, in the level file's order) in the order they were
    // found; never holds an index twice.
    std::vector<int> founds;
    float progress = 0;      // founds.size() / target; 0 while target is 0
    int target = 0;          // number of differences; 0 until the level was opened once
    bool isSpecial = false;  // bonus level whose first play needs a rewarded advert
    int countWon = 0;        // non-zero for a replay of a level already won

    Level() = default;
    explicit Level(int levelId) : id(levelId) {}

    // Every rule that differs for the daily level asks this.
    bool IsDaily() const { return id < 0; }

    // A bonus level still locked behind its advert: once opened (its difference count
    // known) it plays as an ordinary level.
    bool LockedBehindAdvert() const { return isSpecial && target == 0; }
};

}  // namespace game
