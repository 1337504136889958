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

}  // namespace

void AddBackdrops(std::vector<KindInfo>& kinds) {
    kinds.push_back({.name = "street-backdrop",
                     .box = {0, 0, kWidth, kHeight},
                     .parts = {{"sky", {Hue::Sky, Hue::Lilac, Hue::Peach}},
                               {"hills", {Hue::Leaf, Hue::Mint, Hue::Green}},
                               {"pavement", {Hue::Silver, Hue::Sand, Hue::Tan}}},
                     .variants = 3,
                     .draw = DrawStreet});
}

}  // namespace scenemaker
