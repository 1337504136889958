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
    std::filesystem::path dataDir;        // empty: the user's data directory
    std::filesystem::path settingsFile;   // empty: built-in defaults
    int frames = -1;                      // run this many frames, then exit; -1: until quit
    std::string error;                    // set when the command line cannot be used
};

AppOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
