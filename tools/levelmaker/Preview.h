#pragma once
// Pictures for people: the photograph beside the photograph with its overlay drawn on
// top, as the player sees the two, optionally with the difference circles marked.
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

// PNG bytes; nothing when a file does not decode.
engine::Bytes SideBySide(const engine::Bytes& jpg, const engine::Bytes& png,
                         const std::vector<DifferenceEntry>& circles, bool markCircles,
                         int gap = 12);

}  // namespace levelmaker
