#pragma once
// The win screen's template, which the board instantiates when a level is won: its own
// canvas over the board, with the WinScreenManager that drives it.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate WinScreenTemplate();

// Layout of the win screen, in UI units. Everything sits in a column 440 units wide centred
// on the screen, so it fits the narrowest phones (about 450 units wide) and stays together
// on wide ones; heights are fractions of the 1000-unit screen.
namespace win_layout {
// Above the board (0) and its effects (5); under the popup layer (10), where the rating
// popup asked at the end of the sequence opens.
inline constexpr int kSortingOrder = 8;
inline constexpr float kColumnWidth = 440;
inline constexpr float kPictureHeight = 270;  // the picture is as wide as its aspect makes it
inline constexpr float kBarWidth = 340;       // the reward bar's full width
}  // namespace win_layout

}  // namespace game
