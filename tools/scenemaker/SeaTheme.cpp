// Under the sea: fish and jellyfish in the water, seaweed, coral and rocks on the sand
// behind, crabs, starfish and shells in front.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildSea(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("sea-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kGrowing[] = {"seaweed", "seaweed", "coral", "coral", "rock"};
    layout.Scatter(kGrowing,
                   {.area = {50, 600, 1030, 640}, .minSize = 0.9, .maxSize = 1.3, .layer = 1}, 12);
    constexpr const char* kSwimming[] = {"fish",      "fish",   "fish",     "fish",
                                         "jellyfish", "turtle", "seahorse", "bubbles"};
    layout.Place(Kind("submarine"), {.area = {150, 90, 930, 200}, .minSize = 1, .maxSize = 1.2});
    layout.Scatter(kSwimming, {.area = {60, 60, 1020, 520}, .minSize = 0.85, .maxSize = 1.25}, 26);
    constexpr const char* kFloor[] = {"crab",           "starfish", "starfish", "shell", "shell",
                                      "treasure chest", "anchor",   "rock",     "bottle"};
    layout.Scatter(kFloor,
                   {.area = {60, 690, 1020, 735},
                    .minSize = 0.9,
                    .maxSize = 1.2,
                    .overFixtures = true,
                    .layer = 2},
                   20);
}

}  // namespace scenemaker
