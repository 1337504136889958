#pragma once
// The level library screen's controller, created with the "Menu" scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/AnimationCurve.h"

namespace game {

class MenuManager : public engine::Component {
public:
    static inline engine::Handle<MenuManager> instance;

    engine::AnimationCurve UIbumpAC;  // the bump popups open with on this screen

protected:
    void OnCreate() override;
};

}  // namespace game
