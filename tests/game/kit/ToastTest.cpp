// The toast on the board: what a full disk means is said there too, not only in the
// library, since a player may win and close the game without going back.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/locale/Localization.h"
#include "game/kit/Toast.h"
#include "game/state/StaticData.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/FullDisk.h"

namespace {

using game::StaticData;

class ToastTest : public board_test::BoardTest {
protected:
    void OpenBoard() {
        WriteLevel(22, board_test::kFiveDifferences);
        prepare = [](game::Level&) { StaticData::playerData->tutoDone = true; };
        Open(22);
    }
    game::Toast& toast() { return *game::Toast::instance.get(); }
};

TEST_F(ToastTest, ASaveThatFailsDuringPlayIsToldOnTheBoardOnceUntilSavesWorkAgain) {
    OpenBoard();
    ASSERT_TRUE(game::Toast::instance);
    const std::string cannotSave = engine::Localization::GetIn("en", "cannot_save");
    const auto prefs = data.path() / "prefs.json";
    {
        testing_support::FullDisk full(engine::files::ReadText(prefs).value_or("").size() + 1024);
        engine::Preferences::SetString("hintsbought", std::string(64 * 1024, '5'));
        engine().RunFrames(2);  // the write fails at the end of a frame, told in the next
        ASSERT_TRUE(engine::Preferences::SavesFailing());
        EXPECT_EQ(toast().text->text, cannotSave);
        EXPECT_EQ(toast().group->alpha, 1);
        engine().RunFrames(60 * 20);  // still failing: the toast has gone and stays gone
        EXPECT_EQ(toast().group->alpha, 0);
    }
    backend.SetFocus(false);  // a pause writes at once, now that there is room
    engine().RunFrame();
    EXPECT_FALSE(engine::Preferences::SavesFailing());
    backend.SetFocus(true);
    toast().text->text = "";
    {
        testing_support::FullDisk full(1024);  // a new failure is told again
        engine::Preferences::SetString("hintsbought", std::string(128 * 1024, '5'));
        engine().RunFrames(2);
        EXPECT_EQ(toast().text->text, cannotSave);
    }
}

}  // namespace
