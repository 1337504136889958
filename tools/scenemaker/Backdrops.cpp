// The backdrops of the themes: skies, walls, ground and water, drawn across the whole
// picture without outlines so that the objects stand out in front of them.
#include <tuple>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

Rgb Face(Hue h) {
    return Info(h).face;
}
constexpr Rgb kWhite{255, 255, 255};

// Parts of the street: the sky, the far hills, the pavement, the road.
void DrawStreet(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 520), Mix(sky, kWhite, 0.25), Mix(sky, kWhite, 0.75));
    const Rgb hills = Mix(Face(item.parts[1].hue), kWhite, 0.45);
    PathBuilder far;
    far.Move(0, 470);
    for (int i = 0; i < 6; ++i) {
        const double x = i * 216.0;
        far.Quad(x + 108, 380 + (i % 2) * 40 - item.variant * 10, x + 216, 470);
    }
    c.Fill(far.Line(kWidth, 520).Line(0, 520).Close().Done(), hills);
    const Rgb stone = Face(item.parts[2].hue);
    c.Fill(Rect(0, 515, kWidth, 75), stone);
    for (int x = 0; x < kWidth; x += 90) c.Fill(Rect(x, 515, 2, 75), Info(item.parts[2].hue).shade);
    c.Fill(Rect(0, 586, kWidth, 10), Info(item.parts[2].hue).shade);
    c.Fill(Rect(0, 596, kWidth, kHeight - 596), Face(Hue::Slate));
    for (int x = 30; x < kWidth; x += 150)
        c.Fill(Rect(x, 676, 80, 8, 4), Mix(Face(Hue::Slate), kWhite, 0.6));
}

// Parts of the sea: the water, the sand.
void DrawSea(const Item& item, Canvas& c) {
    const Rgb water = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, kHeight), Mix(water, kWhite, 0.45),
               Mix(water, Face(Hue::Navy), 0.25));
    for (int i = 0; i < 5; ++i) {
        const double x = 80 + i * 230 + item.variant * 30;
        c.Fill(Polygon({{x, 0}, {x + 70, 0}, {x - 60, 560}, {x - 150, 560}}), kWhite, 0.08);
    }
    const Rgb sand = Face(item.parts[1].hue);
    c.Fill(Land(610, {{200, 560, 420, 600}, {700, 650, 900, 590}, {1000, 565, kWidth, 585}}),
           Mix(sand, Face(Hue::Tan), 0.6));
    c.Fill(Land(660, {{300, 620, 560, 650}, {820, 680, kWidth, 640}}), sand);
    for (int i = 0; i < 14; ++i)
        c.Fill(Ellipse(40 + i * 77 + (i % 3) * 11, 700 + (i * 37) % 50, 6, 3),
               Info(item.parts[1].hue).shade);
}

// A window onto the sky, with curtains, its top left corner at (x, y).
void Window(Canvas& c, double x, double y, double w, double h, Hue curtains) {
    c.Shape(Rect(x - 10, y - 10, w + 20, h + 20, 6), Hue::White);
    c.Gradient(Rect(x, y, w, h), Face(Hue::Sky), Mix(Face(Hue::Sky), kWhite, 0.7));
    c.Fill(Ellipse(x + w * 0.3, y + h * 0.3, 34, 12), kWhite);
    c.Line("M" + Num(x + w / 2) + " " + Num(y) + "V" + Num(y + h) + "M" + Num(x) + " " +
               Num(y + h / 2) + "H" + Num(x + w),
           Rgb{255, 255, 255}, 8);
    c.Line(Rect(x, y, w, h).d, kInk, 2.6);
    for (double side : {0.0, 1.0}) {
        const double cx = side == 0 ? x - 14 : x + w + 14, dir = side == 0 ? 1 : -1;
        c.Shape(PathBuilder()
                    .Move(cx - dir * 10, y - 18)
                    .Line(cx + dir * 44, y - 18)
                    .Quad(cx + dir * 10, y + h * 0.5, cx + dir * 30, y + h + 10)
                    .Line(cx - dir * 10, y + h + 10)
                    .Close()
                    .Done(),
                curtains);
    }
    c.Shape(Rect(x - 30, y - 26, w + 60, 10, 5), Hue::Wood);
}

