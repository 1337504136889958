// Under the sea, in depth: coral and seaweed small along the far reef, fish, jellyfish and
// turtles in the water above, crabs, anchors and rocks on the sea floor, shells and
// starfish in front, and a treasure chest with its finds round it that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildSea(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kWater[] = {"fish",     "fish",    "jellyfish", "turtle",
                                             "seahorse", "bubbles", "fish",      "jellyfish"};
    static constexpr const char* kBack[] = {"seaweed", "coral", "rock", "seaweed"};
    static constexpr const char* kMiddle[] = {"crab",  "starfish", "anchor", "rock",
                                              "coral", "seaweed",  "turtle", "shell"};
    static constexpr const char* kFront[] = {"crab", "starfish", "shell", "rock", "seaweed"};
    static constexpr const char* kGroup[] = {"shell", "starfish", "crab", "bottle"};
    static constexpr const char* kAside[] = {"seaweed", "coral", "anchor"};
    BuildComposed(scene, rng,
                  {Hue::Teal, Hue::Sand, Hue::Teal, Hue::Peach, kWater, kBack, kMiddle, kFront,
                   "treasure chest", kGroup, kAside, true, 2.1, false});
}

}  // namespace scenemaker
