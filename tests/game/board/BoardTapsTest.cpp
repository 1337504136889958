/*
 * Checks what a tap does to the board: whether it finds a difference, costs a life, ends the
 * attempt or wins the level, and what is then logged, unlocked and saved. A test writes its level
 * file, sets the prepare hook if the level's state must differ, and then opens the board, because
 * both have to be in place when the level loads. Taps go straight into TapAtPos, so these rules
 * are tested apart from touch timing. The tap's direct results are read at once, while the
 * warning, the saved string and the star's flight are read after frames have run.
 */
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/level/DownloadManager.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

// A screen 500 x 1000 pixels: 500 UI units wide, so the pictures are exactly 500 wide.
constexpr engine::Vec2i kNarrow{500, 1000};

using BoardTaps = BoardTest;

// The comparison with the hit radius is strict: a tap 22 units from the centre counts as a
// mistake, and one 21.9 units away on the other picture finds the difference. Both pictures share
// the same rule.
TEST_F(BoardTaps, ATapExactlyOnTheHitRadiusMisses) {
    WriteLevel(21, R"({"data": [{"x": 382.5, "y": 270.9375, "r": 10}]})");
    Open(21, kNarrow);
    const Vec2 centre = board().differences[0].percentPos * board().topImageRect->rect.size();
    board().TapAtPos(PicturePoint(centre + Vec2{22, 0}, true));  // radius 2.2: hit radius 22
    EXPECT_FALSE(board().differences[0].found);
    EXPECT_EQ(level().mistakes, 1);
    board().TapAtPos(PicturePoint(centre + Vec2{21.9f, 0}, false));
    EXPECT_TRUE(board().differences[0].found);
}

TEST_F(BoardTaps, TheHitRadiusGrowsWithZoom) {
    // The second difference keeps the level unfinished after the first is found, so the mistake
    // count is read during play.
    WriteLevel(21,
               R"({"data": [{"x": 382.5, "y": 270.9375, "r": 54}, {"x": 20, "y": 20, "r": 10}]})");
    Open(21, kNarrow);
    Zoom(2);  // radius 5 at zoom 2: hit radius 90
    // Taken after Zoom because the picture's rectangle grows with the zoom; a centre measured at
    // zoom 1 would lie only half as far from the picture's corner.
    const Vec2 centre = board().differences[0].percentPos * board().topImageRect->rect.size();
    board().TapAtPos(PicturePoint(centre + Vec2{0, 89.5f}, true));
    EXPECT_TRUE(board().differences[0].found);
    EXPECT_EQ(level().mistakes, 0);
}

TEST_F(BoardTaps, TheEarlierOfTwoOverlappingDifferencesTakesTheTapForGood) {
    WriteLevel(
        21,
        R"({"data": [{"x": 300, "y": 270, "r": 40}, {"x": 310, "y": 270, "r": 40}, {"x": 700, "y": 50, "r": 40}]})");
    Open(21, kNarrow);
    const Vec2 shared = DifferencePoint(1);
    board().TapAtPos(shared);
    EXPECT_TRUE(board().differences[0].found);
    // Difference 0 still absorbs this tap although it is already found: no mistake is counted, and
    // difference 1 stays unfound even though the tap is on its own centre. It can be found only
    // from a point outside the first one's hit radius.
    board().TapAtPos(shared);
    EXPECT_FALSE(board().differences[1].found);
    EXPECT_EQ(level().mistakes, 0);
    EXPECT_EQ(level().founds, std::vector<int>{0});
}

TEST_F(BoardTaps, TapsOutsideThePicturesCostNothingAndTheBoundaryBelongsToTheLowerPicture) {
    // The x of 382.5 is the picture's middle, drawn at 250 of the 500 units, and y 2 puts the
    // centre just inside the upper edge, so a tap on the dividing line at x 250 is within its hit
    // radius.
    WriteLevel(21, R"({"data": [{"x": 382.5, "y": 2, "r": 30}, {"x": 700, "y": 500, "r": 10}]})");
    Open(21, kNarrow);
    game::BoardManager& b = board();
    const float h = b.topScreenRect->rect.size().y;
    // On a narrow screen the pictures are shorter than their areas: the top of the upper
    // area is empty.
    b.TapAtPos({250, 995});
    EXPECT_EQ(level().mistakes, 0);
    // The line between the areas is the upper edge of the lower picture, where the first
    // difference sits.
    b.TapAtPos({250, b.screenSizeUI.y - h});
    EXPECT_TRUE(b.differences[0].found);
}

TEST_F(BoardTaps, TheFourthWrongTapWarnsAndTheFifthEndsTheAttempt) {
    WriteLevel(21, kFiveDifferences);
    Open(21);
    const Vec2 miss = DifferencePoint(2) + Vec2{0, 60};
    for (int i = 0; i < 4; ++i) board().TapAtPos(miss);
    engine().RunFrame();
    EXPECT_EQ(level().mistakes, 4);
    EXPECT_TRUE(board().warningLife);
    EXPECT_TRUE(board().mistakeImg->enabled());
    EXPECT_FALSE(board().gamePaused);
    // The heart shows 0.28 with one life left and 0.1 with none, so a small part stays filled even
    // after the fifth mistake.
    EXPECT_NEAR(board().errorManager->fullHeartImg->fillAmount, 0.28f, 1e-6);

    board().TapAtPos(miss);
    // The pause is set within the tap itself, whereas the low-life warning is checked after one
    // more frame.
    EXPECT_TRUE(board().gamePaused);
    EXPECT_EQ(board().mistakeAnimCount, 4);  // no mark for the fifth
    EXPECT_NEAR(board().errorManager->fullHeartImg->fillAmount, 0.1f, 1e-6);
    engine().RunFrame();
    EXPECT_FALSE(board().warningLife);
    // Losing adds no event: the list still holds just the two sent when the level opened.
    EXPECT_EQ(Logged("design"), (std::vector<std::string>{"player_level_started:quest:played00001",
                                                          "puzzle_start:quest:level0021"}));
}

