#pragma once
// The check every level passes, built in or generated: the files are what the game's
// loader reads, and each difference is fair to the player.
//
// - The difference file is a JSON object with "data", an array of 5 to 10 objects with
//   numeric "x", "y" and "r"; "id", when present, is the level's number.
// - The photograph is 1080 x 765; the overlay is a PNG of the same size whose pixels are
//   either fully transparent or opaque and different from the photograph beneath.
// - Every changed pixel lies whole inside the circle of one difference, taken in the
//   photograph's pixels: centre (x * 1080 / 765, y * 1080 / 765), radius r.
// - No two circles overlap; their centres are at least MinCentreDistance apart, so
//   that at the narrowest phone screens the hit areas stay apart too.
// - Every circle holds a change that passes the visibility threshold of Differences.h.
// - The game's drawn ring and its hit area cover each circle (see below).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "tools/levelmaker/LevelMaker.h"

namespace levelmaker {

struct DifferenceReport {
    DifferenceEntry entry;
    int changedPixels = 0;  // overlay pixels inside this circle
    VisibilityMeasure visibility;
};

struct LevelReport {
    std::vector<std::string> problems;  // empty when the level passes
    std::vector<DifferenceReport> differences;
    bool Passes() const { return problems.empty(); }
};

// `expectedId`: the level's number, when the file must carry it.
LevelReport CheckLevel(std::string_view json, const engine::Bytes& jpg, const engine::Bytes& png,
                       std::optional<int> expectedId = std::nullopt);

// How the game draws and hits a difference of radius r (photograph pixels) when the
// picture is `pictureWidth` UI units wide at zoom 1 and the zoom is `zoom`; both results
// in photograph pixels. The radius in percent is r / 1080 x 100, at least 2.2; the ring's
// rectangle is percent x 15 x zoom UI units across; a tap hits within the larger of 22
// UI units and percent x 18 x 0.5 x zoom.
double RingRadiusPixels(double r, double pictureWidth, double zoom);
double HitRadiusPixels(double r, double pictureWidth, double zoom);
// The widest a picture gets at zoom 1: its area is at most half the screen's 1000 units
// high, and a picture 1080 / 765 times as wide as high fills that height.
inline constexpr double kWidestPicture = 500.0 * 1080.0 / 765.0;

}  // namespace levelmaker
