#pragma once
// The game binary's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::filesystem::path dataDir;       // empty: the user's data directory
    std::filesystem::path settingsFile;  // empty: built-in defaults
    std::filesystem::path sdkFile;       // the desktop native SDK's behaviour; empty: defaults
    std::string language;                // stands in for the device language; empty: locale
    std::string date;                    // "YYYY-MM-DD" stands in for today; empty: the clock
    int frames = -1;                     // run this many frames, then exit; -1: until quit
    int level = 0;                       // open this level's board directly; 0: the library
    int width = 540, height = 960;       // the window (or the headless screen), pixels
    int safeTop = 0, safeBottom = 0;     // pixels the system draws over, as a phone's notch
    int safeLeft = 0, safeRight = 0;     // and gesture bar do
    bool fixedStep = false;              // every frame lasts 1/60 s
    std::filesystem::path screenshot;    // a PNG of the last frame, written at exit
    std::filesystem::path inputScript;   // scripted input replayed frame by frame
    std::filesystem::path statsFile;     // each frame's end, CPU time and drawing, for bench/
    std::filesystem::path soundLog;      // every sound played and stopped, as text lines
    std::string error;                   // set when the command line cannot be used
};

AppOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
