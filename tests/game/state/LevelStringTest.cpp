/*
 * Checks the string in which a level's progress is kept: five numbers and a list of found indexes,
 * separated by colons. CreateLevelString writes it; ReadLevelString returns an optional and can
 * report repeated indexes, while parseLevel returns a shared pointer, null for a refused string.
 * The tests call these functions directly on tables of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/PlayerData.h"

namespace {

using game::Level;
using game::PlayerData;

struct Fields {
    int id, countWon, target, mistakes, special;
    std::vector<int> founds;
    std::string text;
};

// An empty list still leaves the fifth colon at the end, the indexes keep their order, and
// negative numbers are valid.
const std::vector<Fields> kWritten = {
    {7, 0, 0, 0, 0, {}, "7:0:0:0:0:"},
    {25, 0, 0, 0, 1, {}, "25:0:0:0:1:"},
    {12, 0, 7, 2, 0, {3, 0}, "12:0:7:2:0:3,0"},
    {1000, 1, 10, 4, 1, {9, 0, 4}, "1000:1:10:4:1:9,0,4"},
    {-1, -2, -3, -4, 0, {-5}, "-1:-2:-3:-4:0:-5"},
};

TEST(LevelString, WritesSixColonSeparatedFieldsAndReadsThemBack) {
    for (const Fields& f : kWritten) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(PlayerData::CreateLevelString(f.id, f.countWon, f.target, f.mistakes, f.special,
                                                f.founds),
                  f.text);
        const std::shared_ptr<Level> level = PlayerData::parseLevel(f.text);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->id, f.id);
        EXPECT_EQ(level->countWon, f.countWon);
        EXPECT_EQ(level->target, f.target);
        EXPECT_EQ(level->mistakes, f.mistakes);
        // Written as a number but read back as a bool.
        EXPECT_EQ(level->isSpecial, f.special == 1);
        EXPECT_EQ(level->founds, f.founds);
        EXPECT_EQ(level->trackingId, 0);
    }
}

TEST(LevelString, ProgressIsFoundsOverTargetAndZeroWithoutTarget) {
    // Two founds of a target of 7 give 2/7. Anything after the sixth field is ignored, as in the
    // row ending in "later:fields".
    const struct {
        std::string text;
        float progress;
        std::vector<int> founds;
        bool special;
    } cases[] = {
        {"12:0:7:2:0:3,0", 2.f / 7, {3, 0}, false},
        {"7:0:0:0:0:", 0, {}, false},
        {"9:0:0:0:0:1,2", 0, {1, 2}, false},  // target 0: progress 0 whatever the founds
        {"3:1:4:0:0:0,1,2,3:later:fields", 1, {0, 1, 2, 3}, false},
        {"26:0:0:0:2:", 0, {}, false},  // only 1 marks a bonus level
        {"25:0:0:0:1:", 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::shared_ptr<Level> level = PlayerData::parseLevel(c.text);
        ASSERT_NE(level, nullptr);
        EXPECT_FLOAT_EQ(level->progress, c.progress);
        EXPECT_EQ(level->founds, c.founds);
        EXPECT_EQ(level->isSpecial, c.special);
    }
}

TEST(LevelString, RefusesWhatTheGameNeverWrites) {
    // "7:0:0:0:0" lacks the fifth colon, and 4294967296 is 2 to the 32nd, which cut to 32 bits
    // would pass as 0.
    for (const char* text :
         {"", "7", "7:0:0:0:0", "7:0:x:0:0:", "7:0:0:0::", ":0:0:0:0:", "7:0:0:0:0:1,",
          "7:0:0:0:0:1,,2", "7:0:0:0:0:,1", "7:0:0:0:0:a", "+7:0:0:0:0:", " 7:0:0:0:0:",
          "7:0:0:0:0: 1", "7.5:0:0:0:0:", "99999999999:0:0:0:0:", "7:0:0:0:0:4294967296"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PlayerData::ReadLevelString(text).has_value());
        EXPECT_EQ(PlayerData::parseLevel(text), nullptr);
    }
}

TEST(LevelString, AFoundIndexListedTwiceIsKeptOnce) {
    bool repeated = false;
    // Progress counts the indexes kept: 2 of 4 is 0.5, where counting the repeat would give 0.75.
    const std::optional<Level> level = PlayerData::ReadLevelString("5:0:4:0:0:2,2,1", &repeated);
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(repeated);
    EXPECT_EQ(level->founds, (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(level->progress, 0.5f);

    // The flag is still true from the first call, so this shows that reading also clears it.
    ASSERT_TRUE(PlayerData::ReadLevelString("5:0:4:0:0:2,1", &repeated).has_value());
    EXPECT_FALSE(repeated);
}

}  // namespace
