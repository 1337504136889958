// A beach: boats on the sea, palms and umbrellas along the top of the sand, towels,
// chairs and sandcastles on it, shells and crabs in front, gulls and kites above.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildBeach(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("beach-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kSky[] = {"cloud", "cloud", "bird", "bird", "kite", "balloon"};
    layout.Sky(kSky, {80, 60, 1000, 200}, 13);
    layout.Scatter(std::array{"sailing boat"},
                   {.area = {80, 395, 1000, 420}, .minSize = 0.8, .maxSize = 1.0, .layer = 1}, 3);
    constexpr const char* kBack[] = {"palm tree", "umbrella", "umbrella"};
    layout.Scatter(kBack,
                   {.area = {60, 500, 1020, 520}, .minSize = 0.9, .maxSize = 1.1, .layer = 2}, 6);
    constexpr const char* kMiddle[] = {"towel",     "towel",      "deck chair", "deck chair",
                                       "surfboard", "sandcastle", "sandcastle", "bucket",
                                       "ball",      "lifebuoy",   "dog",        "basket"};
    for (int row = 0; row < 2; ++row)
        layout.Scatter(kMiddle,
                       {.area = {60, 565 + row * 60.0, 1020, 590 + row * 60.0},
                        .minSize = 1.05 + row * 0.1,
                        .maxSize = 1.25 + row * 0.1,
                        .layer = 3 + row},
                       14);
    constexpr const char* kFront[] = {"shell",  "starfish", "crab",   "ice cream",
                                      "bucket", "turtle",   "bottle", "rock"};
    layout.Scatter(kFront,
                   {.area = {60, 700, 1020, 738}, .minSize = 1.15, .maxSize = 1.4, .layer = 5}, 16);
}

}  // namespace scenemaker
