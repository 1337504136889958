#pragma once
// The board's tutorial overlays, instantiated by the board: the first-level tutorial
// (rings, pointing hands, the instruction box and the hint tooltip) on its own canvas over
// the pictures.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate TutorialTemplate();

namespace tutorial_layout {
// Over the board (0), under its effects (5): the found sparkles play over the backdrop.
inline constexpr int kSortingOrder = 4;
inline constexpr float kBackdropAlpha = 0.35f;  // the board shows through, dimmed
}  // namespace tutorial_layout

}  // namespace game
