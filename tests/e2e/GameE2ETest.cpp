// The real game in the real window (under Xvfb, see CMakeLists.txt): a level opened with
// --level and played by scripted taps placed from its difference file and the board's
// layout; the outcome is read from prefs.json, events.jsonl and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/media/Texture.h"
#include "game/board/BoardLayout.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/MenuScene.h"
#include "game/shop/HintPopupLayout.h"
#include "tests/support/BoardPoints.h"
#include "tests/support/EventLogNames.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SampleContent.h"
#include "tests/support/TempDir.h"
#include "tools/content-server/ContentServer.h"

namespace {

using engine::Color;
using engine::Vec2;

using testing_support::kPixelsPerUnit;
using testing_support::kScreenWidthUI;
using testing_support::OnPicture;
using testing_support::Spot;
constexpr int kWidth = testing_support::kBoardWidth, kHeight = testing_support::kBoardHeight;

std::vector<Spot> Differences(int level) {
    return testing_support::BuiltInDifferences(level);
}
std::string Pixels(Vec2 ui, engine::Vec2i screen = {kWidth, kHeight}) {
    return testing_support::ScriptPixels(ui, screen);
}

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display: run through ctest (xvfb-run)";
    }

    // Runs the game; returns the screenshot of the last frame.
    std::shared_ptr<engine::Texture> Run(const std::string& args, const std::string& script,
                                         int frames) {
        const auto input = dir.path() / "input.txt";
        engine::files::WriteAtomically(input, std::string_view(script));
        const auto shot = dir.path() / "shot.png";
        std::filesystem::remove(shot);
        const auto log = dir.path() / "log.txt";
        // A player's own data folder is the game's default one, under XDG_DATA_HOME.
        const std::string folder =
            playersOwnFolder ? "XDG_DATA_HOME='" + (dir.path() / "xdg").string() + "' " : "";
        const std::string environment = folder + contentAddress;
        const std::string dataFlag =
            playersOwnFolder ? "" : " --data-dir '" + data().string() + "'";
        const std::string command =
            environment +
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" SECONDLOOK_BINARY "' --size " +
            std::to_string(screen.x) + "x" + std::to_string(screen.y) + " --fixed-step --frames " +
            std::to_string(frames) + " " + args + " --input '" + input.string() +
            "' --screenshot '" + shot.string() + "'" + dataFlag + " 2> '" + log.string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << engine::files::ReadText(log).value_or("");
        return Screenshot(shot, shotName);
    }
    // A screenshot the run wrote, kept under `name` when SECONDLOOK_KEEP_SCREENSHOTS names a
    // folder.
    static std::shared_ptr<engine::Texture> Screenshot(const std::filesystem::path& file,
                                                       const std::string& name) {
        const auto bytes = engine::files::ReadBytes(file);
        if (!bytes) return nullptr;
        if (const char* keep = std::getenv("SECONDLOOK_KEEP_SCREENSHOTS"))
            engine::files::WriteAtomically(std::filesystem::path(keep) / (name + ".png"), *bytes);
        return engine::Texture::Decode(*bytes);
    }
    // The screenshot of a script's "F screenshot" line in the last run.
    std::shared_ptr<engine::Texture> ScreenshotOfFrame(int frame, const std::string& name) const {
        return Screenshot(dir.path() / ("shot-" + std::to_string(frame) + ".png"), name);
    }

    std::filesystem::path data() const {
        return playersOwnFolder ? dir.path() / "xdg" / "secondlook" : dir.path() / "data";
    }
    // The flag of a settings file that points the game at a content server on loopback.
    std::string ServedFrom(int port) const {
        const auto settings = dir.path() / "settings.json";
        engine::files::WriteAtomically(
            settings,
            nlohmann::json{{"contentBaseUrl", "http://127.0.0.1:" + std::to_string(port)}}.dump());
        return "--settings '" + settings.string() + "'";
    }
    std::string PlayerRecord() const {
        const auto prefs =
            nlohmann::json::parse(engine::files::ReadText(data() / "prefs.json").value());
        return prefs.value("playerdata", "");
    }
    std::vector<std::string> Logged(const std::string& kind) const {
        return testing_support::LoggedNames(data() / platform::EventLog::kFileName, kind);
    }

    static Color At(const engine::Texture& shot, Vec2 ui) {
        return shot.GetPixel(static_cast<int>(ui.x * kPixelsPerUnit),
                             static_cast<int>((1000 - ui.y) * kPixelsPerUnit));
    }
    // Pixels of the found-marker green on a circle around a difference that were not
    // that green before any tap (the picture itself may hold greens like it).
    static int MarkerPixels(const engine::Texture& shot, const engine::Texture& before, Vec2 centre,
                            float radiusUI) {
        auto green = [](Color c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.65f; };
        int appeared = 0;
        for (int a = 0; a < 72; ++a) {
            const float t = static_cast<float>(a) * 3.14159265f / 36;
            for (float r = radiusUI * 0.7f; r <= radiusUI * 1.05f; r += 1) {
                const Vec2 at = centre + Vec2{std::cos(t), std::sin(t)} * r;
                appeared += green(At(shot, at)) && !green(At(before, at));
            }
        }
        return appeared;
    }

    std::string shotName = "shot";
    bool playersOwnFolder = false;          // no --data-dir: the folder a player's game uses
    std::string contentAddress;             // "SECONDLOOK_CONTENT_URL=... ", or the built-in one
    engine::Vec2i screen{kWidth, kHeight};  // the window, pixels
    testing_support::TempDir dir;
};

