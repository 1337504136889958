// A farm: the barn, the silo and a windmill on the hill, trees along the fence, animals,
// hay and a tractor in the meadow, hens and vegetables in front.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildFarm(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("farm-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kSky[] = {"cloud", "cloud", "bird"};
    layout.Sky(kSky, {80, 60, 1000, 200}, 8);
    // The barn on one side, the silo beside it, the windmill on the other side.
    const bool barnLeft = rng.Unit() < 0.5;
    const double barnX = barnLeft ? rng.Range(170, 260) : rng.Range(820, 910);
    layout.Put(Kind("barn"), barnX, 446, 1, Role::Fixture, true);
    layout.Put(Kind("silo"), barnX + (barnLeft ? 185 : -185), 446, 0.9, Role::Fixture, true);
    layout.Put(Kind("windmill"), barnLeft ? rng.Range(760, 900) : rng.Range(180, 320), 446, 0.9,
               Role::Fixture, true);
    constexpr const char* kTrees[] = {"tree", "pine", "bush"};
    layout.Scatter(kTrees,
                   {.area = {60, 440, 1020, 450}, .minSize = 0.8, .maxSize = 1.0, .layer = 1}, 6);
    constexpr const char* kMeadow[] = {"cow",   "cow",      "pig",     "sheep",
                                       "sheep", "hay bale", "tractor", "dog"};
    for (int row = 0; row < 2; ++row)
        layout.Scatter(kMeadow,
                       {.area = {70, 575 + row * 55.0, 1010, 590 + row * 55.0},
                        .minSize = 0.95 + row * 0.1,
                        .maxSize = 1.1 + row * 0.1,
                        .layer = 2 + row},
                       12);
    constexpr const char* kFront[] = {"hen",    "hen", "pumpkin", "cabbage",
                                      "carrot", "cat", "duck",    "wheelbarrow"};
    layout.Scatter(kFront,
                   {.area = {60, 705, 1020, 738}, .minSize = 1.05, .maxSize = 1.3, .layer = 4}, 14);
}

}  // namespace scenemaker
