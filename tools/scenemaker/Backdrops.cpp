// The backdrops of the indoor themes (the kitchen, the toy shelf, the bedroom and the
// bathroom): walls, windows, shelves and floors, drawn across the whole picture without
// outlines so that the objects stand out in front of them. The outdoor themes stand on
// the park's ground (Seasons.cpp).
#include <algorithm>
#include <string>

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
    // The frame is 10 units wider than the pane on each side, and the sky, cloud and bars are
    // painted over it in turn. The ink line round the pane follows them, so that it stays whole
    // where the bars meet the edge.
    c.Shape(Rect(x - 10, y - 10, w + 20, h + 20, 6), Hue::White);
    c.Gradient(Rect(x, y, w, h), Face(Hue::Sky), Mix(Face(Hue::Sky), kWhite, 0.7));
    c.Fill(Ellipse(x + w * 0.3, y + h * 0.3, 34, 12), kWhite);
    c.Line("M" + Num(x + w / 2) + " " + Num(y) + "V" + Num(y + h) + "M" + Num(x) + " " +
               Num(y + h / 2) + "H" + Num(x + w),
           Rgb{255, 255, 255}, 8);
    c.Line(Rect(x, y, w, h).d, kInk, 2.6);
    // The two curtains are one shape mirrored by `dir`. The left one hangs from x - 24 to x + 30
    // at the top, is drawn in at half height by the curve's control point, and widens again to x +
    // 16 at the hem, 10 below the pane.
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
    // The rod comes last because it must cover the curtains' upper edge: it spans y - 26 to y -
    // 16, and they begin at y - 18.
    c.Shape(Rect(x - 30, y - 26, w + 60, 10, 5), Hue::Wood);
}

// The kitchen: a tiled wall with a window and a shelf, and the table in front.
void DrawKitchen(const Item& item, Canvas& c) {
    // Parts are read by position, in the order AddBackdrops lists them for the kitchen: 0 the
    // wall, 1 the cloth, 2 the curtains.
    const HueInfo& wall = Info(item.parts[0].hue);
    const int edge = KitchenTableEdge(item.variant);
    c.Fill(Rect(0, 0, kWidth, edge), wall.face);
    // The joints are gathered into one path and stroked once, instead of one element a line.
    std::string tiles;
    for (int y = 40; y < edge; y += 40) tiles += "M0 " + std::to_string(y) + "H1080";
    for (int x = 40; x < kWidth; x += 40)
        tiles += "M" + std::to_string(x) + " 0V" + std::to_string(edge);
    c.Line(tiles, Mix(wall.face, wall.shade, 0.45), 2);
    // An even variant puts the window at the left and the shelf at the right, an odd one the other
    // way round. The numbers keep them apart: at the left the curtain rod ends at 80 + 240 + 30 =
    // 350 and the shelf starts at 420; at the right the shelf ends at 660 and the rod starts at
    // 730.
    const bool left = item.variant % 2 == 0;
    Window(c, left ? 80 : 760, 70, 240, 200, item.parts[2].hue);
    const double x0 = left ? 420 : 30, x1 = left ? 1050 : 660;
    c.Shape(Rect(x0, 200, x1 - x0, 14, 3), Hue::Wood);
    // Brackets 12 wide hang from the shelf's underside (200 + 14). The right one starts at x1 -
    // 52, so both stand 40 in from their end of the shelf.
    for (double x : {x0 + 40, x1 - 52})
        c.Shape(Polygon({{x, 214}, {x + 12, 214}, {x + 12, 250}}), Hue::Wood);
    // A checked cloth over the table.
    const HueInfo& cloth = Info(item.parts[1].hue);
    c.Fill(Rect(0, edge - 8, kWidth, 8), kInk, 0.15);
    c.Fill(Rect(0, edge, kWidth, kHeight - edge), Mix(cloth.face, kWhite, 0.75));
    // Upright and level bands share one path and so one fill; filled apart, the 0.55 opacity would
    // be laid on twice where they cross.
    std::string bands;
    for (int x = 0; x < kWidth; x += 90) bands += Rect(x, edge, 45, kHeight - edge).d;
    for (int y = edge; y < kHeight; y += 70) bands += Rect(0, y, kWidth, 35).d;
    // Raw's box holds two corners, where Rect takes a width and a height. It has to cover the
    // bands, since the canvas uses a shape's box to leave out what lies outside its region.
    c.Fill(Raw(bands, {0, double(edge), kWidth, kHeight}), Mix(cloth.face, kWhite, 0.45), 0.55);
}

