/*
 * Swaps a CapturedLog in as the log's sink, writes lines from one or many threads, and reads them
 * back with their levels. A capture lasts as long as its object, so each test declares it before
 * the first line it means to see, and nested captures end innermost first. The last test lets the
 * preference store do the logging instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

namespace {

using engine::log::Level;
using testing_support::CapturedLog;

TEST(Log, LinesReachTheInstalledSinkFormattedWithTheirLevels) {
    CapturedLog log;
    engine::log::Info("window %dx%d", 540, 960);
    engine::log::Warn("no sound (%s)", "dummy");
    engine::log::Error("%s", "");
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Level::Info);
    EXPECT_EQ(lines[0].text, "window 540x960");
    EXPECT_EQ(lines[1].level, Level::Warning);
    EXPECT_EQ(lines[1].text, "no sound (dummy)");
    EXPECT_EQ(lines[2].level, Level::Error);
    EXPECT_EQ(lines[2].text, "");
}

TEST(Log, AnEndedCaptureGivesTheLinesBackToTheSinkBeforeIt) {
    CapturedLog outer;
    {
        CapturedLog inner;
        engine::log::Warn("inner");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    engine::log::Warn("outer");
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "outer");
}

TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
    CapturedLog log;
    constexpr int kThreads = 4, kLines = 200;
    const std::string tail(300, 'x');  // longer than any stack buffer a writer might use
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) engine::log::Info("%d:%d:%s", t, i, tail.c_str());
        });
    // Joining first means no writer is still logging when the lines are copied out, so the count
    // must be exactly 4 * 200 = 800.
    for (auto& w : writers) w.join();
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    for (const auto& line : lines) {
        // The second colon ends the prefix: in "2:17:xxx" the finds give 1 and then 4, and the
        // text from 5 on must be the whole tail. A cut or interleaved line fails here.
        const auto second = line.text.find(':', line.text.find(':') + 1);
        ASSERT_NE(second, std::string::npos) << line.text;
        EXPECT_EQ(line.text.substr(second + 1), tail);
    }
}

TEST(Log, AnUnreadablePreferenceFileIsReportedThroughTheLog) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    ASSERT_TRUE(engine::files::WriteAtomically(file, std::string_view("not json {")));
    // The capture starts after the bad file is written, so what it holds comes from the store's
    // construction.
    CapturedLog log;
    engine::PreferenceStore store(file);
    EXPECT_TRUE(log.Holds(Level::Warning, "was unreadable"));
}

}  // namespace