// The kitchen: a tiled wall with a window and a shelf, and the table in front.
void DrawKitchen(const Item& item, Canvas& c) {
    const HueInfo& wall = Info(item.parts[0].hue);
    c.Fill(Rect(0, 0, kWidth, 480), wall.face);
    std::string tiles;
    for (int y = 40; y < 480; y += 40) tiles += "M0 " + std::to_string(y) + "H1080";
    for (int x = 40; x < kWidth; x += 40) tiles += "M" + std::to_string(x) + " 0V480";
    c.Line(tiles, Mix(wall.face, wall.shade, 0.45), 2);
    const bool left = item.variant == 0;
    Window(c, left ? 80 : 760, 70, 240, 200, item.parts[2].hue);
    const double x0 = left ? 420 : 30, x1 = left ? 1050 : 660;
    c.Shape(Rect(x0, 200, x1 - x0, 14, 3), Hue::Wood);
    for (double x : {x0 + 40, x1 - 52})
        c.Shape(Polygon({{x, 214}, {x + 12, 214}, {x + 12, 250}}), Hue::Wood);
    // A checked cloth over the table.
    const HueInfo& cloth = Info(item.parts[1].hue);
    c.Fill(Rect(0, 472, kWidth, 8), kInk, 0.15);
    c.Fill(Rect(0, 480, kWidth, kHeight - 480), Mix(cloth.face, kWhite, 0.75));
    std::string bands;
    for (int x = 0; x < kWidth; x += 90) bands += Rect(x, 480, 45, kHeight - 480).d;
    for (int y = 480; y < kHeight; y += 70) bands += Rect(0, y, kWidth, 35).d;
    c.Fill(Raw(bands, {0, 480, kWidth, kHeight}), Mix(cloth.face, kWhite, 0.45), 0.55);
}

// Three shelves across a papered wall.
void DrawToyShelf(const Item& item, Canvas& c) {
    const HueInfo& wall = Info(item.parts[0].hue);
    c.Fill(Rect(0, 0, kWidth, kHeight), Mix(wall.face, kWhite, 0.35));
    std::string stripes;
    for (int x = 0; x < kWidth; x += 60) stripes += Rect(x, 0, 24, kHeight).d;
    c.Fill(Raw(stripes, {0, 0, kWidth, kHeight}), Mix(wall.face, kWhite, 0.15), 0.6);
    const Hue wood = item.parts[1].hue;
    for (double y : {235.0, 470.0, 705.0}) {
        c.Fill(Rect(0, y, kWidth, 10), kInk, 0.12);
        c.Shape(Rect(-10, y, kWidth + 20, 20, 3), wood);
    }
}

// The garden: sky, a picket fence, the lawn with a flower bed.
void DrawGarden(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 440), Mix(sky, kWhite, 0.3), Mix(sky, kWhite, 0.8));
    const Hue fence = item.parts[2].hue;
    c.Fill(Rect(0, 372, kWidth, 14), Info(fence).shade);
    for (int x = 8; x < kWidth; x += 44) {
        c.FlatShape(Polygon({{double(x), 452},
                             {double(x), 336},
                             {x + 14.0, 320},
                             {x + 28.0, 336},
                             {x + 28.0, 452}}),
                    fence);
    }
    c.FlatShape(Rect(-4, 352, kWidth + 8, 14), fence);
    c.FlatShape(Rect(-4, 410, kWidth + 8, 14), fence);
    const Rgb grass = Face(item.parts[1].hue);
    c.Fill(Rect(0, 440, kWidth, kHeight - 440), grass);
    PathBuilder bed;
    bed.Move(0, 560)
        .Quad(300, 520, 560, 560)
        .Quad(820, 600, kWidth, 555)
        .Line(kWidth, 640)
        .Quad(800, 680, 540, 640)
        .Quad(280, 600, 0, 650)
        .Close();
    c.Fill(bed.Done(), Mix(Face(Hue::Brown), grass, 0.25));
    for (int i = 0; i < 40; ++i) {
        const double x = (i * 137) % kWidth, y = 460 + (i * 53) % 300;
        c.Line("M" + Num(x) + " " + Num(y) + "l-4 -10M" + Num(x + 5) + " " + Num(y) + "l3 -9",
               Info(item.parts[1].hue).shade, 2.5);
    }
}

