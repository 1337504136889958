// The town: houses (big fixtures whose parts change: a chimney goes, three windows
// become two, the door turns another colour) and what stands in the street.
#include <cmath>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Draws the town's houses, vehicles and street furniture and registers them as kinds. AddBuildings
// appends one KindInfo per kind, and its draw function later reads the Item's parts by position,
// so the part enums must follow the registered lists. Drawings stand on y = 0 with negative y
// upward, and are layered back to front so later shapes hide the joints of earlier ones. Houses
// are assembled from shared window and door helpers, with the variant choosing the building's form
// and the count setting how many windows one row has.
const std::vector<Hue> kWalls = {Hue::Tan,  Hue::Cream, Hue::Sand, Hue::Peach,
                                 Hue::Mint, Hue::Lilac, Hue::Sky,  Hue::Pink};
const std::vector<Hue> kRoofs = {Hue::Coral, Hue::Brown, Hue::Navy,
                                 Hue::Slate, Hue::Teal,  Hue::Berry};
const std::vector<Hue> kDoors = {Hue::Blue,  Hue::Green, Hue::Coral, Hue::Brown,
                                 Hue::Grape, Hue::Teal,  Hue::Gold};
const std::vector<Hue> kGlassHues = {Hue::Sky, Hue::Lemon};

// A window with a frame and cross bars.
void Window(Canvas& c, double cx, double top, double w, double h, const Part& glass) {
    // The frame is a white rectangle 4 larger on each side, so a window takes up w + 8 by h + 8;
    // leave room for that when placing one.
    c.Shape(Rect(cx - w / 2 - 4, top - 4, w + 8, h + 8, 3), Hue::White);
    c.Shape(Rect(cx - w / 2, top, w, h, 2), glass);
    // One path holds both bars: a vertical through cx and a horizontal at half height. They go
    // over the glass, splitting it into four panes.
    c.Line("M" + Num(cx) + " " + Num(top) + "V" + Num(top + h) + "M" + Num(cx - w / 2) + " " +
               Num(top + h / 2) + "H" + Num(cx + w / 2),
           Rgb{255, 255, 255}, 3);
    // The highlight is a triangle inside the upper left pane, kept 3 away from the glass edge and
    // the bars.
    c.Shine(
        Polygon({{cx - w / 2 + 3, top + 3}, {cx - 3, top + 3}, {cx - w / 2 + 3, top + h / 2 - 3}}));
}

// The first `n` of `slots` window places across a wall from x0 to x1, left to right:
// one window more or fewer leaves the others where they were.
void WindowRow(Canvas& c, int n, int slots, double x0, double x1, double top, double w, double h,
               const Part& glass) {
    // The step comes from slots, not n. Across -92 to 92 with three slots it is 61.3, giving
    // centres near -61.3, 0 and 61.3; n = 1 draws just the left one. Keep n no larger than slots,
    // or windows run past x1, and slots above zero.
    const double step = (x1 - x0) / slots;
    for (int i = 0; i < n; ++i) Window(c, x0 + step * (i + 0.5), top, w, h, glass);
}

// The door stands on y = 0 and is centred on cx. Corner radius, pane and knob scale with its size:
// a 40 by 72 door has a radius of 18 and a pane 28 wide and 25.2 high.
void Door(Canvas& c, double cx, double w, double h, const Part& door) {
    c.Shape(Rect(cx - w / 2, -h, w, h, w * 0.45), door);
    c.Shape(Rect(cx - w / 2 + 6, -h + 10, w - 12, h * 0.35, (w - 12) * 0.4), Hue::Sky);
    c.Shape(Circle(cx + w * 0.28, -h * 0.45, 3.5), Hue::Gold);
    // The step is drawn last to cover the door's foot. It reaches 2 below the ground line, which
    // the house boxes allow for with a bottom of 3.
    c.Shape(Rect(cx - w / 2 - 8, -6, w + 16, 8, 2), Hue::Silver);
}

