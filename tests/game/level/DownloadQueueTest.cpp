// The level download queue against the real content server: what is queued and when, the
// files it writes, the persisted list across runs, the highest level, the network flag it
// shares, and how it meets bodies that are no level file and levels the server cannot
// deliver. Its file writers, on the engine's workers, run under the thread sanitizer too
// (tests/game/library/run-thread-checks).
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/io/WebRequest.h"
#include "engine/media/Texture.h"
#include "game/board/LevelLoader.h"
#include "game/library/ThumbnailManager.h"
#include "tests/game/level/DownloadFixture.h"

namespace download_test {
namespace {

using game::DownloadManager;
using game::kDifferenceDataFile;
using game::kLevelFiles;
using game::kOverlayFile;
using game::kPictureFile;
using game::kThumbnailFile;
using game::StaticData;
using Ids = std::vector<int>;

class DownloadQueueTest : public DownloadTest {
public:
    Ids Listed() { return downloads().cacheQueue.ids; }
    Ids Queued() {
        return {downloads().downloadQueueIds.begin(), downloads().downloadQueueIds.end()};
    }
    bool Complete(int id) {
        return std::all_of(kLevelFiles.begin(), kLevelFiles.end(),
                           [&](const auto& file) { return OnDiskAsServed(file, id); });
    }
};

TEST_F(DownloadQueueTest, ALevelBeyondTheServersHighestOnlyJoinsTheListUntilTheNextStart) {
    content.AddLevel(150);
    Launch();
    RunSeconds(1);  // the highest level is checked: the server says 100
    ASSERT_EQ(StaticData::maxLevel, 100);
    downloads().AddJob(150);
    EXPECT_EQ(Listed(), Ids{150});
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(downloads().dlRoutine);
    RunSeconds(30);
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[150]})");

    // The next start queues it from the list, whatever the highest level.
    Close();
    Launch();
    EXPECT_EQ(Queued(), Ids{150});
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_TRUE(Complete(150));
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[]})");
}

TEST_F(DownloadQueueTest, ALevelTheServerLacksIsAskedForAgainEveryPassFurtherApart) {
    Launch();
    downloads().AddJob(150);  // not offered: only listed
    Frame();
    Close();
    Launch();  // queued from the list; the server has no level 150
    // A pass asks for every missing file at once; the pause after a failed pass is 10 s,
    // then 20, 40...
    ASSERT_TRUE(RunUntil([&] { return Requests() == 4; }));
    const double firstPass = Now();
    for (const auto& file : kLevelFiles) EXPECT_EQ(Requests(LevelPath(file, 150)), 1);
    ASSERT_TRUE(RunUntil([&] { return Requests() == 8; }));
    EXPECT_GE(Now() - firstPass, 10);
    ASSERT_TRUE(RunUntil([&] { return Requests() == 12; }));
    EXPECT_GE(Now() - firstPass, 10 + 20);
    ASSERT_TRUE(RunUntil([&] { return Requests() == 16; }));
    EXPECT_GE(Now() - firstPass, 10 + 20 + 40);
    for (const auto& file : kLevelFiles) EXPECT_EQ(Requests(LevelPath(file, 150)), 4);
    EXPECT_EQ(Listed(), Ids{150});
}

// A player's mobile data is not spent on a server that stays broken: a pause climbs to 10
// minutes, so an hour costs a dozen requests at first and six an hour after, not 360.
TEST_F(DownloadQueueTest, AFileThatKeepsFailingCostsAFewRequestsAnHour) {
    content.AddLevel(21);
    content.Remove("png/21.png");
    Launch();
    downloads().AddJob(21);
    RunSeconds(3600);
    const int firstHour = Requests(LevelPath(kOverlayFile, 21));
    EXPECT_GE(firstHour, 6);
    EXPECT_LE(firstHour, 12);
    RunSeconds(3600);
    EXPECT_LE(Requests(LevelPath(kOverlayFile, 21)) - firstHour, 7);
    content.AddLevel(21);  // back: the next try takes it
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }, DownloadManager::kLongestRetrySeconds + 1));
    EXPECT_TRUE(Complete(21));
}

