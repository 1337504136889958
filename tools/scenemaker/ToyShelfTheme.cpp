// A toy shelf: three shelves of toys, each toy on its own spot along its shelf.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildToyShelf(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("shelf-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kToys[] = {
        "teddy",   "robot",     "ball",     "blocks",       "rocket", "drum",
        "rings",   "duck",      "train",    "spinning top", "books",  "sailing boat",
        "present", "xylophone", "dinosaur", "car",          "kite",   "balloon",
        "clock",   "plant",     "jar",      "table lamp",   "owl",    "cactus"};
    // Each shelf is a layer of its own, so the 8 pixel gap holds along one shelf, while a tall toy
    // that reaches the shelf above falls under the overlap rule for two layers.
    int layer = 1;
    for (double shelf : {235.0, 470.0, 705.0}) {
        // The area has no height, so a toy's origin lies exactly on the shelf's line.
        layout.Scatter(kToys,
                       {.area = {50, shelf, 1030, shelf},
                        .minSize = 0.9,
                        .maxSize = 1.3,
                        .overFixtures = true,
                        .layer = layer++},
                       22);
    }
}

}  // namespace scenemaker
