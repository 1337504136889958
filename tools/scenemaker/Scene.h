#pragma once
// What an illustrated level shows, as a description: a list of items in drawing order,
// each an object of a kind (a house, a cup, a fish) placed, sized and coloured, built of
// the kind's named parts. The picture is this description drawn; a difference is an edit
// of it (a part hidden, a colour changed, a count lowered), never of pixels.
//
// Positions and sizes are in the pixels of the 1080 x 765 picture, y downwards.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace scenemaker {

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 765;

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    double CentreX() const { return (x0 + x1) / 2; }
    double CentreY() const { return (y0 + y1) / 2; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const Box& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    Box Union(const Box& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// The colours of the illustrations (Palette.h gives their values).
enum class Hue : std::uint8_t {
    Coral,
    Berry,
    Orange,
    Peach,
    Gold,
    Lemon,
    Leaf,
    Green,
    Pine,
    Mint,
    Teal,
    Sky,
    Blue,
    Navy,
    Grape,
    Lilac,
    Pink,
    Brown,
    Wood,
    Tan,
    Sand,
    Cream,
    White,
    Silver,
    Slate,
    Ink,
};
inline constexpr int kHueCount = static_cast<int>(Hue::Ink) + 1;

// What covers a part besides its colour.
enum class Pattern : std::uint8_t { Plain, Stripes, Dots, Checks };
inline constexpr int kPatternCount = 4;

struct Part {
    Hue hue = Hue::White;
    Pattern pattern = Pattern::Plain;
    Hue patternHue = Hue::White;  // the stripes', dots' or checks' colour
    bool shown = true;
};

enum class Role : std::uint8_t {
    Backdrop,  // sky, walls, ground: never edited
    Fixture,   // a shelf, a house: stays put, but its parts may change
    Object,    // anything else: may go, come, move, turn or be swapped
};

struct KindInfo;

struct Item {
    const KindInfo* kind = nullptr;
    Role role = Role::Object;
    double x = 0, y = 0;  // where the kind's origin lies (its foot, for things that stand)
    double size = 1;      // scale of the kind's drawing
    double angle = 0;     // degrees, clockwise
    bool mirrored = false;
    int count = 0;            // the kind's countable feature: windows, petals, stripes...
    int variant = 0;          // a shape the kind draws in a few ways
    bool shown = true;        // false: a spare the scene holds back, for an edit to add
    int layer = 0;            // objects of one layer never overlap; another's may stand in front
    Box room;                 // where its origin may be moved to (along a shelf, in the sky)
    std::vector<Part> parts;  // one per part of the kind, in the kind's order

    // What it covers on the picture, outline included.
    Box Bounds() const;
};

struct Scene {
    std::string theme;
    std::uint64_t seed = 0;
    // Objects placed this much larger than the theme's usual: a calmer picture of fewer,
    // bigger things for the level that teaches the game; below 1, a denser picture of
    // more, smaller things for the later levels.
    double enlarge = 1;
    std::vector<Item> items;  // in drawing order: what comes later covers what came before
};

}  // namespace scenemaker
