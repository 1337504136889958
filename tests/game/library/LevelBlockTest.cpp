// What a tap on a tile does, rule by rule; the bonus level's advert; the replay popup.
#include <cmath>

#include "engine/io/Preferences.h"
#include "game/kit/PopupAnimator.h"
#include "game/library/RetryLevelBtn.h"
#include "tests/game/library/LibraryFixture.h"
#include "tests/support/SampleContent.h"
#include "tools/content-server/ContentServer.h"

namespace library_test {
namespace {

using Showing = platform::desktop::DesktopSdk::Showing;

class LevelBlockTest : public LibraryTest {
public:
    // Levels 1 to 30 unlocked: 1 to 14 solved, 15 to 30 unfinished (25 a bonus level never
    // opened, unless `bonus` says otherwise). Levels 21 to 30 were downloaded, all but
    // kStillDownloading.
    static constexpr int kStillDownloading = 28;
    void Library(std::string bonus = FreshLevel(25)) {
        std::vector<std::string> levels;
        for (int id = 15; id <= 30; ++id) levels.push_back(id == 25 ? bonus : FreshLevel(id));
        for (int id = 21; id <= 30; ++id)
            if (id != kStillDownloading) DownloadedLevel(id, {0.5f, 0.5f, 0.5f, 1});
        Player(30, levels);
        Open();
    }
    // A tile of the grid, made to show `id`, tapped.
    void TapTileShowing(int id) {
        LevelBlock& tile = *Tiles().front();
        tile.id = id;
        tile.LoadLevel();
    }
    static std::string Text(std::string_view entry) { return engine::Localization::Get(entry); }
};

TEST_F(LevelBlockTest, TheFirstRuleThatAppliesDecidesWhatATapDoes) {
    const struct {
        const char* what;
        int id;
        int maxLevel;
        std::string bonus;
        std::string toast;  // a text entry, or the fixed text; or
        int replay;         // the level offered for a replay; or
        int opened;         // the level opened
    } cases[] = {
        {"locked, and not on the server either", 31, 29, FreshLevel(25), "play_more", 0, 0},
        {"unlocked but not on the server", 30, 29, FreshLevel(25),
         std::string(LevelBlock::kNotAvailableYet), 0, 0},
        {"solved", 7, 100, FreshLevel(25), "", 7, 0},
        {"a bonus level without an advert", 25, 100, FreshLevel(25), "rewarded_not_available", 0,
         0},
        {"a bonus level opened before", 25, 100, "25:0:5:0:1:", "", 0, 25},
        {"unfinished", 15, 100, FreshLevel(25), "", 0, 15},
        {"unfinished, its files on their way", kStillDownloading, 100, FreshLevel(25),
         "downloading", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Library(c.bonus);
        game::StaticData::maxLevel = c.maxLevel;
        audio.Clear();
        TapTileShowing(c.id);
        EXPECT_EQ(menu().showingError, !c.toast.empty());
        if (!c.toast.empty()) {
            const bool fixed = c.toast == LevelBlock::kNotAvailableYet;
            EXPECT_EQ(menu().errorTxt->text, fixed ? c.toast : Text(c.toast));
        }
        EXPECT_EQ(menu().retryLevelBtn->gameObject().activeSelf(), c.replay != 0);
        if (c.replay) {
            EXPECT_EQ(menu().retryLevelBtn->retryId, c.replay);
        }
        EXPECT_EQ(sdk().CountCalls("ShowRewarded"), 0);
        // Only a level whose files are missing is asked of the download queue.
        EXPECT_EQ(Requested(c.id), c.toast == "downloading");
        engine().RunFrame();
        EXPECT_EQ(engine().activeScene(), c.opened ? "Board" : "Menu");
        if (c.opened) {
            EXPECT_EQ(game::StaticData::currentLevel,
                      game::StaticData::unfinishedLevelData.at(c.opened));
            EXPECT_EQ(Sounds().front(), "Sounds/Button");
        }
    }
}

TEST_F(LevelBlockTest, ABonusLevelOpensOnlyAfterItsAdvertWasWatchedToTheEnd) {
    sdkConfig = R"({"rewarded": {"count": 2, "preload": 1, "loadDelay": 0}})";
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        Fresh();
        Library();
        ASSERT_TRUE(RunUntil([] { return game::SkelvaneManager::RewardedAvailable(); }, 10));
        TapTileShowing(25);
        ASSERT_EQ(sdk().showing(), Showing::Rewarded);
        // The advert pays for the level tapped, whatever the tile shows by its end.
        Tiles().front()->id = 26;
        if (watched)
            sdk().WatchToEnd();
        else
            sdk().LeaveEarly();
        RunUntil([&] { return engine().activeScene() == "Board" || menu().showingError; }, 10);
        if (watched) {
            EXPECT_EQ(engine().activeScene(), "Board");
            EXPECT_EQ(game::StaticData::currentLevel->id, 25);
        } else {
            EXPECT_EQ(engine().activeScene(), "Menu");
            EXPECT_EQ(menu().errorTxt->text, Text("rewarded_finish"));
        }
    }
}

TEST_F(LevelBlockTest, AReplayMakesTheLevelUnfinishedWithNothingFoundAndOpensIt) {
    Library();
    audio.Clear();
    TapTileShowing(7);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sounds/Popup"});
    engine().RunFrames(31);
    game::RetryLevelBtn& popup = *menu().retryLevelBtn;
    EXPECT_TRUE(menu().popupCanvas->enabled());
    EXPECT_EQ(popup.levelAlreadyCompleted->text, Text("already_complete_title"));
    EXPECT_EQ(popup.doyouWish->text, Text("already_complete_desc"));
    EXPECT_EQ(popup.cancel->text, Text("cancel"));
    EXPECT_EQ(popup.restart->text, Text("restart"));

    // Cancel closes it; the next solved tile opens it again; restart replays.
    const auto tap = [&](std::string_view button) {
        const Vec2 at =
            popup.gameObject().Find("Panel")->Find(button)->rect.CanvasBounds().Center();
        Down(at);
        engine().RunFrame();
        Up(at);
        engine().RunFrame();
    };
    tap("Cancel");
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(menu().popupCanvas->enabled());
    TapTileShowing(7);
    engine().RunFrames(31);
    tap("Restart");
    EXPECT_EQ(engine().activeScene(), "Board");
    const game::Level& level = *game::StaticData::currentLevel;
    EXPECT_EQ(&level, game::StaticData::unfinishedLevelData.at(7).get());
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.countWon, 1);
    EXPECT_FALSE(level.isSpecial);
    EXPECT_TRUE(level.founds.empty());
    EXPECT_EQ(game::StaticData::unfinishedLevelProgress.at(7), 0);
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"7:1:"), std::string::npos);

    // The next visit lists it among the unsolved levels.
    Close();
    Open();
    menu().ShowUnsolved();
    EXPECT_EQ(Ids().front(), 7);
    EXPECT_EQ(Ids()[1], 15);
}

