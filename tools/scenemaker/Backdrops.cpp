// The backdrops of the themes: skies, walls, ground and water, drawn across the whole
// picture without outlines so that the objects stand out in front of them.
#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(x + (y - x) * t + 0.5);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}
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
    PathBuilder back;
    back.Move(0, 610)
        .Quad(200, 560, 420, 600)
        .Quad(700, 650, 900, 590)
        .Quad(1000, 565, kWidth, 585)
        .Line(kWidth, kHeight)
        .Line(0, kHeight)
        .Close();
    c.Fill(back.Done(), Mix(sand, Face(Hue::Tan), 0.6));
    PathBuilder front;
    front.Move(0, 660)
        .Quad(300, 620, 560, 650)
        .Quad(820, 680, kWidth, 640)
        .Line(kWidth, kHeight)
        .Line(0, kHeight)
        .Close();
    c.Fill(front.Done(), sand);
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
}

}  // namespace scenemaker
