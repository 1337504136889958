// Inside the house: the bed and the chest of drawers, lamps, slippers and a schoolbag;
// the bath, the basin, towels, toothbrushes and bottles.
#include <cmath>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Cloth colours shared by the blanket, slippers, schoolbag, hanging towel and cushion, so a hue
// added here reaches all five. It is filled during static initialisation, so AddHome() must not be
// called from another file's static initialiser, where the list may still be empty.
const std::vector<Hue> kFabric = {Hue::Coral, Hue::Blue,  Hue::Gold, Hue::Teal,  Hue::Grape,
                                  Hue::Pink,  Hue::Green, Hue::Sky,  Hue::Orange};

// Indices into the item's parts. The order must match the part list given for the bed in
// AddHome(): frame 0, blanket 1, pillows 2. The other part enums follow the same rule, and a
// mismatch compiles but colours the wrong shape.
enum BedPart { kBedFrame, kBlanket, kPillows };

// Shapes are laid back to front, and later ones hide the edges of earlier ones. The floor is y = 0
// and up is negative, so the headboard starts at -190 and is 190 tall.
void DrawBed(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-200, -190, 34, 190, 8), p[kBedFrame]);
    c.Shape(Rect(172, -120, 28, 120, 8), p[kBedFrame]);
    c.Shape(Rect(-170, -80, 346, 46, 6), Hue::White);
    // Pillows step by 64 and are 58 wide, leaving gaps of 6. With three, the last spans x -32 to
    // 26, well short of the footboard at 172.
    for (int i = 0; i < it.count; ++i)
        c.Shape(Rect(-160 + i * 64.0, -118, 58, 40, 16), p[kPillows]);
    // Drawn after the pillows so that it tucks in the ones reaching past x = -60: its top at -90
    // hides their lowest 12 units.
    c.Shape(PathBuilder()
                .Move(-60, -90)
                .Line(176, -90)
                .Line(176, -24)
                .Quad(60, -14, -60, -24)
                .Close()
                .Done(),
            p[kBlanket]);
    // The side rail covers y -34 to -18 and so hides the blanket's sagging hem, which dips to
    // about -19 at its middle.
    c.Shape(Rect(-190, -34, 380, 16, 5), p[kBedFrame]);
    for (double x : {-186.0, 176.0}) c.Shape(Rect(x, -20, 12, 20, 3), p[kBedFrame]);
}

enum DrawersPart { kChest, kKnobs };

// The chest grows upwards from fixed feet, 40 units for each drawer. Body and drawer fronts share
// one part, so a recolour changes them together and only the outlines tell them apart.
void DrawDrawers(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Four drawers give h = 176 and a top at -188, just inside the box's -190. A higher maxCount
    // in AddHome() needs a taller box.
    const double h = 40.0 * it.count + 16;
    c.Shape(Rect(-70, -h - 12, 140, h, 6), p[kChest]);
    for (int i = 0; i < it.count; ++i) {
        // The first front starts 8 below the chest's top. Each is 34 high in a step of 40, and the
        // last one ends at -26 whatever the count, 14 above the chest's lower edge.
        const double y = -h - 4 + i * 40.0;
        c.Shape(Rect(-62, y, 124, 34, 4), p[kChest]);
        c.Shape(Circle(-26, y + 17, 5), p[kKnobs]);
        c.Shape(Circle(26, y + 17, 5), p[kKnobs]);
    }
    for (double x : {-62.0, 52.0}) c.Shape(Rect(x, -12, 10, 12, 2), p[kChest]);
}

enum LampPart { kShade, kLampBase };

void DrawTableLamp(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, -6, 26, 7), p[kLampBase]);
    c.Shape(Rect(-4, -60, 8, 54, 3), p[kLampBase]);
    // The shade's lower edge lies at -60, exactly where the stem ends, so moving one means moving
    // the other.
    c.Shape(Polygon({{-22, -104}, {22, -104}, {36, -60}, {-36, -60}}), p[kShade]);
}

