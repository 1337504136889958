#pragma once
// The credits page's template: its own canvas over the screen (and over the settings popup
// that opens it), a title bar with a close button, and the list of credits read from the
// build's Credits/credits.json.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate CreditsPageTemplate();

// Over the popup layers (10) and the quit popup (20), under the consent popup (40).
inline constexpr int kCreditsSortingOrder = 30;

}  // namespace game