TEST_F(GameRun, TappingEveryDifferenceOfLevelThreeWinsIt) {
    const auto spots = Differences(3);
    std::string script = "# each difference of level 3, on the upper and lower picture in turn\n";
    int frame = 20;
    for (std::size_t i = 0; i < spots.size(); ++i, frame += 15)
        script += std::to_string(frame) + " tap " + Pixels(OnPicture(spots[i], i % 2 == 0)) + "\n";

    // Half-way: the found ones show their markers on both pictures.
    shotName = "board-untouched";
    const auto untouched = Run("--level 3", "", 20 + 15 * 2 + 10);
    ASSERT_TRUE(untouched);
    std::filesystem::remove_all(data());
    shotName = "board-midway";
    const auto midway = Run("--level 3", script, 20 + 15 * 2 + 10);
    ASSERT_TRUE(midway);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float ringRadius = std::max(spots[i].r / 1080 * 100, 2.2f) * 15 / 2;
        for (bool upper : {true, false}) {
            const int green =
                MarkerPixels(*midway, *untouched, OnPicture(spots[i], upper), ringRadius);
            if (i < 3)
                EXPECT_GT(green, 40) << "difference " << i << (upper ? " upper" : " lower");
            else
                EXPECT_LT(green, 10) << "difference " << i << (upper ? " upper" : " lower");
        }
    }

    std::filesystem::remove_all(data());
    shotName = "win-screen";
    ASSERT_TRUE(Run("--level 3", script, frame + 360));
    const std::string record = PlayerRecord();
    EXPECT_EQ(record.find("\"3:"), std::string::npos) << record;             // won
    EXPECT_NE(record.find("\"21:0:0:0:0:\""), std::string::npos) << record;  // unlocked
    const auto design = Logged("design");
    EXPECT_NE(std::find(design.begin(), design.end(), "puzzle_end:quest:level0003"), design.end());
}

// The same photograph above and below, drawn alike: away from the differences the two
// pictures agree pixel for pixel. They do only when both sit on whole pixels; half a pixel
// apart, every edge of the photograph is resampled differently and looks changed.
TEST_F(GameRun, ThePicturesAgreePixelForPixelAwayFromTheDifferences) {
    shotName = "board-pictures";
    const auto shot = Run("--level 3", "", 300);  // once the level's title has gone
    ASSERT_TRUE(shot);
    // The pictures are centred across the screen, whole pixels in size, and meet in the
    // middle of the play area, either side of the divider.
    const engine::Vec2i pictures = testing_support::PicturePixels();
    const int height = pictures.y;
    const float left = static_cast<float>(kWidth - pictures.x) / 2;
    const float middleUI =
        game::board_layout::kBarHeight + (1000 - game::board_layout::kBarHeight) / 2;
    const float halfDivider = game::board_layout::kDivider / 2;
    const int lowerTop =
        static_cast<int>(std::lround((1000 - middleUI + halfDivider) * kPixelsPerUnit));
    const int upperTop = static_cast<int>(
        std::lround((1000 - middleUI - halfDivider) * kPixelsPerUnit - static_cast<float>(height)));
    const float pixelsPerFileUnit = static_cast<float>(pictures.x) / 765.f;

    const auto spots = Differences(3);
    int compared = 0, unlike = 0;
    // A few rows either side of the seam are left out: the pictures end there.
    const int seam = static_cast<int>(std::ceil(4 * kPixelsPerUnit / 2)) + 1;
    for (int y = seam; y < height - seam; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool nearChange = std::any_of(spots.begin(), spots.end(), [&](const Spot& s) {
                return std::hypot(static_cast<float>(x) - left - s.x * pixelsPerFileUnit,
                                  static_cast<float>(y) - s.y * pixelsPerFileUnit) <
                       s.r * pixelsPerFileUnit * 1.3f + 6;
            });
            if (nearChange) continue;
            const Color a = shot->GetPixel(x, upperTop + y), b = shot->GetPixel(x, lowerTop + y);
            ++compared;
            unlike +=
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.04f;
        }
    ASSERT_GT(compared, kWidth * height / 2);
    EXPECT_LT(unlike, compared / 1000) << unlike << " of " << compared << " pixels differ";
}

// A player past both tutorials (the lives explained too) with levels 1 to 20 unfinished.
void WritePlayer(const std::filesystem::path& dataDir) {
    std::string levels;
    for (int id = 1; id <= 20; ++id)
        levels += (id > 1 ? "," : "") + ("\"" + std::to_string(id) + ":0:0:0:0:\"");
    const std::string record =
        R"({"hints":5,"maxUnlockedLevel":20,"unfinishedLevels":[)" + levels +
        R"(],"rewardCount":0,"tutoDone":true,"lifeTutoDone":true,"levelPlayed":0})";
    std::filesystem::create_directories(dataDir);
    engine::files::WriteAtomically(dataDir / "prefs.json",
                                   nlohmann::json{{"playerdata", record}}.dump());
}

TEST_F(GameRun, FiveWrongTapsLoseRetryRestartsAndAWinLeadsOnToTheNextLevel) {
    const auto spots = Differences(4);
    const Spot miss = testing_support::FarFromEveryDifference(4);
    std::string script;
    for (int i = 0; i < 5; ++i)
        script += std::to_string(20 + 10 * i) + " tap " + Pixels(OnPicture(miss, true)) + "\n";
    shotName = "out-of-lives";
    WritePlayer(data());
    const auto lost = Run("--level 4", script, 110);
    ASSERT_TRUE(lost);
    EXPECT_GT(At(*lost, {281, 500}).r, 0.9f);   // the white panel in the middle
    const Color retry = At(*lost, {150, 430});  // the green continue (retry) button
    EXPECT_GT(retry.g, 0.5f);
    EXPECT_LT(retry.r, 0.4f);

    script += "115 tap " + Pixels({281.25f, 430}) + "\n";  // Retry
    std::filesystem::remove_all(data());
    shotName = "after-retry";
    WritePlayer(data());
    const auto again = Run("--level 4", script, 160);
    ASSERT_TRUE(again);
    // No panel: its green retry button is gone (the level's picture, whatever it shows,
    // is no such green there).
    const Color gone = At(*again, {150, 430});
    EXPECT_FALSE(gone.g > 0.5f && gone.r < 0.4f && gone.b < 0.5f);
    EXPECT_NE(PlayerRecord().find("\"4:0:"), std::string::npos);
    EXPECT_NE(PlayerRecord().find(":0:0:\""), std::string::npos);  // no mistakes, no founds

    // Win level 4, wait for the win screen's continue button, press it: level 5 opens.
    std::filesystem::remove_all(data());
    std::string win;
    int frame = 20;
    for (const Spot& s : spots)
        win += std::to_string(frame += 15) + " tap " + Pixels(OnPicture(s, true)) + "\n";
    win += std::to_string(frame + 400) + " tap " + Pixels({281.25f, 135}) + "\n";
    shotName = "next-level";
    ASSERT_TRUE(Run("--level 4", win, frame + 440));
    const auto screens = Logged("screen");
    EXPECT_NE(std::find(screens.begin(), screens.end(), "Level_0005"), screens.end());
}

