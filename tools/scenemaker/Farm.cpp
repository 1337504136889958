// The farm: cows, pigs, sheep and hens, the barn and the silo, a tractor, hay bales and
// a windmill.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr double kPi = std::numbers::pi;

// Four legs under a body from x0 to x1.
void Legs(Canvas& c, double x0, double x1, double top, const Part& part) {
    // Up is negative y and the ground is y = 0, so top must be negative: a height of -top then
    // sets the feet on the ground. The cow's x0 = -48 and x1 = 46 give left edges of -48, -32, 20
    // and 36, and the last leg ends flush with x1.
    for (double x : {x0, x0 + 16, x1 - 26, x1 - 10}) c.Shape(Rect(x, top, 10, -top, 3), part);
}

// The values index the item's parts, so their order must match the cow's part list in AddFarm. The
// other part enums here are tied to their lists in the same way.
enum CowPart { kCowHide, kCowSpots, kCowBell };

// Shapes go down back to front. The body reaches down to -30 and hides the tops of the legs, which
// start at -34; the horns come before the head because their bases lie inside its top edge.
void DrawCow(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 58, 6));
    Legs(c, -48, 46, -34, p[kCowHide]);
    // The tail has no part of its own: it takes the hide's shade, so a recoloured hide carries the
    // tail along.
    c.Line("M-54 -60Q-66 -50 -62 -30", Info(p[kCowHide].hue).shade, 4);
    c.Shape(Rect(-56, -84, 104, 54, 24), p[kCowHide]);
    // One row for each spot up to the cow's maxCount of 4. The loop below does not check the
    // bound, so a higher maxCount needs more rows here. Rows are used in order: going from 3 spots
    // to 2 removes the one at (24, -72) and moves none of the others.
    static const double kSpots[][3] = {{-30, -66, 12}, {4, -52, 10}, {24, -72, 9}, {-10, -76, 7}};
    for (int i = 0; i < it.count; ++i)
        c.Shape(Circle(kSpots[i][0], kSpots[i][1], kSpots[i][2]), p[kCowSpots]);
    c.Shape(Polygon({{40, -104}, {34, -116}, {48, -106}}), Hue::Cream);
    c.Shape(Polygon({{64, -104}, {70, -116}, {56, -106}}), Hue::Cream);
    c.Shape(Rect(34, -108, 36, 42, 14), p[kCowHide]);
    c.Shape(Rect(36, -82, 32, 18, 9), Hue::Pink);
    c.Fill(Circle(45, -73, 2.5), kInk);
    c.Fill(Circle(59, -73, 2.5), kInk);
    c.Eye(44, -94);
    c.Eye(60, -94);
    if (p[kCowBell].shown)
        c.Shape(
            PathBuilder().Move(44, -62).Line(58, -62).Line(60, -48).Line(42, -48).Close().Done(),
            p[kCowBell]);
}

enum PigPart { kPigSkin, kPigTail };

void DrawPig(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 46, 5));
    Legs(c, -36, 34, -24, p[kPigSkin]);
    // The tail part supplies only its shown flag; the colour follows the skin. The line starts
    // inside the body, which is drawn next and covers the joint, and the t segment mirrors the
    // previous control point, so the tail bends back the other way.
    if (p[kPigTail].shown) c.Line("M-42 -46q-12 -4 -8 -12t-6 -8", Info(p[kPigSkin].hue).shade, 3.5);
    c.Shape(Ellipse(-2, -46, 44, 28), p[kPigSkin]);
    c.Shape(Polygon({{20, -78}, {26, -92}, {34, -76}}), p[kPigSkin]);
    c.Shape(Circle(34, -54, 20), p[kPigSkin]);
    c.Shape(Ellipse(50, -50, 9, 11), Hue::Pink);
    c.Fill(Circle(49, -54, 2), Info(Hue::Berry).face);
    c.Fill(Circle(51, -46, 2), Info(Hue::Berry).face);
    c.Eye(36, -62);
}

enum SheepPart { kWool, kSheepFace };

// The legs share the face's part, so recolouring the face changes the legs and the ear with it.
void DrawSheep(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 44, 5));
    Legs(c, -32, 30, -26, p[kSheepFace]);
    PathBuilder wool;
    wool.Move(-40, -30);
    // Eight bumps run from angle 0.85 pi over the back to 2.05 pi. Each ends on an ellipse of 42
    // by 26 and is pulled outwards by a control point on a larger one, 52 by 34, halfway between
    // its ends. Widening the gap between the two ellipses makes the fleece lumpier.
    for (int i = 0; i < 8; ++i) {
        const double a0 = kPi * (0.85 + i * 0.15), a1 = kPi * (0.85 + (i + 1) * 0.15);
        wool.Quad(-2 + 52 * std::cos((a0 + a1) / 2), -48 + 34 * std::sin((a0 + a1) / 2),
                  -2 + 42 * std::cos(a1), -48 + 26 * std::sin(a1));
    }
    // The last curve is the belly: it runs from the final bump under the body back to the starting
    // point, closing the outline.
    wool.Quad(20, -16, -40, -30).Close();
    c.Shape(wool.Done(), p[kWool]);
    c.Shape(Ellipse(40, -58, 15, 19), p[kSheepFace]);
    c.Shape(Ellipse(26, -64, 8, 4), p[kSheepFace]);
    c.Eye(44, -62, 2.8);
}

