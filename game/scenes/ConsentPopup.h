#pragma once
// The consent popup's canvas ("GDPRCanvas"), which GDPRManager instantiates over whatever
// screen is open when the native SDK asks: the welcome, the consent text with its two links,
// a line that says when a page is not available, and the accept button.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate ConsentCanvasTemplate();

// Over every other canvas, the quit popup (20) and the credits page included: nothing can be
// played or pressed until the player accepts.
inline constexpr int kConsentSortingOrder = 40;

}  // namespace game
