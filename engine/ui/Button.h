#pragma once
// Calls onClick when a touch that began on it ends on it.
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    void Click() {
        if (interactable && onClick) onClick();
    }
};

}  // namespace engine
