#pragma once
// A sprite drawn in its object's rectangle, tinted by `color`. Filled images draw only a
// fraction of themselves (progress bars, radial timers); sliced images keep the sprite's
// borders unstretched (rounded panels).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

// Drawn and hit-tested; a graphic with touchTarget set stops touches beneath it.
class Graphic : public Component {
public:
    Color color;
    bool touchTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Material parameters, by name (for example the marker ring's "_BoundWidth").
    std::map<std::string, float, std::less<>> material;
};

// A texture drawn in its object's rectangle; `uvRect` picks the part shown (0..1).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
