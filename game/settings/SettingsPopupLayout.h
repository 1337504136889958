#pragma once
// The settings popup, its button and the rating popup, as the library and the board lay
// them out; and the credits page the settings popup opens.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Canvas.h"

namespace game {

class SettingsPopup;
class RateManager;

// Which of the optional buttons a screen's settings popup carries, top to bottom. The
// switches and the continue button (its close control) are always there.
struct SettingsButtons {
    bool privacy = true;
    bool credits = true;
    bool restore = true;
    bool menu = false;  // back to the library, on the board
};

// The popup, hidden under the screen's popup layer `layer` (drawn on `canvas`).
SettingsPopup& BuildSettingsPopup(engine::GameObject& layer, engine::Canvas& canvas,
                                  const SettingsButtons& buttons);
// The round settings button that opens `popup`, centred on `anchor` + `position` of `parent`.
engine::GameObject& BuildSettingsButton(engine::GameObject& parent, engine::Vec2 anchor,
                                        engine::Vec2 position, float size, SettingsPopup& popup);
// The rating popup, hidden under the board's popup layer.
RateManager& BuildRatingPopup(engine::GameObject& layer, engine::Canvas& canvas);

}  // namespace game