// On a tall phone (720 x 1600: 450 units wide) in long and in wide-lettered languages: at
// the last life the heart bounces in its place in the bar, and the out-of-lives panel keeps
// clear of the screen's edges.
TEST_F(GameRun, OnATallPhoneTheLastHeartAndTheOutOfLivesPanelStayOnTheScreen) {
    screen = {720, 1600};
    const float perUnit = 1.6f;
    const auto at = [&](const engine::Texture& shot, Vec2 ui) {
        return shot.GetPixel(static_cast<int>(ui.x * perUnit),
                             static_cast<int>((1000 - ui.y) * perUnit));
    };
    const std::string miss =
        Pixels(OnPicture(testing_support::FarFromEveryDifference(4), true, screen), screen);
    std::string script;
    for (int i = 0; i < 5; ++i) script += std::to_string(20 + 10 * i) + " tap " + miss + "\n";
    shotName = "last-heart-720x1600-de";
    WritePlayer(data());
    const std::string fourMisses = script.substr(0, script.rfind("60 tap"));
    const auto heart = Run("--level 4 --language de", fourMisses, 100);
    ASSERT_TRUE(heart);
    // The full heart's red fifth, over its place in the bar (122 to 212 across, 67 up: the
    // second of four buttons spread evenly), whatever the bounce.
    bool red = false;
    for (float y = 50; y <= 110 && !red; y += 4) {
        const Color c = at(*heart, {140, y});
        red = c.r > 0.8f && c.g < 0.45f;
    }
    EXPECT_TRUE(red) << "no full heart over its place";

    for (const char* language : {"de", "ja"}) {
        SCOPED_TRACE(language);
        std::filesystem::remove_all(data());
        shotName = std::string("out-of-lives-720x1600-") + language;
        WritePlayer(data());
        const auto lost = Run(std::string("--level 4 --language ") + language, script, 110);
        ASSERT_TRUE(lost);
        // Dimmed beside the panel, white just inside it, on both sides.
        for (const float x : {12.f, 438.f}) EXPECT_LT(at(*lost, {x, 420}).r, 0.7f) << x;
        for (const float x : {40.f, 410.f}) EXPECT_GT(at(*lost, {x, 420}).r, 0.9f) << x;
    }
}

// Today's daily level (7 March), whole in the data folder beside the player: the library
// shows its banner from the first frame, with no request.
void WriteTodaysDaily(const std::filesystem::path& dataDir) {
    const std::filesystem::path levels = std::filesystem::path(SECONDLOOK_ASSETS_DIR) / "Levels";
    nlohmann::json record =
        nlohmann::json::parse(engine::files::ReadText(levels / "json/03.json").value());
    record["day"] = "0703";
    record["status"] = 3;
    nlohmann::json prefs =
        nlohmann::json::parse(engine::files::ReadText(dataDir / "prefs.json").value());
    prefs["dailylevel"] = record.dump();
    engine::files::WriteAtomically(dataDir / "prefs.json", prefs.dump());
    engine::files::WriteAtomically(dataDir / "daily.jpg",
                                   engine::files::ReadBytes(levels / "jpg/03.jpg").value());
    engine::files::WriteAtomically(dataDir / "daily.png",
                                   engine::files::ReadBytes(levels / "png/03.png").value());
}

TEST_F(GameRun, TheLibraryScrollsOpensALevelFromItsTileAndTheWinLeadsBack) {
    // The daily banner is there from the start: the grid lies the same under the tap in
    // every run, however fast the machine (a daily that fails closes the banner when the
    // network says so, which moved the grid a row between runs under load).
    contentAddress = "SECONDLOOK_CONTENT_URL=http://127.0.0.1:9 ";
    const std::string today = "--date 2027-03-07";
    // A slow drag of one row upwards, held still before the finger lifts (no fling), then a
    // tap on a tile in the middle of the grid.
    std::string library = "5 down 0 270 800\n";
    for (int f = 6; f <= 45; ++f)
        library +=
            std::to_string(f) + " move 0 270 " + std::to_string(800 - (f - 5) * 9 / 2) + "\n";
    library += "76 up 0 270 620\n";
    shotName = "library-scrolled";
    WritePlayer(data());
    WriteTodaysDaily(data());
    ASSERT_TRUE(Run(today, library, 85));
    library += "90 tap 270 458\n";
    shotName = "library-tile-opened";
    WritePlayer(data());
    WriteTodaysDaily(data());
    ASSERT_TRUE(Run(today, library, 100));
    int opened = 0;
    for (const std::string& screen : Logged("screen"))
        if (screen.rfind("Level_", 0) == 0) opened = std::stoi(screen.substr(6));
    ASSERT_GE(opened, 4) << "the tap opened no level below the first row";
    ASSERT_LE(opened, 20);

    // The same again, now finding the opened level's differences, then back to the library
    // from the win screen.
    std::string play = library;
    int frame = 115;
    for (const Spot& s : Differences(opened))
        play += std::to_string(frame += 15) + " tap " + Pixels(OnPicture(s, true)) + "\n";
    play += std::to_string(frame + 420) + " key back\n";
    std::filesystem::remove_all(data());
    WritePlayer(data());
    WriteTodaysDaily(data());
    shotName = "library-after-win";
    const auto back = Run(today, play, frame + 480);
    ASSERT_TRUE(back);
    const auto screens = Logged("screen");
    const std::string level =
        "Level_" + std::string(4 - std::to_string(opened).size(), '0') + std::to_string(opened);
    EXPECT_EQ(screens, (std::vector<std::string>{"Menu", level, "Menu"}));
    const std::string record = PlayerRecord();
    EXPECT_EQ(record.find("\"" + std::to_string(opened) + ":"), std::string::npos) << record;
    EXPECT_NE(record.find("\"21:0:0:0:0:\""), std::string::npos) << record;
}

