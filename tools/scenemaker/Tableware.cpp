// The kitchen: cups and mugs, a teapot, plates and bowls, fruit, bread and cake,
// bottles and jars, and what hangs on the kitchen wall.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Paints kitchen objects from simple outlines around a local origin, most of them standing on y 0,
// while the clock and picture frame are centred on it. Each draw function takes its colours, and
// where needed a count or variant, from an Item and paints back to front, so bodies hide the inner
// ends of handles, spouts and arms. Rows of repeated details are centred with (i - (count - 1) /
// 2) times a spacing. AddTableware registers each function with the box, parts and limits it
// relies on; part order there must match the indexes used here.
constexpr double kPi = std::numbers::pi;

// Shared by cups, saucers, mugs, teapots with their lids, and bowls, so a change here recolours
// them all. Like the fruit list below, it is built during static initialisation and must exist
// before AddTableware runs.
const std::vector<Hue> kChina = {Hue::White, Hue::Sky,   Hue::Coral, Hue::Gold, Hue::Mint,
                                 Hue::Blue,  Hue::Grape, Hue::Pink,  Hue::Teal};
const std::vector<Hue> kFruitSkins = {Hue::Coral, Hue::Leaf, Hue::Gold, Hue::Berry};

// DrawMug uses the first two indexes as well. The mug registers no saucer, so the third must not
// be used there.
enum CupPart { kCupBody, kCupHandle, kCupSaucer };

void DrawCup(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    if (p[kCupSaucer].shown) c.Shape(Ellipse(0, -4, 40, 8), p[kCupSaucer]);
    // The handle takes the body's colour; its own part only decides whether it is drawn. Painted
    // before the body, it loses its inner half behind the cup.
    if (p[kCupHandle].shown) c.Shape(Ring(28, -30, 13, 6.5), p[kCupBody]);
    c.Shape(PathBuilder()
                .Move(-28, -52)
                .Line(28, -52)
                .Quad(28, -8, 0, -8)
                .Quad(-28, -8, -28, -52)
                .Close()
                .Done(),
            p[kCupBody]);
    // The drink is as wide as the rim, 28 to each side, and covers the straight top edge of the
    // body to make it look round.
    c.Shape(Ellipse(0, -52, 28, 6), Hue::Brown);
}

void DrawMug(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // As on the cup, the handle is painted in the body's colour and goes first so that the mug
    // covers its inner side.
    if (p[kCupHandle].shown) c.Shape(Ring(26, -30, 15, 8), p[kCupBody]);
    c.Shape(Rect(-24, -62, 48, 62, 8), p[kCupBody]);
    c.Shine(Rect(-18, -54, 7, 40, 3.5));
}

enum PlatePart { kPlate, kPlateFood };

void DrawPlate(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, -10, 50, 12), p[kPlate]);
    c.Shape(Ellipse(0, -11, 34, 7), p[kPlate]);
    for (int i = 0; i < it.count; ++i) {
        // Four biscuits sit at -30, -10, 10 and 30. Each is 24 wide, so neighbours overlap by 4
        // and the later one lies on top; odd ones are raised by 4 to look piled.
        const double x = (i - (it.count - 1) / 2.0) * 20;
        c.Shape(Ellipse(x, -16 - (i % 2) * 4, 12, 7), p[kPlateFood]);
        c.Fill(Circle(x - 3, -17 - (i % 2) * 4, 1.8), Hue::Brown);
        c.Fill(Circle(x + 4, -15 - (i % 2) * 4, 1.8), Hue::Brown);
    }
}

enum TeapotPart { kPotBody, kPotLid };

// Spout and handle run into the area of the round body, which is painted over them and hides the
// joins. The lid then covers the top of the body, and its knob reaches y -84, inside the box's
// -86.
void DrawTeapot(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-28, -34)
                .Quad(-50, -36, -58, -64)
                .Quad(-48, -60, -42, -50)
                .Quad(-36, -42, -24, -44)
                .Close()
                .Done(),
            p[kPotBody]);
    c.Shape(Ring(34, -36, 18, 10), p[kPotBody]);
    c.Shape(Ellipse(0, -36, 38, 34), p[kPotBody]);
    c.Shine(Ellipse(-16, -48, 8, 12));
    if (p[kPotLid].shown) {
        c.Shape(Ellipse(0, -68, 20, 6), p[kPotLid]);
        c.Shape(Circle(0, -78, 6), p[kPotLid]);
    }
}