TEST_F(BoardTaps, FindingEveryDifferenceWinsUnlocksTheNextLevelAsksForItsFilesAndSaves) {
    WriteLevel(21, kFiveDifferences);
    Open(21, {540, 960}, 21);
    for (int i = 0; i < 5; ++i) board().TapAtPos(DifferencePoint(i, i % 2 == 0));
    EXPECT_TRUE(board().gameEnded);
    EXPECT_EQ(board().differenceFound, 5);
    EXPECT_EQ(game::StaticData::playerData->maxUnlockedLevel, 22);
    ASSERT_TRUE(game::DownloadManager::instance);
    const std::vector<int>& asked = game::DownloadManager::instance->cacheQueue.ids;
    EXPECT_NE(std::find(asked.begin(), asked.end(), 22), asked.end());
    EXPECT_FALSE(game::StaticData::unfinishedLevelData.contains(21));
    engine().RunFrame();
    const std::string stored = engine::Preferences::GetString("playerdata");
    // Level 22 is stored with nothing in its last field, the found differences, and the won level
    // 21 no longer has a record.
    EXPECT_NE(stored.find("\"22:0:0:0:0:\""), std::string::npos);
    EXPECT_EQ(stored.find("\"21:"), std::string::npos);
    const auto design = Logged("design");
    EXPECT_NE(
        std::find(design.begin(), design.end(), "puzzle_found_diff:quest:level0021:difference2"),
        design.end());
    EXPECT_EQ(design.back(), "player_level_complete:quest:played00001");
    EXPECT_EQ(design[design.size() - 2], "puzzle_end:quest:level0021");
}

// The daily level: its photograph above, with its overlay laid in below, the day in
// every event name, and a win that unlocks nothing.
TEST_F(BoardTaps, TheDailyLevelPlaysItsPictureTwiceAndNamesTheDayInItsEvents) {
    ASSERT_TRUE(OpenDaily());
    const game::DailyManager& daily = *game::DailyManager::instance;
    const game::LevelLoader& loader = *board().levelLoader;
    EXPECT_EQ(loader.topImage->texture, daily.dailyJpg);
    ASSERT_TRUE(loader.bottomImage->texture);
    EXPECT_NE(loader.bottomImage->texture, daily.dailyJpg);  // its overlay laid in
    EXPECT_EQ(loader.bottomImage->texture->width(), daily.dailyJpg->width());
    EXPECT_EQ(Logged("screen").back(), "Daily");

    for (int i = 0; i < 5; ++i) board().TapAtPos(DifferencePoint(i, i % 2 == 0));
    EXPECT_TRUE(board().gameEnded);
    EXPECT_EQ(game::StaticData::playerData->maxUnlockedLevel, 24);
    EXPECT_EQ(game::StaticData::playerData->levelPlayed, 1);  // level 21's play alone
    std::vector<std::string> design = Logged("design");
    // Level 21 was played on the way to the daily level, so its events come first and are cut off
    // here. If the daily start were absent, the whole list would be erased and the comparison
    // below would fail.
    design.erase(design.begin(),
                 std::find(design.begin(), design.end(), "puzzle_start:daily:0105"));
    EXPECT_EQ(design, (std::vector<std::string>{
                          "puzzle_start:daily:0105",
                          "puzzle_found_diff:daily:0105:difference0",
                          "puzzle_found_diff:daily:0105:difference1",
                          "puzzle_found_diff:daily:0105:difference2",
                          "puzzle_found_diff:daily:0105:difference3",
                          "puzzle_found_diff:daily:0105:difference4",
                          "puzzle_end:daily:0105",
                      }));
}

// A level with countWon already at 1 logs no design events at all, neither start, finds nor end,
// yet winning it still raises maxUnlockedLevel to 22.
TEST_F(BoardTaps, AReplaySendsNoLevelEventsButStillUnlocks) {
    WriteLevel(21, kFiveDifferences);
    prepare = [](game::Level& l) { l.countWon = 1; };
    Open(21, {540, 960}, 21);
    for (int i = 0; i < 5; ++i) board().TapAtPos(DifferencePoint(i));
    EXPECT_EQ(game::StaticData::playerData->maxUnlockedLevel, 22);
    EXPECT_TRUE(Logged("design").empty());
}

TEST_F(BoardTaps, TheStarFliesToItsSlotInHalfASecond) {
    WriteLevel(21, kFiveDifferences);
    Open(21);
    board().TapAtPos(DifferencePoint(3));
    // Slots fill in the order of finding, not by the difference's index: difference 3 goes to slot
    // 0. The sprite changes when the star lands, so it is still the old one right after the tap.
    EXPECT_NE(board().diffUI[0]->sprite, board().diffFoundSprite);
    engine().RunFrames(31);
    EXPECT_EQ(board().diffUI[0]->sprite, board().diffFoundSprite);
    EXPECT_NE(board().diffUI[1]->sprite, board().diffFoundSprite);
}

}  // namespace
}  // namespace board_test
