#pragma once
// All state that outlives one screen, once per process. Screens read and write it directly:
// the level to play goes into currentLevel before the board scene loads.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/Level.h"
#include "game/state/PlayerData.h"

namespace game {

class StaticData {
    // The values with their initial state; Reset() puts a fresh copy back.
    struct Values {
        engine::Vec2 mainRatio{1080, 765};  // level picture size in pixels, width x height
        // For a numbered level, the same object as its entry in unfinishedLevelData.
        std::shared_ptr<Level> currentLevel;
        std::shared_ptr<PlayerData> playerData;
        std::map<int, float> unfinishedLevelProgress;               // id -> progress
        std::map<int, std::shared_ptr<Level>> unfinishedLevelData;  // id -> record
        int rewardsEvery = 5;                                       // first wins per win reward
        int rewardsAmount = 3;                                      // hints per win reward
        int rewardDaily = 3;          // hints for winning the daily level
        int amountRewardedVideo = 2;  // hints for one rewarded advert in the hint popup
        bool hasMusic = true;
        bool hasSound = true;
        bool hasVibration = true;
        // A content download has the network: the level queue's or the daily level's. Taken
        // and given back only as game/level/DownloadManager.h says.
        bool downloading = false;
        std::string baseDailyUrl;       // content base address + "/diff/daily/"
        std::string baseUrl;            // content base address + "/diff/levels/"
        std::string maxLevelURL;        // content base address + "/diff/max_level"
        int maxLevel = 100;             // highest level the content server offers; only raised
        std::vector<int> bonusLevels;   // every tenth level from 25 to 335
        std::string levelString;        // currentLevel's id, four digits
        std::string levelPlayedString;  // playerData's levelPlayed, five digits
        // The player was told that progress cannot be saved; cleared once a save works.
        bool toldSavesFailing = false;

        Values();  // the built-in content server's addresses, the bonus levels
        void SetBaseAddress(std::string_view contentBaseUrl);
    };
    static inline Values values_;

public:
    // Hint amounts above this are taken for a broken configuration, like text that is not
    // a number: counting them up on screen, or doubling them, must stay within an int.
    static constexpr int kMostHintsAtOnce = 1'000'000;

    static inline engine::Vec2& mainRatio = values_.mainRatio;
    static inline std::shared_ptr<Level>& currentLevel = values_.currentLevel;
    static inline std::shared_ptr<PlayerData>& playerData = values_.playerData;
    static inline std::map<int, float>& unfinishedLevelProgress = values_.unfinishedLevelProgress;
    static inline std::map<int, std::shared_ptr<Level>>& unfinishedLevelData =
        values_.unfinishedLevelData;
    static inline int& rewardsEvery = values_.rewardsEvery;
    static inline int& rewardsAmount = values_.rewardsAmount;
    static inline int& rewardDaily = values_.rewardDaily;
    static inline int& amountRewardedVideo = values_.amountRewardedVideo;
    static inline bool& hasMusic = values_.hasMusic;
    static inline bool& hasSound = values_.hasSound;
    static inline bool& hasVibration = values_.hasVibration;
    static inline bool& downloading = values_.downloading;
    static inline std::string& baseDailyUrl = values_.baseDailyUrl;
    static inline std::string& baseUrl = values_.baseUrl;
    static inline std::string& maxLevelURL = values_.maxLevelURL;
    static inline int& maxLevel = values_.maxLevel;
    static inline std::vector<int>& bonusLevels = values_.bonusLevels;
    static inline std::string& levelString = values_.levelString;
    static inline std::string& levelPlayedString = values_.levelPlayedString;
    static inline bool& toldSavesFailing = values_.toldSavesFailing;

    // levelString = currentLevel's id, zero-padded to four digits; nothing for the daily
    // level (or with no current level), so daily plays never change it.
    static void SetLevelString();
    // levelPlayedString = playerData's levelPlayed, zero-padded to five digits; nothing
    // when the current level is the daily level (or either is missing).
    static void SetLevelPlayedString();

    // Points the three content addresses at another server (from the app's settings).
    static void SetBaseAddress(std::string_view contentBaseUrl);
    static bool IsBonusLevel(int id);
    // The first unfinished level after `id` that is unlocked (from id + 1, at least 1, up to
    // playerData's maxUnlockedLevel), passing over bonus levels still locked behind their
    // advert when asked; nullptr when there is none.
    static std::shared_ptr<Level> NextUnfinishedLevel(int id, bool passOverLockedBonus = false);

    // Every field back to its initial value. For tests.
    static void Reset();
};

}  // namespace game
