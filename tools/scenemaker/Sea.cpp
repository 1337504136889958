// Under the sea: fish, crabs, starfish and shells, seaweed and coral, a treasure chest.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Paints sea creatures and objects as filled and stroked outlines around a local origin, with
// negative y pointing up. Each draw function reads what it needs from an Item, such as its count,
// variant and part colours, and paints back to front on the Canvas, so later shapes hide the joins
// of earlier ones. AddSea ties each function to a name, a bounding box, a part list and, where the
// function reads a count, a range for it. Parts are picked by position, so the lists in AddSea
// must keep the order used here.
constexpr double kPi = std::numbers::pi;

// A big round eye, white with an ink pupil looking ahead.
void BigEye(Canvas& c, double x, double y, double r) {
    c.Shape(Circle(x, y, r), Hue::White);
    // The pupil reaches 0.25r + 0.55r = 0.8r from the centre, so it stays inside the white. It
    // always shifts towards positive x, so both eyes of a pair look the same way.
    c.Fill(Circle(x + r * 0.25, y, r * 0.55), kInk);
}

// Positions in the fish's part list in AddSea; an index and its list entry have to move together.
enum FishPart { kFishBody, kFishFin, kFishTail, kFishStripes };

// A fish facing right: an oval body, a tail, a fin on its back, `count` stripes.
void DrawFish(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Variant 0 is the short, deep fish and any other value the long, slim one. Tail, fin, stripes
    // and face are all placed from these two radii.
    const double rx = it.variant == 0 ? 38 : 50, ry = it.variant == 0 ? 28 : 20;
    // The tail's front point lies 6 units inside the body ellipse, which is painted later and
    // hides the join.
    c.Shape(Polygon({{-rx + 6, 0}, {-rx - 24, -ry * 0.9}, {-rx - 18, 0}, {-rx - 24, ry * 0.9}}),
            p[kFishTail]);
    if (p[kFishFin].shown)
        c.Shape(PathBuilder()
                    .Move(-rx * 0.5, -ry * 0.8)
                    .Quad(-rx * 0.2, -ry - 22, rx * 0.35, -ry * 0.85)
                    .Close()
                    .Done(),
                p[kFishFin]);
    c.Shape(Ellipse(0, 0, rx, ry), p[kFishBody]);
    for (int i = 0; i < it.count; ++i) {
        const double x = -rx * 0.55 + i * rx * 0.32;
        // Half the body's height at x, from the ellipse equation, less 2 so that the stripe ends
        // inside the outline. On the deep fish the first stripe is at x = -20.9, which gives 28 *
        // 0.835 - 2, about 21.4. The clamp keeps the root real if x passes rx, which takes a sixth
        // stripe.
        const double h = ry * std::sqrt(std::max(0.0, 1 - (x / rx) * (x / rx))) - 2;
        c.FlatShape(Rect(x - 4, -h, 8, 2 * h, 4), p[kFishStripes].hue);
    }
    BigEye(c, rx * 0.55, -ry * 0.2, 6);
    c.Line("M" + Num(rx * 0.82) + " " + Num(ry * 0.3) + "q-5 4 -10 1", 2.4);
}

enum CrabPart { kCrabShell, kCrabClaws };

// Legs and arms come before the shell, which covers their inner ends. The eyes come last because
// their stalks start on top of it.
void DrawCrab(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const Rgb leg = Info(p[kCrabShell].hue).shade;
    for (int i = 0; i < it.count; ++i) {
        // The leg pairs start at y -16, -9 and -2, all under the shell. A fourth would start at 5,
        // below the shell's lowest point at 4, and show a loose end.
        const double y = -16 + i * 7.0;
        c.Line("M-22 " + Num(y) + "L-42 " + Num(y + 10) + "L-46 " + Num(y + 18), leg, 5);
        c.Line("M22 " + Num(y) + "L42 " + Num(y + 10) + "L46 " + Num(y + 18), leg, 5);
    }
    // Multiplying x by s draws both sides from one description. The claw follows the arm so that
    // it covers the arm's outer end.
    for (double s : {-1.0, 1.0}) {
        c.Line("M" + Num(s * 18) + " -24L" + Num(s * 34) + " -44", leg, 5);
        c.Shape(PathBuilder()
                    .Move(s * 30, -40)
                    .Quad(s * 26, -66, s * 42, -64)
                    .Line(s * 38, -52)
                    .Line(s * 50, -56)
                    .Quad(s * 54, -40, s * 30, -40)
                    .Close()
                    .Done(),
                p[kCrabClaws]);
    }
    c.Shape(Ellipse(0, -16, 32, 20), p[kCrabShell]);
    for (double s : {-1.0, 1.0}) {
        c.Line("M" + Num(s * 8) + " -32V-42", 3);
        BigEye(c, s * 8, -44, 5);
    }
}

