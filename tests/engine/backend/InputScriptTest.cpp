/*
 * Checks input scripts from their text to what a running game sees. The parsing tests feed
 * InputScript good, bad and borderline text and compare the events or the start of the error. In
 * the ScriptReplay tests, Run plays a script through a ScriptedBackend over a headless 540 by 960
 * screen, while a Watcher records touches, back key and focus by frame number for the test to read
 * afterwards. Scripts count y from the top and touches from the bottom, so a written y becomes 960
 * minus y. Mouse lines instead go to the wrapped backend's SendMouse with y as written.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/backend/InputScript.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/io/Files.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "tests/support/TempDir.h"

namespace {

using engine::InputScript;
using engine::TouchPhase;
using engine::Vec2;

TEST(InputScript, LinesThatCannotBeReadAreReportedWithTheirNumber) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"0 tap 1 2", "line 1: the frame"},
        {"# taps\n\n5 tap 1", "line 3: tap takes X Y"},
        {"2 wiggle 1 2", "line 1: unknown event \"wiggle\""},
        {"3 drag 1 2 3 4 0", "line 1: drag takes"},
        {"3 pinch 1 2 -5 4 3", "line 1: pinch takes"},
        {"2 down x 1 2", "line 1: down takes ID X Y"},
        {"2 key home", "line 1: key takes"},
        {"2 focus maybe", "line 1: focus takes"},
        {"2 quit now", "line 1: quit takes nothing"},
        {"2 screenshot here", "line 1: screenshot takes nothing"},
        {"2 mouse 1 2", "line 1: mouse takes"},
        {"2 mouse down 1 2 middle", "line 1: mouse takes"},
        {"2 mouse up 1 2 right", "line 1: mouse takes"},
        {"2 mouse move 1", "line 1: mouse takes"},
        {"2 mouse down 1 1e9", "line 1: mouse takes"},
        {"7", "line 1: an event is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.script, &error)) << c.script;
        // rfind from position 0 can match at index 0 and nowhere else, so the message must begin
        // with the expected text while the rest of its wording stays free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
}

// A damaged or mistyped script must never ask for more than a little memory: counts,
// frames and coordinates are bounded, and the line of the first one out of bounds is named.
TEST(InputScript, NumbersOutOfBoundsAreReportedWithTheirLine) {
    // Several rows sit one step past a limit: 3601 drag frames against 3600, -100001 against
    // -100000, finger 10 against 9. The frame 18446744073709551616 is 2 to the power 64, one more
    // than 64 unsigned bits can hold. A nan compares false with both ends of a range, so a check
    // for too small or too large would let it through.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"1 tap 1 2\n3 drag 1 2 3 4 2000000000", "line 2: drag takes"},
        {"3 drag 1 2 3 4 3601", "line 1: drag takes"},
        {"# two billion frames of pinching\n\n4 pinch 1 2 3 4 2000000000", "line 3: pinch takes"},
        {"20000000 tap 1 2", "line 1: the frame must be a whole number from 1 to 10000000"},
        {"18446744073709551616 tap 1 2", "line 1: the frame"},
        {"2 tap nan 5", "line 1: tap takes X Y"},
        {"2 tap 5 inf", "line 1: tap takes X Y"},
        {"2 tap 1e30 5", "line 1: tap takes X Y"},
        {"2 move 1 -100001 5", "line 1: move takes ID X Y"},
        {"2 down 10 1 2", "line 1: down takes ID X Y"},
        {"2 up -1 1 2", "line 1: up takes ID X Y"},
        {"2 pinch 1 2 1e9 4 3", "line 1: pinch takes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.script, &error)) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }

    // Each line within bounds, but more events in all than a script may hold.
    std::string longScript;
    for (int line = 1; line <= 300; ++line) longScript += "1 drag 0 0 100 100 3600\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(longScript, &error));
    EXPECT_EQ(error.rfind("line 278: the script holds more than 1000000 events", 0), 0u) << error;

    // The limits themselves are allowed. The last frame comes from the first line, since the drag
    // is over by frame 3602.
    const auto edges = InputScript::Parse("10000000 down 9 -100000 100000\n1 drag 0 0 1 1 3600\n");
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->lastFrame(), 10'000'000u);
    EXPECT_EQ(edges->events().size(), 3600u + 2 + 1);
}

TEST(InputScript, CommentsBlankLinesAndDecimalsAreFineAndEventsComeInFrameOrder) {
    // The frame 9 line is written first and must come out second. It also ends in a carriage
    // return, which the parser has to tolerate.
    const auto script = InputScript::Parse(
        "# a comment\n"
        "9 key back   # trailing comment\r\n"
        "\n"
        "  4 down 2 10.5 20\n");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->events().size(), 2u);
    EXPECT_EQ(script->events()[0].frame, 4u);
    EXPECT_EQ(script->events()[0].pointer.fingerId, 2);
    EXPECT_EQ(script->events()[0].pointer.position, (Vec2{10.5f, 20}));
    EXPECT_EQ(script->lastFrame(), 9u);
}

// What the game sees each frame: its touches, the back key, focus changes.
struct Seen {
    std::vector<engine::Touch> touches;
    bool back = false;
};

class Watcher : public engine::Component {
public:
    // Both point into the fixture, which outlives the engine, so the records can be read after the
    // run. Set them before the first frame, since the callbacks use them unchecked.
    std::map<std::uint64_t, Seen>* frames = nullptr;
    std::vector<std::pair<std::uint64_t, bool>>* focus = nullptr;

protected:
    void OnFrame() override {
        // Indexing creates the entry, so a frame that ran is recorded even when nothing was
        // touched. The quit test relies on this.
        Seen& seen = (*frames)[engine::Engine::Current().frameCount()];
        for (int i = 0; i < engine::Input::touchCount(); ++i)
            seen.touches.push_back(engine::Input::GetTouch(i));
        seen.back = engine::Input::BackKeyDown();
    }
    void OnFocus(bool hasFocus) override {
        focus->push_back({engine::Engine::Current().frameCount(), hasFocus});
    }
};

class ScriptReplay : public ::testing::Test {
protected:
    // Plays the script for at most the given number of frames; a quit line ends it sooner. The
    // backends are declared before the engine that uses them, so they are destroyed after it. A
    // failed ASSERT leaves just this method, and the test body then carries on with empty records.
    void Run(const char* text, int frames) {
        auto script = InputScript::Parse(text);
        ASSERT_TRUE(script);
        engine::HeadlessBackend headless({540, 960});
        engine::ScriptedBackend scripted(headless, std::move(*script));
        engine::Engine e(scripted, {dataDir.path(), {}, 1});
        auto& w = e.CreateObject("watcher").AddComponent<Watcher>();
        w.frames = &seen;
        w.focus = &focus;
        e.RunFrames(frames);
    }
    // A failed EXPECT does not stop the test, so at(0) throws on a frame without touches where
    // plain indexing would read past the end.
    const engine::Touch& Only(std::uint64_t frame) {
        EXPECT_EQ(seen[frame].touches.size(), 1u) << "frame " << frame;
        return seen[frame].touches.at(0);
    }

    testing_support::TempDir dataDir;
    std::map<std::uint64_t, Seen> seen;
    std::vector<std::pair<std::uint64_t, bool>> focus;
};

TEST_F(ScriptReplay, ATapBeginsAndEndsOnTheNextFrameAtTheFlippedPoint) {
    Run("2 tap 100 200", 4);
    EXPECT_TRUE(seen[1].touches.empty());
    EXPECT_EQ(Only(2).phase, TouchPhase::Began);
    EXPECT_EQ(Only(2).position, (Vec2{100, 760}));  // 960 high, origin now bottom-left
    EXPECT_EQ(Only(3).phase, TouchPhase::Ended);
    EXPECT_EQ(Only(3).deltaPosition, (Vec2{}));
    EXPECT_TRUE(seen[4].touches.empty());
}

TEST_F(ScriptReplay, ADragMovesEvenlyFrameByFrameThenLifts) {
    // The way from (10, 10) to (40, 70) is split over 3 frames: 10 across and 20 down each, and
    // down is negative y for the game. The lift comes on the frame after the last move, 5 + 3 + 1
    // = 9.
    Run("5 drag 10 10 40 70 3", 10);
    EXPECT_EQ(Only(5).phase, TouchPhase::Began);
    EXPECT_EQ(Only(5).position, (Vec2{10, 950}));
    for (std::uint64_t f : {6u, 7u, 8u}) {
        EXPECT_EQ(Only(f).phase, TouchPhase::Moved) << f;
        EXPECT_EQ(Only(f).deltaPosition, (Vec2{10, -20})) << f;
    }
    EXPECT_EQ(Only(8).position, (Vec2{40, 890}));
    EXPECT_EQ(Only(9).phase, TouchPhase::Ended);
    EXPECT_EQ(Only(9).deltaPosition, (Vec2{}));
    EXPECT_TRUE(seen[10].touches.empty());
}

TEST_F(ScriptReplay, APinchMovesTwoFingersApartAroundItsCentre) {
    // The gap grows from 100 to 200 in 2 frames, 50 a frame. The centre's y of 480 is half the
    // screen height, so flipping leaves it unchanged.
    Run("3 pinch 270 480 100 200 2", 7);
    struct Expect {
        std::uint64_t frame;
        TouchPhase phase;
        float distance;
    } expected[] = {{3, TouchPhase::Began, 100},
                    {4, TouchPhase::Moved, 150},
                    {5, TouchPhase::Moved, 200},
                    {6, TouchPhase::Ended, 200}};
    for (const Expect& e : expected) {
        const auto& t = seen[e.frame].touches;
        ASSERT_EQ(t.size(), 2u) << e.frame;
        EXPECT_EQ(t[0].fingerId, 0);
        EXPECT_EQ(t[1].fingerId, 1);
        EXPECT_EQ(t[0].phase, e.phase) << e.frame;
        EXPECT_EQ(t[1].phase, e.phase) << e.frame;
        EXPECT_FLOAT_EQ(Vec2::Distance(t[0].position, t[1].position), e.distance) << e.frame;
        EXPECT_EQ((t[0].position + t[1].position) / 2, (Vec2{270, 480})) << e.frame;
    }
    // The board's pinch reads each finger's previous position as position minus movement.
    const auto& t = seen[4].touches;
    EXPECT_FLOAT_EQ(
        Vec2::Distance(t[0].position - t[0].deltaPosition, t[1].position - t[1].deltaPosition),
        100);
    EXPECT_TRUE(seen[7].touches.empty());
}

TEST_F(ScriptReplay, TheBackKeyIsDownForOneFrameAndFocusChangesReachComponents) {
    Run("4 key back\n6 focus lost\n9 focus gained\n10 focus gained", 11);
    for (std::uint64_t f = 1; f <= 11; ++f) EXPECT_EQ(seen[f].back, f == 4) << f;
    const std::vector<std::pair<std::uint64_t, bool>> changes = {{6, false}, {9, true}};
    EXPECT_EQ(focus, changes);  // gaining focus it already has tells nobody
}

TEST_F(ScriptReplay, AQuitLineClosesTheWindowAndTheRunEndsWithItsFrame) {
    // Frame 5 still reaches the Watcher, but the tap on frame 8 does not. Read the last key before
    // indexing seen, since looking up a missing frame would add it.
    Run("5 quit\n8 tap 1 1", 20);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.rbegin()->first, 5u);
}

TEST_F(ScriptReplay, ScriptedFingersFollowTheirIds) {
    // A lifted finger is still listed, as Ended, on the frame of its up line and is gone on the
    // next, which leaves finger 4 alone on frame 6.
    Run("2 down 4 10 10\n3 down 7 20 20\n4 move 4 15 10\n5 up 7 20 20\n6 up 4 15 10", 7);
    ASSERT_EQ(seen[3].touches.size(), 2u);
    EXPECT_EQ(seen[4].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[4].touches[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[5].touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(Only(6).fingerId, 4);
    EXPECT_EQ(Only(6).phase, TouchPhase::Ended);
}

// The window's own mouse handling gets the mouse lines of a frame before it reads its events,
// so they reach the game in that frame as the real mouse's would.
class MouseBackend : public engine::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    struct Sent {
        int polled;  // Poll calls before it came
        engine::MouseEvent event;
    };
    std::vector<Sent> sent;
    int polled = 0;

    bool SendMouse(const engine::MouseEvent& event) override {
        sent.push_back({polled, event});
        return true;
    }
    void Poll(engine::FrameEvents& events) override {
        ++polled;
        HeadlessBackend::Poll(events);
    }
};

TEST(InputScript, MouseLinesGoToTheBackendBeforeItPollsTheirFrame) {
    auto script = InputScript::Parse(
        "2 mouse down 10 20 right\n3 mouse move 30 20\n3 screenshot\n4 mouse up 30 20\n"
        "5 mouse down 1 2\n");
    ASSERT_TRUE(script);
    MouseBackend mouse({540, 960});
    engine::ScriptedBackend scripted(mouse, std::move(*script));
    testing_support::TempDir dataDir;
    engine::Engine e(scripted, {dataDir.path(), {}, 1});
    std::vector<std::uint64_t> shots;
    for (int f = 0; f < 6; ++f) {
        e.RunFrame();
        // Asked after the frame has run, so the screenshot line of frame 3 is matched with a
        // frameCount of 3.
        if (scripted.ScreenshotDue()) shots.push_back(e.frameCount());
    }
    using Kind = engine::MouseEvent::Kind;
    ASSERT_EQ(mouse.sent.size(), 4u);
    // Each frame polls once, so a line for frame N arrives after N - 1 polls: the press on frame 2
    // finds 1.
    const struct {
        int polled;
        Kind kind;
        Vec2 at;
        bool right;
    } expected[] = {{1, Kind::Press, {10, 20}, true},
                    {2, Kind::Move, {30, 20}, false},
                    {3, Kind::Release, {30, 20}, false},
                    {4, Kind::Press, {1, 2}, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mouse.sent[i].polled, expected[i].polled) << i;
        EXPECT_EQ(mouse.sent[i].event.kind, expected[i].kind) << i;
        EXPECT_EQ(mouse.sent[i].event.position, expected[i].at) << i;  // as written: top-left
        EXPECT_EQ(mouse.sent[i].event.rightButton, expected[i].right) << i;
    }
    EXPECT_EQ(shots, std::vector<std::uint64_t>{3});
}

TEST(InputScript, LoadingNamesTheFileInItsErrors) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir.path() / "none.txt", &error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
    engine::files::WriteAtomically(dir.path() / "bad.txt", std::string_view("1 tap\n"));
    EXPECT_FALSE(InputScript::Load(dir.path() / "bad.txt", &error));
    // Searched for anywhere in the message, because the directory's path may stand before the file
    // name.
    EXPECT_NE(error.find("bad.txt: line 1"), std::string::npos) << error;
}

}  // namespace
