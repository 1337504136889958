// Toys: a teddy, a robot, balls, blocks, a rocket, a drum, rings on a stick, a duck,
// a train, a spinning top, books, a sailing boat, a kite, balloons and presents.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr double kPi = std::numbers::pi;

// Filled at run time, so AddToys must not be called from another file's global initialiser, which
// may run first.
const std::vector<Hue> kBright = {Hue::Coral,  Hue::Blue, Hue::Gold, Hue::Green, Hue::Grape,
                                  Hue::Orange, Hue::Teal, Hue::Pink, Hue::Sky,   Hue::Lemon};

// These names are indexes into it.parts, here and in the enums below, so each enum must keep the
// order of its kind's parts in AddToys: fur 0, bow 1, ears 2.
enum TeddyPart { kTeddyFur, kTeddyBow, kTeddyEars };

// The origin is the middle of the ground line and y grows downward, so the head's centre at -86 is
// 86 units up. Later shapes cover earlier ones, so what lies behind comes first. The factor s, -1
// and then 1, draws a left and a right twin.
void DrawTeddy(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double s : {-1.0, 1.0}) c.Shape(Ellipse(s * 24, -10, 14, 11), p[kTeddyFur]);
    c.Shape(Ellipse(0, -38, 30, 32), p[kTeddyFur]);
    c.Shape(Ellipse(0, -34, 17, 19), Hue::Cream);
    for (double s : {-1.0, 1.0}) c.Shape(Ellipse(s * 30, -46, 10, 16), p[kTeddyFur]);
    // The ears take the fur's colour; of their own part only `shown` is read. An ear's centre is
    // about 29.7 from the head's, less than the two radii together (11 + 26), so the head painted
    // next covers its root.
    if (p[kTeddyEars].shown)
        for (double s : {-1.0, 1.0}) c.Shape(Circle(s * 22, -106, 11), p[kTeddyFur]);
    c.Shape(Circle(0, -86, 26), p[kTeddyFur]);
    c.Shape(Ellipse(0, -78, 12, 9), Hue::Cream);
    c.Fill(Ellipse(0, -82, 4, 3), kInk);
    c.Eye(-10, -92);
    c.Eye(10, -92);
    if (p[kTeddyBow].shown) {
        c.Shape(Polygon({{0, -62}, {-18, -70}, {-18, -54}}), p[kTeddyBow]);
        c.Shape(Polygon({{0, -62}, {18, -70}, {18, -54}}), p[kTeddyBow]);
        c.Shape(Circle(0, -62, 5), p[kTeddyBow]);
    }
}

enum RobotPart { kRobotBody, kRobotHead, kRobotAntenna, kRobotPanel };

void DrawRobot(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-16.0, 6.0}) c.Shape(Rect(x, -20, 10, 20, 3), Hue::Slate);
    c.Shape(Rect(-26, -66, 52, 48, 8), p[kRobotBody]);
    for (double s : {-1.0, 1.0}) c.Shape(Rect(s > 0 ? 26 : -36, -62, 10, 30, 5), p[kRobotBody]);
    c.Shape(Rect(-16, -54, 32, 22, 4), p[kRobotPanel]);
    // Lights fill from the left at -8, 0 and 8, so one more or fewer moves none of the others. A
    // fourth would sit on the panel's edge at 16.
    for (int i = 0; i < it.count; ++i) c.Fill(Circle(-8 + i * 8.0, -43, 3), Hue::Gold);
    // The antenna starts at -100, two units below the head's top, and the head is painted over it
    // afterwards, so no gap shows at the join.
    if (p[kRobotAntenna].shown) {
        c.Line("M0 -100V-114", 3.5);
        c.Shape(Circle(0, -118, 6), Hue::Coral);
    }
    c.Shape(Rect(-22, -102, 44, 34, 8), p[kRobotHead]);
    c.Shape(Rect(-15, -94, 30, 14, 7), Hue::Ink);
    c.Fill(Circle(-7, -87, 3.5), Hue::Sky);
    c.Fill(Circle(7, -87, 3.5), Hue::Sky);
}

