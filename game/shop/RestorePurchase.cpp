/*
 * Fills the restore confirmation's two labels from the language manager, starts its opening
 * animation and destroys the popup on Close.
 */
#include "game/shop/RestorePurchase.h"

#include "engine/runtime/Engine.h"
#include "game/kit/PopupAnimator.h"
#include "game/services/LanguageManager.h"

namespace game {

void RestorePurchase::OnCreate() {
    // Without a language manager the labels stay as they are and the popup still opens.
    if (const LanguageManager* texts = LanguageManager::instance.get()) {
        LanguageManager::SetLabel(successText, texts->purchase_confirm_title.text());
        LanguageManager::SetLabel(restoreText, texts->restoredTxt.text());
    }
    if (PopupAnimator* animator = gameObject().GetComponentInChildren<PopupAnimator>())
        animator->Show();
}

void RestorePurchase::Close() {
    engine::Engine::Current().Destroy(gameObject());
}

}  // namespace game
