#pragma once
// Review sheets: what a person looks at before a level ships. Each level shows the
// picture as the player sees it (540 px wide) beside the changed picture with its
// circles numbered, then every change cropped, before beside after, with a note of what
// it is; the title names the level and its picture's fingerprint, which is what the
// reject list takes. Any level's files will do, photograph or scene.
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

struct SheetLevel {
    std::string title;  // "Level 37 · garden-3fa9c1"
    const LevelFiles* files = nullptr;
    std::vector<std::string> notes;  // one per difference, in the file's order; may be empty
};

// A JPEG of the levels one under another; nothing when a level's files do not decode.
engine::Bytes ReviewSheet(const std::vector<SheetLevel>& levels, int quality = 80);

}  // namespace levelmaker
