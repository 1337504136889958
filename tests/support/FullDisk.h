#pragma once
// While it lives, no file of this process may grow past a number of bytes: a disk that is
// full for every larger write, also for root (who writes into read-only folders).
// Process-wide: for tests that write from their own thread.
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Space is back.
    void Free() {
        if (freed_) return;
        freed_ = true;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool freed_ = false;
};

}  // namespace testing_support
