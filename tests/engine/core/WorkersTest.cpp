// The engine's workers: a result handed back to a routine on the main thread, work behind a
// signal, a pool joined with work still queued, and a routine stopped while it awaited.
// These run under the thread sanitizer too (tests/game/library/run-thread-checks).
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "engine/core/Workers.h"
#include "engine/runtime/Engine.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::Job;
using engine::Routine;
using engine::Workers;

int g_liveFrames = 0;  // routine frames alive
struct Guard {
    Guard() { ++g_liveFrames; }
    ~Guard() { --g_liveFrames; }
};

class Awaiting : public engine::Component {};

struct WorkersTest : ::testing::Test {
    void SetUp() override { g_liveFrames = 0; }
    testing_support::HeadlessEngine h;
    engine::GameObject& object = h.engine.CreateObject("awaiting");
    Awaiting& owner = object.AddComponent<Awaiting>();
    std::latch open{1};  // holds the work back until the test lets it go
    Workers pool{2};     // joined first, before anything its work refers to goes
};

TEST_F(WorkersTest, AResultComesBackToTheRoutineOnTheMainThreadInAFrame) {
    Job<std::thread::id> job = pool.Run([this] {
        open.wait();
        return std::this_thread::get_id();
    });
    std::thread::id ranOn, resumedOn;
    int resumed = 0;
    auto await = [&](Job<std::thread::id>& pending) -> Routine {
        ranOn = co_await pending;
        resumedOn = std::this_thread::get_id();
        ++resumed;
    };
    owner.StartRoutine(await(job));
    h.engine.RunFrames(3);
    EXPECT_EQ(resumed, 0);
    open.count_down();
    while (!job.IsDone()) std::this_thread::yield();
    EXPECT_EQ(resumed, 0);  // neither on the worker nor between frames
    h.engine.RunFrame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_NE(ranOn, resumedOn);
    EXPECT_FALSE(job);  // its result was taken
}

TEST_F(WorkersTest, WorkBehindASignalIsQueuedWhenItIsRaised) {
    Workers one{1};
    engine::Signal arrival;
    Job<int> behind = one.RunAfter(arrival, [] { return 7; });
    Job<int> later = one.Run([] { return 1; });
    while (!later.IsDone()) std::this_thread::yield();  // one worker, in order
    EXPECT_FALSE(behind.IsDone());
    arrival.Raise();
    EXPECT_EQ(behind.Get(), 7);
}

TEST_F(WorkersTest, APoolGoingWithWorkQueuedRunsItAllAndJoins) {
    std::atomic<int> ran{0};
    std::vector<Job<void>> jobs;
    {
        Workers going{2};
        jobs.push_back(going.Run([&] {
            open.wait();
            ++ran;
        }));
        for (int i = 0; i < 20; ++i) jobs.push_back(going.Run([&] { ++ran; }));
        open.count_down();
    }
    EXPECT_EQ(ran.load(), 21);
    for (const Job<void>& job : jobs) EXPECT_TRUE(job.IsDone());
}

TEST_F(WorkersTest, ARoutineStoppedWhileItAwaitsLeavesTheWorkToEndAlone) {
    std::atomic<int> ran{0};
    int resumed = 0;
    auto await = [&resumed](Job<std::vector<int>> job) -> Routine {
        Guard guard;
        std::vector<int> values = co_await job;  // the job is the frame's: freed with it
        resumed += static_cast<int>(values.size());
    };
    owner.StartRoutine(await(pool.Run([this, &ran] {
        open.wait();
        ++ran;
        return std::vector<int>(1000, 7);
    })));
    h.engine.RunFrame();
    EXPECT_EQ(g_liveFrames, 1);
    h.engine.Destroy(object);
    h.engine.RunFrame();
    EXPECT_EQ(g_liveFrames, 0);
    open.count_down();
    while (ran.load() == 0) std::this_thread::yield();
    h.engine.RunFrames(2);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