// Parts are used by number here: 0 the soles, 1 the tops, 2 the pompoms, as listed in AddHome().
// Both slippers have the same outline shifted by 44, not a mirrored pair.
void DrawSlippers(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double dx : {-22.0, 22.0}) {
        c.Shape(Ellipse(dx, -10, 18, 10), p[0]);
        c.Shape(PathBuilder()
                    .Move(dx - 16, -10)
                    .Quad(dx - 14, -30, dx + 4, -26)
                    .Quad(dx + 18, -22, dx + 16, -10)
                    .Close()
                    .Done(),
                p[1]);
        // One flag serves both slippers, so the pompoms vanish as a pair. In this file the parts
        // tested for `shown` are those whose entry in AddHome() has true after the colours; a new
        // optional part needs both.
        if (p[2].shown) c.Shape(Circle(dx + 2, -24, 6), p[2]);
    }
}

enum BagPart { kBag, kPocket, kStraps };

void DrawSchoolbag(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The handle goes first so that the bag, whose top is at -92, hides its two ends at -90.
    c.Line("M-18 -90Q0 -112 18 -90", 4);
    c.Shape(Rect(-38, -92, 76, 92, 18), p[kBag]);
    if (p[kPocket].shown) c.Shape(Rect(-26, -44, 52, 36, 10), p[kPocket]);
    c.Shape(Rect(-38, -66, 76, 8, 3), p[kStraps]);
}

// Centred on the origin instead of standing on y = 0, because it hangs on a wall; its box reaches
// 52 both up and down.
void DrawMirror(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, 0, 38, 50), p[0]);
    // The glass is 9 units smaller than the frame all round, which leaves the rim. Its hue is
    // fixed, so recolouring part 0 changes the rim alone.
    c.Shape(Ellipse(0, 0, 29, 41), Hue::Sky);
    c.Fill(Polygon({{-16, -24}, {-4, -34}, {16, 10}, {4, 22}}), Rgb{255, 255, 255}, 0.5);
}

enum BathPart { kTub, kFoam };

// The order is pipe, foam, tub, feet: foam can cover the pipe, and the tub hides the lower part of
// the foam.
void DrawBath(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Line("M150 -130V-170Q150 -186 134 -186H120", Info(Hue::Silver).face, 8);
    c.Shape(Rect(112, -190, 18, 12, 3), Hue::Silver);
    // Position and size come from the index alone, so the foam is the same each time it is drawn
    // and adds no stray difference between two pictures. Bubble 5 sits at x = 30, y = -142 with
    // radius 26; the tub's rim at -124 cuts off what hangs below it.
    if (p[kFoam].shown)
        for (int i = 0; i < 9; ++i)
            c.Shape(Circle(-150 + i * 36.0, -126 - (i % 3) * 8, 20 + (i % 2) * 6), p[kFoam]);
    c.Shape(PathBuilder()
                .Move(-180, -124)
                .Line(180, -124)
                .Line(172, -50)
                .Quad(164, -20, 130, -20)
                .Line(-130, -20)
                .Quad(-164, -20, -172, -50)
                .Close()
                .Done(),
            p[kTub]);
    // The feet overlap the tub's underside by 4 units, so no gap shows. Their gold belongs to no
    // part and stays when the tub is recoloured.
    for (double x : {-140.0, 120.0}) c.Shape(Rect(x, -24, 20, 24, 6), Hue::Gold);
}

enum SinkPart { kBasin, kTap };

void DrawSink(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-16, -150, 32, 150, 6), p[kBasin]);
    // The bowl is drawn over the top 10 units of the pedestal to hide the joint. Both use the same
    // part and change colour together.
    c.Shape(PathBuilder()
                .Move(-70, -190)
                .Line(70, -190)
                .Line(66, -160)
                .Quad(60, -140, 40, -140)
                .Line(-40, -140)
                .Quad(-60, -140, -66, -160)
                .Close()
                .Done(),
            p[kBasin]);
    c.Shape(Rect(-6, -222, 12, 32, 3), p[kTap]);
    c.Shape(Rect(-6, -222, 32, 10, 4), p[kTap]);
}

