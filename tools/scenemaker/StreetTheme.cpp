// A street of houses: a row of houses on the pavement, trees and lamps between them,
// things on the pavement, cars on the road and birds and clouds in the sky.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildStreet(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("street-backdrop"), 0, 0, 1, Role::Backdrop, false);
    // The sky first, so that the houses stand in front of anything that sits low.
    constexpr const char* kSky[] = {"cloud", "cloud", "bird", "bird", "balloon", "kite"};
    layout.Sky(kSky, {60, 40, 1020, 250}, 14);
    layout.HouseRow(Kind("house"), 522, 110);
    // Trees and lamps along the pavement, in front of the houses.
    constexpr const char* kTall[] = {"tree", "pine", "lamp", "lamp"};
    layout.Scatter(kTall,
                   {.area = {60, 536, 1020, 546},
                    .minSize = 0.85,
                    .maxSize = 1.05,
                    .overFixtures = true,
                    .layer = 1},
                   7);
    constexpr const char* kPavement[] = {
        "mailbox", "hydrant", "bench", "cat",    "dog",           "flower pot", "bush",
        "cone",    "sign",    "crate", "basket", "flower bucket", "ball",       "bird bath"};
    layout.Scatter(kPavement,
                   {.area = {40, 568, 1040, 590},
                    .minSize = 0.95,
                    .maxSize = 1.2,
                    .overFixtures = true,
                    .layer = 2},
                   28);
    constexpr const char* kRoad[] = {"car", "car", "van", "cone"};
    for (int lane = 0; lane < 2; ++lane)
        layout.Scatter(kRoad,
                       {.area = {90, 655 + lane * 55.0, 990, 675 + lane * 65.0},
                        .minSize = 1.0 + lane * 0.1,
                        .maxSize = 1.15 + lane * 0.1,
                        .layer = 3 + lane},
                       8);
}

}  // namespace scenemaker
