// Plants, skies and weather: trees, bushes, flowers, clouds, the sun and the moon.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr double kPi = std::numbers::pi;

const std::vector<Hue> kLeaves = {Hue::Green, Hue::Leaf, Hue::Pine, Hue::Teal};
const std::vector<Hue> kFruit = {Hue::Coral, Hue::Gold, Hue::Orange, Hue::Berry};
const std::vector<Hue> kPetals = {Hue::Coral, Hue::Pink,  Hue::Gold,   Hue::Lilac,
                                  Hue::White, Hue::Grape, Hue::Orange, Hue::Blue};
const std::vector<Hue> kPots = {Hue::Coral, Hue::Wood,  Hue::Blue, Hue::Teal,
                                Hue::Gold,  Hue::Grape, Hue::White};

// A puffy outline round a centre: `lobes` bumps, for tree crowns, bushes and clouds.
Path Puff(double cx, double cy, double rx, double ry, int lobes, double depth) {
    PathBuilder b;
    for (int i = 0; i <= lobes; ++i) {
        // Starts at the top, since y grows downwards, and goes clockwise. i runs up to lobes
        // itself, so the last curve ends where the first began.
        const double a = 2 * kPi * i / lobes - kPi / 2;
        const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
        if (i == 0) {
            b.Move(x, y);
            continue;
        }
        // The control point sits midway between two outline points, pushed out by depth, and the
        // curve goes only half-way to it. With 9 lobes and depth 0.28 a bump peaks at (cos 20° +
        // 1.28) / 2, about 1.11 radii, so a crown with rx 62 reaches some 69 units, inside the
        // tree's box of 70.
        const double m = a - kPi / lobes;
        b.Quad(cx + rx * (1 + depth) * std::cos(m), cy + ry * (1 + depth) * std::sin(m), x, y);
    }
    return b.Close().Done();
}

// Positions in it.parts, shared by the tree and the pine, so both must list trunk, crown and fruit
// or cones in this order in AddNature.
enum TreePart { kTrunk, kCrown, kFruits };

void DrawTree(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 46, 7));
    // The trunk runs up to -90, behind the crown painted next, so no gap shows between them.
    c.Shape(Polygon({{-10, 0}, {-7, -90}, {7, -90}, {10, 0}}), p[kTrunk]);
    c.Shape(Puff(0, -130, 62, 58, 9, 0.28), p[kCrown]);
    c.Shine(Ellipse(-24, -154, 16, 10));
    if (!p[kFruits].shown) return;
    // Seven places for fruit. it.count must not go past them, and the tree's maxCount of 6 stays
    // within that.
    const double spots[][2] = {{-30, -122}, {22, -150}, {30, -110}, {-8, -100},
                               {-4, -160},  {40, -134}, {-40, -146}};
    for (int i = 0; i < it.count; ++i) c.Shape(Circle(spots[i][0], spots[i][1], 8), p[kFruits]);
}

void DrawPine(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 40, 7));
    c.Shape(Rect(-8, -40, 16, 40), p[kTrunk]);
    // From the lowest tier to the top one, so each tier overlaps the one below. i = 2 spans -100
    // to -22 with half-width 62, i = 0 spans -190 to -112 with half-width 34.
    for (int i = 2; i >= 0; --i) {
        const double top = -190 + i * 45, w = 34 + i * 14;
        c.Shape(Polygon({{0, top}, {w, top + 78}, {-w, top + 78}}), p[kCrown]);
    }
    if (!p[kFruits].shown) return;
    const double spots[][2] = {{-20, -72}, {16, -112}, {26, -64}, {-8, -140},
                               {-2, -92},  {10, -160}, {-30, -46}};
    for (int i = 0; i < it.count; ++i) c.Shape(Circle(spots[i][0], spots[i][1], 6.5), p[kFruits]);
}

enum BushPart { kLeavesPart, kFlowersPart };

void DrawBush(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 52, 6));
    c.Shape(Puff(0, -34, 54, 34, 8, 0.25), p[kLeavesPart]);
    c.Shine(Ellipse(-22, -50, 12, 7));
    if (!p[kFlowersPart].shown) return;
    // Six places, exactly the bush's maxCount; raising that limit needs more entries here.
    const double spots[][2] = {{-30, -30}, {0, -52}, {28, -24}, {-6, -18}, {34, -48}, {-36, -54}};
    for (int i = 0; i < it.count; ++i) {
        c.Shape(Circle(spots[i][0], spots[i][1], 7), p[kFlowersPart]);
        c.Fill(Circle(spots[i][0], spots[i][1], 2.5), Hue::Gold);
    }
}

