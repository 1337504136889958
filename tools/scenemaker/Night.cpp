// The night sky over a town: the moon and stars, planets and shooting stars, a hot-air
// balloon, bats and owls.
#include <cmath>
#include <numbers>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

constexpr double kPi = std::numbers::pi;

void DrawMoon(const Item& it, Canvas& c) {
    const Part& p = it.parts[0];
    // Both moon kinds share this function, and the name alone picks the shape: renaming the "full
    // moon" kind would turn it into a crescent. Comparing with a string_view compares characters,
    // not addresses.
    if (it.kind->name == std::string_view("full moon")) {
        c.Shape(Circle(0, 0, 50), p);
        c.Fill(Circle(-16, -10, 9), Info(p.hue).shade, 0.6);
        c.Fill(Circle(14, 16, 12), Info(p.hue).shade, 0.6);
        c.Fill(Circle(18, -22, 6), Info(p.hue).shade, 0.6);
    } else {
        // The outer curve bulges left to x = -45.5 and the inner one, back between the same two
        // tips, only to -18.5, which leaves a crescent 27 wide in the middle.
        c.Shape(PathBuilder()
                    .Move(10, -50)
                    .Cubic(-64, -50, -64, 50, 10, 50)
                    .Cubic(-28, 36, -28, -36, 10, -50)
                    .Close()
                    .Done(),
                p);
    }
}

void DrawStar(const Item& it, Canvas& c) {
    c.Shape(Star(it.count, 30, 13), it.parts[0]);
}

// Positions in it.parts; they must match the order of the planet's parts in AddNight.
enum PlanetPart { kPlanet, kRing };

void DrawPlanet(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The ring comes in two pieces. This one is painted before the disc, which hides its middle;
    // the other comes after the disc and passes in front. Both test `shown`, or half a ring would
    // remain.
    if (p[kRing].shown)
        c.Shape(PathBuilder()
                    .Move(-64, 8)
                    .Quad(0, -30, 64, -8)
                    .Quad(70, 2, 60, 8)
                    .Quad(0, 28, -60, 14)
                    .Quad(-70, 14, -64, 8)
                    .Close()
                    .Done(),
                p[kRing]);
    c.Shape(Circle(0, 0, 34), p[kPlanet]);
    // Painted between the disc and the front of the ring, so the ring crosses over the bands.
    c.Line("M-30 -10Q0 -2 30 -14M-32 8Q0 16 32 4", Info(p[kPlanet].hue).shade, 4);
    if (p[kRing].shown)
        c.Shape(PathBuilder()
                    .Move(-62, 10)
                    .Quad(0, 30, 62, -6)
                    .Quad(60, 6, 34, 8)
                    .Quad(0, 18, -34, 10)
                    .Close()
                    .Done(),
                p[kRing]);
}

// The tail goes first so that the star covers its wide end at x = 0. The star is still part 0 and
// the tail part 1, whatever the painting order.
void DrawShootingStar(const Item& it, Canvas& c) {
    c.Fill(Polygon({{-90, -26}, {0, -8}, {0, 8}}), Info(it.parts[1].hue).face, 0.8);
    c.Line("M-90 -26L-4 -4", Info(it.parts[1].hue).face, 3);
    c.Shape(Star(5, 18, 8), it.parts[0]);
}

enum BalloonPart { kEnvelope, kStripes, kBasket };

void DrawHotAirBalloon(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The ropes go first: the basket then covers their lower ends, and the envelope, which reaches
    // down to -28, their upper ends at -30.
    c.Line("M-22 -30L-12 0M22 -30L12 0", 2.5);
    c.Shape(Rect(-15, 0, 30, 22, 4), p[kBasket]);
    const Path envelope = PathBuilder()
                              .Move(-20, -28)
                              .Cubic(-70, -70, -50, -150, 0, -150)
                              .Cubic(50, -150, 70, -70, 20, -28)
                              .Close()
                              .Done();
    c.Shape(envelope, p[kEnvelope]);
    for (int i = 0; i < it.count; ++i) {
        const double w = 10 + 12.0 * i;
        c.FlatShape(PathBuilder()
                        .Move(-w * 0.4, -30)
                        .Cubic(-w * 1.5, -80, -w, -146, 0, -148)
                        .Cubic(w, -146, w * 1.5, -80, w * 0.4, -30)
                        .Close()
                        .Done(),
                    i % 2 ? p[kEnvelope].hue : p[kStripes].hue);
    }
    // Traces the envelope's outline once more, because the panels painted since would otherwise
    // lie over its inner edge.
    c.Line(envelope.d, kInk, 2.6);
}

void DrawBat(const Item& it, Canvas& c) {
    const Part& p = it.parts[0];
    // The outline starts at the neck, runs round the left wing and returns along the right with
    // the same numbers mirrored in x, so a change to one wing needs the same change in the other.
    c.Shape(PathBuilder()
                .Move(0, -6)
                .Quad(-20, -26, -46, -18)
                .Quad(-38, -10, -40, 2)
                .Quad(-30, -4, -24, 6)
                .Quad(-14, -2, -8, 8)
                .Line(8, 8)
                .Quad(14, -2, 24, 6)
                .Quad(30, -4, 40, 2)
                .Quad(38, -10, 46, -18)
                .Quad(20, -26, 0, -6)
                .Close()
                .Done(),
            p);
    c.Shape(Ellipse(0, 0, 10, 12), p);
    c.Shape(Polygon({{-8, -8}, {-6, -18}, {-2, -10}}), p);
    c.Shape(Polygon({{8, -8}, {6, -18}, {2, -10}}), p);
    c.Fill(Circle(-4, -2, 2), Hue::Gold);
    c.Fill(Circle(4, -2, 2), Hue::Gold);
}