// Asked for before the first check answered, a level the server turns out to offer need
// not wait for the next start.
TEST_F(DownloadQueueTest, ALevelListedBeforeTheServerRaisedItsHighestIsFetchedInTheSameRun) {
    content.SetMaxLevel("200");
    content.AddLevel(150);
    Launch();
    downloads().AddJob(150);  // in the first frame: the highest is still 100
    EXPECT_TRUE(Queued().empty());
    ASSERT_TRUE(RunUntil([&] { return StaticData::maxLevel == 200 && QueueEmpty(); }));
    EXPECT_TRUE(Complete(150));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(DownloadQueueTest, ALevelsFilesAreFetchedTogetherOnOneConnectionWhileNoFrameRuns) {
    content.AddLevel(21);
    Launch();
    ASSERT_TRUE(RunUntil(
        [&] { return Requests("/diff/max_level") == 1 && engine().web().activeCount() == 0; }));
    downloads().AddJob(21);
    ASSERT_TRUE(RunUntil([&] { return engine().web().activeCount() > 0; }));
    EXPECT_EQ(engine().web().activeCount(), 4u);  // asked for in one frame

    // No frame runs now: the files still arrive, are checked and written.
    for (int wait = 0; wait < 60000 && !Complete(21); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Complete(21));
    EXPECT_FALSE(QueueEmpty());  // the queue hears of it in a frame to come
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));

    std::set<int> connections;
    for (const auto& r : server.Requests())
        if (r.path.starts_with("/diff/levels/")) connections.insert(r.clientPort);
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(connections.size(), 1u);
}

TEST_F(DownloadQueueTest, AskingAgainForAQueuedLevelChangesNothing) {
    content.AddLevel(21);
    Launch();
    downloads().AddJob(21);
    downloads().AddJob(21);
    EXPECT_EQ(Listed(), Ids{21});
    EXPECT_EQ(Queued(), Ids{21});
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    for (const auto& file : kLevelFiles) EXPECT_EQ(Requests(LevelPath(file, 21)), 1);
    EXPECT_TRUE(Complete(21));
}

TEST_F(DownloadQueueTest, AStoredLevelWithTwoFilesOnDiskFetchesOnlyTheOtherTwo) {
    content.AddLevel(12);
    std::filesystem::create_directories(data.path() / "jsons");
    std::filesystem::create_directories(data.path() / "jpgs");
    std::filesystem::copy(content.levels() / "json/12.json", data.path() / "jsons/12.json");
    std::filesystem::copy(content.levels() / "jpg/12.jpg", data.path() / "jpgs/12.jpg");
    StoreBeforeLaunch({{"cachequeue", R"({"ids":[12]})"}});
    Launch();
    auto& thumbs = engine().CreateObject("Thumbs").AddComponent<game::ThumbnailManager>();
    thumbs.failedJobs.insert(12);  // its tile found no thumbnail

    ASSERT_EQ(Queued(), Ids{12});
    const game::DownloadJob& job = downloads().downloadQueue.at(12);
    EXPECT_TRUE(job.Has(kDifferenceDataFile) && job.Has(kPictureFile));
    EXPECT_FALSE(job.Has(kThumbnailFile) || job.Has(kOverlayFile));
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(Requests(LevelPath(kThumbnailFile, 12)), 1);
    EXPECT_EQ(Requests(LevelPath(kOverlayFile, 12)), 1);
    EXPECT_TRUE(Complete(12));
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(thumbs.failedJobs.contains(12));  // the library tries its thumbnail again
}

TEST_F(DownloadQueueTest, TheHighestLevelOnlyRises) {
    const struct {
        const char* name;
        const char* served;
        std::optional<int> stored;  // "maxlevel" before the start
        int expected;
    } cases[] = {
        {"a higher number", "250", std::nullopt, 250},
        {"a lower one than stored", "200", 250, 250},
        {"with a line break", " 300\n", 250, 300},
        {"not a number", "lots", std::nullopt, 100},
        {"a number and more", "250 levels", std::nullopt, 100},
        {"beyond every level there can be", "2147483647", std::nullopt,
         game::PlayerData::kMostLevels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content.SetMaxLevel(c.served);
        std::filesystem::remove(data.path() / "prefs.json");
        if (c.stored) StoreBeforeLaunch({{"maxlevel", *c.stored}});
        const int before = Requests("/diff/max_level");
        Launch();
        if (c.stored) {
            EXPECT_EQ(StaticData::maxLevel, *c.stored);  // from the store at once
        }
        RunSeconds(25);
        EXPECT_EQ(StaticData::maxLevel, c.expected);
        EXPECT_EQ(Requests("/diff/max_level") - before, 1);  // any answer ends the check
        if (c.expected != 100) {
            EXPECT_EQ(StoredOnDisk("maxlevel"), std::to_string(c.expected));
        }
        Close();
    }
}

TEST(DownloadMaxLevel, TheServersHighestLevelIsALevelNumberWithinTheLevelsThereCanBe) {
    const struct {
        const char* served;
        std::optional<int> read;
    } cases[] = {
        {"250", 250},
        {" 300\n", 300},
        {"\t7\r\n", 7},
        {"2147483647", game::PlayerData::kMostLevels},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"2 5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadManager::ReadMaxLevel(c.served), c.read) << '"' << c.served << '"';
}

TEST_F(DownloadQueueTest, AFailedCheckOfTheHighestLevelIsRepeatedFurtherApartEachTime) {
    content.SetMaxLevel("250");
    server.SetFaults({.forceStatus = 503});
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Requests("/diff/max_level") == 3; }));
    EXPECT_GE(Now() - launchedAt, 30);  // at the start, after 10 s and 20 s more
    EXPECT_EQ(StaticData::maxLevel, 100);
    server.SetFaults({});
    // 40 s after the third: one request more.
    ASSERT_TRUE(RunUntil([&] { return StaticData::maxLevel == 250; }, 60));
    EXPECT_EQ(Requests("/diff/max_level"), 4);
}

