#pragma once
// A small particle emitter: sparkles on a found difference, a burst of confetti. The
// simulation runs in the engine (headless runs too); the window backend draws every live
// particle as a sprite quad where its object is drawn. Particles live in the object's own
// coordinates (canvas units, origin at its pivot), so they move with it.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Range {
        float min = 0, max = 0;
    };

    // Emission: `burst` particles at the start of each cycle, then `rate` a second for
    // `duration` seconds; a looping system starts a new cycle when one ends.
    float duration = 1;
    bool loop = false;
    bool playOnStart = false;
    int burst = 0;
    float rate = 10;
    int maxParticles = 200;

    // Each particle, picked evenly in these ranges when it is born.
    Range lifetime{0.5f, 1.f};  // seconds
    Range speed{50, 150};       // canvas units a second
    float direction = 90;       // degrees, 0 right, 90 up
    float spread = 360;         // the cone around `direction`, degrees
    float radius = 0;           // born this far from the pivot at most
    Range size{8, 16};          // canvas units
    Range spin{0, 0};           // degrees a second
    Vec2 gravity{0, 0};         // canvas units a second, a second
    float drag = 0;             // share of speed lost a second
    Color color{1, 1, 1, 1};    // each particle's colour lies between these two
    Color color2{1, 1, 1, 1};
    float endSize = 1;               // size at death, times the birth size
    bool fadeOut = true;             // alpha falls to 0 over the last half of a life
    std::shared_ptr<Sprite> sprite;  // none: a square of the colour

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, spin = 0;
        Color color;
    };

    void Play();
    // Stops emitting; live particles finish their lives. With `clear`, they vanish too.
    void Stop(bool clear = false);
    // From Play until Stop, or for a system that does not loop, until its cycle is over and
    // its last particle has died.
    bool isPlaying() const { return playing_; }
    void Emit(int count);
    // Moves the simulation on; the engine does it every frame.
    void Advance(float seconds);

    const std::vector<Particle>& particles() const { return particles_; }
    // A particle as drawn now.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    float Pick(Range r);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float owed_ = 0;  // fractions of a particle owed by the rate
};

}  // namespace engine
