#pragma once
// The level library screen's controller, created with the "Menu" scene.
#include "engine/core/Component.h"

namespace game {

class MenuManager : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace game
