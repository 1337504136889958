#include "tools/scenemaker/Fairness.h"

#include <algorithm>
#include <cmath>

namespace scenemaker {

namespace {

// From the easiest (t = 0) to the hardest (t = 1) level.
Difficulty At(double t) {
    auto lerp = [t](double easy, double hard) { return easy + (hard - easy) * t; };
    Difficulty d;
    d.count = std::clamp(static_cast<int>(std::lround(lerp(5, 10))), 5, 10);
    d.minArea = static_cast<int>(std::lround(lerp(450, 150)));
    d.minContrast = lerp(38, 24);
    d.preferredArea = lerp(2200, 350);
    d.maxRadius = lerp(125, 80);
    d.objectScale = lerp(1, 0.82);
    // Details come in past the built-in levels (t 0.1) and reach their share at t 0.7.
    d.details = static_cast<int>(
        std::lround(d.count * kMostDetails * std::clamp((t - 0.1) / 0.6, 0.0, 1.0)));
    return d;
}

}  // namespace

const char* RefusalName(Refusal r) {
    constexpr const char* kNames[kRefusals] = {
        "fair",         "too small", "too thin",  "slivers",     "symmetric", "faint",
        "colour-blind", "covered",   "too large", "at the edge", "sparse"};
    return kNames[static_cast<int>(r)];
}

Difficulty LevelDifficulty(int level) {
    // Rises over the first 300 levels, faster at first; every tenth level is a breather
    // at less than half the difficulty of its neighbours.
    double t = std::pow(std::clamp((level - 1) / 299.0, 0.0, 1.0), 0.8);
    if (level % 10 == 0) t *= 0.4;
    return At(t);
}

Difficulty TutorialDifficulty() {
    Difficulty d = At(0);
    d.minArea = 1200;
    d.preferredArea = 3500;
    d.obviousOnly = true;
    d.details = 0;
    return d;
}

Difficulty DailyDifficulty(int dayOfYear) {
    return At(0.3 + 0.05 * (dayOfYear * 7 % 5));
}

}  // namespace scenemaker
