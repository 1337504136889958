#pragma once
// Writing levels where the game finds them: the built-in resources under assets/, and the
// tree the content server serves:
//   diff/levels/json/N.json  diff/levels/jpg/N.jpg  diff/levels/png/N.png
//   diff/levels/thumb/N.jpg  (N from 21 up, plain decimal)
//   diff/max_level           (the highest level, a decimal integer)
//   diff/daily/json/DDMM.json  diff/daily/jpg/DDMM.jpg  diff/daily/png/DDMM.png
// A daily file is the level's difference file with "t" (its number of differences) and
// no "id".
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelmaker/Catalog.h"

namespace levelmaker {

struct WriteReport {
    int levels = 0, dailies = 0;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

struct TreeOptions {
    std::filesystem::path out;  // the folder that receives diff/
    int firstLevel = kBuiltInLevels + 1;
    int lastLevel = 0;                      // 0: the catalog's last
    std::vector<std::pair<int, int>> days;  // (day, month); EveryDay() for all
    int jobs = 1;
};

WriteReport WriteContentTree(const Catalog& catalog, const TreeOptions& options);

// Levels first..last as built-in resources under `assets`: Levels/json/NN.json,
// Levels/jpg/NN.jpg, Levels/png/NN.png and Thumbs_256/NN.jpg.
WriteReport WriteBuiltInLevels(const Catalog& catalog, const std::filesystem::path& assets,
                               int first, int last, int jobs);

// The daily level of a day: the first of a few seeds that gives a fair level.
std::optional<LevelFiles> MakeDaily(const Catalog& catalog, int day, int month,
                                    std::string* error = nullptr);

}  // namespace levelmaker
