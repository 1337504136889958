#pragma once
// Review sheets: what a person looks at before a level ships. Each level shows the
// game's own board with it (BoardShot.h: 540 x 960, as a phone shows it) beside every
// change cropped, before above after, numbered as the circles drawn on the crops, with a
// note of what it is; the title names the level and its picture's fingerprint, which is
// what the reject list takes. Without the board's screenshot, the picture and the
// changed picture with its circles stand in for it. Any level's files will do,
// photograph or scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

struct SheetLevel {
    std::string title;  // "Level 37 · garden-3fa9c1"
    const LevelFiles* files = nullptr;
    std::vector<std::string> notes;      // one per difference, in the file's order; may be empty
    std::optional<engine::Bytes> board;  // the PNG of the game's board with the level
};

// A JPEG of the levels one under another; nothing when a level's files do not decode.
engine::Bytes ReviewSheet(const std::vector<SheetLevel>& levels, int quality = 80);

}  // namespace levelmaker
