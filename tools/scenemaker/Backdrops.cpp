// The backdrops of the indoor themes (the kitchen, the toy shelf, the bedroom and the
// bathroom): walls, windows, shelves and floors, drawn across the whole picture without
// outlines so that the objects stand out in front of them. The outdoor themes stand on
// the park's ground (Seasons.cpp).
#include <tuple>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

namespace {

Rgb Face(Hue h) {
    return Info(h).face;
}
constexpr Rgb kWhite{255, 255, 255};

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
    const int edge = KitchenTableEdge(item.variant);
    c.Fill(Rect(0, 0, kWidth, edge), wall.face);
    std::string tiles;
    for (int y = 40; y < edge; y += 40) tiles += "M0 " + std::to_string(y) + "H1080";
    for (int x = 40; x < kWidth; x += 40)
        tiles += "M" + std::to_string(x) + " 0V" + std::to_string(edge);
    c.Line(tiles, Mix(wall.face, wall.shade, 0.45), 2);
    const bool left = item.variant % 2 == 0;
    Window(c, left ? 80 : 760, 70, 240, 200, item.parts[2].hue);
    const double x0 = left ? 420 : 30, x1 = left ? 1050 : 660;
    c.Shape(Rect(x0, 200, x1 - x0, 14, 3), Hue::Wood);
    for (double x : {x0 + 40, x1 - 52})
        c.Shape(Polygon({{x, 214}, {x + 12, 214}, {x + 12, 250}}), Hue::Wood);
    // A checked cloth over the table.
    const HueInfo& cloth = Info(item.parts[1].hue);
    c.Fill(Rect(0, edge - 8, kWidth, 8), kInk, 0.15);
    c.Fill(Rect(0, edge, kWidth, kHeight - edge), Mix(cloth.face, kWhite, 0.75));
    std::string bands;
    for (int x = 0; x < kWidth; x += 90) bands += Rect(x, edge, 45, kHeight - edge).d;
    for (int y = edge; y < kHeight; y += 70) bands += Rect(0, y, kWidth, 35).d;
    c.Fill(Raw(bands, {0, double(edge), kWidth, kHeight}), Mix(cloth.face, kWhite, 0.45), 0.55);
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
    kinds.push_back(
        {.name = "kitchen-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"wall", {Hue::Cream, Hue::Mint, Hue::Sky, Hue::Peach, Hue::Lemon}},
                   {"cloth", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold, Hue::Grape}},
                   {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green}}},
         .variants = 6,
         .draw = DrawKitchen});
    kinds.push_back({.name = "shelf-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"wall", {Hue::Sky, Hue::Mint, Hue::Lilac, Hue::Peach, Hue::Lemon}},
                               {"wood", {Hue::Wood, Hue::Tan, Hue::White}}},
                     .draw = DrawToyShelf});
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
