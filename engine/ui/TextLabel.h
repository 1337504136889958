#pragma once
// Text drawn in its object's rectangle, its lines broken by the rules of the current
// language (engine/media/LineBreaks.h). With richText, <color=#rrggbb>..</color> and
// <link=id>..</link> tags are honoured; links can be found under a screen point.
#include <optional>
#include <string>

#include "engine/media/TextLayout.h"
#include "engine/ui/Image.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class TextLabel : public Graphic {
public:
    Drawn<std::string> text;
    Drawn<float> fontSize{36};  // canvas units
    Drawn<TextAlign> alignment{TextAlign::Center};
    Drawn<bool> wrap{true};
    Drawn<float> lineSpacing{1};
    Drawn<bool> richText{true};
    Drawn<bool> bold{false};
    // Above 0: where the text does not fit the rectangle at fontSize (see ShrinkToFit), it is
    // drawn smaller, a unit at a time down to this (canvas units); fitted again whenever the
    // text, the rectangle or the language changes. For popups' titles and buttons' labels,
    // whose texts and widths change with the language and the screen.
    Drawn<float> shrinkTo{0};

    TextLabel() { touchTarget = false; }

    // The width the text needs on one line, and the height it takes wrapped in the
    // label's width, in canvas units (measured with the fonts of the built-in resources).
    float preferredWidth() const;
    float preferredHeight() const;
    // The id of the link under a screen point (pixels, origin bottom-left), or "".
    std::string LinkAt(Vec2 screenPoint) const;
    // Lowers fontSize a unit at a time, down to `smallest`, until the text fits the label's
    // rectangle (texts in long languages): on one line when it does not wrap; when it does,
    // within its height and with no word wider than a line, so a long word is cut only when
    // it does not fit even at `smallest`.
    void ShrinkToFit(float smallest);

    // The pixel size the text is drawn at, by shrinkTo, given its settings at fontSize: the
    // layout's business (TextSettingsOf). Kept until the settings or the rectangle change.
    int FittedPixelSize(const TextSettings& own, float pixelsPerUnit) const;

private:
    struct Fitted {
        TextSettings own;
        float height, shrinkTo;
        int pixelSize;
    };
    mutable std::optional<Fitted> fitted_;
};

}  // namespace engine
