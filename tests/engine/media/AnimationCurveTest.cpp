/*
 * Checks engine::AnimationCurve, which joins keys of time, value, incoming slope and outgoing
 * slope with cubic Hermite segments. Expected values come from closed formulas or are worked out
 * by hand. The tests also cover times outside the keys, curves with too few keys and the order in
 * which keys are kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/media/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

// Ease at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The scaled curve at 11 is a quarter of the
// way through its 4 units of time, and its values also span 4, so it gives 5 + 4 * 0.15625.
TEST(AnimationCurve, HermiteSegmentsMatchTheirClosedForms) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);  // 3t^2 - 2t^3
    const AnimationCurve easeOut{{0, 0, 0, 2}, {1, 1, 0, 0}};           // 2t - t^2
    const AnimationCurve scaled{{10, 5, 0, 0}, {14, 9, 0, 0}};          // ease over [10, 14]
    struct Case {
        const AnimationCurve& curve;
        float t, expected;
    } cases[] = {
        {linear, 0.5f, 1.0f},   {linear, 1.5f, 3.0f},    {ease, 0.25f, 0.15625f},
        {ease, 0.5f, 0.5f},     {ease, 0.75f, 0.84375f}, {easeOut, 0.5f, 0.75f},
        {easeOut, 0.1f, 0.19f}, {scaled, 12.0f, 7.0f},   {scaled, 11.0f, 5.0f + 4 * 0.15625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.t;
}

TEST(AnimationCurve, PassesThroughEveryKeyWithItsSlope) {
    const AnimationCurve curve{{0, 0, 0, 4}, {0.5f, 1.2f, 0, 0}, {0.8f, 0.9f, -1, 2}, {1, 1, 0, 0}};
    for (const Keyframe& key : curve.keys()) EXPECT_NEAR(curve.Evaluate(key.time), key.value, 1e-6);
    const float h = 1e-3f;  // one-sided slopes around the third key
    // The key's two slopes differ, so a difference across it would mix them; the incoming -1 is
    // measured before it and the outgoing 2 after it.
    EXPECT_NEAR((curve.Evaluate(0.8f) - curve.Evaluate(0.8f - h)) / h, -1, 0.02);
    EXPECT_NEAR((curve.Evaluate(0.8f + h) - curve.Evaluate(0.8f)) / h, 2, 0.02);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);  // 5 per unit of time
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);  // clamped on both sides by default
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 20);

    // The keys span 2 units from time 1. Time 0.5 lies half a unit before the start and wraps to
    // 2.5, giving 10 + 1.5 * 5 = 17.5.
    curve.preWrap = curve.postWrap = WrapMode::Loop;
    struct Case {
        float t, expected;
    } loops[] = {{4.0f, 15.0f}, {5.5f, 12.5f}, {0.5f, 17.5f}, {-1.0f, 10.0f}, {12.0f, 15.0f}};
    for (const Case& c : loops) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4) << c.t;

    // A full there-and-back takes 4 units. Time 3.5 is half a unit past the end and reflects to
    // 2.5; -1 is two units before the start and reflects to 3, the last key.
    curve.preWrap = curve.postWrap = WrapMode::PingPong;
    const Case pingPongs[] = {{4.0f, 15.0f}, {3.5f, 17.5f}, {5.0f, 10.0f},
                              {6.0f, 15.0f}, {0.0f, 15.0f}, {-1.0f, 20.0f}};
    for (const Case& c : pingPongs) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4) << c.t;
}

TEST(AnimationCurve, DegenerateCurvesAndSteps) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0);
    EXPECT_EQ((AnimationCurve{{2, 7, 0, 0}}.Evaluate(-100)), 7);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope holds the first key's value until the next key's time is reached.
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
}

// Keys given out of order are sorted on construction, and AddKey inserts at the right place.
TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve{{1, 10, 0, 0}, {0, 0, 0, 0}};
    curve.AddKey({0.5f, 3, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_EQ(curve.keys()[2].time, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_EQ(curve.startTime(), 0);
    EXPECT_EQ(curve.endTime(), 1);
}

}  // namespace