// Two kinds, "house" and "town house", share DrawHouse, so both parts lists must keep this order.
enum HousePart { kWall, kRoof, kDoor, kGlass, kChimney, kTrim };

void DrawHouse(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const int n = it.count;
    // Both kinds that use this function register three variants, so default stands for variant 2.
    // A new variant needs its own case and a higher .variants in both registrations.
    switch (it.variant) {
        case 0: {  // a gabled house
            // The chimney goes first so that the roof hides its foot: it ends at y = -166, while
            // the roof reaches down to -150.
            if (p[kChimney].shown) c.Shape(Rect(38, -236, 26, 70), p[kChimney]);
            c.Shape(Rect(-92, -158, 184, 158), p[kWall]);
            c.Shape(Polygon({{-108, -150}, {0, -236}, {108, -150}}), p[kRoof]);
            // The count changes this upper row alone; the ground-floor window below is fixed. The
            // three slots match the registered maxCount of 3.
            WindowRow(c, n, 3, -92, 92, -132, 30, 36, p[kGlass]);
            Door(c, -46, 40, 72, p[kDoor]);
            Window(c, 44, -78, 40, 34, p[kGlass]);
            if (p[kTrim].shown) {
                // The flowers come before their box, whose top at -38 hides their lower halves.
                // The box sits just under the ground-floor window's frame, which ends at -40.
                for (int i = 0; i < 4; ++i)
                    c.Shape(Circle(30 + i * 9.5, -40, 6), i % 2 ? Hue::Pink : Hue::Gold);
                c.Shape(Rect(20, -38, 48, 12, 3), p[kTrim]);
            }
            break;
        }
        case 1: {  // a tall town house with a flat roof
            if (p[kChimney].shown) c.Shape(Rect(-50, -262, 24, 40), p[kChimney]);
            c.Shape(Rect(-78, -232, 156, 232), p[kWall]);
            c.Shape(Rect(-86, -240, 172, 20, 4), p[kRoof]);
            // The top row varies with the count, while the row beneath it is always full. Both use
            // the same slots, so their windows line up in columns.
            WindowRow(c, n, 3, -78, 78, -204, 28, 38, p[kGlass]);
            WindowRow(c, 3, 3, -78, 78, -140, 28, 38, p[kGlass]);
            Door(c, 0, 40, 70, p[kDoor]);
            if (p[kTrim].shown) {
                // The awning ends at -78, clear of the door's top at -70.
                c.Shape(Polygon({{-60, -96}, {60, -96}, {66, -78}, {-66, -78}}), p[kTrim]);
            }
            break;
        }
        default: {  // a cottage under a big roof
            // The roof's edge is at about -140 above the chimney's left side and the chimney's
            // foot is at -136, so the roof just covers it. Shortening the chimney from below would
            // show a gap.
            if (p[kChimney].shown) c.Shape(Rect(-70, -196, 24, 60), p[kChimney]);
            c.Shape(Rect(-100, -110, 200, 110), p[kWall]);
            c.Shape(PathBuilder()
                        .Move(-116, -100)
                        .Quad(-60, -150, 0, -200)
                        .Quad(60, -150, 116, -100)
                        .Close()
                        .Done(),
                    p[kRoof]);
            // The row stops at x = 40 to leave space for the door, which spans 49 to 87. The third
            // window is centred near 16.7 and its frame ends near 35.7.
            WindowRow(c, n, 3, -100, 40, -84, 30, 32, p[kGlass]);
            Door(c, 68, 38, 68, p[kDoor]);
            // In this variant the trim is a round gable window; its inner circle takes the glass
            // part, so it changes colour with the other windows.
            if (p[kTrim].shown) {
                c.Shape(Circle(0, -146, 17), p[kTrim]);
                c.Shape(Circle(0, -146, 10), p[kGlass]);
            }
            break;
        }
    }
}

enum LampPart { kPost, kLight };