// Levels 1 to 19 won, level 20 to play: the last of the built-in levels.
void WritePlayerAtLevelTwenty(const std::filesystem::path& dataDir) {
    const std::string record =
        R"({"hints":5,"maxUnlockedLevel":20,"unfinishedLevels":["20:0:0:0:0:"],)"
        R"("rewardCount":0,"tutoDone":true,"lifeTutoDone":true,"levelPlayed":0})";
    std::filesystem::create_directories(dataDir);
    engine::files::WriteAtomically(dataDir / "prefs.json",
                                   nlohmann::json{{"playerdata", record}}.dump());
}

// The first level that is not built in: won level 20 unlocks it, it downloads from a local
// content server while the library shows, its tile gets its thumbnail and opens it.
TEST_F(GameRun, WinningLevelTwentyDownloadsLevelTwentyOneWhichThenOpensFromItsTile) {
    testing_support::SampleContent content(SECONDLOOK_ASSETS_DIR);
    content.AddLevel(21);
    content.SetMaxLevel("21");
    // The day's daily level is there too: one that failed would hold the network for its
    // 5-second failure pauses, and the queue would wait its turn.
    content.AddDaily("0703", 3);
    contentserver::ContentServer server(content.root());
    const int port = server.Start();
    ASSERT_GT(port, 0);
    const std::string args = "--level 20 --date 2027-03-07 " + ServedFrom(port);

    std::string script;
    int frame = 20;
    for (const Spot& s : Differences(20))
        script += std::to_string(frame += 15) + " tap " + Pixels(OnPicture(s, true)) + "\n";
    const int won = frame;
    script += std::to_string(won + 420) + " key back\n";  // from the win screen to the library
    // Where the library opens for a player whose only unfinished level is 21: rows 13 to 21
    // under the banner, 21 at the right of the third.
    const float tile = kScreenWidthUI / 3;
    const Vec2 tile21{tile * 2.5f, game::menu_layout::kGridHeight - tile * 2.5f};

    const auto run = [&](std::string name, const std::string& upTo, int frames) {
        std::filesystem::remove_all(data());
        WritePlayerAtLevelTwenty(data());
        shotName = std::move(name);
        return Run(args, upTo, frames);
    };
    // Back in the library, the download has not begun: the tile shows its ring.
    const auto waiting = run("download-waiting", script, won + 480);
    ASSERT_TRUE(waiting);
    EXPECT_NE(PlayerRecord().find("\"21:0:0:0:0:\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data() / "thumbs" / "21.jpg"));

    // The queue starts 10 s after the win; the files arrive and the thumbnail fades in. The
    // frames run as fast as they can while the files come over loopback in real time, so
    // the run leaves them 50 s of frames (some seconds of a busy machine's time).
    const int arrivedAt = won + 600 + 3000;
    const auto arrived = run("download-arrived", script, arrivedAt);
    ASSERT_TRUE(arrived);
    for (const char* file : {"jsons/21.json", "jpgs/21.jpg", "thumbs/21.jpg", "pngs/21.png"})
        EXPECT_TRUE(std::filesystem::exists(data() / file)) << file;
    const auto prefs =
        nlohmann::json::parse(engine::files::ReadText(data() / "prefs.json").value());
    EXPECT_EQ(prefs.value("cachequeue", ""), R"({"ids":[]})");
    // The tile's picture changed from the placeholder to the photograph's thumbnail.
    float changed = 0;
    int samples = 0;
    for (float dx = -0.3f; dx <= 0.3f; dx += 0.05f)
        for (float dy = -0.3f; dy <= 0.3f; dy += 0.05f, ++samples) {
            const Color a = At(*waiting, tile21 + Vec2{dx, dy} * tile);
            const Color b = At(*arrived, tile21 + Vec2{dx, dy} * tile);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    EXPECT_GT(changed / static_cast<float>(samples), 0.15f);

    // A tap on it opens level 21 on the board.
    script += std::to_string(arrivedAt + 10) + " tap " + Pixels(tile21) + "\n";
    ASSERT_TRUE(run("download-opened", script, arrivedAt + 70));
    const auto screens = Logged("screen");
    EXPECT_EQ(screens, (std::vector<std::string>{"Level_0020", "Menu", "Level_0021"}));
    const std::vector<std::string> agents = [&] {
        std::vector<std::string> all;
        for (const auto& r : server.Requests()) all.push_back(r.userAgent);
        return all;
    }();
    ASSERT_FALSE(agents.empty());
    for (const auto& agent : agents) EXPECT_FALSE(agent.empty());
}

// In the real window: closing it, or SIGTERM, first saves the level in play, as a phone's
// pause does.
TEST_F(GameRun, ClosingTheWindowOrSigtermSavesTheLevelInPlay) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "the window closed");
        std::filesystem::remove_all(data());
        std::string script = testing_support::OneFindAndOneMiss(3);
        if (!bySignal) script += "60 quit\n";
        const auto input = dir.path() / "input.txt";
        engine::files::WriteAtomically(input, std::string_view(script));
        const pid_t pid = testing_support::StartCommand(
            "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" SECONDLOOK_BINARY
            "' --size 540x960 --fixed-step --level 3 --input '" +
            input.string() + "' --data-dir '" + data().string() + "' 2>/dev/null");
        ASSERT_GT(pid, 0);
        if (bySignal) {
            ASSERT_TRUE(testing_support::WaitUntil(
                [&] { return testing_support::Logged(data(), "vibrate"); }));
            kill(pid, SIGTERM);
        }
        EXPECT_EQ(testing_support::WaitForExit(pid), 0);
        EXPECT_EQ(testing_support::StoredProgress(data(), 3),
                  "3:0:" + std::to_string(Differences(3).size()) + ":1:0:0");
    }
}

