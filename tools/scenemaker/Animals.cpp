// Animals of the street, the garden and the farm, drawn sitting or standing side on, so
// that a mirrored one faces the other way.
#include <cmath>

#include "tools/scenemaker/Canvas.h"
#include "tools/scenemaker/Kinds.h"

namespace scenemaker {

namespace {

// Draws a cat, a dog and a bird from the colours and shown flags of an item's parts, and registers
// them as kinds. The enum before each drawing function numbers the parts, so its order has to
// match the part list in AddAnimals. Later shapes cover earlier ones, which is how joints are
// hidden. The cat and the dog stand on y = 0, with negative y going up.
const std::vector<Hue> kFur = {Hue::Orange, Hue::Slate, Hue::Ink,   Hue::White,
                               Hue::Tan,    Hue::Brown, Hue::Silver};

enum CatPart { kCatFur, kCatCollar, kCatTail };

void DrawCat(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 30, 5));
    // Drawn before the body, which then hides its root. Only the shown flag of this part is read;
    // the colour is the fur's.
    if (p[kCatTail].shown)
        c.Shape(PathBuilder()
                    .Move(18, -6)
                    .Quad(46, -4, 40, -34)
                    .Quad(38, -44, 34, -34)
                    .Quad(36, -12, 16, -14)
                    .Close()
                    .Done(),
                p[kCatFur]);
    c.Shape(PathBuilder().Move(-22, 0).Quad(-26, -44, -6, -50).Quad(18, -52, 22, 0).Close().Done(),
            p[kCatFur]);
    // The ears come before the head so that it covers their lower edges and only the tips stand
    // out.
    c.Shape(Polygon({{-24, -62}, {-22, -88}, {-8, -72}}), p[kCatFur]);
    c.Shape(Polygon({{8, -72}, {22, -88}, {24, -62}}), p[kCatFur]);
    c.Shape(Ellipse(0, -62, 25, 20), p[kCatFur]);
    c.Eye(-9, -64);
    c.Eye(9, -64);
    c.Fill(Polygon({{-3, -56}, {3, -56}, {0, -52}}), Hue::Pink);
    // The gold disc belongs to the collar and goes away with it.
    if (p[kCatCollar].shown) {
        c.Shape(Rect(-16, -46, 32, 6, 3), p[kCatCollar]);
        c.Shape(Circle(0, -39, 4), Hue::Gold);
    }
}

enum DogPart { kDogFur, kDogEars, kDogCollar };

void DrawDog(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shadow(Ellipse(0, 0, 40, 5));
    // The tail is a stroke rather than an outlined shape, so it takes the darker shade of the fur.
    // The body drawn later covers its start.
    c.Line("M30 -40Q44 -52 42 -66", Info(p[kDogFur].hue).shade, 7);
    // The legs reach up to -24 and the body down to -18, an overlap that leaves no gap.
    for (double x : {-26.0, -12.0, 16.0, 28.0}) c.Shape(Rect(x - 5, -24, 10, 24, 4), p[kDogFur]);
    c.Shape(Rect(-34, -50, 70, 32, 16), p[kDogFur]);
    c.Shape(Ellipse(-34, -60, 20, 18), p[kDogFur]);
    c.Shape(Ellipse(-50, -54, 12, 8), p[kDogFur]);
    c.Fill(Circle(-60, -56, 4), kInk);
    c.Eye(-38, -64);
    c.Shape(PathBuilder()
                .Move(-28, -76)
                .Quad(-14, -76, -16, -50)
                .Quad(-26, -52, -28, -76)
                .Close()
                .Done(),
            p[kDogEars]);
    if (p[kDogCollar].shown) c.Shape(Rect(-24, -54, 8, 18, 3), p[kDogCollar]);
}

enum BirdPart { kBirdBody, kBirdWing, kBirdBeak };

void DrawBird(const Item& it, Canvas& c) {
    const auto& p = it.parts;
    c.Shape(PathBuilder()
                .Move(-26, -2)
                .Quad(-30, -20, -12, -22)
                .Quad(4, -36, 18, -20)
                .Quad(28, -10, 26, 2)
                .Quad(0, 12, -26, -2)
                .Close()
                .Done(),
            p[kBirdBody]);
    c.Shape(Polygon({{18, -22}, {32, -16}, {20, -12}}), p[kBirdBeak]);
    // The wing lies over the body, so leaving it out uncovers plain body.
    if (p[kBirdWing].shown)
        c.Shape(PathBuilder()
                    .Move(-12, -10)
                    .Quad(-6, -36, 8, -40)
                    .Quad(8, -16, -12, -10)
                    .Close()
                    .Done(),
                p[kBirdWing]);
    c.Eye(12, -20, 2.6);
    c.Shape(Polygon({{-26, -4}, {-40, -14}, {-38, 2}}), p[kBirdBody]);
}

}  // namespace

void AddAnimals(std::vector<KindInfo>& kinds) {
    // The box is left, top, right and bottom and has to hold the whole drawing: the ear tips at
    // -88 fit under -90. The true after a list of hues goes with the parts whose shown flag the
    // drawing tests.
    kinds.push_back({.name = "cat",
                     .box = {-34, -90, 48, 5},
                     .parts = {{"fur", kFur},
                               {"collar", {Hue::Coral, Hue::Blue, Hue::Green, Hue::Grape}, true},
                               {"tail", {Hue::Ink}, true}},
                     .mirrorShows = true,
                     .draw = DrawCat});
    kinds.push_back({.name = "dog",
                     .box = {-66, -80, 48, 5},
                     .parts = {{"fur", {Hue::Tan, Hue::Brown, Hue::White, Hue::Wood, Hue::Slate}},
                               {"ears", {Hue::Brown, Hue::Ink, Hue::Wood, Hue::Tan}},
                               {"collar", {Hue::Coral, Hue::Blue, Hue::Green}, true}},
                     .mirrorShows = true,
                     .draw = DrawDog});
    // The box goes below 0 to 8 because the bird's body, unlike the other two, dips under its
    // origin.
    kinds.push_back(
        {.name = "bird",
         .box = {-42, -42, 34, 8},
         .parts = {{"body", {Hue::Blue, Hue::Coral, Hue::Gold, Hue::Sky, Hue::Grape, Hue::Green}},
                   {"wing", {Hue::Navy, Hue::White, Hue::Orange, Hue::Ink}, true},
                   {"beak", {Hue::Orange, Hue::Gold}}},
         .mirrorShows = true,
         .turn = 20,
         .draw = DrawBird});
}

}  // namespace scenemaker