// The origin is at the rail and the towel hangs down into positive y, so its box runs from -8 to
// 120.
void DrawHangingTowel(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-56, -6, 112, 10, 5), Hue::Silver);
    c.Shape(Rect(-44, -2, 88, 120, 6), p[0]);
    // Stripes are added upwards from the lowest: three lie at y = 86, 70 and 54. A change of count
    // leaves the remaining stripes where they were.
    for (int i = 0; i < it.count; ++i) c.FlatShape(Rect(-44, 86 - i * 16.0, 88, 8), p[1].hue);
}

void DrawToothbrushes(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    static const Hue kBrushes[] = {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold};
    for (int i = 0; i < it.count; ++i) {
        // The lean spreads the brushes evenly about upright: -8, 0 and 8 for three, -4 and 4 for
        // two, 0 for one. A change of count therefore also tilts the brushes that stay.
        const double x = -10 + i * 10.0, lean = (i - (it.count - 1) / 2.0) * 8;
        // The colour follows the index, so a brush keeps its hue when another is added or removed.
        // The modulo keeps the lookup inside the table should maxCount grow past four.
        c.Shape(Polygon({{x - 3, -30}, {x + 3, -30}, {x + 3 + lean, -84}, {x - 3 + lean, -84}}),
                kBrushes[i % 4]);
        c.Shape(Rect(x - 4 + lean, -98, 8, 14, 2), Hue::White);
    }
    // The cup comes last to hide the brushes' lower ends, which stop at y = -30, inside it.
    c.Shape(Rect(-22, -50, 44, 50, 8), p[0]);
}

enum PumpPart { kPumpBottle, kPumpHead, kPumpLabel };

void DrawPumpBottle(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-4, -96, 8, 18, 2), p[kPumpHead]);
    // The nozzle reaches 18 to the right but the pump's stem only 4 to the left, so a mirrored
    // bottle can be told from the original.
    c.Shape(Rect(-4, -96, 22, 7, 3), p[kPumpHead]);
    c.Shape(Rect(-10, -80, 20, 10, 3), p[kPumpHead]);
    c.Shape(Rect(-22, -72, 44, 72, 12), p[kPumpBottle]);
    if (p[kPumpLabel].shown) c.Shape(Rect(-16, -48, 32, 26, 4), p[kPumpLabel]);
}

void DrawSoap(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, -6, 42, 8), p[1]);
    c.Shape(Rect(-28, -28, 56, 22, 10), p[0]);
    // Bubbles rise to the right and shrink, with radii 8, 6.5 and 5. The third tops out at -63,
    // inside the box's -66; a count of 0 is allowed and leaves the bare soap on its dish.
    for (int i = 0; i < it.count; ++i) {
        const double r = 8 - i * 1.5;
        c.Fill(Circle(-14 + i * 14.0, -38 - i * 10.0, r), Rgb{255, 255, 255}, 0.7);
        c.Line(Circle(-14 + i * 14.0, -38 - i * 10.0, r).d, kInk, 1.8);
    }
}

// The stack is built from the floor up, so a change of count adds or takes a towel at the top. The
// variant shifts the colour cycle: with variant 3 the towels are lemon, lilac, sky and pink. At
// most four are drawn from five hues, so none repeats.
void DrawTowelStack(const Item& it, Canvas& c) {
    static const Hue kTowels[] = {Hue::Sky, Hue::Pink, Hue::Mint, Hue::Lemon, Hue::Lilac};
    for (int i = 0; i < it.count; ++i)
        c.Shape(Rect(-46, -24.0 * (i + 1), 92, 24, 10), kTowels[(i + it.variant) % 5]);
}

