// The daily level against the real content server: the day's three requests, the record
// and pictures it keeps, the restore on the next launch, the pieces a run left missing, a
// record of another day, the wait for a player in the tutorial, bodies that are no level,
// an unreachable server, the win, the network it shares with the level queue, and the
// same day served by nginx.
#include <algorithm>

#include "engine/io/WebRequest.h"
#include "engine/locale/Culture.h"
#include "game/board/LevelLoader.h"
#include "game/level/DailyManager.h"
#include "game/library/MenuManager.h"
#include "game/state/PlayerData.h"
#include "tests/game/level/DownloadFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/Nginx.h"

namespace download_test {
namespace {

using engine::Culture;
using game::DailyManager;
using game::StaticData;
using Paths = std::vector<std::string>;

constexpr Culture::Date kSevenMarch{2027, 3, 7};
const std::string kJson = "/diff/daily/json/0703.json";
const std::string kJpg = "/diff/daily/jpg/0703.jpg";
const std::string kPng = "/diff/daily/png/0703.png";

class DailyLevelTest : public DownloadTest {
public:
    void SetUp() override {
        DownloadTest::SetUp();
        content.AddDaily("0703", 3);
    }

    // The app starts on 7 March: the download queue, then the daily level.
    void LaunchDaily(bool tutoDone = true, std::string_view language = "en") {
        Launch();
        Culture::SetDateOverride(kSevenMarch);
        Culture::SetSystemLanguageOverride(language);
        auto player = std::make_shared<game::PlayerData>();
        player->tutoDone = tutoDone;
        StaticData::playerData = player;
        startedAt = Now();
        engine().CreateObject("DailyManager").AddComponent<DailyManager>();
    }
    DailyManager& daily() { return *DailyManager::instance; }
    bool Loaded() { return daily().dailyLoaded; }

    // A day's pieces are asked for together, so they reach the server in any order: the
    // tests compare what was asked, sorted.
    static Paths Sorted(Paths paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // The daily files the server was asked for, in the order they arrived.
    Paths DailyRequests() const {
        Paths paths;
        for (const auto& r : server.Requests())
            if (r.path.starts_with("/diff/daily/")) paths.push_back(r.path);
        return paths;
    }
    int Asked(const std::string& path) const {
        const Paths paths = DailyRequests();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }

    nlohmann::json StoredRecord() const {
        return nlohmann::json::parse(StoredOnDisk(DailyManager::kRecordKey), nullptr, false);
    }
    int StoredStatus() const {
        const nlohmann::json record = StoredRecord();
        return record.is_object() && record.contains("status") ? record["status"].get<int>() : 0;
    }
    // A daily picture in the data folder is exactly what the server holds.
    bool OnDiskAsServed(const std::string& file, const std::string& served) const {
        const auto bytes = engine::files::ReadBytes(data.path() / file);
        return bytes && *bytes == content.ServedDaily(served);
    }
    bool BothPicturesAsServed() const {
        return OnDiskAsServed("daily.jpg", "jpg/0703.jpg") &&
               OnDiskAsServed("daily.png", "png/0703.png");
    }
    // The pixels of the daily's picture and overlay, as the board would show them.
    std::vector<std::uint8_t> PicturePixels() {
        std::vector<std::uint8_t> pixels;
        for (const auto* picture : {daily().dailyJpg.get(), daily().dailyPng.get()})
            if (picture)
                pixels.insert(pixels.end(), picture->pixels(),
                              picture->pixels() + std::size_t(picture->width()) *
                                                      std::size_t(picture->height()) * 4);
        return pixels;
    }
    // Today's daily downloaded whole, then the app ends.
    void DownloadOnce() {
        LaunchDaily();
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
        downloadedPixels = PicturePixels();
        RunSeconds(0.1);  // the preferences' end-of-frame write
        Close();
    }

    double startedAt = 0;
    std::vector<std::uint8_t> downloadedPixels;  // by the last DownloadOnce
};

TEST_F(DailyLevelTest, SevenMarchAsksForItsThreeFilesAndKeepsThemWhole) {
    LaunchDaily();
    EXPECT_EQ(daily().today, "0703");
    EXPECT_EQ(daily().localizedDate, "March 7");
    EXPECT_FALSE(Loaded());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));

