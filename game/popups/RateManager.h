#pragma once
// The rating popup, as the win screen sees it: asked after every win, it decides itself
// whether to show. Built with the settings and rating popups; until then the board has
// none and the win screen passes it by.
#include "engine/core/Component.h"

namespace game {

class RateManager : public engine::Component {
public:
    virtual void ShowRate() = 0;
};

}  // namespace game
