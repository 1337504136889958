// Review sheets show each level as the game's board draws it: the game itself runs
// headless on the level's files and its screenshot goes on the sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/Texture.h"
#include "tools/levelmaker/BoardShot.h"
#include "tools/levelmaker/ReviewSheet.h"

using namespace levelmaker;
namespace fs = std::filesystem;

namespace {

LevelFiles BuiltIn(const std::string& n) {
    const fs::path a = fs::path(SECONDLOOK_ASSETS_DIR) / "Levels";
    LevelFiles files;
    files.jpg = *engine::files::ReadBytes(a / "jpg" / (n + ".jpg"));
    files.png = *engine::files::ReadBytes(a / "png" / (n + ".png"));
    files.json = *engine::files::ReadText(a / "json" / (n + ".json"));
    return files;
}

}  // namespace

TEST(ReviewSheet, ShowsTheBoardTheGameDrawsWithTheLevel) {
    const fs::path work = fs::path(::testing::TempDir()) / "board-shot";
    const LevelFiles first = BuiltIn("02"), second = BuiltIn("03");
    const auto a = BoardShot(SECONDLOOK_GAME, first, work);
    const auto b = BoardShot(SECONDLOOK_GAME, second, work);
    ASSERT_TRUE(a && b);
    const auto shot = engine::Texture::Decode(*a);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kBoardWidth);
    EXPECT_EQ(shot->height(), kBoardHeight);
    EXPECT_NE(*a, *b) << "the board shows the level's own pictures";

    const auto sheet = engine::Texture::Decode(ReviewSheet({{"Level 2", &first, {}, a}}));
    ASSERT_TRUE(sheet);
    EXPECT_GE(sheet->height(), kBoardHeight);
    // Without a game to run there is no board, and no sheet pretends otherwise.
    EXPECT_FALSE(BoardShot(work / "no-game", first, work));
    fs::remove_all(work);
}
