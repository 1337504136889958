// The beach: umbrellas and towels, buckets and sandcastles, deck chairs, palm trees,
// a lifebuoy and surfboards.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Draws the things found on a beach and registers them as kinds that a scene can place. AddBeach
// appends one KindInfo per kind, tying a draw function to its bounding box, part palettes and
// count range. A draw function receives an Item whose parts follow the order of that kind's
// registered list, so the small enums and bare indices here must stay in step with those lists.
// Shapes go down back to front around a local origin with negative y upward; the origin is at
// ground level except for the lifebuoy, which is centred on it.
constexpr double kPi = std::numbers::pi;

// Built during static initialisation, so AddBeach has to run after that, not from another file's
// static initialiser.
const std::vector<Hue> kSummer = {Hue::Coral,  Hue::Blue,  Hue::Gold, Hue::Teal,
                                  Hue::Orange, Hue::Grape, Hue::Pink, Hue::Green};

enum UmbrellaPart { kCanopy, kPanels, kPole };

// A beach umbrella: a cone of `count` pairs of panels in two colours, scalloped at the rim.
void DrawUmbrella(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(10, 0, 60, 8));
    c.Shape(Rect(-3, -176, 6, 176, 3), p[kPole]);
    // Doubling the count keeps n even, so the two colours alternate evenly and a seam falls at x =
    // 0. With count 2 there are four panels, each 176 / 4 = 44 wide at the rim.
    const int n = 2 * it.count;
    for (int i = 0; i < n; ++i) {
        const double x0 = -88 + 176.0 * i / n, x1 = -88 + 176.0 * (i + 1) / n;
        // The rim drops by 0.12 per unit away from the centre: it is at -124 in the middle and
        // -124 + 88 * 0.12 = -113.44 at either end. Neighbouring panels compute the shared corner
        // from the same formula, so they leave no gap.
        const double y0 = -124 + std::fabs(x0) * 0.12, y1 = -124 + std::fabs(x1) * 0.12;
        c.Shape(PathBuilder()
                    .Move(0, -188)
                    .Line(x0, y0)
                    .Quad((x0 + x1) / 2, (y0 + y1) / 2 + 14, x1, y1)
                    .Close()
                    .Done(),
                i % 2 ? p[kPanels] : p[kCanopy]);
    }
    // Drawn last so the knob covers the point at (0, -188) where the panels meet.
    c.Shape(Circle(0, -190, 5), p[kPole]);
}

enum TowelPart { kTowel, kTowelStripes };

void DrawTowel(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const Path cloth = Polygon({{-70, 0}, {50, 0}, {70, -34}, {-50, -34}});
    c.Shape(cloth, p[kTowel]);
    for (int i = 0; i < it.count; ++i) {
        // Dividing by count + 1 keeps stripes off the towel's ends. One stripe lands at t = 0.5, x
        // = -10; three land at x = -40, -10 and 20.
        const double t = (i + 1.0) / (it.count + 1);
        const double x = -70 + 120 * t;
        // The top edge is shifted 20 to the right of the bottom one, the same slant as the cloth,
        // so the stripes run parallel to its sides.
        c.FlatShape(Polygon({{x - 5, 0}, {x + 5, 0}, {x + 25, -34}, {x + 15, -34}}),
                    p[kTowelStripes].hue);
    }
}

enum BucketPart { kBucket, kSpade };

void DrawBucket(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The spade comes before the bucket so that the bucket's body hides most of the blade and the
    // shaft appears to stick out of the top.
    if (p[kSpade].shown) {
        c.Shape(Rect(14, -86, 6, 60, 3), Hue::Wood);
        c.Shape(PathBuilder()
                    .Move(6, -30)
                    .Line(28, -30)
                    .Line(28, -10)
                    .Quad(17, 4, 6, -10)
                    .Close()
                    .Done(),
                p[kSpade]);
    }
    // The handle's ends at y = -50 are covered by the rim, which spans -56 to -47 and is drawn
    // afterwards.
    c.Line("M-24 -50Q0 -82 24 -50", 3);
    c.Shape(Polygon({{-28, -52}, {28, -52}, {20, 0}, {-20, 0}}), p[kBucket]);
    c.Shape(Rect(-30, -56, 60, 9, 4), p[kBucket]);
}

enum CastlePart { kCastle, kCastleFlag };