enum StarPart { kStarBody };

void DrawStarfish(const Item& it, Canvas& c) {
    c.Shape(Star(it.count, 38, 16), it.parts[kStarBody]);
    for (int i = 0; i < it.count; ++i) {
        // The first dot is straight up at (0, -22) and the rest follow in equal steps, 72 degrees
        // apart for five arms. A count of 0 never reaches the division, as the loop does not run.
        const double a = -kPi / 2 + 2 * kPi * i / it.count;
        c.Fill(Circle(22 * std::cos(a), 22 * std::sin(a), 3), Rgb{255, 255, 255}, 0.7);
    }
}

// Needs a count of at least 1: the fan loop runs once even for 0 ribs and would then divide zero
// by zero. The range in AddSea starts at 4.
void DrawShell(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const int ribs = it.count;
    PathBuilder fan;
    fan.Move(-8, 0);
    for (int i = 0; i <= ribs; ++i) {
        // Angles from pi to 2 pi cover the upper half circle, so the edge runs from (-34, -6) on
        // the left to (34, -6) on the right. With four ribs the middle point is (0, -40).
        const double a = kPi + kPi * i / ribs;
        const double x = 34 * std::cos(a), y = -6 + 34 * std::sin(a);
        // The control point lies just beyond the end point, so each step bulges outwards and the
        // edge becomes scalloped.
        fan.Quad(x * 1.12, y * 1.12 - 2, x, y);
    }
    fan.Line(8, 0).Close();
    c.Shape(fan.Done(), p[0]);
    std::string ribsPath;
    // The first and last angles are left out because they lie on the fan's own sides. Radius 30
    // stops the ribs 4 units short of the edge points.
    for (int i = 1; i < ribs; ++i) {
        const double a = kPi + kPi * i / ribs;
        ribsPath += "M0 -4L" + Num(30 * std::cos(a)) + " " + Num(-6 + 30 * std::sin(a));
    }
    c.Line(ribsPath, Info(p[0].hue).shade, 2.5);
    // Painted last to cover the spot at (0, -4) where all the ribs meet.
    c.Shape(Rect(-10, -6, 20, 8, 3), p[0]);
}

void DrawSeaweed(const Item& it, Canvas& c) {
    for (int i = 0; i < it.count; ++i) {
        // Fronds stand 14 apart, centred on 0: four of them at -21, -7, 7 and 21. The remainder
        // gives uneven but repeatable heights, 138, 114, 90 and 138, under the box's 140.
        const double x = (i - (it.count - 1) / 2.0) * 14, h = 90 + 24 * ((i * 5 + 2) % 3);
        const double sway = i % 2 ? 14 : -14;
        // The right edge takes the sway offsets in reverse order, so both edges lean the same way
        // at the same height and the frond keeps its width.
        c.Shape(PathBuilder()
                    .Move(x - 7, 0)
                    .Cubic(x - 7 + sway, -h * 0.35, x - 7 - sway, -h * 0.65, x, -h)
                    .Cubic(x + 7 - sway, -h * 0.65, x + 7 + sway, -h * 0.35, x + 7, 0)
                    .Close()
                    .Done(),
                it.parts[0]);
    }
}

