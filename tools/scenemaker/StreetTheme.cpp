// A street in depth: houses, trees and lamps small along the horizon, the pavement winding
// from them to the front, lamps, letterboxes and hydrants on the lawns (no cars on grass),
// and a table of things for sale by a front garden that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildStreet(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "cloud", "bird", "balloon", "kite"};
    static constexpr const char* kBack[] = {"house", "tree", "lamp", "house", "pine"};
    static constexpr const char* kMiddle[] = {"mailbox", "hydrant",    "bench", "cat",
                                              "dog",     "flower pot", "bush",  "cone",
                                              "sign",    "bird bath",  "lamp"};
    static constexpr const char* kFront[] = {"cone",  "ball",   "flower pot",   "cat",
                                             "crate", "basket", "flower bucket"};
    static constexpr const char* kGroup[] = {"books",      "clock", "teapot", "jar",
                                             "table lamp", "plant", "blocks", "picture frame"};
    static constexpr const char* kAside[] = {"crate", "sign", "mailbox"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Green, Hue::Leaf, Hue::Silver, kAir, kBack, kMiddle, kFront,
                   "table", kGroup, kAside});
}

}  // namespace scenemaker
