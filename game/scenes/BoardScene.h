#pragma once
// The "Board" scene: the play screen of one level.
namespace engine {
class Engine;
}

namespace game {

void BuildBoardScene(engine::Engine& engine);

// Layout of the play screen, in UI units.
namespace board_layout {
inline constexpr float kBarHeight = 190;  // the bottom bar: progress slots over the buttons
inline constexpr float kSlotRow = 56;     // the slots' row at the top of the bar
inline constexpr float kSlotSize = 40;
inline constexpr float kDivider = 4;  // between the two pictures' areas
}  // namespace board_layout

}  // namespace game
