#pragma once
// Which level comes from where: every numbered level and every day's level is either a
// photograph of the photo catalog or an illustrated scene, decided here. Kept in
// assets/scenes/levels.json:
//   {"levels": 420,                       the numbered levels in all (max_level)
//    "builtin": [{"scene": "garden", "seed": 3},                    levels 1 to 20
//                {"photo": "wine", "scene": "market", "seed": 8}, ...],
//    "photoEvery": 3,                     past the built-ins, every third level is a
//                                         photograph while the catalog's last
//    "themes": ["street", "sea", ...]}    the themes of the scene levels, in turn
// "photo" names the first entry of the photo catalog (assets/photos/levels.json) made
// from that photograph, "scene" the theme (and "seed") of the scene the level is
// otherwise; the photo entries the built-in levels use are not used again. Level 1 is
// the tutorial.
//
// A scene level's theme and seed follow from its number alone, and a day's from the
// day alone (near the winter holidays and the new year, and now and then in each
// season, the season's own theme), in a range of seeds no numbered level uses: no daily is a
// numbered level's picture, and a level keeps its picture when others change.
//
// Reviewers turn pictures down in assets/scenes/rejected.txt, one a line ("#" starts a
// note): a picture's fingerprint ("garden-3fa9c1": the maker then draws that level's
// next scene), or "level N" (level N is then a scene even where a photograph was due).
// A photograph that gives fewer fair differences than asked leaves its level to the
// scene too: no level ends short.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelmaker/Catalog.h"
#include "tools/photoscene/RenderedLevel.h"
#include "tools/scenemaker/SceneLevel.h"

namespace levelmaker {

// One level's recipe: a photograph's when one is due, and the scene the level is when
// there is none (or the photograph does not give the asked number of fair differences).
struct LevelSource {
    std::optional<LevelRecipe> photo;
    scenemaker::SceneRecipe scene;
    // A rendered scene, tried before either (the scene stands in when it cannot be made).
    std::optional<photoscene::RenderedRecipe> rendered;
};

struct BuiltInChoice {
    int photo = 0;      // the photo catalog's entry (from 1), or 0 for a scene
    std::string theme;  // the scene's theme; empty: the theme its number gives
    std::uint64_t seed = 1;
    std::string rendered;  // a rendered scene's theme ("rendered" in the plan), or empty
    std::uint64_t renderedSeed = 1;
};

struct ContentPlan {
    Catalog photos;
    int levels = 0;
    int photoEvery = 3;
    std::vector<BuiltInChoice> builtIns;  // levels 1 to 20
    std::vector<std::string> themes;
    std::vector<std::string> rejected;  // fingerprints of scene pictures
    std::set<int> rejectedLevels;       // levels that must not be photographs
    // Rendered scenes ("rendered": [themes], "renderedDailyEvery": 4): past the built-ins
    // the photo slots take them, and every renderedDailyEvery-th day.
    std::vector<std::string> renderedThemes;
    int renderedDailyEvery = 4;
    std::filesystem::path renderCache;  // where rendered levels are kept (not in the file)
    int renderThreads = 6;              // threads of one render

    int MaxLevel() const { return levels; }
    // Level `id` (from 1); nothing past the last.
    std::optional<LevelSource> Level(int id) const;
    // The daily level of a day.
    scenemaker::SceneRecipe Daily(int day, int month) const;
    // The rendered scene a day takes, when it takes one.
    std::optional<photoscene::RenderedRecipe> DailyRendered(int day, int month) const;
};

// Reads the plan (and the photo catalog and reject list beside it); nothing when a file
// is missing or malformed (`error` says why).
std::optional<ContentPlan> LoadContentPlan(const std::filesystem::path& assets, std::string* error);

// The plan's files under an assets folder.
std::filesystem::path ScenePlanFile(const std::filesystem::path& assets);
std::filesystem::path RejectListFile(const std::filesystem::path& assets);

}  // namespace levelmaker