enum BowlPart { kBowl, kBowlFruit };

void DrawBowl(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Fruit goes first so that the bowl, whose rim is at -34, hides its lower part. Four pieces
    // sit at -36, -12, 12 and 36, and the outer ones reach 51, just inside the box's 52, so a
    // fifth would need closer spacing.
    for (int i = 0; i < it.count; ++i) {
        const double x = (i - (it.count - 1) / 2.0) * 24;
        c.Shape(Circle(x, -36 - (i % 2) * 8, 15), p[kBowlFruit]);
    }
    c.Shape(PathBuilder()
                .Move(-48, -34)
                .Line(48, -34)
                .Quad(46, 0, 0, 0)
                .Quad(-46, 0, -48, -34)
                .Close()
                .Done(),
            p[kBowl]);
}

// Shared by apple, pear and orange. Stalk reads the leaf at index 1, so each of their part lists
// must hold it second.
enum FruitPart { kSkin, kFruitLeaf };

// Takes the y of the fruit's top and must run after the fruit is painted. The stalk starts 4 units
// below that point, inside the fruit, so no gap shows: for the apple it runs from -36 up to -48.
void Stalk(const Item& it, Canvas& c, double top) {
    c.Line("M0 " + Num(top + 4) + "q2 -8 6 -12", Info(Hue::Brown).face, 3.5);
    if (it.parts[kFruitLeaf].shown)
        c.Shape(PathBuilder()
                    .Move(3, top - 4)
                    .Quad(12, top - 18, 24, top - 10)
                    .Quad(14, top + 2, 3, top - 4)
                    .Close()
                    .Done(),
                it.parts[kFruitLeaf]);
}

void DrawApple(const Item& it, Canvas& c) {
    // The outline starts and ends at (0, -40), while control points at -54 lift the shoulders
    // above it, leaving a dip for the stalk. The right half mirrors the left in reverse order, so
    // points have to be changed in pairs.
    c.Shape(PathBuilder()
                .Move(0, -40)
                .Cubic(-30, -54, -34, -4, -10, 0)
                .Quad(0, 2, 10, 0)
                .Cubic(34, -4, 30, -54, 0, -40)
                .Close()
                .Done(),
            it.parts[kSkin]);
    c.Shine(Ellipse(-12, -30, 4, 7));
    Stalk(it, c, -40);
}

void DrawPear(const Item& it, Canvas& c) {
    // The left side runs down from the top and the right side repeats the same points mirrored, in
    // reverse. Changing only one of them makes the pear lopsided.
    c.Shape(PathBuilder()
                .Move(0, -54)
                .Cubic(-10, -54, -10, -34, -18, -26)
                .Cubic(-34, -8, -16, 2, 0, 0)
                .Cubic(16, 2, 34, -8, 18, -26)
                .Cubic(10, -34, 10, -54, 0, -54)
                .Close()
                .Done(),
            it.parts[kSkin]);
    c.Shine(Ellipse(-8, -24, 3.5, 7));
    Stalk(it, c, -54);
}

void DrawOrange(const Item& it, Canvas& c) {
    // Radius 22 around y -22 rests the fruit on 0 and puts its top at -44, the value handed to
    // Stalk below.
    c.Shape(Circle(0, -22, 22), it.parts[kSkin]);
    c.Fill(Circle(-6, -30, 1.5), Info(it.parts[kSkin].hue).shade);
    c.Fill(Circle(7, -16, 1.5), Info(it.parts[kSkin].hue).shade);
    c.Shine(Ellipse(-9, -30, 5, 4));
    Stalk(it, c, -44);
}

