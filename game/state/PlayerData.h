#pragma once
// The player record: the only persisted game progress. Stored as compact JSON under the
// preference key "playerdata", keys in field order.
//
// The operations other than the JSON conversion work on the record held in
// StaticData::playerData and on the level tables of StaticData.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/Level.h"

namespace game {

class PlayerData {
public:
    int hints = 0;
    int maxUnlockedLevel = 0;  // every level from 1 to it is unlocked
    // Progress strings of the unlocked levels not won yet, ascending by id; rebuilt on
    // every save.
    std::vector<std::string> unfinishedLevels;
    int rewardCount = 0;  // first wins counted towards the next win reward
    bool tutoDone = false;
    bool lifeTutoDone = false;
    int levelPlayed = 0;  // fresh starts of numbered levels

    static constexpr std::string_view kPreferenceKey = "playerdata";
    // A stored record that could not be read in full is copied here before the game
    // replaces it, so the player's progress can always be recovered by hand. When this key
    // already holds an earlier, different copy, "playerdata_unreadable_2", "_3", ... are used.
    static constexpr std::string_view kBackupKey = "playerdata_unreadable";
    static constexpr int kNewPlayerHints = 5;
    static constexpr int kNewPlayerUnlockedLevels = 20;
    // What a stored record may hold: far beyond any real player's progress, and low enough
    // that the game's arithmetic on it (the next level, a row of the library's grid, a
    // count raised by one) cannot overflow. Larger values are brought back when read.
    static constexpr int kMostLevels = 100'000;       // the highest level id
    static constexpr int kMostCount = 1'000'000'000;  // hints, wins, plays, mistakes, ...

    // Adds hints won or bought; the count stops at the largest int rather than wrap.
    void GiveHints(int amount);

    // --- level progress strings: "id:countWon:target:mistakes:special:founds" -----------
    // isSpecial is passed as 0 or 1 and written unchanged; founds are joined by ",".
    static std::string CreateLevelString(int level, int countWon, int target, int mistakes,
                                         int isSpecial, const std::vector<int>& founds);
    // A new record read from a progress string; nullptr when the text is not one (the game
    // passes only strings it made with CreateLevelString).
    static std::shared_ptr<Level> parseLevel(std::string_view levelString);
    // The careful reading used for stored records: nothing when there are fewer than six
    // fields or a field is not a decimal 32-bit integer. A found index listed again is
    // dropped; `repeatedFounds` (when given) tells whether that happened.
    static std::optional<Level> ReadLevelString(std::string_view levelString,
                                                bool* repeatedFounds = nullptr);

    // --- the record's JSON ---------------------------------------------------------------
    std::string ToJson() const;
    // Keys in any order; a missing key leaves its field at zero. Nothing when the text is
    // not a JSON object. A key holding the wrong kind of value (or a non-string progress
    // entry) also leaves its field at zero, and a count outside 0..kMostCount (the highest
    // unlocked level outside 0..kMostLevels) is brought into it; either clears `complete`
    // when given.
    static std::optional<PlayerData> FromJson(std::string_view text, bool* complete = nullptr);

    // --- the record in StaticData::playerData ------------------------------------------
    // Refills both level tables from unfinishedLevels, in list order. Entries that cannot
    // be read, repeat an id already read, or lie outside 1..maxUnlockedLevel are skipped
    // (the game never writes such entries); a target or mistake count outside
    // 0..kMostCount is brought into it. A maxUnlockedLevel below 1 is raised to the highest
    // id read, at least a new player's 20. Returns false when anything was skipped or
    // mended.
    static bool LoadData();
    // Makes the record a new player's, fills the tables and saves.
    static void Initialize();
    // Rebuilds unfinishedLevels from the tables (the open level's progress recomputed) and
    // writes the record to the preference store. The only writer of "playerdata".
    static void Save();
    // Records the win of an unfinished level (a first win or a replay): it leaves the
    // tables and one new level unlocks, whose id is returned (its files are the caller's to
    // ask for). Nothing for a level that is not unfinished, or past the last level. Does
    // not save.
    static std::optional<int> Win(const Level& level);

    // Loads the stored record into StaticData::playerData, or makes a new player; nothing
    // when a record is already loaded. A record that cannot be read in full is copied to
    // the backup key first; what could be read is kept and saved again. So is a stored
    // value that is not a string (as JSON text): an object is read as a record.
    static void LoadPlayerData();
};

}  // namespace game
