#pragma once
// Runs an engine as the command line asks: a window or headless, scripted input, a fixed
// number of frames, a screenshot at the end. The game binary and the end-to-end test scene
// share it, so the tests run the real thing.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

struct AppSetup {
    std::string name = "secondlook";  // of the data folder
    std::vector<std::filesystem::path> assetRoots;
    float spriteTexelsPerUnit = 0;  // see engine::EngineConfig
    // Registers the scenes and loads the first; runs before the first frame.
    std::function<void(engine::Engine&)> start;
    // Runs on the main thread between two frames, before each one (the phone's bridge
    // hands over the messages its Java threads sent meanwhile).
    std::function<void(engine::Engine&)> beforeFrame;
    // Ends the process as soon as the engine is gone and everything is saved: the system
    // takes back the window, the sound device and the memory at once, where taking them
    // down one by one (the sound thread, the renderer) costs a tenth of a second.
    bool exitWhenSaved = false;
};

// The process's exit code: 0, 1 when the screenshot or the progress could not be written,
// 2 when the scripted input cannot be read, kAnotherCopyRuns when another copy of the game
// runs on the data folder.
inline constexpr int kAnotherCopyRuns = 3;
int RunApp(const AppOptions& options, const AppSetup& setup);

}  // namespace app
