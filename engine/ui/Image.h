#pragma once
// A sprite drawn in its object's rectangle, tinted by `color`. Filled images draw only a
// fraction of themselves (progress bars, radial timers); sliced images keep the sprite's
// borders unstretched (rounded panels).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Drawn.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

// Drawn and hit-tested; a graphic with touchTarget set stops touches beneath it. What is
// drawn is Drawn<T> (engine/core/Drawn.h): a change to it counts.
class Graphic : public Component {
public:
    Drawn<Color> color;
    bool touchTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    Drawn<std::shared_ptr<Sprite>> sprite;  // none: a plain rectangle of `color`
    Drawn<Type> type{Type::Simple};
    Drawn<FillMethod> fillMethod{FillMethod::Horizontal};
    Drawn<FillOrigin> fillOrigin{0};
    Drawn<bool> fillClockwise{true};
    Drawn<float> fillAmount{1};
    Drawn<bool> preserveAspect{false};
    // Material parameters, by name (for example the marker ring's "_BoundWidth"); set one
    // with material.Edit()[name] = value.
    Drawn<std::map<std::string, float, std::less<>>> material;
};

// A texture drawn in its object's rectangle; `uvRect` picks the part shown (0..1).
class RawImage : public Graphic {
public:
    // Its pixels changed in place count through Texture::MarkChanged.
    Drawn<std::shared_ptr<Texture>> texture;
    Drawn<Rect> uvRect{{0, 0, 1, 1}};
};

}  // namespace engine
