// Thumbnails and the reader on the workers: locked tiles, built-in names, files in the data
// folder, the download request for a level without one, recycled tiles, frames, and the
// reader's rule of four files. These run under the thread sanitizer too
// (tests/game/library/run-thread-checks).
#include <cmath>

#include "tests/game/library/LibraryFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace library_test {
namespace {

// Most tests here follow one path: files and a player record are put in place, Open builds the
// library, and frames run until the picture appears or the job queue has drained. Only then do
// they read the tiles, the manager's queues and its sets of loaded and failed ids, because a job
// not yet run looks just like one that was dropped. The two tests at the end do without the
// library: they start a job themselves and poll Update until the worker's results may be read.
constexpr engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

class ThumbnailTest : public LibraryTest {
public:
    bool Idle() { return !thumbs().jobsRunning; }
    // A missing tile or a picture without a colour yet counts as false, so RunUntil can poll this
    // from the first frame.
    bool Shows(int id, engine::Color colour) {
        const LevelBlock* tile = TileOf(id);
        const auto shown = tile ? PictureColour(*tile) : std::nullopt;
        return shown && Near(*shown, colour);
    }
    // Compares the texture object itself and asks for full opacity, so a picture still fading in
    // does not pass as the placeholder.
    bool ShowsPlaceholder(int id) {
        const LevelBlock* tile = TileOf(id);
        return tile && tile->levelImg->texture == thumbs().lockTexture &&
               tile->levelImg->color.a == 1;
    }
};

TEST_F(ThumbnailTest, ALockedTileShowsThePlaceholderInTheNormalFrameAndQueuesNoJob) {
    Player(20, std::vector<int>{20});
    Open();
    // With no texture loaded, ShowsPlaceholder would compare null with null and pass on blank
    // tiles.
    ASSERT_TRUE(thumbs().lockTexture);
    for (LevelBlock* tile : Tiles()) {
        if (tile->id <= 20) continue;
        EXPECT_TRUE(ShowsPlaceholder(tile->id)) << tile->id;
        EXPECT_EQ(tile->maskImg->sprite, thumbs().normalSprite) << tile->id;
    }
    // Looked at before any waiting, while jobs are still queued; the download queue and the loaded
    // pictures are checked once the queue has drained.
    for (const auto& job : thumbs().jobsQueue) EXPECT_LE(job.id, 20);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    for (int id : downloads().cacheQueue.ids) EXPECT_LE(id, 20);
    for (const auto& [id, texture] : thumbs().loadedThumbs) EXPECT_LE(id, 20);
}

TEST_F(ThumbnailTest, BuiltInThumbnailsAreNamedWithAtLeastTwoDigitsAndFadeIn) {
    const struct {
        int id;
        const char* name;
        engine::Color colour;
    } cases[] = {{5, "05", kRed}, {12, "12", kBlue}, {112, "112", kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BuiltInThumbnail(c.name, c.colour);
        Player(120, std::vector<int>{c.id, c.id + 1});
        Open();
        thumbs().framesWithoutFade = 0;  // every picture in after its tile asked: late
        ASSERT_NE(TileOf(c.id), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Shows(c.id, c.colour); }));
        const engine::RawImage& picture = *TileOf(c.id)->levelImg;
        EXPECT_EQ(picture.texture, thumbs().loadedThumbs.at(c.id));
        EXPECT_LT(picture.color.a, 0.2f);  // the fade's first step
        engine().RunFrames(10);
        EXPECT_GT(picture.color.a, 0.3f);
        EXPECT_LT(picture.color.a, 1);
        engine().RunFrames(15);
        EXPECT_EQ(picture.color.a, 1);
        EXPECT_FALSE(Requested(c.id));
    }
}

TEST_F(ThumbnailTest, AMissingThumbnailAsksForOneDownloadAndComesFromDiskOnceComplete) {
    Player(30, Range(21, 30));
    Open();
    const float start = y();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(ShowsPlaceholder(23));
    EXPECT_EQ(TileOf(23)->maskImg->sprite, thumbs().normalSprite);
    EXPECT_TRUE(Requested(23));
    EXPECT_TRUE(thumbs().failedJobs.contains(23));

    // Scrolled away and back: no second request.
    ScrollTo(start + 2000);
    ScrollTo(start);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(ShowsPlaceholder(23));
    EXPECT_TRUE(Requested(23));

    // The download completes: the next time the tile shows it, it is read from disk.
    DownloadedLevel(23, kRed);
    thumbs().FixFailedJob(23);
    thumbs().framesWithoutFade = 0;
    EXPECT_FALSE(thumbs().failedJobs.contains(23));
    ScrollTo(start + 2000);
    ScrollTo(start);
    ASSERT_TRUE(RunUntil([&] { return Shows(23, kRed); }));
    EXPECT_LT(TileOf(23)->levelImg->color.a, 0.2f);
    EXPECT_TRUE(Requested(23));
}

