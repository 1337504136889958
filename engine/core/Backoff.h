#pragma once
// When to try again something that keeps failing (a write to a full disk, a request to a
// server that does not answer): the first retry after `first` seconds, each later one
// twice as far, never further apart than `longest`. So a failure that lasts costs a
// bounded number of tries an hour (3600 / longest, plus the few of the climb), never one
// a frame; a success starts the climb again.
//
//     Backoff retry{2, 300};
//     if (retry.Due(now)) ok ? retry.Succeeded() : retry.Failed(now);
#include <algorithm>

namespace engine {

class Backoff {
public:
    constexpr Backoff(double first, double longest) : first_(first), longest_(longest) {}

    // Nothing failed, or the wait after the latest failure is over.
    constexpr bool Due(double now) const { return failures_ == 0 || now >= next_; }
    constexpr void Failed(double now) {
        ++failures_;
        next_ = now + Wait();
    }
    constexpr void Succeeded() { failures_ = 0; }
    // The next try may come at once (the app is pausing: a phone may end it).
    constexpr void Now(double now) { next_ = now; }

    constexpr int failures() const { return failures_; }
    // The wait after the latest failure (`first` while none failed).
    constexpr double Wait() const {
        double wait = first_;
        for (int i = 1; i < failures_ && wait < longest_; ++i) wait *= 2;
        return std::min(wait, longest_);
    }

private:
    double first_, longest_;
    int failures_ = 0;
    double next_ = 0;
};

}  // namespace engine