void DrawBread(const Item& it, Canvas& c) {
    c.Shape(PathBuilder()
                .Move(-52, 0)
                .Quad(-60, -40, -20, -44)
                .Line(20, -44)
                .Quad(60, -40, 52, 0)
                .Close()
                .Done(),
            it.parts[0]);
    std::string cuts;
    for (int i = 0; i < it.count; ++i) {
        // Cuts are 22 apart, so four are centred at -33, -11, 11 and 33. With five, the last would
        // end at (50, -38), outside the curve of the crust.
        const double x = (i - (it.count - 1) / 2.0) * 22;
        cuts += "M" + Num(x - 6) + " -28L" + Num(x + 6) + " -38";
    }
    c.Line(cuts, Info(it.parts[0].hue).shade, 4);
}

enum CakePart { kSponge, kIcing, kCandles, kCherry };

// The plate, sponge, icing and candles build up in that order, each covering the edge of the one
// before where they meet.
void DrawCake(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, -4, 54, 9), Hue::White);
    c.Shape(Rect(-44, -52, 88, 48, 8), p[kSponge]);
    // Each drip is a curve whose control point is 10 below its ends, so it hangs half that far, to
    // y -35. The last one on the left is narrower and a little shorter.
    c.Shape(PathBuilder()
                .Move(-46, -56)
                .Line(46, -56)
                .Line(46, -40)
                .Quad(36, -30, 26, -40)
                .Quad(16, -30, 6, -40)
                .Quad(-4, -30, -14, -40)
                .Quad(-24, -30, -34, -40)
                .Quad(-42, -32, -46, -40)
                .Close()
                .Done(),
            p[kIcing]);
    for (int i = 0; i < it.count; ++i) {
        // Candles are 18 apart, at -27, -9, 9 and 27 for four. They end at y -56, the top edge of
        // the icing, so moving the icing means moving them too.
        const double x = (i - (it.count - 1) / 2.0) * 18;
        c.Shape(Rect(x - 3.5, -80, 7, 24, 2), p[kCandles]);
        c.Shape(PathBuilder()
                    .Move(x, -96)
                    .Quad(x + 7, -86, x, -82)
                    .Quad(x - 7, -86, x, -96)
                    .Close()
                    .Done(),
                Hue::Gold);
    }
    // Painted after the candles because it overlaps the right one when there are four: the candle
    // reaches x 30.5 and the cherry starts at 27.
    if (p[kCherry].shown) c.Shape(Circle(34, -62, 7), p[kCherry]);
}

enum BottlePart { kDrink, kCap, kLabel };

void DrawBottle(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-20, 0)
                .Line(-20, -56)
                .Quad(-20, -70, -9, -78)
                .Line(-9, -94)
                .Line(9, -94)
                .Line(9, -78)
                .Quad(20, -70, 20, -56)
                .Line(20, 0)
                .Close()
                .Done(),
            p[kDrink]);
    // The cap reaches down to y -92 and so covers the open end of the neck at -94.
    c.Shape(Rect(-11, -104, 22, 12, 3), p[kCap]);
    if (p[kLabel].shown) c.Shape(Rect(-20, -46, 40, 26), p[kLabel]);
    // Comes after the label so that the streak of light runs across it as well as the glass.
    c.Shine(Rect(-15, -62, 5, 50, 2.5));
}

// The first index colours the label panel, while the body of the jar takes its colour from kJam.
enum JarPart { kJarGlass, kJam, kJarLid };

void DrawJar(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-24, -56, 48, 56, 10), p[kJam]);
    c.Fill(Rect(-18, -52, 10, 46, 5), Rgb{255, 255, 255}, 0.3);
    // The lid is 3 units wider than the jar on each side and overlaps its top by 2, which hides
    // the rounded corners' upper edge.
    if (p[kJarLid].shown) c.Shape(Rect(-27, -68, 54, 14, 4), p[kJarLid]);
    c.Shape(Rect(-16, -40, 32, 18, 3), p[kJarGlass]);
}

enum GlassPart { kJuice, kStraw };

void DrawGlass(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The straw goes behind the white glass, so only the part above the rim at -64 shows, up to
    // -86.
    if (p[kStraw].shown) c.Shape(Polygon({{4, -40}, {18, -86}, {24, -84}, {10, -40}}), p[kStraw]);
    c.Shape(Polygon({{-22, -64}, {22, -64}, {18, 0}, {-18, 0}}), Hue::White);
    // Follows the taper of the glass just inside its walls: at y -44 the glass is 20.75 wide to
    // each side and the juice 20.5.
    c.Shape(Polygon({{-20.5, -44}, {20.5, -44}, {17.5, -3}, {-17.5, -3}}), p[kJuice]);
    c.Shine(Rect(-15, -58, 5, 50, 2.5));
}

