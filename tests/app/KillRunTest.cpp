// The game binary killed with SIGKILL at random moments while it downloads levels from the
// content server on loopback, and started again, many times. After every kill: the
// preference file and the player record in it still parse, every level with a file still
// missing is in the stored list, and no level file is short. In the end every level is
// whole and the list is empty.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/SampleContent.h"
#include "tests/support/TempDir.h"
#include "tools/content-server/ContentServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirst = 21, kLast = 32;
const char* const kFiles[][2] = {
    {"json/", ".json"}, {"jpg/", ".jpg"}, {"thumb/", ".jpg"}, {"png/", ".png"}};
const char* const kFolders[] = {"jsons/", "jpgs/", "thumbs/", "pngs/"};

class KillRun : public ::testing::Test {
protected:
    void SetUp() override {
        content.AddLevels(kFirst, kLast);
        content.SetMaxLevel(std::to_string(kLast));
        // The day's daily level too: a daily missing on the server would hold the network
        // for its failure pauses, every other 5 seconds, and the queue would wait its turn.
        content.AddDaily("0703", 3);
        // Slow answers and some failures, so that kills land in transfers, writes and pauses.
        server.SetFaults({.failShare = 0.1, .truncateShare = 0.05, .slowShare = 0.3, .slowMs = 40});
        const int port = server.Start();
        ASSERT_GT(port, 0);
        settings = dir.path() / "settings.json";
        std::ofstream(settings) << nlohmann::json{
            {"contentBaseUrl", "http://127.0.0.1:" + std::to_string(port)}};
        // A player past level 20 with levels up to 32 unlocked, whose downloads are pending.
        std::string levels;
        for (int id = 20; id <= kLast; ++id)
            levels += (id > 20 ? "," : "") + ("\"" + std::to_string(id) + ":0:0:0:0:\"");
        record = R"({"hints":5,"maxUnlockedLevel":32,"unfinishedLevels":[)" + levels +
                 R"(],"rewardCount":0,"tutoDone":true,"lifeTutoDone":true,"levelPlayed":0})";
        std::string ids;
        for (int id = kFirst; id <= kLast; ++id)
            ids += (id > kFirst ? "," : "") + std::to_string(id);
        fs::create_directories(data());
        std::ofstream(data() / "prefs.json") << nlohmann::json{
            {"playerdata", record},
            {"cachequeue",
             "{\"ids\":[" + ids + "]}"}}.dump();
    }

    fs::path data() const { return dir.path() / "data"; }

    // The game, headless and unpaced, until it is killed; its output goes nowhere.
    pid_t Start() const {
        return testing_support::StartToKill(
            SECONDLOOK_BINARY " --headless --fixed-step --date 2027-03-07 --settings '" +
            settings.string() + "' --data-dir '" + data().string() + "'");
    }