// The beach: sky, the sea with a line of surf, the sand.
void DrawBeach(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 320), Mix(sky, kWhite, 0.25), Mix(sky, kWhite, 0.8));
    const Rgb sea = Face(item.parts[1].hue);
    c.Gradient(Rect(0, 300, kWidth, 160), Mix(sea, kWhite, 0.2), Mix(sea, kWhite, 0.5));
    std::string waves;
    for (int x = 20; x < kWidth; x += 120)
        waves += "M" + std::to_string(x) + " " + std::to_string(340 + (x / 120 % 3) * 30) +
                 "q15 -8 30 0";
    c.Line(waves, kWhite, 3);
    const Rgb sand = Face(item.parts[2].hue);
    c.Fill(Land(440, {{270, 415, 540, 440}, {810, 465, kWidth, 430}}), kWhite);
    c.Fill(Land(452, {{270, 427, 540, 452}, {810, 477, kWidth, 442}}), sand);
    for (int i = 0; i < 30; ++i)
        c.Fill(Circle((i * 191) % kWidth, 480 + (i * 67) % 280, 2.5),
               Info(item.parts[2].hue).shade);
}

// The farm: sky, green hills, a rail fence across the meadow.
void DrawFarm(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 460), Mix(sky, kWhite, 0.3), Mix(sky, kWhite, 0.8));
    const Rgb grass = Face(item.parts[1].hue);
    c.Fill(Land(380, {{260, 300, 560, 370}, {820, 420, kWidth, 340}}, 460),
           Mix(grass, kWhite, 0.45));
    c.Fill(Rect(0, 430, kWidth, kHeight - 430), grass);
    c.Fill(Land(560, {{400, 520, 700, 560}, {900, 590, kWidth, 550}}), Mix(grass, kWhite, 0.12));
    const Hue rail = item.parts[2].hue;
    for (int x = 20; x < kWidth; x += 110) c.FlatShape(Rect(x, 452, 14, 58, 3), rail);
    c.FlatShape(Rect(-4, 462, kWidth + 8, 10, 3), rail);
    c.FlatShape(Rect(-4, 486, kWidth + 8, 10, 3), rail);
}

// The market square: houses behind, cobbles, and three stalls under striped awnings.
void DrawMarket(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 300), Mix(sky, kWhite, 0.3), Mix(sky, kWhite, 0.75));
    static const Hue kFronts[] = {Hue::Peach, Hue::Cream, Hue::Lilac,
                                  Hue::Mint,  Hue::Sand,  Hue::Sky};
    for (int i = 0; i < 7; ++i) {
        const double x = i * 160 - 20, top = 90 + (i * 37 + item.variant * 20) % 60;
        c.Fill(Rect(x, top, 164, 420), Mix(Face(kFronts[(i + item.variant) % 6]), kWhite, 0.3));
        for (int w = 0; w < 2; ++w)
            c.Fill(Rect(x + 34 + w * 64, top + 30, 30, 40, 4), Mix(Face(Hue::Sky), kWhite, 0.3));
    }
    c.Fill(Rect(0, 500, kWidth, kHeight - 500), Mix(Face(item.parts[2].hue), kWhite, 0.35));
    std::string cobbles;
    for (int y = 520; y < kHeight; y += 36)
        for (int x = (y / 36 % 2) * 30; x < kWidth; x += 60)
            cobbles += Rect(x + 4, y + 4, 52, 28, 10).d;
    c.Fill(Raw(cobbles, {0, 520, kWidth, kHeight}), Face(item.parts[2].hue), 0.35);
    const Hue awning = item.parts[1].hue;
    for (int s = 0; s < 3; ++s) {
        const double x0 = 20 + s * 350, x1 = x0 + 340;
        c.Shape(Rect(x0 + 12, 250, 10, 250), Hue::Wood);
        c.Shape(Rect(x1 - 22, 250, 10, 250), Hue::Wood);
        c.Shape(Rect(x0, 460, x1 - x0, 18, 3), Hue::Wood);
        c.Shape(Rect(x0 + 8, 478, x1 - x0 - 16, 110, 3), Hue::Tan);
        c.Line(
            "M" + Num(x0 + 8) + " 514H" + Num(x1 - 8) + "M" + Num(x0 + 8) + " 551H" + Num(x1 - 8),
            Info(Hue::Tan).shade, 3);
        for (int k = 0; k < 8; ++k) {
            const double ax = x0 - 10 + k * 45;
            c.FlatShape(PathBuilder()
                            .Move(ax, 210)
                            .Line(ax + 45, 210)
                            .Line(ax + 45, 262)
                            .Quad(ax + 22.5, 284, ax, 262)
                            .Close()
                            .Done(),
                        k % 2 ? Hue::White : awning);
        }
    }
}

