// The garden: flowers, mushrooms and vegetables, the watering can and the wheelbarrow,
// a birdhouse, and the small animals that live among them.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr double kPi = std::numbers::pi;

// The bloom colours shared by the tulip and the daisy. This vector and kFlowerLeaves are filled
// during static initialisation, so AddGarden must not be called from another source file's static
// initialiser, which might run first.
const std::vector<Hue> kPetals = {Hue::Coral, Hue::Pink,  Hue::Gold,   Hue::Lilac,
                                  Hue::White, Hue::Grape, Hue::Orange, Hue::Blue};

// Draws the stem from the ground up to height, a positive number, and goes first so that the bloom
// can cover its top. The leaf's heights scale with the stem but its reach does not: a height of 70
// puts the tip at (30, -35), a height of 100 at (30, -50). The stem stays Green whatever hue the
// leaf takes.
void Stem(Canvas& c, double height, const Part& leaves, bool leaf) {
    c.Line("M0 0V" + Num(-height), Info(Hue::Green).face, 5);
    if (leaf)
        c.Shape(PathBuilder()
                    .Move(0, -height * 0.35)
                    .Quad(14, -height * 0.62, 30, -height * 0.5)
                    .Quad(16, -height * 0.28, 0, -height * 0.35)
                    .Close()
                    .Done(),
                leaves);
}

// Shared by the tulip, daisy and sunflower, so their part lists in AddGarden must keep this one
// order.
enum FlowerPart { kBloom, kHeart, kLeaf };

void DrawTulip(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    Stem(c, 70, p[kLeaf], p[kLeaf].shown);
    c.Shape(PathBuilder()
                .Move(-18, -104)
                .Line(-9, -92)
                .Line(0, -106)
                .Line(9, -92)
                .Line(18, -104)
                .Quad(22, -72, 0, -68)
                .Quad(-22, -72, -18, -104)
                .Close()
                .Done(),
            p[kBloom]);
}

// The petals form a single path, so they are filled as one shape in one hue. The heart is drawn
// last to cover the point at (0, -90) where they meet.
void DrawDaisy(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    Stem(c, 70, p[kLeaf], p[kLeaf].shown);
    PathBuilder petals;
    for (int i = 0; i < it.count; ++i) {
        const double a = 2 * kPi * i / it.count;
        const double x = 20 * std::cos(a), y = -90 + 20 * std::sin(a);
        // A sideways offset of 8, at right angles to the petal. The two curves go out to the tip
        // and back with controls 60% of the way along, one on either side. For the first petal the
        // tip is (20, -90), the offset (0, 8) and the controls (12, -82) and (12, -98).
        const double nx = -std::sin(a) * 8, ny = std::cos(a) * 8;
        petals.Move(0, -90)
            .Quad(x * 0.6 + nx, -90 + (y + 90) * 0.6 + ny, x, y)
            .Quad(x * 0.6 - nx, -90 + (y + 90) * 0.6 - ny, 0, -90)
            .Close();
    }
    c.Shape(petals.Done(), p[kBloom]);
    c.Shape(Circle(0, -90, 8), p[kHeart]);
}

void DrawSunflower(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    Stem(c, 100, p[kLeaf], p[kLeaf].shown);
    PathBuilder petals;
    for (int i = 0; i < it.count; ++i) {
        // h is half the angle between petals, so neighbouring triangles share a base corner and
        // leave no gap: with 8 petals the step is 45 degrees and h is 22.5. The corners lie at
        // radius 16, just under the heart's 17, which hides them.
        const double a = 2 * kPi * i / it.count, h = kPi / it.count;
        petals.Move(16 * std::cos(a - h), -124 + 16 * std::sin(a - h))
            .Line(32 * std::cos(a), -124 + 32 * std::sin(a))
            .Line(16 * std::cos(a + h), -124 + 16 * std::sin(a + h))
            .Close();
    }
    c.Shape(petals.Done(), p[kBloom]);
    c.Shape(Circle(0, -124, 17), p[kHeart]);
}

enum CanPart { kCan, kRose };