void DrawLamp(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 18, 4));
    // The arm is a stroke, so it needs a plain colour taken from the post's hue. It ends at (26,
    // -160), under the cap that is drawn last and hides the join.
    c.Line("M0 -150C0 -170 18 -172 26 -160", Info(p[kPost].hue).face, 6);
    c.Shape(Rect(-4, -152, 8, 150), p[kPost]);
    c.Shape(Rect(-12, -14, 24, 14, 4), p[kPost]);
    c.Shape(Polygon({{16, -160}, {36, -160}, {40, -140}, {12, -140}}), p[kLight]);
    c.Shape(Rect(14, -166, 24, 8, 3), p[kPost]);
}

// Shared by DrawCar and DrawVan. kCabin colours the glass, registered as "windows"; the bodywork
// around it uses kBody.
enum CarPart { kBody, kCabin, kWheels, kStripe };

void DrawCar(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 76, 6));
    if (it.variant == 0) {  // a saloon
        // The upper body reaches down to -44, below the lower body's top at -48. The lower body is
        // drawn afterwards in the same part, which covers the seam.
        c.Shape(
            PathBuilder().Move(-44, -44).Line(-28, -72).Line(26, -72).Line(44, -44).Close().Done(),
            p[kBody]);
        c.Shape(Polygon({{-34, -46}, {-24, -66}, {-4, -66}, {-4, -46}}), p[kCabin]);
        c.Shape(Polygon({{4, -46}, {4, -66}, {22, -66}, {34, -46}}), p[kCabin]);
    } else {  // a hatchback
        c.Shape(
            PathBuilder().Move(-60, -44).Line(-56, -74).Line(18, -74).Line(42, -44).Close().Done(),
            p[kBody]);
        c.Shape(Polygon({{-50, -48}, {-48, -68}, {-14, -68}, {-14, -48}}), p[kCabin]);
        c.Shape(Polygon({{-6, -48}, {-6, -68}, {14, -68}, {30, -48}}), p[kCabin]);
    }
    c.Shape(Rect(-74, -48, 148, 34, 14), p[kBody]);
    if (p[kStripe].shown) c.FlatShape(Rect(-70, -36, 140, 7, 3), p[kStripe].hue);
    // The yellow light at the right and the red one at the left make the car face right, which is
    // why mirroring it gives a visibly different picture.
    c.Shape(Rect(60, -42, 12, 9, 3), Hue::Lemon);
    c.Shape(Rect(-74, -42, 8, 9, 3), Hue::Coral);
    // The wheels go over the body's lower edge at y = -14, which is also their centre height. A
    // radius of 15 brings them 1 below the ground line.
    for (double x : {-44.0, 44.0}) {
        c.Shape(Circle(x, -14, 15), p[kWheels]);
        c.Shape(Circle(x, -14, 6), Hue::Silver);
    }
}

void DrawVan(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 76, 6));
    // The outline slopes down at the right for the windscreen and bonnet, so the van faces right
    // like the car. There is a single form, and it.variant is not read.
    c.Shape(PathBuilder()
                .Move(-74, -20)
                .Line(-74, -86)
                .Quad(-74, -92, -66, -92)
                .Line(30, -92)
                .Line(56, -60)
                .Line(74, -52)
                .Line(74, -20)
                .Close()
                .Done(),
            p[kBody]);
    c.Shape(Polygon({{34, -84}, {52, -60}, {34, -60}}), p[kCabin]);
    // Three side windows 24 wide at a pitch of 30 leave gaps of 6. The last ends at x = 26, before
    // the windscreen begins at 34.
    for (double x : {-58.0, -28.0, 2.0}) c.Shape(Rect(x, -82, 24, 20, 4), p[kCabin]);
    if (p[kStripe].shown) c.FlatShape(Rect(-70, -44, 140, 8, 3), p[kStripe].hue);
    c.Shape(Rect(62, -46, 12, 9, 3), Hue::Lemon);
    for (double x : {-44.0, 44.0}) {
        c.Shape(Circle(x, -14, 15), p[kWheels]);
        c.Shape(Circle(x, -14, 6), Hue::Silver);
    }
}

