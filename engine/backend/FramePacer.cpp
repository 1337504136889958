/*
 * Keeps two times per frame: NextFrameDelta measures from start to start for the engine's time,
 * while FrameEnded moves a planned deadline and sleeps until it. Both read the same clock, which
 * is held by reference and must outlive the pacer.
 */
#include "engine/backend/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
class SteadyClock : public FramePacer::Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void SleepUntil(double time) override {
        const double wait = time - Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
};
}  // namespace

FramePacer::Clock& FramePacer::SystemClock() {
    static SteadyClock clock;
    return clock;
}

FramePacer::FramePacer(Clock& clock, bool fixedStep)
    : clock_(clock), fixedStep_(fixedStep), start_(clock.Now()) {
    lastFrame_ = nextFrame_ = start_;
}

double FramePacer::NextFrameDelta() {
    ++steps_;
    const double now = clock_.Now();
    const double measured = now - lastFrame_;
    lastFrame_ = now;
    if (fixedStep_ || steps_ == 1) return kStep;
    // A long stall is cut to kLongestFrame here, but RealTime still counts it in full.
    return std::clamp(measured, 0.0, kLongestFrame);
}

double FramePacer::RealTime() const {
    if (fixedStep_) return static_cast<double>(steps_) * kStep;
    return clock_.Now() - start_;
}

void FramePacer::FrameEnded(bool waitedForDisplay) {
    if (fixedStep_) return;  // as fast as it can
    const double now = clock_.Now();
    if (waitedForDisplay) {
        nextFrame_ = now;
        return;
    }
    // Counted from the planned time, not from now, so small oversleeps do not add up. With a
    // deadline at 16.7 ms, ending at 20 ms keeps the plan, while ending at 40 ms restarts it
    // there.
    nextFrame_ += kStep;
    if (now < nextFrame_)
        clock_.SleepUntil(nextFrame_);
    else if (now > nextFrame_ + kStep)
        nextFrame_ = now;  // fell behind: start counting again rather than rush
}

}  // namespace engine