TEST_F(ThumbnailTest, AThumbnailIsShownOnlyWhenAllFourFilesOfItsLevelAreThere) {
    Player(30, Range(21, 30));
    DownloadedLevel(22, kBlue);
    // The third argument names the file left out: 24 lacks its png and 26 its json, though both
    // have a thumbnail.
    DownloadedLevel(24, kRed, "png");
    DownloadedLevel(26, kRed, "json");
    Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(Shows(22, kBlue));
    for (int id : {24, 26}) {
        EXPECT_TRUE(ShowsPlaceholder(id)) << id;
        EXPECT_TRUE(Requested(id)) << id;
    }
    EXPECT_FALSE(Requested(22));
}

TEST_F(ThumbnailTest, ATileRecycledBeforeItsJobRunsDropsTheJob) {
    for (int id = 1; id <= 21; ++id) BuiltInThumbnail(game::BuiltInName(id), kRed);
    Player(200, Range(1, 200));
    Open();
    ASSERT_FALSE(thumbs().jobsQueue.empty());
    ASSERT_TRUE(thumbs().loadedThumbs.empty());  // the jobs of a frame start at the next
    ScrollTo(7 * menu().widthBlock);             // every tile now shows another level
    EXPECT_EQ(Ids().front(), 22);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    for (int id = 1; id <= 21; ++id) {
        EXPECT_FALSE(thumbs().loadedThumbs.contains(id)) << id;
        EXPECT_FALSE(thumbs().failedJobs.contains(id)) << id;
        EXPECT_FALSE(Requested(id)) << id;
    }
    for (LevelBlock* tile : Tiles()) EXPECT_TRUE(ShowsPlaceholder(tile->id)) << tile->id;
}

// A picture in within framesWithoutFade frames of its tile's asking shows whole at once;
// a later one fades in (above).
TEST_F(ThumbnailTest, APictureInSoonAfterItsTileAskedShowsWithoutAFade) {
    BuiltInThumbnail("05", kRed);
    Player(20, std::vector<int>{5, 6});
    Open();
    thumbs().framesWithoutFade = 1000;  // however long the workers take here
    ASSERT_TRUE(RunUntil([&] { return Shows(5, kRed); }));
    EXPECT_EQ(TileOf(5)->levelImg->texture, thumbs().loadedThumbs.at(5));
    EXPECT_EQ(TileOf(5)->levelImg->color.a, 1);
}

// The tiles a screen opens with get their pictures together, decoded at the size shown.
TEST_F(ThumbnailTest, TheTilesOnScreenGetTheirPicturesTogetherAtTheSizeShown) {
    for (int id = 1; id <= 20; ++id)  // as large as the real ones
        WritePicture(assets.path() / "Thumbs_256" / (game::BuiltInName(id) + ".png"), kRed, 256);
    Player(20, Range(1, 20));
    Open();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    std::vector<LevelBlock*> unlocked;
    for (LevelBlock* tile : Tiles())
        if (tile->id <= 20) unlocked.push_back(tile);
    for (LevelBlock* tile : unlocked) {
        ASSERT_TRUE(thumbs().loadedThumbs.contains(tile->id)) << tile->id;
        const auto& picture = thumbs().loadedThumbs.at(tile->id);
        EXPECT_EQ(tile->levelImg->texture, picture);
        const engine::Rect shown = tile->levelImg->gameObject().rect.CanvasBounds();
        const float pixels = static_cast<float>(engine().screenSize().y) / 1000.f;
        EXPECT_EQ(picture->width(), static_cast<int>(std::ceil(shown.width * pixels)));
        EXPECT_EQ(picture->height(), static_cast<int>(std::ceil(shown.height * pixels)));
        EXPECT_LT(picture->width(), 256);
    }
    // One batch: every tile is at the same point of its fade.
    ASSERT_GT(unlocked.size(), 6u);
    const float alpha = unlocked.front()->levelImg->color.a;
    for (LevelBlock* tile : unlocked) EXPECT_EQ(tile->levelImg->color.a, alpha) << tile->id;
}

