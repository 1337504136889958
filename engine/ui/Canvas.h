#pragma once
// A layer of UI drawn as a whole. Root canvases fill the screen (1000 units high); canvases
// with a higher sorting order draw on top. A switched-off canvas draws nothing under it
// and takes no touches, while its object stays active.
#include "engine/core/Component.h"
#include "engine/core/Drawn.h"
#include "engine/core/GameObject.h"

namespace engine {

class Canvas : public Component {
public:
    Drawn<int> sortingOrder{0};

protected:
    void OnCreate() override {
        if (!gameObject().parent()) gameObject().rect.Stretch();
    }
};

// Fades everything under it; alphas of nested groups multiply.
class CanvasGroup : public Component {
public:
    Drawn<float> alpha{1};
    bool interactable = true;   // buttons under it take clicks
    bool blocksTouches = true;  // its graphics stop touches reaching what lies beneath
};

// Clips everything under it to its rectangle.
class RectMask : public Component {};

}  // namespace engine
