// A farm in depth: the barn, the silo and a windmill far off along the horizon, animals,
// hay and a tractor in the meadow, hens and vegetables in front, and a farm stall laid
// with the harvest that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildFarm(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "cloud", "bird", "kite"};
    static constexpr const char* kBack[] = {"barn", "silo", "windmill", "tree", "pine", "bush"};
    static constexpr const char* kMiddle[] = {"cow", "cow",      "pig",     "sheep",
                                              "hen", "hay bale", "tractor", "dog"};
    static constexpr const char* kFront[] = {"hen",  "pumpkin", "cabbage",    "carrot",
                                             "duck", "cat",     "wheelbarrow"};
    static constexpr const char* kGroup[] = {"pumpkin", "cabbage", "carrot", "basket",
                                             "jar",     "bread",   "apple",  "melon"};
    static constexpr const char* kAside[] = {"crate", "hay bale", "wheelbarrow"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Green, Hue::Leaf, Hue::Brown, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

}  // namespace scenemaker
