// Things of the seasons and of the open ground: a table and a blanket that hold a laid
// group, a snowman, a decorated fir, a firework, and the park's backdrop, whose horizon
// sits at one of three heights (the picture's framing) under a sky and ground of the
// season's hues.
#include <cmath>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr Rgb kWhite{255, 255, 255};

enum TablePart { kTop, kCloth, kTableLegs };

// A table whose top, 120 wide each side of its origin, lies 70 above its foot.
void DrawTable(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 120, 9));
    for (double x : {-104.0, 92.0}) c.Shape(Rect(x, -66, 12, 66, 3), p[kTableLegs]);
    c.Shape(Rect(-124, -76, 248, 14, 4), p[kTop]);
    if (p[kCloth].shown)
        c.Shape(PathBuilder()
                    .Move(-126, -78)
                    .Line(126, -78)
                    .Line(118, -40)
                    .Quad(0, -30, -118, -40)
                    .Close()
                    .Done(),
                p[kCloth]);
}

enum BlanketPart { kBlanket, kFringe };

// A blanket spread on the ground, seen from the side a little from above.
void DrawBlanket(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const Path cloth = Polygon({{-130, 0}, {130, 0}, {104, -46}, {-104, -46}});
    c.Shape(cloth, p[kBlanket]);
    if (!p[kFringe].shown) return;
    for (int i = 0; i < 9; ++i) c.Shape(Rect(-120 + i * 30.0, -2, 8, 9, 2), p[kFringe]);
}

enum SnowmanPart { kSnow, kHat, kScarf, kNose, kButtons };

void DrawSnowman(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 44, 7));
    c.Shape(Circle(0, -40, 40), p[kSnow]);
    c.Shape(Circle(0, -106, 30), p[kSnow]);
    c.Shine(Ellipse(-14, -120, 8, 6));
    c.Eye(-10, -112);
    c.Eye(10, -112);
    if (p[kNose].shown) c.Shape(Polygon({{0, -104}, {26, -99}, {0, -96}}), p[kNose]);
    if (p[kScarf].shown) {
        c.Shape(Rect(-28, -84, 56, 13, 6), p[kScarf]);
        c.Shape(Rect(10, -80, 13, 34, 5), p[kScarf]);
    }
    if (p[kHat].shown) {
        c.Shape(Rect(-30, -138, 60, 9, 3), p[kHat]);
        c.Shape(Rect(-19, -172, 38, 36, 4), p[kHat]);
    }
    for (int i = 0; i < it.count; ++i) c.Shape(Circle(0, -58 + i * 17.0, 5.5), p[kButtons]);
}

enum FirPart { kNeedles, kBaubles, kTopStar, kPot };

// A fir decorated for the winter holidays: baubles, a star on top, a pot.
void DrawFir(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 56, 8));
    c.Shape(Rect(-26, -40, 52, 40, 6), p[kPot]);
    for (int i = 2; i >= 0; --i) {
        const double top = -200 + i * 48, w = 36 + i * 16;
        c.Shape(Polygon({{0, top}, {w, top + 84}, {-w, top + 84}}), p[kNeedles]);
    }
    const double spots[][2] = {{-22, -60},  {24, -70}, {-4, -100}, {18, -128},
                               {-20, -140}, {6, -164}, {-40, -58}, {40, -54}};
    if (p[kBaubles].shown)
        for (int i = 0; i < it.count; ++i) {
            c.Shape(Circle(spots[i][0], spots[i][1], 8.5), p[kBaubles]);
            c.Shine(Circle(spots[i][0] - 3, spots[i][1] - 3, 2.5));
        }
    if (p[kTopStar].shown) {
        c.Push(0, -206);
        c.Shape(Star(5, 20, 9), p[kTopStar]);
        c.Pop();
    }
}

enum FireworkPart { kBurst, kSparks };

// A firework bursting: rays round a bright centre, sparks at their ends.
void DrawFirework(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const int rays = it.count;
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * 3.14159265 * i / rays;
        const double cx = std::cos(a), sx = std::sin(a);
        c.Push(0, 0, a * 180 / 3.14159265);
        c.Shape(Rect(14, -5, 40, 10, 5), p[kBurst]);
        c.Pop();
        if (p[kSparks].shown) c.Shape(Circle(64 * cx, 64 * sx, 7), p[kSparks]);
    }
    c.Shape(Circle(0, 0, 13), p[kBurst]);
}

