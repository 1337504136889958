#pragma once
// The beat of the frame loop: frames 1/60 s apart whether they are drawn or not, so time,
// routines, input and audio keep their pace on a screen that is not drawn again.
//
//   FramePacer pacer(FramePacer::SystemClock(), /*fixedStep=*/false);
//   engine time += pacer.NextFrameDelta();   // at the start of a frame
//   ... the frame runs, maybe draws and presents ...
//   pacer.FrameEnded(presentedWithVsync);    // sleeps to the next frame's time
//
// A frame presented with vsync has waited for the display already; any other frame sleeps
// until its time. Running late, the pacer does not rush to catch up: it counts from now.
// With fixed steps every frame lasts exactly one step and nothing sleeps.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kLongestFrame = 0.1;  // a stall (a dragged window) must not jump

    class Clock {
    public:
        virtual ~Clock() = default;
        virtual double Now() = 0;  // seconds
        virtual void SleepUntil(double time) = 0;
    };
    // The machine's steady clock.
    static Clock& SystemClock();

    FramePacer(Clock& clock, bool fixedStep);

    // Seconds from the previous frame's start to this one's (one step for the first).
    double NextFrameDelta();
    // Seconds since the pacer started (steps counted, with fixed steps).
    double RealTime() const;
    void FrameEnded(bool waitedForDisplay);

private:
    Clock& clock_;
    bool fixedStep_;
    double start_, lastFrame_, nextFrame_;
    std::uint64_t steps_ = 0;
};

}  // namespace engine
