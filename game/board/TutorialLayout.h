#pragma once
// The board's tutorial overlays, instantiated by the board: the first-level tutorial
// (rings, pointing hands, the instruction box and the hint tooltip) on its own canvas over
// the pictures, and the explanation of lives over everything.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate TutorialTemplate();
engine::ObjectTemplate LifeTutorialTemplate();

namespace tutorial_layout {
// Over the board (0), under its effects (5): the found sparkles play over the backdrop.
inline constexpr int kSortingOrder = 4;
inline constexpr float kBackdropAlpha = 0.35f;  // the board shows through, dimmed
// The explanation of lives: over the popup layer (10), where the out-of-lives popup may
// open beneath it.
inline constexpr int kLifeSortingOrder = 11;
}  // namespace tutorial_layout

}  // namespace game
