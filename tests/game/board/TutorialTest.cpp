// The first-level tutorial on the real board: level 1 is a built-in level of three
// differences written for the test, the player has not been taught, and the gestures are
// injected as touches at 60 frames a second.
#include <algorithm>
#include <cmath>

#include "engine/io/Preferences.h"
#include "engine/locale/Culture.h"
#include "engine/ui/Button.h"
#include "game/board/GameParticle.h"
#include "game/board/Tutorial.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using engine::Vec2;
using game::StaticData;
using game::Tutorial;

// Difference 1 near the upper left, difference 0 low on the right, difference 2 upper right,
// difference 3 near difference 0 (in sight once the tutorial zooms on it).
const std::string kTutorialLevel = R"({"id": 1, "data": [
    {"x": 560, "y": 400, "r": 40}, {"x": 150, "y": 140, "r": 40}, {"x": 650, "y": 90, "r": 30},
    {"x": 640, "y": 470, "r": 20}]})";

class TutorialTest : public board_test::BoardTest {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Culture::SetSystemLanguageOverride("en");
    }

    // Level 1 as a built-in level, opened by a player not taught yet.
    game::BoardManager* OpenLevelOne(const std::string& file = kTutorialLevel) {
        WriteBuiltInLevel(1, file);
        prepare = [chain = prepare](game::Level& level) {
            StaticData::playerData->tutoDone = false;
            if (chain) chain(level);
        };
        return Open(1);
    }
    Tutorial* tuto() { return board().tutorial.get(); }
    void Seconds(float s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    void TapDifference(int i, bool upper = true) { Tap(DifferencePoint(i, upper)); }
    // A point near the lower picture's bottom-left corner, far from every difference at
    // zoom 1 and at the tutorial's zoom on difference 0.
    Vec2 Nowhere() { return {30, board().paddingBottom + 30}; }
    // Two fingers level on each side of `centre`, from `from` to `to` UI units apart over
    // `frames` frames, then lifted.
    void Pinch(Vec2 centre, float from, float to, int frames = 10) {
        Down(0, centre - Vec2{from / 2, 0});
        Down(1, centre + Vec2{from / 2, 0});
        engine().RunFrame();
        for (int f = 1; f <= frames; ++f) {
            const float apart = from + (to - from) * static_cast<float>(f) / frames;
            Move(0, centre - Vec2{apart / 2, 0});
            Move(1, centre + Vec2{apart / 2, 0});
            engine().RunFrame();
        }
        Up(0, centre - Vec2{to / 2, 0});
        Up(1, centre + Vec2{to / 2, 0});
        engine().RunFrame();
    }
    // A pinch that takes the zoom from 1 to about 1.29 (96 pixels more apart).
    void PinchPast() { Pinch(DifferencePoint(0), 100, 200); }

    // Plays the tutorial from its start to the beginning of `step`.
    void Reach(int step) {
        if (step >= 2) TapDifference(1), Seconds(1.1f);
        if (step >= 3) PinchPast(), Seconds(0.6f);
        if (step >= 4) TapDifference(0), Seconds(2.4f);
        ASSERT_TRUE(tuto());
        ASSERT_EQ(tuto()->step, step);
        ASSERT_EQ(tuto()->canPlay, step < 4);
    }
    // Clicks the button `name` (or "parent/child").
    void Click(std::string_view name) {
        const std::size_t slash = name.find('/');
        engine::GameObject* button = engine().Find(name.substr(0, slash));
        if (button && slash != std::string_view::npos)
            button = button->Find(name.substr(slash + 1));
        ASSERT_TRUE(button) << name;
        button->GetComponent<engine::Button>()->Click();
        engine().RunFrame();
    }
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> events;
        for (const std::string& name : Logged("design"))
            if (name.rfind("tutorial:", 0) == 0) events.push_back(name.substr(9));
        return events;
    }
    std::string StoredRecord() { return engine::Preferences::GetString("playerdata"); }
};

