#pragma once
// Drives the frame routines of one engine: resumes each once its wait is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineState {
    enum class Wait { Frame, Seconds, RealSeconds, Until };

    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    Routine::CoHandle root;  // owned: destroying it frees every nested routine too
    Routine::CoHandle leaf;  // the innermost routine, the one to resume
    Wait wait = Wait::Frame;
    double wakeAt = 0;
    std::function<bool()> condition;
    std::uint64_t suspendedInFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, const Component* owner);
    // The clock of the frame that is starting; waits begun during it count from here.
    void SetClock(double time, double realTime, std::uint64_t frame);
    // Resumes every routine whose wait is over; routines started during this frame wait
    // for the next one.
    void ResumeDue();
    void StopAllOf(const Component* owner);
    void Stop(RoutineState& state);
    std::size_t RunningCount() const;

    double time() const { return time_; }
    double realTime() const { return realTime_; }
    std::uint64_t frame() const { return frame_; }

private:
    void Run(RoutineState& state);
    void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> entries_;
    double time_ = 0, realTime_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
