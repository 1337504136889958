#pragma once
// What a run's frames cost, for the benchmarks (bench/run-bench): when each frame ended on
// the system's monotonic clock, the process's CPU time by then (every thread: the
// renderer's and the decoders' too) and whether the frame was drawn. The benchmark starts
// the program, so it knows when it was started on the same clock.
//
//   FrameStats stats;
//   while (running) { RunFrame(); stats.FrameEnded(drawn); }
//   stats.LoopEnded();
//   stats.Write("stats.json");
//
// Header only and free of the rest of the engine: the minimal reference programs of
// bench/reference record their frames with it too.
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Frame {
        double endedAt;     // seconds on the monotonic clock
        double cpuSeconds;  // the process's CPU time, all threads
        bool drawn;
    };

    FrameStats() { frames_.reserve(4096); }

    void FrameEnded(bool drawn) { frames_.push_back({Now(CLOCK_MONOTONIC), ProcessCpu(), drawn}); }
    // The frames are over; what follows is shutting down.
    void LoopEnded() { loopEndedAt_ = Now(CLOCK_MONOTONIC); }

    const std::vector<Frame>& frames() const { return frames_; }

    // {"loopEndedAt": s, "frames": [[endedAt, cpuSeconds, drawn], ...]}
    bool Write(const std::filesystem::path& file) const {
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (!out) return false;
        std::fprintf(out, "{\"loopEndedAt\": %.6f, \"frames\": [", loopEndedAt_);
        for (std::size_t i = 0; i < frames_.size(); ++i)
            std::fprintf(out, "%s\n[%.6f, %.6f, %d]", i ? "," : "", frames_[i].endedAt,
                         frames_[i].cpuSeconds, frames_[i].drawn ? 1 : 0);
        std::fputs("]}\n", out);
        return std::fclose(out) == 0;
    }

    static double ProcessCpu() { return Now(CLOCK_PROCESS_CPUTIME_ID); }

private:
    static double Now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    std::vector<Frame> frames_;
    double loopEndedAt_ = 0;
};

}  // namespace engine
