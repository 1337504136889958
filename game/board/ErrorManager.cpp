/*
 * Turns the current level's mistakes into the heart's fill, 0.18 less for each one; without a
 * level the heart is full.
 */
#include "game/board/ErrorManager.h"

#include "game/state/StaticData.h"

namespace game {

void ErrorManager::OnStart() {
    instance = handle<ErrorManager>();
    SetFillAmount();
}

void ErrorManager::SetFillAmount() {
    const int mistakes = StaticData::currentLevel ? StaticData::currentLevel->mistakes : 0;
    const float fill = minFillRate + (1 - minFillRate) * static_cast<float>(maxError - mistakes) /
                                         static_cast<float>(maxError);
    if (fullHeartImg) fullHeartImg->fillAmount = fill;
}

// Needs a current level. The count rises first, so both the fill and the answer include this
// mistake.
bool ErrorManager::AddError() {
    Level& level = *StaticData::currentLevel;
    ++level.mistakes;
    SetFillAmount();
    return OutOfLives(level);
}

}  // namespace game
