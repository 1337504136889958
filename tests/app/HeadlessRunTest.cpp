// The game binary on a fresh and on a damaged data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the game through the shell for a fixed number of frames and gives its exit code.
// std::system returns a wait status, not the code itself, so it is unpacked here; a run that did
// not exit normally, or a shell that could not be started, gives -1 and so never passes for 0.
int RunGame(const std::filesystem::path& dataDir, int frames) {
    const std::string command = std::string(SECONDLOOK_BINARY) + " --headless --data-dir '" +
                                dataDir.string() + "' --frames " + std::to_string(frames) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing or empty prefs.json reads as empty text, on which parse throws, so the calling test
// fails there.
nlohmann::json ReadPrefs(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The record is compared as text, so key order and spacing count as well as values. The level
// entries run from "1:0:0:0:0" to "20:0:0:0:0", with a comma before each but the first.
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
    // Cut off inside a key, so the record cannot parse. It is stored as a string value, which
    // leaves prefs.json itself valid JSON: only the inner record is damaged.
    const std::string damaged = R"({"hints":7,"maxUnlockedLev)";
    std::ofstream(dir.path() / "prefs.json") << nlohmann::json{{"playerdata", damaged}}.dump();
    ASSERT_EQ(RunGame(dir.path(), 3), 0);
    const nlohmann::json prefs = ReadPrefs(dir.path());
    EXPECT_EQ(prefs["playerdata_unreadable"], damaged);
    EXPECT_EQ(prefs["playerdata"], NewPlayerRecord());
}

// Each copy loads prefs.json once and writes it back whole: a second one on the folder
// would wipe the first's progress at its next save.
TEST(HeadlessRun, ASecondCopyOnTheSameFolderIsRefusedAndTouchesNothing) {
    using namespace testing_support;
    TempDir dir;
    WriteTaughtPlayer(dir.path(), 35);
    const std::string game =
        std::string(SECONDLOOK_BINARY) + " --headless --data-dir '" + dir.path().string() + "'";
    // So many frames that the first copy is still running when the second one starts; the signals
    // below end it.
    const pid_t first = StartToKill(game + " --frames 10000000");
    ASSERT_GT(first, 0);
    // The first copy is in: its analytics log has begun.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir.path() / "events.jsonl"); }));

    const auto folder = [&] {
        std::string listing;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            listing += entry.path().filename().string() + ":" + FileText(entry.path()) + "\n";
        return listing;
    };
    kill(first, SIGSTOP);  // it changes nothing while the second one tries
    const std::string before = folder();
    // Beside the data folder, not in it: a file inside would change the listing compared below.
    // For the same reason the temporary folder's own cleanup does not cover it, and it is removed
    // by hand.
    const std::filesystem::path said =
        dir.path().parent_path() / (dir.path().filename().string() + ".err");
    const int second =
        std::system((game + " --frames 3 >/dev/null 2>'" + said.string() + "'").c_str());
    EXPECT_TRUE(WIFEXITED(second) && WEXITSTATUS(second) == 3) << second;
    EXPECT_NE(FileText(said).find("another copy of the game is running"), std::string::npos)
        << FileText(said);
    std::filesystem::remove(said);
    EXPECT_EQ(folder(), before);

    // A stopped process acts on SIGTERM only once it is continued.
    kill(first, SIGCONT);
    kill(first, SIGTERM);  // it saves as it ends, and keeps its player
    EXPECT_EQ(WaitForExit(first), 0);
    // Position 1 is just after the opening brace: the record still begins {"hints":35.
    EXPECT_EQ(ReadPrefs(dir.path())["playerdata"].get<std::string>().find("\"hints\":35"), 1u);
}

}  // namespace
