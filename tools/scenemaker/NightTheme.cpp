// A night sky over a town: the moon, stars, planets and balloons over a row of town
// houses with lit windows, lamps along the street, animals of the night on the grass.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildNight(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("night-backdrop"), 0, 0, 1, Role::Backdrop, false);
    layout.Place(Kind(rng.Unit() < 0.5 ? "moon" : "full moon"),
                 {.area = {100, 80, 980, 120}, .minSize = 1.0, .maxSize = 1.2});
    constexpr const char* kSky[] = {
        "star", "star", "star", "star", "planet", "shooting star", "hot-air balloon",
        "bat",  "bat",  "cloud"};
    layout.Scatter(kSky, {.area = {70, 50, 1010, 290}, .minSize = 0.85, .maxSize = 1.15}, 22);
    layout.HouseRow(Kind("town house"), 560, 100);
    constexpr const char* kStreet[] = {"lamp", "lamp", "pine", "tree"};
    layout.Scatter(kStreet,
                   {.area = {60, 598, 1020, 606},
                    .minSize = 0.9,
                    .maxSize = 1.05,
                    .overFixtures = true,
                    .layer = 1},
                   6);
    constexpr const char* kGrass[] = {"owl",     "cat",     "cat",       "hedgehog", "lantern",
                                      "bush",    "pumpkin", "mushroom",  "bench",    "dog",
                                      "mailbox", "snail",   "flower pot"};
    layout.Scatter(kGrass,
                   {.area = {60, 690, 1020, 740}, .minSize = 1.0, .maxSize = 1.25, .layer = 2}, 16);
}

}  // namespace scenemaker
