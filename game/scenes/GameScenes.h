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
// Opens level `levelId` on the board straight away (for people and end-to-end runs): the
// player record is loaded, the native SDK started, and the level's record becomes the
// current level; a level already won is opened as a replay. False when the level is
// locked: then the library opens.
bool OpenLevelDirectly(engine::Engine& engine, int levelId);

// Where the built-in resources are: the hand-made assets, then the generated ones.
std::vector<std::filesystem::path> AssetRoots();

}  // namespace game