enum HenPart { kFeathers, kComb };

void DrawHen(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Line("M-4 -10V0M6 -10V0", Info(Hue::Orange).face, 3.5);
    c.Shape(PathBuilder()
                .Move(-30, -44)
                .Quad(-34, -8, 0, -8)
                .Quad(26, -8, 24, -34)
                .Line(24, -50)
                .Quad(14, -62, 6, -48)
                .Quad(-4, -30, -30, -44)
                .Close()
                .Done(),
            p[kFeathers]);
    if (p[kComb].shown)
        c.Shape(PathBuilder()
                    .Move(8, -60)
                    .Quad(10, -70, 16, -64)
                    .Quad(20, -72, 24, -62)
                    .Quad(26, -56, 20, -56)
                    .Close()
                    .Done(),
                p[kComb]);
    c.Shape(Polygon({{24, -48}, {34, -44}, {24, -40}}), Hue::Gold);
    c.Eye(16, -50, 2.6);
    // The wing reuses the feathers' part and must come after the body, or the body would cover it.
    c.Shape(
        PathBuilder().Move(-14, -30).Quad(-2, -38, 8, -26).Quad(-4, -18, -14, -30).Close().Done(),
        p[kFeathers]);
}

enum TractorPart { kTractorBody, kTractorWheels, kTractorPipe };

void DrawTractor(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 70, 6));
    // The exhaust is always Slate when drawn, so its part matters only through shown.
    if (p[kTractorPipe].shown) c.Shape(Rect(34, -108, 8, 40, 2), Hue::Slate);
    c.Shape(Rect(-30, -110, 44, 56, 6), p[kTractorBody]);
    c.Shape(Rect(-22, -102, 28, 24, 3), Hue::Sky);
    c.Shape(Rect(-40, -62, 112, 34, 8), p[kTractorBody]);
    // Both wheels use one part and change colour together. Each centre sits one radius above the
    // ground (34 and 20), so a new radius needs a new centre height too.
    c.Shape(Circle(-30, -34, 34), p[kTractorWheels]);
    c.Shape(Circle(-30, -34, 14), Hue::Gold);
    c.Shape(Circle(50, -20, 20), p[kTractorWheels]);
    c.Shape(Circle(50, -20, 8), Hue::Gold);
    c.Shape(Rect(64, -56, 10, 10, 3), Hue::Lemon);
}

void DrawHayBale(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-46, -60, 92, 60, 12), p[0]);
    c.Shape(Ellipse(30, -30, 16, 30), p[0]);
    c.Line("M-40 -40h50M-36 -22h44", Info(p[0].hue).shade, 3);
    // From the left of a small ellipse centred on (30, -30), the arc goes the long way round to
    // its top: three quarters of a turn, which reads as rolled hay on the bale's end.
    c.Line("M30 -30m-8 0a8 10 0 1 0 8 -10", Info(p[0].hue).shade, 2.5);
}

enum MillPart { kMillTower, kMillSails };

void DrawWindmill(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Polygon({{-30, 0}, {-18, -150}, {18, -150}, {30, 0}}), p[kMillTower]);
    c.Shape(PathBuilder().Move(-24, -150).Quad(0, -186, 24, -150).Close().Done(), Hue::Coral);
    c.Shape(Rect(-10, -36, 20, 36, 10), Hue::Brown);
    for (int i = 0; i < it.count; ++i) {
        // The sails are spaced evenly from a 20 degree start: 3 sails stand at 20, 140 and 260
        // degrees, 4 at 20, 110, 200 and 290. A change of count therefore moves the remaining
        // sails as well. Each Push needs its Pop, or the next sail would be placed relative to
        // this one.
        c.Push(0, -150, 360.0 * i / it.count + 20);
        c.Shape(Rect(-4, -96, 8, 96, 2), Hue::Wood);
        c.Shape(Rect(4, -92, 22, 64, 2), p[kMillSails]);
        c.Pop();
    }
    c.Shape(Circle(0, -150, 8), Hue::Ink);
}

enum BarnPart { kBarnWalls, kBarnRoof, kBarnDoor, kBarnLoft };