// The night: a deep sky with small stars, dark hills, the street under lamplight.
void DrawNight(const Item& item, Canvas& c) {
    const Rgb sky = Face(item.parts[0].hue);
    c.Gradient(Rect(0, 0, kWidth, 560), Mix(sky, Face(Hue::Ink), 0.35),
               Mix(sky, Face(Hue::Grape), 0.3));
    std::string dots;
    for (int i = 0; i < 70; ++i)
        dots +=
            Circle((i * 163 + item.variant * 41) % kWidth, (i * 71) % 420 + 8, 1.6 + (i % 3) * 0.7)
                .d;
    c.Fill(Raw(dots, {0, 0, kWidth, 430}), kWhite, 0.8);
    c.Fill(Land(470, {{300, 400, 600, 460}, {850, 500, kWidth, 430}}, 560),
           Mix(Face(Hue::Navy), Face(Hue::Ink), 0.3));
    c.Fill(Rect(0, 555, kWidth, 60), Face(Hue::Slate));
    c.Fill(Rect(0, 612, kWidth, 8), Info(Hue::Slate).shade);
    c.Fill(Rect(0, 620, kWidth, kHeight - 620), Mix(Face(item.parts[1].hue), Face(Hue::Ink), 0.35));
}

// A room: a papered or tiled wall, a window, a shelf, a wooden floor.
void Room(const Item& item, Canvas& c, bool tiled, double windowX, double shelfX) {
    const HueInfo& wall = Info(item.parts[0].hue);
    c.Fill(Rect(0, 0, kWidth, 600), Mix(wall.face, kWhite, 0.3));
    if (tiled) {
        std::string tiles;
        for (int y = 30; y < 600; y += 50) tiles += "M0 " + std::to_string(y) + "H1080";
        for (int x = 25; x < kWidth; x += 50) tiles += "M" + std::to_string(x) + " 0V600";
        c.Line(tiles, Mix(wall.face, wall.shade, 0.3), 2);
    } else {
        std::string dots;
        for (int y = 30; y < 600; y += 60)
            for (int x = (y / 60 % 2) * 40; x < kWidth; x += 80) dots += Circle(x, y, 5).d;
        c.Fill(Raw(dots, {0, 0, kWidth, 600}), wall.face, 0.5);
    }
    Window(c, windowX, 70, 200, 170, item.parts[2].hue);
    // A long shelf on one side, a short one under the window.
    for (auto [x, y, w] :
         {std::tuple{shelfX, 300.0, 300.0}, std::tuple{windowX - 20, 420.0, 240.0}}) {
        c.Shape(Rect(x, y, w, 14, 3), Hue::Wood);
        for (double bx : {x + 30, x + w - 42})
            c.Shape(Polygon({{bx, y + 14}, {bx + 12, y + 14}, {bx + 12, y + 46}}), Hue::Wood);
    }
    const HueInfo& floor = Info(item.parts[1].hue);
    c.Fill(Rect(0, 600, kWidth, kHeight - 600), floor.face);
    for (int y = 640; y < kHeight; y += 40) c.Fill(Rect(0, y, kWidth, 3), floor.shade);
    c.Shape(Rect(-6, 590, kWidth + 12, 16, 2), Hue::White);
}