// A cloud: a flat base under a row of overlapping round bumps, outlined as one shape.
Path CloudShape(int bumps) {
    struct Bump {
        double x, y, r;
    };
    std::vector<Bump> row;
    const double width = 30.0 * bumps + 24;
    for (int i = 0; i < bumps; ++i) {
        // The two ends are small and the inner bumps vary by a fixed rule, not at random: five
        // bumps get radii 18, 24, 36, 30, 18.
        const double r = (i == 0 || i + 1 == bumps) ? 18 : 24 + 6 * ((i * 5 + 1) % 3);
        row.push_back({-width / 2 + 24 + 30.0 * i + (i == 0 ? -2 : 0), -r * 0.75, r});
    }
    // Where two neighbouring bumps' circles cross, the upper point.
    auto cross = [](const Bump& a, const Bump& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
        // l is the distance from a's centre to the chord through both crossings, h half that
        // chord. The max keeps a negative value from reaching sqrt.
        const double l = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
        const double h = std::sqrt(std::max(0.0, a.r * a.r - l * l));
        const double mx = a.x + dx * l / d, my = a.y + dy * l / d;
        // Of the two crossings this one has the smaller y because dx is positive: the row runs
        // left to right.
        return std::pair{mx + h * dy / d, my - h * dx / d};
    };
    PathBuilder b;
    const Bump& first = row.front();
    const double baseY = 0;
    const double startX = first.x - std::sqrt(first.r * first.r - first.y * first.y);
    b.Move(startX, baseY);
    std::string d = "M" + Num(startX) + " " + Num(baseY);
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const auto [x, y] = cross(row[i], row[i + 1]);
        // The last flag, sweep 1, turns clockwise on screen, so an arc going left to right bulges
        // upwards.
        d += "A" + Num(row[i].r) + " " + Num(row[i].r) + " 0 0 1 " + Num(x) + " " + Num(y);
    }
    const Bump& last = row.back();
    const double endX = last.x + std::sqrt(last.r * last.r - last.y * last.y);
    d += "A" + Num(last.r) + " " + Num(last.r) + " 0 0 1 " + Num(endX) + " " + Num(baseY) + "Z";
    double top = 0;
    for (const Bump& bump : row) top = std::min(top, bump.y - bump.r);
    return Raw(d, {startX, top, endX, baseY});
}

void DrawCloud(const Item& it, Canvas& c) {
    c.Shape(CloudShape(it.count), it.parts[0]);
}

void DrawSun(const Item& it, Canvas& c) {
    const int rays = it.count;
    PathBuilder b;
    for (int i = 0; i < rays; ++i) {
        // The base of a ray fills 45% of its share of the circle: with 12 rays that is 13.5 of 30
        // degrees. The bases start at radius 44, just clear of the face at 40.
        const double a = 2 * kPi * i / rays, h = kPi / rays * 0.45;
        b.Move(44 * std::cos(a - h), 44 * std::sin(a - h))
            .Line(62 * std::cos(a), 62 * std::sin(a))
            .Line(44 * std::cos(a + h), 44 * std::sin(a + h))
            .Close();
    }
    c.Shape(b.Done(), it.parts[1]);
    c.Shape(Circle(0, 0, 40), it.parts[0]);
    c.Shine(Ellipse(-14, -16, 12, 8));
}

enum PotPart { kPot, kBloom, kStems };

void DrawFlowerPot(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (int i = 0; i < it.count; ++i) {
        // Centres the blooms round x = 0 and sets every second one 10 lower: three blooms sit at
        // (-18, -74), (0, -64) and (18, -74).
        const double x = (i - (it.count - 1) / 2.0) * 18, top = -74 + (i % 2) * 10;
        // The stem starts at -36, below the rim, and ends 8 below the bloom's centre. The bloom
        // and the pot are painted later and hide both ends.
        c.Line("M" + Num(x * 0.5) + " -36Q" + Num(x) + " -50 " + Num(x) + " " + Num(top + 8),
               Info(p[kStems].hue).face, 4);
        c.Shape(Puff(x, top, 10, 10, 5, 0.5), p[kBloom]);
        c.Fill(Circle(x, top, 3.5), Hue::Gold);
    }
    c.Shape(Polygon({{-22, -40}, {22, -40}, {17, 0}, {-17, 0}}), p[kPot]);
    c.Shape(Rect(-26, -44, 52, 10, 3), p[kPot]);
}

}  // namespace

// The draw functions find parts by position, so a parts list here and its enum must change
// together. Parts whose third value is true are the ones tested with `shown` before they are
// drawn.
void AddNature(std::vector<KindInfo>& kinds) {
    kinds.push_back(
        {.name = "tree",
         .box = {-70, -196, 70, 8},
         .parts = {{"trunk", {Hue::Brown, Hue::Wood}}, {"crown", kLeaves}, {"fruit", kFruit, true}},
         .minCount = 2,
         .maxCount = 6,
         .siblings = {"pine"},
         .draw = DrawTree});
    kinds.push_back({.name = "pine",
                     .box = {-64, -192, 64, 8},
                     .parts = {{"trunk", {Hue::Brown, Hue::Wood}},
                               {"crown", {Hue::Pine, Hue::Green, Hue::Teal}},
                               {"cones", {Hue::Coral, Hue::Gold, Hue::Brown}, true}},
                     .minCount = 2,
                     .maxCount = 6,
                     .siblings = {"tree"},
                     .draw = DrawPine});
    kinds.push_back({.name = "bush",
                     .box = {-62, -74, 62, 7},
                     .parts = {{"leaves", kLeaves}, {"flowers", kPetals, true}},
                     .minCount = 2,
                     .maxCount = 6,
                     .draw = DrawBush});
    // The box fits the widest cloud: with five bumps the circles reach from -83 to 75 across and
    // up to -63.
    kinds.push_back({.name = "cloud",
                     .box = {-85, -68, 77, 3},
                     .parts = {{"cloud", {Hue::White, Hue::Cream}}},
                     .minCount = 3,
                     .maxCount = 5,
                     .mirrorShows = true,
                     .draw = DrawCloud});
    kinds.push_back({.name = "sun",
                     .box = {-63, -63, 63, 63},
                     .parts = {{"face", {Hue::Gold, Hue::Lemon, Hue::Orange}},
                               {"rays", {Hue::Gold, Hue::Orange, Hue::Lemon}}},
                     .minCount = 7,
                     .maxCount = 12,
                     .turn = 15,
                     .draw = DrawSun});
    kinds.push_back({.name = "flower pot",
                     .box = {-34, -88, 34, 1},
                     .parts = {{"pot", kPots, false, true},
                               {"blooms", kPetals},
                               {"stems", {Hue::Green, Hue::Leaf}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawFlowerPot});
}

}  // namespace scenemaker
