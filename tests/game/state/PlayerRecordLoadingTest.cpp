/*
 * Checks what loading makes of a stored player record that is whole, partly readable or broken.
 * The first group of tests writes text straight into the preference store, loads it, and compares
 * the record, the unfinished levels, the text stored afterwards and the backup. The second group
 * works on prefs.json in a real folder, with a new engine for each launch, so that writing at the
 * end of a frame and falling back to the previous file are covered too. Loading does nothing while
 * a record is in memory, so the static state is reset before each load that should read the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/Files.h"
#include "engine/runtime/EngineConfig.h"
#include "tests/game/state/StateTestFixture.h"
#include "tests/support/GameStatics.h"

namespace {

using engine::Preferences;
using game::PlayerData;
using game::StaticData;
using game_test::NewPlayerJson;

// The ids come as a set, so that a whole table can be compared with an expected list in one check.
std::set<int> UnfinishedIds() {
    std::set<int> ids;
    for (const auto& [id, level] : StaticData::unfinishedLevelData) ids.insert(id);
    return ids;
}

class PlayerRecordLoadingTest : public game_test::StateTest {
protected:
    // Goes past PlayerData and its checks, so that text the game would not write itself can be
    // stored. It does not touch a record already in memory.
    static void Store(std::string_view text) {
        Preferences::SetString(PlayerData::kPreferenceKey, text);
    }
    static std::string Backup(std::string_view key = PlayerData::kBackupKey) {
        return Preferences::GetString(key);
    }
};

TEST_F(PlayerRecordLoadingTest, ReadsKeysInAnyOrderAndLeavesMissingOnesAtZero) {
    const std::string text =
        R"({"levelPlayed":3,"unfinishedLevels":["2:1:5:1:0:4","9:0:0:0:0:"],"hints":7,)"
        R"("maxUnlockedLevel":30,"lifeTutoDone":true})";
    Store(text);
    PlayerData::LoadPlayerData();

    EXPECT_EQ(Record().hints, 7);
    EXPECT_EQ(Record().maxUnlockedLevel, 30);
    EXPECT_EQ(Record().levelPlayed, 3);
    EXPECT_EQ(Record().rewardCount, 0);
    EXPECT_FALSE(Record().tutoDone);
    EXPECT_TRUE(Record().lifeTutoDone);
    EXPECT_EQ(UnfinishedIds(), (std::set<int>{2, 9}));
    // Level 2 has one found, 4, of a target of 5, which makes 0.2.
    EXPECT_FLOAT_EQ(StaticData::unfinishedLevelProgress.at(2), 0.2f);
    EXPECT_EQ(StaticData::unfinishedLevelData.at(2)->countWon, 1);
    // A record read in full is neither rewritten nor backed up.
    EXPECT_EQ(Stored(), text);
    EXPECT_FALSE(Preferences::HasKey(PlayerData::kBackupKey));
}

TEST_F(PlayerRecordLoadingTest, DoesNothingWhenARecordIsAlreadyLoaded) {
    // The record in memory differs from the stored one in its hints, 42 against 5, so a load that
    // replaced it would show.
    StaticData::playerData = std::make_shared<PlayerData>();
    StaticData::playerData->hints = 42;
    Store(NewPlayerJson());
    PlayerData::LoadPlayerData();
    EXPECT_EQ(Record().hints, 42);
    EXPECT_TRUE(StaticData::unfinishedLevelData.empty());
}

TEST_F(PlayerRecordLoadingTest, AnEmptyStoredRecordMakesANewPlayer) {
    Store("");
    PlayerData::LoadPlayerData();
    EXPECT_EQ(Stored(), NewPlayerJson());
    EXPECT_EQ(StaticData::unfinishedLevelData.size(), 20u);
    EXPECT_FALSE(Preferences::HasKey(PlayerData::kBackupKey));
}

TEST_F(PlayerRecordLoadingTest, TextThatIsNotARecordIsBackedUpBeforeANewPlayerIsMade) {
    // The first two texts do not parse at all. The other three are valid JSON, but a list, a
    // string and a number, none of which is an object.
    for (const char* text : {R"({"hints":5,"maxUnl)", "not json", "[1,2,3]", "\"text\"", "17"}) {
        SCOPED_TRACE(text);
        // A backup is never overwritten, so one left by the row before would send this row's text
        // to a numbered key and the check below would read the old one.
        Preferences::DeleteKey(PlayerData::kBackupKey);
        testing_support::ResetGameStatics();
        Store(text);
        PlayerData::LoadPlayerData();
        EXPECT_EQ(Backup(), text);
        EXPECT_EQ(Stored(), NewPlayerJson());
        EXPECT_EQ(StaticData::unfinishedLevelData.size(), 20u);
    }
}

// A record that parses but holds entries the game never writes: what can be read stays,
// the rest is skipped, the record is stored again and the original text is kept.
TEST_F(PlayerRecordLoadingTest, KeepsEveryReadableEntryOfADamagedRecord) {
    // In the first case 3, 8 and 12 stay. "bad" is no entry, 4 has one field too few, the second 3
    // is a repeat, 7 has a found that is no number, 31 lies above the highest level of 30, and 0
    // and -1 lie below 1. Level 8 only repeats a found, which does not cost it its entry.
    const struct {
        const char* name;
        std::string text;
        // A hint count of the wrong kind or below zero is read as 0, and one too large as
        // kMostCount. A missing highest level is taken from the levels read, so 22 and 5 give 22.
        int hints, maxUnlockedLevel;
        // An id above kMostLevels is dropped, not lowered: of 2147483647 and 100000 only the
        // second stays, although the highest level itself is lowered to the bound.
        std::set<int> unfinished;
    } cases[] = {
        {"bad, short and repeated progress strings",
         R"({"hints":9,"maxUnlockedLevel":30,"unfinishedLevels":["3:0:5:1:0:2","bad",)"
         R"("4:0:0:0:0","3:0:0:0:0:","7:0:6:0:0:1,x","8:0:6:0:0:1,1,2","31:0:0:0:0:",)"
         R"("0:0:0:0:0:","-1:0:0:0:0:","12:0:0:0:0:"]})",
         9,
         30,
         {3, 8, 12}},
        {"entries that are not strings",
         R"({"hints":2,"maxUnlockedLevel":21,"unfinishedLevels":[5,null,"21:0:0:0:0:"]})",
         2,
         21,
         {21}},
        {"values of the wrong kind",
         R"({"hints":"lots","maxUnlockedLevel":21,"tutoDone":1,"unfinishedLevels":["1:0:0:0:0:"]})",
         0,
         21,
         {1}},
        {"an integer beyond 32 bits: the bound",
         R"({"hints":99999999999,"maxUnlockedLevel":20,"unfinishedLevels":["1:0:0:0:0:"]})",
         PlayerData::kMostCount,
         20,
         {1}},
        {"counts and ids beyond their bounds",
         R"({"hints":-5,"maxUnlockedLevel":2147483647,"unfinishedLevels":["5:0:0:0:0:",)"
         R"("2147483647:0:0:0:0:","100000:0:0:0:0:"]})",
         0,
         PlayerData::kMostLevels,
         {5, PlayerData::kMostLevels}},
        {"progress that is not a list",
         R"({"hints":4,"maxUnlockedLevel":25,"unfinishedLevels":"1:0:0:0:0:"})",
         4,
         25,
         {}},
        {"no highest level: the levels read are unlocked",
         R"({"hints":1,"unfinishedLevels":["22:0:0:0:0:","5:0:0:0:0:"]})",
         1,
         22,
         {5, 22}},
        {"a highest level below 1: at least a new player's levels",
         R"({"hints":1,"maxUnlockedLevel":-4,"unfinishedLevels":["5:0:0:0:0:"]})",
         1,
         20,
         {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty backup key and no record in memory; otherwise the text would be
        // kept under another key or not be loaded at all.
        Preferences::DeleteKey(PlayerData::kBackupKey);
        testing_support::ResetGameStatics();
        Store(c.text);
        PlayerData::LoadPlayerData();

        EXPECT_EQ(Backup(), c.text);
        EXPECT_EQ(Record().hints, c.hints);
        EXPECT_EQ(Record().maxUnlockedLevel, c.maxUnlockedLevel);
        EXPECT_EQ(UnfinishedIds(), c.unfinished);
        // Every level that was kept must have a progress entry too, and no skipped level may leave
        // one behind.
        EXPECT_EQ(StaticData::unfinishedLevelProgress.size(), c.unfinished.size());
        // Stored again in the game's own form, which reads back in full.
        EXPECT_EQ(Stored(), Record().ToJson());
        // Starts as false, so that only FromJson can report the record as complete.
        bool complete = false;
        ASSERT_TRUE(PlayerData::FromJson(Stored(), &complete).has_value());
        EXPECT_TRUE(complete);
    }
}

// Counts the game adds one to are brought into 0..kMostCount, so that no later step of
// play can overflow them.
TEST_F(PlayerRecordLoadingTest, CountsBeyondTheirBoundsAreBroughtBack) {
    // Level 5 has a target of -3 and more mistakes than the bound; both still fit 32 bits, so they
    // are brought to 0 and kMostCount. The target of level 6, 4000000000, does not fit, and the
    // whole entry is dropped, unlike a hint count of that size, which is lowered to the bound.
    const std::string text =
        R"({"hints":3,"maxUnlockedLevel":30,"rewardCount":2147483647,"levelPlayed":-1,)"
        R"("unfinishedLevels":["5:0:-3:2147483647:0:","6:0:4000000000:0:0:1"]})";
    Store(text);
    PlayerData::LoadPlayerData();
    EXPECT_EQ(Backup(), text);
    EXPECT_EQ(Record().rewardCount, PlayerData::kMostCount);
    EXPECT_EQ(Record().levelPlayed, 0);
    const game::Level& five = *StaticData::unfinishedLevelData.at(5);
    EXPECT_EQ(five.target, 0);
    EXPECT_EQ(five.mistakes, PlayerData::kMostCount);
    EXPECT_FALSE(StaticData::unfinishedLevelData.contains(6));  // not a 32-bit target
    EXPECT_EQ(Stored(), Record().ToJson());
}

TEST_F(PlayerRecordLoadingTest, TheFirstOfTwoEntriesForOneLevelWins) {
    // The second entry for level 3 has no founds and would wipe out its progress if it won. Level
    // 8 names found 1 twice.
    Store(R"({"hints":9,"maxUnlockedLevel":30,"unfinishedLevels":["3:0:5:1:0:2","3:0:0:0:0:",)"
          R"("8:0:6:0:0:1,1,2"]})");
    PlayerData::LoadPlayerData();
    EXPECT_EQ(Record().unfinishedLevels,
              (std::vector<std::string>{"3:0:5:1:0:2", "8:0:6:0:0:1,2"}));
    EXPECT_EQ(StaticData::unfinishedLevelData.at(3)->founds, (std::vector<int>{2}));
    // The repeated found counts once, so progress is 2/6 and not 3/6.
    EXPECT_FLOAT_EQ(StaticData::unfinishedLevelProgress.at(8), 2.f / 6);
}

TEST_F(PlayerRecordLoadingTest, AnEarlierBackupIsNeverOverwritten) {
    Store("first broken text");
    PlayerData::LoadPlayerData();
    Relaunch();  // the repaired record reads in full: no new copy
    EXPECT_FALSE(Preferences::HasKey("playerdata_unreadable_2"));

    Store("second broken text");
    // The first backup key is taken by another text, so this one goes to the key ending in 2.
    Relaunch();
    Store("second broken text");
    // The same broken text again finds its copy under the second key, so no third key is made.
    Relaunch();
    EXPECT_EQ(Backup(), "first broken text");
    EXPECT_EQ(Backup("playerdata_unreadable_2"), "second broken text");
    EXPECT_FALSE(Preferences::HasKey("playerdata_unreadable_3"));
}

// The preference file on disk, written at the end of a frame and read at the next launch.
class PreferenceFileTest : public ::testing::Test {
protected:
    // The fixture holds no engine of its own, because each launch builds one on the folder and
    // destroys it again.
    void SetUp() override { testing_support::ResetGameStatics(); }
    void TearDown() override { testing_support::ResetGameStatics(); }

    // One launch: an engine on the folder, the record loaded, one frame.
    void Launch() {
        // Static state outlives the engine. Without this reset a second launch would keep the old
        // record and never read the file; for the same reason tests can still look at the record
        // after Launch has returned.
        testing_support::ResetGameStatics();
        engine::HeadlessBackend backend;
        engine::Engine engine(backend, {.dataDir = folder.path(), .assetRoots = {}});
        PlayerData::LoadPlayerData();
        // Loading changes the preferences only in memory; the frame writes them to prefs.json.
        engine.RunFrame();
    }
    // Needs an existing prefs.json, since the result of ReadText is used without a check. Call it
    // after a launch or after writing the file.
    nlohmann::json File() const {
        return nlohmann::json::parse(*engine::files::ReadText(folder.path() / "prefs.json"));
    }
    // Shared by all launches of one test, which is how one launch finds what the last one wrote.
    testing_support::TempDir folder;
};

TEST_F(PreferenceFileTest, AFirstLaunchWritesTheNewPlayerExactly) {
    Launch();
    EXPECT_EQ(File()["playerdata"], NewPlayerJson());
}

// One flipped bit inside the record's text leaves prefs.json valid JSON, the record not:
// the version before the last save still holds the player.
TEST_F(PreferenceFileTest, ARecordDamagedInAFileThatStillParsesComesBackFromThePreviousVersion) {
    Launch();  // a new player, written
    {
        testing_support::ResetGameStatics();
        engine::HeadlessBackend backend;
        engine::Engine engine(backend, {.dataDir = folder.path(), .assetRoots = {}});
        PlayerData::LoadPlayerData();
        StaticData::playerData->hints = 35;
        PlayerData::Save();
        // Each save gets a frame of its own, because a file version is made per write. With both
        // saves in one frame, 35 would never have reached the disk.
        engine.RunFrame();
        StaticData::playerData->hints = 36;
        PlayerData::Save();
        engine.RunFrame();  // prefs.json.previous holds the 35 hints now
    }
    nlohmann::json prefs = File();
    std::string record = prefs["playerdata"];
    // The first colon follows the "hints" key, so the record no longer parses, while the file
    // around it remains valid JSON.
    record[record.find(':')] ^= 0x01;  // ":" becomes ";"
    prefs["playerdata"] = record;
    // Written while no engine runs, so no preferences in memory can overwrite the damage. The
    // previous version of the file still holds 35.
    ASSERT_TRUE(engine::files::WriteAtomically(folder.path() / "prefs.json", prefs.dump()));

    Launch();
    const auto restored = PlayerData::FromJson(File()["playerdata"].get<std::string>());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->hints, 35);  // one save lost, not the player
    EXPECT_EQ(File()[std::string(PlayerData::kBackupKey)], record);
}

TEST_F(PreferenceFileTest, ACorruptRecordOnDiskIsKeptUnderTheBackupKey) {
    // The closing brace is missing. No earlier version of the file exists here, so a new player is
    // all that loading can fall back on.
    const std::string broken = R"({"hints":12,"maxUnlockedLevel":4)";
    ASSERT_TRUE(engine::files::WriteAtomically(folder.path() / "prefs.json",
                                               nlohmann::json({{"playerdata", broken}}).dump()));
    Launch();
    EXPECT_EQ(File()["playerdata"], NewPlayerJson());
    EXPECT_EQ(File()[std::string(PlayerData::kBackupKey)], broken);

    // The second launch reads the new player's record in full, so it neither replaces the backup
    // nor changes the record.
    Launch();
    EXPECT_EQ(File()[std::string(PlayerData::kBackupKey)], broken);
    EXPECT_EQ(File()["playerdata"], NewPlayerJson());
}

// A store edited by hand (or damaged) may hold any JSON under the record's key. Whatever
// is not the expected string is kept under the backup key, as JSON text, before anything
// replaces it; an object in the record's form is the record.
TEST_F(PreferenceFileTest, AStoredValueThatIsNotAStringIsBackedUpFirst) {
    // The JSON library turns a braced list of pairs that start with a string into an object, and
    // any other braced list into an array. This is therefore an object, while {1, 2} below is a
    // list.
    const nlohmann::json record = {{"hints", 7},
                                   {"maxUnlockedLevel", 22},
                                   {"unfinishedLevels", {"22:0:5:1:0:3"}},
                                   {"tutoDone", true}};
    const struct {
        const char* name;
        nlohmann::json stored;
        int hints;  // after the launch; 5: a new player
    } cases[] = {
        {"the record as an object", record, 7},
        {"a number", 17, 5},
        {"a list", {1, 2}, 5},
        {"true", true, 5},
        {"null", nullptr, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.path() / "prefs.json");
        ASSERT_TRUE(engine::files::WriteAtomically(
            folder.path() / "prefs.json", nlohmann::json({{"playerdata", c.stored}}).dump()));
        Launch();
        const nlohmann::json file = File();
        // The backup is the JSON text of the value, so the number 17 is kept as the string "17"
        // and null as "null".
        EXPECT_EQ(file.value(std::string(PlayerData::kBackupKey), ""), c.stored.dump());
        ASSERT_TRUE(file["playerdata"].is_string());
        EXPECT_EQ(StaticData::playerData->hints, c.hints);
        // No row stores 5 hints, so 5 can only come from a new player.
        if (c.hints == 5) {
            EXPECT_EQ(file["playerdata"], NewPlayerJson());
        } else {
            // The object is stored again as a string in the game's own form, so later launches
            // read it like any other record.
            EXPECT_EQ(file["playerdata"], StaticData::playerData->ToJson());
            EXPECT_EQ(StaticData::unfinishedLevelData.at(22)->founds, std::vector<int>{3});
            EXPECT_TRUE(StaticData::playerData->tutoDone);
        }
    }
}

}  // namespace
