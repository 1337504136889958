#pragma once
// Layout of the play screen, in UI units: what the board's builder and the layers over the
// board (tutorial, level title) place against.
namespace game::board_layout {

inline constexpr float kBarHeight = 190;  // the bottom bar: progress slots over the buttons
inline constexpr float kSlotRow = 56;     // the slots' row at the top of the bar
inline constexpr float kSlotSize = 40;
inline constexpr float kDivider = 4;  // between the two pictures' areas
// The pictures at zoom 1 are at most this many times the screen's width: never wider, so
// that the whole of both is in sight and no difference sits past a side, a drag away (on
// a tall phone the height of their areas is then not all used).
inline constexpr float kWidestOverScreen = 1.0f;

}  // namespace game::board_layout
