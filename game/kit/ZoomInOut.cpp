/*
 * Sets its object's scale from a curve each frame, in an endless loop.
 */
#include "game/kit/ZoomInOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

engine::Routine ZoomInOut::Loop() {
    engine::RectTransform& target = gameObject().rect;
    for (float t = 0;;) {
        target.scale = one * (1 + 0.1f * gauss.Evaluate(t));
        t += 0.7f * engine::Time::deltaTime();
        // Keeps the overshoot: 1.004 goes on from 0.004, not 0.
        if (t > 1) t -= 1;
        co_await engine::WaitFrame{};
    }
}

}  // namespace game
