#pragma once
// The first-level tutorial, as the board sees it: which step runs, which difference it
// expects, and whether the player may touch the board now. The board creates it from its
// tutorial template and reports each completed step.
#include "engine/core/Component.h"

namespace game {

class Tutorial : public engine::Component {
public:
    int step = 0;          // 1 and 3: tap targetDiff; 2: pinch to zoom
    int targetDiff = 0;    // index of the difference the current step expects
    bool canPlay = false;  // false blocks all touch handling on the board

    virtual void Initialize() = 0;
    virtual void StepCompleted() = 0;
};

}  // namespace game
