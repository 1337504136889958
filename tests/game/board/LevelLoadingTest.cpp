#include "engine/io/Files.h"
#include "game/level/DownloadManager.h"
#include "game/library/MenuManager.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using game::LevelLoader;

TEST(LevelLoaderNames, BuiltInNamesHaveTwoDigitsBelowTen) {
    EXPECT_EQ(LevelLoader::BuiltInName(5), "05");
    EXPECT_EQ(LevelLoader::BuiltInName(12), "12");
    EXPECT_EQ(LevelLoader::BuiltInName(100), "100");
}

// A file that parses but cannot be played is refused as if it were missing.
TEST(LevelLoaderFiles, DifferenceFilesThatCannotBePlayedAreRefused) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "not json"},
        {"not an object", "[]"},
        {"no data", R"({"id": 3})"},
        {"data not a list", R"({"data": {}})"},
        {"no differences", R"({"id": 3, "data": []})"},
        {"an entry not an object", R"({"data": [5]})"},
        {"no radius", R"({"data": [{"x": 1, "y": 2}]})"},
        {"a coordinate as text", R"({"data": [{"x": "1", "y": 2, "r": 3}]})"},
        {"left of the picture", R"({"data": [{"x": -0.5, "y": 2, "r": 3}]})"},
        {"right of the picture", R"({"data": [{"x": 765.5, "y": 2, "r": 3}]})"},
        {"above the picture", R"({"data": [{"x": 1, "y": -1, "r": 3}]})"},
        {"below the picture", R"({"data": [{"x": 1, "y": 542, "r": 3}]})"},
        {"far beyond any picture", R"({"data": [{"x": 1e300, "y": 2, "r": 3}]})"},
        {"a radius of 0", R"({"data": [{"x": 1, "y": 2, "r": 0}]})"},
        {"a negative radius", R"({"data": [{"x": 1, "y": 2, "r": -4}]})"},
        {"a radius too large for a float", R"({"data": [{"x": 1, "y": 2, "r": 1e39}]})"},
        {"a radius wider than the picture", R"({"data": [{"x": 1, "y": 2, "r": 1081}]})"},
        {"one bad entry among good ones",
         R"({"data": [{"x": 1, "y": 2, "r": 3}, {"x": 1, "y": 2, "r": 0}]})"},
    };
    for (const Case& c : cases) EXPECT_FALSE(LevelLoader::ReadDifferenceFile(c.text)) << c.name;

    std::string many = R"({"data": [)";
    for (int i = 0; i <= LevelLoader::kMostDifferences; ++i)
        many += std::string(i ? "," : "") + R"({"x": 1, "y": 2, "r": 3})";
    EXPECT_FALSE(LevelLoader::ReadDifferenceFile(many + "]}")) << "more differences than shown";
}

TEST(LevelLoaderFiles, PlayableFilesAreReadWithTheirCornersAndUnknownKeysIgnored) {
    auto file = LevelLoader::ReadDifferenceFile(
        R"({"data": [{"x": 0, "y": 0, "r": 0.5, "z": 0}, {"x": 765, "y": 541.875, "r": 1080}]})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->id, 0);
    ASSERT_EQ(file->data.size(), 2u);
    EXPECT_EQ(file->data[1].x, 765);
    EXPECT_EQ(file->data[1].y, 541.875f);
    for (const char* id : {R"("7")", "7.5", "4294967296", "-2147483649"})
        EXPECT_EQ(LevelLoader::ReadDifferenceFile(R"({"id": )" + std::string(id) +
                                                  R"(, "data": [{"x": 1, "y": 2, "r": 3}]})")
                      ->id,
                  0)
            << "an id that is no 32-bit integer counts as none: " << id;
}

TEST(LevelLoaderFiles, EveryBuiltInDifferenceFileCanBePlayed) {
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SECONDLOOK_ASSETS_DIR) + "/Levels/json")) {
        const auto text = engine::files::ReadText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_TRUE(LevelLoader::ReadDifferenceFile(*text)) << entry.path();
        ++read;
    }
    EXPECT_GT(read, 0) << "no built-in levels found";
}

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
    std::filesystem::copy(data.path() / "jpgs/21.jpg", assets.path() / "Levels/jpg/21.jpg");
    std::filesystem::copy(data.path() / "pngs/21.png", assets.path() / "Levels/png/21.png");
    std::ofstream(assets.path() / "Levels/json/21.json")
        << R"({"data": [{"x": 1, "y": 2, "r": 30}]})";
    ASSERT_TRUE(Open(21));
    EXPECT_EQ(board().differenceCount, 1);
}

TEST(LevelLoaderFiles, ADifferenceFilePaddedWithJunkIsRefused) {
    const std::string real = R"({"id": 3, "data": [{"x": 100, "y": 100, "r": 40}])";
    ASSERT_TRUE(LevelLoader::ReadDifferenceFile(real + "}"));
    const std::string padded =
        real + R"(, "pad": ")" + std::string(LevelLoader::kMostDifferenceFileBytes, ' ') + R"("})";
    EXPECT_FALSE(LevelLoader::ReadDifferenceFile(padded));
}

TEST_F(BoardTest, MissingFilesGoBackToTheLibraryWithoutSaving) {
    struct Case {
        const char* what;
        bool json, photo, overlay;
        const char* text;
    };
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
    EXPECT_FLOAT_EQ(d[2].images[1]->material.at("_BoundWidth"), 10.f);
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
    Open(21, {540, 1170});  // a tall phone: the width fits
    EXPECT_FLOAT_EQ(board().sizeImage.x, board().screenSizeUI.x);
    EXPECT_LT(board().sizeImage.y, board().topScreenRect->rect.size().y);
}

TEST_F(BoardTest, FoundsAreRestoredUpToTheNumberOfDifferences) {
    WriteLevel(21, kFiveDifferences);
    prepare = [](game::Level& l) { l.founds = {4, 9, 0, 1, 2, 3, 1}; };
    Open(21);
    EXPECT_EQ(board().differenceFound, 4);  // 9 names no difference; only five entries looked at
    EXPECT_TRUE(board().differences[4].found);
    EXPECT_TRUE(board().differences[0].found);
    EXPECT_FALSE(board().differences[3].found);
    EXPECT_TRUE(board().differences[4].images[0]->enabled());
}

}  // namespace
}  // namespace board_test