void DrawBall(const Item& it, Canvas& c) {
    const Part& part = it.parts[0];
    c.Shadow(Ellipse(0, 0, 26, 4));
    c.Shape(Circle(0, -28, 28), part);
    // Only variant 1 has seams, so on variant 0 the second part is not read and a change of its
    // colour cannot be seen.
    if (it.variant == 1) {
        c.Line("M-28 -28Q0 -12 28 -28M0 -56Q-14 -28 0 0", Info(it.parts[1].hue).face, 5);
    }
    c.Shine(Ellipse(-10, -40, 8, 5));
}

void DrawBlocks(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (int i = 0; i < it.count; ++i) {
        // The stack grows from the ground: block 0 has its top at -36 and stands 5 to the left,
        // block 1 at -72 and 5 to the right. One more block goes on top and moves none below.
        const double y = -36.0 * (i + 1), x = (i % 2 ? 5 : -5);
        c.Shape(Rect(x - 18, y, 36, 36, 4), p[static_cast<std::size_t>(i % 2)]);
        c.Shape(Circle(x, y + 18, 8), Hue::White);
    }
}

enum RocketPart { kRocketBody, kRocketNose, kRocketFins, kRocketWindow };

void DrawRocket(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    if (p[kRocketFins].shown)
        for (double s : {-1.0, 1.0})
            c.Shape(Polygon({{s * 14, -44}, {s * 30, -10}, {s * 30, 0}, {s * 14, -14}}),
                    p[kRocketFins]);
    c.Shape(PathBuilder()
                .Move(-16, -6)
                .Line(-16, -80)
                .Quad(0, -110, 16, -80)
                .Line(16, -6)
                .Close()
                .Done(),
            p[kRocketBody]);
    // The nose has to follow the body. Its curve peaks halfway between its ends and its control
    // point, at (-86 - 112) / 2 = -99, above the body's own peak at (-80 - 110) / 2 = -95, so it
    // covers the body's tip.
    c.Shape(PathBuilder().Move(-12, -86).Quad(0, -112, 12, -86).Close().Done(), p[kRocketNose]);
    c.Shape(Circle(0, -58, 9), Hue::Silver);
    c.Shape(Circle(0, -58, 6), p[kRocketWindow]);
    c.Shape(Rect(-10, -8, 20, 8, 2), Hue::Slate);
}

enum DrumPart { kDrumShell, kDrumRims };

void DrawDrum(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-36, -52, 72, 48, 4), p[kDrumShell]);
    std::string zig = "M-36 -44";
    for (int i = 0; i < 6; ++i)
        zig += "L" + Num(-36 + 12 * (i + 0.5)) + " -12L" + Num(-36 + 12.0 * (i + 1)) + " -44";
    c.Line(zig, Rgb{255, 255, 255}, 3);
    c.Shape(Rect(-38, -10, 76, 10, 4), p[kDrumRims]);
    c.Shape(Ellipse(0, -54, 38, 9), Hue::Cream);
    c.Shape(Rect(-38, -58, 76, 8, 4), p[kDrumRims]);
    c.Line("M-8 -64L-30 -92M10 -64L30 -88", Info(Hue::Wood).face, 5);
}

void DrawRings(const Item& it, Canvas& c) {
    // The stick is long enough for five rings whatever the count, so it stays the same when a ring
    // comes or goes. Its foot ends at -20 and the base starts at -14; the lowest ring, from -32 to
    // -14, hides the space between.
    c.Shape(Rect(-5, -24 - 20.0 * 5 - 6, 10, 20.0 * 5 + 10, 5), Hue::Wood);
    c.Shape(Ellipse(0, -6, 40, 8), Hue::Wood);
    static const Hue kRings[] = {Hue::Coral, Hue::Orange, Hue::Gold,
                                 Hue::Green, Hue::Blue,   Hue::Grape};
    // Half widths shrink from 36 by 5 a ring, to 16 for the fifth. The variant shifts the first
    // colour, so variant 1 starts with orange; up to six rings show no colour twice.
    for (int i = 0; i < it.count; ++i) {
        const double w = 36 - i * 5, y = -12 - 20.0 * (i + 1);
        c.Shape(Rect(-w, y, 2 * w, 18, 9), kRings[(i + it.variant) % 6]);
    }
}

