#pragma once
// Whether a player can find a change and whether it looks as if the picture had always
// been so, judged as the player sees the picture: on a phone, about 540 pixels wide, half
// the photograph's size.
//
// - Contrast against the surround's own texture: the change differs from the picture
//   before well beyond the grain of the ground around it (how much that ground differs
//   from itself a few pixels away). In moss, grass or gravel that bar is high; on a wall
//   or a table it is low.
// - Size: at phone scale the strong part of the change covers a fingertip (about 12
//   pixels across) and is no thin line.
// - Seam: along the edge of the changed pixels, where the picture had no edge before,
//   the change adds no edge either (no halo, rim or pasted-on outline).
// - Detail: where something was taken away, the ground that fills its place has the
//   grain of the ground around it, not a smooth smudge.
// - Look-alikes: what disappears, appears or moves has no twins nearby; one tuft of moss
//   more or less among many is no change a player can find.
#include <algorithm>

#include "tools/levelmaker/Picture.h"

namespace levelmaker {

struct Circle;
enum class ChangeKind;

struct Grading {
    static constexpr double kPhoneScale = 0.5;     // 540 of the photograph's 1080 pixels
    static constexpr float kMinContrast = 14.f;    // ΔE at phone scale, mean over the change
    static constexpr float kTextureFactor = 2.5f;  // times the surround's own grain
    static constexpr int kMinStrongArea = 110;     // phone pixels: a 12-pixel fingertip
    static constexpr int kMinStrongSide = 8;       // phone pixels
    static constexpr float kMaxSeam = 1.0f;        // added edge, in the surround's own edges
    static constexpr int kMaxLookAlikes = 2;       // twins within three sizes around
    static constexpr float kMinDetail = 0.5f;      // fill's fine detail over the ground's
};

struct ChangeGrade {
    float contrast = 0;         // mean ΔE of the change over its changed pixels, phone scale
    float surroundTexture = 0;  // the surround's grain: ΔE to itself 3 phone pixels away
    int strongArea = 0;         // phone pixels above the bar, largest connected piece
    int strongSide = 0;         // short side of that piece's box, phone pixels
    float seam = 0;             // edge added along the change's rim, over the surround's
    int lookAlikes = 0;         // copies of the changed object near it
    float detail = 1;           // fine detail of what fills a place, over its ground's
    float Bar() const {
        return std::max(Grading::kMinContrast, Grading::kTextureFactor * surroundTexture);
    }
    bool Passes() const {
        return contrast >= Bar() && strongArea >= Grading::kMinStrongArea &&
               strongSide >= Grading::kMinStrongSide && seam <= Grading::kMaxSeam &&
               lookAlikes <= Grading::kMaxLookAlikes && detail >= Grading::kMinDetail;
    }
};

// Grades the change inside circle `c` (photograph pixels) of `after` against `before`
// (both 8-bit values, as the game decodes them).
ChangeGrade GradeChange(const Picture& before, const Picture& after, const Circle& c,
                        ChangeKind kind);

}  // namespace levelmaker