// The day's daily level, from a local content server, on 7 March in French, in one run: the
// banner shows its picture and title, a tap plays it, the win pays the daily reward, and the
// library then shows it solved; the next launch that day restores it without asking the
// server.
TEST_F(GameRun, TheDailyLevelIsPlayedFromItsBannerAndRestoredTheSameDay) {
    testing_support::SampleContent content(SECONDLOOK_ASSETS_DIR);
    content.AddDaily("0703", 3);  // made of level 3's files
    content.SetMaxLevel("20");
    contentserver::ContentServer server(content.root());
    const int port = server.Start();
    ASSERT_GT(port, 0);
    const std::string args = "--date 2027-03-07 --language fr " + ServedFrom(port);
    const auto dailyRequests = [&] {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path.starts_with("/diff/daily/");
        return n;
    };

    // The banner's play button, at the bottom right of the banner under the header.
    const Vec2 play{kScreenWidthUI - 16 - 90, 1000 - game::menu_layout::kHeaderHeight -
                                                  game::menu_layout::kBannerHeight + 16 + 40};
    // Fifteen seconds of frames for the download: they run as fast as they can while the
    // files come in real time, and a busy machine's first frames are slow.
    const int tapAt = 900;
    std::string script = std::to_string(tapAt) + " tap " + Pixels(play) + "\n";
    int frame = tapAt + 60;
    for (const Spot& s : Differences(3))
        script += std::to_string(frame += 15) + " tap " + Pixels(OnPicture(s, true)) + "\n";
    const int won = frame;
    script += std::to_string(won + 420) + " key back\n";  // from the win screen to the library
    // On the way: the banner before the tap, the board half solved, the reward paid.
    const int bannerAt = tapAt - 5, boardAt = tapAt + 60 + 15 * 3 + 10, wonAt = won + 300;
    for (int at : {bannerAt, boardAt, wonAt}) script += std::to_string(at) + " screenshot\n";

    WritePlayerAtLevelTwenty(data());
    shotName = "daily-completed";
    const auto completed = Run(args, script, won + 480);
    ASSERT_TRUE(completed);
    const auto banner = ScreenshotOfFrame(bannerAt, "daily-banner");
    ASSERT_TRUE(banner && ScreenshotOfFrame(boardAt, "daily-board") &&
                ScreenshotOfFrame(wonAt, "daily-won"));
    EXPECT_EQ(dailyRequests(), 3);
    const auto record = [&] {
        const auto prefs =
            nlohmann::json::parse(engine::files::ReadText(data() / "prefs.json").value());
        return nlohmann::json::parse(prefs.value("dailylevel", ""));
    };
    EXPECT_EQ(record()["status"], 3);
    EXPECT_EQ(record()["played"], 1);
    const auto designs = Logged("design");
    const auto logged = [&](std::string_view prefix) {
        return std::any_of(designs.begin(), designs.end(),
                           [&](const std::string& name) { return name.starts_with(prefix); });
    };
    EXPECT_TRUE(logged("puzzle_start:daily:0703"));
    EXPECT_TRUE(logged("puzzle_found_diff:daily:0703:difference"));
    EXPECT_TRUE(logged("puzzle_end:daily:0703"));
    EXPECT_EQ(Logged("screen").back(), "Menu");
    // The daily reward, written as the win screen was left.
    EXPECT_NE(PlayerRecord().find("\"hints\":8,"), std::string::npos) << PlayerRecord();
    // The picture fills the banner, no longer the plain backdrop behind the spinner, and the
    // play button is gone once the daily is solved.
    const Vec2 inBanner{kScreenWidthUI / 2, play.y + 60};
    for (const auto* shot : {banner.get(), completed.get()}) {
        const Color middle = At(*shot, inBanner);
        EXPECT_FALSE(middle.r > 0.9f && middle.g > 0.9f && middle.b > 0.9f);
    }
    const auto buttonGreen = [](Color c) { return c.g > 0.45f && c.r < 0.3f && c.b < 0.45f; };
    EXPECT_TRUE(buttonGreen(At(*banner, play + Vec2{60, 0})));
    EXPECT_FALSE(buttonGreen(At(*completed, play + Vec2{60, 0})));

    // The next launch the same day: the same banner, restored, and nothing asked for.
    shotName = "daily-restored";
    script.clear();
    const auto restored = Run(args, script, 60);
    ASSERT_TRUE(restored);
    EXPECT_EQ(dailyRequests(), 3);
    EXPECT_EQ(record()["played"], 1);
    for (const Vec2 at : {inBanner, play, Vec2{120, play.y + 110}}) {
        const Color a = At(*completed, at), b = At(*restored, at);
        EXPECT_NEAR(a.r, b.r, 0.02f);
        EXPECT_NEAR(a.g, b.g, 0.02f);
        EXPECT_NEAR(a.b, b.b, 0.02f);
    }
}

// --- the hint shop ----------------------------------------------------------------------------

// Where the hint shop's pieces are on the 540 x 960 window, in UI units.
namespace shop_points {
namespace layout = game::hint_layout;
constexpr float kWide = testing_support::kScreenWidthUI;  // UI units
constexpr Vec2 kHintButton{kWide - 75,
                           (game::board_layout::kBarHeight - game::board_layout::kSlotRow) / 2};
constexpr float kPanelTop = 500 + layout::kPanelHeight / 2;
// The button at the right end of offer row `row` (0: the advert, 1 and 2: the packs).
constexpr Vec2 Offer(int row) {
    return {kWide / 2 + 240 - 20 - 97,
            kPanelTop - layout::kFirstRowTop - row * layout::kRowStep - layout::kRowHeight / 2};
}
constexpr Vec2 kConfirmButton{kWide / 2, 500 - layout::kPanelHeight / 2 + 84};
constexpr Vec2 kConfirmAmount{kWide / 2 + 70, 570};
// The desktop stand-ins' own panels: the store's Buy button, the advert's close button.
constexpr Vec2 kStoreBuy{kWide / 2 + 115, 90};
constexpr Vec2 kAdvertClose{kWide - 24 - 90, 1000 - 24 - 40};
}  // namespace shop_points