enum MailboxPart { kBox, kStand, kFlag };

void DrawMailbox(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 16, 4));
    // The stand goes up to -56 and the box comes down to -52, so the box, drawn after it, covers
    // the join.
    c.Shape(Rect(-5, -56, 10, 56), p[kStand]);
    c.Shape(PathBuilder()
                .Move(-24, -52)
                .Line(-24, -80)
                .Quad(-24, -96, 0, -96)
                .Quad(24, -96, 24, -80)
                .Line(24, -52)
                .Close()
                .Done(),
            p[kBox]);
    c.Shape(Rect(-14, -78, 28, 6, 3), Hue::Ink);
    // The silver arm belongs to the flag and disappears with it. The flag reaches x = 45, which
    // explains why the registered box extends further right than left.
    if (p[kFlag].shown) {
        c.Shape(Rect(24, -94, 5, 36, 2), Hue::Silver);
        c.Shape(Rect(29, -94, 16, 12, 2), p[kFlag]);
    }
}

enum BenchPart { kSeat, kLegs };

void DrawBench(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 58, 5));
    for (double x : {-44.0, 38.0}) c.Shape(Rect(x, -34, 8, 34, 2), p[kLegs]);
    c.Shape(Rect(-50, -70, 6, 40, 2), p[kLegs]);
    c.Shape(Rect(44, -70, 6, 40, 2), p[kLegs]);
    // Back slats are stacked upward from -46, each 9 high at a pitch of 12, leaving gaps of 3. The
    // third starts at -70, level with the top of the back posts, so a fourth would rise above them
    // and the box.
    for (int i = 0; i < it.count; ++i) c.Shape(Rect(-56, -46 - i * 12.0, 112, 9, 3), p[kSeat]);
    // The seat plank is drawn whatever the count is, and last, so it covers the tops of the legs
    // and the feet of the back posts.
    c.Shape(Rect(-60, -32, 120, 10, 3), p[kSeat]);
}

void DrawHydrant(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 16, 4));
    c.Shape(Rect(-13, -44, 26, 44, 5), p[0]);
    c.Shape(Rect(-20, -32, 40, 9, 4), p[0]);
    // The dome begins at the body's top edge and is 1 wider on each side, so it hides the body's
    // rounded upper corners.
    c.Shape(
        PathBuilder().Move(-14, -44).Quad(-14, -60, 0, -60).Quad(14, -60, 14, -44).Close().Done(),
        p[1]);
    c.Shape(Rect(-17, -6, 34, 6, 2), p[1]);
}

void DrawCone(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Polygon({{-8, -50}, {8, -50}, {17, -6}, {-17, -6}}), p[0]);
    for (int i = 0; i < it.count; ++i) {
        // Bands are placed downward from -40 and widen by 2.6 per step to follow the cone's sides:
        // y = -40, -27, -14 with half-widths 9, 11.6, 14.2. The third ends at -8, where the base
        // begins, so a fourth would run into the base.
        const double y = -40 + i * 13.0, dx = 9 + i * 2.6;
        c.FlatShape(Polygon({{-dx, y}, {dx, y}, {dx + 1.6, y + 6}, {-dx - 1.6, y + 6}}),
                    Hue::White);
    }
    c.Shape(Rect(-22, -8, 44, 8, 3), p[0]);
}

}  // namespace