enum DuckPart { kDuckBody, kDuckBeak, kDuckWing };

void DrawDuck(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-34, -30)
                .Quad(-40, 0, 0, 0)
                .Quad(36, 0, 34, -28)
                .Quad(20, -24, 10, -26)
                .Quad(-10, -40, -34, -30)
                .Close()
                .Done(),
            p[kDuckBody]);
    c.Shape(Circle(18, -48, 18), p[kDuckBody]);
    c.Shape(
        PathBuilder().Move(32, -50).Quad(48, -52, 50, -44).Quad(42, -38, 32, -42).Close().Done(),
        p[kDuckBeak]);
    c.Eye(22, -52);
    if (p[kDuckWing].shown)
        c.Shape(PathBuilder()
                    .Move(-16, -22)
                    .Quad(-4, -32, 12, -22)
                    .Quad(0, -8, -16, -22)
                    .Close()
                    .Done(),
                p[kDuckWing]);
}

enum TrainPart { kEngine, kWagons, kTrainWheels };

void DrawTrain(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The engine on the right, `count` wagons behind it to the left.
    c.Shape(Rect(10, -60, 30, 40, 4), p[kEngine]);
    c.Shape(Rect(10, -34, 60, 22, 4), p[kEngine]);
    c.Shape(Rect(50, -52, 10, 18, 2), Hue::Ink);
    c.Shape(Rect(14, -54, 22, 14, 3), Hue::Sky);
    // Wagon i spans -48 - 56i to 2 - 56i, which leaves 6 units between wagons and 8 before the
    // engine. A new one joins at the left end.
    for (int i = 0; i < it.count; ++i) c.Shape(Rect(-48 - 56.0 * i, -40, 50, 28, 4), p[kWagons]);
    // The pass with i = -1 draws the engine's wheels. A wagon's pair is centred under its middle,
    // -48 + 25 = -23 for the first, so the spacing of 56 must stay the same here and for the
    // wagons above.
    for (int i = -1; i < it.count; ++i) {
        const double x = i < 0 ? 40 : -23 - 56.0 * i;
        for (double dx : {-14.0, 14.0}) c.Shape(Circle(x + dx, -10, 8), p[kTrainWheels]);
    }
}

void DrawTop(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-3, -82, 6, 16, 2), Hue::Wood);
    c.Shape(PathBuilder()
                .Move(0, 0)
                .Line(-36, -40)
                .Quad(-36, -68, 0, -68)
                .Quad(36, -68, 36, -40)
                .Close()
                .Done(),
            p[0]);
    // At the band's top edge, y -52, the body is about 33.9 wide to each side, so a half width of
    // 34 ends at the outline and would stick out if moved higher. Only the hue is passed on, so a
    // pattern on this part is not drawn.
    c.FlatShape(Rect(-34, -52, 68, 9), p[1].hue);
}

void DrawBooks(const Item& it, Canvas& c) {
    static const Hue kCovers[] = {Hue::Coral, Hue::Blue, Hue::Gold,  Hue::Green,
                                  Hue::Grape, Hue::Teal, Hue::Orange};
    // The row starts 10 units further left for each book, so a change of count shifts all of them.
    double x = -it.count * 10.0;
    for (int i = 0; i < it.count; ++i) {
        // Remainders vary the books without any random draw: widths of 16, 19 or 22, heights from
        // 66 to 90. Five books of variant 1 make the widest row, 19 + 22 + 16 + 19 + 22 and four
        // gaps of 2, from -50 to 56, inside the box's 58.
        const double w = 16 + (i * 7 + it.variant) % 3 * 3, h = 66 + (i * 5 + it.variant) % 4 * 8;
        c.Shape(Rect(x, -h, w, h, 2), kCovers[(i * 3 + it.variant) % 7]);
        c.Fill(Rect(x + 3, -h + 10, w - 6, 4), Rgb{255, 255, 255}, 0.7);
        x += w + 2;
    }
}

