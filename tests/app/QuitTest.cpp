// Quitting the game, however it happens, first does what a phone's pause does: the real
// game binary plays level 3 on a real data folder (one difference found, one wrong tap)
// and is ended; the record on disk then holds both.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/BoardPoints.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct QuitCase {
    const char* name;
    int frames;        // --frames, or -1 for none
    bool closeWindow;  // the script closes the window
    int signal;        // sent once the taps are in, or 0
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class Quitting : public ::testing::TestWithParam<QuitCase> {
protected:
    // Starts the game on level 3 with its script; the process id.
    pid_t Start(const QuitCase& c) {
        std::string script = testing_support::OneFindAndOneMiss(3);
        if (c.closeWindow) script += "60 quit\n";
        std::ofstream(dir.path() / "input.txt") << script;
        std::string command = SECONDLOOK_BINARY " --headless --level 3 --data-dir '" +
                              dir.path().string() + "' --input '" +
                              (dir.path() / "input.txt").string() + "'";
        if (c.frames > 0) command += " --frames " + std::to_string(c.frames);
        return testing_support::StartCommand(command + " >/dev/null 2>&1");
    }

    testing_support::TempDir dir;
};

TEST_P(Quitting, SavesTheLevelInPlayFirst) {
    const QuitCase& c = GetParam();
    testing_support::WriteTaughtPlayer(dir.path(), 5);
    const pid_t pid = Start(c);
    ASSERT_GT(pid, 0);
    if (c.signal) {
        // The board vibrates on the wrong tap: then both taps are in.
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] { return testing_support::Logged(dir.path(), "vibrate"); }));
        kill(pid, c.signal);
    }
    EXPECT_EQ(testing_support::WaitForExit(pid), 0);
    const std::string target = std::to_string(testing_support::BuiltInDifferences(3).size());
    EXPECT_EQ(testing_support::StoredProgress(dir.path(), 3), "3:0:" + target + ":1:0:0")
        << "one mistake, difference 0 found";
}

INSTANTIATE_TEST_SUITE_P(App, Quitting,
                         ::testing::Values(QuitCase{"TheLastOfItsFrames", 60, false, 0},
                                           QuitCase{"TheWindowClosed", -1, true, 0},
                                           QuitCase{"Sigterm", -1, false, SIGTERM},
                                           QuitCase{"Sigint", -1, false, SIGINT},
                                           QuitCase{"Sighup", -1, false, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
