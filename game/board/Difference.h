#pragma once
// One difference of the level being played, with its marker on each picture.
#include <array>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace game {

struct Difference {
    engine::Vec2 percentPos;  // centre as fractions of the picture, y from the top edge
    engine::Vec2 canvasPos;   // centre in picture units at the current zoom (set on taps)
    std::array<engine::Handle<engine::GameObject>, 2> rects;        // marker: upper, lower
    std::array<engine::Handle<engine::Image>, 2> images;            // circle of each marker
    std::map<std::string, float, std::less<>> mat;                  // the markers' material
    std::array<engine::Handle<engine::GameObject>, 2> circleRects;  // circle of each marker
    float radius = 0;  // percent of the picture's width, at least 2.2
    static constexpr engine::Vec2 one{1, 1};
    bool found = false;

    // Marks it found and shows both circles.
    void Find();
    // Both circles get the side radius * 15 * coeff in UI units.
    void SetSize(float coeff);
};

}  // namespace game