enum BoatPart { kBoatHull, kBoatSail, kBoatFlag };

void DrawBoat(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The mast's foot at -18 lies below the hull's top edge at -24, so the hull is painted last to
    // hide it.
    c.Line("M0 -18V-112", 4);
    c.Shape(Polygon({{4, -108}, {46, -30}, {4, -30}}), p[kBoatSail]);
    c.Shape(Polygon({{-4, -92}, {-34, -30}, {-4, -30}}), p[kBoatSail]);
    if (p[kBoatFlag].shown) c.Shape(Polygon({{2, -126}, {24, -119}, {2, -112}}), p[kBoatFlag]);
    c.Shape(PathBuilder()
                .Move(-56, -24)
                .Line(56, -24)
                .Quad(44, 0, 30, 0)
                .Line(-36, 0)
                .Quad(-48, 0, -56, -24)
                .Close()
                .Done(),
            p[kBoatHull]);
}

enum KitePart { kKiteBody, kKiteTail };

void DrawKite(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The origin lies inside the kite, not on the ground, and the tail runs down to 130. The bows
    // come and go with the tail and are always coral; the tail's own hue is not read.
    if (p[kKiteTail].shown) {
        // T mirrors the control point (-14, 70) about (6, 90), giving (26, 110), so the tail
        // swings to the other side without a corner.
        c.Line("M0 44Q-14 70 6 90T0 130", 2.5);
        for (int i = 0; i < 3; ++i)
            c.Shape(Polygon({{-8 + i * 3.0, 62.0 + i * 24},
                             {6 + i * 3.0, 58.0 + i * 24},
                             {2 + i * 3.0, 70.0 + i * 24}}),
                    Hue::Coral);
    }
    c.Shape(Polygon({{0, -50}, {34, -6}, {0, 44}, {-34, -6}}), p[kKiteBody]);
    c.Line("M0 -50V44M-34 -6H34", 2.5);
}

enum BalloonPart { kBalloon };

void DrawBalloon(const Item& it, Canvas& c) {
    // The origin is the knot, with the string hanging 80 below it and the balloon rising 84 above,
    // so an item's y is not where it stands.
    c.Line("M0 0Q-8 20 2 40T0 80", 2.2);
    c.Shape(PathBuilder()
                .Move(0, 0)
                .Cubic(-40, -20, -32, -84, 0, -84)
                .Cubic(32, -84, 40, -20, 0, 0)
                .Close()
                .Done(),
            it.parts[kBalloon]);
    c.Shape(Polygon({{0, -2}, {6, 6}, {-6, 6}}), it.parts[kBalloon]);
    c.Shine(Ellipse(-12, -58, 6, 11));
}

enum GiftPart { kGiftBox, kGiftRibbon };

void DrawGift(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-32, -52, 64, 52, 4), p[kGiftBox]);
    c.Shape(Rect(-36, -62, 72, 14, 4), p[kGiftBox]);
    // Band and bow go together when the ribbon is hidden. The two loops meet at x 0 and rest on
    // the lid's top, since -70 + 8 = -62.
    if (p[kGiftRibbon].shown) {
        c.FlatShape(Rect(-6, -62, 12, 62), p[kGiftRibbon].hue);
        c.Shape(Ellipse(-12, -70, 12, 8), p[kGiftRibbon]);
        c.Shape(Ellipse(12, -70, 12, 8), p[kGiftRibbon]);
    }
}

