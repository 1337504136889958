// A garden in depth: sunflowers, bushes and a birdhouse far off, the flower beds across
// the lawn, small animals in front, butterflies and bees in the air, and a tree with
// mushrooms, flowers and a hedgehog round its foot that holds the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildGarden(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"cloud", "bird", "butterfly", "bee", "butterfly"};
    static constexpr const char* kBack[] = {"sunflower", "bush", "birdhouse", "tree"};
    static constexpr const char* kMiddle[] = {"tulip",   "daisy",    "mushroom",     "pumpkin",
                                              "cabbage", "carrot",   "watering can", "bird bath",
                                              "bush",    "sunflower"};
    static constexpr const char* kFront[] = {"snail",       "hedgehog", "ladybird", "flower pot",
                                             "wheelbarrow", "mushroom", "cat"};
    static constexpr const char* kGroup[] = {"mushroom", "daisy", "tulip",
                                             "hedgehog", "snail", "ladybird"};
    static constexpr const char* kAside[] = {"watering can", "flower pot", "bird bath"};
    BuildComposed(scene, rng,
                  {Hue::Sky, Hue::Leaf, Hue::Green, Hue::Tan, kAir, kBack, kMiddle, kFront, "tree",
                   kGroup, kAside, true});
}

}  // namespace scenemaker
