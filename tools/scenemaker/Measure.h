#pragma once
// What changed between two renders of one region: which pixels, the smallest circle
// round them, and how plainly a player sees the change on a phone.
#include <utility>
#include <vector>

#include "tools/levelmaker/Differences.h"
#include "tools/scenemaker/Render.h"

namespace scenemaker {

using levelmaker::Circle;

// The pixels whose colour differs, in picture pixels (the rasters show `at`).
std::vector<std::pair<int, int>> ChangedPixels(const Raster& before, const Raster& after,
                                               PixelBox at);

// The smallest circle that holds every given pixel whole (all four corners), found
// exactly; empty pixels give a circle of radius 0.
Circle SmallestCircle(const std::vector<std::pair<int, int>>& pixels);

// A change as the player sees it with the picture about 540 px wide: measured on the
// half-size renders of its region. "Strong" pixels differ by at least kStrongDelta
// (CIE76 colour difference), about what stands out at a glance in a flat drawing.
struct PhoneMeasure {
    static constexpr double kStrongDelta = 20;
    int area = 0;               // pixels of the largest 8-connected blob of strong change
    int width = 0, height = 0;  // its bounding box
    double contrast = 0;        // mean colour difference over the blob
    double lightness = 0;       // mean lightness difference (L*) over the blob
    int strong = 0;             // strong pixels of every blob: more than `area` when split
    int thickness = 0;          // about the width of the widest square the blob holds
    // The blob's mean colour difference as a protanope or deuteranope sees the two
    // pictures (the lower of the two; Machado et al. 2009, full severity).
    double blindContrast = 0;
    int ShortSide() const { return std::min(width, height); }
    // The share of the strong change its largest blob holds: low when it splits.
    double Whole() const { return strong > 0 ? double(area) / strong : 0; }
};
PhoneMeasure MeasureAtPhoneScale(const Raster& before, const Raster& after);

}  // namespace scenemaker
