#pragma once
// What makes an illustrated level fair, and how hard each level is.
//
// Every difference: at phone scale (the picture about 540 px wide, measured on the
// half-size renders) its largest blob of strong change covers at least `minArea` pixels
// and is at least kMinSide pixels across both ways, with a mean colour difference of at
// least `minContrast`; a recolour changes lightness by kMinLightness or more (so it
// does not hinge on telling red from green); it passes the level check's visibility
// measure; its circle is at most `maxRadius` and stays kEdgeMargin pixels inside the
// picture, its changed pixels kEdgeClear pixels. It is refused when it is thinner than a
// fingertip (kFingerWidth), when it splits into pieces (its largest blob holds less than
// kLeastWhole of it), when it fills too little of its circle (kLeastFill), when most of
// the changed thing is covered by what stands in front (less than kLeastVisible of its
// change, drawn alone on the backdrop, shows in the scene), when a mirror changes less
// than kLeastMirrored of the thing (it looks symmetric), and when a change of colour
// alone (a recolour, a pattern) falls below the level's contrast as a red-green
// colour-blind player sees it.
// Every level: exactly `count` differences, a finger apart (the level check's
// separation of circles and hit areas), each touching items no other difference
// touches, and at most one of them to each family of things (Family()); no kind of edit
// more than 40% of them; both halves of the picture, left and right, top and bottom,
// hold some.
#include <cstdint>
#include <string>

namespace scenemaker {

struct Difficulty {
    int count = 7;               // differences asked
    int minArea = 300;           // pixels at phone scale, of the change's strong blob
    double minContrast = 30;     // its mean colour difference (CIE76)
    double preferredArea = 600;  // the size of change the level leans to, phone pixels
    double maxRadius = 110;      // a circle's largest radius, picture pixels
    // The scene's objects at this share of their theme's usual size, more of them: later
    // levels are harder by being denser and more detailed, not by thinner changes.
    double objectScale = 1;
    bool obviousOnly = false;  // only things gone, added, recoloured or swapped (level 1)
    // At least this many of the differences are details of things (IsDetail(): a button,
    // a stripe, a handle, a pane), when the scene offers them fair: none on the first
    // levels, up to half on the hardest.
    int details = 0;
};

inline constexpr int kMinSide = 9;             // phone pixels
inline constexpr double kMinLightness = 10;    // L*, for recolours
inline constexpr double kEdgeMargin = 10;      // picture pixels between circle and edge
inline constexpr double kEdgeClear = 24;       // picture pixels between change and edge
inline constexpr double kCircleMargin = 6;     // picture pixels round the changed pixels
inline constexpr double kMinRadius = 30;       // picture pixels
inline constexpr double kMostOfOneKind = 0.4;  // share of a level's differences
inline constexpr int kFingerWidth = 12;        // phone pixels: a fingertip's precision
inline constexpr double kLeastWhole = 0.6;     // of the strong change, in one blob
inline constexpr double kLeastFill = 0.13;     // of the circle, at phone scale
inline constexpr double kLeastVisible = 0.5;   // of the change drawn alone
inline constexpr double kLeastMirrored = 0.2;  // of the thing's own drawing
inline constexpr double kMostDetails = 0.5;    // share of the hardest levels' differences

// Why an edit makes no fair difference.
enum class Refusal : std::uint8_t {
    None,
    TooSmall,     // too small at phone scale, or short of the level check's measure
    TooThin,      // thinner than a fingertip
    Slivers,      // split into pieces
    Symmetric,    // a mirror of something that looks the same mirrored
    Faint,        // too little contrast, or a recolour without a step of lightness
    ColourBlind,  // a change of colour that red-green colour blindness hides
    Covered,      // most of the changed thing hidden by what stands in front
    TooLarge,     // its circle larger than the level allows
    AtTheEdge,    // at the picture's edge
    Sparse,       // fills too little of its circle
};
inline constexpr int kRefusals = static_cast<int>(Refusal::Sparse) + 1;
const char* RefusalName(Refusal r);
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
