#pragma once
// Writing levels where the game finds them: the built-in resources under assets/, and the
// tree the content server serves:
//   diff/levels/json/N.json  diff/levels/jpg/N.jpg  diff/levels/png/N.png
//   diff/levels/thumb/N.jpg  (N from 21 up, plain decimal)
//   diff/max_level           (the highest level, a decimal integer)
//   diff/daily/json/DDMM.json  diff/daily/jpg/DDMM.jpg  diff/daily/png/DDMM.png
// A daily file is the level's difference file with "t" (its number of differences) and
// no "id". Every level is made on its own, so the work spreads over threads and the same
// plan always gives the same bytes, whatever the number of threads.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelmaker/ContentPlan.h"

namespace levelmaker {

// What the illustrated levels' differences are, over all that were written.
struct ChangeStats {
    std::map<std::string, int> kinds;  // differences by kind of edit
    int changes = 0;
    int smallestArea = 1 << 30;     // the strong blob at phone scale, pixels
    int smallestSide = 1 << 30;     // its short side, pixels
    double smallestContrast = 1e9;  // its mean colour difference (CIE76)
    int thinnest = 1 << 30;         // the thickest square it holds, across, pixels
    int details = 0;                // illustrated differences of a detail of a thing
    void Add(const scenemaker::SceneChange& c);
    void Add(const photoscene::RenderedChange& c);
};

struct WriteReport {
    int levels = 0, dailies = 0;
    int scenes = 0, photos = 0;            // of the levels and dailies written
    int rendered = 0, renderedCached = 0;  // rendered scenes, and those read from the cache
    ChangeStats changes;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Called as levels are done (from any of the threads, one call at a time); `cached`:
// the level was a rendered one read from the cache (it took no time).
using Progress = std::function<void(int done, int total, bool cached)>;

struct TreeOptions {
    std::filesystem::path out;  // the folder that receives diff/
    int firstLevel = kBuiltInLevels + 1;
    int lastLevel = 0;                      // 0: the plan's last
    std::vector<std::pair<int, int>> days;  // (day, month); EveryDay() for all
    int jobs = 1;
    Progress progress;
};

WriteReport WriteContentTree(const ContentPlan& plan, const TreeOptions& options);

// Levels first..last as built-in resources under `assets`: Levels/json/NN.json,
// Levels/jpg/NN.jpg, Levels/png/NN.png and Thumbs_256/NN.jpg.
WriteReport WriteBuiltInLevels(const ContentPlan& plan, const std::filesystem::path& assets,
                               int first, int last, int jobs, Progress progress = {});

// Runs task(0) ... task(count - 1) on `jobs` threads.
void ForEachInParallel(int count, int jobs, const std::function<void(int)>& task);

// A level as made, and what a reviewer reads of it.
struct MadeLevel {
    LevelFiles files;
    bool scene = false;
    bool rendered = false, cached = false;
    std::string picture;                           // the scene's fingerprint, or "photo NAME"
    std::vector<std::string> notes;                // what each difference is
    std::vector<scenemaker::SceneChange> changes;  // a scene's differences as made
    std::vector<photoscene::RenderedChange> renderedChanges;  // a rendered scene's
};

// One level from its recipe: the photograph when it gives the asked number of fair
// differences, the scene otherwise. Nothing only when neither can be made.
std::optional<MadeLevel> MakeLevelFiles(const LevelSource& source, std::string* error = nullptr);

}  // namespace levelmaker