// The park: a sky, a line of far trees or hills, the ground with a path across it and
// its texture (tufts of grass, snow, fallen leaves) in the ground's own shade.
void DrawPark(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    const double horizon = 300 + 50.0 * it.variant;
    const Rgb sky = Info(p[0].hue).face;
    const bool night = Info(p[0].hue).lightness < 40;
    c.Gradient(Rect(0, 0, kWidth, horizon + 20),
               Mix(sky, night ? Info(Hue::Ink).face : kWhite, 0.3),
               Mix(sky, kWhite, night ? 0.15 : 0.8));
    if (night) {
        std::string dots;
        for (int i = 0; i < 60; ++i)
            dots += Circle((i * 173) % kWidth, (i * 67) % static_cast<int>(horizon - 40) + 10,
                           1.5 + (i % 3) * 0.7)
                        .d;
        c.Fill(Raw(dots, {0, 0, kWidth, horizon}), kWhite, 0.8);
    }
    const HueInfo& far = Info(p[2].hue);
    std::string crowns;
    for (int i = 0; i < 16; ++i) {
        const double x = i * 72.0 + (it.variant * 23) % 40, r = 34 + (i * 29) % 22;
        crowns += Circle(x, horizon - r * 0.4, r).d;
    }
    c.Fill(Raw(crowns, {0, horizon - 70, kWidth, horizon + 40}), Mix(far.face, sky, 0.35));
    const HueInfo& ground = Info(p[1].hue);
    c.Fill(Rect(0, horizon, kWidth, kHeight - horizon), ground.face);
    // The path winds from the front to the horizon.
    const double bend = it.variant == 1 ? 760 : 320;
    c.Fill(PathBuilder()
               .Move(bend - 30, horizon)
               .Quad(bend + 260, horizon + 160, bend - 60, kHeight)
               .Line(bend - 300, kHeight)
               .Quad(bend + 120, horizon + 170, bend - 50, horizon)
               .Close()
               .Done(),
           Mix(ground.face, Info(p[3].hue).face, 0.6));
    // Texture: small marks in rows that widen towards the front, as ground seen in depth.
    std::string marks;
    int i = 0;
    for (double y = horizon + 14; y < kHeight; y += 10 + (y - horizon) * 0.08, ++i) {
        const double s = 0.5 + (y - horizon) / (kHeight - horizon);
        for (double x = (i * 37) % 60; x < kWidth; x += 70 * s + (i * 13) % 30)
            marks += "M" + Num(x) + " " + Num(y) + "l" + Num(3 * s) + " " + Num(-7 * s) + "l" +
                     Num(3 * s) + " " + Num(7 * s) + "z";
    }
    c.Fill(Raw(marks, {0, horizon, kWidth, kHeight}), ground.shade, 0.55);
}

}  // namespace

void AddSeasons(std::vector<KindInfo>& kinds) {
    const std::vector<Hue> cloths = {Hue::Coral, Hue::Blue,  Hue::Gold,
                                     Hue::Teal,  Hue::White, Hue::Navy};
    kinds.push_back({.name = "table",
                     .box = {-128, -80, 128, 10},
                     .parts = {{"top", {Hue::Wood, Hue::Tan, Hue::White}},
                               {"cloth", cloths, true, true},
                               {"legs", {Hue::Wood, Hue::Brown, Hue::Slate}}},
                     .draw = DrawTable});
    kinds.push_back({.name = "blanket",
                     .box = {-132, -48, 132, 9},
                     .parts = {{"blanket", cloths, false, true},
                               {"fringe", {Hue::White, Hue::Gold, Hue::Coral}, true}},
                     .draw = DrawBlanket});
    kinds.push_back(
        {.name = "snowman",
         .box = {-46, -174, 46, 8},
         .parts = {{"snow", {Hue::White}},
                   {"hat", {Hue::Ink, Hue::Coral, Hue::Blue, Hue::Pine}, true},
                   {"scarf", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Grape}, true, true},
                   {"nose", {Hue::Orange}, true},
                   {"buttons", {Hue::Ink, Hue::Coral, Hue::Blue}}},
         .minCount = 1,
         .maxCount = 3,
         .mirrorShows = true,
         .draw = DrawSnowman});
    kinds.push_back({.name = "fir tree",
                     .box = {-70, -228, 70, 9},
                     .parts = {{"needles", {Hue::Pine, Hue::Green, Hue::Teal}},
                               {"baubles", {Hue::Coral, Hue::Gold, Hue::Blue, Hue::Silver}},
                               {"star", {Hue::Gold, Hue::Lemon, Hue::Silver}, true},
                               {"pot", {Hue::Coral, Hue::Wood, Hue::Blue}, false, true}},
                     .minCount = 3,
                     .maxCount = 8,
                     .draw = DrawFir});
    kinds.push_back({.name = "firework",
                     .box = {-74, -74, 74, 74},
                     .parts = {{"burst", {Hue::Gold, Hue::Coral, Hue::Pink, Hue::Mint, Hue::Sky}},
                               {"sparks", {Hue::Lemon, Hue::White, Hue::Coral}, true}},
                     .minCount = 6,
                     .maxCount = 10,
                     .draw = DrawFirework});
    kinds.push_back({.name = "park-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Peach, Hue::Lilac}},
                               {"ground", {Hue::Leaf, Hue::Green}},
                               {"far", {Hue::Pine, Hue::Green}},
                               {"path", {Hue::Sand, Hue::Tan}}},
                     .variants = 3,
                     .draw = DrawPark});
}

}  // namespace scenemaker