// The spout and handle are drawn before the body so that it covers their inner ends: the ring is
// centred on the body's left edge, and only its outer half is left showing as a handle.
void DrawWateringCan(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Polygon({{22, -30}, {64, -62}, {68, -56}, {28, -18}}), p[kCan]);
    if (p[kRose].shown) c.Shape(Polygon({{60, -68}, {76, -62}, {66, -48}}), p[kRose]);
    c.Shape(Ring(-30, -48, 18, 11), p[kCan]);
    c.Shape(Rect(-30, -56, 56, 56, 6), p[kCan]);
    c.Shape(Rect(-34, -60, 64, 8, 4), p[kCan]);
}

enum ButterflyPart { kWings, kButterflyBody };

// Unlike the plants, which stand on y = 0, the butterfly and the bee are drawn around the origin,
// so their boxes reach below zero. The loop mirrors one side to the other, and one part colours
// all four wings.
void DrawButterfly(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (double s : {-1.0, 1.0}) {
        c.Shape(Ellipse(s * 18, -12, 17, 14), p[kWings]);
        c.Shape(Ellipse(s * 14, 12, 12, 10), p[kWings]);
    }
    c.Shape(Rect(-4, -22, 8, 44, 4), p[kButterflyBody]);
    c.Line("M-2 -22Q-6 -34 -12 -36M2 -22Q6 -34 12 -36", 2.2);
}

void DrawBee(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The wings are always white, so their part acts only as a switch. They come before the body,
    // which hides their lower ends.
    if (p[1].shown) {
        c.Fill(Ellipse(-6, -22, 10, 13), Rgb{255, 255, 255}, 0.8);
        c.Line(Ellipse(-6, -22, 10, 13).d, kInk, 2);
        c.Fill(Ellipse(8, -20, 8, 11), Rgb{255, 255, 255}, 0.8);
        c.Line(Ellipse(8, -20, 8, 11).d, kInk, 2);
    }
    c.Shape(Ellipse(0, 0, 22, 15), p[0]);
    // The stripes stop at 13 above and below the centre, where the body, 15 high at its middle, is
    // still slightly taller, so they do not stick out of it. Longer stripes or a flatter body
    // would break this.
    for (double x : {-8.0, 4.0}) c.Fill(Rect(x, -13, 5, 26, 2), kInk);
    c.Eye(14, -3, 2.5);
    c.Shape(Polygon({{-22, 0}, {-30, 3}, {-22, 5}}), Hue::Ink);
}

enum SnailPart { kSnailShell, kSnailBody };

// The shell goes over the body and hides its back, and the spiral goes over the shell in the
// shell's own shade, so both change together.
void DrawSnail(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-36, 0)
                .Line(30, 0)
                .Quad(40, 0, 40, -18)
                .Line(40, -30)
                .Quad(32, -34, 28, -26)
                .Line(26, -12)
                .Line(-30, -8)
                .Close()
                .Done(),
            p[kSnailBody]);
    c.Line("M36 -30L34 -44M30 -28L24 -40", 2.4);
    c.Fill(Circle(34, -45, 2.6), kInk);
    c.Fill(Circle(24, -41, 2.6), kInk);
    c.Shape(Circle(-4, -30, 26), p[kSnailShell]);
    // Three joined arcs with radii 4, 10 and 16 make the spiral. The ends of each arc must be no
    // further apart than its diameter, or SVG enlarges the radius to fit: the last spans about 29
    // of its possible 32.
    c.Line("M-4 -30m0 -4a4 4 0 1 1 -4 6a10 10 0 1 1 14 -12a16 16 0 1 1 -24 16",
           Info(p[kSnailShell].hue).shade, 3);
}

void DrawLadybird(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The head comes first, so the wings cover its lower part and only the top looks out.
    c.Shape(Circle(0, -34, 12), Hue::Ink);
    c.Shape(PathBuilder()
                .Move(-26, -10)
                .Quad(-28, -40, 0, -40)
                .Quad(28, -40, 26, -10)
                .Quad(0, 8, -26, -10)
                .Close()
                .Done(),
            p[0]);
    c.Line("M0 -40V-2", 2.5);
    // The spots are listed as mirrored pairs, filled left then right, so an odd count leaves one
    // pair half done: 3 gives the first pair and the lower left spot. The six rows are the limit
    // behind the ladybird's maxCount.
    static const double kSpots[][2] = {{-12, -24}, {12, -24}, {-14, -10},
                                       {14, -10},  {-6, -32}, {6, -32}};
    for (int i = 0; i < it.count; ++i) c.Fill(Circle(kSpots[i][0], kSpots[i][1], 4.5), kInk);
}

