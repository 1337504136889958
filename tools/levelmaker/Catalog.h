#pragma once
// The photo levels: which photograph, which part of it, how many differences and which
// seed make each. Kept in assets/photos/levels.json:
//   {"levels": [{"photo": "wine", "crop": [0.1, 0.0, 0.6], "differences": 6,
//                "seed": 3}, ...]}
// Entry n is the catalog's level n (from 1); ContentPlan.h says which level number of the
// game each one becomes. "crop" is optional: left and top as fractions of the
// photograph's width and height, and the crop's width as a fraction of the photograph's
// width (its height follows from the level's 1080:765 shape); without it the largest
// centred crop is used.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

struct CatalogEntry {
    std::string photo;  // file name without ".jpg" in the photo folder
    std::optional<std::array<double, 3>> crop;
    int differences = 7;
    std::uint64_t seed = 1;
};

struct Catalog {
    std::filesystem::path photoFolder;
    std::vector<CatalogEntry> levels;

    int MaxLevel() const { return static_cast<int>(levels.size()); }
    // The recipe of entry `id` (from 1).
    std::optional<LevelRecipe> Level(int id) const;
};

inline constexpr int kBuiltInLevels = 20;

// Reads the catalog; nothing when it is missing or malformed (`error` says why).
std::optional<Catalog> LoadCatalog(const std::filesystem::path& file, std::string* error);

// The built-in resource name of level n: two digits at least (05, 12, 112).
std::string BuiltInName(int id);
// The day-month key of a daily level: DDMM, two digits each (0703 for 7 March).
std::string DayKey(int day, int month);
// Every day of a leap year, 29 February included, as (day, month).
std::vector<std::pair<int, int>> EveryDay();
// "all", "none" or DDMM keys joined by commas ("0703,2902"); nothing when a key is not four
// digits or names a day no year has (3102, 0013).
std::optional<std::vector<std::pair<int, int>>> ParseDays(std::string_view text);

}  // namespace levelmaker
