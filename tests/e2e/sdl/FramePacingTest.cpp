// The beat of the window's frame loop on a fake clock, with the real scene renderer
// deciding which frames are drawn: a frame not drawn sleeps to the next frame's time like
// a drawn one, so time and routines run the same on a still screen as on a moving one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/FramePacer.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TempDir.h"

namespace {

class FakeClock : public engine::FramePacer::Clock {
public:
    double Now() override { return now; }
    void SleepUntil(double time) override { now = std::max(now, time); }
    double now = 1000;
};

// The window backend's timing with a software renderer in memory: drawing a frame takes
// 12 ms of the clock, a frame left undrawn almost nothing.
class PacedOffscreenBackend : public engine::Backend {
public:
    engine::Vec2i ScreenSize() const override { return {200, 200}; }
    double NextFrameDelta() override { return pacer.NextFrameDelta(); }
    double RealTime() const override { return pacer.RealTime(); }
    void Poll(engine::FrameEvents&) override {}
    bool Present(engine::World& world) override {
        const bool drawn = target.scene().Render(world);
        clock.now += drawn ? 0.012 : 0.0002;
        drawnFrames += drawn;
        pacer.FrameEnded(false);
        return drawn;
    }

    FakeClock clock;
    engine::FramePacer pacer{clock, /*fixedStep=*/false};
    engine::sdl::OffscreenTarget target{{200, 200}};
    int drawnFrames = 0;
};

// Moves its object a pixel a frame (five units: the screen is 1000 units and 200 pixels
// high; a fill moved by less may cover the same pixels, and is not drawn again), back to
// where it began every 50 frames, so that it stays on the screen.
class Slide : public engine::Component {
protected:
    void OnFrame() override {
        auto& x = gameObject().rect.anchoredPosition.x;
        x = x >= 245 ? 0 : x + 5;
    }
};

// Waits five seconds of game time and notes the frame and the clock when it is over.
class FiveSecondWait : public engine::Component {
public:
    std::uint64_t endedOnFrame = 0;
    double endedAt = 0;

protected:
    void OnStart() override { StartRoutine(Wait()); }

private:
    engine::Routine Wait() {
        co_await engine::WaitSeconds{5};
        endedOnFrame = engine::Time::frameCount();
        endedAt = engine::Time::realtimeSinceStartup();
    }
};

struct Outcome {
    std::uint64_t endedOnFrame;
    double endedAt;
    int drawnFrames;
};

Outcome RunFiveSeconds(bool moving) {
    testing_support::TempDir data;
    PacedOffscreenBackend backend;
    engine::Engine e(backend, {data.path(), {}, 1});
    engine::GameObject& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& box = e.CreateObject("box", &canvas);
    box.rect.SetSize({100, 100});
    box.AddComponent<engine::Image>();
    if (moving) box.AddComponent<Slide>();
    auto& wait = box.AddComponent<FiveSecondWait>();
    e.RunFrames(360);
    return {wait.endedOnFrame, wait.endedAt, backend.drawnFrames};
}

TEST(FramePacing, AFiveSecondWaitEndsOnTheSameFrameAndTimeWhetherFramesAreDrawnOrNot) {
    const Outcome still = RunFiveSeconds(false);
    const Outcome moving = RunFiveSeconds(true);
    EXPECT_EQ(still.drawnFrames, 1) << "a still screen is drawn once";
    EXPECT_EQ(moving.drawnFrames, 360);
    ASSERT_GT(still.endedOnFrame, 0u);
    EXPECT_EQ(still.endedOnFrame, moving.endedOnFrame);
    EXPECT_NEAR(still.endedAt, moving.endedAt, 1e-6);
    EXPECT_NEAR(still.endedAt, 5.0, 1.0 / 60);
}

TEST(FramePacing, ALateFrameDoesNotMakeTheNextOnesRush) {
    FakeClock clock;
    engine::FramePacer pacer(clock, false);
    pacer.NextFrameDelta();
    clock.now += 0.5;  // a stall
    pacer.FrameEnded(false);
    EXPECT_NEAR(pacer.NextFrameDelta(), engine::FramePacer::kLongestFrame, 1e-9);
    const double start = clock.now;
    pacer.FrameEnded(false);
    EXPECT_NEAR(clock.now - start, engine::FramePacer::kStep, 1e-9);
}

}  // namespace
