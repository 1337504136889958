// A beach in depth: the waves along the horizon with palms and umbrellas far off, umbrellas,
// chairs and sandcastles on the sand, shells and crabs in front, gulls and kites above,
// and a picnic on a blanket that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildBeach(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "bird", "kite", "balloon"};
    static constexpr const char* kBack[] = {"palm tree", "umbrella", "sandcastle", "lifebuoy"};
    static constexpr const char* kMiddle[] = {"umbrella",   "deck chair", "sandcastle", "surfboard",
                                              "bucket",     "ball",       "dog",        "towel",
                                              "sandcastle", "lifebuoy"};
    static constexpr const char* kFront[] = {"shell", "starfish", "crab",  "bucket",
                                             "rock",  "turtle",   "shell", "ice cream"};
    static constexpr const char* kGroup[] = {"ice cream", "bucket", "ball",  "shell",
                                             "bottle",    "basket", "glass", "melon"};
    static constexpr const char* kAside[] = {"umbrella", "deck chair", "sandcastle"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Sand, Hue::Blue, Hue::Peach, kAir, kBack, kMiddle, kFront,
                   "blanket", kGroup, kAside});
}

}  // namespace scenemaker
