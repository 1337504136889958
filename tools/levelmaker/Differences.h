#pragma once
// Making the differences of one level: where they go, what each changes, and whether a
// player can see it. All positions here are in the pixels of the 1080 x 765 photograph.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelmaker/ChangeGrade.h"
#include "tools/levelmaker/Picture.h"

namespace levelmaker {

enum class ChangeKind {
    Recolour,   // a whole object takes another colour, its shading kept
    Removal,    // an object disappears, its place filled from its surround
    Mirror,     // an object is turned left to right
    Duplicate,  // a copy of an object stands on plain ground beside it
    Move,       // an object shifts: gone from its place, there a bit further on
    Resize,     // an object grows or shrinks in place
};
const char* KindName(ChangeKind kind);

// A change must show at least this much to count (measured on both pictures blurred
// a little, so that a swap of two look-alike grass patches does not count as visible):
struct Visibility {
    static constexpr float kBlurSigma = 3.0f;    // pixels
    static constexpr float kStrongDelta = 18.f;  // CIE76 colour difference after the blur
    static constexpr int kMinStrongArea = 700;   // pixels of the largest strong blob
    static constexpr int kMinStrongSide = 18;    // pixels, the blob's bounding box's short side
};

struct VisibilityMeasure {
    int changedPixels = 0;  // pixels whose 8-bit colour changed
    int strongArea = 0;     // largest connected blob above kStrongDelta
    int strongWidth = 0, strongHeight = 0;
    float meanDelta = 0;  // mean colour difference over the strong blob
    bool Passes() const {
        return strongArea >= Visibility::kMinStrongArea &&
               std::min(strongWidth, strongHeight) >= Visibility::kMinStrongSide;
    }
};

// Compares a window of two pictures (both already rounded to 8 bits).
VisibilityMeasure MeasureVisibility(const Picture& before, const Picture& after, int x0, int y0,
                                    int w, int h);

struct Circle {
    double x = 0, y = 0, r = 0;
};
// Visibility of the change inside a circle (its bounding square), as the level check
// measures it.
VisibilityMeasure MeasureInCircle(const Picture& before, const Picture& after, const Circle& c);

// The circle as the difference file will hold it: centre rounded to two decimals of the
// file's units (765 across), radius rounded up to a whole pixel.
Circle RoundedForFile(const Circle& c);

// The smallest circle (near enough) holding every given pixel whole, plus `margin`.
Circle EnclosingCircle(const std::vector<std::pair<int, int>>& pixels, double margin);

// The game's separation rule for two differences: their circles, and at the narrowest
// phone screens their hit areas too, stay apart.
double MinCentreDistance(double r1, double r2);

struct MadeDifference {
    ChangeKind kind;
    Circle circle;
    VisibilityMeasure visibility;
    ChangeGrade grade;
};

struct DifferenceRequest {
    int count = 7;  // 5 to 10
    std::uint64_t seed = 1;
    double minRadius = 34;   // a circle's least radius, pixels
    double maxRadius = 110;  // its largest: the objects changed are at most this wide
};

struct MadeDifferences {
    Picture edited;  // the photograph with every change, 8-bit values
    std::vector<MadeDifference> differences;
};

// Makes up to `request.count` differences in `photo` (8-bit values, as decoded from the
// level's JPEG), each a change to one object that passes both the visibility threshold
// and the grade of ChangeGrade.h. When one seed's choice of objects falls short, other
// seeds are tried; fewer come back only when the picture offers no more fair changes.
MadeDifferences MakeDifferences(const Picture& photo, const DifferenceRequest& request);

// Whether this build makes photo differences at all (it needs OpenCV).
bool PhotoEditsBuilt();

}  // namespace levelmaker