// A room seen in depth: the wall down to the floor's line (RoomFloor(), one of three
// heights), papered or tiled, with a skirting board and a window on one side; the floor
// of planks or tiles running to the front, a rug on it in the playroom and the bedroom.
enum class Wall { Stripes, Diamonds, Tiles };
enum class Floor { Planks, Tiles };
// Indices into `item.parts` for DepthRoom. They must match the order of the parts that
// AddBackdrops gives the playroom, bedroom and bathroom; the kitchen has an order of its own.
enum RoomPart { kWall, kFloor, kCurtains, kRug };

// Paints from back to front: paper and print, window, floor, rug, then the skirting board over the
// seam of wall and floor. The wall's hue is mixed with white for paper and print, and the floor
// line from RoomFloor() sets where the floor's rows, the rug and the skirting go.
void DepthRoom(const Item& item, Canvas& c, Wall wallStyle, Floor floorStyle, bool rug) {
    const HueInfo& wall = Info(item.parts[kWall].hue);
    const double floorY = RoomFloor(item.variant);
    const Rgb paper = Mix(wall.face, kWhite, 0.35);
    c.Fill(Rect(0, 0, kWidth, floorY), paper);
    const Rgb print = Mix(wall.face, kWhite, 0.12);
    std::string d;
    switch (wallStyle) {
        case Wall::Stripes:
            for (int x = 0; x < kWidth; x += 64) d += Rect(x, 0, 26, floorY).d;
            c.Fill(Raw(d, {0, 0, kWidth, floorY}), print, 0.55);
            d.clear();
            // A stripe covers 0 to 26 of each 64, so 45 is the middle of the bare paper between
            // two stripes, and the dots run down it.
            for (int x = 45; x < kWidth; x += 64)
                for (int y = 24; y < floorY; y += 48) d += Circle(x, y, 3.5).d;
            c.Fill(Raw(d, {0, 0, kWidth, floorY}), wall.shade, 0.35);
            break;
        case Wall::Diamonds:
            // Odd rows shift by 40, half the step of 80, so the diamonds stagger. The loop runs 40
            // past the right edge so that a diamond centred just beyond it still shows its left
            // half.
            for (int y = 0; y < floorY; y += 56)
                for (int x = (y / 56 % 2) * 40; x < kWidth + 40; x += 80)
                    d += Polygon({{x - 9.0, y + 28.0},
                                  {x + 0.0, y + 16.0},
                                  {x + 9.0, y + 28.0},
                                  {x + 0.0, y + 40.0}})
                             .d;
            c.Fill(Raw(d, {0, 0, kWidth, floorY}), wall.face, 0.6);
            break;
        case Wall::Tiles:
            for (int y = 40; y < floorY; y += 48) d += "M0 " + std::to_string(y) + "H1080";
            for (int x = 24; x < kWidth; x += 48)
                d += "M" + std::to_string(x) + " 0V" + Num(floorY);
            c.Line(d, Mix(wall.face, wall.shade, 0.35), 2);
            // A band of darker tiles at hand height.
            c.Fill(Rect(0, floorY - 136, kWidth, 48), wall.face, 0.45);
            break;
    }
    Window(c, item.variant % 2 == 0 ? kRoomWindowLeft : kRoomWindowRight, 60, 200, 170,
           item.parts[kCurtains].hue);
    const HueInfo& floor = Info(item.parts[kFloor].hue);
    c.Fill(Rect(0, floorY, kWidth, kHeight - floorY), floor.face);
    // The string still holds the wall's print in two of the three styles' last path and the
    // third's joints; without clearing, it would be drawn again with the floor.
    d.clear();
    if (floorStyle == Floor::Planks) {
        // Planks wider towards the front, their joints staggered, a grain line or two.
        std::string joints, grain;
        int row = 0;
        // `y += h` runs before `h` grows, so each plank starts where the last one ended: from a
        // floor line of 500 the planks begin at 500, 524 and 551.84.
        for (double y = floorY, h = 24; y < kHeight; y += h, h *= 1.16, ++row) {
            d += "M0 " + Num(y) + "H1080";
            // Joints start at 40, 150 or 260 and repeat every 330, three times the shift, so the
            // stagger comes round every third row.
            for (double x = (row % 3) * 110.0 + 40; x < kWidth; x += 330)
                joints += "M" + Num(x) + " " + Num(y) + "V" + Num(std::min<double>(kHeight, y + h));
            // The remainders scatter the grain without a random number, so a variant is drawn
            // alike each time. In row 5, 485 % 400 = 85 starts the line at 145.
            grain += "M" + Num(60 + row * 97 % 400) + " " + Num(y + h * 0.5) + "h" +
                     Num(120 + row * 31 % 90);
        }
        c.Line(d, floor.shade, 3);
        c.Line(joints, floor.shade, 2.5);
        c.Line(grain, Mix(floor.face, floor.shade, 0.5), 2);
    } else {
        const Rgb light = Mix(floor.face, kWhite, 0.5);
        int row = 0;
        // Light tiles 60 wide every 120, shifted by 60 in odd rows, make a chequerboard over the
        // floor's own colour. Only the rows' height grows towards the front.
        for (double y = floorY, h = 30; y < kHeight; y += h, h *= 1.14, ++row)
            for (int x = (row % 2) * 60; x < kWidth; x += 120) d += Rect(x, y, 60, h).d;
        c.Fill(Raw(d, {0, floorY, kWidth, kHeight}), light, 0.7);
    }
    if (rug) {
        const HueInfo& r = Info(item.parts[kRug].hue);
        // The largest ellipse reaches from 0.32 to 0.92 of the floor's depth, so the rug stays on
        // the floor at whichever height the line lies.
        const double cy = floorY + (kHeight - floorY) * 0.62;
        c.Fill(Ellipse(kWidth / 2.0, cy, 420, (kHeight - floorY) * 0.3), Mix(r.face, kWhite, 0.45));
        c.Fill(Ellipse(kWidth / 2.0, cy, 380, (kHeight - floorY) * 0.24), Mix(r.face, kWhite, 0.7));
        c.Fill(Ellipse(kWidth / 2.0, cy, 330, (kHeight - floorY) * 0.18), Mix(r.face, kWhite, 0.5));
    }
    // The shadow runs from 4 above the floor line to 6 below it. The skirting, drawn next, hides
    // the upper part and leaves 6 on the floor; its ends lie 6 outside the picture, so no outline
    // shows there.
    c.Fill(Rect(0, floorY - 4, kWidth, 10), kInk, 0.12);
    c.Shape(Rect(-6, floorY - 18, kWidth + 12, 18, 2), Hue::White);
}

