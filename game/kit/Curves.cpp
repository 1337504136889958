#include "game/kit/Curves.h"

#include <numbers>

namespace game::curves {

using engine::AnimationCurve;
using engine::WrapMode;

AnimationCurve UIbumpAC() {
    // Leaves 0 steeply, tops out at 1.12 a little past half-way, then settles.
    return {{0.0f, 0.0f, 0, 4.5f}, {0.55f, 1.12f, 0, 0}, {0.8f, 0.97f, 0, 0}, {1.0f, 1.0f, 0, 0}};
}

AnimationCurve bounceAC() {
    // Hops are parabolas: steep on the ground, flat at the top. One unit of t is 2/3 s.
    return {{0.0f, 0.0f, 0, 5.0f}, {0.4f, 1.0f, 0, 0},     {0.8f, 0.0f, -5.0f, 3.0f},
            {1.1f, 0.45f, 0, 0},   {1.4f, 0.0f, -3.0f, 0}, {6.0f, 0.0f, 0, 0}};
}

AnimationCurve smoothAC() {
    // 1 - (1 - t)^2: a Hermite segment with slope 2 at the start and 0 at the end.
    return {{0.0f, 0.0f, 0, 2.0f}, {1.0f, 1.0f, 0, 0}};
}

AnimationCurve smoothBothAC() {
    return AnimationCurve::EaseInOut(0, 0, 1, 1);
}

AnimationCurve smoothEnd() {
    // 1 - (1 - t)^3: slope 3 at the start, 0 at the end.
    return {{0.0f, 0.0f, 0, 3.0f}, {1.0f, 1.0f, 0, 0}};
}

AnimationCurve bump() {
    return {{0.0f, 0.0f, 0, 5.0f}, {0.5f, 1.18f, 0, 0}, {0.75f, 0.95f, 0, 0}, {1.0f, 1.0f, 0, 0}};
}

AnimationCurve gauss() {
    // sin^2(pi t), matched in value and slope at every quarter.
    constexpr float pi = std::numbers::pi_v<float>;
    return {{0.0f, 0.0f, 0, 0},
            {0.25f, 0.5f, pi, pi},
            {0.5f, 1.0f, 0, 0},
            {0.75f, 0.5f, -pi, -pi},
            {1.0f, 0.0f, 0, 0}};
}

AnimationCurve wave() {
    constexpr float slope = 2 * std::numbers::pi_v<float>;
    AnimationCurve curve{{0.0f, 0.0f, slope, slope},
                         {0.25f, 1.0f, 0, 0},
                         {0.5f, 0.0f, -slope, -slope},
                         {0.75f, -1.0f, 0, 0},
                         {1.0f, 0.0f, slope, slope}};
    curve.preWrap = WrapMode::Loop;
    curve.postWrap = WrapMode::Loop;
    return curve;
}

AnimationCurve circleAC() {
    return {{0.0f, 0.0f, 0, 0}, {0.7f, 1.06f, 0, 0}, {1.0f, 1.0f, 0, 0}};
}

}  // namespace game::curves