void AddBuildings(std::vector<KindInfo>& kinds) {
    // One box serves all three variants: its top allows for the tall house's chimney at -262 and
    // its sides for the cottage roof at -116 and 116.
    kinds.push_back({.name = "house",
                     .box = {-118, -264, 118, 3},
                     .parts = {{"wall", kWalls},
                               {"roof", kRoofs},
                               {"door", kDoors},
                               {"windows", kGlassHues},
                               {"chimney", {Hue::Brown, Hue::Coral, Hue::Slate}, true},
                               {"trim", {Hue::White, Hue::Wood, Hue::Green, Hue::Coral}, true}},
                     .minCount = 1,
                     .maxCount = 3,
                     .variants = 3,
                     .draw = DrawHouse});
    // The same houses at night: darker walls, windows lit or dark.
    kinds.push_back(
        {.name = "town house",
         .box = {-118, -264, 118, 3},
         .parts = {{"wall", {Hue::Slate, Hue::Navy, Hue::Grape, Hue::Brown, Hue::Berry, Hue::Teal}},
                   {"roof", {Hue::Ink, Hue::Brown, Hue::Navy, Hue::Berry, Hue::Slate}},
                   {"door", {Hue::Gold, Hue::Coral, Hue::Wood, Hue::Sky}},
                   {"windows", {Hue::Lemon, Hue::Gold, Hue::Ink}},
                   {"chimney", {Hue::Brown, Hue::Ink, Hue::Slate}, true},
                   {"trim", {Hue::White, Hue::Wood, Hue::Gold}, true}},
         .minCount = 1,
         .maxCount = 3,
         .variants = 3,
         .draw = DrawHouse});
    // One body palette for car and van, so either can appear in the other's colours.
    const std::vector<Hue> cars = {Hue::Coral, Hue::Blue,   Hue::Gold, Hue::Green,
                                   Hue::Grape, Hue::Orange, Hue::Sky,  Hue::White};
    kinds.push_back({.name = "lamp",
                     .box = {-20, -175, 42, 5},
                     .parts = {{"post", {Hue::Navy, Hue::Slate, Hue::Green, Hue::Ink}},
                               {"light", {Hue::Lemon, Hue::White, Hue::Gold}}},
                     .mirrorShows = true,
                     .draw = DrawLamp});
    // Car and van name each other as siblings and list the same four parts in the same order,
    // which lets both draw functions use CarPart. Keep the two lists aligned.
    kinds.push_back({.name = "car",
                     .box = {-78, -76, 78, 6},
                     .parts = {{"body", cars},
                               {"windows", {Hue::Sky}},
                               {"wheels", {Hue::Ink}},
                               {"stripe", {Hue::White, Hue::Ink, Hue::Gold}, true}},
                     .mirrorShows = true,
                     .variants = 2,
                     .siblings = {"van"},
                     .draw = DrawCar});
    kinds.push_back({.name = "van",
                     .box = {-78, -94, 78, 6},
                     .parts = {{"body", cars},
                               {"windows", {Hue::Sky}},
                               {"wheels", {Hue::Ink}},
                               {"stripe", {Hue::White, Hue::Ink, Hue::Gold}, true}},
                     .mirrorShows = true,
                     .siblings = {"car"},
                     .draw = DrawVan});
    kinds.push_back({.name = "mailbox",
                     .box = {-26, -98, 47, 5},
                     .parts = {{"box", {Hue::Blue, Hue::Coral, Hue::Green, Hue::Navy, Hue::Gold}},
                               {"stand", {Hue::Wood, Hue::Slate}},
                               {"flag", {Hue::Coral, Hue::Gold, Hue::White}, true}},
                     .mirrorShows = true,
                     .draw = DrawMailbox});
    // The top of -72 suits three slats; raising maxCount needs a taller box and longer back posts.
    kinds.push_back({.name = "bench",
                     .box = {-62, -72, 62, 6},
                     .parts = {{"seat", {Hue::Wood, Hue::Green, Hue::Coral, Hue::Blue, Hue::Brown}},
                               {"legs", {Hue::Ink, Hue::Slate}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawBench});
    kinds.push_back({.name = "hydrant",
                     .box = {-22, -62, 22, 5},
                     .parts = {{"body", {Hue::Coral, Hue::Gold, Hue::Teal}},
                               {"caps", {Hue::Silver, Hue::Ink, Hue::White}}},
                     .draw = DrawHydrant});
    kinds.push_back({.name = "cone",
                     .box = {-23, -52, 23, 1},
                     .parts = {{"cone", {Hue::Orange, Hue::Coral, Hue::Gold}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawCone});
}

}  // namespace scenemaker
