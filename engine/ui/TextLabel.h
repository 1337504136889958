#pragma once
// Text drawn in its object's rectangle. With richText, <color=#rrggbb>..</color> and
// <link=id>..</link> tags are honoured; links can be found under a screen point.
#include <string>

#include "engine/ui/Image.h"

namespace engine {

enum class TextAlign {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight
};

class TextLabel : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    bool bold = false;

    TextLabel() { touchTarget = false; }
};

}  // namespace engine