TEST_F(ThumbnailTest, LeavingTheLibraryDropsEveryPendingJob) {
    Player(200, Range(1, 200));
    Open();
    ASSERT_GT(thumbs().jobsQueue.size(), 1u);
    // As the library leaves for it, with the level the first screen goes on to: once the
    // remote configuration is in (a moment of the clock, which a loaded machine lets pass
    // within the frames below) it opens the board, which plays the current level.
    game::StaticData::currentLevel = game::StaticData::unfinishedLevelData.at(1);
    engine().LoadScene("FirstOpen");
    engine().RunFrame();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(thumbs().jobsQueue.empty());
    EXPECT_TRUE(game::ThumbnailManager::instance->gameObject().keptAcrossScenes());
}

TEST_F(ThumbnailTest, TheTilesOfANewFilterGetTheirPicturesToo) {
    for (int id = 1; id <= 20; ++id) BuiltInThumbnail(game::BuiltInName(id), kRed);
    Player(30, Range(21, 30));
    Open();
    menu().ShowSolved();  // while the library's first jobs are still pending
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(Ids(), Range(1, 20));
    for (int id = 1; id <= 20; ++id) EXPECT_TRUE(Shows(id, kRed)) << id;
}

TEST_F(ThumbnailTest, EachKindOfLevelHasItsFrame) {
    std::vector<std::string> levels = FreshLevels(Range(21, 40));
    // This record and the next differ, apart from the id, only in the third field, 0 against 3,
    // and that decides between specialSprite and specialSpriteDone. The list starts at level 21,
    // hence the index.
    levels[25 - 21] = "25:0:0:0:1:";  // a bonus level never opened
    levels[35 - 21] = "35:0:3:0:1:";  // one opened before
    Player(40, levels);
    Open();
    EXPECT_EQ(TileOf(25)->maskImg->sprite, thumbs().specialSprite);
    const struct {
        int id;
        // A pointer to member, since the sprites belong to a manager that the loop reaches through
        // thumbs().
        std::shared_ptr<engine::Sprite> game::ThumbnailManager::*frame;
    } cases[] = {
        {7, &game::ThumbnailManager::wonLevel},
        {21, &game::ThumbnailManager::normalSprite},
        {25, &game::ThumbnailManager::specialSprite},
        {35, &game::ThumbnailManager::specialSpriteDone},
        {50, &game::ThumbnailManager::normalSprite},  // locked
    };
    // One tile is given each id in turn, so the levels need not be on screen.
    LevelBlock& tile = *Tiles().front();
    for (const auto& c : cases) {
        tile.id = c.id;
        thumbs().GetSprite(tile);
        EXPECT_EQ(tile.maskImg->sprite, thumbs().*c.frame) << c.id;
        // Rules out a match between two sprites that are both null.
        EXPECT_TRUE(tile.maskImg->sprite) << c.id;
    }
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
}

// --- the reader ------------------------------------------------------------------------------

TEST(ThumbnailReaderTest, ReadsTheThumbnailOnlyWhenTheLevelHasAllFourFiles) {
    for (const char* missing : {"", "json", "jpg", "png", "thumb"}) {
        SCOPED_TRACE(missing);
        testing_support::HeadlessEngine headless;
        const auto dir = headless.dataDir.path();
        const std::map<std::string, std::filesystem::path> files = {
            {"json", dir / "jsons" / "142.json"},
            {"jpg", dir / "jpgs" / "142.jpg"},
            {"png", dir / "pngs" / "142.png"},
            {"thumb", dir / "thumbs" / "142.jpg"}};
        for (const auto& [kind, path] : files) {
            if (kind == missing) continue;
            std::filesystem::create_directories(path.parent_path());
            engine::files::WriteAtomically(path, std::string_view(kind));
        }
        const std::optional<engine::Bytes> read =
            game::ThumbnailManager::ReadFromDataFolder(dir, 142);
        if (*missing) {
            EXPECT_FALSE(read);
        } else {
            ASSERT_TRUE(read);
            EXPECT_EQ(std::string(read->begin(), read->end()), "thumb");
        }
    }
}

}  // namespace
}  // namespace library_test
