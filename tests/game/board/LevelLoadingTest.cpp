#include <cmath>

#include "engine/io/Files.h"
#include "game/level/DownloadManager.h"
#include "game/library/MenuManager.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using game::LevelLoader;

// A file that parses but cannot be played is refused as if it were missing.
TEST_F(BoardTest, ADownloadedLevelLoadsFromTheDataFolder) {
    WriteLevel(21, kFiveDifferences);
    ASSERT_TRUE(Open(21));
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_EQ(board().differenceCount, 5);
    EXPECT_EQ(level().target, 5);
    EXPECT_EQ(level().trackingId, 42);
    EXPECT_EQ(board().diffUI.size(), 5u);
    auto* loader = board().levelLoader.get();
    ASSERT_TRUE(loader->topImage->texture);
    EXPECT_EQ(loader->topImage->texture->width(), 1080);
    EXPECT_EQ(loader->bottomImage->texture->width(), 1080);
}

TEST_F(BoardTest, ABuiltInDifferenceFileWinsOverTheDataFolder) {
    // Level 21 as a built-in resource (named "21"), and a different one downloaded.
    WriteLevel(21, kFiveDifferences);
    for (const char* kind : {"json", "jpg", "png"})
        std::filesystem::create_directories(assets.path() / "Levels" / kind);
    // The pictures are the same in both places, so the difference file is what tells them apart:
    // five entries in the data folder, one here.
    std::filesystem::copy(data.path() / "jpgs/21.jpg", assets.path() / "Levels/jpg/21.jpg");
    std::filesystem::copy(data.path() / "pngs/21.png", assets.path() / "Levels/png/21.png");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Open reads it.
    std::ofstream(assets.path() / "Levels/json/21.json")
        << R"({"data": [{"x": 1, "y": 2, "r": 30}]})";
    ASSERT_TRUE(Open(21));
    EXPECT_EQ(board().differenceCount, 1);
}

TEST_F(BoardTest, MissingFilesGoBackToTheLibraryWithoutSaving) {
    struct Case {
        const char* what;
        bool json, photo, overlay;
        const char* text;
    };
    // A null text stands for the playable five differences, so in those cases a picture alone is
    // at fault. The last three have both pictures, and their text alone is refused; x = 900 lies
    // beyond the width of 765.
    const Case cases[] = {
        {"no difference file", false, true, true, ""},
        {"no overlay", true, true, false, nullptr},
        {"no photograph", true, false, true, nullptr},
        {"unreadable difference file", true, true, true, R"({"data": [{"x": 1}]})"},
        {"difference file without differences", true, true, true, R"({"data": []})"},
        {"a difference off the picture", true, true, true,
         R"({"data": [{"x": 900, "y": 20, "r": 30}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        WriteLevel(22, c.json ? (c.text ? c.text : kFiveDifferences) : "", c.photo, c.overlay);
        Open(22);
        engine().RunFrame();
        EXPECT_EQ(engine().activeScene(), "Menu");
        // The attempt was not counted and the target was not set: the board gives up before it
        // touches the player's data. The level's entry itself remains, as at() would throw without
        // it.
        EXPECT_EQ(game::StaticData::playerData->levelPlayed, 0);
        EXPECT_EQ(game::StaticData::unfinishedLevelData.at(22)->target, 0);
    }
}

// Kept, a damaged file would send the player back to the library at every tap, for good.
TEST_F(BoardTest, ADamagedStoredLevelIsFetchedAgainAndThePlayerIsToldItIsOnItsWay) {
    WriteLevel(22, kFiveDifferences);
    const std::filesystem::path photo = data.path() / "jpgs/22.jpg";
    std::string cut = engine::files::ReadText(photo).value();
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(engine::files::WriteAtomically(photo, cut));
    Open(22);
    engine().RunFrames(2);
    EXPECT_EQ(engine().activeScene(), "Menu");
    EXPECT_FALSE(std::filesystem::exists(photo));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "jsons/22.json"));
    ASSERT_TRUE(game::DownloadManager::instance);
    EXPECT_TRUE(game::DownloadManager::instance->IsDownloading(22));
    EXPECT_EQ(game::DownloadManager::instance->FilesArrived(22), 0);
    ASSERT_TRUE(game::MenuManager::instance);
    EXPECT_EQ(game::MenuManager::instance->errorTxt->text,
              engine::Localization::Get("level_damaged"));
}

