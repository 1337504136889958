/*
 * Plays short scripts of pointer events into a TouchTracker and checks the touches it reports
 * frame by frame. Events go in through Queue, and the checks on touches() come after a BeginFrame
 * call, so one BeginFrame stands for one frame of the game.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::PointerEvent;
using engine::TouchPhase;
using engine::TouchTracker;
using Kind = PointerEvent::Kind;

TEST(TouchTracker, APressAndReleaseInOneFrameShowAsBeganThenEnded) {
    TouchTracker t;
    t.Queue({Kind::Down, 0, {10, 20}});
    t.Queue({Kind::Up, 0, {10, 20}});
    t.BeginFrame();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Began);
    // Both events were queued before the first frame, yet the release shows up one frame later, so
    // code that looks once a frame still sees the tap begin.
    t.BeginFrame();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Ended);
    t.BeginFrame();
    EXPECT_TRUE(t.touches().empty());
}

TEST(TouchTracker, MovesSumIntoOneDeltaAndStillFramesAreStationary) {
    TouchTracker t;
    t.Queue({Kind::Down, 3, {0, 0}});
    t.BeginFrame();
    t.Queue({Kind::Move, 3, {5, 0}});
    t.Queue({Kind::Move, 3, {8, 4}});
    t.BeginFrame();
    const auto& touch = t.touches().at(0);
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // The finger goes (0,0), (5,0), (8,4). The steps (5,0) and (3,4) add up to (8,4); keeping the
    // last step alone would give (3,4).
    EXPECT_EQ(touch.deltaPosition, (engine::Vec2{8, 4}));
    t.BeginFrame();
    EXPECT_EQ(t.touches().at(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(t.touches().at(0).deltaPosition, (engine::Vec2{}));
    t.Queue({Kind::Cancel, 3, {8, 4}});
    t.BeginFrame();
    EXPECT_EQ(t.touches().at(0).phase, TouchPhase::Canceled);
}

TEST(TouchTracker, TwoFingersKeepTheirOrderAndEventsForUnknownFingersAreIgnored) {
    TouchTracker t;
    t.Queue({Kind::Move, 9, {1, 1}});
    t.Queue({Kind::Down, 0, {0, 0}});
    t.Queue({Kind::Down, 1, {100, 0}});
    t.BeginFrame();
    ASSERT_EQ(t.touches().size(), 2u);
    EXPECT_EQ(t.touches()[0].fingerId, 0);
    EXPECT_EQ(t.touches()[1].fingerId, 1);
    t.Queue({Kind::Up, 0, {0, 0}});
    t.BeginFrame();
    // The first of the two frames reports finger 0 as Ended, the second drops it.
    t.BeginFrame();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].fingerId, 1);  // the remaining finger is now touch 0
}

}  // namespace
