#pragma once
// The hint shop's templates: the restore confirmation, which the store shows after a
// restore, on its own canvas over the board and its popup layer.
#include "engine/core/ObjectTemplate.h"

namespace game {

engine::ObjectTemplate RestorePopupTemplate();

}  // namespace game
