// A process killed while it rewrites prefs.json must leave one complete version behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Large enough that a write takes a while, so kills land inside writes as well as between
// (and small enough that 200 rounds take seconds in a sanitizer build).
std::string PayloadOf(int version) {
    std::string payload(8 * 1024, ' ');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>('a' + (static_cast<std::size_t>(version) * 7 + i) % 26);
    return payload;
}

void SetVersion(engine::PreferenceStore& store, int version) {
    store.SetInt("version", version);
    store.SetString("payload", PayloadOf(version));
}

// Runs in the forked child: plain code only, and it never returns into the test framework.
[[noreturn]] void RewriteUntilKilled(const fs::path& file, int readyPipe) {
    try {
        engine::PreferenceStore store(file);
        for (int version = store.GetInt("version") + 1;; ++version) {
            SetVersion(store, version);
            if (!store.Flush()) ::_exit(3);
            if (readyPipe >= 0) {
                // One new version is on disk: the parent may kill from now on.
                if (::write(readyPipe, "r", 1) != 1) ::_exit(4);
                ::close(readyPipe);
                readyPipe = -1;
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

// Files in the folder besides the store and its previous version: a write's leftovers.
long Temporaries(const fs::path& folder) {
    long count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename() != "prefs.json" &&
                 entry.path().filename() != "prefs.json.previous";
    return count;
}

TEST(PreferenceCrashTest, AKillAtAnyMomentLeavesOneCompleteVersion) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    {
        engine::PreferenceStore store(file);
        SetVersion(store, 0);
        ASSERT_TRUE(store.Flush());
    }

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastVersion = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            RewriteUntilKilled(file, ready[1]);
        }
        ::close(ready[1]);
        char signal = 0;
        const bool childWrote = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(childWrote) << "the child stopped with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        const std::optional<std::string> text = engine::files::ReadText(file);
        ASSERT_TRUE(text) << "round " << round;
        const json stored = json::parse(*text, nullptr, /*allow_exceptions=*/false);
        ASSERT_TRUE(stored.is_object()) << "round " << round << ": torn file";
        ASSERT_EQ(stored.size(), 2u);
        const int version = stored.at("version").get<int>();
        ASSERT_EQ(stored.at("payload").get<std::string>(), PayloadOf(version)) << "round " << round;
        // Every child wrote at least one version after the one it read.
        ASSERT_GT(version, lastVersion) << "round " << round;
        lastVersion = version;
        killedMidWrite += Temporaries(dir.path()) > 0;
    }
    RecordProperty("killedMidWrite", killedMidWrite);

    // The next start clears the temporary files that kills left behind.
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("version"), lastVersion);
    EXPECT_EQ(Temporaries(dir.path()), 0);
    // The version before the last is whole too: a damaged file has one to go back to.
    const json previous = json::parse(*engine::files::ReadText(store.previousFile()));
    EXPECT_EQ(previous.at("payload").get<std::string>(),
              PayloadOf(previous.at("version").get<int>()));
}

}  // namespace