void DrawPlayroom(const Item& item, Canvas& c) {
    DepthRoom(item, c, Wall::Stripes, Floor::Planks, true);
}

void DrawBedroom(const Item& item, Canvas& c) {
    DepthRoom(item, c, Wall::Diamonds, Floor::Planks, true);
}

void DrawBathroom(const Item& item, Canvas& c) {
    DepthRoom(item, c, Wall::Tiles, Floor::Tiles, false);
}

}  // namespace

// Appends the four indoor backdrops, each filling the whole picture. The drawing functions find
// parts by position, so reordering a list here would swap colours between, say, floor and curtains
// without an error.
void AddBackdrops(std::vector<KindInfo>& kinds) {
    kinds.push_back(
        {.name = "kitchen-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"wall", {Hue::Cream, Hue::Mint, Hue::Sky, Hue::Peach, Hue::Lemon}},
                   {"cloth", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Gold, Hue::Grape}},
                   {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green}}},
         .variants = 6,
         .draw = DrawKitchen});
    kinds.push_back({.name = "playroom-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"wall", {Hue::Sky, Hue::Mint, Hue::Lilac, Hue::Peach, Hue::Lemon}},
                               {"floor", {Hue::Wood, Hue::Tan}},
                               {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green}},
                               {"rug", {Hue::Coral, Hue::Blue, Hue::Teal, Hue::Grape, Hue::Gold}}},
                     .variants = 6,
                     .draw = DrawPlayroom});
    kinds.push_back(
        {.name = "bedroom-backdrop",
         .box = {0, 0, kWidth, kHeight},
         .parts = {{"wall", {Hue::Lilac, Hue::Mint, Hue::Sky, Hue::Peach, Hue::Lemon}},
                   {"floor", {Hue::Wood, Hue::Tan}},
                   {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Green, Hue::Grape}},
                   {"rug", {Hue::Blue, Hue::Coral, Hue::Teal, Hue::Grape}}},
         .variants = 6,
         .draw = DrawBedroom});
    kinds.push_back({.name = "bathroom-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"wall", {Hue::Sky, Hue::Mint, Hue::White, Hue::Lilac}},
                               {"floor", {Hue::Silver, Hue::Tan, Hue::Sky}},
                               {"curtains", {Hue::Coral, Hue::Blue, Hue::Gold, Hue::Teal}},
                               {"rug", {Hue::Blue}}},
                     .variants = 6,
                     .draw = DrawBathroom});
}

}  // namespace scenemaker
