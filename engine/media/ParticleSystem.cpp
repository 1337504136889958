/*
 * Spawns, moves and retires particles that live in the system's own vector. OnFrame hands the
 * frame time to Advance, which ages and moves the live ones, drops the dead, then turns elapsed
 * time into calls to Emit while a cycle runs. Play starts a cycle and Stop ends it, while Emit
 * also works alone. SizeOf and ColorOf derive the drawn look from age without changing the
 * particle.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Drawn.h"
#include "engine/core/Time.h"

namespace engine {

// Each system draws its own numbers, seeded from the engine's generator: a seeded run
// repeats itself, and effects do not shift the game's own random sequence later on.
void ParticleSystem::OnCreate() {
    random_.seed(static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff)));
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::OnFrame() {
    Advance(Time::deltaTime());
}

float ParticleSystem::Pick(Range r) {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return r.min + (r.max - r.min) * d(random_);
}

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    owed_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear && !particles_.empty()) {
        particles_.clear();
        MarkSceneChanged();
    }
}

void ParticleSystem::Emit(int count) {
    constexpr float kDegrees = 3.14159265358979f / 180.f;
    // At the cap the rest of the request is dropped; Advance has already taken it off owed_, so it
    // is not made up later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const float heading = (direction + Pick({-spread / 2, spread / 2})) * kDegrees;
        const Vec2 unit{std::cos(heading), std::sin(heading)};
        const float along = Pick({0, 1}), around = Pick({0, 360}) * kDegrees;
        // The square root spreads births evenly over the disc's area; a plain even distance would
        // crowd them near the pivot.
        p.position = Vec2{std::cos(around), std::sin(around)} * (radius * std::sqrt(along));
        p.velocity = unit * Pick(speed);
        // Kept above zero because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(Pick(lifetime), 1e-3f);
        p.size = Pick(size);
        p.rotation = Pick({0, 360});
        p.spin = Pick(spin);
        const float t = Pick({0, 1});
        p.color = {Lerp(color.r, color2.r, t), Lerp(color.g, color2.g, t),
                   Lerp(color.b, color2.b, t), Lerp(color.a, color2.a, t)};
        particles_.push_back(p);
        MarkSceneChanged();
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    if (!particles_.empty()) MarkSceneChanged();  // they move, turn and fade
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The clamp keeps a long frame from reversing the velocity.
        if (drag > 0) p.velocity *= std::max(0.f, 1.f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removed before emission, so the dead free their places under maxParticles for this frame's
    // births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float before = cycleTime_;
        cycleTime_ += dt;
        // Counts only the part of the step inside the cycle: from 0.95 s, a 0.1 s step with
        // duration 1 gives 0.05 s, half a particle at rate 10.
        const float emitFor = std::min(cycleTime_, duration) - std::min(before, duration);
        owed_ += std::max(0.f, emitFor) * rate;
        const int now = static_cast<int>(owed_);
        owed_ -= static_cast<float>(now);
        Emit(now);
        if (cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = 0;
                Emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * Lerp(1.f, endSize, Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    // Full alpha until half the life, then linear: at three quarters, 2 * 0.25 leaves half.
    if (fadeOut) c.a *= Clamp01(2.f * (1.f - p.age / p.lifetime));
    return c;
}

}  // namespace engine