void DrawSandcastle(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const int towers = it.count;
    const double w = 34;
    // Centres the row of towers on x = 0: three towers of width 34 start at -51, two at -34.
    const double left = -towers * w / 2;
    c.Shape(Rect(left + 8, -50, towers * w - 16, 50, 3), p[kCastle]);
    for (int i = 0; i < towers; ++i) {
        // Integer division picks the taller tower: index 0 of one, 1 of two (the right-hand one),
        // 1 of three.
        const double x = left + i * w, h = (i == towers / 2) ? 92 : 70;
        PathBuilder t;
        t.Move(x + 4, 0)
            .Line(x + 4, -h)
            .Line(x + 10, -h)
            .Line(x + 10, -h - 8)
            .Line(x + 16, -h - 8)
            .Line(x + 16, -h)
            .Line(x + 22, -h)
            .Line(x + 22, -h - 8)
            .Line(x + 28, -h - 8)
            .Line(x + 28, -h)
            .Line(x + w - 4 + 2, -h)
            .Line(x + w - 2, 0)
            .Close();
        c.Shape(t.Done(), p[kCastle]);
        c.Shape(Rect(x + 13, -h + 22, 8, 12, 4), Hue::Brown);
    }
    if (p[kCastleFlag].shown) {
        // Repeats the towers / 2 choice from the loop so the flag stays with the taller tower;
        // change both together. Three towers give x = -51 + 34 + 17 = 0, two give x = 17.
        const double x = left + (towers / 2) * w + w / 2;
        c.Line("M" + Num(x) + " -100V-126", 3);
        c.Shape(Polygon({{x, -126}, {x + 20, -120}, {x, -112}}), p[kCastleFlag]);
    }
}

enum ChairPart { kChairFrame, kChairCloth };

// A beach chair side on: a slanting back and a seat of striped cloth on a wooden frame.
void DrawDeckChair(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const Rgb wood = Info(p[kChairFrame].hue).face;
    const std::string frame = "M-22 -26L-32 0M26 -26L34 0M-14 -52H26V-28";
    // The same path is stroked twice: the 5-wide wood stroke over the 8.5-wide one leaves an
    // outline of 1.75 on each side.
    c.Line(frame, kInk, 8.5);
    c.Line(frame, wood, 5);
    c.Shape(Polygon({{-30, -92}, {-16, -92}, {-14, -28}, {-28, -28}}), p[kChairCloth]);
    c.Shape(Polygon({{-28, -34}, {30, -34}, {34, -24}, {-26, -24}}), p[kChairCloth]);
}

enum PalmPart { kPalmTrunk, kFronds, kCoconuts };

void DrawPalm(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-12, 0)
                .Quad(-10, -100, 14, -196)
                .Line(26, -194)
                .Quad(8, -100, 12, 0)
                .Close()
                .Done(),
            p[kPalmTrunk]);
    for (int i = 0; i < 5; ++i) {
        // Spreads five angles over the upper half circle, from about 192 to 348 degrees, where the
        // sine is negative and so lifts the tips. For i = 2 the angle is exactly 270 degrees.
        const double a = kPi + kPi * (i + 0.3) / 4.6;
        const double ex = 20 + 90 * std::cos(a) * (i % 2 ? 0.9 : 1),
                     ey = -196 + 60 * std::sin(a) + 40;
        // Both edges of a frond start at the trunk's top, 8 apart, and meet at the tip. The middle
        // frond points straight up, so its control point is raised by 20 to give it height.
        c.Shape(PathBuilder()
                    .Move(20, -200)
                    .Quad((20 + ex) / 2, -236 + (i == 2 ? -20 : 0), ex, ey)
                    .Quad((20 + ex) / 2 + 4, -204, 20, -192)
                    .Close()
                    .Done(),
                p[kFronds]);
    }
    // The count affects just the coconuts, so it changes nothing in the picture when they are
    // hidden. Spacing of 12 with radius 8 makes them overlap, and odd ones hang 6 lower.
    if (p[kCoconuts].shown)
        for (int i = 0; i < it.count; ++i)
            c.Shape(Circle(8 + i * 12.0, -186 + (i % 2) * 6, 8), p[kCoconuts]);
}

void DrawLifebuoy(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ring(0, 0, 34, 18), p[0]);
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + kPi / 2 * i;
        // The angle is converted from radians to degrees here: 45, 135, 225 and 315. Each Push
        // needs its Pop, or the next band would be turned on top of this one's rotation.
        c.Push(0, 0, a * 180 / kPi);
        // Runs from 18 to 34 along x, the same span as the ring's inner and outer radii, so a band
        // crosses the ring without overhanging much.
        c.FlatShape(Rect(18, -8, 16, 16), p[1].hue);
        c.Pop();
    }
}

