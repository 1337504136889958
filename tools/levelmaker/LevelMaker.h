#pragma once
// Turning one photograph into the four files of a level.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tools/levelmaker/Differences.h"
#include "tools/levelmaker/Picture.h"

namespace levelmaker {

// The photograph of every level is 1080 x 765 pixels. The difference file measures
// positions in units of 765 across: x from 0 to 765, y from 0 to 765 x 765 / 1080
// (about 541.9) down; the radius is in photograph pixels (r / 1080 x 100 is the radius
// in percent of the picture's width).
inline constexpr int kPhotoWidth = 1080;
inline constexpr int kPhotoHeight = 765;
inline constexpr double kUnitsToPixels = 1080.0 / 765.0;

struct DifferenceEntry {  // one element of the difference file's "data"
    double x = 0, y = 0, r = 0;
};
inline Circle PixelCircle(const DifferenceEntry& d) {
    return {d.x * kUnitsToPixels, d.y * kUnitsToPixels, d.r};
}
DifferenceEntry FileEntry(const Circle& pixels);  // rounded to two decimals, never shrinking

struct LevelRecipe {
    std::string photo;             // path of the source photograph
    std::optional<CropRect> crop;  // in the photograph's pixels; centred when absent
    // Or: left and top as fractions of the photograph's width and height, and the width as a
    // fraction of its width (the height follows from the level's shape).
    std::optional<std::array<double, 3>> relativeCrop;
    int differences = 7;     // 5 to 10
    double maxRadius = 110;  // a circle's largest radius, pixels
    std::uint64_t seed = 1;
    int id = 0;             // written as the file's "id"; none when 0
    bool tutorial = false;  // differences 0 and 1 easy and far apart
    std::vector<std::pair<std::string, int>> extraMembers;  // more integer members ("t")
};

struct LevelFiles {
    engine::Bytes jpg;        // the photograph
    engine::Bytes png;        // the overlay: transparent but for the changed pixels
    std::string json;         // the difference file
    engine::Bytes thumbnail;  // 256 x 256 JPEG
    std::vector<MadeDifference> differences;
};

inline constexpr int kPhotoQuality = 85;
inline constexpr int kThumbnailSize = 256;

// Makes the level; nothing when the photograph cannot be read or offers fewer than five
// fair differences. The same recipe always gives the same bytes.
std::optional<LevelFiles> MakeLevel(const LevelRecipe& recipe, std::string* error = nullptr);

// The same from an already decoded photograph.
std::optional<LevelFiles> MakeLevel(const Picture& source, const LevelRecipe& recipe,
                                    std::string* error = nullptr);

// The difference file's text for these entries.
std::string DifferenceJson(int id, const std::vector<DifferenceEntry>& entries,
                           const std::vector<std::pair<std::string, int>>& extraMembers = {});

}  // namespace levelmaker
