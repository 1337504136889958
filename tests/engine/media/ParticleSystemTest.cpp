/*
 * Checks engine::ParticleSystem: bursts and steady emission, the motion and ageing of particles,
 * the cap on their number and when the system counts as playing. Tests set the public fields, call
 * Play() and then move time on, either by engine frames of 1/60 s or directly with Advance().
 * Birth values are random within ranges, so checks use bounds, or ranges whose two ends are equal.
 */
#include <gtest/gtest.h>

#include "engine/media/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::ParticleSystem;
using engine::Vec2;

class Particles : public ::testing::Test {
protected:
    // With no steady emission and a life of exactly one second, a test's burst is all that is born
    // unless it sets a rate.
    ParticleSystem& NewSystem() {
        auto& ps = host.engine.CreateObject("effect").AddComponent<ParticleSystem>();
        ps.rate = 0;
        ps.lifetime = {1, 1};
        return ps;
    }
    testing_support::HeadlessEngine host;
};

TEST_F(Particles, ABurstIsBornAtOnceAndTheSystemStopsWhenItsLastParticleDies) {
    ParticleSystem& ps = NewSystem();
    ps.burst = 30;
    ps.speed = {100, 200};
    ps.duration = 0.2f;
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_EQ(ps.particles().size(), 30u);
    for (const auto& p : ps.particles()) {
        EXPECT_GE(p.velocity.Length(), 100 - 1e-3f);
        EXPECT_LE(p.velocity.Length(), 200 + 1e-3f);
    }
    host.engine.RunFrames(30);  // half their life: they have flown 50 to 100 units
    for (const auto& p : ps.particles()) {
        EXPECT_GE(p.position.Length(), 49.f);
        EXPECT_LE(p.position.Length(), 101.f);
    }
    // 59 frames in all, just short of the one-second life. The 0.2 s duration is long over, so the
    // living particles alone keep the system playing.
    host.engine.RunFrames(29);
    EXPECT_TRUE(ps.isPlaying());
    host.engine.RunFrames(2);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, ARateEmitsEvenlyOverTheDurationAndALoopKeepsGoingUntilStopped) {
    ParticleSystem& ps = NewSystem();
    ps.rate = 30;
    ps.duration = 1;
    // Nothing dies of age here: the test runs 220 frames, under 3.7 s.
    ps.lifetime = {5, 5};
    ps.Play();
    host.engine.RunFrames(30);
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), 15, 1);
    // 1.5 s have passed, but emission ended after 1 s, at 30 particles.
    host.engine.RunFrames(60);
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), 30, 1);  // the cycle has ended

    ps.loop = true;
    ps.Play();
    host.engine.RunFrames(120);
    EXPECT_TRUE(ps.isPlaying());
    const std::size_t alive = ps.particles().size();
    ps.Stop();
    // Stop() ends the playing state at once, though particles are still alive; Stop(true) also
    // removes them.
    EXPECT_FALSE(ps.isPlaying());
    host.engine.RunFrames(10);
    EXPECT_EQ(ps.particles().size(), alive);  // what was born finishes its life
    ps.Stop(true);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(Particles, GravityBendsTheFlightAndParticlesShrinkAndFadeWithAge) {
    ParticleSystem& ps = NewSystem();
    ps.burst = 1;
    ps.speed = {0, 0};
    ps.gravity = {0, -100};
    ps.size = {20, 20};
    ps.endSize = 0.5f;
    ps.Play();
    const auto& fresh = ps.particles().at(0);
    EXPECT_FLOAT_EQ(ps.SizeOf(fresh), 20);
    EXPECT_FLOAT_EQ(ps.ColorOf(fresh).a, 1);
    ps.Advance(0.5f);
    const auto& p = ps.particles().at(0);
    // Speed is updated before position: -100 * 0.5 = -50, then -50 * 0.5 = -25. More, shorter
    // steps would give another value.
    EXPECT_FLOAT_EQ(p.position.y, -25);  // one step of 0.5 s
    // Halfway through life the size is halfway from 20 to 20 * 0.5.
    EXPECT_FLOAT_EQ(ps.SizeOf(p), 15);
    EXPECT_FLOAT_EQ(ps.ColorOf(p).a, 1);  // fading begins at half its life
    ps.Advance(0.25f);
    // At 0.75 of its life the particle is halfway through the fade from 0.5 to 1.
    EXPECT_NEAR(ps.ColorOf(ps.particles().at(0)).a, 0.5f, 1e-5);
}

TEST_F(Particles, ColoursLieBetweenTheTwoAndTheCountIsCapped) {
    ParticleSystem& ps = NewSystem();
    ps.burst = 500;
    ps.maxParticles = 120;
    ps.color = {1, 0, 0, 1};
    ps.color2 = {0, 0, 1, 1};
    ps.radius = 40;
    ps.Play();
    ASSERT_EQ(ps.particles().size(), 120u);
    for (const auto& p : ps.particles()) {
        // A blend of pure red and pure blue keeps red plus blue at 1, wherever it falls between
        // them.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5);
        // No time has passed since Play(), so this is the place of birth, within `radius` of the
        // centre.
        EXPECT_LE(p.position.Length(), 40.001f);
    }
}

TEST_F(Particles, ASystemSetToPlayOnStartPlaysWithItsScene) {
    ParticleSystem& ps = NewSystem();
    ps.playOnStart = true;
    ps.burst = 3;
    // Play() is not called: the first frame starts the system.
    host.engine.RunFrame();
    EXPECT_TRUE(ps.isPlaying());
}

}  // namespace