void DrawShaker(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-15, 0)
                .Line(-17, -40)
                .Quad(-17, -52, 0, -52)
                .Quad(17, -52, 17, -40)
                .Line(15, 0)
                .Close()
                .Done(),
            p[0]);
    // The cap is painted over the domed top of the body, and the holes, 8 apart, go on the cap.
    c.Shape(Rect(-16, -60, 32, 12, 5), Hue::Silver);
    for (int i = 0; i < it.count; ++i)
        c.Fill(Circle((i - (it.count - 1) / 2.0) * 8, -55, 1.8), kInk);
}

void DrawSpoon(const Item& it, Canvas& c) {
    c.Shape(Rect(-40, -5, 50, 8, 4), it.parts[0]);
    // The bowl of the spoon starts at x 6 and the handle ends at 10, so the overlap hides the
    // handle's rounded end.
    c.Shape(Ellipse(24, -1, 18, 11), it.parts[0]);
}

void DrawFork(const Item& it, Canvas& c) {
    c.Shape(Rect(-40, -5, 50, 8, 4), it.parts[0]);
    // One outline traces three prongs, each 4 thick with gaps of 3, whose slots end at x 22. The
    // head starts at x 8, over the last 2 units of the handle.
    c.Shape(PathBuilder()
                .Move(8, -10)
                .Line(40, -10)
                .Line(40, -6)
                .Line(22, -6)
                .Line(22, -3)
                .Line(40, -3)
                .Line(40, 1)
                .Line(22, 1)
                .Line(22, 4)
                .Line(40, 4)
                .Line(40, 8)
                .Line(8, 8)
                .Close()
                .Done(),
            it.parts[0]);
}

enum ClockPart { kClockRim, kClockFace };

void DrawClock(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Circle(0, 0, 42), p[kClockRim]);
    c.Shape(Circle(0, 0, 33), p[kClockFace]);
    for (int i = 0; i < 12; i += 3) {
        // Each hour is 30 degrees, and sine for x with minus cosine for y starts at the top and
        // runs clockwise. The step of 3 marks only 12, 3, 6 and 9; i = 3 gives (27, 0).
        const double a = kPi * i / 6;
        c.Fill(Circle(27 * std::sin(a), -27 * std::cos(a), 2.5), kInk);
    }
    // The count is the hour shown. The long hand always points straight up, so the short one sits
    // exactly on its hour: 3 puts its tip at (17, 0), and 12 is a full turn, back at the top.
    const double hour = kPi * it.count / 6;
    c.Line("M0 0L" + Num(17 * std::sin(hour)) + " " + Num(-17 * std::cos(hour)) + "M0 0V-25", 4);
    // Painted last to cover the point where the two hands meet.
    c.Fill(Circle(0, 0, 4), Hue::Coral);
}

enum FramePart { kFrame, kPictureSky, kPictureHill };

void DrawFrame(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-40, -32, 80, 64, 4), p[kFrame]);
    c.Shape(Rect(-30, -22, 60, 44), p[kPictureSky]);
    // Variant 0 shows hills; any other value shows flat land with a sun. Both fill the picture
    // down to y 22 and out to 30 on each side, the edges of the sky, so no strip of sky is left
    // under the land.
    if (it.variant == 0) {
        c.Shape(Polygon({{-30, 22}, {-8, -8}, {6, 8}, {14, 0}, {30, 22}}), p[kPictureHill]);
    } else {
        c.Shape(Rect(-30, 6, 60, 16), p[kPictureHill]);
        c.Shape(Circle(12, -6, 8), Hue::Gold);
    }
}