class HintShopRun : public GameRun {
protected:
    // A player with no hints on level 3; adverts that last a second, a store that answers
    // in a fifth of a second with its panel waiting for Buy or Cancel.
    void SetUp() override {
        GameRun::SetUp();
        testing_support::WriteTaughtPlayer(data(), 0);
        std::ofstream(dir.path() / "sdk.json") << R"({
            "rewarded": {"count": -1, "preload": 1, "loadDelay": 0.5, "length": 1},
            "store": {"initDelay": 0.2, "locale": "en-US", "currency": "USD"}})";
    }
    // Level 3 played by `script`; the last frame's screenshot is kept as `lastShot`.
    std::shared_ptr<engine::Texture> Shop(const std::string& lastShot, const std::string& script,
                                          int frames) {
        shotName = lastShot;
        return Run("--level 3 --sdk '" + (dir.path() / "sdk.json").string() + "'", script, frames);
    }
    int Hints() const { return nlohmann::json::parse(PlayerRecord()).value("hints", -1); }
    static bool Greenish(Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.1f; }
    static bool Orange(Color c) { return c.r > c.g + 0.2f && c.g > c.b; }
    // The share of a button's face (166 x 80 units around `centre`) that passes `test`.
    static float Share(const engine::Texture& shot, Vec2 centre, bool (*test)(Color)) {
        int passing = 0, all = 0;
        for (float dx = -70; dx <= 70; dx += 4)
            for (float dy = -30; dy <= 30; dy += 4, ++all)
                passing += test(At(shot, centre + Vec2{dx, dy}));
        return static_cast<float>(passing) / static_cast<float>(all);
    }
    static bool White(Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
};

// One run: the popup is in half a second after the hint button, the store's panel at once
// after the pack's button, the confirmation bumped half a second after Buy, with the hint
// button's counter beneath it.
TEST_F(HintShopRun, WithNoHintsTheShopSellsAPackAtTheStoresPanel) {
    using namespace shop_points;
    const std::string script = "25 tap " + Pixels(kHintButton) + "\n58 screenshot\n60 tap " +
                               Pixels(Offer(1)) + "\n66 screenshot\n70 tap " + Pixels(kStoreBuy) +
                               "\n";
    const auto bought = Shop("hint-shop-bought", script, 110);
    ASSERT_TRUE(bought);

    const auto shop = ScreenshotOfFrame(58, "hint-shop");
    ASSERT_TRUE(shop);
    EXPECT_GT(Share(*shop, Offer(1), Greenish), 0.6f) << "pack 1 priced, not grey";
    EXPECT_GT(Share(*shop, Offer(2), Greenish), 0.6f);
    EXPECT_GT(Share(*shop, Offer(0), Orange), 0.5f) << "the advert button";

    const auto panel = ScreenshotOfFrame(66, "hint-shop-store-panel");
    ASSERT_TRUE(panel);
    EXPECT_GT(Share(*panel, kStoreBuy, Greenish), 0.6f) << "the store's Buy";

    EXPECT_EQ(Hints(), 5);
    int green = 0;  // the "+5" of the confirmation
    for (float dx = -60; dx <= 60; dx += 2)
        for (float dy = -35; dy <= 35; dy += 2)
            green += Greenish(At(*bought, kConfirmAmount + Vec2{dx, dy}));
    EXPECT_GT(green, 60);
    EXPECT_EQ(Logged("store"), (std::vector<std::string>{"initialized", "panel", "bought",
                                                         "delivered", "completed"}));
}

// The advert is ready half a second after the start and lasts a second; its hints are
// thanked for as a pack's, and the thanks' button closes the popup.
TEST_F(HintShopRun, AWatchedAdvertGivesTheFreeHints) {
    using namespace shop_points;
    const std::string script = "25 tap " + Pixels(kHintButton) + "\n60 tap " + Pixels(Offer(0)) +
                               "\n90 screenshot\n128 tap " + Pixels(kAdvertClose) +
                               "\n160 screenshot\n164 tap " + Pixels(kConfirmButton) + "\n";
    const auto watched = Shop("hint-shop-advert-watched", script, 172);
    const auto thanks = ScreenshotOfFrame(160, "hint-shop-advert-thanks");
    ASSERT_TRUE(thanks);
    int green = 0;  // the "+2" of the thanks
    for (float dx = -60; dx <= 60; dx += 2)
        for (float dy = -35; dy <= 35; dy += 2)
            green += Greenish(At(*thanks, kConfirmAmount + Vec2{dx, dy}));
    EXPECT_GT(green, 40) << "the thanks are up";
    ASSERT_TRUE(watched);
    const auto advert = ScreenshotOfFrame(90, "hint-shop-advert");
    ASSERT_TRUE(advert);
    const Color covered = At(*advert, {kWide / 2, 500});  // the advert's dark backdrop
    EXPECT_TRUE(covered.r < 0.2f && covered.g < 0.2f && covered.b < 0.3f) << "the advert is up";
    EXPECT_EQ(Hints(), 2);
    EXPECT_FALSE(White(At(*watched, {kWide / 2, 500}))) << "the popup is gone";
    const auto design = Logged("design");
    EXPECT_NE(std::find(design.begin(), design.end(), "hint_purchase_ad"), design.end());
    // The tap on the advert's close button cost no life: "3:won:target:mistakes:...".
    const std::string progress = testing_support::StoredProgress(data(), 3);
    EXPECT_TRUE(progress.starts_with("3:0:" + std::to_string(Differences(3).size()) + ":0:"))
        << progress;
}

// Where a point of the level shows once the tutorial has zoomed to 3 on it: brought to the
// middle of its picture's area as far as the pictures reach.
Vec2 OnZoomedPicture(Spot s, bool upper) {
    constexpr float kZoom = 3;
    const Vec2 centre = OnPicture({765.f / 2, 765.f / 1080 * 765 / 2, 0}, upper);
    const Vec2 fromCentre = OnPicture(s, upper) - centre;
    const float width = kScreenWidthUI;
    const Vec2 picture{width, 765.f / 1080 * width};
    const Vec2 area{width, (1000 - game::board_layout::kBarHeight) / 2};
    const Vec2 reach = (picture * kZoom - area) * 0.5f;
    const Vec2 pan{std::clamp(-fromCentre.x * kZoom, -reach.x, reach.x),
                   std::clamp(-fromCentre.y * kZoom, -reach.y, reach.y)};
    return centre + pan + fromCentre * kZoom;
}