void DrawCoral(const Item& it, Canvas& c) {
    const Part& part = it.parts[0];
    const Rgb colour = Info(part.hue).face;
    const Rgb shade = Info(part.hue).shade;
    std::string branches = "M0 0V-40";
    for (int i = 0; i < it.count; ++i) {
        // Branches fan out 0.45 radians apart around straight up. With three, the middle one ends
        // at (0, -76).
        const double a = -kPi / 2 + (i - (it.count - 1) / 2.0) * 0.45;
        const double x = 46 * std::cos(a), y = -30 + 46 * std::sin(a);
        branches += "M0 -30Q" + Num(x * 0.3) + " " + Num(y * 0.5) + " " + Num(x) + " " + Num(y);
    }
    // The same path is stroked three times, each narrower, leaving an ink outline 2.5 wide and a
    // shaded rim. Stroking all branches at once per colour keeps ink from crossing the joins.
    c.Line(branches, kInk, 17);
    c.Line(branches, shade, 12);
    c.Line(branches, colour, 7);
    for (int i = 0; i < it.count; ++i) {
        // Must match the angle in the loop above, or the knobs leave the branch tips.
        const double a = -kPi / 2 + (i - (it.count - 1) / 2.0) * 0.45;
        c.Shape(Circle(46 * std::cos(a), -30 + 46 * std::sin(a), 7.5), part);
    }
}

void DrawJellyfish(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (int i = 0; i < it.count; ++i) {
        // Spreads the tentacles from -20 to 20, so three hang at -20, 0 and 20. The max avoids
        // dividing by zero for a single one, which would hang at -20.
        const double x = -20 + 40.0 * i / std::max(1, it.count - 1);
        // The t command mirrors the previous control point, so the lower half bends the other way.
        // The tentacle ends at y 60, inside the box's 64.
        c.Line("M" + Num(x) + " 0q8 16 0 30t0 30", Info(p[0].hue).shade, 4);
    }
    c.Shape(PathBuilder()
                .Move(-34, 0)
                .Cubic(-36, -48, 36, -48, 34, 0)
                .Quad(24, 8, 17, 0)
                .Quad(8, 8, 0, 0)
                .Quad(-8, 8, -17, 0)
                .Quad(-24, 8, -34, 0)
                .Close()
                .Done(),
            p[0]);
    c.Shine(Ellipse(-14, -22, 8, 5));
    BigEye(c, -9, -14, 3.5);
    BigEye(c, 9, -14, 3.5);
}

enum TurtlePart { kTurtleShell, kTurtleSkin };

void DrawTurtle(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-30.0, 26.0}) c.Shape(Ellipse(x, 14, 14, 7), p[kTurtleSkin]);
    c.Shape(Ellipse(58, -4, 16, 13), p[kTurtleSkin]);
    c.Shape(Polygon({{-52, 0}, {-68, 6}, {-52, 10}}), p[kTurtleSkin]);
    // The shell hides the inner ends of legs, neck and tail. Its top is a quarter of 8 plus three
    // quarters of -50, or -35.5, which just fits the box's -36.
    c.Shape(PathBuilder().Move(-52, 8).Cubic(-50, -50, 50, -50, 52, 8).Close().Done(),
            p[kTurtleShell]);
    BigEye(c, 62, -8, 4);
}

enum ChestPart { kChestWood, kChestBands, kChestGold };

void DrawChest(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Coins go first, so the box and lid cover them and only what rises above the lid's curve
    // shows.
    if (p[kChestGold].shown)
        for (int i = 0; i < 5; ++i)
            c.Shape(Circle(-24 + i * 12, -44 - (i % 2) * 5, 7), p[kChestGold]);
    c.Shape(Rect(-40, -40, 80, 40, 4), p[kChestWood]);
    c.Shape(PathBuilder().Move(-42, -38).Quad(0, -74, 42, -38).Close().Done(), p[kChestWood]);
    for (double x : {-28.0, 22.0}) c.FlatShape(Rect(x, -56, 7, 56), p[kChestBands].hue);
    c.Shape(Rect(-7, -30, 14, 16, 3), Hue::Gold);
}

void DrawBubbles(const Item& it, Canvas& c) {
    for (int i = 0; i < it.count; ++i) {
        const double r = 6 + 3 * ((i * 7 + 1) % 3);
        // Subtracting r puts the bottom of bubble i at exactly -22i, whatever its size. Bubble 1
        // has radius 12 and centre (11, -34).
        const double x = (i % 2 ? 8 : -8) + ((i * 5) % 3 - 1) * 3, y = -i * 22.0 - r;
        // The fill is translucent, so the outline is stroked separately from the circle's path
        // data.
        c.Fill(Circle(x, y, r), Rgb{255, 255, 255}, 0.55);
        c.Line(Circle(x, y, r).d, kInk, 2);
        c.Fill(Circle(x - r * 0.35, y - r * 0.35, r * 0.25), Rgb{255, 255, 255});
    }
}

