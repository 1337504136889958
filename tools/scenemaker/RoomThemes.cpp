// Inside the house, composed in depth as the park is (BuildComposed()): the playroom's
// toy shelf, the bedroom's made bed and the bathroom's basin hold the eye on the left, in
// the middle or on the right, with the holders beside them (a bedside table, a shelf on
// the wall, the bath), each with things standing on it; pictures and garlands on the
// papered or tiled wall, the floor's line at one of three heights, toys and slippers on
// the floor small at the back and large in front.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/scenemaker/Themes.h"

namespace scenemaker {

namespace {

// Up to `count` things of `kinds` standing on a board from x0 to x1 at `y`: each wholly
// on it and standing on its foot, none reaching above `ceiling` or into `keepOff`, and
// each moved only along it.
void OnBoard(Layout& layout, Scene& scene, std::span<const char* const> kinds, double x0, double x1,
             double y, double ceiling, const Box& keepOff, int count) {
    // An empty list would ask for an index from 0 to -1, and a board under 40 wide would turn the
    // area below inside out, as it is inset by 20 at both ends.
    if (kinds.empty() || x1 - x0 < 40) return;
    levelmaker::Random& rng = layout.rng();
    // Things grow in both directions with `enlarge`, so their number falls by its square: a count
    // of 9 at 1.35 becomes 9 / 1.8225, about 4.9, so 5 tries. Tries that fail are not made up for,
    // so fewer may end up on the board.
    const int tries = static_cast<int>(std::lround(count / (scene.enlarge * scene.enlarge)));
    for (int i = 0; i < tries; ++i) {
        const char* name = kinds[static_cast<std::size_t>(rng.Int(0, int(kinds.size()) - 1))];
        Item* item = layout.Place(Kind(name), {.area = {x0 + 20, y, x1 - 20, y},
                                               .minSize = 0.85,
                                               .maxSize = 1.0,
                                               .overFixtures = true,
                                               .layer = 2,
                                               .tries = 30});
        if (!item) continue;
        const Box b = item->Bounds();
        // Only things that stand on their foot (no wall clock hung from its middle).
        if (b.x0 < x0 || b.x1 > x1 || b.y0 < ceiling || b.y1 > y + 6 ||
            (!keepOff.Empty() && b.Intersects(keepOff))) {
            // Relies on Place() having added the item at the end of the list; `item` must not be
            // used after this.
            scene.items.pop_back();
            continue;
        }
        // The origin's range is the board less what the thing covers on either side of its origin.
        // On a board from 100 to 400, a thing at 200 covering 170 to 240 may move from 130 to 360;
        // y stays fixed, so it never leaves the board.
        item->room = {x0 + (item->x - b.x0), y, x1 - (b.x1 - item->x), y};
    }
}

}  // namespace

// Works from the back of the picture to the front, because items are drawn in list order:
// backdrop, main holder and its things, the holders beside it, the wall, then the floor in bands.
// The order also matters to the random draws: all steps share `rng`, so adding, dropping or moving
// a draw changes everything placed after it for the same seed.
void ComposeRoom(Scene& scene, levelmaker::Random& rng, const Composed& o) {
    Layout layout(scene, rng);
    // The backdrop's variant settles both the floor's height and the side the window is on, so it
    // has to be put before anything is positioned.
    const int variant = layout.Put(Kind(o.room), 0, 0, 1, Role::Backdrop, false).variant;
    const double floor = RoomFloor(variant);
    const double windowX = variant % 2 == 0 ? kRoomWindowLeft : kRoomWindowRight;
    layout.Block({windowX - 60, 30, windowX + 260, 262});
    const double s = scene.enlarge;
    // The group first: its holder, what stands on it, and the room above it kept clear.
    const int side = rng.Int(0, 2);
    const KindInfo& holder = Kind(o.holder);
    const double gs = o.holderSize * s;
    // A large holder (a bed) keeps inside the picture.
    const double gx = std::clamp(230 + side * 310 + rng.Range(-30, 30), 24 - holder.box.x0 * gs,
                                 kWidth - 24 - holder.box.x1 * gs),
                 gy = floor + 215;
    layout.Put(holder, gx, gy, gs, Role::Fixture, true);
    const double hx0 = gx + holder.box.x0 * gs, hx1 = gx + holder.box.x1 * gs;
    // `holderTop` is measured from the holder's foot in its own drawing, so it is negative and
    // scales with `gs`; the headroom is for the things standing there and scales with the scene
    // alone. The bed's -84 at size 1.3 puts its board 109.2 above the foot when `enlarge` is 1.
    const double top = gy + o.holderTop * gs, ceiling = top - o.headroom * s;
    if (o.keepOff.Empty()) {
        OnBoard(layout, scene, o.group, hx0 + 6 * gs, hx1 - 6 * gs, top, ceiling, {}, 9);
    } else {
        // The box to keep free, moved from the holder's drawing to the picture, cuts the board in
        // two, each part filled on its own. For the vanity at size 1.2, -66 to 66 becomes 79.2
        // pixels to either side of `gx`. A part left narrower than 40 stays bare.
        const Box keep{gx + o.keepOff.x0 * gs, gy + o.keepOff.y0 * gs, gx + o.keepOff.x1 * gs,
                       gy + o.keepOff.y1 * gs};
        OnBoard(layout, scene, o.group, hx0 + 4 * gs, keep.x0, top, ceiling, keep, 5);
        OnBoard(layout, scene, o.group, keep.x1, hx1 - 4 * gs, top, ceiling, keep, 5);
    }
    // Zero means the holder has no second board. The things on it must stay 20 drawing units below
    // the top one: for the toy shelf, with boards at -264 and -136, that leaves them 108 units of
    // height.
    if (o.innerBoard != 0)
        OnBoard(layout, scene, o.inner, hx0 + 22 * gs, hx1 - 22 * gs, gy + o.innerBoard * gs,
                top + 20 * gs, {}, 5);
    // Comes after the calls above, which place things inside this very box.
    layout.Block({hx0, ceiling, hx1, top});
    // The holders beside it: towards the middle of the picture first.
    const double toward = side == 0 ? 1 : side == 2 ? -1 : (rng.Unit() < 0.5 ? 1 : -1);
    for (const Holder& h : o.beside) {
        const KindInfo& k = Kind(h.kind);
        const double hs = h.size * s;
        // Over the holder, or else where the wall is free; beside it, on either side.
        std::vector<double> places;
        if (h.over) {
            places = {gx + toward * rng.Range(0, 60) * s, gx - toward * rng.Range(0, 60) * s};
            // Five more places, at x 180, 330, 480, 630 and 780, tried from the left once both
            // places over the holder are taken.
            if (h.wall)
                for (double x = 180; x < kWidth - 150; x += 150) places.push_back(x);
        } else {
            // Works back from the wanted gap to the origin: the near edge of the new holder lies
            // 26 scaled pixels from the main one's, whatever its own drawing covers to that side.
            for (double dir : {toward, -toward})
                places.push_back(dir > 0 ? hx1 + 26 * s - k.box.x0 * hs
                                         : hx0 - 26 * s - k.box.x1 * hs);
        }
        // The first free place wins and ends the search; when none is free, this holder is left
        // out and the next one is tried.
        for (double x : places) {
            const double y = h.wall ? floor - h.rise : gy;
            // The probe only tests the place and is dropped; Put() adds the item that stays.
            // MakeItem() takes `rng` too, so places tried in vain can also affect later draws.
            Item probe = MakeItem(k, x, y, hs, rng, Role::Fixture);
            if (!layout.Free(probe)) continue;
            layout.Put(k, x, y, hs, Role::Fixture, true);
            // Here `headroom` is the height on the picture above which nothing may reach, not a
            // distance.
            const double board = y + h.top * hs, headroom = board - h.headroom * s;
            const double bx0 = x + k.box.x0 * hs, bx1 = x + k.box.x1 * hs;
            // A holder with nothing to carry, such as the mirror, needs no room reserved above a
            // board.
            if (h.count > 0) {
                OnBoard(layout, scene, h.things, bx0 + 4 * hs, bx1 - 4 * hs, board, headroom, {},
                        h.count);
                layout.Block({bx0, headroom, bx1, board});
            }
            break;
        }
    }
    // The wall, each thing on it wholly above the skirting board and moved only so, then
    // the floor from the back to the front.
    const Box wall{30, 24, kWidth - 30, floor - 24};
    // Only what the next call adds is checked against the wall; the holders and their things come
    // before this index.
    const std::size_t first = scene.items.size();
    layout.Scatter(o.air, {.area = {70, 50, 1010, floor - 70}, .minSize = 0.8, .maxSize = 1.05},
                   10);
    for (std::size_t i = first; i < scene.items.size(); ++i) {
        Item& item = scene.items[i];
        const Box b = item.Bounds();
        if (!wall.Contains(b)) {
            // Erasing moves the next item into this slot, so the index steps back before the loop
            // advances it. The order of the rest, which is their drawing order, is kept. `item` is
            // no longer valid here.
            scene.items.erase(scene.items.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        // Narrows the range the item already has, so that its whole outline stays on the wall
        // wherever it moves. An item at x 200 whose left edge is at 150 reaches 50 to the left, so
        // its origin may go no further left than 80.
        item.room = {std::max(item.room.x0, wall.x0 + item.x - b.x0),
                     std::max(item.room.y0, wall.y0 + item.y - b.y0),
                     std::min(item.room.x1, wall.x1 - (b.x1 - item.x)),
                     std::min(item.room.y1, wall.y1 - (b.y1 - item.y))};
    }
    // The floor's bands run from just below its line to near the picture's lower edge. Sizes grow
    // from 0.62 at the back to 1.25 in front, which gives the depth, and each band has a layer of
    // its own, so that a nearer thing may stand before a farther one.
    layout.Scatter(
        o.back,
        {.area = {50, floor + 40, 1030, floor + 60}, .minSize = 0.62, .maxSize = 0.75, .layer = 1},
        10);
    // One strip on each side of the main holder, 60 to 150 scaled pixels from its edge. The things
    // stand 30 to 45 pixels lower than the holder's foot, so they are in front of it and may
    // overlap it.
    for (double dx : {-1.0, 1.0})
        layout.Scatter(o.aside,
                       {.area = {dx < 0 ? hx0 - 150 * s : hx1 + 60 * s, gy + 30,
                                 dx < 0 ? hx0 - 60 * s : hx1 + 150 * s, gy + 45},
                        .minSize = 0.9,
                        .maxSize = 1.05,
                        .overFixtures = true,
                        .layer = 3},
                       2);
    layout.Scatter(
        o.middle,
        {.area = {50, floor + 110, 1030, floor + 190}, .minSize = 0.75, .maxSize = 0.9, .layer = 4},
        16);
    // The cap at 660 holds this band back from the front row, which starts at 715.
    layout.Scatter(o.middle,
                   {.area = {50, floor + 240, 1030, std::min(660.0, floor + 290)},
                    .minSize = 0.9,
                    .maxSize = 1.02,
                    .layer = 5},
                   10);
    layout.Scatter(
        o.front, {.area = {50, 715, 1030, 745}, .minSize = 1.08, .maxSize = 1.25, .layer = 6}, 14);
}

// The toy shelf has two boards, so this room also sets `innerBoard` and the things for it; the
// other two rooms fill a single one.
void BuildToyShelf(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kWall[] = {"garland", "picture frame", "clock",
                                            "kite",    "balloon",       "garland"};
    static constexpr const char* kBack[] = {"ball", "blocks", "drum", "present", "rings", "teddy"};
    static constexpr const char* kMiddle[] = {"train",    "car",       "duck",         "ball",
                                              "dinosaur", "blocks",    "robot",        "teddy",
                                              "drum",     "xylophone", "spinning top", "present"};
    static constexpr const char* kFront[] = {"ball",   "duck",  "car",
                                             "blocks", "train", "spinning top"};
    static constexpr const char* kTop[] = {"teddy", "robot", "rocket", "rings",      "blocks",
                                           "plant", "books", "jar",    "table lamp", "owl"};
    static constexpr const char* kInner[] = {"ball",    "duck",         "drum",
                                             "train",   "spinning top", "books",
                                             "present", "xylophone",    "dinosaur"};
    static constexpr const char* kAside[] = {"drum", "ball", "present", "blocks"};
    static constexpr const char* kOnShelf[] = {"books", "plant",  "cactus", "clock",
                                               "jar",   "rocket", "owl",    "duck"};
    static constexpr Holder kBeside[] = {
        {"wall shelf", 1.0, -4, kOnShelf, 6, true, 150},
    };
    BuildComposed(scene, rng,
                  {.air = kWall,
                   .back = kBack,
                   .middle = kMiddle,
                   .front = kFront,
                   .holder = "toy shelf",
                   .group = kTop,
                   .aside = kAside,
                   .holderSize = 1.0,
                   .sun = false,
                   .room = "playroom-backdrop",
                   .holderTop = -264,
                   .innerBoard = -136,
                   .inner = kInner,
                   .beside = kBeside});
}

void BuildBedroom(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kWall[] = {"picture frame", "picture frame", "clock",
                                            "mirror",        "garland",       "garland"};
    static constexpr const char* kBack[] = {"schoolbag", "ball", "present", "blocks", "teddy"};
    static constexpr const char* kMiddle[] = {"ball", "blocks",   "train",    "car",
                                              "duck", "dinosaur", "slippers", "schoolbag",
                                              "cat",  "dog",      "present",  "teddy"};
    static constexpr const char* kFront[] = {"slippers", "ball", "car", "duck", "cat", "books"};
    // OnBoard() draws by position in the list, so a repeated name comes up more often: here three
    // draws in four are a cushion.
    static constexpr const char* kOnBed[] = {"cushion", "cushion", "teddy", "cushion"};
    static constexpr const char* kAside[] = {"slippers", "schoolbag", "cat", "dog", "present"};
    static constexpr const char* kOnTable[] = {"table lamp", "books", "plant", "cactus", "jar"};
    static constexpr const char* kOnShelf[] = {"books",  "plant",  "clock", "teddy",
                                               "rocket", "cactus", "duck",  "robot"};
    // Order matters, since each holder takes the first place still free. The table stands on the
    // floor beside the bed; the shelf tries the wall over the bed first, then the rest of the
    // wall.
    static constexpr Holder kBeside[] = {
        {"bedside table", 1.15, -124, kOnTable, 3, false, 0, false, 120},
        {"wall shelf", 1.0, -4, kOnShelf, 6, true, 150, true, 130},
    };
    BuildComposed(scene, rng,
                  {.air = kWall,
                   .back = kBack,
                   .middle = kMiddle,
                   .front = kFront,
                   .holder = "bed",
                   .group = kOnBed,
                   .aside = kAside,
                   .holderSize = 1.3,
                   .sun = false,
                   .room = "bedroom-backdrop",
                   .holderTop = -84,
                   .headroom = 80,
                   .beside = kBeside});
}

// The basin takes the middle of the vanity's top, so `keepOff` leaves the things two strips beside
// it.
void BuildBathroom(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kWall[] = {"hanging towel", "hanging towel", "picture frame",
                                            "clock"};
    static constexpr const char* kBack[] = {"towels", "basket", "plant", "bucket", "flower pot"};
    static constexpr const char* kMiddle[] = {"slippers", "towels",       "basket",    "duck",
                                              "plant",    "ball",         "cat",       "bucket",
                                              "dog",      "sailing boat", "flower pot"};
    static constexpr const char* kFront[] = {"slippers", "duck",   "towels",       "basket",
                                             "ball",     "bucket", "sailing boat", "cat"};
    static constexpr const char* kOnBasin[] = {"toothbrushes", "soap", "pump bottle",
                                               "cactus",       "jar",  "pump bottle"};
    static constexpr const char* kAside[] = {"basket", "towels", "plant"};
    static constexpr const char* kOnBath[] = {"duck", "duck", "soap", "pump bottle"};
    static constexpr const char* kOnShelf[] = {"towels", "jar",          "pump bottle", "plant",
                                               "cactus", "toothbrushes", "soap"};
    // The mirror goes first to get the wall over the vanity, and carries nothing. The shelf hangs
    // on the wall too but is not marked as over the holder, so it has just two places to try, one
    // on either side.
    static constexpr Holder kBeside[] = {
        {"mirror", 1.15, 0, {}, 0, true, 140, true},
        {"bath", 0.95, -124, kOnBath, 4, false, 0, false, 80},
        {"wall shelf", 1.0, -4, kOnShelf, 6, true, 160, false, 130},
    };
    BuildComposed(scene, rng,
                  {.air = kWall,
                   .back = kBack,
                   .middle = kMiddle,
                   .front = kFront,
                   .holder = "vanity",
                   .group = kOnBasin,
                   .aside = kAside,
                   .holderSize = 1.2,
                   .sun = false,
                   .room = "bathroom-backdrop",
                   .holderTop = -144,
                   .keepOff = {-66, -216, 66, -140},
                   .headroom = 110,
                   .beside = kBeside});
}

}  // namespace scenemaker