    EXPECT_EQ(Sorted(DailyRequests()), Sorted({kJson, kJpg, kPng}));
    for (const auto& r : server.Requests()) EXPECT_EQ(r.userAgent, kPackageName) << r.path;
    EXPECT_FALSE(daily().dailyFailed);
    EXPECT_FALSE(daily().dailyPlayed);
    ASSERT_TRUE(daily().dailyJpg && daily().dailyPng);
    EXPECT_EQ(daily().dailyJpg->width(), daily().dailyPng->width());
    ASSERT_TRUE(daily().dailyLevel);
    EXPECT_EQ(daily().dailyLevel->id, -1);
    EXPECT_TRUE(daily().dailyLevel->founds.empty());
    EXPECT_TRUE(game::DifferenceFile::Read(daily().dailyJsonTxt));

    RunSeconds(0.1);
    const nlohmann::json record = StoredRecord();
    EXPECT_EQ(record["day"], "0703");
    EXPECT_EQ(record["status"], 3);
    EXPECT_FALSE(record.contains("played"));
    EXPECT_TRUE(BothPicturesAsServed());
    // Every write went through a temporary file that is gone.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find("daily.jpg."), std::string::npos);
    EXPECT_FALSE(StaticData::downloading);
}

TEST_F(DailyLevelTest, TheTitlesDateFollowsTheDevicesLanguage) {
    LaunchDaily(true, "fr");
    EXPECT_EQ(daily().localizedDate, "7 mars");
    Close();
    LaunchDaily(true, "en");
    EXPECT_EQ(daily().localizedDate, "March 7");
}

// Each status on disk has its picture whole on disk: a crash at any frame loses nothing.
TEST_F(DailyLevelTest, ThePicturesAreOnDiskBeforeTheStatusSaysSo) {
    server.SetFaults({.delayMs = 30});  // each answer spans frames
    LaunchDaily();
    std::vector<int> statuses;
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 600,
                         [&] {
                             const int status = StoredStatus();
                             if (statuses.empty() || statuses.back() != status)
                                 statuses.push_back(status);
                             if (status >= 2) {
                                 ASSERT_TRUE(OnDiskAsServed("daily.jpg", "jpg/0703.jpg"));
                             }
                             if (status >= 3) {
                                 ASSERT_TRUE(OnDiskAsServed("daily.png", "png/0703.png"));
                             }
                         }));
    RunSeconds(0.1);
    statuses.push_back(StoredStatus());
    statuses.erase(std::unique(statuses.begin(), statuses.end()), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(DailyLevelTest, TodaysWholeRecordRestoresWithNoRequest) {
    DownloadOnce();
    server.SetFaults({.forceStatus = 503});  // anything asked for would fail
    LaunchDaily();
    EXPECT_TRUE(Loaded());  // at once, before any frame
    EXPECT_FALSE(daily().dailyPlayed);
    ASSERT_TRUE(daily().dailyJpg && daily().dailyPng && daily().dailyLevel);
    // The files kept as they came: the same pixels as on the day they arrived.
    EXPECT_TRUE(PicturePixels() == downloadedPixels);
    const std::size_t before = DailyRequests().size();
    RunSeconds(20);
    EXPECT_EQ(DailyRequests().size(), before);
    EXPECT_FALSE(daily().dailyFailed);
}

TEST_F(DailyLevelTest, WinningAddsPlayedAndTheNextLaunchKnowsIt) {
    DownloadOnce();
    LaunchDaily();
    ASSERT_TRUE(Loaded());
    daily().DailyWon();
    EXPECT_TRUE(daily().dailyPlayed);
    RunSeconds(0.1);
    const nlohmann::json record = StoredRecord();
    EXPECT_EQ(record["played"], 1);
    EXPECT_EQ(record["status"], 3);
    EXPECT_EQ(record["day"], "0703");
    Close();

    LaunchDaily();
    EXPECT_TRUE(Loaded());
    EXPECT_TRUE(daily().dailyPlayed);
    EXPECT_EQ(DailyRequests().size(), 3u);  // only the first launch's
}

// Only the last day's record is replaced by the next day's: the days won are kept apart.
TEST_F(DailyLevelTest, ADayPaysOnceAlsoAfterTheDateMovedAwayAndBack) {
    StoreBeforeLaunch({{DailyManager::kWinsKey, R"(["2025-12-31", "2027-02-01", "junk"])"}});
    DownloadOnce();
    LaunchDaily();
    ASSERT_TRUE(Loaded());
    EXPECT_FALSE(daily().dailyPlayed);
    EXPECT_TRUE(daily().DailyWon());  // the first win of 7 March pays
    EXPECT_FALSE(daily().DailyWon());
    RunSeconds(0.1);
    // A year kept: the day of more than a year ago and what is no date are gone.
    EXPECT_EQ(StoredOnDisk(DailyManager::kWinsKey), R"(["2027-03-07","2027-02-01"])");
    Close();

    content.AddDaily("0803", 4);
    Launch();
    Culture::SetDateOverride(Culture::Date{2027, 3, 8});
    engine().CreateObject("DailyManager").AddComponent<DailyManager>();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));  // the 8th's record replaces the 7th's
    EXPECT_FALSE(daily().dailyPlayed);
    RunSeconds(0.1);
    Close();

    LaunchDaily();  // the 7th again: its record is gone, its win is not
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_TRUE(daily().dailyPlayed);
    EXPECT_FALSE(daily().DailyWon());
    EXPECT_TRUE(DailyManager::WonOn({2027, 3, 7}));
    EXPECT_FALSE(DailyManager::WonOn({2027, 3, 8}));
}

