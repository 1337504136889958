// A night in town, in depth: the moon, stars, planets and balloons in the sky, town
// houses with lit windows far off along the horizon, lamps, animals of the night and
// lanterns on the grass, and a bench under the stars, with things left on it, that holds
// the eye.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildNight(Scene& scene, levelmaker::Random& rng) {
    static constexpr const char* kAir[] = {"moon",          "star", "star",  "planet",
                                           "shooting star", "bat",  "cloud", "hot-air balloon"};
    static constexpr const char* kBack[] = {"town house", "lamp", "pine", "town house", "tree"};
    static constexpr const char* kMiddle[] = {"owl",   "cat",  "hedgehog", "lantern", "bush",
                                              "bench", "lamp", "mailbox",  "dog",     "pumpkin"};
    static constexpr const char* kFront[] = {"cat",      "snail", "lantern",   "pumpkin",
                                             "mushroom", "owl",   "flower pot"};
    static constexpr const char* kGroup[] = {"lantern", "books", "mug", "cat", "owl", "cup"};
    static constexpr const char* kAside[] = {"lamp", "lantern", "pumpkin"};
    BuildComposed(scene, rng,
                  {Hue::Navy, Hue::Pine, Hue::Ink, Hue::Slate, kAir, kBack, kMiddle, kFront,
                   "bench", kGroup, kAside});
}

}  // namespace scenemaker
