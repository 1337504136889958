#include "tools/levelmaker/BoardShot.h"

#include <cstdlib>
#include <string>

namespace levelmaker {

namespace fs = std::filesystem;

namespace {

// Past every level a plan holds, so that no built-in level stands in for it.
constexpr int kShownAs = 9000;
// Frames before the screenshot: the board has opened and its title banner has gone.
constexpr int kFrames = 240;

std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

fs::path GameBeside(const fs::path& maker) {
    return fs::absolute(maker).parent_path().parent_path().parent_path() / "app" / "secondlook";
}

std::optional<engine::Bytes> BoardShot(const fs::path& game, const LevelFiles& files,
                                       const fs::path& work) {
    std::error_code ec;
    fs::remove_all(work, ec);
    const std::string n = std::to_string(kShownAs);
    for (const char* dir : {"jsons", "jpgs", "pngs"}) fs::create_directories(work / dir, ec);
    const bool written =
        engine::files::WriteAtomically(work / "jsons" / (n + ".json"), files.json) &&
        engine::files::WriteAtomically(work / "jpgs" / (n + ".jpg"), files.jpg) &&
        engine::files::WriteAtomically(work / "pngs" / (n + ".png"), files.png) &&
        // A player who has the level unlocked and the tutorials behind them.
        engine::files::WriteAtomically(
            work / "prefs.json",
            R"({"playerdata": "{\"hints\":5,\"maxUnlockedLevel\":)" + n +
                R"(,\"unfinishedLevels\":[],\"rewardCount\":0,\"tutoDone\":true,)"
                R"(\"lifeTutoDone\":true,\"levelPlayed\":1}"})");
    if (!written) return std::nullopt;
    const fs::path shot = work / "board.png";
    const std::string command = Quoted(game) + " --headless --data-dir " + Quoted(work) +
                                " --size " + std::to_string(kBoardWidth) + "x" +
                                std::to_string(kBoardHeight) + " --level " + n + " --frames " +
                                std::to_string(kFrames) + " --screenshot " + Quoted(shot) +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return engine::files::ReadBytes(shot);
}

}  // namespace levelmaker