TEST_F(DownloadQueueTest, EachLoopWaitsTenSecondsBeforeItsFirstRequest) {
    content.AddLevels(21, 22);
    Launch();
    // The check of the highest level is over: no request is out.
    ASSERT_TRUE(RunUntil(
        [&] { return Requests("/diff/max_level") == 1 && engine().web().activeCount() == 0; }));
    for (int id : {21, 22}) {
        SCOPED_TRACE(id);
        const double asked = Now();
        downloads().AddJob(id);
        // Timed by the frame the request leaves in, not by when the server sees it.
        ASSERT_TRUE(RunUntil([&] { return engine().web().activeCount() > 0; }));
        EXPECT_GE(Now() - asked, 10);
        EXPECT_LT(Now() - asked, 10.1);
        ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));  // the loop ends; a new one next
        EXPECT_TRUE(Complete(id));
    }
}

TEST_F(DownloadQueueTest, EveryRequestSaysThePackageName) {
    content.AddLevel(21);
    Launch();
    downloads().AddJob(21);
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 5u);  // the highest level and four files
    for (const auto& r : requests) EXPECT_EQ(r.userAgent, kPackageName) << r.path;
}

// The flag is shared with the daily level's download: held while the queue has work, free
// during each failure pause and when idle, and waited for when someone else holds it.
TEST_F(DownloadQueueTest, TheNetworkFlagIsHeldWhileWorkingAndFreeDuringPauses) {
    content.AddLevel(21);
    content.Remove("png/21.png");  // fails until it is put back
    Launch();
    StaticData::downloading = true;  // the daily download has the network
    downloads().AddJob(21);
    RunSeconds(15);
    EXPECT_EQ(Requests(), 0);

    StaticData::downloading = false;
    Frame();
    EXPECT_TRUE(StaticData::downloading);         // taken in the frame it was free
    EXPECT_EQ(engine().web().activeCount(), 4u);  // the level's files, all at once
    ASSERT_TRUE(RunUntil([&] { return Requests(LevelPath(kOverlayFile, 21)) == 1; }));
    // The failure pause, once the pass's other files are checked (their decoding takes what
    // the machine takes, however many frames that is).
    ASSERT_TRUE(RunUntil([&] { return !StaticData::downloading; }));

    // Taken meanwhile by the daily download: the queue waits past its pause.
    StaticData::downloading = true;
    RunSeconds(12);
    EXPECT_EQ(Requests(LevelPath(kOverlayFile, 21)), 1);
    content.AddLevel(21);
    StaticData::downloading = false;
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_EQ(Requests(LevelPath(kOverlayFile, 21)), 2);
    EXPECT_FALSE(StaticData::downloading);
    EXPECT_TRUE(Complete(21));
}

// --- mends -------------------------------------------------------------------------------

// A success whose body is no level file is a failure: nothing is written, the file is
// asked for again on the next pass.
TEST_F(DownloadQueueTest, ABodyThatIsNoLevelFileIsNeverWritten) {
    const struct {
        const char* name;
        const game::LevelFile& file;
        std::string body;
    } cases[] = {
        {"difference data that is not JSON", kDifferenceDataFile, "<html>oops</html>"},
        {"difference data without a list", kDifferenceDataFile, R"({"data": 3})"},
        {"a difference without a radius", kDifferenceDataFile, R"({"data": [{"x": 1, "y": 2}]})"},
        {"a picture that does not decode", kPictureFile, "\xff\xd8\xff\xe0 not really"},
        {"a thumbnail that does not decode", kThumbnailFile, "GIF89a"},
        {"an overlay cut in half", kOverlayFile, ""},
    };
    content.AddLevel(21);
    const engine::Bytes overlay = content.Served("png/21.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        content.AddLevel(21);
        const std::string body =
            c.body.empty() ? std::string(overlay.begin(), overlay.begin() + overlay.size() / 2)
                           : c.body;
        content.Put(c.file.RequestPath(21), body);
        Launch();
        downloads().AddJob(21);
        ASSERT_TRUE(RunUntil([&] { return downloads().FilesArrived(21) == 3; }));
        EXPECT_GE(Requests(LevelPath(c.file, 21)), 1);
        EXPECT_FALSE(std::filesystem::exists(data.path() / c.file.DiskPath(21)));
        for (const auto& other : kLevelFiles)
            if (other.index != c.file.index) {
                EXPECT_TRUE(OnDiskAsServed(other, 21)) << other.request;
            }

        // Mended on the server: the next pass brings it.
        content.AddLevel(21);
        ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
        EXPECT_TRUE(Complete(21));
        Close();
    }
}

