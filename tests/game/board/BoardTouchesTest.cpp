/*
 * Drives the board through simulated fingers, the back key and window focus, and checks which
 * touches count as taps, how pinches and drags move the pictures, and when progress is saved.
 * Down, Move and Up only place a finger; the board reacts when a frame runs, so frames separate
 * the steps of a gesture. Wrong taps serve as the detector: a touch on a plain part of the picture
 * that was taken for a tap would show up as a mistake.
 */
#include "engine/io/Preferences.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class BoardTouches : public BoardTest {
public:
    // The level file is written for every test, but opening is left to the test, since some need a
    // prepare hook or another screen size first.
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel(21, kFiveDifferences);
    }
    Vec2 Middle() {
        return DifferencePoint(2) + Vec2{0, 80};
    }  // on the upper picture, no difference
};

TEST_F(BoardTouches, AQuickStillTouchIsATap) {
    Open(21);
    Tap(DifferencePoint(2));
    EXPECT_TRUE(board().differences[2].found);
}

TEST_F(BoardTouches, TouchesThatAreNoTaps) {
    struct Case {
        const char* what;
        std::function<void(BoardTouches&)> touch;
    };
    // Each case just crosses one limit: 31 frames are about 0.52 s against the half second, and 11
    // units pass the limit of 10. In the last case the first finger ends alone and without moving,
    // yet its lift must not count as a tap.
    const Case cases[] = {
        {"held half a second",
         [](BoardTouches& t) {
             t.Down(0, t.Middle());
             t.engine().RunFrames(31);
             t.Up(0, t.Middle());
             t.engine().RunFrame();
         }},
        {"moved more than 10 units",
         [](BoardTouches& t) {
             t.Down(0, t.Middle());
             t.engine().RunFrame();
             t.Move(0, t.Middle() + Vec2{0, 11});
             t.engine().RunFrame();
             t.Up(0, t.Middle() + Vec2{0, 11});
             t.engine().RunFrame();
         }},
        {"began on the bottom bar",
         [](BoardTouches& t) {
             t.Down(0, {200, 50});
             t.engine().RunFrame();
             t.Move(0, t.Middle());
             t.engine().RunFrame();
             t.Up(0, t.Middle());
             t.engine().RunFrame();
         }},
        {"joined by a second finger that lifted first",
         [](BoardTouches& t) {
             t.Down(0, t.Middle());
             t.engine().RunFrame();
             t.Down(1, t.Middle() + Vec2{100, 0});
             t.engine().RunFrame();
             t.Up(1, t.Middle() + Vec2{100, 0});
             t.engine().RunFrame();
             t.Up(0, t.Middle());
             t.engine().RunFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new start for every case, so that a mistake or pan from one cannot reach the next;
        // posImg is read after Open for the same reason.
        Fresh();
        Open(21);
        const Vec2 before = board().posImg;
        c.touch(*this);
        EXPECT_EQ(level().mistakes, 0);
        // The other cases begin on a picture, where a moving finger may pan it. A touch that began
        // on the bar must leave the pan alone even after it slides onto a picture.
        if (std::string(c.what) == "began on the bottom bar") {
            EXPECT_EQ(board().posImg, before);
        }
    }
}

TEST_F(BoardTouches, PinchingApartByAHundredPixelsZoomsByPointThreeWithinBounds) {
    Open(21);
    const Vec2 centre = DifferencePoint(2);
    const float perPixel = 1000.f / 960.f;  // UI units per pixel
    Down(0, centre - Vec2{100, 0});
    Down(1, centre + Vec2{100, 0});
    // The fingers rest for two frames so that their distance of 200 units is the starting point;
    // the zoom then follows the change in distance, 0.003 for each pixel.
    engine().RunFrame();
    engine().RunFrame();
    // Each finger 50 pixels further out: the distance grows by 100 pixels.
    Move(0, centre - Vec2{100 + 50 * perPixel, 0});
    Move(1, centre + Vec2{100 + 50 * perPixel, 0});
    engine().RunFrame();
    EXPECT_NEAR(board().scaleImage, 1.3f, 1e-3);
    EXPECT_NEAR(board().topImageRect->rect.size().x, board().sizeImage.x * 1.3f, 1e-2);
    // The circle around a difference is 15 times its radius and scales with the zoom, so it keeps
    // fitting the picture beneath it.
    EXPECT_NEAR(board().differences[0].circleRects[0]->rect.size().x,
                board().differences[0].radius * 15 * 1.3f, 1e-2);

    Move(0, centre - Vec2{2000, 0});
    Move(1, centre + Vec2{2000, 0});
    engine().RunFrame();
    EXPECT_FLOAT_EQ(board().scaleImage, 3);
    Move(0, centre - Vec2{1, 0});
    Move(1, centre + Vec2{1, 0});
    engine().RunFrame();
    EXPECT_FLOAT_EQ(board().scaleImage, 0.8f);

    // Released below 1, the zoom springs back at 2 a second: 0.1 s from 0.8.
    Up(0, centre);
    Up(1, centre);
    engine().RunFrames(2);  // the lift, then the first frame without fingers
    // From 0.8 to 1 at 2 a second takes 0.1 s, which is six frames: the second of the two above
    // and these five.
    engine().RunFrames(5);
    EXPECT_NEAR(board().scaleImage, 1, 1e-5);
    EXPECT_EQ(level().mistakes, 0);  // the pinch ended in no tap
}

TEST_F(BoardTouches, DragsPanOnlyAsFarAsThePictureReaches) {
    Open(21, {540, 900});  // the pictures fill their areas' height, narrower than the screen
    // A frame follows each step, so the board sees press, move and lift separately. The drags used
    // here are far longer than 10 units, so their lifts are not taps.
    auto drag = [&](Vec2 by) {
        Down(0, Middle());
        engine().RunFrame();
        Move(0, Middle() + by);
        engine().RunFrame();
        Up(0, Middle() + by);
        engine().RunFrame();
    };
    drag({120, 0});
    EXPECT_FLOAT_EQ(board().posImg.x, 0);  // zoom 1: nothing to pan sideways

    Zoom(2);
    game::BoardManager& b = board();
    drag({400, 0});
    // The pan limit is the part of the zoomed picture hanging over one side of the screen. The
    // screen is 600 units wide here; a picture 500 wide would give (1000 - 600) / 2 = 200. As the
    // picture is narrower than the screen, the limit stays below 300 and the drag of 400 must
    // reach it.
    const float extra = (b.sizeImage.x * 2 - b.screenSizeUI.x) / 2;
    EXPECT_NEAR(b.posImg.x, extra, 1e-3);
    // Both pictures at the pan offset, each moved onto whole pixels (less than half a pixel).
    const float halfPixel = 0.5f * b.screenSizeUI.y / b.screenSize.y;
    for (const auto& picture : {b.topImageRect, b.bottomImageRect}) {
        EXPECT_NEAR(picture->rect.anchoredPosition.x, extra, halfPixel);
        EXPECT_NEAR(picture->rect.anchoredPosition.y, b.posImg.y, halfPixel);
    }
}

TEST_F(BoardTouches, TheBackKeySavesAndGoesToTheLibrary) {
    Open(21);
    board().TapAtPos(DifferencePoint(1));
    backend.PressBack();
    engine().RunFrame();
    EXPECT_EQ(engine().activeScene(), "Menu");
    // The record's last field lists the found differences by index, here 1.
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"21:0:5:0:0:1\""),
              std::string::npos);
}

TEST_F(BoardTouches, LosingFocusSaves) {
    Open(21);
    board().TapAtPos(DifferencePoint(3));
    backend.SetFocus(false);
    engine().RunFrame();
    EXPECT_NE(engine::Preferences::GetString("playerdata").find("\"21:0:5:0:0:3\""),
              std::string::npos);
}

// Opening raises levelPlayed from 29 to 30 and sends the milestone. Once a difference is found the
// attempt counts as continued, so loading the scene again neither raises the count nor repeats the
// event.
TEST_F(BoardTouches, TheThirtiethFreshStartIsAMilestoneOnce) {
    prepare = [](game::Level&) { game::StaticData::playerData->levelPlayed = 29; };
    Open(21);
    EXPECT_EQ(game::StaticData::playerData->levelPlayed, 30);
    EXPECT_EQ(Logged("screen"), std::vector<std::string>{"Level_0021"});
    board().TapAtPos(DifferencePoint(0));  // now a continued attempt
    engine().LoadScene("Board");
    engine().RunFrames(2);
    EXPECT_EQ(game::StaticData::playerData->levelPlayed, 30);
    const auto events = Logged("sdk_event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "played_30_levels"), 1);
}

}  // namespace
}  // namespace board_test
