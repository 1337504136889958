// A kitchen table: the wall with its window, shelf, clock and pictures, and the table
// laid with a back row of pots and cakes and a front row of cups, plates and fruit.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildKitchen(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    const Item& room = layout.Put(Kind("kitchen-backdrop"), 0, 0, 1, Role::Backdrop, false);
    const bool windowLeft = room.variant == 0;
    const double x0 = windowLeft ? 440 : 50, x1 = windowLeft ? 1030 : 640;
    // On the wall between the shelf and the table, and under the window.
    constexpr const char* kWall[] = {"clock", "picture frame", "mirror", "hanging towel"};
    layout.Scatter(kWall, {.area = {80, 300, 1000, 420}, .minSize = 1.0, .maxSize = 1.3}, 12);
    constexpr const char* kShelf[] = {"jar", "jar",    "bottle",     "cup",
                                      "mug", "cactus", "flower pot", "glass"};
    layout.Scatter(kShelf,
                   {.area = {x0 + 30, 200, x1 - 30, 200},
                    .minSize = 1.1,
                    .maxSize = 1.3,
                    .overFixtures = true,
                    .layer = 1},
                   12);
    constexpr const char* kBack[] = {"teapot",  "cake",       "bottle", "bowl",  "jar",
                                     "bread",   "flower pot", "cactus", "plant", "basket",
                                     "bananas", "grapes",     "melon"};
    layout.Scatter(kBack,
                   {.area = {60, 545, 1020, 575}, .minSize = 1.3, .maxSize = 1.55, .layer = 2}, 20);
    constexpr const char* kFront[] = {"cup",    "mug",   "plate", "apple", "pear",
                                      "orange", "spoon", "fork",  "glass", "salt"};
    for (int row = 0; row < 2; ++row)
        layout.Scatter(kFront,
                       {.area = {60, 640 + row * 65.0, 1020, 668 + row * 67.0},
                        .minSize = 1.35,
                        .maxSize = 1.65,
                        .layer = 3 + row},
                       20);
}

}  // namespace scenemaker
