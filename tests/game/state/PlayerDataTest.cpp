/*
 * Follows the player record through wins, replays and saves by comparing three views of it: the
 * static tables of unfinished levels and their progress, the record in memory, and its stored JSON
 * text. Each test starts as a new player, changes the tables through PlayerData::Win or by hand,
 * and then checks that the views agree. A relaunch forgets everything in memory, so a test calls
 * PlayerData::Save first when it wants to see what survives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/game/state/StateTestFixture.h"

namespace {

using game::Level;
using game::PlayerData;
using game::StaticData;
using game_test::NewPlayerJson;

class PlayerDataTest : public game_test::StateTest {
protected:
    void SetUp() override {
        // The base reset has to come first: LoadPlayerData does nothing while a record is already
        // loaded.
        StateTest::SetUp();
        PlayerData::LoadPlayerData();  // an empty store: a new player
    }
    // Wins `level` and keeps the level it unlocked, if any.
    void Win(const Level& level) {
        // Win returns the id of the newly unlocked level, or nothing when the win unlocked none.
        if (const std::optional<int> id = PlayerData::Win(level)) unlocked.push_back(*id);
    }
    std::vector<int> unlocked;
};

TEST_F(PlayerDataTest, ANewPlayerHasLevelsOneToTwentyUnfinishedAndIsSavedAtOnce) {
    EXPECT_EQ(Stored(), NewPlayerJson());
    EXPECT_EQ(Record().ToJson(), NewPlayerJson());
    ASSERT_EQ(StaticData::unfinishedLevelData.size(), 20u);
    ASSERT_EQ(StaticData::unfinishedLevelProgress.size(), 20u);
    for (const auto& [id, level] : StaticData::unfinishedLevelData) {
        EXPECT_EQ(level->id, id);
        EXPECT_FALSE(level->isSpecial);
        EXPECT_EQ(level->target, 0);
        EXPECT_EQ(StaticData::unfinishedLevelProgress.at(id), 0.f);
    }
    // Twenty distinct ids with 1 as the lowest and 20 as the highest can only be 1 to 20.
    EXPECT_EQ(StaticData::unfinishedLevelData.begin()->first, 1);
    EXPECT_EQ(StaticData::unfinishedLevelData.rbegin()->first, 20);
}

TEST_F(PlayerDataTest, EachWinOfAnUnfinishedLevelUnlocksExactlyOneAndNamesIt) {
    for (int id = 1; id <= 5; ++id) {
        StaticData::currentLevel = StaticData::unfinishedLevelData.at(id);
        Win(*StaticData::currentLevel);
        EXPECT_FALSE(StaticData::unfinishedLevelData.contains(id));
        EXPECT_FALSE(StaticData::unfinishedLevelProgress.contains(id));
    }
    EXPECT_EQ(Record().maxUnlockedLevel, 25);
    EXPECT_EQ(unlocked, (std::vector<int>{21, 22, 23, 24, 25}));
    // Five levels left the table and 21 to 25 entered it, so the count is still 20.
    EXPECT_EQ(StaticData::unfinishedLevelData.size(), 20u);
    EXPECT_EQ(StaticData::unfinishedLevelProgress.size(), 20u);
    EXPECT_TRUE(StaticData::unfinishedLevelData.at(25)->isSpecial);
    // The fields are id, times won, target, mistakes, special flag and founds; level 25 carries a
    // 1 as its special flag.
    EXPECT_EQ(Record().unfinishedLevels.back(), "25:0:0:0:1:");

    PlayerData::Save();
    Relaunch();
    EXPECT_EQ(Record().unfinishedLevels.back(), "25:0:0:0:1:");
    EXPECT_TRUE(StaticData::unfinishedLevelData.at(25)->isSpecial);
    EXPECT_FALSE(StaticData::unfinishedLevelData.contains(1));
}

TEST_F(PlayerDataTest, AWonReplayUnlocksOneLevelToo) {
    Win(*StaticData::unfinishedLevelData.at(3));
    // What the replay popup does for a solved level.
    auto replay = PlayerData::parseLevel(PlayerData::CreateLevelString(3, 1, 0, 0, 0, {}));
    // The first win took level 3 out of both tables. The replay must be put back before it is won,
    // because winning a level that is not in the table unlocks nothing.
    StaticData::unfinishedLevelProgress[3] = replay->progress;
    StaticData::unfinishedLevelData[3] = replay;
    StaticData::currentLevel = replay;

    Win(*StaticData::currentLevel);
    EXPECT_EQ(Record().maxUnlockedLevel, 22);
    EXPECT_EQ(unlocked, (std::vector<int>{21, 22}));
    EXPECT_FALSE(StaticData::unfinishedLevelData.contains(3));
}

TEST_F(PlayerDataTest, WinningALevelThatIsNotUnfinishedChangesNothing) {
    Win(*StaticData::unfinishedLevelData.at(4));
    const std::string before = Record().ToJson();

    // Level 4 has left the table, -1 was never in it, and 30 lies beyond 21, the highest level
    // unlocked so far.
    Level wonBefore(4);
    Level daily(-1);
    Level locked(30);
    for (const Level* level : {&wonBefore, &daily, &locked}) {
        Win(*level);
        EXPECT_EQ(Record().ToJson(), before);
        EXPECT_EQ(StaticData::unfinishedLevelData.size(), 20u);
        EXPECT_EQ(StaticData::unfinishedLevelProgress.size(), 20u);
        EXPECT_EQ(unlocked, std::vector<int>{21});
    }
}

TEST_F(PlayerDataTest, SavingTheOpenLevelUpdatesItsProgressFromFoundsAndTarget) {
    // A copy, as a screen might hold: saving puts the current record into the table.
    StaticData::currentLevel = std::make_shared<Level>(*StaticData::unfinishedLevelData.at(12));
    Level& open = *StaticData::currentLevel;
    open.target = 7;
    open.mistakes = 2;
    open.founds = {3, 0};
    PlayerData::Save();

    // Two founds of a target of 7 give 2/7; the mistakes do not count.
    EXPECT_FLOAT_EQ(open.progress, 2.f / 7);
    EXPECT_FLOAT_EQ(StaticData::unfinishedLevelProgress.at(12), 2.f / 7);
    // Shared pointers compare by address, so this shows that the table holds the copy itself and
    // not just equal values.
    EXPECT_EQ(StaticData::unfinishedLevelData.at(12), StaticData::currentLevel);
    // Levels are stored in id order from 1, so level 12 is at index 11.
    EXPECT_EQ(Record().unfinishedLevels[11], "12:0:7:2:0:3,0");

    Relaunch();
    const Level& reloaded = *StaticData::unfinishedLevelData.at(12);
    EXPECT_EQ(reloaded.founds, (std::vector<int>{3, 0}));
    EXPECT_EQ(reloaded.mistakes, 2);
    EXPECT_FLOAT_EQ(StaticData::unfinishedLevelProgress.at(12), 2.f / 7);
}

TEST_F(PlayerDataTest, ABonusLevelOpenedOnceIsStoredAsAnOrdinaryLevel) {
    for (int id = 1; id <= 5; ++id) Win(*StaticData::unfinishedLevelData.at(id));
    StaticData::currentLevel = StaticData::unfinishedLevelData.at(25);
    StaticData::currentLevel->target = 6;  // the level's data was loaded once
    PlayerData::Save();

    EXPECT_TRUE(StaticData::currentLevel->isSpecial);
    // With a target set, the special flag is stored as 0. The object in memory keeps its flag, so
    // the change shows only after a reload.
    EXPECT_EQ(Record().unfinishedLevels.back(), "25:0:6:0:0:");
    Relaunch();
    EXPECT_FALSE(StaticData::unfinishedLevelData.at(25)->isSpecial);
}

TEST_F(PlayerDataTest, AReplayKeepsItsWonCountThroughSaveAndReload) {
    Win(*StaticData::unfinishedLevelData.at(2));
    auto replay = PlayerData::parseLevel(PlayerData::CreateLevelString(2, 1, 0, 0, 0, {}));
    StaticData::unfinishedLevelData[2] = replay;
    StaticData::unfinishedLevelProgress[2] = 0;
    PlayerData::Save();
    // The replay returns to its place by id, behind level 1, and its second field keeps the one
    // win.
    EXPECT_EQ(Record().unfinishedLevels[1], "2:1:0:0:0:");

    Relaunch();
    EXPECT_EQ(StaticData::unfinishedLevelData.at(2)->countWon, 1);
}

TEST_F(PlayerDataTest, RecordsOutsideTheUnlockedRangeAreNotStored) {
    // The daily level after a lost attempt, and a record beyond the unlocked levels.
    StaticData::unfinishedLevelData[-1] = std::make_shared<Level>(-1);
    StaticData::unfinishedLevelData[40] = std::make_shared<Level>(40);
    StaticData::currentLevel = StaticData::unfinishedLevelData[-1];
    PlayerData::Save();
    // Neither -1 nor 40 lies within 1 to 20, so the stored text is still that of a new player,
    // even though -1 is the current level.
    EXPECT_EQ(Stored(), NewPlayerJson());
}

}  // namespace
