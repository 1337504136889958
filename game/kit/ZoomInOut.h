#pragma once
// Makes the element it is attached to pulse gently, for as long as it exists: its scale
// goes 1 -> 1.1 -> 1 with `gauss`, one pulse every 1 / 0.7 s (about 1.43 s).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/AnimationCurve.h"

namespace game {

class ZoomInOut : public engine::Component {
public:
    engine::AnimationCurve gauss;  // a pulse over t 0..1 that starts and ends at 0

protected:
    void OnCreate() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop();
    static constexpr engine::Vec2 one{1, 1};
};

}  // namespace game
