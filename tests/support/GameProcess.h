#pragma once
// The game binary as a process a test can end: started through the shell (so a cross
// build's emulator can come first on its command line), waited for with a time limit.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace testing_support {

// Runs `command` with /bin/sh, which `exec`s it: the process id is the command's own.
inline pid_t StartCommand(const std::string& command) {
    const std::string line = "exec " + command;
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    return pid;
}

// `command` started as a process to be killed: its output goes nowhere and the leak checker
// is off (a killed process leaves everything it allocated).
inline pid_t StartToKill(const std::string& command) {
    return StartCommand("env ASAN_OPTIONS=detect_leaks=0 " + command + " >/dev/null 2>&1");
}

// Polls every 10 ms until `done`, for at most `seconds`; whether it came true.
inline bool WaitUntil(const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The exit status (128 + the signal when one ended it); -1, and the process killed, when
// it has not ended within `seconds`.
inline int WaitForExit(pid_t pid, double seconds = 60) {
    int status = 0;
    if (!WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A whole file's text; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A player past both tutorials with `hints` hints and levels 1 to 20 unfinished, as the
// prefs.json of a data folder (made if need be).
inline void WriteTaughtPlayer(const std::filesystem::path& dataDir, int hints) {
    std::string levels;
    for (int id = 1; id <= 20; ++id)
        levels += (id > 1 ? "," : "") + ("\"" + std::to_string(id) + ":0:0:0:0:\"");
    const std::string record = R"({"hints":)" + std::to_string(hints) +
                               R"(,"maxUnlockedLevel":20,"unfinishedLevels":[)" + levels +
                               R"(],"rewardCount":0,"tutoDone":true,"lifeTutoDone":true,)"
                               R"("levelPlayed":0})";
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "prefs.json") << nlohmann::json{{"playerdata", record}}.dump();
}

// The progress string of level `id` in the player record of a data folder's prefs.json;
// empty when there is none.
inline std::string StoredProgress(const std::filesystem::path& dataDir, int id) {
    const auto prefs = nlohmann::json::parse(FileText(dataDir / "prefs.json"), nullptr, false);
    if (!prefs.is_object()) return "";
    const auto record = nlohmann::json::parse(prefs.value("playerdata", "{}"), nullptr, false);
    if (!record.is_object()) return "";
    const std::string prefix = std::to_string(id) + ":";
    for (const auto& level : record.value("unfinishedLevels", nlohmann::json::array()))
        if (level.is_string() && level.get<std::string>().starts_with(prefix)) return level;
    return "";
}

// Whether the desktop event log of a data folder holds a line of this kind.
inline bool Logged(const std::filesystem::path& dataDir, std::string_view kind) {
    return FileText(dataDir / "events.jsonl").find("\"kind\":\"" + std::string(kind) + "\"") !=
           std::string::npos;
}

}  // namespace testing_support