enum MushroomPart { kCap, kMushroomStalk };

void DrawMushroom(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-12, 0)
                .Quad(-14, -24, -10, -34)
                .Line(10, -34)
                .Quad(14, -24, 12, 0)
                .Close()
                .Done(),
            p[kMushroomStalk]);
    // The cap is drawn after the stalk and must overlap it: the stalk ends at -34, while the
    // middle of the cap's lower edge sags to -26.
    c.Shape(PathBuilder()
                .Move(-40, -30)
                .Quad(-38, -74, 0, -74)
                .Quad(38, -74, 40, -30)
                .Quad(0, -22, -40, -30)
                .Close()
                .Done(),
            p[kCap]);
    // Five rows for a maxCount of 5; the loop relies on that limit to stay inside the table.
    static const double kSpots[][2] = {{-18, -50}, {8, -62}, {20, -42}, {-4, -40}, {-28, -38}};
    for (int i = 0; i < it.count; ++i) c.Shape(Circle(kSpots[i][0], kSpots[i][1], 5), Hue::White);
}

enum BirdhousePart { kBirdhouseWalls, kBirdhouseRoof, kPerch };

void DrawBirdhouse(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The post rises to -100 and the house comes down to -96, so the house covers the joint.
    c.Shape(Rect(-5, -100, 10, 100), Hue::Wood);
    c.Shape(Rect(-26, -150, 52, 54, 4), p[kBirdhouseWalls]);
    c.Shape(Polygon({{-34, -144}, {0, -176}, {34, -144}}), p[kBirdhouseRoof]);
    c.Shape(Circle(0, -126, 9), Hue::Ink);
    // The perch is always Brown; only whether it is shown can change.
    if (p[kPerch].shown) c.Shape(Rect(-3, -112, 18, 5, 2), Hue::Brown);
}

enum HedgehogPart { kSpines, kFace };

void DrawHedgehog(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    PathBuilder spines;
    spines.Move(-40, 0);
    // Nine spines fan from the left, over the back, to the right. Each adds a tip at radius 44 in
    // the middle of its step and a notch at radius 34 at the end. The first tip is near (-47, -7)
    // and the last notch at (30, 0), so closing the path draws the flat underside along the
    // ground. The face is drawn afterwards, over the right end.
    for (int i = 0; i < 9; ++i) {
        const double a = kPi + kPi * (i + 0.5) / 9, b = kPi + kPi * (i + 1) / 9;
        spines.Line(44 * std::cos(a) - 4, 44 * std::sin(a) * 0.9)
            .Line(34 * std::cos(b) - 4, 34 * std::sin(b) * 0.8);
    }
    c.Shape(spines.Close().Done(), p[kSpines]);
    c.Shape(PathBuilder()
                .Move(18, 0)
                .Quad(22, -30, 34, -22)
                .Line(54, -8)
                .Quad(52, 0, 40, 0)
                .Close()
                .Done(),
            p[kFace]);
    c.Fill(Circle(54, -8, 3.5), kInk);
    c.Eye(36, -16);
}

enum BarrowPart { kTray, kBarrowWheel };

void DrawWheelbarrow(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The handle and the leg share one path and stay Wood; recolouring the tray leaves them alone.
    c.Line("M-20 -30L-60 -50M-14 -8L-20 0", Info(Hue::Wood).face, 6);
    c.Shape(Polygon({{-42, -54}, {44, -54}, {28, -18}, {-30, -18}}), p[kTray]);
    c.Shape(Circle(30, -14, 14), p[kBarrowWheel]);
    c.Shape(Circle(30, -14, 5), Hue::Silver);
}

// Used by the pumpkin, cabbage and carrot: the edible part first, the leaves second, whatever
// names their part lists give.
enum VegPart { kVeg, kVegLeaves };

// Three overlapping lobes share one part. The middle one must come last to sit in front of the
// other two, and it also hides the foot of the stalk drawn before them.
void DrawPumpkin(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-4, -56, 8, 14, 3), Hue::Green);
    c.Shape(Ellipse(-20, -24, 22, 24), p[kVeg]);
    c.Shape(Ellipse(20, -24, 22, 24), p[kVeg]);
    c.Shape(Ellipse(0, -24, 22, 25), p[kVeg]);
    if (p[kVegLeaves].shown)
        c.Shape(
            PathBuilder().Move(4, -50).Quad(20, -66, 34, -54).Quad(20, -44, 4, -50).Close().Done(),
            p[kVegLeaves]);
}

