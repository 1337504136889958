// A kitchen table: the wall with its window, shelf, clock and pictures, and the table
// laid in depth, its edge at one of three heights: a centrepiece with cups and plates
// round it on the left, in the middle or on the right holds the eye, pots and cakes
// stand small at the back, cups, plates and fruit large in front.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildKitchen(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    const Item& room = layout.Put(Kind("kitchen-backdrop"), 0, 0, 1, Role::Backdrop, false);
    const bool windowLeft = room.variant % 2 == 0;
    const double edge = KitchenTableEdge(room.variant);
    const double x0 = windowLeft ? 440 : 50, x1 = windowLeft ? 1030 : 640;
    const double s = scene.enlarge;
    // On the wall between the shelf and the table, and under the window.
    constexpr const char* kWall[] = {"clock", "picture frame", "mirror", "hanging towel"};
    layout.Scatter(kWall, {.area = {80, 300, 1000, edge - 110}, .minSize = 1.0, .maxSize = 1.25},
                   10);
    constexpr const char* kShelf[] = {"jar", "jar",    "bottle",     "cup",
                                      "mug", "cactus", "flower pot", "glass"};
    layout.Scatter(kShelf,
                   {.area = {x0 + 30, 200, x1 - 30, 200},
                    .minSize = 1.1,
                    .maxSize = 1.3,
                    .overFixtures = true,
                    .layer = 1},
                   12);
    // The centrepiece first, so that the rows keep out of its way.
    constexpr const char* kCentre[] = {"cake", "teapot", "bread", "melon"};
    const double gx = 230 + rng.Int(0, 2) * 310 + rng.Range(-30, 30), gy = edge + 150;
    layout.Place(Kind(kCentre[rng.Int(0, 3)]),
                 {.area = {gx, gy, gx, gy}, .minSize = 2.0, .maxSize = 2.0, .layer = 5});
    constexpr const char* kRound[] = {"cup", "plate", "glass", "spoon", "fork", "mug", "salt"};
    for (double dx : {-1.0, 1.0})
        layout.Scatter(kRound,
                       {.area = {gx + dx * 190 * s, gy + 15, gx + dx * 270 * s, gy + 35},
                        .minSize = 1.3,
                        .maxSize = 1.5,
                        .layer = 2,
                        .tries = 60},
                       4);
    // The back of the table small, the front large.
    constexpr const char* kBack[] = {"teapot",  "cake",       "bottle", "bowl",  "jar",
                                     "bread",   "flower pot", "cactus", "plant", "basket",
                                     "bananas", "grapes",     "melon"};
    layout.Scatter(
        kBack,
        {.area = {60, edge + 55, 1020, edge + 75}, .minSize = 1.0, .maxSize = 1.2, .layer = 3}, 20);
    constexpr const char* kFront[] = {"cup",    "mug",   "plate", "apple", "pear",
                                      "orange", "spoon", "fork",  "glass", "salt"};
    layout.Scatter(kFront,
                   {.area = {60, 690, 1020, 740}, .minSize = 1.5, .maxSize = 1.75, .layer = 4}, 18);
}

}  // namespace scenemaker