void DrawPlant(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (int i = 0; i < it.count; ++i) {
        // Leaves fan from -2.1 to -0.3 radians, up and to the right of centre. Three get -2.1,
        // -1.2 and -0.3; a fourth moves the middle ones but not the outer two. The max() keeps a
        // single leaf from dividing by zero.
        const double a = -2.4 + 1.8 * i / std::max(1, it.count - 1) + 0.3;
        const double ex = 62 * std::cos(a), ey = -44 + 70 * std::sin(a);
        // Each leaf leaves the root and returns to it along two curves. Their control points are
        // set apart sideways and by 6 in height, which gives the leaf its width.
        c.Shape(PathBuilder()
                    .Move(0, -44)
                    .Quad(ex * 0.3 - 10, (ey - 44) / 2, ex, ey)
                    .Quad(ex * 0.4 + 10, (ey - 44) / 2 + 6, 0, -44)
                    .Close()
                    .Done(),
                p[1]);
    }
    // Drawn last so that the rim at -46 covers the point at -44 where all the leaves meet.
    c.Shape(Polygon({{-26, -46}, {26, -46}, {20, 0}, {-20, 0}}), p[0]);
}

// A made bed's cushion: a puffy square with a large button in its middle.
enum CushionPart { kCover, kButton };

void DrawCushion(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Top and bottom edges bow inwards while the sides bow outwards to nearly 40, so the corners
    // stand out like a stuffed cushion's.
    c.Shape(PathBuilder()
                .Move(-34, -64)
                .Quad(0, -56, 34, -64)
                .Quad(44, -34, 36, -4)
                .Quad(0, -10, -36, -4)
                .Quad(-44, -34, -34, -64)
                .Close()
                .Done(),
            p[kCover]);
    if (p[kButton].shown) c.Shape(Circle(0, -34, 18), p[kButton]);
}

// A bedside table: a top to stand things on, one drawer with a round knob.
enum BedsidePart { kBedsideBody, kBedsideDrawer, kBedsideKnob };

void DrawBedsideTable(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-48.0, 36.0}) c.Shape(Rect(x, -26, 12, 26, 3), p[kBedsideBody]);
    c.Shape(Rect(-52, -110, 104, 88, 6), p[kBedsideBody]);
    c.Shape(Rect(-42, -100, 84, 38, 5), p[kBedsideDrawer]);
    if (p[kBedsideKnob].shown) c.Shape(Circle(0, -81, 14), p[kBedsideKnob]);
    // Drawn last, the top overlaps the body by 2 units and overhangs it by 8 on either side. Its
    // upper edge at -124 is the height at which things would rest.
    c.Shape(Rect(-60, -124, 120, 16, 4), p[kBedsideBody]);
}

// A shelf on the wall: a board on two brackets; its origin is the board's top.
void DrawWallShelf(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-92.0, 80.0}) c.Shape(Polygon({{x, 10}, {x + 12, 10}, {x + 12, 42}}), p[0]);
    // The board covers the top 2 units of the brackets, so they join without a gap.
    c.Shape(Rect(-124, -2, 248, 14, 4), p[0]);
}

// A basin on a cabinet: the counter either side of the bowl holds things.
enum VanityPart { kCabinet, kLeftDoor, kRightDoor, kVanityKnobs, kCounter, kBowl, kVanityTap };

