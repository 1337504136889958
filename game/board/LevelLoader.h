#pragma once
// Loads a level onto the board: sizes both pictures to the screen, finds the level's
// photograph, overlay and difference file, lays the overlay into a copy of the photograph
// for the lower picture, builds one Difference (with its two markers)
// and one progress slot per entry, and restores the differences already found. Where the
// files are is game/level/LevelFiles.h's to say.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "game/board/BoardManager.h"
#include "game/level/DifferenceFile.h"
#include "game/state/Level.h"

namespace game {

class LevelLoader : public engine::Component {
public:
    engine::Handle<engine::RawImage> topImage;
    engine::Handle<engine::RawImage> bottomImage;  // the photograph with its overlay laid on
    ObjectRef topImgRect;
    ObjectRef bottomImgRect;
    ObjectRef bottomScreenRect;
    engine::Handle<BoardManager> bm;
    engine::ObjectTemplate diffMarkerTemplate;
    engine::ObjectTemplate diffSlotTemplate;

    // Loads `level` into the pictures and the board. Returns false when the level cannot
    // be shown: then the library is loaded instead (or, for the daily level, only the log
    // line is written).
    bool LoadLevel(Level& level);
    void SetRatio();
    void ParseJson(const DifferenceFile& file);
    void LoadSavedData();
};

}  // namespace game