// The outer leaves are drawn without a shown test, in keeping with the part list, where the
// cabbage's leaf is not marked optional as it is for the pumpkin and carrot.
void DrawCabbage(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Ellipse(0, -24, 34, 24), p[kVegLeaves]);
    c.Shape(Circle(0, -28, 18), p[kVeg]);
    c.Line("M-10 -24Q0 -40 10 -24", Info(p[kVeg].hue).shade, 2.5);
}

void DrawCarrot(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    if (p[kVegLeaves].shown)
        for (int i = -1; i <= 1; ++i)
            c.Shape(PathBuilder()
                        .Move(0, -58)
                        .Quad(i * 16, -80, i * 8 + 2, -88)
                        .Quad(i * 6, -70, 0, -58)
                        .Close()
                        .Done(),
                    p[kVegLeaves]);
    c.Shape(PathBuilder()
                .Move(-14, -58)
                .Line(14, -58)
                .Quad(8, -20, 0, 0)
                .Quad(-8, -20, -14, -58)
                .Close()
                .Done(),
            p[kVeg]);
    c.Line("M-8 -44h6M2 -30h5M-5 -18h4", Info(p[kVeg].hue).shade, 2);
}

void DrawBirdBath(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Polygon({{-10, -70}, {10, -70}, {16, 0}, {-16, 0}}), p[0]);
    c.Shape(Rect(-24, -6, 48, 8, 3), p[0]);
    c.Shape(PathBuilder()
                .Move(-50, -86)
                .Line(50, -86)
                .Quad(40, -64, 0, -64)
                .Quad(-40, -64, -50, -86)
                .Close()
                .Done(),
            p[0]);
    // The water lies level with the rim at -86. It is 44 wide to each side against the rim's 50,
    // which leaves 6 of stone showing at both ends.
    c.Shape(Ellipse(0, -86, 44, 6), p[1]);
}

const std::vector<Hue> kFlowerLeaves = {Hue::Green, Hue::Leaf};

}  // namespace

