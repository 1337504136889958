#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/kit/Curves.h"

namespace {

using engine::AnimationCurve;

struct Range {
    float low, high;
};
// The lowest and highest value over [t0, t1], sampled finely.
Range RangeOver(const AnimationCurve& curve, float t0, float t1) {
    Range r{curve.Evaluate(t0), curve.Evaluate(t0)};
    for (int i = 0; i <= 2000; ++i) {
        const float v = curve.Evaluate(t0 + (t1 - t0) * i / 2000.f);
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    }
    return r;
}
bool RisesSteadily(const AnimationCurve& curve) {
    for (int i = 0; i < 1000; ++i)
        if (curve.Evaluate((i + 1) / 1000.f) < curve.Evaluate(i / 1000.f) - 1e-6f) return false;
    return true;
}

TEST(Curves, EachStartsAndEndsWhereTheScreensExpect) {
    struct Case {
        std::string name;
        AnimationCurve curve;
        float end;  // the time the screen reads it to
        float first, last;
    } cases[] = {
        {"UIbumpAC", game::curves::UIbumpAC(), 1, 0, 1},
        {"bump", game::curves::bump(), 1, 0, 1},
        {"bounceAC", game::curves::bounceAC(), 6, 0, 0},
        {"smoothAC", game::curves::smoothAC(), 1, 0, 1},
        {"smoothBothAC", game::curves::smoothBothAC(), 1, 0, 1},
        {"smoothEnd", game::curves::smoothEnd(), 1, 0, 1},
        {"gauss", game::curves::gauss(), 1, 0, 0},
        {"wave", game::curves::wave(), 1, 0, 0},
        {"circleAC", game::curves::circleAC(), 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(0), c.first, 1e-6) << c.name;
        EXPECT_NEAR(c.curve.Evaluate(c.end), c.last, 1e-6) << c.name;
    }
}

TEST(Curves, BumpsOvershootAndSettle) {
    for (const auto& [name, curve, peakLow, peakHigh] :
         {std::tuple{"UIbumpAC", game::curves::UIbumpAC(), 1.08f, 1.2f},
          std::tuple{"bump", game::curves::bump(), 1.1f, 1.25f},
          std::tuple{"circleAC", game::curves::circleAC(), 1.02f, 1.1f}}) {
        const Range r = RangeOver(curve, 0, 1);
        EXPECT_GE(r.low, -1e-4f) << name;  // a scale never turns inside out
        EXPECT_GT(r.high, peakLow) << name;
        EXPECT_LT(r.high, peakHigh) << name;
        EXPECT_NEAR(RangeOver(curve, 0.95f, 1).high, 1, 0.02) << name;  // at rest by the end
    }
    // The tutorial ring: 400 - 200 x circleAC stays between 180 and 400 units.
    const Range ring = RangeOver(game::curves::circleAC(), 0, 1);
    EXPECT_GE(400 - 200 * ring.high, 180);
}

TEST(Curves, EasesRiseSteadilyFromZeroToOne) {
    for (const auto& [name, curve] : {std::pair{"smoothAC", game::curves::smoothAC()},
                                      std::pair{"smoothBothAC", game::curves::smoothBothAC()},
                                      std::pair{"smoothEnd", game::curves::smoothEnd()}}) {
        EXPECT_TRUE(RisesSteadily(curve)) << name;
    }
    // smoothEnd eases out: most of the way is done in the first half; smoothBothAC is even.
    EXPECT_GT(game::curves::smoothEnd().Evaluate(0.5f), 0.8f);
    EXPECT_NEAR(game::curves::smoothBothAC().Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_LT(game::curves::smoothBothAC().Evaluate(0.1f), 0.05f);
}

TEST(Curves, GaussIsASymmetricPulse) {
    const AnimationCurve gauss = game::curves::gauss();
    EXPECT_NEAR(gauss.Evaluate(0.5f), 1, 1e-6);
    for (float t = 0; t <= 0.5f; t += 0.01f)
        EXPECT_NEAR(gauss.Evaluate(t), gauss.Evaluate(1 - t), 1e-5) << t;
    const Range r = RangeOver(gauss, 0, 1);
    EXPECT_GE(r.low, 0);
    EXPECT_LE(r.high, 1 + 1e-6);
    // Flat at both ends, so a repeated pulse (ZoomInOut) joins without a kink.
    EXPECT_LT(gauss.Evaluate(0.02f), 0.01f);
    EXPECT_LT(gauss.Evaluate(0.98f), 0.01f);
}

TEST(Curves, WaveWobblesCyclically) {
    const AnimationCurve wave = game::curves::wave();
    EXPECT_NEAR(wave.Evaluate(0.25f), 1, 1e-6);
    EXPECT_NEAR(wave.Evaluate(0.75f), -1, 1e-6);
    for (float t = 0; t < 1; t += 0.037f) {
        EXPECT_NEAR(wave.Evaluate(t + 1), wave.Evaluate(t), 1e-4) << t;
        EXPECT_NEAR(wave.Evaluate(t + 7), wave.Evaluate(t), 1e-4) << t;
        EXPECT_NEAR(wave.Evaluate(t - 1), wave.Evaluate(t), 1e-4) << t;
    }
    const Range r = RangeOver(wave, 0, 1);
    EXPECT_GE(r.low, -1.01f);
    EXPECT_LE(r.high, 1.01f);
    // The tutorial text alpha 0.6 + 0.4 wave stays visible and never exceeds 1.
    EXPECT_GE(0.6f + 0.4f * r.low, 0.19f);
    EXPECT_LE(0.6f + 0.4f * r.high, 1.005f);
}

TEST(Curves, BounceHopsTwiceThenRests) {
    const AnimationCurve bounce = game::curves::bounceAC();
    const Range all = RangeOver(bounce, 0, 6);
    EXPECT_GE(all.low, -1e-4f);  // the icon never sinks below its place
    EXPECT_NEAR(all.high, 1, 0.02);
    const Range second = RangeOver(bounce, 0.8f, 1.4f);
    EXPECT_GT(second.high, 0.3f);
    EXPECT_LT(second.high, 0.6f);  // the second hop is lower
    const Range rest = RangeOver(bounce, 1.4f, 6);
    EXPECT_EQ(rest.low, 0);
    EXPECT_EQ(rest.high, 0);
}

}  // namespace