void DrawCactus(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The count is the number of arms: 0 gives a bare trunk, 1 adds the left arm and 2 the right
    // one as well. Arms go first and end at x 10 to each side, where the trunk, 12 wide to each
    // side, covers them.
    if (it.count >= 1)
        c.Shape(PathBuilder()
                    .Move(-10, -40)
                    .Line(-24, -40)
                    .Quad(-30, -40, -30, -48)
                    .Line(-30, -64)
                    .Quad(-24, -70, -18, -64)
                    .Line(-18, -52)
                    .Line(-10, -52)
                    .Close()
                    .Done(),
                p[1]);
    if (it.count >= 2)
        c.Shape(PathBuilder()
                    .Move(10, -54)
                    .Line(24, -54)
                    .Quad(30, -54, 30, -62)
                    .Line(30, -76)
                    .Quad(24, -82, 18, -76)
                    .Line(18, -66)
                    .Line(10, -66)
                    .Close()
                    .Done(),
                p[1]);
    c.Shape(Rect(-12, -90, 24, 60, 12), p[1]);
    // The pot starts at y -34 and hides the rounded foot of the trunk, which ends at -30. The rim
    // follows to cover the pot's top edge.
    c.Shape(Polygon({{-20, -34}, {20, -34}, {16, 0}, {-16, 0}}), p[0]);
    c.Shape(Rect(-23, -38, 46, 9, 3), p[0]);
}

}  // namespace

