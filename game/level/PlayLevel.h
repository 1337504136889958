#pragma once
// The one way into a level, and out of it: whatever screen a level is chosen on (a tile, the
// daily banner, the win screen's next level, a retry, a start from the command line), it
// becomes the current level and the board opens on it.
//
//   PlayLevel(StaticData::unfinishedLevelData.at(5));
//   PlayLevel(StartReplay(3));   // level 3 was won: it is played again from its start
//   OpenLibrary();
//
// The scenes' names are the scene list's (game/scenes/GameScenes.cpp registers them).
#include <memory>
#include <string_view>

#include "game/state/Level.h"

namespace game {

namespace scene_names {
inline constexpr std::string_view kLibrary = "Menu";
inline constexpr std::string_view kBoard = "Board";
inline constexpr std::string_view kFirstOpen = "FirstOpen";
}  // namespace scene_names

// `level` becomes StaticData::currentLevel and the board scene loads; nothing for no level.
void PlayLevel(std::shared_ptr<Level> level);
// Back to the level library.
void OpenLibrary();
// A level won before, to be played again from its start: a fresh record (counted as a
// replay) takes its place in the tables of unfinished levels and is saved with them, so a
// replay left half-way goes on where it stopped.
std::shared_ptr<Level> StartReplay(int levelId);

}  // namespace game
