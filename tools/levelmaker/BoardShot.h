#pragma once
// A level as the board draws it: the game itself, headless at a phone's 540 x 960, opens
// the level from a data folder of its own and writes its screenshot. What a reviewer
// looks at before a level ships; any fault of the board's drawing shows there too.
#include <filesystem>
#include <optional>

#include "engine/io/Files.h"
#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

inline constexpr int kBoardWidth = 540, kBoardHeight = 960;

// The PNG of the game's board with the level's files; nothing when the game cannot be
// run or writes no screenshot. `work` is a folder of the caller's, emptied and reused.
std::optional<engine::Bytes> BoardShot(const std::filesystem::path& game, const LevelFiles& files,
                                       const std::filesystem::path& work);

// The game beside a level maker at `maker` (build/X/tools/levelmaker/levelmaker gives
// build/X/app/secondlook).
std::filesystem::path GameBeside(const std::filesystem::path& maker);

}  // namespace levelmaker
