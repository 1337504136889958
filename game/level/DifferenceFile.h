#pragma once
// A level's difference file: where each difference is, as JSON
// {"id": 21, "data": [{"x": 120, "y": 88, "r": 14}, ...]} in the picture's own units (the
// picture is StaticData::mainRatio, 1080 x 765: x from 0 to 765, y from 0 to about 541.9).
// The board places what it reads; the download queue and the daily level store only what
// it reads.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct DifferenceSpot {
    float x, y, r;  // centre and radius, in the file's units
};

struct DifferenceFile {
    int id = 0;  // the file's own level number, 0 when absent
    std::vector<DifferenceSpot> data;

    // More than any level has, and more than the row of progress slots can show.
    static constexpr int kMostDifferences = 50;
    // A real difference file is some 3 KB; more is junk that would be stored and copied
    // around (the daily's record goes into every save).
    static constexpr std::size_t kMostBytes = 64 * 1024;

    // The contents when they can be played; nothing when they cannot, which counts as a
    // missing file: longer than kMostBytes, not JSON, no "data" array, no entry or more than
    // kMostDifferences, an entry without numeric "x", "y" and "r", a centre outside the
    // picture, a radius that is not a finite positive number no wider than the picture.
    static std::optional<DifferenceFile> Read(std::string_view text);
};

// Where a spot lies on the picture, as fractions of its width and height from the top-left.
engine::Vec2 PictureFraction(const DifferenceSpot& spot);

}  // namespace game
