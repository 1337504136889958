// The market: crates and baskets of fruit and vegetables, melons and bananas, bunches
// of flowers in buckets, scales, and the bunting and lanterns over the stalls.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Shared by the crate, the basket and the fruit on the scales. Coral stands first and is therefore
// picked most often by MakeItem.
const std::vector<Hue> kProduce = {Hue::Coral, Hue::Orange, Hue::Gold, Hue::Leaf,
                                   Hue::Berry, Hue::Grape,  Hue::Lemon};

// Serves both DrawCrate and DrawBasket, because AddMarket gives the two kinds the same parts list.
enum CratePart { kCrate, kProduceHue };

// A crate showing `count` rows of round fruit above its slats.
void DrawCrate(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // Works from the top row down so that lower fruit overlaps the fruit behind it, and the crate
    // then covers the bottom row's lower part.
    for (int row = it.count - 1; row >= 0; --row)
        for (int i = 0; i < 4 - row % 2; ++i) {
            // Odd rows hold one fruit fewer and shift by half the spacing of 24, so they sit in
            // the gaps: row 0 has x at -36, -12, 12 and 36, row 1 at -24, 0 and 24. The second
            // row's top is at -79, just inside the box, so a third row would need a taller one.
            const double x = -36 + i * 24 + (row % 2) * 12, y = -52 - row * 14;
            c.Shape(Circle(x, y, 13), p[kProduceHue]);
        }
    c.Shape(Rect(-54, -50, 108, 50, 4), p[kCrate]);
    // Takes the shade of the crate's own hue, so the slats follow when the crate is recoloured.
    c.Line("M-54 -33H54M-54 -16H54", Info(p[kCrate].hue).shade, 3);
}

// The handle goes first and the basket last, which hides the handle's ends and the lower half of
// the fruit.
void DrawBasket(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Line("M-34 -40Q0 -104 34 -40", Info(p[kCrate].hue).shade, 6);
    for (int i = 0; i < it.count; ++i) {
        // Centres the row for any count: 4 gives -30, -10, 10 and 30, and 3 gives -20, 0 and 20.
        // The 2.0 keeps the half step that integer division would drop for even counts.
        const double x = (i - (it.count - 1) / 2.0) * 20;
        c.Shape(Ellipse(x, -44 - (i % 2) * 6, 12, 10), p[kProduceHue]);
    }
    c.Shape(PathBuilder().Move(-44, -42).Line(44, -42).Line(34, 0).Line(-34, 0).Close().Done(),
            p[kCrate]);
    c.Line("M-40 -28H40M-37 -14H37", Info(p[kCrate].hue).shade, 3);
}

// Variant 0 is the whole fruit and uses only the rind. Variant 1 lays a smaller flesh shape over
// the rind, leaving a rim 6 wide at the top corners and 8 deep at the bottom.
void DrawMelon(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    if (it.variant == 0) {
        c.Shape(Ellipse(0, -30, 44, 30), p[0]);
        c.Line("M-30 -50Q-10 -30 -30 -8M0 -60Q14 -30 0 0M30 -50Q10 -30 30 -8", Info(p[0].hue).shade,
               4);
    } else {  // cut open
        c.Shape(PathBuilder()
                    .Move(-46, -40)
                    .Line(46, -40)
                    .Quad(44, 0, 0, 0)
                    .Quad(-44, 0, -46, -40)
                    .Close()
                    .Done(),
                p[0]);
        c.Shape(PathBuilder()
                    .Move(-40, -40)
                    .Line(40, -40)
                    .Quad(38, -8, 0, -8)
                    .Quad(-38, -8, -40, -40)
                    .Close()
                    .Done(),
                p[1]);
        for (int i = 0; i < 5; ++i) c.Fill(Ellipse(-24 + i * 12, -26 + (i % 2) * 6, 2, 3.5), kInk);
    }
}

// A hand of `count` bananas fanning out from one stalk.
void DrawBananas(const Item& it, Canvas& c) {
    // Goes backwards so that banana 0 ends up in front. A count of 3 is drawn at -24, -6 and 12
    // degrees.
    for (int i = it.count - 1; i >= 0; --i) {
        // Each Push needs its Pop before the next banana, or the turns would add up and the stalk
        // below would be drawn in the turned frame.
        c.Push(-30, -30, -18.0 * i + 12);
        c.Shape(PathBuilder()
                    .Move(0, -6)
                    .Quad(40, 16, 74, -14)
                    .Quad(80, -14, 76, -6)
                    .Quad(40, 30, 0, 6)
                    .Close()
                    .Done(),
                it.parts[0]);
        c.Pop();
    }
    // Drawn last, around the point (-30, -30) that all the bananas start from, to cover their
    // joined ends.
    c.Shape(Rect(-40, -38, 14, 14, 4), Hue::Brown);
}