TEST_F(BoardTest, ABuiltInLevelWithoutItsOverlayGoesBackToTheLibrary) {
    // The source is chosen once for the whole level. With a built-in difference file present, the
    // overlay in the data folder does not fill the gap.
    WriteLevel(22, kFiveDifferences);  // complete in the data folder, but the built-in wins
    for (const char* kind : {"json", "jpg"})
        std::filesystem::create_directories(assets.path() / "Levels" / kind);
    std::filesystem::copy(data.path() / "jpgs/22.jpg", assets.path() / "Levels/jpg/22.jpg");
    std::ofstream(assets.path() / "Levels/json/22.json") << kFiveDifferences;
    Open(22);
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Menu");
}

TEST_F(BoardTest, RadiusAndRingThicknessFollowTheFile) {
    WriteLevel(21, kFiveDifferences);
    Open(21);
    const auto& d = board().differences;
    EXPECT_FLOAT_EQ(d[3].radius, 2.2f);  // r = 10 is under 1 percent: raised
    EXPECT_FLOAT_EQ(d[3].mat.at("_BoundWidth"), 50 / 2.2f);
    EXPECT_FLOAT_EQ(d[2].radius, 5.f);  // r = 54
    EXPECT_FLOAT_EQ(d[2].mat.at("_BoundWidth"), 10.f);
    EXPECT_FLOAT_EQ(d[2].images[1]->material->at("_BoundWidth"), 10.f);
    EXPECT_FALSE(d[2].images[0]->enabled());  // hidden until found
    // x = 382.5, y = 270.9375 is the picture's centre.
    EXPECT_FLOAT_EQ(d[2].percentPos.x, 0.5f);
    EXPECT_NEAR(d[2].percentPos.y, 0.5f, 1e-6);
    EXPECT_NEAR(d[2].rects[0]->rect.anchorMin.y, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(d[2].circleRects[0]->rect.size().x, 5 * 15);
}

TEST_F(BoardTest, PicturesFillTheAreaHeightOnWideScreensAndTheWidthOnNarrowOnes) {
    WriteLevel(21, kFiveDifferences);
    Open(21, {1200, 1000});  // wide: the height fits
    const float h = board().topScreenRect->rect.size().y;
    // On whole pixels: within a pixel (one UI unit on this screen) of the picture's aspect.
    EXPECT_FLOAT_EQ(board().sizeImage.y, h);
    EXPECT_NEAR(board().sizeImage.x, 1080.f / 765.f * h, 1);
    // The pictures meet in the middle of the play area, either side of the divider.
    const auto top = board().topImageRect->rect.CanvasBounds();
    const auto bottom = board().bottomImageRect->rect.CanvasBounds();
    EXPECT_NEAR(top.y, bottom.y + bottom.height + 4, 1e-3);

    Fresh();
    WriteLevel(21, kFiveDifferences);
    Open(21, {540, 1170});  // a tall phone: the width fits, the sides on the screen's
    EXPECT_NEAR(board().sizeImage.x * 1170 / 1000, 540, 1e-3);
    EXPECT_LT(board().sizeImage.y, board().topScreenRect->rect.size().y);
}

TEST_F(BoardTest, FoundsAreRestoredUpToTheNumberOfDifferences) {
    WriteLevel(21, kFiveDifferences);
    // With five differences, the entries 4, 9, 0, 1 and 2 are read and 9 is skipped, leaving four
    // finds. The 3 comes sixth, so that difference stays hidden.
    prepare = [](game::Level& l) { l.founds = {4, 9, 0, 1, 2, 3, 1}; };
    Open(21);
    EXPECT_EQ(board().differenceFound, 4);  // 9 names no difference; only five entries looked at
    EXPECT_TRUE(board().differences[4].found);
    EXPECT_TRUE(board().differences[0].found);
    EXPECT_FALSE(board().differences[3].found);
    // A restored find shows its image at once, without a tap.
    EXPECT_TRUE(board().differences[4].images[0]->enabled());
}

}  // namespace
}  // namespace board_test
