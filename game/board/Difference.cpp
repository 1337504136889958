/*
 * Switches on a found difference's circles and sizes them, skipping empty handles; radius 2.2 at
 * coeff 1 gives 33 units.
 */
#include "game/board/Difference.h"

namespace game {

void Difference::Find() {
    found = true;
    for (auto& image : images)
        if (image) image->SetEnabled(true);
}

void Difference::SetSize(float coeff) {
    const float side = radius * 15 * coeff;
    for (auto& circle : circleRects)
        if (circle) circle->rect.SetSize({side, side});
}

}  // namespace game