TEST_F(TutorialTest, EachStepAdvancesOnlyOnTheGestureItAsksFor) {
    struct Row {
        const char* name;
        int step;                                    // reached first
        std::function<void(TutorialTest&)> gesture;  // then made
        int stepAfter;                               // a few seconds later
        std::vector<int> founds;
        float zoomAfter;
    };
    const Row rows[] = {
        {"step 1, difference 0 is not the one",
         1,
         [](TutorialTest& t) { t.TapDifference(0); },
         1,
         {},
         1},
        {"step 1, a tap on nothing", 1, [](TutorialTest& t) { t.Tap(t.Nowhere()); }, 1, {}, 1},
        {"step 1, a pinch", 1, [](TutorialTest& t) { t.PinchPast(); }, 1, {}, 1},
        {"step 1, difference 1 on the lower picture",
         1,
         [](TutorialTest& t) { t.TapDifference(1, false); },
         2,
         {1},
         1},
        {"step 2, a pinch that stops at 1.15",
         2,
         [](TutorialTest& t) { t.Pinch(t.DifferencePoint(0), 100, 152); },
         2,
         {1},
         1.15f},
        {"step 2, a tap on difference 0",
         2,
         [](TutorialTest& t) { t.TapDifference(0); },
         2,
         {1},
         1},
        {"step 2, a pinch past 1.2", 2, [](TutorialTest& t) { t.PinchPast(); }, 3, {1}, 3},
        {"step 3, a pinch",
         3,
         [](TutorialTest& t) { t.Pinch(t.DifferencePoint(0), 200, 100); },
         3,
         {1},
         3},
        {"step 3, a tap on nothing", 3, [](TutorialTest& t) { t.Tap(t.Nowhere()); }, 3, {1}, 3},
        {"step 3, difference 3", 3, [](TutorialTest& t) { t.TapDifference(3); }, 3, {1}, 3},
        {"step 3, difference 0", 3, [](TutorialTest& t) { t.TapDifference(0); }, 4, {1, 0}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenLevelOne();
        Reach(row.step);
        row.gesture(*this);
        Seconds(3);
        ASSERT_TRUE(tuto());
        EXPECT_EQ(tuto()->step, row.stepAfter);
        EXPECT_EQ(level().founds, row.founds);
        EXPECT_EQ(level().mistakes, 0);
        EXPECT_NEAR(board().scaleImage, row.zoomAfter, 0.01f);
    }
}

TEST_F(TutorialTest, GesturesDuringTheDelaysAndZoomsHaveNoEffect) {
    OpenLevelOne();
    TapDifference(1);
    TapDifference(0);  // during the second after the first find
    PinchPast();
    Seconds(1);
    ASSERT_EQ(tuto()->step, 2);
    PinchPast();
    TapDifference(0);  // while it zooms in
    EXPECT_EQ(level().founds, (std::vector<int>{1}));
    Seconds(0.5f);
    ASSERT_EQ(tuto()->step, 3);
    EXPECT_FLOAT_EQ(board().scaleImage, 3);
}

TEST_F(TutorialTest, EachStepSaysSomethingNewOnTheTooltip) {
    OpenLevelOne();
    std::vector<std::string> messages;
    for (int step = 1; step <= 3; ++step) {
        Reach(step);
        ASSERT_TRUE(tuto()->msgTxt);
        messages.push_back(tuto()->msgTxt->text);
    }
    EXPECT_NE(messages[0], messages[1]);
    EXPECT_NE(messages[1], messages[2]);
    EXPECT_NE(messages[2], messages[0]) << "the zoomed difference repeats the first step";
}

TEST_F(TutorialTest, TheZoomCentresTheSecondDifferenceOnBothPictures) {
    OpenLevelOne();
    Reach(3);
    EXPECT_FLOAT_EQ(board().scaleImage, 3);
    const float h = board().topScreenRect->rect.size().y;
    for (bool upper : {true, false}) {
        const Vec2 at = DifferencePoint(0, upper);
        const float middle = upper ? 1000 - h / 2 : board().paddingBottom + h / 2;
        EXPECT_NEAR(at.x, board().screenSizeUI.x / 2, 1) << upper;
        EXPECT_NEAR(at.y, middle, 1) << upper;
    }
    // The board's own pan is where the pictures are: dragging after the tutorial starts here.
    const Vec2 placed = board().topImageRect->rect.anchoredPosition;
    EXPECT_NEAR(board().posImg.x, placed.x, 1);
    EXPECT_NEAR(board().posImg.y, placed.y, 1);
}

// A target near a corner is brought as near the middle as the pictures reach: no empty
// margin shows beside them.
TEST_F(TutorialTest, TheZoomStopsWhereThePicturesEnd) {
    OpenLevelOne(R"({"data": [{"x": 30, "y": 520, "r": 20}, {"x": 400, "y": 200, "r": 40}]})");
    Reach(3);
    const Vec2 limit = board().PanLimit(3);
    EXPECT_FLOAT_EQ(std::abs(board().posImg.x), limit.x);
    EXPECT_FLOAT_EQ(std::abs(board().posImg.y), limit.y);
    const engine::Rect picture = board().topImageRect->rect.CanvasBounds();
    const engine::Rect area = board().topScreenRect->rect.CanvasBounds();
    EXPECT_LE(picture.x, area.x + 0.5f);
    EXPECT_GE(picture.y + picture.height, area.y + area.height - 0.5f);
}

TEST_F(TutorialTest, TheBoardKeepsItsGatesWhileTheTutorialRuns) {
    struct Row {
        const char* name;
        std::function<void(TutorialTest&)> act;
        std::function<void(TutorialTest&)> check;
    };
    const Row rows[] = {
        {"a drag does not pan",
         [](TutorialTest& t) {
             t.Zoom(2);
             t.Down(0, t.Nowhere());
             for (int f = 1; f <= 6; ++f) {
                 t.Move(0, t.Nowhere() + Vec2{20.f * f, 0});
                 t.engine().RunFrame();
             }
             t.Up(0, t.Nowhere() + Vec2{120, 0});
             t.engine().RunFrame();
         },
         [](TutorialTest& t) { EXPECT_EQ(t.board().posImg.x, 0); }},
        {"no hint is suggested after ten idle seconds", [](TutorialTest& t) { t.Seconds(12); },
         [](TutorialTest& t) { EXPECT_FALSE(t.board().hintingAtHint); }},
        {"the back key stays on the board",
         [](TutorialTest& t) {
             t.backend.PressBack();
             t.Seconds(0.1f);
         },
         [](TutorialTest& t) { EXPECT_EQ(t.engine().activeScene(), "Board"); }},
        {"the hint button spends nothing", [](TutorialTest& t) { t.board().UseHint(); },
         [](TutorialTest& t) {
             EXPECT_EQ(StaticData::playerData->hints, 5);
             EXPECT_FALSE(t.board().isHinting);
         }},
        {"a wrong tap costs nothing",
         [](TutorialTest& t) {
             t.Tap(t.Nowhere());
             t.Seconds(0.5f);
         },
         [](TutorialTest& t) {
             EXPECT_EQ(t.level().mistakes, 0);
             EXPECT_FALSE(t.board().mistakeImg->enabled());
             EXPECT_EQ(t.engine().Find("LifeTutorial"), nullptr);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenLevelOne();
        row.act(*this);
        row.check(*this);
        ASSERT_TRUE(tuto());
    }
}

TEST_F(TutorialTest, AFocusLossSavesNothingWhileItRuns) {
    OpenLevelOne();
    const std::string before = StoredRecord();
    TapDifference(1);
    backend.SetFocus(false);
    engine().RunFrame();
    EXPECT_EQ(StoredRecord(), before);
    backend.SetFocus(true);
    engine().RunFrame();
}

// The player who loses focus (a call, the home button) in the middle of any step comes back
// to the same step, and the tutorial plays to its end: nothing stays paused or gated.
TEST_F(TutorialTest, AFocusLossAtAnyMomentLeavesTheTutorialPlayable) {
    struct Row {
        const char* name;
        std::function<void(TutorialTest&)> upTo;  // where the focus goes
    };
    const Row rows[] = {
        {"waiting for the first tap", [](TutorialTest&) {}},
        {"in the second after the first find",
         [](TutorialTest& t) {
             t.TapDifference(1);
             t.Seconds(0.5f);
         }},
        {"with two fingers down in the pinch",
         [](TutorialTest& t) {
             t.Reach(2);
             const Vec2 c = t.DifferencePoint(0);
             t.Down(0, c - Vec2{40, 0});
             t.Down(1, c + Vec2{40, 0});
             t.engine().RunFrame();
         }},
        {"while zooming in",
         [](TutorialTest& t) {
             t.Reach(2);
             t.PinchPast();
         }},
        {"while zooming out",
         [](TutorialTest& t) {
             t.Reach(3);
             t.TapDifference(0);
             t.Seconds(1.3f);
         }},
        {"with the tooltip open", [](TutorialTest& t) { t.Reach(4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        OpenLevelOne();
        row.upTo(*this);
        backend.SetFocus(false);
        Seconds(2);
        backend.SetFocus(true);
        Seconds(3);  // whatever was under way has finished
        ASSERT_TRUE(tuto());
        // The fingers that were down when the focus went are gone: the next gesture counts.
        if (tuto()->step == 2) PinchPast(), Seconds(0.6f);
        if (tuto()->step == 1) Reach(3);
        if (tuto()->step == 3) TapDifference(0), Seconds(2.4f);
        ASSERT_EQ(tuto()->step, 4);
        Click("GotIt");
        EXPECT_FALSE(board().tutorial);
        EXPECT_FALSE(board().gamePaused);
        Tap(Nowhere());
        EXPECT_EQ(level().mistakes, 1);  // normal play: a wrong tap costs a heart
    }
}

TEST_F(TutorialTest, ClosingTheTooltipHandsLevelOneBackToNormalPlay) {
    OpenLevelOne();
    Reach(4);
    EXPECT_TRUE(engine().Find("HintTooltip"));
    EXPECT_EQ(engine().Find("Message"), nullptr);
    Click("GotIt");
    engine().RunFrame();
    EXPECT_FALSE(board().tutorial);
    EXPECT_EQ(engine().Find("Tutorial"), nullptr);
    EXPECT_TRUE(StaticData::playerData->tutoDone);
    // Kept at once, with the two differences the tutorial found.
    EXPECT_NE(StoredRecord().find(R"("tutoDone":true)"), std::string::npos) << StoredRecord();
    EXPECT_NE(StoredRecord().find(R"("1:0:4:0:0:1,0")"), std::string::npos) << StoredRecord();
    EXPECT_EQ(board().differenceFound, 2);
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"tuto_01_loading", "tuto_02_tapdiff1", "tuto_03_zoomin",
                                        "tuto_04_tapdiff2", "tuto_05_zoomout",
                                        "tuto_06_tooltiphint", "tuto_07_endtuto"}));

    // Normal play: a drag pans, a wrong tap costs a heart, the last difference wins.
    Zoom(2);
    const Vec2 start = Nowhere();
    Down(0, start);
    engine().RunFrame();
    Move(0, start + Vec2{60, 0});
    engine().RunFrame();
    Up(0, start + Vec2{60, 0});
    engine().RunFrame();
    EXPECT_NE(board().posImg.x, 0);
    Zoom(1);
    Tap(Nowhere());
    EXPECT_EQ(level().mistakes, 1);
    TapDifference(2);
    TapDifference(3);
    EXPECT_TRUE(board().gameEnded);
}

TEST_F(TutorialTest, TheTooltipsHintButtonSpendsAHintOrOpensTheHintPopup) {
    struct Row {
        const char* name;
        int hints;
        int hintsAfter;
        bool hinting;
        int popups;
    };
    const Row rows[] = {
        {"with hints, one is spent and shown", 5, 4, true, 0},
        {"with none, the hint popup opens", 0, 0, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        prepare = [&row](game::Level&) { StaticData::playerData->hints = row.hints; };
        OpenLevelOne();
        int popups = 0;
        board().hintCanvasTemplate = {"HintCanvas", [&popups](engine::GameObject&) { ++popups; }};
        Reach(4);
        EXPECT_EQ(tuto()->hintCountText->text, row.hints == 0 ? "+" : std::to_string(row.hints));
        Click("HintButton/Button");
        EXPECT_FALSE(board().tutorial);
        EXPECT_EQ(engine().Find("Tutorial"), nullptr);
        EXPECT_TRUE(StaticData::playerData->tutoDone);
        EXPECT_EQ(StaticData::playerData->hints, row.hintsAfter);
        EXPECT_EQ(board().hintParticles[0]->IsPlaying(), row.hinting);
        EXPECT_EQ(popups, row.popups);
        EXPECT_EQ(TutorialEvents().back(), "tuto_07_endtuto");
    }
}

// A tutorial level whose every difference the tutorial finds is won once the tooltip
// closes, not during the tutorial.
TEST_F(TutorialTest, ALevelFoundInFullDuringTheTutorialIsWonWhenItEnds) {
    OpenLevelOne(R"({"data": [{"x": 560, "y": 400, "r": 40}, {"x": 150, "y": 140, "r": 40}]})");
    Reach(4);
    EXPECT_FALSE(board().gameEnded);
    EXPECT_EQ(engine().Find("WinCanvas"), nullptr);
    Click("GotIt");
    EXPECT_TRUE(board().gameEnded);
    EXPECT_NE(engine().Find("WinCanvas"), nullptr);
}

TEST_F(TutorialTest, ItRunsOnlyForLevelOneUntaughtWithNoProgressButItsOwn) {
    struct Row {
        const char* name;
        std::function<void(game::Level&)> prepare;
        bool runs;
        std::vector<int> foundsAfterOpening;
    };
    const Row rows[] = {
        {"a new player", [](game::Level&) {}, true, {}},
        {"its first find saved before a quit", [](game::Level& l) { l.founds = {1}; }, true, {}},
        {"both its finds saved",
         [](game::Level& l) {
             l.founds = {1, 0};
         },
         true,
         {}},
        {"taught already",
         [](game::Level&) { StaticData::playerData->tutoDone = true; },
         false,
         {}},
        {"another difference found", [](game::Level& l) { l.founds = {2}; }, false, {2}},
        {"a wrong tap made", [](game::Level& l) { l.mistakes = 1; }, false, {}},
        {"a replay", [](game::Level& l) { l.countWon = 1; }, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        prepare = row.prepare;
        OpenLevelOne();
        EXPECT_EQ(static_cast<bool>(board().tutorial), row.runs);
        EXPECT_EQ(engine().Find("Tutorial") != nullptr, row.runs);
        EXPECT_EQ(level().founds, row.foundsAfterOpening);
        if (row.runs) {
            EXPECT_EQ(tuto()->step, 1);
        }
    }
}

TEST_F(TutorialTest, ALevelOneOfOneDifferenceIsPlayedWithoutIt) {
    OpenLevelOne(R"({"data": [{"x": 560, "y": 400, "r": 40}]})");
    EXPECT_FALSE(board().tutorial);
    EXPECT_EQ(engine().Find("Tutorial"), nullptr);
    EXPECT_FALSE(StaticData::playerData->tutoDone);
}

}  // namespace

namespace {

// Each ring settles inside its picture's area, round a difference near the top of the
// upper picture as round one low on the lower: no ring is cut at the screen's edge or
// crosses the divider between the pictures.
TEST_F(TutorialTest, TheRingsSettleInsideTheirPicturesAndRoundTheirDifference) {
    // Difference 1 near the upper picture's top edge, difference 0 near its bottom.
    OpenLevelOne(R"({"id": 1, "data": [
        {"x": 560, "y": 500, "r": 40}, {"x": 150, "y": 45, "r": 40}]})");
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        if (step == 2) Reach(2);
        Seconds(1.2f);  // the rings' shrinking has ended
        const game::Difference& d = board().differences.at(step == 1 ? 1 : 0);
        for (std::size_t k = 0; k < 2; ++k) {
            const engine::Rect ring = tuto()->circles[k]->rect.CanvasBounds();
            const engine::Rect area =
                (k == 0 ? board().topScreenRect : board().levelLoader->bottomScreenRect)
                    ->rect.CanvasBounds();
            EXPECT_GE(ring.y, area.y - 1e-3f) << k;
            EXPECT_LE(ring.Max().y, area.Max().y + 1e-3f) << k;
            const engine::Rect own = d.circleRects[k]->rect.CanvasBounds();
            EXPECT_GE(ring.width, own.width - 1e-3f) << k;  // it still rings the difference
            EXPECT_NEAR(ring.Center().x, own.Center().x, 1e-2f);
            EXPECT_NEAR(ring.Center().y, own.Center().y, 1e-2f);
        }
    }
}

// A difference low in the pictures: the lower picture's hand reaches down to it from above
// rather than hang over the bar's buttons; the upper one hangs below its point as ever.
TEST_F(TutorialTest, TheHandNearTheBarReachesDownFromAboveItsPoint) {
    OpenLevelOne(R"({"id": 1, "data": [
        {"x": 560, "y": 100, "r": 40}, {"x": 150, "y": 520, "r": 40}]})");
    engine().RunFrames(30);
    const engine::Rect bar = board().gameObject().Find("BottomBar")->rect.CanvasBounds();
    for (std::size_t k = 0; k < 2; ++k) {
        const engine::GameObject* finger = tuto()->handClickRect[k].get();
        ASSERT_TRUE(finger && tuto()->handRects[k]->activeInHierarchy()) << k;
        const engine::Rect hand = finger->rect.CanvasBounds();
        EXPECT_GT(hand.y, bar.Max().y) << k;
        const engine::Rect point = board().differences[1].rects[k]->rect.CanvasBounds();
        if (k == 0)
            EXPECT_LT(hand.Max().y, point.y + 1) << "the upper hand hangs below its point";
        else
            EXPECT_GT(hand.y, point.y - 1) << "the lower hand reaches down from above";
    }
}

}  // namespace