    // Whether a level file on disk is whole (what the server holds); nothing when absent.
    std::optional<bool> Whole(int id, int file) const {
        const std::string n = std::to_string(id);
        const fs::path path = data() / (std::string(kFolders[file]) + n + kFiles[file][1]);
        if (!fs::exists(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const engine::Bytes served = content.Served(kFiles[file][0] + n + kFiles[file][1]);
        return bytes.str() == std::string(served.begin(), served.end());
    }

    std::size_t LevelRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path.starts_with("/diff/levels/");
        return n;
    }

    // A preference as the game last stored it ("" when there is none).
    std::string Stored(const std::string& key) const {
        std::ifstream in(data() / "prefs.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs.value(key, "") : "";
    }

    // Temporary files beside the level files: writes a kill cut short.
    int CutWrites() const {
        int cut = 0;
        for (const char* folder : kFolders)
            if (fs::exists(data() / folder))
                for (const auto& entry : fs::directory_iterator(data() / folder))
                    cut += entry.path().filename().string().find(".tmp.") != std::string::npos;
        return cut;
    }

    // What a kill left: checked as the next start would find it. Returns the levels still
    // missing a file.
    std::set<int> CheckWhatIsOnDisk() {
        std::ifstream in(data() / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        const auto prefs = nlohmann::json::parse(text.str(), nullptr, false);
        EXPECT_TRUE(prefs.is_object()) << text.str();
        if (!prefs.is_object()) return {};
        const auto player = nlohmann::json::parse(prefs.value("playerdata", ""), nullptr, false);
        EXPECT_TRUE(player.is_object() && player.value("maxUnlockedLevel", 0) == kLast);
        const auto listed = nlohmann::json::parse(prefs.value("cachequeue", ""), nullptr, false);
        EXPECT_TRUE(listed.is_object() && listed["ids"].is_array());
        std::set<int> ids;
        if (listed.is_object() && listed["ids"].is_array())
            for (const auto& id : listed["ids"]) ids.insert(id.get<int>());

        std::set<int> missing;
        for (int id = kFirst; id <= kLast; ++id)
            for (int file = 0; file < 4; ++file) {
                const std::optional<bool> whole = Whole(id, file);
                if (whole) {
                    EXPECT_TRUE(*whole) << kFolders[file] << id << " is not the server's file";
                } else {
                    missing.insert(id);
                }
            }
        for (int id : missing) EXPECT_TRUE(ids.contains(id)) << "pending level " << id << " lost";
        return missing;
    }

    testing_support::TempDir dir;
    testing_support::SampleContent content{SECONDLOOK_ASSETS_DIR};
    contentserver::ContentServer server{content.root()};
    fs::path settings;
    std::string record;
};

TEST_F(KillRun, KilledAtRandomMomentsItLosesNothingAndEndsWithEveryLevelWhole) {
    std::mt19937 random(20261223);
    // Each run is killed by what it did, not by the clock, so a fast machine cannot finish
    // the downloads in a few runs: after its k-th request for a level file (k from 1 to
    // 3) and up to 50 ms more (into that file's transfer, check, write or pause), but at
    // once when it asks for one more. A run then brings at most k + 1 files, and a poll's
    // lag one more: the 48 files take at least 48 / 5 runs.
    std::uniform_int_distribution<std::size_t> requestsFirst(1, 3);
    std::uniform_int_distribution<int> moment(0, 50);  // ms
    constexpr int kFilesAtMostPerRun = 3 + 1 + 1;
    int kills = 0, cutWrites = 0;
    std::size_t missingBefore = kLast - kFirst + 1;
    for (; kills < 40 && !CheckWhatIsOnDisk().empty(); ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills + 1));
        const std::size_t before = LevelRequests();
        const std::size_t k = requestsFirst(random);
        const auto delay = std::chrono::milliseconds(moment(random));
        const pid_t game = Start();
        ASSERT_GT(game, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (LevelRequests() < before + k && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto killAt = std::chrono::steady_clock::now() + delay;
        while (LevelRequests() < before + k + 1 && std::chrono::steady_clock::now() < killAt)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << status;
        cutWrites += CutWrites() > 0;
        const std::size_t missing = CheckWhatIsOnDisk().size();
        EXPECT_LE(missing, missingBefore);
        missingBefore = missing;
    }
    EXPECT_GE(kills, (kLast - kFirst + 1) * 4 / kFilesAtMostPerRun);

    // Left alone, the last start fetches what is still missing and empties the list.
    const pid_t game = Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!CheckWhatIsOnDisk().empty() || Stored("cachequeue") != R"({"ids":[]})") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(game, SIGTERM);
    ::waitpid(game, nullptr, 0);
    EXPECT_TRUE(CheckWhatIsOnDisk().empty());
    EXPECT_EQ(Stored("cachequeue"), R"({"ids":[]})");
    EXPECT_EQ(Stored("playerdata"), record);
    std::fprintf(stderr, "%d kills (%d left a cut write behind), %zu requests served\n", kills,
                 cutWrites, server.Requests().size());
}

}  // namespace
