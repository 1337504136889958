#pragma once
// The hint shop's templates: the hint popup, which the board instantiates when a hint is
// asked for with none left, and the restore confirmation, which the store shows after a
// restore. Each has its own canvas over the board and its popup layer.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate HintPopupTemplate();
engine::ObjectTemplate RestorePopupTemplate();

// Layout of the hint popup, in UI units, against the panel's edges (the panel is as wide as
// kit::PanelWidth, at most 480).
namespace hint_layout {
inline constexpr int kSortingOrder = 11;  // over the board's popup layer (10)
inline constexpr int kRestoreSortingOrder = 12;
inline constexpr float kPanelHeight = 560;
inline constexpr float kFirstRowTop = 110;  // below the panel's top edge
inline constexpr float kRowStep = 140;
inline constexpr float kRowHeight = 122;
}  // namespace hint_layout

}  // namespace game
