/*
 * Shows the popup through its animator on creation; its two answers quit the engine or destroy the
 * canvas's object.
 */
#include "game/popups/QuitPopup.h"

#include "engine/runtime/Engine.h"

namespace game {

void QuitPopup::OnCreate() {
    if (animator) animator->Show();
}

void QuitPopup::Quitgame() {
    engine::Engine::Current().Quit();
}

void QuitPopup::CancelQuit() {
    if (canvas) engine::Engine::Current().Destroy(canvas->gameObject());
}

}  // namespace game