void DrawAnchor(const Item& it, Canvas& c) {
    const Part& part = it.parts[0];
    const Rgb face = Info(part.hue).face;
    const std::string body = "M0 -72V0M-30 -22Q-26 0 0 0Q26 0 30 -22M-14 -56H14";
    // Ink at 14 under colour at 9 leaves a 2.5 outline round the whole anchor, with no ink across
    // the joins.
    c.Line(body, kInk, 14);
    c.Line(body, face, 9);
    c.Shape(Ring(0, -80, 11, 5), part);
}

void DrawSeahorse(const Item& it, Canvas& c) {
    const Part& part = it.parts[0];
    c.Shape(PathBuilder()
                .Move(-4, -70)
                .Cubic(18, -76, 26, -56, 10, -46)
                .Cubic(26, -30, 22, -6, 0, 0)
                .Cubic(-10, 4, -16, 14, -6, 20)
                .Quad(-18, 20, -14, 8)
                .Cubic(-6, -6, 6, -20, -6, -42)
                .Line(-24, -44)
                .Line(-22, -54)
                .Line(-6, -56)
                .Close()
                .Done(),
            part);
    BigEye(c, 4, -60, 4);
    c.Shape(Polygon({{6, -46}, {18, -40}, {8, -34}}), part);
}

enum SubPart { kSubHull, kSubWindows, kSubTower };

void DrawSubmarine(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    if (p[kSubTower].shown) {
        // The tower takes the hull's colour; its own part only decides whether it is drawn. It
        // reaches down to y -30, below the hull's top at -36, so the hull hides its base.
        c.Shape(Rect(-18, -56, 34, 26, 6), p[kSubHull]);
        c.Line("M6 -56V-70H18", 4);
    }
    c.Shape(Rect(-76, -36, 146, 50, 25), p[kSubHull]);
    c.Shape(Polygon({{-76, -10}, {-92, -26}, {-92, 6}}), p[kSubHull]);
    for (int i = 0; i < it.count; ++i) {
        // Windows sit at -40, -14, 12 and 38. A fifth at 64 would reach x 73, past the hull's end
        // at 70.
        c.Shape(Circle(-40 + i * 26.0, -11, 9), Hue::Silver);
        c.Shape(Circle(-40 + i * 26.0, -11, 6), p[kSubWindows]);
    }
}

void DrawRock(const Item& it, Canvas& c) {
    c.Shape(PathBuilder()
                .Move(-40, 0)
                .Quad(-44, -30, -18, -36)
                .Quad(0, -52, 22, -36)
                .Quad(44, -30, 40, 0)
                .Close()
                .Done(),
            it.parts[0]);
}

// Built during static initialisation, so AddSea must not be called from another file's static
// initialiser, where this list may still be empty.
const std::vector<Hue> kScales = {Hue::Orange, Hue::Gold, Hue::Coral, Hue::Blue,
                                  Hue::Grape,  Hue::Pink, Hue::Teal,  Hue::Lemon};

}  // namespace

