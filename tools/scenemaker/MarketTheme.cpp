// A market square in depth: bunting and birds over it, signs, lanterns and trees small
// along the horizon, crates, baskets and flowers on the cobbles, shoppers' dogs and cats
// among them, and a stall laid with fruit, bread and scales that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildMarket(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"bunting", "bunting", "cloud", "bird", "balloon"};
    static constexpr const char* kBack[] = {"sign", "lantern", "tree", "house", "lamp"};
    static constexpr const char* kMiddle[] = {"crate",   "basket", "flower bucket", "pumpkin",
                                              "cabbage", "melon",  "dog",           "wheelbarrow",
                                              "hen",     "bucket", "cat",           "sign"};
    static constexpr const char* kFront[] = {"crate",   "basket", "flower bucket", "pumpkin",
                                             "cabbage", "melon",  "bucket"};
    static constexpr const char* kGroup[] = {"scales", "apple", "pear", "orange", "bananas",
                                             "grapes", "bread", "cake", "jar",    "bottle"};
    static constexpr const char* kAside[] = {"crate", "basket", "flower bucket"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Tan, Hue::Green, Hue::Silver, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

}  // namespace scenemaker
