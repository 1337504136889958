/*
 * Checks how mouse actions become touches. DesktopPointer writes pointer events, a TouchTracker
 * turns them into fingers with phases, and the tests read those after each frame. A plain press is
 * one finger, a pinch press is two, and a wheel notch plays a short two-finger gesture by itself
 * over the following frames.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/DesktopPointer.h"
#include "engine/input/Input.h"

namespace {

using engine::PointerEvent;
using engine::TouchPhase;
using engine::TouchTracker;
using engine::Vec2;
using engine::sdl::DesktopPointer;

// Feeds the pointer's events of each frame to a tracker, as the engine does.
struct Frames {
    DesktopPointer mouse;
    TouchTracker tracker;
    std::vector<PointerEvent> events;
    // TakeFrame comes first because it adds the events that the pointer makes by itself: Wheel is
    // given no event list, so its fingers can only arrive here. The list is cleared once queued,
    // or the next frame would replay it, and BeginFrame then makes the queued events visible as
    // touches.
    void Next() {
        mouse.TakeFrame(events);
        for (const PointerEvent& e : events) tracker.Queue(e);
        events.clear();
        tracker.BeginFrame();
    }
    const std::vector<engine::Touch>& touches() const { return tracker.touches(); }
};

TEST(DesktopPointer, TheLeftButtonIsOneFinger) {
    Frames f;
    f.mouse.Press({10, 20}, false, f.events);
    f.Next();
    ASSERT_EQ(f.touches().size(), 1u);
    EXPECT_EQ(f.touches()[0].phase, TouchPhase::Began);
    f.mouse.Drag({30, 20}, f.events);
    f.Next();
    EXPECT_EQ(f.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f.touches()[0].deltaPosition, (Vec2{20, 0}));
    f.mouse.Release({30, 20}, f.events);
    f.Next();
    EXPECT_EQ(f.touches()[0].phase, TouchPhase::Ended);
    f.mouse.Drag({50, 50}, f.events);  // moving with no button pressed is no touch
    f.Next();
    EXPECT_TRUE(f.touches().empty());
}

TEST(DesktopPointer, APinchPressMirrorsASecondFingerAroundWhereItBegan) {
    Frames f;
    f.mouse.Press({100, 100}, true, f.events);
    f.Next();
    ASSERT_EQ(f.touches().size(), 2u);
    // The offset from the start is (30, 40), so the second finger goes to (100 - 30, 100 - 40) =
    // (70, 60). The fingers are then 100 pixels apart and their midpoint has not moved.
    f.mouse.Drag({130, 140}, f.events);  // 50 pixels from the start
    f.Next();
    ASSERT_EQ(f.touches().size(), 2u);
    EXPECT_EQ(f.touches()[0].position, (Vec2{130, 140}));
    EXPECT_EQ(f.touches()[1].position, (Vec2{70, 60}));
    EXPECT_FLOAT_EQ(Vec2::Distance(f.touches()[0].position, f.touches()[1].position), 100);
    EXPECT_EQ((f.touches()[0].position + f.touches()[1].position) / 2, (Vec2{100, 100}));
    f.mouse.Release({130, 140}, f.events);
    f.Next();
    EXPECT_EQ(f.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.touches()[1].phase, TouchPhase::Ended);
}

TEST(DesktopPointer, AWheelNotchIsASmallPinchOverThreeFrames) {
    // The fingers begin 200 pixels apart and one notch changes that by 20. A hundred notches
    // inwards would take the distance below zero, so it stops at 20.
    struct Case {
        float notches, distanceAfter;
    } cases[] = {{1, 220}, {-1, 180}, {-100, 20}};
    for (const Case& c : cases) {
        Frames f;
        f.mouse.Wheel({200, 300}, c.notches);
        f.Next();
        ASSERT_EQ(f.touches().size(), 2u);
        EXPECT_EQ(f.touches()[0].phase, TouchPhase::Began);
        EXPECT_FLOAT_EQ(Vec2::Distance(f.touches()[0].position, f.touches()[1].position), 200);
        f.Next();
        EXPECT_EQ(f.touches()[0].phase, TouchPhase::Moved);
        EXPECT_FLOAT_EQ(Vec2::Distance(f.touches()[0].position, f.touches()[1].position),
                        c.distanceAfter);
        f.Next();
        EXPECT_EQ(f.touches()[1].phase, TouchPhase::Ended);
        f.Next();
        EXPECT_TRUE(f.touches().empty());
    }
}

TEST(DesktopPointer, TheWheelWaitsWhileAButtonIsHeld) {
    Frames f;
    f.mouse.Press({10, 10}, false, f.events);
    f.mouse.Wheel({10, 10}, 1);
    // Two frames are enough for a wheel gesture to begin and move, so its two fingers would show
    // up beside the held one if the wheel did not wait.
    f.Next();
    f.Next();
    EXPECT_EQ(f.touches().size(), 1u);
}

}  // namespace