// The server's file says where the differences are; the player's progress is this game's.
TEST_F(DailyLevelTest, ADailyFileCarryingLocalStateIsReadForItsDifferencesOnly) {
    const std::string local =
        R"({"id": 9, "data": [{"x": 100, "y": 100, "r": 40}, {"x": 300, "y": 200, "r": 40}],)"
        R"( "f": "0,1", "t": 2, "m": 4, "p": 1, "played": 1, "day": "0101", "status": 3})";
    content.PutDaily("json/0703.json", local);
    LaunchDaily();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_FALSE(daily().dailyPlayed);
    ASSERT_TRUE(daily().dailyLevel);
    EXPECT_TRUE(daily().dailyLevel->founds.empty());
    EXPECT_EQ(daily().dailyLevel->mistakes, 0);
    EXPECT_EQ(daily().dailyLevel->target, 0);
    RunSeconds(0.1);
    const nlohmann::json record = StoredRecord();
    EXPECT_EQ(record["id"], 9);
    EXPECT_EQ(record["day"], "0703");
    EXPECT_EQ(record["status"], 3);
    for (const char* member : {"f", "t", "m", "p", "played"}) EXPECT_FALSE(record.contains(member));
}

// Junk inside a daily file went into prefs.json, which every save rewrites and syncs.
TEST_F(DailyLevelTest, ADailyFileWithMegabytesOfJunkIsRefused) {
    const std::string junk = R"({"data": [{"x": 100, "y": 100, "r": 40}], "pad": ")" +
                             std::string(20u << 20, 'j') + R"("})";
    content.PutDaily("json/0703.json", junk);
    LaunchDaily();
    ASSERT_TRUE(RunUntil([&] { return Asked(kJson) >= 2; }));
    RunSeconds(0.1);
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(StoredOnDisk(DailyManager::kRecordKey), "");
    EXPECT_LT(std::filesystem::file_size(data.path() / "prefs.json"), 64u * 1024);
}