void DrawXylophone(const Item& it, Canvas& c) {
    static const Hue kBars[] = {Hue::Coral, Hue::Orange, Hue::Gold,
                                Hue::Green, Hue::Blue,   Hue::Grape};
    c.Shape(Polygon({{-64, -22}, {64, -12}, {64, -4}, {-64, -8}}), Hue::Wood);
    for (int i = 0; i < it.count; ++i) {
        // The bars share a lower edge at -14 and lose 5 in height each, from 50 to 25 for the
        // sixth. A seventh would start at 62, run past the frame's end at 64 and repeat the first
        // colour.
        const double x = -58 + i * 20.0, h = 50 - i * 5.0;
        c.Shape(Rect(x, -14 - h, 16, h, 4), kBars[i % 6]);
    }
}

void DrawDinosaur(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double x : {-20.0, 10.0}) c.Shape(Rect(x, -24, 14, 24, 4), p[0]);
    // The spikes are painted before the body, so the back covers whatever part of their lower
    // edges lies inside it.
    if (p[1].shown)
        for (int i = 0; i < 4; ++i)
            c.Shape(Polygon({{-26 + i * 14.0, -54 + (i == 1 || i == 2 ? -4 : 0)},
                             {-19 + i * 14.0, -68},
                             {-12 + i * 14.0, -54}}),
                    p[1]);
    c.Shape(PathBuilder()
                .Move(-60, -20)
                .Quad(-40, -26, -30, -40)
                .Quad(-10, -66, 16, -50)
                .Line(34, -70)
                .Quad(46, -88, 62, -76)
                .Quad(66, -64, 48, -60)
                .Line(34, -36)
                .Quad(26, -16, 0, -18)
                .Close()
                .Done(),
            p[0]);
    c.Eye(52, -76, 3);
}

// A low toy shelf: toys stand on its top and on its middle board; fabric bins fill the
// bottom (their number is its count).
enum ToyShelfPart { kShelfFrame, kShelfBack, kBins };

void DrawToyShelf(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-152, -250, 304, 240, 4), p[kShelfBack]);
    for (double x : {-172.0, 150.0}) c.Shape(Rect(x, -258, 22, 258, 5), p[kShelfFrame]);
    // This board's top at -136 is a place for toys, as is the upper one at -264. A theme that uses
    // the shelf as a holder gives such heights itself, so moving a board means changing them there
    // too.
    c.Shape(Rect(-152, -136, 304, 14, 3), p[kShelfFrame]);
    c.Shape(Rect(-160, -18, 320, 18, 3), p[kShelfFrame]);
    // Three places for bins; two bins stand in the outer ones, so a third fills the gap.
    const double w = 88, gap = (300 - 3 * w) / 4;
    // The gap is (300 - 264) / 4 = 9, so the places start at -141, -44 and 53. Only a count of 2
    // leaves one empty; a count of 1 would still draw three bins, so the range in AddToys must
    // stay 2 to 3.
    for (int i = 0; i < 3; ++i) {
        if (it.count == 2 && i == 1) continue;
        const double x = -150 + gap + i * (w + gap);
        c.Shape(Rect(x, -112, w, 94, 10), p[kBins]);
        c.Fill(Ellipse(x + w / 2, -90, 16, 7), kInk, 0.55);
    }
    c.Shape(Rect(-174, -264, 348, 18, 4), p[kShelfFrame]);
}

// Paper flags on a string across the wall; its count is the number of flags.
enum GarlandPart { kFlags, kOtherFlags };