// A new player, from a folder the game makes itself and with no flag but the run's: the
// title screen and the tutorial's first step, the app closed; at the next launch the title
// again, level 1's tutorial from its start, played through with taps and a pinch of the
// mouse's right button, back to the library, level 2 from its tile with its banner and, at
// its first wrong tap, the explanation of lives; then the library at the launch after.
TEST_F(GameRun, FirstStepsFromTheTitleScreenThroughBothTutorialsToTheLibrary) {
    playersOwnFolder = true;
    // A content server with nothing on it: the day's daily level is missing at once, as it
    // is on a network without one, and the library opens without its banner.
    std::filesystem::create_directories(dir.path() / "empty");
    contentserver::ContentServer server(dir.path() / "empty");
    const int port = server.Start();
    ASSERT_GT(port, 0);
    contentAddress = "SECONDLOOK_CONTENT_URL=http://127.0.0.1:" + std::to_string(port) + " ";
    const std::vector<Spot> one = Differences(1);
    // The tooltip's confirmation button, over the bottom bar; level 2's tile, in the middle of
    // the library's first row under the header.
    const Vec2 tooltipOk{kScreenWidthUI / 2, 230};
    const float tile = kScreenWidthUI / 3;
    const Vec2 tileTwo{tile * 1.5f, 1000 - game::menu_layout::kHeaderHeight - tile * 0.5f};
    // The mouse's pinch over the lower picture: the right button down, the fingers spreading
    // 8 pixels a frame (the mouse 4 one way, its mirrored finger 4 the other).
    const Vec2 pinchAt = OnPicture({765.f / 2, 765.f / 1080 * 765 / 2, 0}, false);
    const auto spread = [&](int frames) {
        return Pixels(pinchAt + Vec2{4.f * static_cast<float>(frames) / kPixelsPerUnit, 0});
    };

    std::string script;
    const auto at = [&script](int frame, const std::string& event) {
        script += std::to_string(frame) + " " + event + "\n";
    };
    at(15, "screenshot");  // the title, while the configuration comes
    at(70, "screenshot");  // step 1: the rings and the hands on difference 1
    at(72, "tap " + Pixels(OnPicture(one.at(1), true)));
    at(150, "screenshot");  // step 2: the pinching hands on difference 0
    at(152, "mouse down " + spread(0) + " right");
    for (int f = 1; f <= 10; ++f) at(152 + f, "mouse move " + spread(f));
    at(163, "mouse up " + spread(10));
    at(200, "screenshot");  // step 3: zoomed in on difference 0
    at(205, "tap " + Pixels(OnZoomedPicture(one.at(0), true)));
    at(370, "screenshot");  // step 4: the hint tooltip
    at(375, "tap " + Pixels(tooltipOk));
    at(398, "screenshot");  // level 1 handed back, with the tutorial's closing text
    at(400, "key back");
    at(410, "tap " + Pixels(tileTwo));
    at(425, "screenshot");  // level 2's banner
    at(430, "tap " + Pixels(OnPicture(testing_support::FarFromEveryDifference(2), true)));

    // The first launch is left a moment after the tutorial's first find, the app closed.
    shotName = "first-steps-0-closed-midway";
    ASSERT_TRUE(Run("", script.substr(0, script.find("150 ")) + "100 quit\n", 140));
    const std::string midway = PlayerRecord();
    EXPECT_NE(midway.find(R"("hints":5,)"), std::string::npos) << midway;
    EXPECT_NE(midway.find(R"("tutoDone":false)"), std::string::npos) << midway;

    // The next launch teaches it again from its first step, and the player goes on, to the
    // explanation of lives in the last frame.
    shotName = "first-steps-8-life-tutorial";
    ASSERT_TRUE(Run("", script, 472));

    const std::pair<int, const char*> shots[] = {
        {15, "first-steps-1-title"},          {70, "first-steps-2-tap"},
        {150, "first-steps-3-pinch"},         {200, "first-steps-4-zoomed-tap"},
        {370, "first-steps-5-hint-tooltip"},  {398, "first-steps-6-handed-back"},
        {425, "first-steps-7-level-2-banner"}};
    for (const auto& [frame, name] : shots) EXPECT_TRUE(ScreenshotOfFrame(frame, name)) << name;

    // The title's last word is gold, in the middle of the screen.
    const auto title = ScreenshotOfFrame(15, "first-steps-1-title");
    ASSERT_TRUE(title);
    int gold = 0;
    for (float x = 290; x < 520; x += 2)
        for (float y = 540; y < 600; y += 2) {
            const Color c = At(*title, {x, y});
            gold += c.r > 0.9f && c.g > 0.6f && c.g < 0.85f && c.b < 0.35f;
        }
    EXPECT_GT(gold, 100);

    std::vector<std::string> tutorial;
    for (const std::string& name : Logged("design"))
        if (name.rfind("tutorial:", 0) == 0) tutorial.push_back(name.substr(9));
    EXPECT_EQ(tutorial,
              (std::vector<std::string>{"tuto_01_loading", "tuto_02_tapdiff1", "tuto_01_loading",
                                        "tuto_02_tapdiff1", "tuto_03_zoomin", "tuto_04_tapdiff2",
                                        "tuto_05_zoomout", "tuto_06_tooltiphint", "tuto_07_endtuto",
                                        "tuto_08_life"}));
    EXPECT_EQ(Logged("screen"),
              (std::vector<std::string>{"Level_0001", "Level_0001", "Menu", "Level_0002"}));
    const std::string record = PlayerRecord();
    EXPECT_NE(record.find(R"("tutoDone":true)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"("lifeTutoDone":true)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"("1:0:)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"(:1,0")"), std::string::npos) << record;      // its two finds, kept
    EXPECT_NE(record.find(R"("2:0:5:1:)"), std::string::npos) << record;  // a heart lost

    // The next launch opens the library.
    shotName = "first-steps-9-next-launch";
    const auto library = Run("", "", 40);
    ASSERT_TRUE(library);
    EXPECT_EQ(Logged("screen").back(), "Menu");
    EXPECT_EQ(Logged("screen").size(), 5u);
}

// --- the consent, the settings, the credits and quitting --------------------------------
// Pixel places at 540 x 960 of what these runs tap: the library's settings button, the
// switches and buttons of the settings popups, the quit popup's quit button, the consent
// popup's accept button.
constexpr const char* kLibrarySettings = "503 37";
constexpr const char* kBoardSettings = "348 896";
constexpr const char* kLibraryMusic = "134 317";
constexpr const char* kLibrarySound = "269 317";
constexpr const char* kLibraryCredits = "270 536";
constexpr const char* kBoardMusic = "134 270";
constexpr const char* kBoardMenu = "270 677";
constexpr const char* kQuit = "378 605";
constexpr const char* kAccept = "270 672";

// The sound log's lines of one clip kind ("Music/", "Sounds/Button"): "play" or "stop", in
// order, with the game's time; those of the game's ending (at `endsAt`, seconds) are left
// out: the music stops with the game.
struct Sounded {
    double at;
    std::string what;
};
std::vector<Sounded> SoundsOf(const std::filesystem::path& log, std::string_view clip,
                              double endsAt) {
    std::vector<Sounded> out;
    std::istringstream lines(engine::files::ReadText(log).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Sounded s;
        std::string name;
        words >> s.at >> s.what >> name;
        if (name.rfind(clip, 0) == 0 && s.at < endsAt - 0.01) out.push_back(s);
    }
    return out;
}
std::string Sequence(const std::vector<Sounded>& sounds) {
    std::string seq;
    for (const Sounded& s : sounds) seq += (seq.empty() ? "" : " ") + s.what;
    return seq;
}

class PopupsRun : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        if (IsSkipped()) return;
        WritePlayerAtLevelTwenty(data());  // past the tutorial: the game opens on the library
    }
    std::string SoundLogged() const { return "--sound-log '" + soundLog().string() + "'"; }
    std::filesystem::path soundLog() const { return dir.path() / "sounds.txt"; }
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(engine::files::ReadText(data() / "prefs.json").value());
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f &&
               std::abs(a.b - b.b) < 0.08f;
    }
};