// Appends the garden kinds. The farm scene also places some of them by name, such as "pumpkin",
// "cabbage", "carrot" and "wheelbarrow", so renaming one affects more than the garden.
void AddGarden(std::vector<KindInfo>& kinds) {
    // The tulip and the daisy name each other as siblings and take the same part list, so a part
    // index means the same thing in both. Editing the list changes both flowers.
    const std::vector<PartInfo> flower = {{"bloom", kPetals},
                                          {"heart", {Hue::Gold, Hue::Brown, Hue::Orange}},
                                          {"leaf", kFlowerLeaves, true}};
    kinds.push_back({.name = "tulip",
                     .box = {-24, -108, 32, 2},
                     .parts = flower,
                     .siblings = {"daisy"},
                     .draw = DrawTulip});
    kinds.push_back({.name = "daisy",
                     .box = {-30, -114, 32, 2},
                     .parts = flower,
                     .minCount = 5,
                     .maxCount = 8,
                     .siblings = {"tulip"},
                     .draw = DrawDaisy});
    // The box follows the petal tips: 32 out from a centre at (0, -124) reaches -156 and 32 to
    // each side, plus 2 to spare. A longer petal needs a larger box.
    kinds.push_back({.name = "sunflower",
                     .box = {-34, -158, 34, 2},
                     .parts = {{"petals", {Hue::Gold, Hue::Orange, Hue::Lemon}},
                               {"heart", {Hue::Brown, Hue::Wood}},
                               {"leaf", kFlowerLeaves, true}},
                     .minCount = 8,
                     .maxCount = 12,
                     .draw = DrawSunflower});
    kinds.push_back({.name = "watering can",
                     .box = {-50, -70, 78, 2},
                     .parts = {{"can", {Hue::Green, Hue::Blue, Hue::Coral, Hue::Silver, Hue::Gold}},
                               {"rose", {Hue::Silver, Hue::Gold}, true}},
                     .mirrorShows = true,
                     .draw = DrawWateringCan});
    kinds.push_back(
        {.name = "butterfly",
         .box = {-37, -38, 37, 24},
         .parts = {{"wings",
                    {Hue::Blue, Hue::Orange, Hue::Grape, Hue::Pink, Hue::Gold, Hue::Coral},
                    false,
                    true},
                   {"body", {Hue::Ink, Hue::Navy}}},
         .turn = 25,
         .draw = DrawButterfly});
    kinds.push_back(
        {.name = "bee",
         .box = {-32, -37, 24, 17},
         .parts = {{"body", {Hue::Gold, Hue::Lemon, Hue::Orange}}, {"wings", {Hue::White}, true}},
         .mirrorShows = true,
         .turn = 20,
         .draw = DrawBee});
    kinds.push_back({.name = "snail",
                     .box = {-38, -58, 42, 2},
                     .parts = {{"shell", {Hue::Wood, Hue::Coral, Hue::Gold, Hue::Grape, Hue::Tan}},
                               {"body", {Hue::Tan, Hue::Silver, Hue::Mint}}},
                     .mirrorShows = true,
                     .draw = DrawSnail});
    kinds.push_back({.name = "ladybird",
                     .box = {-28, -48, 28, 4},
                     .parts = {{"wings", {Hue::Coral, Hue::Gold, Hue::Orange}}},
                     .minCount = 2,
                     .maxCount = 6,
                     .turn = 30,
                     .draw = DrawLadybird});
    kinds.push_back({.name = "mushroom",
                     .box = {-42, -76, 42, 2},
                     .parts = {{"cap", {Hue::Coral, Hue::Berry, Hue::Wood, Hue::Orange}},
                               {"stalk", {Hue::Cream, Hue::White, Hue::Tan}}},
                     .minCount = 2,
                     .maxCount = 5,
                     .draw = DrawMushroom});
    kinds.push_back(
        {.name = "birdhouse",
         .box = {-36, -178, 36, 2},
         .parts = {{"walls", {Hue::Sky, Hue::Gold, Hue::Mint, Hue::White, Hue::Pink}, false, true},
                   {"roof", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Brown}},
                   {"perch", {Hue::Brown}, true}},
         .draw = DrawBirdhouse});
    kinds.push_back({.name = "hedgehog",
                     .box = {-48, -44, 58, 2},
                     .parts = {{"spines", {Hue::Brown, Hue::Wood, Hue::Slate}},
                               {"face", {Hue::Tan, Hue::Cream}}},
                     .mirrorShows = true,
                     .draw = DrawHedgehog});
    kinds.push_back({.name = "wheelbarrow",
                     .box = {-64, -56, 46, 2},
                     .parts = {{"tray", {Hue::Coral, Hue::Green, Hue::Blue, Hue::Gold}},
                               {"wheel", {Hue::Ink, Hue::Slate}}},
                     .mirrorShows = true,
                     .draw = DrawWheelbarrow});
    // The pumpkin and the cabbage are siblings with parts in the same order, so index 1 is the
    // leaf in both, although only the pumpkin can lose it.
    kinds.push_back(
        {.name = "pumpkin",
         .box = {-44, -68, 44, 2},
         .parts = {{"pumpkin", {Hue::Orange, Hue::Gold, Hue::Leaf}}, {"leaf", kFlowerLeaves, true}},
         .mirrorShows = true,
         .siblings = {"cabbage"},
         .draw = DrawPumpkin});
    kinds.push_back({.name = "cabbage",
                     .box = {-36, -50, 36, 2},
                     .parts = {{"heart", {Hue::Leaf, Hue::Mint, Hue::Grape}},
                               {"leaf", {Hue::Green, Hue::Pine}}},
                     .siblings = {"pumpkin"},
                     .draw = DrawCabbage});
    kinds.push_back(
        {.name = "carrot",
         .box = {-20, -92, 20, 2},
         .parts = {{"root", {Hue::Orange, Hue::Gold, Hue::Coral}}, {"leaf", kFlowerLeaves, true}},
         .turn = 20,
         .draw = DrawCarrot});
    // The foot of the bath goes 2 below the ground line, hence a bottom of 3 here where most
    // standing kinds have 2.
    kinds.push_back({.name = "bird bath",
                     .box = {-52, -94, 52, 3},
                     .parts = {{"stone", {Hue::Silver, Hue::Cream, Hue::Tan}},
                               {"water", {Hue::Sky, Hue::Teal}}},
                     .draw = DrawBirdBath});
}

}  // namespace scenemaker