TEST_F(LevelBlockTest, ATapOnATileOpensItsLevelAndADragAcrossTilesOpensNothing) {
    Library();
    const float before = y();
    LevelBlock* tile = TileOf(17);
    ASSERT_NE(tile, nullptr);
    Drag(CentreOf(*tile), {0, 300}, 8);
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Menu");
    EXPECT_GT(y(), before + 250);

    tile = TileOf(21);
    ASSERT_NE(tile, nullptr);
    const Vec2 at = CentreOf(*tile);
    Down(at);
    engine().RunFrame();
    Up(at);
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_EQ(game::StaticData::currentLevel->id, 21);
}

// The marks, with the real download queue fetching from the content server on loopback: a
// lock on each locked level; on each level whose files are on their way a ring that fills a
// quarter per file in; when the last one is in, the ring goes, the thumbnail fades in without
// a scroll, and a tap opens the level.
TEST_F(LevelBlockTest, TilesShowLocksAndDownloadsAndTheThumbnailFadesInWhenItArrives) {
    testing_support::SampleContent content(SECONDLOOK_ASSETS_DIR);
    content.AddLevels(21, 22);
    content.SetMaxLevel("100");
    contentserver::ContentServer server(content.root());
    const int port = server.Start();
    ASSERT_GT(port, 0);
    Player(22, Range(20, 22));  // the grid opens with 21 on screen
    game::StaticData::SetBaseAddress("http://127.0.0.1:" + std::to_string(port));
    Open();
    const auto shown = [&](LevelBlock* tile, engine::Handle<engine::GameObject> LevelBlock::*mark) {
        return (tile->*mark)->activeSelf();
    };
    ASSERT_TRUE(RunUntil([&] { return downloads().IsDownloading(22); }));
    engine().RunFrame();  // the tiles look at the queue once a frame
    for (LevelBlock* tile : Tiles()) {
        SCOPED_TRACE(tile->id);
        EXPECT_EQ(shown(tile, &LevelBlock::lockMark), tile->id > 22);
        EXPECT_EQ(shown(tile, &LevelBlock::downloadMark), tile->id == 21 || tile->id == 22);
    }

    LevelBlock& tile = *TileOf(21);
    std::vector<float> fills;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!shown(&tile, &LevelBlock::downloadMark)) return true;
            if (fills.empty() || fills.back() != tile.downloadFill->fillAmount)
                fills.push_back(tile.downloadFill->fillAmount);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return false;
        },
        3000));
    // A quarter a file; the four come together on loopback, so the ring may go in one step.
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), 0);
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GT(fills[i], fills[i - 1]);
        EXPECT_EQ(fills[i] * 4, std::round(fills[i] * 4));
        EXPECT_LT(fills[i], 1);
    }
    EXPECT_TRUE(shown(TileOf(22), &LevelBlock::downloadMark));

    ASSERT_TRUE(RunUntil([&] { return thumbs().loadedThumbs.contains(21); }));
    ASSERT_EQ(tile.levelImg->texture, thumbs().loadedThumbs.at(21));
    EXPECT_LT(tile.levelImg->color.a, 0.5f);  // fading in
    engine().RunFrames(25);
    EXPECT_EQ(tile.levelImg->color.a, 1);

    Down(CentreOf(tile));
    engine().RunFrame();
    Up(CentreOf(tile));
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Board");
    EXPECT_EQ(game::StaticData::currentLevel->id, 21);
}

}  // namespace
}  // namespace library_test