// Same order as the owl's parts in AddNight. The branch, beak and feet have fixed hues and aren't
// parts.
enum OwlPart { kOwlFeathers, kOwlBelly, kOwlEyes };

void DrawOwl(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    // The branch goes first so the body sits over it. The feet, painted last, run from y = -4 to 2
    // across a branch that spans -6 to 4.
    c.Shape(Rect(-40, -6, 80, 10, 5), Hue::Brown);
    c.Shape(PathBuilder()
                .Move(-28, -4)
                .Quad(-34, -56, -22, -72)
                .Line(-18, -86)
                .Line(-8, -74)
                .Line(8, -74)
                .Line(18, -86)
                .Line(22, -72)
                .Quad(34, -56, 28, -4)
                .Close()
                .Done(),
            p[kOwlFeathers]);
    c.Shape(Ellipse(0, -26, 16, 20), p[kOwlBelly]);
    // One pass per side. The centres are 22 apart and each eye has radius 10, so a gap of 2 stays
    // between them.
    for (double s : {-1.0, 1.0}) {
        c.Shape(Circle(s * 11, -58, 10), p[kOwlEyes]);
        c.Fill(Circle(s * 11, -58, 4.5), kInk);
    }
    c.Shape(Polygon({{-4, -50}, {4, -50}, {0, -42}}), Hue::Orange);
    c.Line("M-10 -4v6M10 -4v6", Info(Hue::Orange).face, 3);
}

}  // namespace

void AddNight(std::vector<KindInfo>& kinds) {
    // Both moons take this one list, so the two siblings offer the same part and the same hues.
    const std::vector<PartInfo> moon = {{"moon", {Hue::Lemon, Hue::Cream, Hue::White}}};
    // The crescent lies mostly left of the origin, hence the lopsided box, and its outline changes
    // when flipped, so mirrorShows is set.
    kinds.push_back({.name = "moon",
                     .box = {-46, -52, 12, 52},
                     .parts = moon,
                     .mirrorShows = true,
                     .turn = 20,
                     .siblings = {"full moon"},
                     .draw = DrawMoon});
    kinds.push_back({.name = "full moon",
                     .box = {-52, -52, 52, 52},
                     .parts = moon,
                     .siblings = {"moon"},
                     .draw = DrawMoon});
    kinds.push_back({.name = "star",
                     .box = {-32, -32, 32, 32},
                     .parts = {{"star", {Hue::Gold, Hue::Lemon, Hue::White, Hue::Orange}}},
                     .minCount = 4,
                     .maxCount = 6,
                     .turn = 20,
                     .draw = DrawStar});
    kinds.push_back(
        {.name = "planet",
         .box = {-70, -36, 70, 36},
         .parts = {{"planet", {Hue::Coral, Hue::Orange, Hue::Teal, Hue::Lilac, Hue::Mint}},
                   {"ring", {Hue::Gold, Hue::Lemon, Hue::Sky}, true}},
         .turn = 20,
         .draw = DrawPlanet});
    // The origin is the star's centre and the tail trails 90 to the left, so the box reaches much
    // farther that way.
    kinds.push_back({.name = "shooting star",
                     .box = {-92, -28, 18, 18},
                     .parts = {{"star", {Hue::Gold, Hue::Lemon, Hue::White}},
                               {"tail", {Hue::Lemon, Hue::Sky, Hue::Pink}}},
                     .mirrorShows = true,
                     .turn = 15,
                     .draw = DrawShootingStar});
    kinds.push_back(
        {.name = "hot-air balloon",
         .box = {-62, -152, 62, 24},
         .parts = {{"envelope", {Hue::Coral, Hue::Blue, Hue::Grape, Hue::Teal, Hue::Orange}},
                   {"stripes", {Hue::Gold, Hue::White, Hue::Lemon}},
                   {"basket", {Hue::Wood, Hue::Brown}}},
         .minCount = 1,
         .maxCount = 3,
         .draw = DrawHotAirBalloon});
    kinds.push_back({.name = "bat",
                     .box = {-48, -28, 48, 15},
                     .parts = {{"wings", {Hue::Ink, Hue::Slate, Hue::Grape}}},
                     .turn = 20,
                     .draw = DrawBat});
    // DrawOwl reads no count, so none is given. The box runs from the ear tips at -86 to the
    // branch's lower edge at 4, with 2 to spare at both ends.
    kinds.push_back({.name = "owl",
                     .box = {-42, -88, 42, 6},
                     .parts = {{"feathers", {Hue::Brown, Hue::Wood, Hue::Slate, Hue::Grape}},
                               {"belly", {Hue::Cream, Hue::Tan, Hue::Sand}},
                               {"eyes", {Hue::Gold, Hue::Lemon, Hue::White}}},
                     .draw = DrawOwl});
}

}  // namespace scenemaker
