// The explanation of lives on the real board: a player who has never made a wrong tap
// misses on a level of five differences, with taps injected as touches at 60 frames a
// second.
#include <algorithm>
#include <cmath>

#include "engine/locale/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/board/LifeTutorial.h"
#include "game/board/Tutorial.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using board_test::kFiveDifferences;
using engine::Vec2;
using game::StaticData;

class LifeTutorialTest : public board_test::BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Culture::SetSystemLanguageOverride("en");
    }
    // Level `id` for a player who has never tapped wrong.
    void OpenFresh(int id = 21) {
        WriteLevel(id, kFiveDifferences);
        prepare = [chain = prepare](game::Level& level) {
            StaticData::playerData->lifeTutoDone = false;
            if (chain) chain(level);
        };
        Open(id);
    }
    Vec2 Miss() { return DifferencePoint(2) + Vec2{0, 70}; }
    void Seconds(float s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    engine::GameObject* Overlay() {
        engine::GameObject* o = engine().Find("LifeTutorial");
        return o && !o->destroyPending() ? o : nullptr;
    }
    game::LifeTutorial& life() { return *Overlay()->GetComponent<game::LifeTutorial>(); }
    void PressGotIt() {
        Overlay()->Find("Panel/GotIt")->GetComponent<engine::Button>()->Click();
        engine().RunFrame();
    }
    long Explained() const {
        const auto design = Logged("design");
        return std::count(design.begin(), design.end(), "tutorial:tuto_08_life");
    }
};

TEST_F(LifeTutorialTest, TheFirstWrongTapExplainsLivesAndCostsAHeart) {
    OpenFresh();
    Tap(Miss());
    ASSERT_TRUE(Overlay());
    EXPECT_TRUE(StaticData::playerData->lifeTutoDone);
    EXPECT_EQ(level().mistakes, 1);
    EXPECT_EQ(Explained(), 1);
    EXPECT_TRUE(board().gamePaused);
    EXPECT_EQ(life().lifeTutoText->text,
              "Careful! Every wrong tap costs a heart. Lose them all and the level is over.");
    EXPECT_EQ(life().gotItText->text, "OK");
    Tap(Miss());  // the board holds still while it shows
    EXPECT_EQ(level().mistakes, 1);
}

TEST_F(LifeTutorialTest, ItFadesInAndClosesOnlyAfterAMomentInFullView) {
    struct Row {
        const char* name;
        float after;  // seconds from the wrong tap to the press
        bool closes;
        float alpha;  // at the press
    };
    const Row rows[] = {
        {"before it fades in", 0.1f, false, 0},
        {"while it fades in", 0.35f, false, 0.45f},
        {"in full view, still locked", 1.2f, false, 1},
        {"unlocked", 1.45f, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenFresh();
        Tap(Miss());
        Seconds(row.after);
        ASSERT_TRUE(Overlay());
        EXPECT_NEAR(Overlay()->GetComponent<engine::CanvasGroup>()->alpha, row.alpha, 0.06f);
        PressGotIt();
        EXPECT_EQ(Overlay() == nullptr, row.closes);
        EXPECT_EQ(board().gamePaused, !row.closes);
    }
}

TEST_F(LifeTutorialTest, ItIsShownOnceAndNeverAgainInALaterLevel) {
    OpenFresh();
    Tap(Miss());
    Seconds(1.5f);
    PressGotIt();
    Tap(Miss());
    EXPECT_EQ(level().mistakes, 2);
    EXPECT_EQ(Overlay(), nullptr);
    board().BackToMenu();
    engine().RunFrame();

    WriteLevel(22, kFiveDifferences);
    prepare = nullptr;
    Open(22);  // the same player, on the next level
    Tap(Miss());
    EXPECT_EQ(level().mistakes, 1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    EXPECT_EQ(Explained(), 1);
}

// Wrong taps cost nothing during the first-level tutorial, so it never explains lives
// there; the first wrong tap after it does.
TEST_F(LifeTutorialTest, NeverInsideTheFirstLevelTutorialButAtTheFirstWrongTapAfterIt) {
    WriteBuiltInLevel(1, kFiveDifferences);
    prepare = [](game::Level&) {
        StaticData::playerData->tutoDone = false;
        StaticData::playerData->lifeTutoDone = false;
    };
    Open(1);
    ASSERT_TRUE(board().tutorial);
    Tap(Miss());
    Seconds(0.5f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(StaticData::playerData->lifeTutoDone);
    EXPECT_EQ(Explained(), 0);

    board().tutorial->CloseHintTuto();
    engine().RunFrame();
    Tap(Miss());
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(StaticData::playerData->lifeTutoDone);
    EXPECT_EQ(level().mistakes, 1);
    EXPECT_EQ(Explained(), 1);
}

// A first wrong tap that is also the last life (lives used up in a build that did not
// explain them): the out-of-lives popup opens beneath the explanation and keeps the board
// paused once the explanation is closed.
TEST_F(LifeTutorialTest, OverTheOutOfLivesPopupClosingItLeavesTheBoardPaused) {
    prepare = [](game::Level& level) { level.mistakes = 4; };
    OpenFresh();
    Tap(Miss());
    ASSERT_TRUE(Overlay());
    EXPECT_TRUE(board().popupCanvas->enabled());  // the out-of-lives popup
    Seconds(1.5f);
    PressGotIt();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(board().gamePaused);
    EXPECT_TRUE(board().popupCanvas->enabled());
}

TEST_F(LifeTutorialTest, AFocusLossWhileItAppearsLeavesItClosable) {
    OpenFresh();
    Tap(Miss());
    Seconds(0.3f);
    backend.SetFocus(false);
    Seconds(3);
    backend.SetFocus(true);
    engine().RunFrame();
    PressGotIt();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(board().gamePaused);
    Tap(Miss());
    EXPECT_EQ(level().mistakes, 2);
}

}  // namespace
