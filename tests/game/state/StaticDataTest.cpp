/*
 * Checks the shared static values: the padded strings made from the open level and the count of
 * levels played, the content addresses, the bonus levels, the reset to the built-in values and the
 * search for the next unfinished level. The tests set the static fields by hand, so they create no
 * engine and load no stored record. As the fields outlive a test, the fixture resets them before
 * and after; a second fixture builds on it and adds a record and a table of unfinished levels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/state/StaticData.h"
#include "platform/AppSettings.h"
#include "tests/support/GameStatics.h"

namespace {

using game::Level;
using game::PlayerData;
using game::StaticData;

class StaticDataTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetGameStatics(); }
    void TearDown() override { testing_support::ResetGameStatics(); }

    static void Play(int id) { StaticData::currentLevel = std::make_shared<Level>(id); }
};

TEST_F(StaticDataTest, LevelStringIsTheIdPaddedToFourDigits) {
    // The cases sit on both sides of the changes in length; 12345 shows that four digits are a
    // least width and nothing is cut off.
    const struct {
        int id;
        const char* text;
    } cases[] = {{1, "0001"},  {7, "0007"},   {9, "0009"},   {10, "0010"},   {42, "0042"},
                 {99, "0099"}, {100, "0100"}, {999, "0999"}, {1000, "1000"}, {12345, "12345"}};
    for (const auto& c : cases) {
        Play(c.id);
        StaticData::SetLevelString();
        EXPECT_EQ(StaticData::levelString, c.text) << c.id;
    }
}

TEST_F(StaticDataTest, LevelPlayedStringIsTheCountPaddedToFiveDigits) {
    StaticData::playerData = std::make_shared<PlayerData>();
    // The string is left alone when no level or the daily one is open, so an ordinary level has to
    // be set; its id does not show in the result.
    Play(3);
    const struct {
        int played;
        const char* text;
    } cases[] = {{1, "00001"},   {9, "00009"},    {10, "00010"},   {30, "00030"},
                 {999, "00999"}, {9999, "09999"}, {10000, "10000"}};
    for (const auto& c : cases) {
        StaticData::playerData->levelPlayed = c.played;
        StaticData::SetLevelPlayedString();
        EXPECT_EQ(StaticData::levelPlayedString, c.text) << c.played;
    }
}

TEST_F(StaticDataTest, TheDailyLevelLeavesBothStringsAsTheyWere) {
    StaticData::playerData = std::make_shared<PlayerData>();
    StaticData::playerData->levelPlayed = 30;
    Play(12);
    StaticData::SetLevelString();
    StaticData::SetLevelPlayedString();

    Play(-1);
    // Moved on from 30, so that a string made again for the daily level would read 00031 and be
    // noticed.
    StaticData::playerData->levelPlayed = 31;
    StaticData::SetLevelString();
    StaticData::SetLevelPlayedString();
    EXPECT_EQ(StaticData::levelString, "0012");
    EXPECT_EQ(StaticData::levelPlayedString, "00030");

    StaticData::currentLevel = nullptr;  // nothing to go by either
    StaticData::SetLevelString();
    StaticData::SetLevelPlayedString();
    EXPECT_EQ(StaticData::levelString, "0012");
    EXPECT_EQ(StaticData::levelPlayedString, "00030");
}

TEST_F(StaticDataTest, StartsWithTheBuiltInValuesAndResetRestoresThem) {
    // Run on the first state and again after the reset. A failed ASSERT inside leaves just the
    // lambda, so the test itself goes on.
    const auto expectInitial = [] {
        EXPECT_EQ(StaticData::mainRatio, engine::Vec2(1080, 765));
        EXPECT_EQ(StaticData::currentLevel, nullptr);
        EXPECT_EQ(StaticData::playerData, nullptr);
        EXPECT_TRUE(StaticData::unfinishedLevelData.empty());
        EXPECT_TRUE(StaticData::unfinishedLevelProgress.empty());
        EXPECT_EQ(StaticData::rewardsEvery, 5);
        EXPECT_EQ(StaticData::rewardsAmount, 3);
        EXPECT_EQ(StaticData::rewardDaily, 3);
        EXPECT_EQ(StaticData::amountRewardedVideo, 2);
        EXPECT_TRUE(StaticData::hasMusic && StaticData::hasSound && StaticData::hasVibration);
        EXPECT_FALSE(StaticData::downloading);
        EXPECT_EQ(StaticData::maxLevel, 100);
        const std::string base(platform::kDefaultContentBaseUrl);
        EXPECT_EQ(StaticData::baseUrl, base + "/diff/levels/");
        EXPECT_EQ(StaticData::baseDailyUrl, base + "/diff/daily/");
        EXPECT_EQ(StaticData::maxLevelURL, base + "/diff/max_level");
        EXPECT_EQ(StaticData::levelString, "");
        EXPECT_EQ(StaticData::levelPlayedString, "");
        // Checked before the loop, which indexes up to 31; the last value is 25 + 10 * 31 = 335.
        ASSERT_EQ(StaticData::bonusLevels.size(), 32u);
        for (std::size_t i = 0; i < 32; ++i)
            EXPECT_EQ(StaticData::bonusLevels[i], 25 + 10 * static_cast<int>(i));
    };
    StaticData::Reset();  // the tests' reset also points the content address at loopback
    expectInitial();

    // Every field checked above gets another value here, as one left at its initial value would
    // pass without being reset. A field added to the checks needs a change here too.
    Play(4);
    StaticData::playerData = std::make_shared<PlayerData>();
    StaticData::unfinishedLevelData[4] = StaticData::currentLevel;
    StaticData::unfinishedLevelProgress[4] = 0.5f;
    StaticData::mainRatio = {1, 1};
    StaticData::rewardsEvery = StaticData::rewardsAmount = StaticData::rewardDaily = 9;
    StaticData::amountRewardedVideo = StaticData::maxLevel = 9;
    StaticData::hasMusic = StaticData::hasSound = StaticData::hasVibration = false;
    StaticData::downloading = true;
    StaticData::SetBaseAddress("http://127.0.0.1:1");
    StaticData::bonusLevels.clear();
    StaticData::levelString = StaticData::levelPlayedString = "x";

    StaticData::Reset();
    expectInitial();
}

TEST_F(StaticDataTest, TheContentAddressesFollowTheBaseAddress) {
    // Both spellings must give the same addresses: if the last slash were kept, the second would
    // give 8080//diff.
    for (const char* base : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"}) {
        StaticData::SetBaseAddress(base);
        EXPECT_EQ(StaticData::baseUrl, "http://127.0.0.1:8080/diff/levels/");
        EXPECT_EQ(StaticData::baseDailyUrl, "http://127.0.0.1:8080/diff/daily/");
        EXPECT_EQ(StaticData::maxLevelURL, "http://127.0.0.1:8080/diff/max_level");
    }
}

TEST_F(StaticDataTest, BonusLevelsAreEveryTenthFromTwentyFiveToThreeThirtyFive) {
    for (int id : {25, 35, 175, 335}) EXPECT_TRUE(StaticData::IsBonusLevel(id)) << id;
    // 15 and 345 end in 5 but lie one step outside either end of the range; 24 and 26 are the
    // neighbours of the first bonus level.
    for (int id : {-1, 1, 15, 20, 24, 26, 30, 345})
        EXPECT_FALSE(StaticData::IsBonusLevel(id)) << id;
}

}  // namespace

namespace {

// Unlocked up to 30: levels 5, 12, 25 (a bonus level never opened), 26 and 30 unfinished,
// 40 unfinished but locked.
class NextUnfinishedLevelTest : public StaticDataTest {
protected:
    void SetUp() override {
        // Has to come first, as the reset in it would clear the record and the table filled below.
        StaticDataTest::SetUp();
        StaticData::playerData = std::make_shared<PlayerData>();
        StaticData::playerData->maxUnlockedLevel = 30;
        for (int id : {5, 12, 25, 26, 30, 40})
            StaticData::unfinishedLevelData[id] = std::make_shared<Level>(id);
        // Special with no target yet is a bonus level that was not opened; passing over goes by
        // this state and not by the id alone.
        StaticData::unfinishedLevelData.at(25)->isSpecial = true;
    }
    static int Next(int id, bool passOverLockedBonus = false) {
        const auto next = StaticData::NextUnfinishedLevel(id, passOverLockedBonus);
        return next ? next->id : 0;
    }
};

TEST_F(NextUnfinishedLevelTest, IsTheFirstUnlockedUnfinishedLevelAfterTheGivenOne) {
    // From 12 the search meets 25 first, and goes on to 26 when locked bonus levels are passed
    // over. From 30 it finds nothing, as 40 is above the highest unlocked level. From the largest
    // int it must not wrap round to the first levels.
    const struct {
        const char* name;
        int after;
        bool passOverLockedBonus;
        int next;  // 0: none
    } cases[] = {
        {"the daily level looks from level 1", -1, false, 5},
        {"a level before the first", 1, false, 5},
        {"the level itself is not next", 5, false, 12},
        {"a bonus level counts", 12, false, 25},
        {"unless passed over", 12, true, 26},
        {"the last unlocked one", 26, false, 30},
        {"nothing after it that is unlocked", 30, false, 0},
        {"the largest id", std::numeric_limits<int>::max(), false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Next(c.after, c.passOverLockedBonus), c.next) << c.name;
}

TEST_F(NextUnfinishedLevelTest, AnOpenedBonusLevelIsAnOrdinaryOne) {
    // A target above 0 means the level was opened; it is still special, yet the same call that
    // gave 26 now gives 25.
    StaticData::unfinishedLevelData.at(25)->target = 5;
    EXPECT_EQ(Next(12, true), 25);
}

}  // namespace