TEST_F(DailyLevelTest, AMissingOrSpoiltPictureIsAllThatIsFetchedAgain) {
    // The temporary file of a write that a crash cut short.
    static const char* const kLeftover = ".daily.png.tmp.4242.0.77";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        Paths fetched;
    } cases[] = {
        {"overlay missing",
         [](const auto& dir) { std::filesystem::remove(dir / "daily.png"); },
         {kPng}},
        {"overlay spoilt",
         [](const auto& dir) { engine::files::WriteAtomically(dir / "daily.png", "not a png"); },
         {kPng}},
        {"picture missing",
         [](const auto& dir) { std::filesystem::remove(dir / "daily.jpg"); },
         {kJpg, kPng}},
        {"overlay cut short by a crash as it was written",
         [](const auto& dir) {
             std::filesystem::remove(dir / "daily.png");
             engine::files::WriteAtomically(dir / kLeftover, "\x89PNG cut");
         },
         {kPng}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(data.path() / "prefs.json");
        DownloadOnce();
        const std::size_t before = DailyRequests().size();
        c.spoil(data.path());
        LaunchDaily();
        EXPECT_FALSE(Loaded());
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
        const Paths all = DailyRequests();
        EXPECT_EQ(Sorted(Paths(all.begin() + static_cast<long>(before), all.end())),
                  Sorted(c.fetched));
        EXPECT_TRUE(BothPicturesAsServed());
        EXPECT_FALSE(std::filesystem::exists(data.path() / kLeftover));
        RunSeconds(0.1);
        EXPECT_EQ(StoredStatus(), 3);
        Close();
    }
}

TEST_F(DailyLevelTest, YesterdaysRecordIsReplacedByTodays) {
    // Yesterday's daily, won and whole, made of another level.
    const auto yesterdayJpg = engine::files::ReadBytes(
        std::filesystem::path(SECONDLOOK_ASSETS_DIR) / "Levels" / "jpg" / "05.jpg");
    ASSERT_TRUE(yesterdayJpg);
    engine::files::WriteAtomically(data.path() / "daily.jpg", *yesterdayJpg);
    engine::files::WriteAtomically(
        data.path() / "daily.png",
        *engine::files::ReadBytes(std::filesystem::path(SECONDLOOK_ASSETS_DIR) / "Levels" / "png" /
                                  "05.png"));
    const auto yesterday = engine::files::ReadText(std::filesystem::path(SECONDLOOK_ASSETS_DIR) /
                                                   "Levels" / "json" / "05.json");
    nlohmann::json record = nlohmann::json::parse(*yesterday);
    record["day"] = "0603";
    record["status"] = 3;
    record["played"] = 1;
    StoreBeforeLaunch({{"dailylevel", record.dump()}});

    LaunchDaily();
    EXPECT_FALSE(Loaded());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_EQ(Sorted(DailyRequests()), Sorted({kJson, kJpg, kPng}));
    EXPECT_FALSE(daily().dailyPlayed);
    EXPECT_TRUE(BothPicturesAsServed());
    RunSeconds(0.1);
    EXPECT_EQ(StoredRecord()["day"], "0703");
    EXPECT_FALSE(StoredRecord().contains("played"));
}

TEST_F(DailyLevelTest, APlayerInTheTutorialIsAskedForNothingForFiveSeconds) {
    LaunchDaily(/*tutoDone=*/false);
    ASSERT_TRUE(RunUntil([&] { return Asked(kJson) == 1; }));
    EXPECT_GE(Now() - startedAt, DailyManager::kRetrySeconds + 2.0 / 60 - 1e-6);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
}

