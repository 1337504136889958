/*
 * Keeps the tapped level's id from the popup's opening until the player confirms, then starts that
 * level's replay.
 */
#include "game/library/RetryLevelBtn.h"

#include "engine/runtime/Engine.h"
#include "game/kit/PopupAnimator.h"
#include "game/level/PlayLevel.h"
#include "game/services/LanguageManager.h"
#include "game/state/StaticData.h"

namespace game {

void RetryLevelBtn::ShowPopup(int id) {
    retryId = id;
    if (auto* animator = gameObject().GetComponent<PopupAnimator>()) animator->Show();
    const LanguageManager* texts = LanguageManager::instance.get();
    // The popup is already opening here; without a language manager its labels simply keep their
    // present text.
    if (!texts) return;
    LanguageManager::SetLabel(levelAlreadyCompleted, texts->already_complete_title.text());
    LanguageManager::SetLabel(doyouWish, texts->already_complete_desc.text());
    LanguageManager::SetLabel(cancel, texts->cancel.text());
    LanguageManager::SetLabel(restart, texts->restart.text());
}

void RetryLevelBtn::ConfirmRetry() {
    // Uses the id of the latest ShowPopup, or 0 before any.
    PlayLevel(StartReplay(retryId));
}

}  // namespace game
