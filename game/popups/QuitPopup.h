#pragma once
// The quit popup, which the library creates on the back key (MenuManager): quit the game,
// or stay. It opens as soon as it is made; its title, question and buttons carry the
// entries quit_title, quit_confirm, quit_button and cancel, set by its template.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "game/kit/PopupAnimator.h"

namespace game {

class QuitPopup : public engine::Component {
public:
    engine::Handle<engine::Canvas> canvas;  // its own; that object is the whole popup
    engine::Handle<PopupAnimator> animator;

    // Ends the game the way closing it does: what a phone's pause saves is saved first.
    void Quitgame();
    void CancelQuit();

protected:
    void OnCreate() override;
};

}  // namespace game