// Appends without checking for duplicates, so a second call would add every kind again. The names
// are the strings that BuildSea looks up, so a rename has to be made there too.
void AddSea(std::vector<KindInfo>& kinds) {
    // One box serves both variants: the deep fish sets the lower edge with its radius of 28, the
    // long one the left edge with its tail at -74.
    kinds.push_back({.name = "fish",
                     .box = {-76, -52, 60, 30},
                     .parts = {{"body", kScales, false, true},
                               {"fin", {Hue::Gold, Hue::Coral, Hue::Blue, Hue::Orange}, true},
                               {"tail", {Hue::Gold, Hue::Coral, Hue::Blue, Hue::Orange, Hue::Navy}},
                               {"stripes", {Hue::White, Hue::Ink, Hue::Navy}}},
                     .minCount = 0,
                     .maxCount = 3,
                     .mirrorShows = true,
                     .turn = 20,
                     .variants = 2,
                     .draw = DrawFish});
    kinds.push_back({.name = "crab",
                     .box = {-58, -68, 58, 18},
                     .parts = {{"shell", {Hue::Coral, Hue::Orange, Hue::Berry}},
                               {"claws", {Hue::Coral, Hue::Orange, Hue::Gold, Hue::Berry}}},
                     .minCount = 2,
                     .maxCount = 3,
                     .draw = DrawCrab});
    // Centred on the origin, unlike the kinds that stand on y 0, so the box equals the outer
    // radius of 38 on each side.
    kinds.push_back(
        {.name = "starfish",
         .box = {-38, -38, 38, 38},
         .parts = {{"body", {Hue::Gold, Hue::Orange, Hue::Coral, Hue::Pink, Hue::Grape}}},
         .minCount = 5,
         .maxCount = 6,
         .turn = 30,
         .siblings = {"shell"},
         .draw = DrawStarfish});
    kinds.push_back(
        {.name = "shell",
         .box = {-40, -46, 40, 4},
         .parts = {{"shell", {Hue::Pink, Hue::Peach, Hue::Cream, Hue::Lilac, Hue::Gold}}},
         .minCount = 4,
         .maxCount = 7,
         .turn = 25,
         .siblings = {"starfish"},
         .draw = DrawShell});
    kinds.push_back({.name = "seaweed",
                     .box = {-36, -140, 36, 2},
                     .parts = {{"fronds", {Hue::Green, Hue::Leaf, Hue::Pine, Hue::Teal}}},
                     .minCount = 2,
                     .maxCount = 4,
                     .mirrorShows = true,
                     .draw = DrawSeaweed});
    kinds.push_back(
        {.name = "coral",
         .box = {-58, -88, 58, 10},
         .parts = {{"coral", {Hue::Coral, Hue::Pink, Hue::Orange, Hue::Lilac, Hue::Gold}}},
         .minCount = 3,
         .maxCount = 5,
         .draw = DrawCoral});
    kinds.push_back(
        {.name = "jellyfish",
         .box = {-36, -38, 36, 64},
         .parts = {{"bell", {Hue::Pink, Hue::Lilac, Hue::Peach, Hue::Mint, Hue::Grape}}},
         .minCount = 3,
         .maxCount = 5,
         .draw = DrawJellyfish});
    kinds.push_back(
        {.name = "turtle",
         .box = {-70, -36, 76, 22},
         .parts = {{"shell", {Hue::Green, Hue::Teal, Hue::Brown, Hue::Wood}, false, true},
                   {"skin", {Hue::Leaf, Hue::Mint, Hue::Tan}}},
         .mirrorShows = true,
         .turn = 15,
         .draw = DrawTurtle});
    kinds.push_back({.name = "treasure chest",
                     .box = {-44, -62, 44, 2},
                     .parts = {{"wood", {Hue::Wood, Hue::Brown, Hue::Coral}},
                               {"bands", {Hue::Gold, Hue::Slate, Hue::Ink}},
                               {"gold", {Hue::Gold}, true}},
                     .draw = DrawChest});
    kinds.push_back({.name = "bubbles",
                     .box = {-22, -126, 22, 1},
                     .parts = {{"bubbles", {Hue::White}}},
                     .minCount = 2,
                     .maxCount = 5,
                     .draw = DrawBubbles});
    kinds.push_back({.name = "anchor",
                     .box = {-38, -94, 38, 8},
                     .parts = {{"iron", {Hue::Slate, Hue::Ink, Hue::Silver, Hue::Coral}}},
                     .turn = 25,
                     .draw = DrawAnchor});
    kinds.push_back(
        {.name = "seahorse",
         .box = {-26, -78, 28, 22},
         .parts = {{"body", {Hue::Gold, Hue::Orange, Hue::Pink, Hue::Mint, Hue::Coral}}},
         .mirrorShows = true,
         .turn = 15,
         .draw = DrawSeahorse});
    kinds.push_back({.name = "submarine",
                     .box = {-94, -72, 72, 16},
                     .parts = {{"hull", {Hue::Gold, Hue::Orange, Hue::Coral, Hue::Lemon}},
                               {"windows", {Hue::Sky, Hue::Lemon}},
                               {"tower", {Hue::Gold}, true}},
                     .minCount = 2,
                     .maxCount = 4,
                     .mirrorShows = true,
                     .draw = DrawSubmarine});
    kinds.push_back({.name = "rock",
                     .box = {-44, -46, 44, 2},
                     .parts = {{"stone", {Hue::Slate, Hue::Silver, Hue::Tan}}},
                     .draw = DrawRock});
}

}  // namespace scenemaker
