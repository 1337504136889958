#pragma once
// The lives display: a full heart over an empty one, filled by the lives left.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace game {

class ErrorManager : public engine::Component {
public:
    engine::Handle<engine::Image> fullHeartImg;
    float minFillRate = 0.1f;  // fill shown when no life is left
    int maxError = 5;          // wrong taps that end the attempt

    static inline engine::Handle<ErrorManager> instance;

    // Fill from the current level's mistakes: 1, 0.82, 0.64, 0.46, 0.28, 0.1.
    void SetFillAmount();
    // Counts one wrong tap; true when the lives are used up.
    bool AddError();

protected:
    void OnStart() override;
};

}  // namespace game