// The two doors are separate parts, so one can change colour while the other stays; the knobs
// share a part and vanish together.
void DrawVanity(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-140.0, 122.0}) c.Shape(Rect(x, -12, 18, 12, 3), p[kCabinet]);
    c.Shape(Rect(-150, -130, 300, 120, 8), p[kCabinet]);
    c.Shape(Rect(-138, -118, 134, 96, 6), p[kLeftDoor]);
    c.Shape(Rect(4, -118, 134, 96, 6), p[kRightDoor]);
    if (p[kVanityKnobs].shown)
        for (double x : {-24.0, 24.0}) c.Shape(Circle(x, -70, 15), p[kVanityKnobs]);
    // The tap comes before the bowl, whose rim at -176 hides the tap's foot, which reaches down to
    // -168.
    c.Shape(Rect(-6, -212, 12, 44, 3), p[kVanityTap]);
    c.Shape(Rect(-6, -212, 36, 11, 4), p[kVanityTap]);
    c.Shape(Rect(-172, -144, 344, 16, 5), p[kCounter]);
    // The bowl follows the counter and overlaps its top edge by 2 units, so it appears to sit on
    // it. From x = 64 to 172 on either side the counter stays free.
    c.Shape(PathBuilder()
                .Move(-64, -176)
                .Line(64, -176)
                .Quad(60, -144, 30, -142)
                .Line(-30, -142)
                .Quad(-60, -144, -64, -176)
                .Close()
                .Done(),
            p[kBowl]);
    c.Fill(Ellipse(0, -172, 54, 5), kInk, 0.15);
}

}  // namespace