void DrawGarland(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The string from its left end to a little past the last flag.
    std::string string = "M-128 0";
    // Three flags end the string at 3.3 / 5 = 0.66 of its span, x about 41, past the last flag's
    // edge at 19. Five would give 1.06 and are held to 1.
    const double end = std::min(1.0, (it.count + 0.3) / 5);
    // Twelve straight pieces follow the sag 44t(1 - t), 11 units at its deepest. The flags use the
    // same formula, so both must change together.
    for (int k = 1; k <= 12; ++k) {
        const double t = end * k / 12;
        string += "L" + Num(-128 + 256 * t) + " " + Num(44 * t * (1 - t));
    }
    c.Line(string, 2.5);
    for (int i = 0; i < it.count; ++i) {
        // One flag a place along the string, from the left: one more or fewer changes
        // the last place only.
        const double t = (i + 0.5) / 5, x = -128 + 256 * t, y = 44 * t * (1 - t);
        c.Shape(Polygon({{x - 19, y - 2},
                         {x + 19, y - 2},
                         {x + 19, y + 44},
                         {x, y + 32},
                         {x - 19, y + 44}}),
                p[static_cast<std::size_t>(i % 2 ? kOtherFlags : kFlags)]);
    }
}

}  // namespace

// Themes ask for a kind by its name here. The box has to hold all that the draw function paints,
// at the greatest count too, because crowding is judged by boxes: the teddy's ears reach -117 and
// its feet 1, inside -118 to 2. A part's third value is true for just those parts whose `shown`
// the draw function tests, so a new part that can be hidden needs both.
void AddToys(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "teddy",
                     .box = {-44, -118, 44, 2},
                     .parts = {{"fur", {Hue::Wood, Hue::Tan, Hue::Brown, Hue::Pink, Hue::White}},
                               {"bow", {Hue::Coral, Hue::Blue, Hue::Grape, Hue::Green}, true, true},
                               {"ears", {Hue::Wood}, true}},
                     .draw = DrawTeddy});
    kinds.push_back({.name = "robot",
                     .box = {-37, -125, 37, 1},
                     .parts = {{"body", {Hue::Silver, Hue::Sky, Hue::Coral, Hue::Gold, Hue::Mint}},
                               {"head", {Hue::Silver, Hue::Sky, Hue::Coral, Hue::Gold, Hue::Mint}},
                               {"antenna", {Hue::Coral}, true},
                               {"panel", {Hue::Navy, Hue::Ink, Hue::Blue}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawRobot});
    kinds.push_back({.name = "ball",
                     .box = {-29, -57, 29, 5},
                     .parts = {{"ball", kBright, false, true}, {"seams", {Hue::White, Hue::Ink}}},
                     .variants = 2,
                     .draw = DrawBall});
    kinds.push_back({.name = "blocks",
                     .box = {-24, -146, 24, 1},
                     .parts = {{"block", kBright}, {"other block", kBright}},
                     .minCount = 2,
                     .maxCount = 4,
                     .draw = DrawBlocks});
    kinds.push_back(
        {.name = "rocket",
         .box = {-31, -111, 31, 1},
         .parts = {{"body", {Hue::White, Hue::Silver, Hue::Sky, Hue::Lemon}, false, true},
                   {"nose", {Hue::Coral, Hue::Blue, Hue::Grape}},
                   {"fins", {Hue::Coral, Hue::Blue, Hue::Grape, Hue::Gold}, true},
                   {"window", {Hue::Sky, Hue::Gold}}},
         .draw = DrawRocket});
    // The sticks are not mirror images, with tips at (-30, -92) and (30, -88), so a mirrored drum
    // looks slightly different.
    kinds.push_back({.name = "drum",
                     .box = {-40, -94, 40, 1},
                     .parts = {{"shell", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Grape}},
                               {"rims", {Hue::Gold, Hue::White, Hue::Navy}}},
                     .mirrorShows = true,
                     .draw = DrawDrum});
    kinds.push_back({.name = "rings",
                     .box = {-42, -132, 42, 3},
                     .parts = {{"stand", {Hue::Wood}}},
                     .minCount = 3,
                     .maxCount = 5,
                     .variants = 3,
                     .draw = DrawRings});
    kinds.push_back({.name = "duck",
                     .box = {-42, -68, 52, 2},
                     .parts = {{"body", {Hue::Gold, Hue::Lemon, Hue::White, Hue::Coral}},
                               {"beak", {Hue::Orange, Hue::Coral}},
                               {"wing", {Hue::Orange, Hue::Gold, Hue::White}, true}},
                     .mirrorShows = true,
                     .draw = DrawDuck});
    kinds.push_back(
        {.name = "train",
         .box = {-162, -62, 72, 1},
         .parts = {{"engine", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold}},
                   {"wagons", {Hue::Gold, Hue::Teal, Hue::Grape, Hue::Orange}, false, true},
                   {"wheels", {Hue::Ink, Hue::Slate}}},
         .minCount = 1,
         .maxCount = 2,
         .mirrorShows = true,
         .draw = DrawTrain});
    kinds.push_back(
        {.name = "spinning top",
         .box = {-38, -84, 38, 2},
         .parts = {{"top", kBright, false, true}, {"band", {Hue::White, Hue::Ink, Hue::Gold}}},
         .turn = 15,
         .draw = DrawTop});
    kinds.push_back({.name = "books",
                     .box = {-58, -94, 58, 1},
                     .parts = {{"books", {Hue::Coral}}},
                     .minCount = 3,
                     .maxCount = 5,
                     .variants = 3,
                     .draw = DrawBooks});
    kinds.push_back(
        {.name = "sailing boat",
         .box = {-58, -128, 58, 1},
         .parts = {{"hull", {Hue::Coral, Hue::Blue, Hue::Wood, Hue::Navy, Hue::White}},
                   {"sails", {Hue::White, Hue::Gold, Hue::Coral, Hue::Sky}, false, true},
                   {"flag", {Hue::Coral, Hue::Gold, Hue::Blue}, true}},
         .mirrorShows = true,
         .draw = DrawBoat});
    kinds.push_back({.name = "kite",
                     .box = {-36, -52, 36, 132},
                     .parts = {{"kite", kBright, false, true}, {"tail", {Hue::Ink}, true}},
                     .turn = 25,
                     .draw = DrawKite});
    kinds.push_back({.name = "balloon",
                     .box = {-33, -86, 33, 82},
                     .parts = {{"balloon", kBright}},
                     .turn = 15,
                     .draw = DrawBalloon});
    kinds.push_back({.name = "present",
                     .box = {-38, -80, 38, 1},
                     .parts = {{"box", kBright, false, true},
                               {"ribbon", {Hue::Gold, Hue::White, Hue::Coral, Hue::Blue}, true}},
                     .draw = DrawGift});
    kinds.push_back({.name = "xylophone",
                     .box = {-66, -66, 66, 1},
                     .parts = {{"frame", {Hue::Wood}}},
                     .minCount = 4,
                     .maxCount = 6,
                     .draw = DrawXylophone});
    kinds.push_back(
        {.name = "dinosaur",
         .box = {-62, -90, 66, 1},
         .parts = {{"skin", {Hue::Green, Hue::Leaf, Hue::Teal, Hue::Grape, Hue::Orange}},
                   {"spikes", {Hue::Gold, Hue::Coral, Hue::Lemon}, true}},
         .mirrorShows = true,
         .draw = DrawDinosaur});
    kinds.push_back(
        {.name = "toy shelf",
         .box = {-176, -266, 176, 2},
         .parts =
             {{"frame", {Hue::White, Hue::Wood, Hue::Sky, Hue::Mint}},
              {"back", {Hue::Lemon, Hue::Peach, Hue::Lilac, Hue::Cream}},
              {"bins", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Grape, Hue::Gold}, false, true}},
         .minCount = 2,
         .maxCount = 3,
         .draw = DrawToyShelf});
    // A garland hangs from y 0 instead of standing on it. Its middle flag reaches lowest, 11 + 44
    // = 55, so the box goes down to 60.
    kinds.push_back({.name = "garland",
                     .box = {-130, -6, 130, 60},
                     .parts = {{"flags", kBright}, {"other flags", kBright}},
                     .minCount = 3,
                     .maxCount = 5,
                     .draw = DrawGarland});
}

}  // namespace scenemaker
