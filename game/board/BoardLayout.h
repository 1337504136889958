#pragma once
// Layout of the play screen, in UI units: what the board's builder and the layers over the
// board (tutorial, level title) place against.
namespace game::board_layout {

inline constexpr float kBarHeight = 190;  // the bottom bar: progress slots over the buttons
inline constexpr float kSlotRow = 56;     // the slots' row at the top of the bar
inline constexpr float kSlotSize = 40;
inline constexpr float kDivider = 4;  // between the two pictures' areas

}  // namespace game::board_layout