// Appends the kinds and leaves what the list already holds. Boxes are left, top, right, bottom and
// are typed by hand, not measured: one must hold its drawing at the largest count, outline
// included, so change it along with the draw function. Designated initialisers must also keep the
// order of the struct's fields.
void AddHome(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "bed",
                     .box = {-202, -192, 202, 2},
                     .parts = {{"frame", {Hue::Wood, Hue::White, Hue::Blue, Hue::Brown}},
                               {"blanket", kFabric, false, true},
                               {"pillows", {Hue::White, Hue::Lemon, Hue::Pink, Hue::Sky}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawBed});
    kinds.push_back({.name = "chest of drawers",
                     .box = {-72, -190, 72, 1},
                     .parts = {{"chest", {Hue::Wood, Hue::White, Hue::Mint, Hue::Sky, Hue::Brown}},
                               {"knobs", {Hue::Gold, Hue::Coral, Hue::Ink}}},
                     .minCount = 2,
                     .maxCount = 4,
                     .draw = DrawDrawers});
    kinds.push_back(
        {.name = "table lamp",
         .box = {-38, -106, 38, 2},
         .parts =
             {{"shade", {Hue::Lemon, Hue::Coral, Hue::Sky, Hue::Mint, Hue::White}, false, true},
              {"base", {Hue::Wood, Hue::Gold, Hue::Slate}}},
         .turn = 0,
         .draw = DrawTableLamp});
    kinds.push_back({.name = "slippers",
                     .box = {-42, -32, 42, 2},
                     .parts = {{"soles", {Hue::White, Hue::Tan, Hue::Silver}},
                               {"tops", kFabric, false, true},
                               {"pompoms", {Hue::White, Hue::Gold}, true}},
                     .draw = DrawSlippers});
    kinds.push_back({.name = "schoolbag",
                     .box = {-40, -108, 40, 1},
                     .parts = {{"bag", kFabric},
                               {"pocket", kFabric, true, true},
                               {"straps", {Hue::Ink, Hue::Gold, Hue::White}}},
                     .draw = DrawSchoolbag});
    kinds.push_back({.name = "mirror",
                     .box = {-40, -52, 40, 52},
                     .parts = {{"frame", {Hue::Gold, Hue::Wood, Hue::White, Hue::Coral}}},
                     .turn = 0,
                     .draw = DrawMirror});
    kinds.push_back({.name = "bath",
                     .box = {-182, -192, 182, 2},
                     .parts = {{"tub", {Hue::White, Hue::Sky, Hue::Pink, Hue::Mint}},
                               {"foam", {Hue::White}, true}},
                     .draw = DrawBath});
    kinds.push_back(
        {.name = "basin",
         .box = {-72, -224, 72, 2},
         .parts = {{"basin", {Hue::White, Hue::Cream}}, {"tap", {Hue::Silver, Hue::Gold}}},
         .draw = DrawSink});
    kinds.push_back({.name = "hanging towel",
                     .box = {-58, -8, 58, 120},
                     .parts = {{"towel", kFabric}, {"stripes", {Hue::White, Hue::Navy, Hue::Gold}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawHangingTowel});
    kinds.push_back(
        {.name = "toothbrushes",
         .box = {-30, -100, 36, 1},
         .parts = {{"cup", {Hue::Sky, Hue::White, Hue::Mint, Hue::Gold, Hue::Coral}, false, true}},
         .minCount = 1,
         .maxCount = 3,
         .draw = DrawToothbrushes});
    kinds.push_back({.name = "pump bottle",
                     .box = {-24, -98, 24, 1},
                     .parts = {{"bottle", {Hue::Pink, Hue::Mint, Hue::Sky, Hue::Lilac, Hue::Gold}},
                               {"pump", {Hue::White, Hue::Silver, Hue::Ink}},
                               {"label", {Hue::White, Hue::Cream}, true, true}},
                     .mirrorShows = true,
                     .draw = DrawPumpBottle});
    kinds.push_back({.name = "soap",
                     .box = {-44, -66, 44, 2},
                     .parts = {{"soap", {Hue::Pink, Hue::Mint, Hue::Lemon, Hue::Lilac}},
                               {"dish", {Hue::White, Hue::Sky, Hue::Silver}}},
                     .minCount = 0,
                     .maxCount = 3,
                     .draw = DrawSoap});
    // The five variants match the five colours in DrawTowelStack(), one starting colour each;
    // change the two together.
    kinds.push_back({.name = "towels",
                     .box = {-48, -122, 48, 1},
                     .parts = {{"towels", {Hue::Sky}}},
                     .minCount = 2,
                     .maxCount = 4,
                     .variants = 5,
                     .draw = DrawTowelStack});
    kinds.push_back(
        {.name = "plant",
         .box = {-66, -118, 66, 1},
         .parts = {{"pot", {Hue::Coral, Hue::White, Hue::Blue, Hue::Wood, Hue::Gold}, false, true},
                   {"leaves", {Hue::Green, Hue::Leaf, Hue::Pine}}},
         .minCount = 3,
         .maxCount = 6,
         .draw = DrawPlant});
    kinds.push_back({.name = "cushion",
                     .box = {-44, -68, 44, 2},
                     .parts = {{"cover", kFabric, false, true},
                               {"button", {Hue::White, Hue::Gold, Hue::Navy}, true}},
                     .turn = 12,
                     .draw = DrawCushion});
    kinds.push_back(
        {.name = "bedside table",
         .box = {-62, -126, 62, 2},
         .parts = {{"table", {Hue::Wood, Hue::White, Hue::Mint, Hue::Brown}},
                   {"drawer", {Hue::White, Hue::Sky, Hue::Lemon, Hue::Coral}, false, true},
                   {"knob", {Hue::Gold, Hue::Navy, Hue::Coral}, true}},
         .draw = DrawBedsideTable});
    kinds.push_back({.name = "wall shelf",
                     .box = {-126, -4, 126, 44},
                     .parts = {{"board", {Hue::Wood, Hue::White, Hue::Tan}}},
                     .draw = DrawWallShelf});
    kinds.push_back(
        {.name = "vanity",
         .box = {-174, -214, 174, 2},
         .parts = {{"cabinet", {Hue::White, Hue::Wood, Hue::Mint}},
                   {"left door", {Hue::Sky, Hue::White, Hue::Lemon, Hue::Pink}, false, true},
                   {"right door", {Hue::Sky, Hue::White, Hue::Lemon, Hue::Pink}, false, true},
                   {"knobs", {Hue::Gold, Hue::Navy, Hue::Silver}, true},
                   {"counter", {Hue::Slate, Hue::Wood, Hue::Cream}},
                   {"basin", {Hue::White, Hue::Cream}},
                   {"tap", {Hue::Silver, Hue::Gold}}},
         .draw = DrawVanity});
}

}  // namespace scenemaker