// Kinds are appended to whatever the list already holds. Sibling entries are plain strings, so
// renaming a kind means changing it in the siblings of others too. Kinds without a count range
// have draw functions that do not read the count.
void AddTableware(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "cup",
                     .box = {-42, -58, 44, 4},
                     .parts = {{"body", kChina, false, true},
                               {"handle", {Hue::White}, true},
                               {"saucer", kChina, true}},
                     .mirrorShows = true,
                     .siblings = {"mug"},
                     .draw = DrawCup});
    kinds.push_back({.name = "mug",
                     .box = {-26, -64, 44, 2},
                     .parts = {{"body", kChina, false, true}, {"handle", {Hue::White}, true}},
                     .mirrorShows = true,
                     .siblings = {"cup"},
                     .draw = DrawMug});
    kinds.push_back({.name = "plate",
                     .box = {-52, -30, 52, 4},
                     .parts = {{"plate", {Hue::White, Hue::Sky, Hue::Cream, Hue::Mint}},
                               {"biscuits", {Hue::Tan, Hue::Wood, Hue::Brown}}},
                     .minCount = 1,
                     .maxCount = 4,
                     .draw = DrawPlate});
    kinds.push_back({.name = "teapot",
                     .box = {-60, -86, 54, 4},
                     .parts = {{"pot", kChina, false, true}, {"lid", kChina, true}},
                     .mirrorShows = true,
                     .draw = DrawTeapot});
    kinds.push_back({.name = "bowl",
                     .box = {-52, -62, 52, 2},
                     .parts = {{"bowl", kChina, false, true}, {"fruit", kFruitSkins}},
                     .minCount = 2,
                     .maxCount = 4,
                     .draw = DrawBowl});
    // Apple and pear use this same list. It is const, so the first use cannot move its contents
    // away and leave the second one empty.
    const std::vector<PartInfo> fruit = {{"skin", kFruitSkins},
                                         {"leaf", {Hue::Green, Hue::Leaf}, true}};
    kinds.push_back({.name = "apple",
                     .box = {-26, -64, 26, 2},
                     .parts = fruit,
                     .siblings = {"pear", "orange"},
                     .draw = DrawApple});
    kinds.push_back({.name = "pear",
                     .box = {-26, -72, 26, 2},
                     .parts = fruit,
                     .siblings = {"apple"},
                     .draw = DrawPear});
    // Has its own skin colours, but keeps the leaf in second place for Stalk.
    kinds.push_back({.name = "orange",
                     .box = {-24, -66, 26, 2},
                     .parts = {{"skin", {Hue::Orange, Hue::Gold, Hue::Leaf}},
                               {"leaf", {Hue::Green, Hue::Leaf}, true}},
                     .siblings = {"apple"},
                     .draw = DrawOrange});
    kinds.push_back({.name = "bread",
                     .box = {-58, -46, 58, 2},
                     .parts = {{"crust", {Hue::Tan, Hue::Wood, Hue::Brown}}},
                     .minCount = 2,
                     .maxCount = 4,
                     .draw = DrawBread});
    kinds.push_back({.name = "cake",
                     .box = {-56, -98, 56, 6},
                     .parts = {{"sponge", {Hue::Pink, Hue::Cream, Hue::Brown, Hue::Lemon}},
                               {"icing", {Hue::White, Hue::Pink, Hue::Brown}},
                               {"candles", {Hue::Sky, Hue::Coral, Hue::Grape}},
                               {"cherry", {Hue::Coral}, true}},
                     .minCount = 1,
                     .maxCount = 4,
                     .draw = DrawCake});
    kinds.push_back(
        {.name = "bottle",
         .box = {-22, -106, 22, 2},
         .parts = {{"drink", {Hue::White, Hue::Orange, Hue::Leaf, Hue::Coral}},
                   {"cap", {Hue::Blue, Hue::Coral, Hue::Green, Hue::Gold}},
                   {"label", {Hue::Gold, Hue::White, Hue::Sky, Hue::Coral}, true, true}},
         .siblings = {"jar"},
         .draw = DrawBottle});
    kinds.push_back(
        {.name = "jar",
         .box = {-29, -70, 29, 2},
         .parts = {{"label", {Hue::White, Hue::Cream, Hue::Gold}, true, true},
                   {"jam", {Hue::Coral, Hue::Grape, Hue::Gold, Hue::Berry, Hue::Orange}},
                   {"lid", {Hue::Gold, Hue::Coral, Hue::Blue, Hue::White}, true, true}},
         .siblings = {"bottle"},
         .draw = DrawJar});
    kinds.push_back(
        {.name = "glass",
         .box = {-24, -88, 26, 2},
         .parts = {{"juice", {Hue::Orange, Hue::Coral, Hue::Gold, Hue::Grape, Hue::Leaf}},
                   {"straw", {Hue::Coral, Hue::Blue, Hue::Green}, true, true}},
         .mirrorShows = true,
         .draw = DrawGlass});
    kinds.push_back({.name = "salt",
                     .box = {-19, -62, 19, 2},
                     .parts = {{"shaker", {Hue::White, Hue::Ink, Hue::Coral, Hue::Sky}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawShaker});
    kinds.push_back({.name = "spoon",
                     .box = {-42, -13, 44, 11},
                     .parts = {{"metal", {Hue::Silver, Hue::Gold, Hue::Wood}}},
                     .mirrorShows = true,
                     .turn = 25,
                     .siblings = {"fork"},
                     .draw = DrawSpoon});
    kinds.push_back({.name = "fork",
                     .box = {-42, -12, 42, 10},
                     .parts = {{"metal", {Hue::Silver, Hue::Gold, Hue::Wood}}},
                     .mirrorShows = true,
                     .turn = 25,
                     .siblings = {"spoon"},
                     .draw = DrawFork});
    // The range is the twelve hours, as DrawClock turns the count into the angle of the short
    // hand.
    kinds.push_back({.name = "clock",
                     .box = {-44, -44, 44, 44},
                     .parts = {{"rim", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green, Hue::Ink}},
                               {"face", {Hue::White, Hue::Cream, Hue::Lemon}}},
                     .minCount = 1,
                     .maxCount = 12,
                     .draw = DrawClock});
    kinds.push_back({.name = "picture frame",
                     .box = {-42, -34, 42, 34},
                     .parts = {{"frame", {Hue::Wood, Hue::Gold, Hue::Coral, Hue::Blue, Hue::Brown}},
                               {"sky", {Hue::Sky, Hue::Peach, Hue::Lilac}},
                               {"land", {Hue::Leaf, Hue::Green, Hue::Blue}}},
                     .turn = 12,
                     .variants = 2,
                     .draw = DrawFrame});
    // The pot comes first and the plant second; DrawCactus reads them by the bare indexes 0 and 1,
    // so swapping them would swap their colours.
    kinds.push_back(
        {.name = "cactus",
         .box = {-32, -92, 32, 1},
         .parts = {{"pot", {Hue::Coral, Hue::Wood, Hue::Blue, Hue::White, Hue::Gold}, false, true},
                   {"cactus", {Hue::Green, Hue::Leaf, Hue::Pine}}},
         .minCount = 0,
         .maxCount = 2,
         .draw = DrawCactus});
}

}  // namespace scenemaker
