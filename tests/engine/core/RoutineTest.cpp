/*
 * Drives routines on a headless engine frame by frame and checks when they resume and when their
 * coroutine frames are freed. StartRoutine runs a routine up to its first wait, and RunFrame or
 * RunFrames carries it on from there. Guard objects inside the routines keep the count in
 * g_liveFrames, which the fixture resets before each test, so a stop by handle, deactivation or
 * destruction shows as a count of zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Routine;
using engine::WaitFrame;
using engine::WaitSeconds;
using engine::WaitUntil;

// Counts live routine frames: a Guard lives inside each routine's frame.
int g_liveFrames = 0;
struct Guard {
    Guard() { ++g_liveFrames; }
    ~Guard() { --g_liveFrames; }
};

class Ticker : public engine::Component {
public:
    int ticks = 0;
    std::vector<std::string> log;

    Routine CountFrames() {
        Guard guard;
        // The loop has no exit, so the Guard goes only when the suspended frame itself is
        // destroyed.
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    }
    // The name is taken by value so that the coroutine frame owns it: it is read again after the
    // wait, when a reference to a caller's string could dangle.
    Routine Step(std::string name, float seconds) {
        Guard guard;
        log.push_back(name + " begins");
        co_await WaitSeconds{seconds};
        log.push_back(name + " ends");
    }
    // Each Step is awaited to its end before the next is made, so the waits add up to 0.75 s.
    // Sequence has no Guard of its own: g_liveFrames counts just the Step in progress.
    Routine Sequence() {
        co_await Step("a", 0.5f);
        co_await Step("b", 0.25f);
        log.push_back("done");
    }
};

struct RoutineTest : ::testing::Test {
    void SetUp() override { g_liveFrames = 0; }
    // Declared first because the initializers below use it, and members are initialized in order
    // of declaration.
    testing_support::HeadlessEngine h;
    engine::GameObject& object = h.engine.CreateObject("ticker");
    Ticker& ticker = object.AddComponent<Ticker>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    ticker.StartRoutine(ticker.CountFrames());
    EXPECT_EQ(ticker.ticks, 1);
    // The start already made the first tick, so three frames give 1 + 3 = 4.
    h.engine.RunFrames(3);
    EXPECT_EQ(ticker.ticks, 4);
}

TEST_F(RoutineTest, StopsAndFreesItsFrameWhenItsObjectIsDeactivated) {
    ticker.StartRoutine(ticker.CountFrames());
    h.engine.RunFrame();
    EXPECT_EQ(g_liveFrames, 1);
    object.SetActive(false);
    EXPECT_EQ(g_liveFrames, 0);
    object.SetActive(true);
    h.engine.RunFrames(2);
    EXPECT_EQ(ticker.ticks, 2);  // not resumed by reactivation
}

TEST_F(RoutineTest, StopsWhenAParentIsDeactivated) {
    engine::GameObject& parent = h.engine.CreateObject("parent");
    object.SetParent(&parent);
    ticker.StartRoutine(ticker.CountFrames());
    parent.SetActive(false);
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(RoutineTest, StopsWithItsDestroyedObjectAndHandlesReadAbsent) {
    auto routine = ticker.StartRoutine(ticker.CountFrames());
    engine::Handle<engine::GameObject> objectHandle = object.handle();
    engine::Handle<Ticker> tickerHandle = ticker.handle<Ticker>();
    h.engine.Destroy(object);
    EXPECT_TRUE(objectHandle);  // destruction takes effect at the end of the frame
    h.engine.RunFrame();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(tickerHandle);
    EXPECT_EQ(tickerHandle.get(), nullptr);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(RoutineTest, StopsThroughItsHandle) {
    auto routine = ticker.StartRoutine(ticker.CountFrames());
    routine.Stop();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(g_liveFrames, 0);
    h.engine.RunFrames(2);
    EXPECT_EQ(ticker.ticks, 1);
}

TEST_F(RoutineTest, WaitsSecondsInFixedStepsAndNestsRoutines) {
    ticker.StartRoutine(ticker.Sequence());
    EXPECT_EQ(ticker.log, (std::vector<std::string>{"a begins"}));
    h.engine.RunFrames(29);
    EXPECT_EQ(ticker.log.size(), 1u);
    h.engine.RunFrame();  // 30 frames of 1/60 s: half a second
    EXPECT_EQ(ticker.log, (std::vector<std::string>{"a begins", "a ends", "b begins"}));
    // The second step waits 0.25 s, which is 15 frames of 1/60 s. Sequence goes on in the frame
    // that ends it, so "done" needs no sixteenth.
    h.engine.RunFrames(15);
    EXPECT_EQ(ticker.log.back(), "done");
    EXPECT_EQ(g_liveFrames, 0);
    EXPECT_EQ(h.engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingANestedSequenceFreesEveryFrame) {
    auto routine = ticker.StartRoutine(ticker.Sequence());
    // This is the Guard of the nested Step, suspended in its half-second wait.
    EXPECT_EQ(g_liveFrames, 1);
    h.engine.Destroy(object);
    h.engine.RunFrame();
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(RoutineTest, WaitsUntilACondition) {
    bool ready = false;
    int resumed = 0;
    // The lambda is kept in a named local because its coroutine reaches the captures through the
    // lambda object, which must outlive the last resumption.
    auto wait = [&]() -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        ++resumed;
    };
    ticker.StartRoutine(wait());
    h.engine.RunFrames(3);
    EXPECT_EQ(resumed, 0);
    ready = true;
    h.engine.RunFrame();
    EXPECT_EQ(resumed, 1);
}

class SelfDeactivating : public engine::Component {
public:
    Routine Run() {
        Guard guard;
        co_await WaitFrame{};
        gameObject().SetActive(false);  // stops this very routine
        co_await WaitFrame{};
        ADD_FAILURE() << "resumed after its object was deactivated";
    }
};

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    auto& c = object.AddComponent<SelfDeactivating>();
    c.StartRoutine(c.Run());
    // The first frame resumes Run past its first wait and switches the object off. The other two
    // would resume it again if it were still scheduled.
    h.engine.RunFrames(3);
    EXPECT_EQ(g_liveFrames, 0);
}

TEST_F(RoutineTest, InactiveComponentsStartNoRoutine) {
    object.SetActive(false);
    EXPECT_FALSE(ticker.StartRoutine(ticker.CountFrames()).IsRunning());
    EXPECT_EQ(g_liveFrames, 0);
}

}  // namespace