enum GrapesPart { kGrapes };

void DrawGrapes(const Item& it, Canvas& c) {
    // Listed from the lowest berry upwards, so a smaller count drops berries from the top. There
    // are eight entries and the draw loop does not check the index, so the kind's maxCount must
    // not exceed 8.
    static const double kBerries[][2] = {{0, -20}, {-12, -32}, {12, -32},  {-22, -46},
                                         {0, -46}, {22, -46},  {-12, -60}, {12, -60}};
    // Counting down paints the lower berries over the upper ones.
    for (int i = it.count - 1; i >= 0; --i)
        c.Shape(Circle(kBerries[i][0], kBerries[i][1], 11), it.parts[kGrapes]);
    c.Line("M0 -68V-84", Info(Hue::Brown).face, 4);
    c.Shape(PathBuilder().Move(0, -80).Quad(14, -96, 28, -84).Quad(14, -72, 0, -80).Close().Done(),
            Hue::Green);
}

enum BucketPart { kFlowerBucket, kFlowers };

void DrawFlowerBucket(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    for (int i = 0; i < it.count; ++i) {
        // Flowers stand 16 apart about the middle, with heads alternating between -96 and -82.
        // Five flowers have x from -32 to 32.
        const double x = (i - (it.count - 1) / 2.0) * 16, top = -96 + (i % 2) * 14;
        // Multiplying by 0.4 draws the stems together at the foot: a flower at 32 starts from
        // 12.8. They begin at -40, below the bucket's rim at -46, so the bucket drawn afterwards
        // hides their ends.
        c.Line("M" + Num(x * 0.4) + " -40L" + Num(x) + " " + Num(top), Info(Hue::Green).face, 4);
        c.Shape(Circle(x, top, 11), p[kFlowers]);
        c.Fill(Circle(x, top, 4), Hue::Gold);
    }
    c.Shape(Polygon({{-30, -46}, {30, -46}, {24, 0}, {-24, 0}}), p[kFlowerBucket]);
}

void DrawScales(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(Rect(-30, -40, 60, 40, 6), p[0]);
    c.Shape(Circle(0, -22, 13), Hue::White);
    c.Line("M0 -22L7 -30", 2.5);
    c.Shape(Rect(-6, -52, 12, 14, 2), p[0]);
    c.Shape(PathBuilder()
                .Move(-40, -60)
                .Line(40, -60)
                .Quad(34, -48, 0, -48)
                .Quad(-34, -48, -40, -60)
                .Close()
                .Done(),
            Hue::Silver);
    // The fruit's lowest point is at -59, level with the pan's rim at -60, so it appears to rest
    // there.
    if (p[1].shown) c.Shape(Circle(10, -70, 11), p[1]);
}

void DrawBunting(const Item& it, Canvas& c) {
    static const Hue kFlags[] = {Hue::Coral, Hue::Gold,  Hue::Blue,
                                 Hue::Green, Hue::Grape, Hue::Orange};
    c.Line("M-120 0Q0 30 120 0", 2.5);
    for (int i = 0; i < it.count; ++i) {
        // Runs from -97 to about 98 whatever the count, which keeps the flags clear of the
        // string's ends at -120 and 120. The max avoids dividing by zero for a single flag.
        const double x = -105 + 210.0 * i / std::max(1, it.count - 1) * 0.93 + 8,
                     y = 15 * (1 - std::pow(x / 120, 2));
        c.Shape(Polygon({{x - 11, y}, {x + 11, y}, {x, y + 28}}), kFlags[(i + it.variant) % 6]);
    }
}

