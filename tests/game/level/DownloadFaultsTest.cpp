// The download queue on a bad network: about 30% of the content server's answers fail
// (error statuses, bodies cut short, empty bodies, bodies that are no level file) and some
// are slow, while 40 levels are queued. After every answer no file on disk is short or
// different from the server's; at the end every level is complete and opens on the board.
#include <atomic>
#include <filesystem>
#include <map>

#include "engine/media/Texture.h"
#include "game/board/BoardManager.h"
#include "game/board/LevelLoader.h"
#include "tests/game/level/DownloadFixture.h"

namespace download_test {
namespace {

namespace fs = std::filesystem;
using game::kLevelFiles;
using game::StaticData;

constexpr int kFirst = 21, kLast = 60;

class DownloadFaultsTest : public DownloadTest {
public:
    // Every level file in the data folder is exactly what the server holds: a file is
    // either absent or whole. A file seen whole before is checked by its size only (it is
    // only ever replaced whole). Returns the files on disk.
    int CheckEveryFileOnDisk() {
        int files = 0;
        for (const auto& file : kLevelFiles) {
            const fs::path folder = data.path() / fs::path(file.DiskPath(kFirst)).parent_path();
            if (!fs::exists(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with(".")) continue;  // a write in progress, not yet a file
                const int id = std::stoi(name);
                const std::string path = file.DiskPath(id);
                if (const auto size = wholeSizes_.find(path); size != wholeSizes_.end())
                    EXPECT_EQ(fs::file_size(entry.path()), size->second) << path;
                else if (OnDiskAsServed(file, id))
                    wholeSizes_[path] = fs::file_size(entry.path());
                else
                    ADD_FAILURE() << path << " differs from the server's";
                ++files;
            }
        }
        return files;
    }

    // Opens the level on the board as the library would; true when the board shows it.
    bool OpensOnTheBoard(int id) {
        auto level = std::make_shared<game::Level>(id);
        StaticData::unfinishedLevelData[id] = level;
        StaticData::unfinishedLevelProgress[id] = 0;
        StaticData::currentLevel = level;
        engine().LoadScene("Board");
        Frame();
        Frame();
        const game::BoardManager* board = game::BoardManager::instance.get();
        const auto text =
            engine::files::ReadText(data.path() / game::kDifferenceDataFile.DiskPath(id));
        const auto file = game::DifferenceFile::Read(text.value_or(""));
        return engine().activeScene() == "Board" && board && file &&
               board->differenceCount == static_cast<int>(file->data.size()) &&
               board->differenceCount > 0;
    }

private:
    std::map<std::string, std::uintmax_t> wholeSizes_;  // files seen whole, by path
};

TEST_F(DownloadFaultsTest, FortyLevelsArriveWholeThroughFailuresCutBodiesAndSlowAnswers) {
    content.AddLevels(kFirst, kLast);
    content.SetMaxLevel(std::to_string(kLast));
    // Each kind among the requests the ones before it left alone: about 30% misbehave.
    server.SetFaults({.failShare = 0.12,
                      .failStatuses = {503, 500, 404, 429},
                      .truncateShare = 0.07,
                      .emptyShare = 0.07,
                      .corruptShare = 0.07,
                      .slowShare = 0.1,
                      .slowMs = 40});
    std::atomic<std::size_t> answers{0};
    server.SetLogger([&](const contentserver::RequestRecord&) { ++answers; });
    Launch();
    game::PlayerData::LoadPlayerData();
    for (int id = kFirst; id <= kLast; ++id) downloads().AddJob(id);

    // A check after every answer the server gave.
    std::size_t answered = 0;
    int checks = 0;
    const auto checkAfterEachAnswer = [&] {
        if (answers == answered) return;
        answered = answers;
        ++checks;
        CheckEveryFileOnDisk();
    };
    const bool done = RunUntil([&] { return QueueEmpty(); }, 4 * 3600, checkAfterEachAnswer);
    ASSERT_TRUE(done) << downloads().downloadQueueIds.size() << " levels left";

    int misbehaved = 0;
    for (const auto& r : server.Requests()) misbehaved += r.fault != contentserver::Fault::None;
    const double share = static_cast<double>(misbehaved) / static_cast<double>(answered);
    EXPECT_GT(share, 0.25);
    EXPECT_LT(share, 0.35);
    // One a frame, and a frame sees at most a level's four answers.
    EXPECT_GE(4 * checks + 2, static_cast<int>(answered));
    std::fprintf(stderr, "%zu answers, %d misbehaved (%.0f%%), %.0f s of game time\n", answered,
                 misbehaved, share * 100, Now() - launchedAt);

    EXPECT_EQ(CheckEveryFileOnDisk(), 4 * (kLast - kFirst + 1));
    EXPECT_TRUE(downloads().cacheQueue.ids.empty());
    for (int id = kFirst; id <= kLast; ++id) {
        SCOPED_TRACE(id);
        for (const auto& file : kLevelFiles) {
            const auto bytes = engine::files::ReadBytes(data.path() / file.DiskPath(id));
            ASSERT_TRUE(bytes);
            if (file.kind == game::LevelFile::Kind::Picture) {
                EXPECT_TRUE(engine::Texture::Decode(*bytes)) << file.DiskPath(id);
            }
        }
        EXPECT_TRUE(OpensOnTheBoard(id));
    }
}

}  // namespace
}  // namespace download_test
