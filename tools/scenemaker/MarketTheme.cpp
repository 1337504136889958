// A market: bunting over three stalls, lanterns under their awnings, fruit, vegetables
// and scales on the counters, crates, baskets and flowers on the cobbles in front.
#include "tools/scenemaker/Themes.h"

namespace scenemaker {

void BuildMarket(Scene& scene, levelmaker::Random& rng) {
    Layout layout(scene, rng);
    layout.Put(Kind("market-backdrop"), 0, 0, 1, Role::Backdrop, false);
    constexpr const char* kAbove[] = {"bunting", "bunting", "cloud", "bird"};
    layout.Scatter(kAbove, {.area = {150, 40, 930, 120}, .minSize = 0.9, .maxSize = 1.0}, 6);
    constexpr const char* kHanging[] = {"lantern"};
    layout.Scatter(kHanging,
                   {.area = {60, 340, 1020, 350}, .minSize = 1.0, .maxSize = 1.15, .layer = 1}, 6);
    constexpr const char* kCounter[] = {
        "crate",  "basket", "melon", "bananas", "grapes", "scales", "sign",   "apple",     "pear",
        "orange", "jar",    "bread", "cake",    "bottle", "teapot", "cactus", "flower pot"};
    for (int s = 0; s < 3; ++s) {
        const double x0 = 20 + s * 350;
        layout.Scatter(kCounter,
                       {.area = {x0 + 40, 460, x0 + 300, 460},
                        .minSize = 1.05,
                        .maxSize = 1.25,
                        .overFixtures = true,
                        .layer = 2},
                       10);
    }
    constexpr const char* kGround[] = {"crate",   "basket",      "flower bucket", "flower bucket",
                                       "pumpkin", "cabbage",     "melon",         "dog",
                                       "cat",     "wheelbarrow", "hen",           "bucket"};
    for (int row = 0; row < 2; ++row)
        layout.Scatter(kGround,
                       {.area = {60, 660 + row * 60.0, 1020, 670 + row * 65.0},
                        .minSize = 1.05 + row * 0.1,
                        .maxSize = 1.25 + row * 0.1,
                        .layer = 3 + row},
                       14);
}

}  // namespace scenemaker