// Hangs from the top of its cord at -56. The lower cap is drawn after the paper and overlaps it,
// while the upper cap is tucked behind.
void DrawLantern(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Line("M0 -40V-56", 2.5);
    c.Shape(Rect(-10, -44, 20, 8, 3), Hue::Ink);
    c.Shape(Ellipse(0, -14, 24, 24), p[0]);
    c.Line("M-12 -34Q-20 -14 -12 6M12 -34Q20 -14 12 6", Info(p[0].hue).shade, 2.5);
    c.Shape(Rect(-10, 8, 20, 8, 3), Hue::Ink);
    if (p[1].shown) c.Line("M0 16V34", Info(Hue::Gold).face, 4);
}

enum SignPart { kSign, kSignMark };

void DrawSign(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Line("M0 0V-30", Info(Hue::Wood).face, 5);
    c.Shape(Rect(-30, -66, 60, 40, 5), p[kSign]);
    // Marks fill from the left at -14, 0 and 14, so only a count of 3 is centred on the board.
    for (int i = 0; i < it.count; ++i)
        c.Fill(Circle(-14 + i * 14.0, -46, 5), Info(p[kSignMark].hue).face);
}

}  // namespace

void AddMarket(std::vector<KindInfo>& kinds) {
    // One list for both kinds keeps part names and order equal, which their being siblings
    // requires and which lets both draw functions use CratePart.
    const std::vector<PartInfo> crate = {{"crate", {Hue::Wood, Hue::Tan, Hue::Brown}},
                                         {"produce", kProduce}};
    kinds.push_back({.name = "crate",
                     .box = {-56, -80, 56, 2},
                     .parts = crate,
                     .minCount = 1,
                     .maxCount = 2,
                     .siblings = {"basket"},
                     .draw = DrawCrate});
    kinds.push_back({.name = "basket",
                     .box = {-46, -78, 46, 2},
                     .parts = crate,
                     .minCount = 2,
                     .maxCount = 4,
                     .siblings = {"crate"},
                     .draw = DrawBasket});
    kinds.push_back({.name = "melon",
                     .box = {-48, -62, 48, 2},
                     .parts = {{"rind", {Hue::Green, Hue::Leaf, Hue::Gold}},
                               {"flesh", {Hue::Coral, Hue::Orange, Hue::Lemon}}},
                     .variants = 2,
                     .draw = DrawMelon});
    kinds.push_back({.name = "bananas",
                     .box = {-42, -76, 54, 10},
                     .parts = {{"bananas", {Hue::Gold, Hue::Lemon}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .mirrorShows = true,
                     .draw = DrawBananas});
    // The upper count is tied to the eight positions in DrawGrapes.
    kinds.push_back({.name = "grapes",
                     .box = {-34, -98, 34, 2},
                     .parts = {{"grapes", {Hue::Grape, Hue::Leaf, Hue::Berry}}},
                     .minCount = 5,
                     .maxCount = 8,
                     .mirrorShows = true,
                     .draw = DrawGrapes});
    kinds.push_back(
        {.name = "flower bucket",
         .box = {-46, -110, 46, 2},
         .parts = {{"bucket", {Hue::Silver, Hue::Blue, Hue::Teal, Hue::Coral}, false, true},
                   {"flowers", {Hue::Coral, Hue::Pink, Hue::White, Hue::Gold, Hue::Grape}}},
         .minCount = 2,
         .maxCount = 5,
         .draw = DrawFlowerBucket});
    kinds.push_back({.name = "scales",
                     .box = {-42, -82, 42, 2},
                     .parts = {{"scales", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold}},
                               {"fruit", kProduce, true}},
                     .draw = DrawScales});
    kinds.push_back({.name = "bunting",
                     .box = {-122, -4, 122, 50},
                     .parts = {{"string", {Hue::Ink}}},
                     .minCount = 5,
                     .maxCount = 8,
                     .variants = 3,
                     .draw = DrawBunting});
    kinds.push_back({.name = "lantern",
                     .box = {-26, -58, 26, 36},
                     .parts = {{"paper", {Hue::Coral, Hue::Gold, Hue::Orange, Hue::Pink, Hue::Sky}},
                               {"tassel", {Hue::Gold}, true}},
                     .draw = DrawLantern});
    kinds.push_back({.name = "sign",
                     .box = {-32, -68, 32, 2},
                     .parts = {{"board", {Hue::White, Hue::Cream, Hue::Ink}},
                               {"marks", {Hue::Coral, Hue::Green, Hue::Blue}}},
                     .minCount = 1,
                     .maxCount = 3,
                     .draw = DrawSign});
}

}  // namespace scenemaker
