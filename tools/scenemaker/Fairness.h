#pragma once
// What makes an illustrated level fair, and how hard each level is.
//
// Every difference: at phone scale (the picture about 540 px wide, measured on the
// half-size renders) its largest blob of strong change covers at least `minArea` pixels
// and is at least kMinSide pixels across both ways, with a mean colour difference of at
// least `minContrast`; a recolour changes lightness by kMinLightness or more (so it
// does not hinge on telling red from green); it passes the level check's visibility
// measure; its circle is at most `maxRadius` and stays kEdgeMargin pixels inside the
// picture, its changed pixels kEdgeClear pixels.
// Every level: exactly `count` differences, a finger apart (the level check's
// separation of circles and hit areas), each touching items no other difference
// touches; no kind of edit more than 40% of them; both halves of the picture, left and
// right, top and bottom, hold some.
#include <string>

namespace scenemaker {

struct Difficulty {
    int count = 7;               // differences asked
    int minArea = 300;           // pixels at phone scale, of the change's strong blob
    double minContrast = 30;     // its mean colour difference (CIE76)
    double preferredArea = 600;  // the size of change the level leans to, phone pixels
    double maxRadius = 110;      // a circle's largest radius, picture pixels
    bool obviousOnly = false;    // only things gone, added, recoloured or swapped (level 1)
};

inline constexpr int kMinSide = 9;             // phone pixels
inline constexpr double kMinLightness = 10;    // L*, for recolours
inline constexpr double kEdgeMargin = 10;      // picture pixels between circle and edge
inline constexpr double kEdgeClear = 24;       // picture pixels between change and edge
inline constexpr double kCircleMargin = 6;     // picture pixels round the changed pixels
inline constexpr double kMinRadius = 30;       // picture pixels
inline constexpr double kMostOfOneKind = 0.4;  // share of a level's differences

// Level n (from 1): see docs/CONTENT.md for the rule.
Difficulty LevelDifficulty(int level);
// Level 1, which teaches the game: five large, plain changes.
Difficulty TutorialDifficulty();
// A daily level: the middle of the range, a little different from day to day.
Difficulty DailyDifficulty(int dayOfYear);

// The most differences of one kind a level of `count` may hold.
inline int MostOfOneKind(int count) {
    return static_cast<int>(count * kMostOfOneKind);
}

}  // namespace scenemaker