void DrawBedroom(const Item& item, Canvas& c) {
    const bool windowLeft = item.variant == 0;
    Room(item, c, false, windowLeft ? 90 : 790, windowLeft ? 720 : 60);
}

void DrawBathroom(const Item& item, Canvas& c) {
    const bool windowLeft = item.variant == 0;
    Room(item, c, true, windowLeft ? 90 : 790, windowLeft ? 720 : 60);
}

}  // namespace

void AddBackdrops(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "street-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Lilac, Hue::Peach}},
                               {"hills", {Hue::Leaf, Hue::Mint, Hue::Green}},
                               {"pavement", {Hue::Silver, Hue::Sand, Hue::Tan}}},
                     .variants = 3,
                     .draw = DrawStreet});
    kinds.push_back(
        {.name = "sea-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"water", {Hue::Teal, Hue::Sky, Hue::Blue}}, {"sand", {Hue::Sand, Hue::Tan}}},
         .variants = 3,
         .draw = DrawSea});
    kinds.push_back(
        {.name = "kitchen-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"wall", {Hue::Cream, Hue::Mint, Hue::Sky, Hue::Peach, Hue::Lemon}},
                   {"cloth", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold, Hue::Grape}},
                   {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green}}},
         .variants = 2,
         .draw = DrawKitchen});
    kinds.push_back({.name = "shelf-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"wall", {Hue::Sky, Hue::Mint, Hue::Lilac, Hue::Peach, Hue::Lemon}},
                               {"wood", {Hue::Wood, Hue::Tan, Hue::White}}},
                     .draw = DrawToyShelf});
    kinds.push_back({.name = "garden-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Peach, Hue::Lilac}},
                               {"grass", {Hue::Leaf, Hue::Green}},
                               {"fence", {Hue::White, Hue::Wood, Hue::Cream}}},
                     .draw = DrawGarden});
    kinds.push_back({.name = "beach-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Peach, Hue::Lilac}},
                               {"sea", {Hue::Teal, Hue::Blue, Hue::Sky}},
                               {"sand", {Hue::Sand, Hue::Tan}}},
                     .draw = DrawBeach});
    kinds.push_back({.name = "farm-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Peach, Hue::Lilac}},
                               {"grass", {Hue::Leaf, Hue::Green}},
                               {"fence", {Hue::Wood, Hue::White}}},
                     .draw = DrawFarm});
    kinds.push_back({.name = "market-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Peach}},
                               {"awnings", {Hue::Coral, Hue::Green, Hue::Blue, Hue::Orange}},
                               {"cobbles", {Hue::Silver, Hue::Tan, Hue::Sand}}},
                     .variants = 3,
                     .draw = DrawMarket});
    kinds.push_back({.name = "night-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Navy, Hue::Grape, Hue::Blue}},
                               {"grass", {Hue::Green, Hue::Pine, Hue::Teal}}},
                     .variants = 3,
                     .draw = DrawNight});
    kinds.push_back(
        {.name = "bedroom-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"wall", {Hue::Lilac, Hue::Mint, Hue::Sky, Hue::Peach, Hue::Lemon}},
                   {"floor", {Hue::Wood, Hue::Tan}},
                   {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green, Hue::Grape}}},
         .variants = 2,
         .draw = DrawBedroom});
    kinds.push_back({.name = "bathroom-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"wall", {Hue::Sky, Hue::Mint, Hue::White, Hue::Lilac}},
                               {"floor", {Hue::Silver, Hue::Tan, Hue::Sky}},
                               {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Teal}}},
                     .variants = 2,
                     .draw = DrawBathroom});
}

}  // namespace scenemaker
