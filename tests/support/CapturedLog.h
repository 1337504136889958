#pragma once
// The game's log caught for a test: while it lives, every line goes into `lines` instead
// of stderr; the sink before it comes back when it goes.
//
//   CapturedLog log;
//   ...
//   EXPECT_TRUE(log.Holds(engine::log::Level::Error, "error loading file"));
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class CapturedLog {
public:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    CapturedLog()
        : previous_(engine::log::SetSink([this](engine::log::Level level, std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, std::string(text)});
          })) {}
    ~CapturedLog() { engine::log::SetSink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Whether a line of `level` contains `part`.
    bool Holds(engine::log::Level level, const std::string& part) const {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(), [&](const Line& line) {
            return line.level == level && line.text.find(part) != std::string::npos;
        });
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    engine::log::Sink previous_;
};

}  // namespace testing_support
