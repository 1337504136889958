// A garden: the sky over a picket fence, tall flowers and trees along it, a flower bed
// across the lawn, small animals in front and butterflies and bees in the air.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildGarden(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("garden-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kSky[] = {"cloud", "cloud", "bird"};
    layout.Sky(kSky, {90, 60, 1000, 230}, 7);
    constexpr const char* kTall[] = {"sunflower", "sunflower", "birdhouse", "tree", "bush", "bush"};
    layout.Scatter(kTall,
                   {.area = {60, 450, 1020, 470},
                    .minSize = 0.9,
                    .maxSize = 1.1,
                    .overFixtures = true,
                    .layer = 1},
                   9);
    constexpr const char* kBed[] = {"tulip",   "tulip",   "daisy",  "daisy",        "mushroom",
                                    "pumpkin", "cabbage", "carrot", "watering can", "bird bath"};
    layout.Scatter(
        kBed, {.area = {50, 575, 1030, 635}, .minSize = 1.15, .maxSize = 1.45, .layer = 2}, 24);
    constexpr const char* kFront[] = {"snail",       "hedgehog", "ladybird", "flower pot",
                                      "wheelbarrow", "mushroom", "cat"};
    layout.Scatter(kFront,
                   {.area = {50, 695, 1030, 740}, .minSize = 1.05, .maxSize = 1.3, .layer = 3}, 14);
    constexpr const char* kFlying[] = {"butterfly", "butterfly", "bee"};
    layout.Scatter(kFlying,
                   {.area = {60, 260, 1020, 520}, .minSize = 1.0, .maxSize = 1.25, .layer = 4}, 7);
}

}  // namespace scenemaker
