#pragma once
// The lives display: a full heart over an empty one, filled by the lives left. It is also
// the one home of the rule of lives: how many wrong taps end an attempt.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/state/Level.h"

namespace game {

class ErrorManager : public engine::Component {
public:
    static constexpr float minFillRate = 0.1f;  // fill shown when no life is left
    static constexpr int maxError = 5;          // wrong taps that end the attempt

    static inline engine::Handle<ErrorManager> instance;

    engine::Handle<engine::Image> fullHeartImg;

    // One life left: the heart bounces.
    static bool OnLastLife(const Level& level) { return level.mistakes == maxError - 1; }
    // No life left: the attempt is over.
    static bool OutOfLives(const Level& level) { return level.mistakes >= maxError; }

    // Fill from the current level's mistakes: 1, 0.82, 0.64, 0.46, 0.28, 0.1.
    void SetFillAmount();
    // Counts one wrong tap; true when the lives are used up.
    bool AddError();

protected:
    void OnStart() override;
};

}  // namespace game