enum BoardPart { kBoard, kBoardStripe };

void DrawSurfboard(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(0, -150)
                .Cubic(26, -120, 22, -20, 0, 0)
                .Cubic(-22, -20, -26, -120, 0, -150)
                .Close()
                .Done(),
            p[kBoard]);
    if (p[kBoardStripe].shown) c.FlatShape(Rect(-3, -134, 6, 126, 3), p[kBoardStripe].hue);
}

void DrawIceCream(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Goes from the top scoop down so that each lower scoop overlaps the one above. Part indices
    // alternate 1, 2, 1 from the bottom; the cone is drawn afterwards and covers the base of the
    // lowest scoop.
    for (int i = it.count - 1; i >= 0; --i)
        c.Shape(Circle(0, -56 - i * 20.0, 17), p[static_cast<std::size_t>(1 + i % 2)]);
    c.Shape(Polygon({{-18, -52}, {18, -52}, {0, 0}}), p[0]);
    c.Line("M-10 -40L6 -24M8 -46L-4 -30", Info(p[0].hue).shade, 2.5);
}

}  // namespace

// Parts whose third value is true are the ones whose draw functions test .shown; keep the two in
// agreement when adding a part. Each box must enclose the drawing at its largest count.
void AddBeach(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "umbrella",
                     .box = {-90, -196, 90, 8},
                     .parts = {{"canopy", kSummer},
                               {"panels", {Hue::White, Hue::Lemon, Hue::Sky}},
                               {"pole", {Hue::White, Hue::Wood}}},
                     .minCount = 2,
                     .maxCount = 4,
                     .draw = DrawUmbrella});
    kinds.push_back({.name = "towel",
                     .box = {-72, -36, 72, 2},
                     .parts = {{"towel", kSummer, false, false},
                               {"stripes", {Hue::White, Hue::Lemon, Hue::Navy}}},
                     .minCount = 1,
                     .maxCount = 4,
                     .mirrorShows = true,
                     .draw = DrawTowel});
    kinds.push_back({.name = "bucket",
                     .box = {-32, -88, 32, 5},
                     .parts = {{"bucket", kSummer, false, true},
                               {"spade", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green}, true}},
                     .mirrorShows = true,
                     .draw = DrawBucket});
    // The box fits maxCount: three towers begin at -51, inside -56, while a fourth would start at
    // -68 and fall outside.
    kinds.push_back({.name = "sandcastle",
                     .box = {-56, -128, 56, 1},
                     .parts = {{"sand", {Hue::Tan, Hue::Wood, Hue::Peach}},
                               {"flag", {Hue::Coral, Hue::Blue, Hue::Gold}, true}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawSandcastle});
    kinds.push_back({.name = "deck chair",
                     .box = {-36, -94, 38, 3},
                     .parts = {{"frame", {Hue::Wood, Hue::White}}, {"cloth", kSummer, false, true}},
                     .mirrorShows = true,
                     .draw = DrawDeckChair});
    kinds.push_back({.name = "palm tree",
                     .box = {-72, -240, 112, 2},
                     .parts = {{"trunk", {Hue::Wood, Hue::Tan}},
                               {"fronds", {Hue::Green, Hue::Leaf, Hue::Pine}},
                               {"coconuts", {Hue::Brown}, true}},
                     .minCount = 1,
                     .maxCount = 3,
                     .mirrorShows = true,
                     .draw = DrawPalm});
    // The box is symmetric because the ring is drawn around the origin rather than standing on the
    // ground.
    kinds.push_back({.name = "lifebuoy",
                     .box = {-36, -36, 36, 36},
                     .parts = {{"ring", {Hue::Coral, Hue::Orange, Hue::White}},
                               {"bands", {Hue::White, Hue::Coral}}},
                     .turn = 30,
                     .draw = DrawLifebuoy});
    kinds.push_back({.name = "surfboard",
                     .box = {-22, -152, 22, 2},
                     .parts = {{"board", kSummer, false, true},
                               {"stripe", {Hue::White, Hue::Ink, Hue::Gold}, true}},
                     .turn = 15,
                     .draw = DrawSurfboard});
    kinds.push_back({.name = "ice cream",
                     .box = {-20, -116, 20, 2},
                     .parts = {{"cone", {Hue::Tan, Hue::Wood}},
                               {"scoop", {Hue::Pink, Hue::White, Hue::Brown, Hue::Mint}},
                               {"top scoop", {Hue::Lemon, Hue::Coral, Hue::Brown, Hue::Mint}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawIceCream});
}

}  // namespace scenemaker
