#pragma once
// The themes a scene is drawn from: each lays out a backdrop and thirty to sixty objects
// of its kinds, from a seed. The same theme and seed always give the same scene.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/levelmaker/Random.h"
#include "tools/scenemaker/Kinds.h"
#include "tools/scenemaker/Scene.h"

namespace scenemaker {

struct ThemeInfo {
    const char* name;
    void (*build)(Scene& scene, levelmaker::Random& rng);
};

std::span<const ThemeInfo> AllThemes();
const ThemeInfo* FindTheme(std::string_view name);  // nullptr when there is none

// The scene of a theme and seed, with a few objects held back as spares for "add"
// edits; `enlarge` as in Scene.
Scene BuildScene(const ThemeInfo& theme, std::uint64_t seed, double enlarge = 1);

// Where an object may go: its origin somewhere in `area`, at a size in [minSize,
// maxSize]; later moves keep it in `room` (`area` when empty).
struct Spot {
    Box area;
    double minSize = 1, maxSize = 1;
    bool overFixtures = false;  // may stand in front of a fixture (a tree before a house)
    int layer = 0;              // keeps clear of this layer's objects only
    Box room{};
    int tries = 40;
};

// The rules of a composed picture, which every layout and every edit keeps:
// - objects of one layer never touch (kGap apart);
// - where objects of two layers overlap, the one drawn later stands in front (its foot
//   at least kInFront lower) and covers at most kMostCovered of the other's box, so that
//   nothing is drawn through another and no pile hides what is behind;
// - at most kMostCopies identical copies of a thing (same kind, shape, count and
//   colours), and at most kMostOfAKind objects of a kind.
inline constexpr double kGap = 8;
inline constexpr double kInFront = 12;
inline constexpr double kMostCovered = 0.35;
inline constexpr int kMostCopies = 2;
inline constexpr int kMostOfAKind = 4;

// Whether `item`, drawn at `index` of the scene's items (its end for a new one), keeps
// the overlap rules with every other shown object.
bool FitsAmong(const Scene& scene, std::size_t index, const Item& item);
// Whether two items are identical copies.
bool Identical(const Item& a, const Item& b);
// The largest number of identical copies of one thing in the scene, spares included.
int MostIdenticalCopies(const Scene& scene);

// Placing items without crowding: what is placed is remembered, and a new object goes
// only where it touches nothing placed before.
class Layout {
public:
    Layout(Scene& scene, levelmaker::Random& rng) : scene_(scene), rng_(rng) {}

    // An item exactly here. A claimed fixture or object keeps later objects off.
    Item& Put(const KindInfo& kind, double x, double y, double size, Role role, bool claim);
    // An object at a free place of the spot; nothing when no try finds room. The pointer
    // holds until the next item is placed.
    Item* Place(const KindInfo& kind, const Spot& spot);
    // Up to `count` objects of `kinds`, picked at random, where they fit.
    int Scatter(std::span<const char* const> kinds, const Spot& spot, int count);
    // The sun along the top of `area`, and up to `count` things of `kinds` in it.
    void Sky(std::span<const char* const> kinds, const Box& area, int count);
    // Houses of `kind` side by side along `baseline`, from the left edge to the right,
    // gaps of 30 to `widestGap` pixels between them.
    void HouseRow(const KindInfo& kind, double baseline, double widestGap);
    // Keeps objects off a part of the backdrop (a window, a shelf) as off a fixture.
    void Block(const Box& b) { fixtures_.push_back(b); }
    bool Free(const Item& item, bool overFixtures = false) const;
    levelmaker::Random& rng() { return rng_; }

    // Objects keep at least this far apart, so that one change never touches another.
    static constexpr double kGap = scenemaker::kGap;

private:
    // Whether another copy of the item would break the copy caps.
    bool TooMany(const Item& item) const;