// What the level loader would refuse, or a picture that does not decode, is never stored:
// the next pass asks again, and the banner stays as it is (the server did answer).
TEST_F(DailyLevelTest, ABodyThatIsNoDailyLevelLeavesNothingStored) {
    const struct {
        const char* name;
        const char* file;
        std::string_view body;
        int statusLeft;
    } cases[] = {
        {"not JSON", "json/0703.json", "<html>busy</html>", 0},
        {"no differences", "json/0703.json", R"({"data": []})", 0},
        {"centre off the picture", "json/0703.json", R"({"data": [{"x": 9000, "y": 1, "r": 40}]})",
         0},
        {"a list, not an object", "json/0703.json", R"([{"x": 10, "y": 10, "r": 40}])", 0},
        {"picture that does not decode", "jpg/0703.jpg", "\xff\xd8\xff garbage", 1},
        {"overlay that does not decode", "png/0703.png", "\x89PNG garbage", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        content.PutDaily(c.file, c.body);
        LaunchDaily();
        const std::string path = "/diff/daily/" + std::string(c.file);
        const int before = Asked(path);
        ASSERT_TRUE(RunUntil([&] { return Asked(path) >= before + 2; }));
        RunSeconds(0.1);
        EXPECT_FALSE(Loaded());
        EXPECT_FALSE(daily().dailyFailed);
        EXPECT_EQ(StoredStatus(), c.statusLeft);
        if (c.statusLeft == 0) {
            EXPECT_EQ(StoredOnDisk(DailyManager::kRecordKey), "");
        }
        if (c.statusLeft <= 1) {
            EXPECT_FALSE(std::filesystem::exists(data.path() / "daily.jpg"));
        }
        if (c.statusLeft <= 2) {
            EXPECT_FALSE(std::filesystem::exists(data.path() / "daily.png"));
        }

        // Mended on the server: the pass after next finishes the daily.
        content.AddDaily("0703", 3);
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
        EXPECT_TRUE(BothPicturesAsServed());
        Close();
    }
}

TEST_F(DailyLevelTest, WhileTheServerIsUnreachableTheLibraryHearsOnceAndRetriesGoOn) {
    StoreBeforeLaunch({{"playerdata", [] {
                            game::PlayerData player;
                            player.tutoDone = player.lifeTutoDone = true;
                            return player.ToJson();
                        }()}});
    server.SetFaults({.forceStatus = 503});
    Launch();
    Culture::SetDateOverride(kSevenMarch);
    engine().LoadScene("Menu");
    engine().ApplyPendingSceneLoad();
    ASSERT_TRUE(DailyManager::instance && game::MenuManager::instance);
    game::MenuManager& menu = *game::MenuManager::instance;

    ASSERT_TRUE(RunUntil([&] { return daily().dailyFailed; }));
    EXPECT_EQ(Asked(kJson), 1);
    EXPECT_TRUE(menu.dailyFailed);
    RunSeconds(2);
    // The grid grew over the banner.
    EXPECT_EQ(menu.levelContainer->rect.size().y, game::MenuManager::kGridAndBannerHeight);
    // A pass costs its 5-second failure pause and the 5-second retry wait. The first pass
    // asked for all three pieces at once; those after a failed one ask piece by piece.
    ASSERT_TRUE(RunUntil([&] { return Asked(kJson) == 4; }));
    EXPECT_EQ(Sorted(DailyRequests()), Sorted({kJson, kJpg, kPng, kJson, kJson, kJson}));

    // The server answers again: the daily arrives and counts as not failed.
    server.SetFaults({});
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    EXPECT_FALSE(daily().dailyFailed);
    EXPECT_EQ(menu.dailyRaw->texture, daily().dailyJpg);
}

// A server that stays down, or a full disk that takes no picture, must not cost the player
// a request every 10 seconds (100 MB an hour of mobile data): the passes back off.
TEST_F(DailyLevelTest, AFailureThatLastsCostsAFewPassesAnHour) {
    const struct {
        const char* name;
        bool serverDown, diskFull;
        const std::string& path;
    } cases[] = {{"the server answers 503", true, false, kJson},
                 {"the picture cannot be written", false, true, kJpg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        const int before = Asked(c.path);
        if (c.serverDown) server.SetFaults({.forceStatus = 503});
        std::optional<testing_support::FullDisk> full;
        if (c.diskFull) full.emplace(content.ServedDaily("jpg/0703.jpg").size() / 2);
        LaunchDaily();
        RunSeconds(3600);
        EXPECT_GE(Asked(c.path) - before, 5);
        EXPECT_LE(Asked(c.path) - before, 14);  // was 360
        EXPECT_FALSE(Loaded());
        server.SetFaults({});
        full.reset();
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, DailyManager::kLongestRetrySeconds + 10));
        Close();
    }
}

