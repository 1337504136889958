/*
 * Moves one particle effect from marker to marker and plays it there, with routines that look at
 * its state once a frame. The sparkle waits for a running effect to end, while the hint takes the
 * effect over at once and is stopped by time or by the find.
 */
#include "game/board/GameParticle.h"

#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "game/board/Difference.h"

namespace game {

void GameParticle::OnCreate() {
    rect = &gameObject();
    ps = gameObject().GetComponent<engine::ParticleSystem>();
}

bool GameParticle::IsPlaying() const { return ps && ps->isPlaying(); }

void GameParticle::MoveUnder(engine::GameObject& parent) {
    rect->SetParent(&parent, true);  // keeps rotation and scale on screen
    rect->rect.anchoredPosition = {0, 0};
}

void GameParticle::PlayAtPosition(engine::Handle<engine::GameObject> parent) {
    StartRoutine(WaitTillStopAndPlay(parent));
}

engine::Routine GameParticle::WaitTillStopAndPlay(engine::Handle<engine::GameObject> parent) {
    while (IsPlaying()) co_await engine::WaitFrame{};
    // The marker may have been destroyed during the wait, so its handle is tested only now.
    if (!parent) co_return;
    MoveUnder(*parent);
    co_await engine::WaitFrame{};
    if (ps) ps->Play();
}

void GameParticle::PlayHintAtTransform(engine::Handle<engine::GameObject> parent, float duration,
                                       const Difference& difference) {
    if (!parent) return;
    MoveUnder(*parent);
    if (ps) ps->Play();
    StartRoutine(StopAfter(duration, difference));
}

// The test comes before the first wait, so a duration of 0 or a difference already found stops the
// effect at once.
engine::Routine GameParticle::StopAfter(float duration, const Difference& difference) {
    for (float t = 0;; t += engine::Time::deltaTime()) {
        if (t >= duration || difference.found) {
            if (ps) ps->Stop();
            co_return;
        }
        co_await engine::WaitFrame{};
    }
}

}  // namespace game