TEST_F(PopupsRun, TheConsentTheSdkAsksForIsAcceptedByItsButton) {
    const auto sdk = dir.path() / "sdk.json";
    engine::files::WriteAtomically(sdk, std::string_view(R"({"consent": {"request": true,
                                                          "delay": 0.2}})"));
    const std::string args = "--sdk '" + sdk.string() + "'";
    shotName = "consent-asked";
    const auto asked = Run(args, "", 60);
    ASSERT_TRUE(asked);
    EXPECT_EQ(Logged("consent_request").size(), 1u);
    EXPECT_FALSE(Prefs().contains("gdprconsent"));
    // The accept button's green over the dimmed library.
    EXPECT_TRUE(Near(At(*asked, {281, 300}), Color::FromRgb(0x1E9E5A))) << "no accept button";

    shotName = "consent-accepted";
    const auto accepted = Run(args, std::string("60 tap ") + kAccept + "\n", 90);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(Prefs().value("gdprconsent", 0), 1);
    EXPECT_FALSE(Near(At(*accepted, {281, 300}), Color::FromRgb(0x1E9E5A)));
}

TEST_F(PopupsRun, TheSettingsSwitchMusicAndSoundInTheLibraryAndOnTheBoard) {
    shotName = "settings-library";
    std::string script = std::string("10 tap ") + kLibrarySettings + "\n" +  //
                         "50 tap " + kLibraryMusic + "\n" +                  // music off
                         "70 tap " + kLibraryMusic + "\n" +                  // and on again
                         "90 tap " + kLibrarySound + "\n" +                  // sound off
                         "110 tap " + kLibrarySound + "\n";                  // and on again
    ASSERT_TRUE(Run(SoundLogged(), script, 130));
    EXPECT_EQ(Sequence(SoundsOf(soundLog(), "Music/", 130.0 / 60)), "play stop play");
    // Clicks: music off and on; sound switched off is silent, switched on clicks.
    const auto clicks = SoundsOf(soundLog(), "Sounds/Button", 130.0 / 60);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_LT(clicks[1].at, 80.0 / 60);
    EXPECT_GT(clicks[2].at, 110.0 / 60);

    shotName = "settings-board";
    script = std::string("150 tap ") + kBoardSettings + "\n" +  //
             "190 tap " + kBoardMusic + "\n" + "210 tap " + kBoardMusic + "\n";
    ASSERT_TRUE(Run("--level 20 " + SoundLogged(), script, 230));
    EXPECT_EQ(Sequence(SoundsOf(soundLog(), "Music/", 230.0 / 60)), "play stop play");

    shotName = "settings-board-menu";
    script += std::string("230 tap ") + kBoardMenu + "\n";
    ASSERT_TRUE(Run("--level 20", script, 260));
    const auto screens = Logged("screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "Menu");
}

TEST_F(PopupsRun, TheCreditsPageOpensFromTheSettings) {
    shotName = "credits";
    const std::string script =
        std::string("10 tap ") + kLibrarySettings + "\n" + "50 tap " + kLibraryCredits + "\n";
    const auto shot = Run("", script, 70);
    ASSERT_TRUE(shot);
    // The page's cream over the whole screen under its bar, and its coral close button
    // (beside the cross it carries).
    EXPECT_TRUE(Near(At(*shot, {10, 500}), Color::FromRgb(0xFFF4E4)));
    EXPECT_TRUE(Near(At(*shot, {kScreenWidthUI - 54 - 28, 954}), Color::FromRgb(0xF0435A)));
}

TEST_F(PopupsRun, TheBackKeyAsksBeforeQuittingAndQuitQuits) {
    shotName = "quit-asked";
    const auto asked = Run("", "10 key back\n", 50);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(Near(At(*asked, {394, 370}), Color::FromRgb(0xF0435A))) << "no quit button";

    // Quit ends the game right away, long before its frames run out: the music stops with
    // the game's end, a frame after the tap.
    shotName = "quit-done";
    ASSERT_TRUE(Run(SoundLogged(), std::string("10 key back\n50 tap ") + kQuit + "\n", 100000));
    const auto music = SoundsOf(soundLog(), "Music/", 1e9);
    ASSERT_EQ(Sequence(music), "play stop");
    EXPECT_LT(music.back().at, 55.0 / 60);
    EXPECT_NE(PlayerRecord().find("\"20:0:0:0:0:\""), std::string::npos);
}

}  // namespace