TEST_F(DownloadQueueTest, ALevelWhoseFileFailsMovesBehindTheOthers) {
    content.AddLevels(21, 23);
    content.Remove("jpg/21.jpg");
    Launch();
    for (int id : {21, 22, 23}) downloads().AddJob(id);
    ASSERT_TRUE(RunUntil([&] { return Queued() == Ids{21}; }));
    EXPECT_TRUE(Complete(22) && Complete(23));
    EXPECT_EQ(Listed(), Ids{21});
    // 22 and 23 came before a retry: the first pass asked for 21's four files, then theirs.
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 13u);  // the highest level, then the level files
    for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(requests[i].path.find("/21.") != std::string::npos, i <= 4) << requests[i].path;
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[21]})");

    content.AddLevel(21);
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_TRUE(Complete(21));
    for (const auto& file : {kDifferenceDataFile, kThumbnailFile, kOverlayFile})
        EXPECT_EQ(Requests(LevelPath(file, 21)), 1) << file.request;  // only the missing one
}

// Written as the list changes, so a run that ends without losing focus loses nothing.
TEST_F(DownloadQueueTest, TheListIsOnDiskAsSoonAsItChangesAndAgainWhenFocusIsLost) {
    content.AddLevels(21, 22);
    Launch();
    downloads().AddJob(22);
    downloads().AddJob(21);
    Frame();
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[22,21]})");
    ASSERT_TRUE(RunUntil([&] { return Listed() == Ids{21}; }));
    Frame();
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[21]})");

    Close();  // no focus loss
    Launch();
    EXPECT_EQ(Queued(), Ids{21});

    engine::Preferences::DeleteKey("cachequeue");
    Frame();
    ASSERT_EQ(StoredOnDisk("cachequeue"), "");
    backend.SetFocus(false);
    Frame();
    EXPECT_EQ(StoredOnDisk("cachequeue"), R"({"ids":[21]})");
}

// A run killed while writing leaves a temporary file beside the level's file, never a
// short file under its name; the next start clears it away.
TEST_F(DownloadQueueTest, AWriteCutShortByACrashLeavesNoFileBehind) {
    content.AddLevel(21);
    const auto pictures = data.path() / "jpgs";
    std::filesystem::create_directories(pictures);
    const engine::Bytes whole = content.Served("jpg/21.jpg");
    engine::files::WriteAtomically(pictures / ".21.jpg.tmp.4242.0.77",
                                   std::string(whole.begin(), whole.begin() + 1000));
    StoreBeforeLaunch({{"cachequeue", R"({"ids":[21]})"}});
    Launch();
    EXPECT_FALSE(downloads().downloadQueue.at(21).Has(kPictureFile));
    EXPECT_TRUE(std::filesystem::is_empty(pictures));
    ASSERT_TRUE(RunUntil([&] { return QueueEmpty(); }));
    EXPECT_TRUE(Complete(21));
    for (const auto& file : kLevelFiles)
        for (const auto& entry :
             std::filesystem::directory_iterator((data.path() / file.DiskPath(21)).parent_path()))
            EXPECT_EQ(entry.path().filename(), std::filesystem::path(file.DiskPath(21)).filename());
}

TEST_F(DownloadQueueTest, AStoredListThatCannotBeReadQueuesNothing) {
    const struct {
        const char* name;
        std::string stored;
        Ids listed;
    } cases[] = {
        {"not JSON", "[21,", {}},
        {"no list", R"({"id":21})", {}},
        {"odd entries dropped", R"({"ids":[21,"22",-3,0,21,1e3,4294967317,23]})", {21, 23}},
        {"nested past any use", std::string(100000, '[') + std::string(100000, ']'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreBeforeLaunch({{"cachequeue", c.stored}});
        Launch();
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(Queued(), c.listed);
        Close();
    }
}

}  // namespace
}  // namespace download_test