    Scene& scene_;
    levelmaker::Random& rng_;
    std::vector<Box> fixtures_;
};

// A picture composed in depth on the park's ground: the horizon at one of three heights,
// far things small along it, the middle and the front at their own scales, drawn back to
// front, and one group that holds the eye (things on or round a holder) on the left, in
// the middle or on the right.
//
// Indoors (`room` set) the same composition stands in a room: the backdrop's variant
// puts the floor's line at one of three heights (RoomFloor()) and the window on the left
// or the right; the wall holds pictures and decorations instead of a sky; the group's
// holder (a bed, a toy shelf, a basin) stands with the holders beside it (a bedside
// table, a shelf on the wall), each with its own things on it.
struct Holder {
    const char* kind;
    double size;                          // at the scene's usual scale
    double top;                           // where things stand on it, in its kind's units
    std::span<const char* const> things;  // what stands on it
    int count;                            // how many are tried
    bool wall = false;      // hangs on the wall, `rise` above the floor's line; else stands
    double rise = 0;        // on the floor beside the group's holder
    bool over = false;      // over the group's holder (a shelf above the bed), not beside it
    double headroom = 150;  // how tall what stands on it may be, at the usual scale
};

struct Composed {
    using Kinds = std::span<const char* const>;
    Hue sky = Hue::Sky, ground = Hue::Leaf, far = Hue::Green, path = Hue::Sand;  // outdoors
    Kinds air, back, middle, front;
    const char* holder;        // what the group stands on or round
    Kinds group;               // what it holds
    Kinds aside;               // what stands by it
    bool round = false;        // the group stands round the holder's foot, not on its top
    double holderSize = 1.35;  // a small holder (a chest) is drawn larger
    bool sun = true;           // one sun in a light sky (none under the sea)
    // Indoors: the room's backdrop, where things stand on the holder (its kind's units),
    // a second board of it (0: none) with what stands there, and the holders beside it.
    const char* room = nullptr;
    double holderTop = 0;
    double innerBoard = 0;
    Kinds inner{};
    Box keepOff{};          // of the holder's top, in its kind's units: a basin's bowl
    double headroom = 150;  // how tall what stands on the holder may be
    std::span<const Holder> beside{};
};
// The indoor half of BuildComposed() (RoomThemes.cpp).
void ComposeRoom(Scene& scene, levelmaker::Random& rng, const Composed& composed);
// The floor's line of a room for its backdrop's variant (the framing), and the left edge
// of its window (on the left for even variants).
inline double RoomFloor(int variant) {
    return 330 + 45.0 * (variant / 2);
}
inline constexpr double kRoomWindowLeft = 90, kRoomWindowRight = 790;
void BuildComposed(Scene& scene, levelmaker::Random& rng, const Composed& composed);

// The themes, one file each.
void BuildStreet(Scene& scene, levelmaker::Random& rng);
void BuildSea(Scene& scene, levelmaker::Random& rng);
void BuildKitchen(Scene& scene, levelmaker::Random& rng);
// The kitchen table's edge for its backdrop's variant: the window on the left (even) or
// the right (odd), the table at one of three heights (the framing).
inline int KitchenTableEdge(int variant) {
    return 440 + 40 * (variant / 2);
}
void BuildToyShelf(Scene& scene, levelmaker::Random& rng);
void BuildGarden(Scene& scene, levelmaker::Random& rng);
void BuildBeach(Scene& scene, levelmaker::Random& rng);
void BuildFarm(Scene& scene, levelmaker::Random& rng);
void BuildMarket(Scene& scene, levelmaker::Random& rng);
void BuildNight(Scene& scene, levelmaker::Random& rng);
void BuildBedroom(Scene& scene, levelmaker::Random& rng);
void BuildBathroom(Scene& scene, levelmaker::Random& rng);
// In the park, through the year (OutdoorThemes.cpp).
void BuildWinter(Scene& scene, levelmaker::Random& rng);
void BuildNewYear(Scene& scene, levelmaker::Random& rng);
void BuildSpring(Scene& scene, levelmaker::Random& rng);
void BuildSummer(Scene& scene, levelmaker::Random& rng);
void BuildAutumn(Scene& scene, levelmaker::Random& rng);
void BuildPark(Scene& scene, levelmaker::Random& rng);
void BuildFair(Scene& scene, levelmaker::Random& rng);
void BuildOrchard(Scene& scene, levelmaker::Random& rng);
void BuildStarryHill(Scene& scene, levelmaker::Random& rng);

}  // namespace scenemaker
