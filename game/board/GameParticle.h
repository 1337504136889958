#pragma once
// A particle effect placed on a difference marker: the found sparkle, the hint glow.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct Difference;

class GameParticle : public engine::Component {
public:
    engine::GameObject* rect = nullptr;  // its own object's rectangle
    engine::ParticleSystem* ps = nullptr;

    // Plays on `parent` once the effect is free (a busy effect finishes first).
    void PlayAtPosition(engine::Handle<engine::GameObject> parent);
    // Plays on `parent` at once, for `duration` seconds or until `difference` is found.
    // The difference must outlive the effect (the board owns both).
    void PlayHintAtTransform(engine::Handle<engine::GameObject> parent, float duration,
                             const Difference& difference);
    bool IsPlaying() const;

protected:
    void OnCreate() override;

private:
    engine::Routine WaitTillStopAndPlay(engine::Handle<engine::GameObject> parent);
    engine::Routine StopAfter(float duration, const Difference& difference);
    void MoveUnder(engine::GameObject& parent);
};

}  // namespace game
