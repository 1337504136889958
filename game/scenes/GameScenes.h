#pragma once
// The game's three scenes, built in code: "Menu" (list position 0, the level library),
// "Board" (position 1, the play screen) and "FirstOpen" (the very first launch).
#include <filesystem>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

void RegisterScenes(engine::Engine& engine);
// Where the built-in resources are: the hand-made assets, then the generated ones.
std::vector<std::filesystem::path> AssetRoots();

}  // namespace game