void DrawBarn(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Polygon({{-120, 0}, {-120, -130}, {-70, -190}, {70, -190}, {120, -130}, {120, 0}}),
            p[kBarnWalls]);
    // The points run along the roof's outer edge from left to right, then back along the inner
    // edge, so this is a band that leaves the gable wall in view beneath it.
    c.Shape(Polygon({{-132, -126},
                     {-76, -198},
                     {76, -198},
                     {132, -126},
                     {118, -122},
                     {68, -182},
                     {-68, -182},
                     {-118, -122}}),
            p[kBarnRoof]);
    c.Shape(Rect(-44, -100, 88, 100), p[kBarnDoor]);
    c.Line("M-44 -100L44 0M44 -100L-44 0M0 -100V0", Info(p[kBarnDoor].hue).shade, 5);
    if (p[kBarnLoft].shown) {
        c.Shape(Rect(-22, -160, 44, 36, 3), Hue::White);
        c.Shape(Rect(-16, -154, 32, 24, 2), Hue::Brown);
    }
    for (int i = 0; i < it.count; ++i) {
        // Even indices go left (-90 to -62) and odd ones right (62 to 90), mirrored about the
        // door. There are only these two places, which is why the barn's maxCount is 2; a third
        // window would land on the first.
        const double x = i % 2 ? 62 + 0.0 : -90.0;
        c.Shape(Rect(x, -86 + (i / 2) * 0.0, 28, 28, 3), Hue::White);
        c.Shape(Rect(x + 4, -82, 20, 20, 2), Hue::Lemon);
    }
}

void DrawSilo(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-34, -200, 68, 200, 4), p[0]);
    for (int i = 1; i < 5; ++i) c.Fill(Rect(-34, -200 + i * 40.0, 68, 3), Info(p[0].hue).shade);
    // The curve rises only halfway to its control point: from -196 towards -250 it peaks at -223,
    // which the silo's box top of -226 just clears.
    c.Shape(PathBuilder().Move(-38, -196).Quad(0, -250, 38, -196).Close().Done(), p[1]);
}

}  // namespace

// Appends the farm kinds to the list. BuildFarm asks for them by these exact names, so a renamed
// kind must be renamed there too. Each box gives left, top, right and bottom in the coordinates of
// its draw function and must be widened when a drawing grows.
void AddFarm(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "cow",
                     .box = {-66, -118, 72, 7},
                     .parts = {{"hide", {Hue::White, Hue::Cream, Hue::Tan}},
                               {"spots", {Hue::Ink, Hue::Brown}},
                               {"bell", {Hue::Gold}, true}},
                     .minCount = 1,
                     .maxCount = 4,
                     .mirrorShows = true,
                     .draw = DrawCow});
    kinds.push_back({.name = "pig",
                     .box = {-58, -94, 60, 6},
                     .parts = {{"skin", {Hue::Pink, Hue::Peach}}, {"tail", {Hue::Pink}, true}},
                     .mirrorShows = true,
                     .draw = DrawPig});
    kinds.push_back({.name = "sheep",
                     .box = {-54, -82, 56, 6},
                     .parts = {{"wool", {Hue::White, Hue::Cream, Hue::Silver}},
                               {"face", {Hue::Ink, Hue::Slate, Hue::Brown}}},
                     .mirrorShows = true,
                     .draw = DrawSheep});
    kinds.push_back({.name = "hen",
                     .box = {-34, -74, 36, 2},
                     .parts = {{"feathers", {Hue::White, Hue::Wood, Hue::Brown, Hue::Gold}},
                               {"comb", {Hue::Coral}, true}},
                     .mirrorShows = true,
                     .draw = DrawHen});
    kinds.push_back({.name = "tractor",
                     .box = {-70, -112, 76, 6},
                     .parts = {{"body", {Hue::Coral, Hue::Green, Hue::Blue, Hue::Gold}},
                               {"wheels", {Hue::Ink, Hue::Slate}},
                               {"exhaust", {Hue::Slate}, true}},
                     .mirrorShows = true,
                     .draw = DrawTractor});
    kinds.push_back({.name = "hay bale",
                     .box = {-48, -62, 48, 2},
                     .parts = {{"hay", {Hue::Gold, Hue::Tan, Hue::Lemon}}},
                     .mirrorShows = true,
                     .draw = DrawHayBale});
    // The box allows for a sail at whatever angle: the arms reach about 96 from the hub at (0,
    // -150), so 100 on either side and a top of -250 hold the full circle.
    kinds.push_back({.name = "windmill",
                     .box = {-100, -250, 100, 2},
                     .parts = {{"tower", {Hue::White, Hue::Cream, Hue::Sand}},
                               {"sails", {Hue::White, Hue::Coral, Hue::Gold}, false, true}},
                     .minCount = 3,
                     .maxCount = 4,
                     .turn = 0,
                     .draw = DrawWindmill});
    // With a minCount of 0, a barn with no windows is a valid one; the loop in DrawBarn then draws
    // nothing.
    kinds.push_back({.name = "barn",
                     .box = {-134, -200, 134, 2},
                     .parts = {{"walls", {Hue::Coral, Hue::Berry, Hue::Brown, Hue::Gold}},
                               {"roof", {Hue::Slate, Hue::Ink, Hue::Brown, Hue::White}},
                               {"door", {Hue::White, Hue::Wood, Hue::Coral}},
                               {"loft", {Hue::White}, true}},
                     .minCount = 0,
                     .maxCount = 2,
                     .draw = DrawBarn});
    kinds.push_back({.name = "silo",
                     .box = {-40, -226, 40, 2},
                     .parts = {{"silo", {Hue::Silver, Hue::Coral, Hue::White}},
                               {"dome", {Hue::Slate, Hue::Coral, Hue::Silver}}},
                     .draw = DrawSilo});
}

}  // namespace scenemaker
