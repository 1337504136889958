#pragma once
// Loads a level onto the board: sizes both pictures to the screen, finds the level's
// photograph, overlay and difference file, lays the overlay into a copy of the photograph
// for the lower picture, builds one Difference (with its two markers)
// and one progress slot per entry, and restores the differences already found.
//
// Where a level's files are: built in as "Levels/json|jpg|png/NN" (NN: two digits below
// 10), else in the data folder as "jsons/N.json", "jpgs/N.jpg", "pngs/N.png".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "game/board/BoardManager.h"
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

    // One entry of a difference file, in the file's units.
    struct DifferenceSpot {
        float x, y, r;
    };
    struct DifferenceFile {
        int id = 0;  // the file's own level number, 0 when absent
        std::vector<DifferenceSpot> data;
    };

    // More than any level has, and more than the row of progress slots can show.
    static constexpr int kMostDifferences = 50;
    // A real difference file is some 3 KB; more is junk that would be stored and copied
    // around (the daily's record goes into every save).
    static constexpr std::size_t kMostDifferenceFileBytes = 64 * 1024;

    // The built-in resource name of a numbered level: 01..09, then 10, 11, ...
    static std::string BuiltInName(int levelId);
    // A difference file's contents when it can be played; nothing when it cannot, which
    // counts as a missing file: longer than kMostDifferenceFileBytes, not JSON, no "data" array, no
    // entry or more than kMostDifferences, an entry without numeric "x", "y" and "r", a centre
    // outside the picture (x from 0 to 765, y from 0 to about 541.9), a radius that is not a finite
    // positive number. The download queue checks what it fetches with the same reading.
    static std::optional<DifferenceFile> ReadDifferenceFile(std::string_view text);

    // Loads `level` into the pictures and the board. Returns false when the level cannot
    // be shown: then the library is loaded instead (or, for the daily level, only the log
    // line is written).
    bool LoadLevel(Level& level);
    void SetRatio();
    void ParseJson(const DifferenceFile& file);
    void LoadSavedData();
};

}  // namespace game