// Served by a static web server as a content host would, over HTTP and over HTTPS.
TEST_F(DailyLevelTest, TheDayArrivesWholeFromNginxOverHttpAndHttps) {
    for (const bool https : {false, true}) {
        SCOPED_TRACE(https ? "https" : "http");
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        testing_support::Nginx nginx(content.root(), https);
        ASSERT_TRUE(nginx.running()) << "nginx did not start";
        baseAddress = nginx.url();
        authorities = https ? nginx.authority() : std::filesystem::path();
        LaunchDaily();
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
        EXPECT_FALSE(daily().dailyFailed);
        EXPECT_TRUE(BothPicturesAsServed());
        Paths asked;
        for (const auto& r : nginx.Requests())
            if (r.path.starts_with("/diff/daily/")) asked.push_back(r.path);
        EXPECT_EQ(asked, (Paths{kJson, kJpg, kPng}));
        Close();
    }
}

// The daily and the level queue take turns with the network: the server never works on a
// request of one while it works on one of the other, though both retry through failures.
TEST_F(DailyLevelTest, TheDailyAndTheLevelQueueNeverDownloadAtOnce) {
    content.AddLevels(21, 24);
    content.Remove("png/23.png");  // the queue retries level 23 for ever
    server.SetFaults({.failShare = 0.2, .delayMs = 20});
    Launch();
    // The highest level is known first: its request goes outside the flag.
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
    ASSERT_TRUE(RunUntil([&] { return engine().web().activeCount() == 0; }));
    for (int id = 21; id <= 24; ++id) downloads().AddJob(id);
    Culture::SetDateOverride(kSevenMarch);
    auto player = std::make_shared<game::PlayerData>();
    player->tutoDone = true;
    StaticData::playerData = player;
    engine().CreateObject("DailyManager").AddComponent<DailyManager>();

    ASSERT_TRUE(RunUntil([&] { return Loaded() && Requests() >= 16; }, 600));
    std::vector<contentserver::RequestRecord> daily, levels;
    for (const auto& r : server.Requests())
        if (r.path.starts_with("/diff/daily/"))
            daily.push_back(r);
        else if (r.path.starts_with("/diff/levels/"))
            levels.push_back(r);
    ASSERT_FALSE(daily.empty());
    ASSERT_FALSE(levels.empty());
    for (const auto& d : daily)
        for (const auto& l : levels)
            EXPECT_TRUE(d.answered < l.received || l.answered < d.received)
                << d.path << " and " << l.path << " were worked on at once";
    EXPECT_GE(Asked(kPng), 1);
}

// --- the day as the player reads it ------------------------------------------------------

TEST(DailyDateTest, TheDayKeyIsDayThenMonthTwoDigitsEach) {
    EXPECT_EQ(DailyManager::DayKey({2027, 3, 7}), "0703");
    EXPECT_EQ(DailyManager::DayKey({2027, 12, 31}), "3112");
    EXPECT_EQ(DailyManager::DayKey({2028, 2, 29}), "2902");
}

TEST(DailyDateTest, SevenMarchInEachCultureAndInEveryOtherLanguage) {
    const struct {
        const char* language;
        const char* date;
    } cases[] = {
        {"fr", "7 mars"},  {"de", "7 März"}, {"es", "7 marzo"}, {"it", "7 marzo"},
        {"pt", "7 março"}, {"ko", "7 3월"},  {"ru", "7 март"},  {"zh", "7 3月"},
        {"tr", "7 Mart"},  {"ja", "7 3月"},  {"en", "March 7"}, {"nl", "March 7"},
        {"", "March 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyManager::LocalizedDate(c.language, kSevenMarch), c.date) << c.language;
}

TEST(DailyDateTest, TheDayOfTheMonthHasNoLeadingZeroAndDoubleDigitsStay) {
    EXPECT_EQ(DailyManager::LocalizedDate("fr", {2027, 12, 25}), "25 décembre");
    EXPECT_EQ(DailyManager::LocalizedDate("en", {2027, 1, 1}), "January 1");
}

}  // namespace
}  // namespace download_test
