// The game binary on a fresh and on a damaged data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempDir.h"

namespace {

// Runs the game through the shell and waits for it to end. The folder stands in single quotes, so
// its path must hold none. Returns the exit code, or -1 when the shell itself did not exit
// normally.
int RunGame(const std::filesystem::path& dataDir, int frames) {
    const std::string command = std::string(SECONDLOOK_BINARY) + " --headless --data-dir '" +
                                dataDir.string() + "' --frames " + std::to_string(frames) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file reads as empty text, which the parser rejects by throwing, so the calling test
// fails here.
nlohmann::json ReadPrefs(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Compared as text, so key order and spacing count too; the level entries run from "1:0:0:0:0:" to
// "20:0:0:0:0:".
std::string NewPlayerRecord() {
    std::string levels;
    for (int id = 1; id <= 20; ++id)
        levels += (id > 1 ? "," : "") + ("\"" + std::to_string(id) + ":0:0:0:0:\"");
    return R"({"hints":5,"maxUnlockedLevel":20,"unfinishedLevels":[)" + levels +
           R"(],"rewardCount":0,"tutoDone":false,"lifeTutoDone":false,"levelPlayed":0})";
}

TEST(HeadlessRun, AFreshFolderGetsTheNewPlayerRecord) {
    testing_support::TempDir dir;
    ASSERT_EQ(RunGame(dir.path(), 3), 0);
    EXPECT_EQ(ReadPrefs(dir.path())["playerdata"], NewPlayerRecord());
}

TEST(HeadlessRun, ACorruptRecordIsKeptUnderTheBackupKeyAndTheGameGoesOn) {
    testing_support::TempDir dir;
    // Cut off inside a key: the record does not parse, but the file holding it as a string does.
    const std::string damaged = R"({"hints":7,"maxUnlockedLev)";
    // The temporary stream closes with this statement, so the file is complete before the game
    // starts.
    std::ofstream(dir.path() / "prefs.json") << nlohmann::json{{"playerdata", damaged}}.dump();
    ASSERT_EQ(RunGame(dir.path(), 3), 0);
    const nlohmann::json prefs = ReadPrefs(dir.path());
    EXPECT_EQ(prefs["playerdata_unreadable"], damaged);
    EXPECT_EQ(prefs["playerdata"], NewPlayerRecord());
}

}  // namespace
